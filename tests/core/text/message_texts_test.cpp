/*
 * Checks the built-in German message texts: spot checks of exact wording, the exact set of numbers
 * that have a text, where line breaks may appear, and how SetDefaultMessages copies the texts into
 * a table. builtInMessageText gives one text by number, and SetDefaultMessages(true) writes the
 * whole message range into a table. It overwrites numbers without a text with empty strings and
 * leaves every other number alone; called with false it changes nothing. A last test runs the same
 * calls through the process-wide table while a KeptLanguageTable is held.
 */
#include "support/kept_language_table.h"
#include "text/language_text.h"
#include "text/message_texts.h"

#include <gtest/gtest.h>
#include <set>

using namespace ordel;

namespace {

// A message number and its exact text, where an empty QString means the number has no text.
struct Expected {
    int index;
    QString text;
};

// Exact texts, blanks included; the CR LF layouts written out.
const Expected kSpotChecks[] = {
    {900, QStringLiteral("Daten zugross")},
    {901, QString()},
    {909, QStringLiteral("Abbrechen")},
    {912, QStringLiteral("Soll die Übersicht auf dem Standarddrucker ausgedruckt werden")},
    {931, QStringLiteral("Digital Output1 Off (low) | Output2 Off (low)")},
    {932, QStringLiteral("Digital Output1 On  (hi)  | Output2 Off (low)")},
    {933, QStringLiteral("Digital Output1 Off (low) | Output2 On  (hi)")},
    {941, QStringLiteral("Digital Output3 On  (hi)  | Output4 Off (low)")},
    {942, QStringLiteral("Digital Output3 Off (low) | Output4 On  (hi)")},
    {974, QStringLiteral("Drücken Sie die Taste")},
    {1011, QStringLiteral("Schwierig wiederholt")},
    {1027, QStringLiteral("Eingegebene Factory-Passwörter stimmen nicht überein")},
    {1057, QStringLiteral("Wenn ein Makro läuft kann in dieser Zeit kein zweites Makro gestartet werden (Befehl Makro Start xx).")},
    {1063, QStringLiteral("(die größte Zeit der Grundwartezeit aller Ausgabeports in der Sequenz ,damit sind die Ausgabeports zueinander synchron)")},
    {1066, QStringLiteral("Während Ablauf einer Grundzeit(Sperrzeit) kann der beschäftigte  Ausgang (IR1-4, Digital Out 1-4,COM1/2) keine ")},
    {1068, QStringLiteral("Sendedauer pro IR-Ausgang vom gelernten IR-Code abhängig  (max ca. 2-3 sek.)")},
    {1069, QStringLiteral("...")},
    {1075, QStringLiteral("msek")},
    {1076, QStringLiteral("sek")},
    {1077, QStringLiteral("min")},
    {1079, QStringLiteral("1 ON  | 2 OFF")},
    {1082, QStringLiteral("3 ON  | 4 OFF")},
    {1083, QStringLiteral("3 OFF | 4 ON")},
    {1108, QStringLiteral("Datenübertragung fehlerhaft, es konnte die EIB-Adressse nicht gesetzt werden")},
    {1131, QStringLiteral("Datenübertragung erfolgreich")},
    {1142, QStringLiteral("(Schnittstellenparameter werden für die Uebertragung auf 19200Baud,None umgestellt)")},
    {1157, QStringLiteral("Die Bildschirmauflösung ist zu klein")},
    {1158, QStringLiteral("Min. 1024 x 768\r\nAnwendung beenden")},
    {1165, QStringLiteral("Wollen Sie wirklich beenden")},
    {1181, QStringLiteral("Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !")},
    {1191, QStringLiteral("Senden nich möglich,Schnittstelle geschlossen")},
    {1208, QStringLiteral("TIP: Geben Sie Hexwerte immer nach Asciiwerte ein")},
    {1220, QStringLiteral("Mögliche Fehlerursache:\r\n\r\n"
                          "- Falschen Port oder Baudrate ausgewählt.\r\n"
                          "- Com vom Dalvo/Kesto nicht mit dem PC verbunden.\r\n"
                          "- Dalvo/Kesto ohne Stromversorgung.\r\n"
                          "- Falsche oder schlechte Kabelverbindung (1:1/Nullmodem).\r\n"
                          "- PC-COM Schnittstelle von einem anderen Programm geöffnet.\r\n"
                          "- Automatische Suche abgebrochen durch Benutzer.")},
    {1221, QString()},
    {1300, QString()},
};

// The table filled by SetDefaultMessages and the single lookup must agree on every spot check.
TEST(BuiltInMessages, SpotChecks)
{
    LanguageTable table;
    SetDefaultMessages(true, table);
    for (const Expected& e : kSpotChecks) {
        EXPECT_EQ(table.text(e.index), e.text) << e.index;
        EXPECT_EQ(builtInMessageText(e.index), e.text) << e.index;
    }
}

TEST(BuiltInMessages, ExactlyTheListedNumbersHaveTexts)
{
    // Inclusive ranges of message numbers that have no built-in text; every other number in the
    // loop must have one.
    const std::pair<int, int> emptyRanges[] = {
        {901, 904}, {915, 919}, {953, 959}, {1012, 1019}, {1043, 1049}, {1084, 1089},
        {1168, 1179}, {1183, 1190}, {1193, 1199}, {1209, 1219}, {1221, 1300},
    };
    std::set<int> empty;
    for (auto [from, to] : emptyRanges)
        for (int i = from; i <= to; ++i)
            empty.insert(i);
    // The 155 numbers in these ranges and the 246 with a text make 401, so the loop runs over 401
    // numbers.
    int withText = 0;
    for (int i = kMessageTextFirst; i <= kMessageTextLast; ++i) {
        EXPECT_EQ(builtInMessageText(i).isEmpty(), empty.count(i) == 1) << i;
        withText += builtInMessageText(i).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(withText, 246);
    // Numbers just outside the loop's range give an empty text, not an error.
    EXPECT_EQ(builtInMessageText(899), QString());
    EXPECT_EQ(builtInMessageText(1301), QString());
}

// Apart from 1158 and 1220, whose texts are laid out with CR LF, no message may contain CR, LF or
// a double quote.
TEST(BuiltInMessages, LineBreaksOnlyWhereIntended)
{
    for (int i = kMessageTextFirst; i <= kMessageTextLast; ++i) {
        const QString t = builtInMessageText(i);
        if (i == 1158 || i == 1220)
            continue;
        EXPECT_FALSE(t.contains(u'\r') || t.contains(u'\n')) << i;
        EXPECT_FALSE(t.contains(u'"')) << i;
    }
}

TEST(SetDefaultMessages, FillsOnlyTheMessageRangeAndOnlyWhenAsked)
{
    // Filling every number with a distinct text shows exactly which numbers a later call changes.
    LanguageTable table;
    for (int i = 0; i <= kLanguageTextLast; ++i)
        table.setText(i, QStringLiteral("file %1").arg(i));

    // With false the call must leave every number as it was, from 0 to kLanguageTextLast.
    SetDefaultMessages(false, table);
    for (int i = 0; i <= kLanguageTextLast; ++i)
        ASSERT_EQ(table.text(i), QStringLiteral("file %1").arg(i));

    // With true, numbers outside the message range such as 1 and 899 keep their text. Message
    // numbers without a built-in text, such as 901, are overwritten with an empty string.
    SetDefaultMessages(true, table);
    EXPECT_EQ(table.text(899), QStringLiteral("file 899"));
    EXPECT_EQ(table.text(1), QStringLiteral("file 1"));
    EXPECT_EQ(table.text(900), QStringLiteral("Daten zugross"));
    EXPECT_EQ(table.text(901), QString()); // emptied, not left
    EXPECT_EQ(table.text(1300), QString());

    // A second call with true must leave the texts unchanged.
    const LanguageTable once = table;
    SetDefaultMessages(true, table);
    EXPECT_EQ(table.texts, once.texts);
}

TEST(SetDefaultMessages, ProcessWideTable)
{
    // Held for the whole test, while the shared table is reset and changed below.
    const test::KeptLanguageTable keptTexts;
    resetLanguageTable();
    // Set before the messages are loaded so the check below can show the language id is left
    // alone.
    setLanguageId(3);
    languageTable().setText(1075, QStringLiteral("ms"));
    SetDefaultMessages(false);
    EXPECT_EQ(LanguageText(1075), QStringLiteral("ms"));
    SetDefaultMessages(true);
    EXPECT_EQ(LanguageText(1075), QStringLiteral("msek"));
    EXPECT_EQ(LanguageId(), 3); // the language is not the messages' business
    // The reset clears both the language id and the texts, including the message loaded just
    // before.
    resetLanguageTable();
    EXPECT_EQ(LanguageId(), 0);
    EXPECT_EQ(LanguageText(1075), QString());
}

} // namespace
