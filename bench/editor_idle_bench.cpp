// editor_idle_bench: what the program costs while nothing happens, with the
// main window alone and with each project editor open over it (IR code,
// RS232 command, KNX allocation and macro editor), offscreen, over a
// project whose IR slots, user commands and macros are all filled; and the
// IR code editor once more with one row of its list flashing, as while it
// waits for a code to learn.
//
// Each window is shown and activated, left to settle (--settle seconds) and
// then left idle for --seconds (30 by default). For that time the benchmark
// prints the process's CPU time as a share of one core, and per second: the
// event loop's wake-ups (each return from its wait), the timer events
// delivered, the widgets painted and the process's voluntary context
// switches. An idle editor should cost what the main window alone costs.
// The caret of a focused text box blinks for its first seconds, as in the
// program (the blink timeout of main() is installed); the benchmark's own
// end-of-wait timer is one timer event of each window. --verbose names the
// objects that received timer events.
#include "app/frm_main.h"
#include "bench_application.h"
#include "bench_project.h"
#include "controls/caret_blink_timeout.h"
#include "controls/text_listbox.h"
#include "editors/frm_eibex.h"
#include "editors/frm_ir_control.h"
#include "editors/frm_user_cmd_list.h"
#include "macros/frm_macro.h"
#include "model/project_state.h"
#include "usercmd/user_command_row.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace ordel;

namespace {

struct Usage {
    double cpuS = 0;
    long voluntarySwitches = 0;
};

Usage processUsage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6, u.ru_nvcsw};
}

// Counts the timer and paint events of the whole application and the event
// loop's wake-ups.
class EventCounter : public QObject {
public:
    EventCounter()
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [this] { ++wakeups; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++timers;
            if (verbose)
                ++timerReceivers[receiverName(watched)];
        } else if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

    void reset()
    {
        wakeups = timers = paints = 0;
        timerReceivers.clear();
    }

    static QString receiverName(QObject* object)
    {
        QString name = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            name += QLatin1Char(' ') + object->objectName();
        if (QObject* parent = object->parent())
            name += QStringLiteral(" in %1 %2").arg(QString::fromLatin1(parent->metaObject()->className()),
                                                     parent->objectName());
        return name;
    }

    qint64 wakeups = 0;
    qint64 timers = 0;
    qint64 paints = 0;
    bool verbose = false;
    QMap<QString, qint64> timerReceivers;
};

void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// A project with every IR slot, user command and macro in use.
void fillProject(ProjectState& project)
{
    ProjectData& data = project.ProjectData;
    bench::fillIrSlots(data);
    for (int k = 0; k < kUserCommandCount; ++k) {
        UserCommandRow row;
        row.description = "Command " + QByteArray::number(k + 1);
        row.hexText = "0D 0A 41 42 43 44 45 46";
        row.lockTime = static_cast<uint8_t>(k % 61);
        row.com1 = k % 2 == 0;
        row.com2 = k % 3 == 0;
        storeUserCommand(data.UserCommand, k, row);
    }
    for (int m = 0; m < kMacroCount; ++m) {
        MacroRecord& macro = data.MacroRecord[static_cast<std::size_t>(m)];
        macro.Name = "Macro";
        for (int s = 0; s < kMacroSteps; ++s) {
            const auto k = static_cast<std::size_t>(s);
            macro.IR1[k] = static_cast<uint8_t>(1 + (m + s) % kIrSlotCount);
            macro.COM1[k] = static_cast<uint8_t>(1 + (m + s) % kUserCommandCount);
            macro.Wait[k] = 1;
        }
    }
}

// What the counters and the process's usage stood at a moment.
struct Snapshot {
    qint64 wallNs = 0;
    Usage usage;
    qint64 wakeups = 0;
    qint64 timers = 0;
    qint64 paints = 0;
    QMap<QString, qint64> timerReceivers;
};

struct Figures {
    QString what;
    double wallS = 0;
    double cpuS = 0;
    qint64 wakeups = 0;
    qint64 timers = 0;
    qint64 paints = 0;
    long switches = 0;
    QMap<QString, qint64> timerReceivers;
};

Snapshot snapshot(const QElapsedTimer& wall, const EventCounter& counter)
{
    return {wall.nsecsElapsed(), processUsage(), counter.wakeups, counter.timers, counter.paints,
            counter.timerReceivers};
}

Figures between(const QString& what, const Snapshot& a, const Snapshot& b)
{
    Figures f;
    f.what = what;
    f.wallS = (b.wallNs - a.wallNs) / 1e9;
    f.cpuS = b.usage.cpuS - a.usage.cpuS;
    f.switches = b.usage.voluntarySwitches - a.usage.voluntarySwitches;
    f.wakeups = b.wakeups - a.wakeups;
    f.timers = b.timers - a.timers;
    f.paints = b.paints - a.paints;
    for (auto it = b.timerReceivers.cbegin(); it != b.timerReceivers.cend(); ++it)
        if (const qint64 n = it.value() - a.timerReceivers.value(it.key()); n > 0)
            f.timerReceivers.insert(it.key(), n);
    return f;
}

void print(const Figures& f)
{
    std::printf("%-34s CPU %6.3f %% of a core   per second: %5.2f wake-ups %5.2f timer events %6.2f paints "
                "%5.2f context switches\n",
                qPrintable(f.what), 100.0 * f.cpuS / f.wallS, f.wakeups / f.wallS, f.timers / f.wallS,
                f.paints / f.wallS, f.switches / f.wallS);
    for (auto it = f.timerReceivers.cbegin(); it != f.timerReceivers.cend(); ++it)
        std::printf("    %6.2f/s timer events to %s\n", it.value() / f.wallS, qPrintable(it.key()));
}

// Shows and activates the window, lets it settle and then measures it idle
// for `seconds`: over the whole time, and from the moment its caret has
// stopped blinking on (when that comes before the end).
void measureIdle(const QString& what, QWidget& shown, EventCounter& counter, double settleS, double seconds)
{
    shown.show();
    shown.activateWindow();
    runFor(settleS);

    counter.reset();
    QElapsedTimer wall;
    wall.start();
    const Snapshot start = snapshot(wall, counter);
    const double caretS = CaretBlinkTimeout::kDefaultTimeoutMs / 1000.0 + 1.0 - settleS;
    if (caretS <= 0 || caretS >= seconds) {
        runFor(seconds);
        print(between(what, start, snapshot(wall, counter)));
        return;
    }
    runFor(caretS);
    const Snapshot caretStopped = snapshot(wall, counter);
    runFor(seconds - caretS);
    const Snapshot end = snapshot(wall, counter);
    print(between(what, start, end));
    print(between(QStringLiteral("  after the caret stopped blinking"), caretStopped, end));
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program's main() does.
    installCaretBlinkTimeout();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Idle seconds per window (default 30)."),
                      QStringLiteral("s"), QStringLiteral("30")});
    parser.addOption({QStringLiteral("settle"), QStringLiteral("Seconds a window settles before (default 1)."),
                      QStringLiteral("s"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("verbose"), QStringLiteral("Name the receivers of timer events.")});
    parser.process(app);
    const double seconds = std::max(0.1, parser.value(QStringLiteral("seconds")).toDouble());
    const double settleS = std::max(0.0, parser.value(QStringLiteral("settle")).toDouble());

    // The program's ports are never opened here; none is offered either.
    qputenv("ORDEL_PORTS", QByteArray());

    frmMain window;
    window.hooks.screenSize = [] { return QSize(1280, 1024); };
    if (!window.startUp()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    fillProject(projectState());
    window.RefreshMainLists();

    EventCounter counter;
    counter.verbose = parser.isSet(QStringLiteral("verbose"));

    std::printf("Idle for %.0f s each, offscreen, over a filled project:\n", seconds);
    measureIdle(QStringLiteral("main window alone"), window, counter, settleS, seconds);

    std::unique_ptr<frmIRControl> ir = std::make_unique<frmIRControl>(projectState(), &window);
    measureIdle(QStringLiteral("IR code editor open"), *ir, counter, settleS, seconds);
    // What the list does while the editor waits for a code to learn.
    ir->tlbZEVIRData->setImageFlash(0, true);
    ir->tlbZEVIRData->setFlash(true);
    measureIdle(QStringLiteral("IR code editor, row flashing"), *ir, counter, 0, seconds);
    ir->tlbZEVIRData->setFlash(false);
    ir->tlbZEVIRData->setImageFlash(0, false);
    ir->hide();
    ir.reset();
    QCoreApplication::processEvents();

    const std::vector<std::pair<QString, std::function<std::unique_ptr<QWidget>()>>> editors{
        {QStringLiteral("RS232 command editor open"),
         [&] { return std::make_unique<frmUserCmdList>(projectState(), &window); }},
        {QStringLiteral("KNX allocation editor open"),
         [&] { return std::make_unique<frmEIBEx>(projectState(), &window); }},
        {QStringLiteral("macro editor open"), [&] { return std::make_unique<frmMacro>(projectState(), &window); }},
    };
    for (const auto& [name, make] : editors) {
        std::unique_ptr<QWidget> editor = make();
        measureIdle(name, *editor, counter, settleS, seconds);
        editor->hide();
        editor.reset();
        QCoreApplication::processEvents();
    }
    std::printf("(an idle editor should stay within 0.1 %% of a core, like the main window)\n");
    return 0;
}
