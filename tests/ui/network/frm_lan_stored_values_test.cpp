// The network module screen over the factory values the project holds:
// what it stored itself passes its own checks when it is shown again, and a
// stored value that cannot be sent never reaches the module.
#include "lan_screen_fixture.h"

#include "net/lan_texts.h"

#include <functional>

using namespace ordel;
using namespace ordel::test;

namespace {

using LanStoredValues = LanScreenTest;

// Reads the current text of a combo box, or otherwise of a line edit.
QString fieldText(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    return qobject_cast<QLineEdit*>(field)->text();
}

// For each field and value: start a fresh project, type the value, store it with Quit, reopen, and
// check the field shows the value without padding. Then the factory procedure is started and
// answered No; the question being the only message proves the stored value passed the checks.
TEST_F(LanStoredValues, EveryValueTheScreenStoredPassesItsChecksWhenShownAgain)
{
    struct Case {
        const char* name;
        std::function<QList<QWidget*>(frmLAN&)> fields;
        QString value;
    };
    // The port cases 1, 80 and 9999 cover one to four digits.
    const auto port = [](frmLAN& s) { return QList<QWidget*> {s.Combo4}; };
    const Case cases[] = {
        {"port 1", port, QStringLiteral("1")},
        {"port 80", port, QStringLiteral("80")},
        {"port 9999", port, QStringLiteral("9999")},
        {"address", [](frmLAN& s) { return QList<QWidget*> {s.Combo1}; }, QStringLiteral("10.0.0.7")},
        {"mask", [](frmLAN& s) { return QList<QWidget*> {s.Combo2}; }, QStringLiteral("255.0.0.0")},
        {"gateway", [](frmLAN& s) { return QList<QWidget*> {s.Combo3}; }, QStringLiteral("10.0.0.1")},
        {"user", [](frmLAN& s) { return QList<QWidget*> {s.txtFactoryUsername}; }, QStringLiteral("ab")},
        {"password",
         [](frmLAN& s) { return QList<QWidget*> {s.txtFactoryPassword, s.txtFactoryPassword2}; },
         QStringLiteral("pw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project state for each case keeps one case's stored value from reaching the
        // next.
        state = newProjectState();
        linkModule();
        frmLAN& first = open();
        for (QWidget* field : c.fields(first))
            retype(field, c.value);
        clickAt(first.cmdQuit);
        ASSERT_FALSE(first.isVisible());

        frmLAN& again = open();
        for (QWidget* field : c.fields(again))
            EXPECT_EQ(fieldText(field), c.value) << "shown without the record's padding";
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::No};
        clickAt(again.cmdZEVLANFactory);
        EXPECT_EQ(prompter.texts(), QStringList {lanFactoryQuestion()}) << "the checks passed";
        EXPECT_TRUE(sent().isEmpty());
        screen.reset();
        sim.reset();
    }
}

// The project holds a user or password that contains a carriage return. The procedure refuses it
// with a titled message before the question is asked, and nothing is sent.
TEST_F(LanStoredValues, AStoredLoginWithALineEndIsRefusedAndNothingIsSent)
{
    struct Case {
        const char* name;
        std::function<void(NetworkSettings&)> change;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {"user", [](NetworkSettings& n) { n.FactoryUser = "ab\rV"; }, QStringLiteral("Username"),
         userNameNotAllowedText()},
        {"password", [](NetworkSettings& n) { n.FactoryPassword = "pw\rPXFA"; }, QStringLiteral("Password"),
         passwordNotAllowedText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = newProjectState();
        c.change(network());
        linkModule();
        frmLAN& s = open();
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        clickAt(s.cmdZEVLANFactory);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].title, c.title);
        EXPECT_EQ(prompter.messages[0].text, c.text);
        EXPECT_TRUE(sent().isEmpty());
        screen.reset();
        sim.reset();
    }
}

} // namespace
