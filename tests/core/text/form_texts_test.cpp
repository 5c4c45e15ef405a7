/*
 * Checks the form text tables from formTextTables. Each table names one form and holds numbered
 * rows that tie a text to a control, an array item, the property it sets (Text or Caption) and an
 * optional built-in text. The tests pin each form's number range and gaps, unique control object
 * names, the control kind each row addresses, chosen array and grid rows, the built-in texts,
 * lookup by form name and array member object names. rowOf finds a row by number across all
 * tables.
 */
#include "text/form_texts.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

using namespace ordel;

namespace {

// Expected shape of one form: its first and last row numbers, its row count and the inclusive
// number ranges it skips.
struct FormShape {
    const char* name;
    int first;
    int last;
    int rows;
    std::vector<std::pair<int, int>> gaps;
};

// Listed in the order formTextTables returns the forms. The ranges do not overlap, and 548 to 553
// belong to no form. For example, frmMacro covers 202 numbers less the 113 in 260..372, which
// leaves its 89 rows.
const FormShape kForms[] = {
    {"frmAscCode", 1, 5, 5, {}},
    {"frmCCFAdd", 6, 12, 7, {}},
    {"frmEIBEx", 13, 54, 42, {}},
    {"frmFileInfo", 55, 57, 3, {}},
    {"frmImport", 58, 64, 7, {}},
    {"frmInfoProject", 65, 71, 7, {}},
    {"frmIRControl", 72, 104, 32, {{90, 90}}},
    {"frmIRInfo", 105, 160, 40, {{113, 128}}},
    {"frmLAN", 161, 252, 90, {{170, 170}, {250, 250}}},
    {"frmMacro", 253, 454, 89, {{260, 372}}},
    {"frmMain", 455, 547, 76, {{500, 512}, {529, 531}, {544, 544}}},
    {"frmSearchLAN", 554, 589, 26, {{565, 569}, {578, 578}, {585, 588}}},
    {"frmTest", 590, 664, 21, {{598, 601}, {612, 613}, {615, 662}}},
    {"frmUserCmdList", 665, 762, 74,
     {{670, 672}, {681, 683}, {692, 694}, {703, 705}, {714, 716}, {725, 727}, {736, 738}, {748, 750}}},
};

// A linear search over every table that returns the first row with that number, or nullptr.
const FormTextRow* rowOf(int index)
{
    for (const FormTextTable& t : formTextTables())
        for (const FormTextRow& r : t.rows)
            if (r.index == index)
                return &r;
    return nullptr;
}

TEST(FormTextTables, FormsRangesRowsAndGaps)
{
    const auto tables = formTextTables();
    ASSERT_EQ(tables.size(), std::size(kForms));
    int total = 0;
    for (std::size_t f = 0; f < tables.size(); ++f) {
        const FormShape& shape = kForms[f];
        const FormTextTable& t = tables[f];
        EXPECT_STREQ(t.formName, shape.name);
        std::set<int> expected;
        // Starts from every number in first..last and removes each gap. For frmIRControl, 72..104
        // is 33 numbers, and removing 90 leaves the 32 rows given.
        for (int i = shape.first; i <= shape.last; ++i)
            expected.insert(i);
        for (auto [from, to] : shape.gaps)
            for (int i = from; i <= to; ++i)
                expected.erase(i);
        std::set<int> have;
        int previous = 0;
        for (const FormTextRow& r : t.rows) {
            // previous starts at 0, so the first number must be positive and each later one
            // larger, which also rules out duplicates.
            EXPECT_GT(r.index, previous) << shape.name << ": rows not in ascending order";
            previous = r.index;
            have.insert(r.index);
        }
        EXPECT_EQ(have, expected) << shape.name;
        EXPECT_EQ(static_cast<int>(t.rows.size()), shape.rows) << shape.name;
        total += static_cast<int>(t.rows.size());
    }
    // The total of 519 is the sum of the rows column in kForms.
    EXPECT_EQ(total, 519);
}

TEST(FormTextTables, NoControlHasTwoRows)
{
    for (const FormTextTable& t : formTextTables()) {
        QSet<QString> names;
        for (const FormTextRow& r : t.rows) {
            // Names are compared in lower case, so rows that differ only in case still clash.
            // Array members stay distinct through their item suffix.
            const QString name = formControlObjectName(r).toLower();
            EXPECT_FALSE(names.contains(name)) << t.formName << " " << r.control << "(" << r.item << ")";
            names.insert(name);
        }
    }
}

// A Text row must address a text box, a combo box or a list box, a Caption row
// one of the captioned kinds. The names tell the kind, with the few exceptions
// the forms carry (two KNX lists named like buttons, a button named like a list).
TEST(FormTextTables, EachRowAddressesAControlOfItsKind)
{
    const QStringList textPrefixes = {QStringLiteral("txt"), QStringLiteral("cbo"), QStringLiteral("cmb"),
                                      QStringLiteral("Combo"), QStringLiteral("list")};
    const QSet<QString> textExceptions = {QStringLiteral("cmdEIBAdrLo"), QStringLiteral("cmdEIBValue")};
    const QSet<QString> captionExceptions = {QStringLiteral("cmbDelayreset")};
    // A case-sensitive prefix test: "Combo" matches only with a capital C.
    auto hasTextPrefix = [&](const QString& name) {
        for (const QString& p : textPrefixes)
            if (name.startsWith(p))
                return true;
        return false;
    };
    int textRows = 0;
    for (const FormTextTable& t : formTextTables()) {
        for (const FormTextRow& r : t.rows) {
            const QString name = QString::fromLatin1(r.control);
            if (r.property == TextProperty::Text) {
                ++textRows;
                EXPECT_TRUE(hasTextPrefix(name) || textExceptions.contains(name)) << t.formName << " " << r.control;
                EXPECT_FALSE(captionExceptions.contains(name));
            } else {
                // A Caption row may not carry a text-box prefix, the one exception being
                // cmbDelayreset.
                EXPECT_TRUE(!hasTextPrefix(name) || captionExceptions.contains(name)) << t.formName << " " << r.control;
            }
            // Any control named with a list prefix must also belong to frmMain.
            if (name.startsWith(QStringLiteral("list"))) {
                EXPECT_STREQ(t.formName, "frmMain") << "list boxes belong to the main window";
            }
        }
    }
    EXPECT_EQ(textRows, 75);
}

TEST(FormTextTables, ControlArraysAndGrids)
{
    struct Case {
        int index;
        const char* control;
        int item;
        TextProperty property;
    };
    // Item -1 marks a control that is not an array, while 0 and up pick an array member; the same
    // control can hold items from 0 to 48.
    const Case cases[] = {
        {1, "CmdHex", 2, TextProperty::Caption},
        {2, "CmdHex", 0, TextProperty::Caption},
        {23, "cmdEIBValue", 7, TextProperty::Text},
        {30, "cmdEIBValue", 0, TextProperty::Text},
        {110, "Label4", 26, TextProperty::Caption},
        {148, "Label4", 13, TextProperty::Caption},
        {373, "lblWait", 7, TextProperty::Caption},
        {381, "lblIR1", 7, TextProperty::Caption},
        {444, "lblIR1", 0, TextProperty::Caption},
        {461, "cmdLoadSave", 1, TextProperty::Caption},
        {462, "cmdLoadSave", 0, TextProperty::Caption},
        {467, "listEIB", -1, TextProperty::Text},
        {490, "lblDelayRelay", 3, TextProperty::Caption},
        {498, "lblPoint", 0, TextProperty::Caption},
        {614, "cmdSend", 48, TextProperty::Caption},
        {673, "cmbDelay", 7, TextProperty::Text},
        {747, "cmbDelay", 0, TextProperty::Text},
        {751, "lblDelay", 0, TextProperty::Caption},
        {757, "lblInfo", 0, TextProperty::Caption},
        {758, "chkDesc", -1, TextProperty::Caption},
    };
    for (const Case& c : cases) {
        const FormTextRow* r = rowOf(c.index);
        ASSERT_NE(r, nullptr) << c.index;
        EXPECT_STREQ(r->control, c.control) << c.index;
        EXPECT_EQ(r->item, c.item) << c.index;
        EXPECT_EQ(r->property, c.property) << c.index;
    }
}

TEST(FormTextTables, BuiltInTextsThatDifferFromTheForm)
{
    int differing = 0;
    for (const FormTextTable& t : formTextTables())
        for (const FormTextRow& r : t.rows)
            differing += r.builtIn ? 1 : 0;
    // Exactly 82 rows carry a built-in text.
    EXPECT_EQ(differing, 82);

    // Row 31 has a built-in text that is present but empty, which is not the same as nullptr.
    // Trailing blanks, as in rows 207 and 208, are part of the text.
    const std::map<int, QString> cases = {
        {20, QStringLiteral("001")},
        {23, QStringLiteral("Wert =   0  [0x00]")},
        {31, QString()},
        {39, QStringLiteral("1")},
        {53, QStringLiteral("8")},
        {54, QStringLiteral("Wert =   0  [0x00]")},
        {76, QStringLiteral("    0 sek")},
        {207, QStringLiteral("192.168.1.1    ")},
        {208, QStringLiteral("255.255.255.0  ")},
        {258, QStringLiteral("Makro01 - ")},
        {468, QStringLiteral("Factory IP:192.168.112.185")},
        {482, QStringLiteral("Keine IR-Daten vorhanden !")},
        {564, QStringLiteral("09")},
        {614, QStringLiteral("Repeat stop")},
        {747, QStringLiteral("    0 sek")},
    };
    for (const auto& [index, text] : cases) {
        const FormTextRow* r = rowOf(index);
        ASSERT_NE(r, nullptr) << index;
        ASSERT_NE(r->builtIn, nullptr) << index;
        EXPECT_EQ(QString::fromUtf8(r->builtIn), text) << index;
    }
    // These rows must have no built-in text; a number with no row is skipped rather than failed.
    for (int design : {13, 461, 559, 562, 563, 665})
        if (const FormTextRow* r = rowOf(design)) {
            EXPECT_EQ(r->builtIn, nullptr) << design;
        }

    // The sample report keeps its markers as written.
    const QString sample = QString::fromUtf8(rowOf(69)->builtIn);
    EXPECT_TRUE(sample.startsWith(QStringLiteral("TALVERO Dalvo/Kesto Project Info Teil1 (Description/Delays) 01.06.2010 08:35:26[CRLF]")));
    EXPECT_TRUE(sample.endsWith(QStringLiteral("COM1:0 sek[CRLF]COM2:0 sek[CRLF]")));
    EXPECT_EQ(sample.count(QStringLiteral("[CRLF]")), 16);
    EXPECT_FALSE(sample.contains(u'\r'));
}

TEST(FormTextTables, LookupByExactFormName)
{
    // Lookup needs the exact, case-sensitive form name. Other casing, an unknown form or an empty
    // name gives nullptr.
    ASSERT_NE(findFormTextTable(u"frmMain"), nullptr);
    EXPECT_STREQ(findFormTextTable(u"frmMain")->formName, "frmMain");
    EXPECT_EQ(findFormTextTable(u"frmmain"), nullptr);
    EXPECT_EQ(findFormTextTable(u"FRMMAIN"), nullptr);
    EXPECT_EQ(findFormTextTable(u"frmHardware"), nullptr);
    EXPECT_EQ(findFormTextTable(u""), nullptr);
}

TEST(FormTextTables, ObjectNameOfArrayMembers)
{
    // Fields in order: number, control, item, property and built-in text.
    const FormTextRow single{1, "cmdQuit", -1, TextProperty::Caption, nullptr};
    const FormTextRow member{2, "chkEcho", 0, TextProperty::Caption, nullptr};
    const FormTextRow far{3, "cmdSend", 48, TextProperty::Caption, nullptr};
    // Item -1 gives the bare control name, while item 0 or more appends an underscore and the item
    // number.
    EXPECT_EQ(formControlObjectName(single), QStringLiteral("cmdQuit"));
    EXPECT_EQ(formControlObjectName(member), QStringLiteral("chkEcho_0"));
    EXPECT_EQ(formControlObjectName(far), QStringLiteral("cmdSend_48"));
}

} // namespace
