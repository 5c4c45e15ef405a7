// Editors left open with nothing happening: once the caret of the focused
// text box has stopped blinking, nothing in the window runs a timer, so the
// program is not woken up at all.
#include "ir_editor_fixture.h"
#include "user_cmd_fixture.h"

#include "controls/caret_blink_timeout.h"
#include "ir/ir_code_record.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

namespace ordel::test {
namespace {

// The window and every object in it that has a timer running.
QStringList objectsWithTimers(QWidget* window)
{
    QStringList out;
    QList<QObject*> objects = window->findChildren<QObject*>();
    objects.prepend(window);
    for (QObject* object : objects)
        if (!QAbstractEventDispatcher::instance()->registeredTimers(object).isEmpty())
            out << QStringLiteral("%1 %2 in %3")
                       .arg(QLatin1String(object->metaObject()->className()), object->objectName(),
                            object->parent() ? object->parent()->objectName() : QString());
    return out;
}

// Activates the editor, checks that its caret blinks and lets the blinking
// time run out.
void leaveIdle(QWidget& editor, CaretBlinkTimeout& blink)
{
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    ASSERT_FALSE(objectsWithTimers(&editor).isEmpty()) << "the caret of the focused box blinks at first";
    QMetaObject::invokeMethod(blink.findChild<QTimer*>(QStringLiteral("caretBlinkTime")), "timeout");
}

class IrEditorIdle : public IrEditorTest {
protected:
    void TearDown() override
    {
        blink.reset();
        IrEditorTest::TearDown();
    }
    std::unique_ptr<CaretBlinkTimeout> blink = std::make_unique<CaretBlinkTimeout>(600000);
};

TEST_F(IrEditorIdle, NothingRunsInAnIdleEditor)
{
    for (int k = 0; k < kIrSlotCount; ++k) {
        slot(k).FunctionText = "Function";
        slot(k).LearnMode = 1;
    }
    frmIRControl& w = open();
    leaveIdle(w, *blink);
    EXPECT_EQ(objectsWithTimers(&w), QStringList());
}

class UserCmdIdle : public UserCmdTest {
protected:
    void TearDown() override
    {
        blink.reset();
        UserCmdTest::TearDown();
    }
    std::unique_ptr<CaretBlinkTimeout> blink = std::make_unique<CaretBlinkTimeout>(600000);
};

TEST_F(UserCmdIdle, NothingRunsInAnIdleEditor)
{
    for (int k = 0; k < kUserCommandCount; ++k)
        setCommand(k, "Command", "0D 0A", k % 61);
    frmUserCmdList& w = open();
    leaveIdle(w, *blink);
    EXPECT_EQ(objectsWithTimers(&w), QStringList());
}

} // namespace
} // namespace ordel::test
