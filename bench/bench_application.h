#pragma once

#include "base/app_identity.h"
#include "text/message_texts.h"

#include <QApplication>
#include <QTemporaryDir>

namespace ordel::bench {

// What must hold before the application object is made: windows offscreen
// (unless QT_QPA_PLATFORM says otherwise) and settings in a folder of their
// own, since windows store their layout on closing.
struct OffscreenSettings {
    OffscreenSettings()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    }
    QTemporaryDir settingsDir;
};

// The application of a benchmark that times windows, with the program's
// identity and built-in texts.
class BenchApplication : private OffscreenSettings, public QApplication {
public:
    BenchApplication(int& argc, char** argv)
        : QApplication(argc, argv)
    {
        initApplicationIdentity();
        SetDefaultMessages(true);
    }
};

} // namespace ordel::bench
