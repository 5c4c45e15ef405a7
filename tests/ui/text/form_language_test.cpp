/*
 * Tests SetFormLanguage, which writes language-table texts into the named controls of a form, and
 * applyControlText, which puts one text into one control. The helpers build widgets owned by a
 * parent and named for lookup, and MainForm builds one control of each kind that the "frmMain"
 * table reaches. Each fixture test starts from resetLanguageTable(); loadNumberedLanguage then
 * gives caption n the text "T<n>", so a result such as "T463" shows which caption number reached a
 * control. With the last argument true, captions and design texts stay as they are, while the
 * messages and some fixed values get built-in texts.
 */
#include "support/kept_language_table.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

using namespace ordel;

namespace {

// Creates a W owned by parent, so Qt deletes it with the parent, and names it for findChild and
// for the table lookup.
template <class W>
W* add(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    // The compile-time branch keeps setText out of types that lack it, such as QGroupBox,
    // QComboBox, QListWidget and QFrame, so a group box gets its title set separately.
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel> || std::is_same_v<W, QLineEdit>)
        w->setText(text);
    return w;
}

// An index of -1 leaves the box with nothing selected, which some tests use to check that no entry
// is created.
QComboBox* addCombo(QWidget* parent, const char* name, const QStringList& entries, int current, bool editable = false)
{
    auto* c = add<QComboBox>(parent, name);
    c->setEditable(editable);
    c->addItems(entries);
    c->setCurrentIndex(current);
    return c;
}

QListWidget* addList(QWidget* parent, const char* name, const QStringList& entries, int current)
{
    auto* l = add<QListWidget>(parent, name);
    l->addItems(entries);
    l->setCurrentRow(current);
    return l;
}

// A main window cut down to one control of each kind its table addresses.
struct MainForm {
    MainForm()
    {
        form.setObjectName(QStringLiteral("frmMain"));
        add<QPushButton>(&form, "cmdLoadSave_0", QStringLiteral("Laden"));
        add<QPushButton>(&form, "cmdLoadSave_1", QStringLiteral("Speichern"));
        add<QPushButton>(&form, "cmdQuit", QStringLiteral("Beenden"));
        auto* frame = add<QGroupBox>(&form, "frameExp");
        frame->setTitle(QStringLiteral("Einstellungen"));
        add<QCheckBox>(frame, "chkRelaylocked_0", QStringLiteral("1+2"));
        add<QCheckBox>(frame, "chkRelaylocked_1", QStringLiteral("3+4"));
        // "T473" is listed so that a loaded caption 473 has an entry to match; row 2 is only the
        // design selection.
        addCombo(frame, "cmbDelayRelay_0", {QStringLiteral("    0 sek"), QStringLiteral("T473"), QStringLiteral("    1 sek")}, 2);
        addCombo(frame, "cmbDelayRelay_1", {}, -1);
        add<QLabel>(&form, "Label1", QStringLiteral("Gruppe"));
        add<QLabel>(&form, "lblTransferWarn", QStringLiteral("Achtung"));
        add<QLineEdit>(&form, "txtAdrArea", QStringLiteral("5"));
        // listIR has no "T482" entry, so a loaded caption cannot move its selection off row 0.
        addList(&form, "listIR", {QStringLiteral("01 Power"), QStringLiteral("Keine IR-Daten vorhanden !")}, 0);
        addList(&form, "listEIB", {QStringLiteral("x"), QStringLiteral("T467"), QStringLiteral("001 IR Send Out1")}, 0);
        // A label inside a plain container, as inside a picture box.
        auto* pic = add<QFrame>(&form, "PicPortParameter");
        add<QLabel>(pic, "lblCom_0", QStringLiteral("COM"));
        // Another window owned by the form: not part of it.
        auto* other = new QDialog(&form);
        add<QPushButton>(other, "cmdQuit", QStringLiteral("OK"));
        // The pointer is taken from the dialog itself because two buttons on the form carry this
        // name.
        otherQuit = other->findChild<QPushButton*>(QStringLiteral("cmdQuit"));
    }

    // A missing name fails the test but still returns nullptr, so callers must not rely on a
    // result.
    template <class W>
    W* get(const char* name) const
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Reads the text each kind of widget shows: a group box's title, a combo's current text, and a
    // list's current item, which is empty when no row is selected. Any other kind gives "?".
    QString text(const char* name) const
    {
        QWidget* w = get<QWidget>(name);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* l = qobject_cast<QListWidget*>(w))
            return l->currentItem() ? l->currentItem()->text() : QString();
        return QStringLiteral("?");
    }

    // Every control's shown text, for "nothing changed" checks.
    QStringList snapshot() const
    {
        QStringList out;
        for (const char* n : {"cmdLoadSave_0", "cmdLoadSave_1", "cmdQuit", "frameExp", "chkRelaylocked_0",
                              "chkRelaylocked_1", "cmbDelayRelay_0", "cmbDelayRelay_1", "Label1",
                              "lblTransferWarn", "txtAdrArea", "listIR", "listEIB", "lblCom_0"})
            out << QString::fromLatin1(n) + u'=' + text(n);
        // The dialog's button is included so that a text reaching that other window also makes two
        // snapshots differ.
        out << otherQuit->text();
        return out;
    }

    QWidget form;
    QPushButton* otherQuit = nullptr;
};

class SetFormLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { resetLanguageTable(); }
    test::KeptLanguageTable keptTexts;

    // A language from the file: every caption number holds "T<number>".
    static void loadNumberedLanguage()
    {
        // Captions 1 to 762 are filled, and message 1075 is set to "ms" so the file's value can be
        // told apart from the built-in "msek".
        for (int i = 1; i <= 762; ++i)
            languageTable().setText(i, QStringLiteral("T%1").arg(i));
        languageTable().setText(1075, QStringLiteral("ms"));
        languageTable().languageId = 2;
    }
};

TEST_F(SetFormLanguageTest, LanguageFromTheFileReachesEveryKindOfControl)
{
    loadNumberedLanguage();
    // cmdLoadSave_1 is expected to be empty, so an empty caption still replaces the design text
    // "Speichern".
    languageTable().setText(461, QString());                              // not in the file
    languageTable().setText(489, QStringLiteral("Zeile 1\r\nZeile 2")); // from "[CRLF]"
    MainForm m;

    SetFormLanguage(&m.form, QStringLiteral("frmMain"), false);

    // The suffix does not count upward with the number: _1 takes caption 461 and _0 takes 462, and
    // the check boxes likewise take 474 for _1 and 475 for _0.
    EXPECT_EQ(m.text("cmdLoadSave_1"), QString());
    EXPECT_EQ(m.text("cmdLoadSave_0"), QStringLiteral("T462"));
    EXPECT_EQ(m.text("cmdQuit"), QStringLiteral("T463"));
    EXPECT_EQ(m.text("frameExp"), QStringLiteral("T466"));
    EXPECT_EQ(m.text("chkRelaylocked_1"), QStringLiteral("T474"));
    EXPECT_EQ(m.text("chkRelaylocked_0"), QStringLiteral("T475"));
    // The combo selects its existing entry equal to caption 473 rather than adding one; the empty
    // combo below stays at -1.
    EXPECT_EQ(m.text("cmbDelayRelay_0"), QStringLiteral("T473")); // the matching entry is selected
    EXPECT_EQ(m.get<QComboBox>("cmbDelayRelay_1")->currentIndex(), -1);
    EXPECT_EQ(m.text("txtAdrArea"), QStringLiteral("T480"));
    EXPECT_EQ(m.text("listIR"), QStringLiteral("01 Power")); // no entry "T482": unchanged
    EXPECT_EQ(m.text("listEIB"), QStringLiteral("T467"));
    EXPECT_EQ(m.text("lblTransferWarn"), QStringLiteral("T546"));
    EXPECT_EQ(m.text("lblCom_0"), QStringLiteral("T533"));
    EXPECT_EQ(m.text("Label1"), QStringLiteral("Zeile 1\nZeile 2")); // shown on two lines
    EXPECT_EQ(m.otherQuit->text(), QStringLiteral("OK"));
    // With false, the messages are left as the file loaded them.
    EXPECT_EQ(LanguageText(1075), QStringLiteral("ms")); // messages stay the file's
}

TEST_F(SetFormLanguageTest, BuiltInTextsKeepDesignTextsAndFillTheMessages)
{
    MainForm m;

    // Nothing is loaded here, so the design texts must survive while combos, lists and txtAdrArea
    // get built-in values.
    SetFormLanguage(&m.form, QStringLiteral("frmMain"), true);

    EXPECT_EQ(m.text("cmdLoadSave_0"), QStringLiteral("Laden"));
    EXPECT_EQ(m.text("cmdQuit"), QStringLiteral("Beenden"));
    EXPECT_EQ(m.text("frameExp"), QStringLiteral("Einstellungen"));
    // The combo moves from its design row 2 to the entry equal to the built-in text.
    EXPECT_EQ(m.text("cmbDelayRelay_0"), QStringLiteral("    0 sek"));
    EXPECT_EQ(m.get<QComboBox>("cmbDelayRelay_1")->currentIndex(), -1); // no such entry: stays empty
    EXPECT_EQ(m.text("txtAdrArea"), QStringLiteral("10"));
    EXPECT_EQ(m.text("listIR"), QStringLiteral("Keine IR-Daten vorhanden !"));
    EXPECT_EQ(m.text("listEIB"), QStringLiteral("001 IR Send Out1"));
    EXPECT_EQ(LanguageText(1075), QStringLiteral("msek"));
    EXPECT_EQ(LanguageText(1158), QStringLiteral("Min. 1024 x 768\r\nAnwendung beenden"));
    // Built-in mode fills messages only, so caption 462 stays empty in the table.
    EXPECT_EQ(LanguageText(462), QString()); // captions of the table are not written
}

TEST_F(SetFormLanguageTest, FormWithoutATableChangesNothing)
{
    loadNumberedLanguage();
    MainForm m;
    const QStringList before = m.snapshot();

    // Form names must match in letter case: "FRMMAIN", "frmmain", an empty name and a form with no
    // table all leave every control and message as it was.
    for (const char* name : {"frmHardware", "FRMMAIN", "frmmain", ""}) {
        SetFormLanguage(&m.form, QString::fromLatin1(name), false);
        EXPECT_EQ(m.snapshot(), before) << name;
        EXPECT_EQ(LanguageText(1075), QStringLiteral("ms")) << name;
    }
    // Even without a table, true overwrites message 1075 but leaves the loaded caption 463.
    SetFormLanguage(&m.form, QStringLiteral("frmHardware"), true);
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_EQ(LanguageText(1075), QStringLiteral("msek")); // the messages are filled all the same
    EXPECT_EQ(LanguageText(463), QStringLiteral("T463"));

    resetLanguageTable();
    // A null form is accepted, and the messages are still filled.
    SetFormLanguage(nullptr, QStringLiteral("frmMain"), true);
    EXPECT_EQ(LanguageText(1076), QStringLiteral("sek"));
}

TEST_F(SetFormLanguageTest, EditableComboTextBoxesOptionButtonsAndTextAreas)
{
    QWidget lan;
    auto* combo1 = addCombo(&lan, "Combo1", {QStringLiteral("a")}, 0, true);
    auto* combo3 = addCombo(&lan, "Combo3", {}, -1, true);
    auto* combo5 = addCombo(&lan, "Combo5", {QStringLiteral("DHCP"), QStringLiteral("Static IP")}, 0);
    auto* password = add<QLineEdit>(&lan, "txtPassword", QStringLiteral("x"));
    auto* check = add<QCheckBox>(&lan, "chkPassword", QStringLiteral("x"));

    loadNumberedLanguage();
    SetFormLanguage(&lan, QStringLiteral("frmLAN"), false);
    // An editable combo takes the caption as free text even with no matching entry; the empty
    // Combo3 gets "T207".
    EXPECT_EQ(combo1->currentText(), QStringLiteral("T209")); // an editable box takes any text
    EXPECT_EQ(combo3->currentText(), QStringLiteral("T207"));
    // A drop-down list with no entry "T210" or alike keeps its selection "DHCP".
    EXPECT_EQ(combo5->currentText(), QStringLiteral("DHCP")); // a drop-down list only its own entries
    EXPECT_EQ(password->text(), QStringLiteral("T168"));
    EXPECT_EQ(check->text(), QStringLiteral("T166"));

    // The second call with true gives Combo3 a built-in address with trailing spaces and switches
    // Combo5 to its "Static IP" entry, while Combo1 keeps the text from the first call.
    SetFormLanguage(&lan, QStringLiteral("frmLAN"), true);
    EXPECT_EQ(combo3->currentText(), QStringLiteral("192.168.1.1    "));
    EXPECT_EQ(combo5->currentText(), QStringLiteral("Static IP"));
    EXPECT_EQ(combo1->currentText(), QStringLiteral("T209")); // design text: left alone

    QWidget info;
    auto* part3 = add<QRadioButton>(&info, "Option1_2", QStringLiteral("Teil 3"));
    auto* report = add<QPlainTextEdit>(&info, "txtInfoList");
    SetFormLanguage(&info, QStringLiteral("frmInfoProject"), false);
    EXPECT_EQ(part3->text(), QStringLiteral("T65"));
    // A plain text edit takes the caption as its whole content.
    EXPECT_EQ(report->toPlainText(), QStringLiteral("T69"));
    SetFormLanguage(&info, QStringLiteral("frmInfoProject"), true);
    EXPECT_EQ(part3->text(), QStringLiteral("T65"));
    EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("TALVERO Dalvo/Kesto Project Info Teil1")));
    // In this built-in report the "[CRLF]" marker is kept as literal text and not turned into a
    // line break.
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("08:35:26[CRLF]Keine IR-Daten"))); // markers stay visible
}

TEST_F(SetFormLanguageTest, TextsShowAsPlainTextAndNamesIgnoreLetterCase)
{
    QWidget fileInfo;
    // The object is named cmdOK while the table uses cmdOk, so "T56" shows that control names are
    // compared without regard to letter case.
    auto* ok = add<QPushButton>(&fileInfo, "cmdOK", QStringLiteral("OK")); // the table writes cmdOk
    auto* frame = add<QGroupBox>(&fileInfo, "FrameDescription");
    QWidget main;
    auto* warn = add<QLabel>(&main, "lblTransferWarn");

    loadNumberedLanguage();
    languageTable().setText(546, QStringLiteral("<b>Achtung</b>"));
    SetFormLanguage(&fileInfo, QStringLiteral("frmFileInfo"), false);
    SetFormLanguage(&main, QStringLiteral("frmMain"), false);
    EXPECT_EQ(ok->text(), QStringLiteral("T56"));
    EXPECT_EQ(frame->title(), QStringLiteral("T57"));
    // The label is switched to plain text, so markup from the language file shows literally.
    EXPECT_EQ(warn->textFormat(), Qt::PlainText);
    EXPECT_EQ(warn->text(), QStringLiteral("<b>Achtung</b>"));
}

// Returns false for a null control or one without the property; for a list, Text selects the entry
// with that text and returns false without changing the selection when none matches.
TEST(ApplyControlText, RefusedWhereTheControlHasNoSuchText)
{
    QWidget host;
    auto* plain = add<QWidget>(&host, "nothing");
    auto* list = addList(&host, "list", {QStringLiteral("a")}, -1);
    EXPECT_FALSE(applyControlText(plain, TextProperty::Caption, QStringLiteral("x")));
    EXPECT_FALSE(applyControlText(plain, TextProperty::Text, QStringLiteral("x")));
    EXPECT_FALSE(applyControlText(nullptr, TextProperty::Text, QStringLiteral("x")));
    EXPECT_FALSE(applyControlText(list, TextProperty::Text, QStringLiteral("b")));
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(applyControlText(list, TextProperty::Text, QStringLiteral("a")));
    EXPECT_EQ(list->currentRow(), 0);
}

} // namespace
