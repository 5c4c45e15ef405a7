/*
 * Checks the text builders of the IR editor: lock-time entries, row captions, learn-mode names and
 * help, the info box, and the status lines and questions shown while learning. IrLearnModeOfText
 * reads back the number in front of a mode's name, so it and IrLearnModeText round-trip for modes
 * 1 to 4.
 */
#include "ir/ir_editor_texts.h"
#include "ir/ir_learning.h"
#include "model/project_data.h"

#include <gtest/gtest.h>

using namespace ordel;

namespace {

TEST(IrEditorTexts, LockTimeEntries)
{
    const std::pair<int, const char*> cases[] = {
        {0, "    0 sek"}, {5, "    5 sek"}, {10, "    10 sek"}, {60, "    60 sek"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(IrLockTimeEntryText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(IrEditorTexts, RowCaptionsWithAndWithoutPadding)
{
    // The captions are one-based; with padding, the number has two digits.
    EXPECT_EQ(IrRowCaption(0, true), QStringLiteral("IR Command 01"));
    EXPECT_EQ(IrRowCaption(95, true), QStringLiteral("IR Command 96"));
    EXPECT_EQ(IrRowCaption(6, false), QStringLiteral("IR Command 7"));
}

TEST(IrEditorTexts, LearnModeTextsAndTheModeTheyName)
{
    const char* names[] = {"1 Normal", "2 Schwierig", "3 Normal wiederholt", "4 Schwierig wiederholt"};
    for (int mode = 1; mode <= 4; ++mode) {
        EXPECT_EQ(IrLearnModeText(mode), QString::fromLatin1(names[mode - 1]));
        // Reading a mode's own text gives its number back.
        EXPECT_EQ(IrLearnModeOfText(IrLearnModeText(mode)), mode);
    }
    EXPECT_EQ(IrLearnModeText(0), QString());
    EXPECT_EQ(IrLearnModeText(5), QString());
    // Leading blanks are skipped and the leading number is taken; no number gives 0, and "7" gives
    // 7 even though it is outside 1 to 4.
    const std::pair<const char*, int> read[] = {{"  3 x", 3}, {"X Normal", 0}, {"", 0}, {"7", 7}};
    for (const auto& [text, mode] : read)
        EXPECT_EQ(IrLearnModeOfText(QString::fromLatin1(text)), mode) << text;
}

TEST(IrEditorTexts, InfoBoxNamesTheVersionOrItsAbsence)
{
    DeviceInfo device;
    const QString none = IrEditorInfoText(device);
    EXPECT_TRUE(none.startsWith(QString::fromUtf8("IR-Lernmode 1\r\nDieser Lern-Modus ist grundsätzlich")));
    EXPECT_TRUE(none.contains(QStringLiteral("\r\n\r\nIR-Lernmode 2\r\nIn seltenen")));
    EXPECT_TRUE(none.contains(QStringLiteral("\r\n\r\n\r\nIRVersion: ???\r\n\r\nBei Repeat")));
    EXPECT_TRUE(none.endsWith(QStringLiteral("ein anderer IRCode auf den Ausgang gesendet wird .\r\n")));
    device.IrVersion = "         ";
    EXPECT_TRUE(IrEditorInfoText(device).contains(QStringLiteral("IRVersion: ???")));
    device.IrVersion = "V2.31";
    // A real version follows the colon directly, with four trailing blanks before the line break.
    EXPECT_TRUE(IrEditorInfoText(device).contains(QStringLiteral("IRVersion:V2.31    \r\n")));
}

TEST(IrEditorTexts, HelpTextsOfTheFourModes)
{
    EXPECT_EQ(LearnModeHelpText(2), QString::fromUtf8("In seltenen Fällen ist es besser diesen Lern-Modus zu nutzen, "
                                                      "um mit schwierigen IR-Codes arbeiten zu können."));
    EXPECT_TRUE(LearnModeHelpText(4).endsWith(QStringLiteral("\r\nBeispiele sind hierf\u00fcr: Lautst\u00e4rke +/- , "
                                                             "Helligkeit +/- , Kontrast +/- , usw.")));
    // Modes outside 1 to 4 have no help text.
    EXPECT_EQ(LearnModeHelpText(0), QString());
    EXPECT_EQ(LearnModeHelpText(5), QString());
}

TEST(IrLearnTexts, StatusLinesOfOneRowAndOfARun)
{
    // With false, the number is followed by a blank before ")"; with true, it is not. Both are
    // two-digit.
    EXPECT_EQ(IrLearnPromptText(QStringLiteral("Power"), 0, false),
              QString::fromUtf8("Drücken Sie die Taste 'Power' (IR Command 01 ) für ca. 2Sek."));
    EXPECT_EQ(IrLearnPromptText(QStringLiteral("Vol+"), 6, true),
              QString::fromUtf8("Drücken Sie die Taste 'Vol+' (IR Command 07) für ca. 2Sek."));
    EXPECT_EQ(IrLearnOneQuestion(QStringLiteral("Power")), QStringLiteral("IR-Befehl 'Power' lernen ? "));
    EXPECT_EQ(IrLearnRetryQuestion(QStringLiteral("Mute")),
              QString::fromUtf8("IR-Befehl 'Mute' konnte nicht gelernt werden !\r\nTip: drücken Sie die Taste länger "
                                "oder versuchen Sie einen andernen IR-Lernmodus\r\n\r\nLernvorgang für den IR-Befehl "
                                "wiederholen ? "));
    EXPECT_EQ(IrLearnFailedText(), QString::fromUtf8("IR-Befehl konnte nicht gelernt werden !\r\nTip: drücken Sie die "
                                                     "Taste länger oder versuchen Sie einen andernen IR-Lernmodus"));
    EXPECT_EQ(IrLearnedText(QStringLiteral("Power"), false), QStringLiteral("Power Lernen OK"));
    // The failure status line is the key name followed by "Lernfehler".
    EXPECT_EQ(IrLearnFailedStatusText(QStringLiteral("Power"), true), QStringLiteral("Power Lernfehler"));
    EXPECT_EQ(IrLearnStoppedText(true), QStringLiteral("IR-Lernmodus vom Benutzer abgebrochen !"));
}

} // namespace
