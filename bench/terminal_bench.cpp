// terminal_bench: the test terminal receiving a continuous stream at 115200
// baud (11520 bytes/s: 10 bit times a byte) into the text and the hex view of
// a port, with both views trimmed at their maximum lengths.
//
// A writer thread feeds a pseudo-terminal at the line's rate; the terminal
// window (offscreen) opens the port's other side and shows what comes, with
// its own receive passes. After the views have filled up, the benchmark
// measures for --seconds: the CPU time of the UI thread and of the whole
// terminal (every thread of the process but the benchmark's own writers and
// readers: Qt's painting workers too), as a share of one core, and whether
// the terminal kept up (the bytes shown in that time against the bytes
// written, within half a second of the stream).
//
// Two streams are run (--stream lines|raw|both): text lines of 80
// characters, and printable bytes without any line break (each view then
// holds one line as long as the view, the heaviest case for the views).
// --ports 2 feeds both terminal ports at once. --every sets how often the
// writer hands on its bytes (5 ms by default; a UART with a FIFO hands them
// on about every millisecond, a USB adapter every 1-16 ms), which is how
// often the port layer wakes up to collect them.
//
// Beside the terminal, in the same seconds, a plain reader reads the same
// stream (its own pseudo-terminals, fed at the same rate in the same pieces)
// as `cat` does: it waits for bytes and reads them, nothing more. Its CPU
// time is printed next to the terminal's, with the ratios, so that a figure
// from a busy machine can be judged against what mere reading cost there.
#include "bench_application.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "link/terminal_receiver.h"
#include "link/terminal_view.h"
#include "model/project_state.h"
#include "service/frm_test.h"
#include "service/terminal_text_box.h"
#include "sim/pty_pair.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

using namespace ordel;

namespace {

constexpr double kLineBytesPerSecond = 11520.0; // 115200 baud

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The CPU time of a running thread.
double threadCpuSeconds(std::thread& thread)
{
    clockid_t clock{};
    timespec t{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &t) != 0)
        return 0;
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Every thread's, those that have ended included.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The bytes of a stream, endlessly. Neither stream holds "[" (the views
// would expand escapes) or NUL, so the text view receives exactly the bytes
// sent and counts them.
class Stream {
public:
    explicit Stream(bool lines)
        : lines_(lines)
    {
    }
    QByteArray next(qsizetype n)
    {
        QByteArray out;
        out.reserve(n);
        while (out.size() < n) {
            if (pending_.isEmpty())
                pending_ = lines_ ? nextLine() : nextRun();
            const qsizetype take = std::min(n - out.size(), pending_.size());
            out += pending_.left(take);
            pending_.remove(0, take);
        }
        return out;
    }

private:
    QByteArray nextLine()
    {
        QByteArray line = "Line " + QByteArray::number(count_++).rightJustified(6, '0') + ": ";
        while (line.size() < 78)
            line += static_cast<char>('A' + line.size() % 26);
        return line + "\r\n";
    }
    QByteArray nextRun()
    {
        QByteArray run;
        for (char c = ' '; c <= '~'; ++c)
            if (c != '[' && c != ']')
                run += c;
        return run;
    }

    bool lines_;
    qint64 count_ = 0;
    QByteArray pending_;
};

// A thread that runs its loop until stopped. A subclass stops it in its own
// destructor, before the loop's data go.
class LoopThread {
public:
    virtual ~LoopThread() = default;

    void start()
    {
        thread_ = std::thread([this] { run(); });
    }
    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    double cpuSeconds() { return threadCpuSeconds(thread_); }

protected:
    virtual void run() = 0;
    bool stopping() const { return stopping_; }

private:
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

// Writes a stream to the master side of a pty at the line's rate.
class Writer : public LoopThread {
public:
    Writer(sim::PtyPair& pty, bool lines, double bytesPerSecond, int everyMs)
        : pty_(pty)
        , stream_(lines)
        , rate_(bytesPerSecond)
        , everyMs_(everyMs)
    {
    }
    ~Writer() override { stop(); }

    qint64 written() const { return written_; }

private:
    void run() override
    {
        const auto begin = std::chrono::steady_clock::now();
        QByteArray backlog;
        while (!stopping()) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const qint64 due = static_cast<qint64>(elapsed * rate_);
            const qint64 owed = due - written_ - backlog.size();
            if (owed > 0)
                backlog += stream_.next(owed);
            if (!backlog.isEmpty()) {
                const qint64 n = pty_.writeMaster(backlog);
                if (n > 0) {
                    backlog.remove(0, n);
                    written_ += n;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs_));
        }
    }

    sim::PtyPair& pty_;
    Stream stream_;
    double rate_;
    int everyMs_;
    std::atomic<qint64> written_{0};
};

// Reads a pseudo-terminal as `cat` does: waits until bytes are there and
// reads them; the bytes go nowhere.
class PlainReader : public LoopThread {
public:
    explicit PlainReader(const QString& path)
        : fd_(::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~PlainReader() override
    {
        stop();
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool isOpen() const { return fd_ >= 0; }
    qint64 read() const { return read_; }

private:
    void run() override
    {
        char buf[65536];
        while (!stopping()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1)
                continue;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0)
                read_ += n;
        }
    }

    int fd_;
    std::atomic<qint64> read_{0};
};

void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Result {
    double wallS = 0, uiCpuS = 0, terminalCpuS = 0, plainCpuS = 0;
    qint64 written = 0, shown = 0, plainRead = 0;
    qsizetype textLength = 0, hexLength = 0;
};

Result measure(bool lines, int portCount, double seconds, int everyMs)
{
    auto openPty = [] {
        auto pty = std::make_unique<sim::PtyPair>();
        if (!pty->isOpen()) {
            std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(pty->error()));
            std::exit(1);
        }
        return pty;
    };
    std::vector<std::unique_ptr<sim::PtyPair>> ptys;
    std::vector<std::unique_ptr<sim::PtyPair>> plainPtys;
    std::vector<std::unique_ptr<PlainReader>> plainReaders;
    QString binding;
    for (int p = 1; p <= portCount; ++p) {
        ptys.push_back(openPty());
        if (!binding.isEmpty())
            binding += u',';
        binding += QStringLiteral("COM%1=%2").arg(p).arg(ptys.back()->slavePath());
        plainPtys.push_back(openPty());
        plainReaders.push_back(std::make_unique<PlainReader>(plainPtys.back()->slavePath()));
        if (!plainReaders.back()->isOpen()) {
            std::fprintf(stderr, "the plain reader cannot open %s\n", qPrintable(plainPtys.back()->slavePath()));
            std::exit(1);
        }
    }
    qputenv(kPortsEnvVar, binding.toLocal8Bit());

    frmTest terminal(projectState());
    terminal.show();
    QCoreApplication::processEvents();
    qint64 shown = 0;
    for (int p = 1; p <= portCount; ++p) {
        QComboBox* list = p == 1 ? terminal.Combo7 : terminal.Combo9;
        list->setCurrentIndex(p - 1);
        (p == 1 ? terminal.Combo8 : terminal.Combo10)->setCurrentIndex(3); // 57600, the list's highest
        terminal.cmdPort[p == 1 ? 0 : 3]->click();
        if (linkState().TerminalHandle1 == -1 || (p == 2 && linkState().TerminalHandle2 == -1)) {
            std::fprintf(stderr, "the terminal did not open port %d\n", p);
            std::exit(1);
        }
        QObject::connect(terminal.rxText(p), &TerminalTextModel::appended,
                         [&shown](const QString& chunk) { shown += chunk.size(); });
    }

    std::vector<std::unique_ptr<Writer>> writers;
    for (auto& pty : ptys) {
        writers.push_back(std::make_unique<Writer>(*pty, lines, kLineBytesPerSecond, everyMs));
        writers.back()->start();
    }
    std::vector<std::unique_ptr<Writer>> plainWriters;
    for (auto& pty : plainPtys) {
        plainWriters.push_back(std::make_unique<Writer>(*pty, lines, kLineBytesPerSecond, everyMs));
        plainWriters.back()->start();
    }
    for (auto& reader : plainReaders)
        reader->start();
    // Until both views are full and trimming.
    runFor(3.0);

    auto totalWritten = [&] {
        qint64 n = 0;
        for (auto& w : writers)
            n += w->written();
        return n;
    };
    // The CPU time of the plain reference's readers, and of every thread
    // the benchmark runs (kept out of the terminal's figure). They run from
    // before the measuring until after it.
    auto plainCpu = [&] {
        double readers = 0;
        for (auto& r : plainReaders)
            readers += r->cpuSeconds();
        double benchThreads = readers;
        for (auto& w : plainWriters)
            benchThreads += w->cpuSeconds();
        for (auto& w : writers)
            benchThreads += w->cpuSeconds();
        return std::pair{readers, benchThreads};
    };
    auto plainRead = [&] {
        qint64 n = 0;
        for (auto& r : plainReaders)
            n += r->read();
        return n;
    };
    Result r;
    const qint64 written0 = totalWritten();
    const qint64 shown0 = shown;
    const qint64 plainRead0 = plainRead();
    const auto plain0 = plainCpu();
    const double ui0 = threadCpuSeconds();
    const double cpu0 = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds);
    r.wallS = wall.nsecsElapsed() / 1e9;
    r.uiCpuS = threadCpuSeconds() - ui0;
    const double processCpuS = processCpuSeconds() - cpu0;
    const auto plain1 = plainCpu();
    r.plainCpuS = plain1.first - plain0.first;
    r.terminalCpuS = processCpuS - (plain1.second - plain0.second);
    r.written = totalWritten() - written0;
    r.shown = shown - shown0;
    r.plainRead = plainRead() - plainRead0;
    r.textLength = terminal.rxText(1)->length();
    r.hexLength = terminal.rxHex(1)->length();
    for (auto& w : writers)
        w->stop();
    for (auto& w : plainWriters)
        w->stop();
    for (auto& reader : plainReaders)
        reader->stop();
    terminal.reject();
    return r;
}

// Holds back the timer events of the terminal's receivers and views, so that
// the fixed workload below makes their passes and updates itself, in the
// order the timers make them: under valgrind a pass takes longer than the
// views' update delay, which would cut it in two.
class HoldTimers : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        const auto* timer = qobject_cast<QTimer*>(watched);
        return timer && (timer->interval() == TerminalReceiver::kIntervalMs ||
                         timer->interval() == TerminalTextBox::kFlushDelayMs);
    }
};

// A fixed workload for counting instructions (valgrind --tool=callgrind
// --collect-atstart=no --toggle-collect='*runPasses*'): `passes` receive
// passes, each finding one pass's worth of the stream (1152 bytes) on every
// port, then the views' updates and the window's paint.
void makePasses(frmTest& terminal, std::vector<std::unique_ptr<sim::PtyPair>>& ptys, std::vector<Stream>& streams,
                int passes)
{
    constexpr qint64 kPassBytes = static_cast<qint64>(kLineBytesPerSecond / 10);
    const auto receivers = terminal.findChildren<TerminalReceiver*>();
    const auto boxes = terminal.findChildren<TerminalTextBox*>();
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t p = 0; p < ptys.size(); ++p)
            ptys[p]->writeMaster(streams[p].next(kPassBytes));
        // Until the bytes have reached the port's side.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (TerminalReceiver* receiver : receivers)
            if (receiver->isArmed())
                receiver->TerminalReceive();
        for (TerminalTextBox* box : boxes)
            box->flush();
        QCoreApplication::processEvents();
    }
}

__attribute__((noinline)) void runPasses(frmTest& terminal, std::vector<std::unique_ptr<sim::PtyPair>>& ptys,
                                         std::vector<Stream>& streams, int passes)
{
    makePasses(terminal, ptys, streams, passes);
}

int countPasses(bool lines, int portCount, int passes)
{
    std::vector<std::unique_ptr<sim::PtyPair>> ptys;
    std::vector<Stream> streams;
    QString binding;
    for (int p = 1; p <= portCount; ++p) {
        ptys.push_back(std::make_unique<sim::PtyPair>());
        streams.emplace_back(lines);
        if (!binding.isEmpty())
            binding += u',';
        binding += QStringLiteral("COM%1=%2").arg(p).arg(ptys.back()->slavePath());
    }
    qputenv(kPortsEnvVar, binding.toLocal8Bit());
    frmTest terminal(projectState());
    terminal.show();
    QCoreApplication::processEvents();
    qint64 shown = 0;
    int pieces = 0;
    for (int p = 1; p <= portCount; ++p) {
        (p == 1 ? terminal.Combo7 : terminal.Combo9)->setCurrentIndex(p - 1);
        (p == 1 ? terminal.Combo8 : terminal.Combo10)->setCurrentIndex(3);
        terminal.cmdPort[p == 1 ? 0 : 3]->click();
        QObject::connect(terminal.rxText(p), &TerminalTextModel::appended, [&](const QString& chunk) {
            shown += chunk.size();
            ++pieces;
        });
    }
    HoldTimers hold;
    qApp->installEventFilter(&hold);
    // Until the views are full and trimming.
    makePasses(terminal, ptys, streams, 12);
    const qint64 shown0 = shown;
    const int pieces0 = pieces;
    runPasses(terminal, ptys, streams, passes);
    std::printf("%d passes, %lld characters shown in %d pieces\n", passes, static_cast<long long>(shown - shown0),
                pieces - pieces0);
    qApp->removeEventFilter(&hold);
    terminal.reject();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Measuring time per stream (default 20)."),
                      QStringLiteral("s"), QStringLiteral("20")});
    parser.addOption({QStringLiteral("ports"), QStringLiteral("Terminal ports fed at once, 1 or 2 (default 1)."),
                      QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("every"),
                      QStringLiteral("Milliseconds between the writer's pieces (default 5)."),
                      QStringLiteral("ms"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("stream"), QStringLiteral("lines, raw or both (default both)."),
                      QStringLiteral("kind"), QStringLiteral("both")});
    parser.addOption({QStringLiteral("passes"), QStringLiteral("Count instructions: this many passes, no timing."),
                      QStringLiteral("n"), QStringLiteral("0")});
    parser.process(app);
    const QString kind = parser.value(QStringLiteral("stream"));
    const int everyMs = std::clamp(parser.value(QStringLiteral("every")).toInt(), 1, 100);
    const double seconds = std::max(1.0, parser.value(QStringLiteral("seconds")).toDouble());
    const int ports = parser.value(QStringLiteral("ports")).toInt() == 2 ? 2 : 1;
    if (const int passes = parser.value(QStringLiteral("passes")).toInt(); passes > 0)
        return countPasses(kind != QStringLiteral("raw"), ports, passes);

    std::printf("test terminal, %d port(s) at 115200 baud (%.0f bytes/s each, a piece every %d ms), %.0f s per "
                "stream\n",
                ports, kLineBytesPerSecond, everyMs, seconds);
    bool allKeptUp = true;
    for (bool lines : {true, false}) {
        if (kind == (lines ? QStringLiteral("raw") : QStringLiteral("lines")))
            continue;
        const Result r = measure(lines, ports, seconds, everyMs);
        const double uiShare = 100.0 * r.uiCpuS / r.wallS;
        const double terminalShare = 100.0 * r.terminalCpuS / r.wallS;
        const double plainShare = 100.0 * r.plainCpuS / r.wallS;
        // Shown within a few receive passes of what was written.
        const bool keptUp = r.shown + ports * kLineBytesPerSecond * 0.5 >= r.written;
        allKeptUp = allKeptUp && keptUp;
        std::printf("%-22s UI thread %5.2f %% of a core, whole terminal %5.2f %%; written %lld, shown %lld (%s); "
                    "views %lld / %lld characters\n",
                    lines ? "text lines:" : "no line breaks:", uiShare, terminalShare,
                    static_cast<long long>(r.written), static_cast<long long>(r.shown),
                    keptUp ? "kept up" : "FELL BEHIND", static_cast<long long>(r.textLength),
                    static_cast<long long>(r.hexLength));
        std::printf("%-22s plain reader of the same stream, same seconds: %5.2f %% of a core (read %lld); "
                    "UI thread %.2f x it, whole terminal %.2f x it\n",
                    "", plainShare, static_cast<long long>(r.plainRead),
                    plainShare > 0 ? uiShare / plainShare : 0.0, plainShare > 0 ? terminalShare / plainShare : 0.0);
    }
    return allKeptUp ? 0 : 1;
}
