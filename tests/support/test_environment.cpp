#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordel::test {
namespace {

// Kept outside any object: removal runs after static objects may be gone.
char userFolder[4096];

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

void removeUserLocations()
{
    if (userFolder[0] == '\0')
        return;
    // Depth first, without following links out of the folder.
    ::nftw(userFolder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    userFolder[0] = '\0';
}

} // namespace

void isolateUserLocations()
{
    // The folder is taken from TMPDIR itself, as QDir::tempPath() is empty
    // for a folder that is not there yet: ctest names one in the build tree,
    // which may have gone since it was made, or was never made.
    const char* given = std::getenv("TMPDIR");
    const QDir folder(QString::fromLocal8Bit(given && *given ? given : "/tmp"));
    const QString parent = QDir::cleanPath(folder.absolutePath());
    if (!QDir().mkpath(parent)) {
        std::fprintf(stderr, "cannot make the temporary folder %s\n", qPrintable(parent));
        std::abort();
    }
    QByteArray base = parent.toLocal8Bit() + "/ordel-test-XXXXXX";
    if (static_cast<std::size_t>(base.size()) >= sizeof userFolder || !mkdtemp(base.data())) {
        std::fprintf(stderr, "cannot make a private folder in %s\n", qPrintable(parent));
        std::abort();
    }
    std::strcpy(userFolder, base.constData());
    std::atexit(removeUserLocations);
    std::at_quick_exit(removeUserLocations);
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray dir = base + '/' + var;
        mkdir(dir.constData(), 0700);
        setenv(var, dir.constData(), 1);
    }
    setenv("HOME", base.constData(), 1);
    // Temporary files a case leaves (it crashed, or ran out of time) go with
    // the folder too, and never into the system's.
    const QByteArray temp = base + "/tmp";
    mkdir(temp.constData(), 0700);
    setenv("TMPDIR", temp.constData(), 1);
}

} // namespace ordel::test
