// ir_editor_bench: how long the IR code editor takes to open, offscreen,
// over a project whose 96 slots all hold texts and a code of 230 bytes:
// the median and the slowest of --runs openings (the window made, shown and
// its first events handled).
#include "bench_application.h"
#include "bench_project.h"
#include "editors/frm_ir_control.h"
#include "model/new_project_defaults.h"
#include "model/project_state.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace ordel;

int main(int argc, char** argv)
{
    bench::BenchApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Openings to time (default 20)."), QStringLiteral("n"),
                      QStringLiteral("20")});
    parser.process(app);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    auto project = std::make_unique<ProjectState>();
    NewProjectDefaults(*project);
    bench::fillIrSlots(project->ProjectData);

    std::vector<qint64> us;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto editor = std::make_unique<frmIRControl>(*project);
        editor->show();
        QCoreApplication::processEvents();
        us.push_back(timer.nsecsElapsed() / 1000);
        editor.reset();
        QCoreApplication::processEvents();
    }
    std::sort(us.begin(), us.end());
    std::printf("IR code editor opening over 96 full slots, %d runs: median %.1f ms, slowest %.1f ms\n", runs,
                us[us.size() / 2] / 1000.0, us.back() / 1000.0);
    return 0;
}
