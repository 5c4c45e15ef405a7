#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ordel::test {

void isolateUserLocations()
{
    QByteArray base = QDir::tempPath().toLocal8Bit() + "/ordel-test-XXXXXX";
    if (!mkdtemp(base.data()))
        std::abort();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray dir = base + '/' + var;
        mkdir(dir.constData(), 0700);
        setenv(var, dir.constData(), 1);
    }
    setenv("HOME", base.constData(), 1);
}

} // namespace ordel::test
