#pragma once

#include "app/frm_main.h"
#include "app/link_procedures.h"
#include "base/cp1252.h"
#include "base/program_files.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "link/port_binding.h"
#include "model/project_state.h"
#include "sim/fake_port_provider.h"
#include "support/fake_prompter.h"
#include "support/kept_language_table.h"
#include "text/language_text.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace ordel::test {

// A project editor that may refuse to close.
class Editor : public QWidget {
public:
    bool mayClose = true;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->setAccepted(mayClose);
    }
};

// The module procedures as the window runs them: each run is counted (with
// the first of its ConnectionSteps kept), and a port change is recorded and
// answered from the script.
class FakeLinkProcedures {
public:
    void install(frmMain& w)
    {
        auto counted = [this](int& runs) {
            return [this, &runs](PortPanelView&, ProjectState&, const ConnectionSteps& s) {
                ++runs;
                steps = s;
                if (whileRunning)
                    whileRunning();
            };
        };
        w.linkProcedures.searchHardware = counted(searches);
        w.linkProcedures.transfer = [this](PortPanelView&, ProjectState&, const ProjectAutoSave& autoSave) {
            ++transfers;
            if (autoSave)
                autoSave(projectState());
            if (whileRunning)
                whileRunning();
        };
        w.linkProcedures.factory = counted(factories);
        w.linkProcedures.reset = counted(resets);
        w.linkProcedures.setModuleComPort = [this](PortPanelView&, const QString& port, const QString& baud,
                                                   const QString& parity, bool switchPc) {
            portChanges << QStringLiteral("%1%2%3%4").arg(port, baud, parity, switchPc ? QStringLiteral("+pc") : QString());
            if (whileSwitching)
                whileSwitching();
            return switchSucceeds;
        };
    }

    // Each module port change as port, baud code, parity letter and "+pc"
    // when the PC's port was to follow.
    QStringList portChanges;
    bool switchSucceeds = true;
    std::function<void()> whileSwitching;
    std::function<void()> whileRunning;
    ConnectionSteps steps;
    int searches = 0, transfers = 0, factories = 0, resets = 0;
};

// A main window over a private program folder, empty settings, a fresh
// project and text table, a scripted prompter, fake desktop and project
// file hooks, fake module procedures and fake PC ports (none present until
// a test adds them; none bound to a device path).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        QSettings().clear();
        resetProjectState();
        resetLanguageTable();
        setProgramFileFolderOverride(programDir.path());
        resetLinkState();
        linkState().portProvider = &ports;
        qputenv(kPortsEnvVar, QByteArray());
    }

    void TearDown() override
    {
        window.reset();
        resetProjectState();
        resetLinkState();
        qunsetenv(kPortsEnvVar);
        setProgramFileFolderOverride({});
        QSettings().clear();
    }

    frmMain& makeWindow()
    {
        window = std::make_unique<frmMain>();
        frmMainHooks& h = window->hooks;
        h.screenSize = [this] { return screen; };
        h.openDocument = [this](const QString& path) { opened << path; };
        h.endProcess = [this] { ++endCalls; };
        h.chooseProjectOpenPath = [this] {
            ++openDialogs;
            return openPath;
        };
        h.chooseProjectSavePath = [this] {
            ++saveDialogs;
            return savePath;
        };
        h.saveProject = [this](const QString& path, QString* errorText) {
            savedTo << path;
            if (!saveSucceeds && errorText)
                *errorText = saveError;
            return saveSucceeds;
        };
        h.autoSaveProject = [this] {
            ++autoSaves;
            return true;
        };
        link.install(*window);
        return *window;
    }

    frmMain& startedWindow()
    {
        frmMain& w = makeWindow();
        EXPECT_TRUE(w.startUp());
        prompter.messages.clear();
        return w;
    }

    // The module link open on the fake PC port COM1.
    void openLink()
    {
        ports.addDevice(QStringLiteral("COM1"));
        QString parity = QStringLiteral("None");
        ASSERT_TRUE(OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }
    static bool linkOpen() { return linkState().ModuleComHandle != -1; }

    QString programFile(const QString& name) const { return QDir(programDir.path()).filePath(name); }

    void writeProgramFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = programFile(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A language file with five languages; text 463 is the "Beenden" button,
    // 1165 the quit question.
    void writeLanguageFile() const
    {
        writeProgramFile(QStringLiteral("Language.dat"),
                         toCp1252(QStringLiteral("\"Index\"\t\"Info\"\t\"Deutsch\"\t\"English\"\t\"Français\"\t"
                                                 "\"Italiano\"\t\"Español\"\r\n"
                                                 "463\tx\tBeenden\tQuit\tQuitter\tEsci\tSalir\r\n"
                                                 "1165\tx\tWirklich beenden\tReally quit\tQuitter vraiment\t"
                                                 "Uscire\tSalir de verdad\r\n")));
    }

    static QString setting(const QString& key) { return QSettings().value(key).toString(); }
    static bool hasSetting(const QString& key) { return QSettings().contains(key); }

    KeptLanguageTable keptTexts;
    QTemporaryDir programDir;
    FakePrompter prompter;
    FakeLinkProcedures link;
    sim::FakePortProvider ports;
    std::unique_ptr<frmMain> window;

    QSize screen{1920, 1080};
    QStringList opened;
    int endCalls = 0;
    int openDialogs = 0;
    QString openPath;
    int saveDialogs = 0;
    QString savePath;
    bool saveSucceeds = true;
    QString saveError;
    QStringList savedTo;
    int autoSaves = 0;
};

} // namespace ordel::test
