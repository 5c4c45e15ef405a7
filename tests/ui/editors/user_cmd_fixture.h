#pragma once

#include "app/picture_label.h"
#include "editors/frm_user_cmd_list.h"
#include "editors/row_line_edit.h"
#include "model/project_state.h"
#include "support/fake_prompter.h"
#include "support/gui/modal_window_guard.h"
#include "support/kept_language_table.h"
#include "support/test_files.h"
#include "support/window_input.h"
#include "text/language_text.h"
#include "text/message_texts.h"
#include "usercmd/user_command_row.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace ordel::test {

// Types text into a box as the keyboard gives it: the box is clicked, the
// caret goes to the end (unless told otherwise), then every character is a
// key press and release sent through the window.
inline void typeInto(QWidget* box, const QString& text, bool toEnd = true)
{
    clickAt(box);
    if (toEnd)
        keyTo(box, Qt::Key_End);
    QWindow* window = shownWindowOf(box);
    for (QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        const QChar u = c.toUpper();
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'|')
            key = Qt::Key(u.unicode());
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
    }
}

// Runs `step` on the modal window of type T once it shows, while `open`
// runs (which returns when that window has closed). Gives up after about
// two seconds without that window.
template <class T>
bool whileModal(const std::function<void()>& open, const std::function<void(T&)>& step)
{
    AskedModal<T> asked;
    bool seen = false;
    QTimer poll;
    int tries = 0;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w) {
            if (++tries > 200)
                poll.stop();
            return;
        }
        poll.stop();
        seen = true;
        (void)QTest::qWaitForWindowExposed(w);
        step(*w);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// A project with a new project's values, fresh settings and texts, and a
// scripted prompter. open() shows the editor over the project as the test
// left it; a test that needs what the program does to a project as it comes
// in (a lock time above 60 from a damaged file) takes it in with
// loadAsProjectFile() first.
class UserCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        resetLanguageTable();
        SetDefaultMessages(true);
        state = newProjectState();
        state->SelectedUserCmdIndex = -1;
        ASSERT_TRUE(files.isValid());
    }

    void TearDown() override
    {
        editor.reset();
        QSettings().clear();
    }

    frmUserCmdList& open()
    {
        editor = std::make_unique<frmUserCmdList>(*state);
        editor->runPicker = [this] {
            ++pickerRuns;
            return pickerResult;
        };
        editor->chooseExportPath = [this] { return exportPath; };
        editor->chooseImportPath = [this] { return importPath; };
        editor->show();
        (void)QTest::qWaitForWindowExposed(editor.get());
        return *editor;
    }

    // Takes the project in as a loaded project file; the "loaded" box is
    // not part of what the test looks at.
    void loadAsProjectFile()
    {
        ASSERT_TRUE(loadThroughProjectFile(*state));
        prompter.messages.clear();
    }

    UserCommand& commands() { return state->ProjectData.UserCommand; }
    QByteArray storedHex(int k) { return commands().HexData[static_cast<std::size_t>(k)].trimmedRight(); }

    // Stores a command as the editor would (description, hex, lock time).
    void setCommand(int k, const char* description, const char* hex, int lock)
    {
        storeUserCommand(commands(), k, {description, hex, static_cast<uint8_t>(lock), true, true});
    }

    KeptLanguageTable keptTexts;
    std::unique_ptr<ProjectState> state;
    std::unique_ptr<frmUserCmdList> editor;
    FakePrompter prompter;
    QTemporaryDir files;
    QByteArray pickerResult;
    int pickerRuns = 0;
    QString exportPath;
    QString importPath;
};

} // namespace ordel::test
