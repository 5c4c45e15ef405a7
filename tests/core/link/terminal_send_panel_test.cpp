#include "link/terminal_send_panel.h"
#include "model/project_data.h"
#include "support/kept_value.h"
#include "text/language_text.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

using Visibility = SendButtonLook::Visibility;

struct CommandCase {
    int tab;
    int button;
    int pageOffset;
    const char* command;
};

class SendPanelCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SendPanelCommand, EachButtonSendsItsCommand)
{
    const CommandCase& c = GetParam();
    EXPECT_EQ(sendPanelCommand(c.tab, c.button, c.pageOffset), QByteArray(c.command))
        << "tab " << c.tab << " button " << c.button << " page " << c.pageOffset;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendPanelCommand,
    ::testing::Values(
        // IR codes on the four outputs, on both pages; the stop button ignores the page.
        CommandCase{1, 0, 0, "PIS101"}, CommandCase{2, 0, 48, "PIS249"}, CommandCase{4, 47, 48, "PIS496"},
        CommandCase{1, 9, 0, "PIS110"}, CommandCase{3, 48, 0, "PIS300"}, CommandCase{3, 48, 48, "PIS300"},
        // User commands on the module's two ports; no stop button there.
        CommandCase{5, 0, 0, "PUS101"}, CommandCase{6, 4, 48, "PUS205"}, CommandCase{5, 47, 0, "PUS148"},
        CommandCase{6, 48, 0, ""},
        // Digital outputs: open, close, toggle; nothing behind the other buttons.
        CommandCase{7, 0, 0, "PR010"}, CommandCase{8, 1, 0, "PR021"}, CommandCase{10, 2, 0, "PR042"},
        CommandCase{9, 3, 0, ""}, CommandCase{10, 48, 0, ""},
        // Macros 1-32 and the abort.
        CommandCase{11, 0, 0, "PMST01"}, CommandCase{11, 31, 48, "PMST32"}, CommandCase{11, 32, 0, ""},
        CommandCase{11, 48, 0, "PMSP"},
        // No tab, no button.
        CommandCase{0, 0, 0, ""}, CommandCase{12, 0, 0, ""}, CommandCase{1, -1, 0, ""}, CommandCase{1, 49, 0, ""}));

class SendPanelLookTest : public ::testing::Test {
protected:
    ProjectData data;
};

TEST_F(SendPanelLookTest, IrTabsShowTheFunctionTextsOfTheChosenPage)
{
    data.IrCodeSlot[48].ModelText = "  TV Wohnzimmer";
    data.IrCodeSlot[48].FunctionText = " Power  ";
    data.IrCodeSlot[49].FunctionText = "";

    const std::optional<SendPanelLook> look = sendPanelLook(data, 2, 48);
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->pageButtonsVisible);
    EXPECT_EQ(look->buttons[0].caption, QStringLiteral("Power"));
    EXPECT_EQ(look->buttons[0].toolTip, QStringLiteral("[49] TV Wohnzimmer Power"));
    EXPECT_EQ(look->buttons[0].visibility, Visibility::Show);
    // An empty text (blank or never written) leaves the button as it stands.
    EXPECT_EQ(look->buttons[1].caption, QString());
    EXPECT_EQ(look->buttons[1].toolTip, QStringLiteral("[50]  "));
    EXPECT_EQ(look->buttons[1].visibility, Visibility::Keep);
    EXPECT_EQ(look->buttons[47].toolTip, QStringLiteral("[96]  "));
    EXPECT_EQ(look->buttons[48].caption, QStringLiteral("Repeat stop"));
    EXPECT_EQ(look->buttons[48].visibility, Visibility::Show);

    // The first page shows codes 1-48.
    data.IrCodeSlot[0].FunctionText = "Mute";
    EXPECT_EQ(sendPanelLook(data, 1, 0)->buttons[0].caption, QStringLiteral("Mute"));
}

TEST_F(SendPanelLookTest, ComTabsShowDescriptionsOrTheCommandBytes)
{
    data.UserCommand.Description[0] = "  Beamer an ";
    data.UserCommand.Description[3] = "";
    data.UserCommand.HexData[3] = "414200";
    data.UserCommand.HexData[5] = "4344";

    for (int tab : {5, 6}) {
        const std::optional<SendPanelLook> look = sendPanelLook(data, tab, 48);
        ASSERT_TRUE(look);
        EXPECT_FALSE(look->pageButtonsVisible);
        EXPECT_EQ(look->buttons[0].caption, QStringLiteral("Beamer an"));
        EXPECT_EQ(look->buttons[0].toolTip, QStringLiteral("[1] Beamer an"));
        // A blank description: the bytes, a zero byte shown as "|".
        EXPECT_EQ(look->buttons[3].caption, QStringLiteral("AB|"));
        EXPECT_EQ(look->buttons[3].toolTip, QStringLiteral("[4] AB|"));
        EXPECT_EQ(look->buttons[3].visibility, Visibility::Show);
        // A description never written counts as blank too.
        EXPECT_EQ(look->buttons[5].caption, QStringLiteral("CD"));
        // Nothing at all: the button keeps its state.
        EXPECT_EQ(look->buttons[7].caption, QString());
        EXPECT_EQ(look->buttons[7].visibility, Visibility::Keep);
        EXPECT_EQ(look->buttons[48].visibility, Visibility::Hide);
    }
}

TEST_F(SendPanelLookTest, DigitalTabsShowThreeActionsAndHideTheRest)
{
    const std::optional<SendPanelLook> look = sendPanelLook(data, 9, 0);
    ASSERT_TRUE(look);
    EXPECT_FALSE(look->pageButtonsVisible);
    const char* const actions[3] = {"Kontakt öffnen (low)", "Kontakt schliessen (high)", "Kontakt wegseln (toggle)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(look->buttons[i].caption, QString::fromUtf8(actions[i]));
        EXPECT_EQ(look->buttons[i].toolTip, QString::fromUtf8(actions[i]));
        EXPECT_EQ(look->buttons[i].visibility, Visibility::Show);
    }
    for (int i = 3; i < kSendButtonCount; ++i) {
        EXPECT_EQ(look->buttons[i].visibility, Visibility::Hide) << i;
        EXPECT_FALSE(look->buttons[i].caption) << i;
    }
}

TEST_F(SendPanelLookTest, MacroTabShowsTheNamesAndTheAbort)
{
    data.MacroRecord[31].Name = "Kino ";
    const std::optional<SendPanelLook> look = sendPanelLook(data, 11, 0);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->buttons[31].caption, QStringLiteral("Kino"));
    EXPECT_EQ(look->buttons[31].toolTip, QStringLiteral("[32] Kino"));
    EXPECT_EQ(look->buttons[0].visibility, Visibility::Keep);
    for (int i = 32; i < kSendStopButton; ++i)
        EXPECT_EQ(look->buttons[i].visibility, Visibility::Hide) << i;
    EXPECT_EQ(look->buttons[48].caption, QStringLiteral("Makro abbrechen"));
    EXPECT_EQ(look->buttons[48].visibility, Visibility::Show);
}

struct NameCase {
    int tab;
    int pageOffset;
    int button;
    const char* name; // nullptr: the name stays as it was
};

// Entries often carry the same text (two devices with a "POWER" key, a
// command stored twice): a button's name says which entry it sends, its
// caption stays the text.
TEST_F(SendPanelLookTest, NamesTellEntriesOfTheSameTextApart)
{
    for (std::size_t k : {0u, 1u, 48u})
        data.IrCodeSlot[k].FunctionText = "POWER";
    for (std::size_t n : {0u, 1u, 14u})
        data.UserCommand.Description[n] = "Beamer an";
    data.MacroRecord[0].Name = "Licht an";
    data.MacroRecord[6].Name = "Licht an ";

    const NameCase table[] = {
        {1, 0, 0, "IR 01 POWER"},
        {4, 0, 1, "IR 02 POWER"},
        {2, 48, 0, "IR 49 POWER"},
        {1, 48, 1, "IR 50"}, // no text: the number alone
        {3, 48, 48, "Repeat stop"},
        {5, 0, 0, "Befehl 01 Beamer an"},
        {6, 0, 1, "Befehl 02 Beamer an"},
        {5, 0, 14, "Befehl 15 Beamer an"},
        {6, 0, 3, "Befehl 04"},
        {5, 0, 48, nullptr},
        {8, 0, 2, "Kontakt wegseln (toggle)"},
        {8, 0, 3, nullptr},
        {11, 0, 0, "Macro 01 Licht an"},
        {11, 0, 6, "Macro 07 Licht an"},
        {11, 0, 31, "Macro 32"},
        {11, 0, 32, nullptr},
        {11, 0, 48, "Makro abbrechen"},
    };
    for (const NameCase& c : table) {
        const SendButtonLook b = sendPanelLook(data, c.tab, c.pageOffset)->buttons[static_cast<std::size_t>(c.button)];
        if (c.name) {
            EXPECT_EQ(b.name, QString::fromUtf8(c.name)) << "tab " << c.tab << " button " << c.button;
        } else {
            EXPECT_FALSE(b.name) << "tab " << c.tab << " button " << c.button;
        }
    }
    EXPECT_EQ(sendPanelLook(data, 1, 0)->buttons[1].caption, QStringLiteral("POWER"));
    EXPECT_EQ(sendPanelLook(data, 5, 0)->buttons[14].caption, QStringLiteral("Beamer an"));
    EXPECT_EQ(sendPanelLook(data, 11, 0)->buttons[6].caption, QStringLiteral("Licht an"));
}

// "COM 01" would be heard as the port COM1: a user command is named as a
// command, in the user's language (the built-in texts and language 1 are
// German, every other language hears English), read as the panel is
// labelled.
TEST_F(SendPanelLookTest, UserCommandsAreNamedAsCommandsInTheUsersLanguage)
{
    data.UserCommand.Description[0] = "Beamer an";
    const struct {
        int16_t language;
        const char* first;
        const char* fourth;
    } table[] = {
        {0, "Befehl 01 Beamer an", "Befehl 04"},
        {1, "Befehl 01 Beamer an", "Befehl 04"},
        {2, "Command 01 Beamer an", "Command 04"},
        {5, "Command 01 Beamer an", "Command 04"},
    };
    for (const auto& c : table) {
        const test::KeptValue<int16_t> language(languageTable().languageId, c.language);
        for (int tab : {5, 6}) {
            const SendPanelLook look = *sendPanelLook(data, tab, 0);
            EXPECT_EQ(look.buttons[0].name, QString::fromLatin1(c.first)) << c.language << " tab " << tab;
            EXPECT_EQ(look.buttons[3].name, QString::fromLatin1(c.fourth)) << c.language << " tab " << tab;
            EXPECT_EQ(look.buttons[0].caption, QStringLiteral("Beamer an"));
        }
        // The other tabs keep their words, which nobody takes for a port.
        EXPECT_EQ(sendPanelLook(data, 1, 0)->buttons[0].name, QStringLiteral("IR 01")) << c.language;
        EXPECT_EQ(sendPanelLook(data, 11, 0)->buttons[0].name, QStringLiteral("Macro 01")) << c.language;
    }
}

TEST_F(SendPanelLookTest, OtherTabNumbersChangeNothing)
{
    EXPECT_FALSE(sendPanelLook(data, 0, 0));
    EXPECT_FALSE(sendPanelLook(data, 12, 0));
    EXPECT_EQ(sendTabCaption(1), QStringLiteral("IR1"));
    EXPECT_EQ(sendTabCaption(7), QStringLiteral("Digital 1"));
    EXPECT_EQ(sendTabCaption(11), QStringLiteral("Macro"));
    EXPECT_EQ(sendTabCaption(12), QString());
}

} // namespace
