// Runs the fuzz entry point over every file of the given folders (or files),
// so each target's starting corpus is exercised by ctest in every build.
#include "net/target_guard.h"
#include "support/crash_naming.h"
#include "support/test_environment.h"
#include "support/time_limit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    // What an entry point saves or reads of settings and temporary files
    // stays in a private folder, as in the test programs.
    ordel::test::isolateUserLocations();
    ordel::setNetLoopbackOnly(true);
    QCoreApplication app(argc, argv);
    // A crash names the input it ended on.
    ordel::test::installCrashNaming();
    ordel::test::limitRunningTime();
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringList paths;
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << arg;
        }
        for (const QString& path : paths) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            ordel::test::setCrashSubject(QFile::encodeName(path).constData());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    return files > 0 ? 0 : 1;
}
