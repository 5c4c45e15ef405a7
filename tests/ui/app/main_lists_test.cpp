/*
 * Tests how the main window fills its IR, RS232, macro, EIB and LAN lists from ProjectData, and
 * how picks in them map back to selection indexes in ProjectState. rows() reads each row's text
 * and its Qt::UserRole value, the entry index the row stands for. texts() builds expected rows
 * with 0 as that value. The tests edit ProjectData directly and call RefreshMainLists to rebuild
 * the lists.
 */
#include "main_window_fixture.h"

#include "model/new_project_defaults.h"

#include <QListWidget>

using namespace ordel;
using namespace ordel::test;

namespace {

// The defaulted == lets gtest compare lists of rows, and the operator<< below prints a row when
// they differ.
struct Row {
    QString text;
    int itemData;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << '"' << r.text.toStdString() << "\" " << r.itemData;
}

QList<Row> rows(const QListWidget* list)
{
    QList<Row> out;
    for (int k = 0; k < list->count(); ++k)
        out.append({list->item(k)->text(), list->item(k)->data(Qt::UserRole).toInt()});
    return out;
}

QList<Row> texts(std::initializer_list<const char*> l)
{
    QList<Row> out;
    for (const char* t : l)
        out.append({QString::fromUtf8(t), 0});
    return out;
}

// Fixture for the list tests; pick() goes through setCurrentRow, as a user's selection does.
class MainLists : public MainWindowTest {
protected:
    ProjectData& data() { return projectState().ProjectData; }

    // Picks row `row` the way a user does.
    static void pick(QListWidget* list, int row) { list->setCurrentRow(row); }
};

// A new project shows one placeholder row, with value 0, in each data list. EIB lists eleven
// functions, numbered 001 to 011 with values 0 to 10. LAN lists the factory settings with the
// password masked.
TEST_F(MainLists, ANewProject)
{
    frmMain& w = startedWindow();
    EXPECT_EQ(rows(w.ui.listIR), texts({"Keine IR-Daten vorhanden !"}));
    EXPECT_EQ(rows(w.ui.listRS232), texts({"Keine RS232-Befehle vorhanden !"}));
    EXPECT_EQ(rows(w.ui.listMacro), texts({"Keine Makro-Sequenzen vorhanden !"}));
    const QList<Row> blocks = {{"001 IR Send Out1", 0},  {"002 IR Send Out2", 1},  {"003 IR Send Out3", 2},
                               {"004 IR Send Out4", 3},  {"005 COM1 Send Out", 4}, {"006 COM2 Send Out", 5},
                               {"007 Digital Out1", 6},  {"008 Digital Out2", 7},  {"009 Digital Out3", 8},
                               {"010 Digital Out4", 9},  {"011 Macro", 10}};
    EXPECT_EQ(rows(w.ui.listEIB), blocks);
    EXPECT_EQ(rows(w.ui.listLan),
              texts({"Factory IP:192.168.112.185", "Factory IPMode:Static IP", "Factory Listenport:6001",
                     "Factory Gateway:192.168.1.1", "Factory SubnetMask:255.255.255.0", "Factory Username:toska",
                     "Factory Password: *****"}));
    for (QListWidget* list : {w.ui.listIR, w.ui.listRS232, w.ui.listMacro, w.ui.listEIB, w.ui.listLan})
        EXPECT_EQ(list->currentRow(), 0) << list->objectName().toStdString();
}

TEST_F(MainLists, RowsOfAProject)
{
    frmMain& w = startedWindow();
    ProjectData& d = data();
    d.IrCodeSlot[5].CodeLength = 12;
    d.IrCodeSlot[5].ModelText = " Beamer";
    d.IrCodeSlot[5].FunctionText = "Ein";
    d.IrCodeSlot[7].CodeLength = 1; // blank texts
    d.IrCodeSlot[9].ModelText = "Ohne Code";
    d.UserCommand.HexLength[12] = 2;
    d.UserCommand.Description[12] = "Licht an";
    d.UserCommand.Description[13] = "Ohne Bytes";
    d.MacroRecord[0].Wait[3] = 1;           // unnamed, a wait only
    d.MacroRecord[1].Name = "Nur ein Name"; // no step: no row
    d.MacroRecord[2].Name = "Relais";
    d.MacroRecord[2].DO1[0] = 2;
    d.MacroRecord[3].Name = "Gesperrt";
    d.MacroExtension[3].Interlock34[5] = 1; // 3+4 not interlocked: does nothing
    d.MacroRecord[4].Name = "Status";
    d.MacroRecord[4].SRMask = 1; // status settings alone do not count
    d.KnxValueTables.SubAddr[4] = 200;
    d.NetworkSettings.FactoryIpMode = 5;
    d.NetworkSettings.FactoryPassword = "geheim";
    w.RefreshMainLists();

    // Slot 5 becomes "IRCode06": the index plus one, in two digits, then the model and function
    // texts. Slot 9 has text but no code length, so it gets no row.
    EXPECT_EQ(rows(w.ui.listIR), (QList<Row>{{"IRCode06 Beamer  Ein", 5}, {"IRCode08   ", 7}}));
    EXPECT_EQ(rows(w.ui.listRS232), (QList<Row>{{"RS232Cmd13  Licht an", 12}}));
    // Record 1 has only a name, record 3 an interlock whose mode is off, and record 4 only a
    // status mask. None of them gets a row.
    EXPECT_EQ(rows(w.ui.listMacro), (QList<Row>{{"Macro01  No Name", 0}, {"Macro03  Relais", 2}}));
    // SubAddr[4] = 200 replaces the number of the fifth EIB row.
    EXPECT_EQ(rows(w.ui.listEIB)[4], (Row{"200 COM1 Send Out", 4}));
    // An IP mode value of 5 is shown as "?".
    EXPECT_EQ(w.ui.listLan->item(1)->text(), QStringLiteral("Factory IPMode:?"));
    for (int k = 0; k < w.ui.listLan->count(); ++k)
        EXPECT_FALSE(w.ui.listLan->item(k)->text().contains(QStringLiteral("geheim")));
}

// Macros 0 and 2 set outputs by action, while macros 1 and 3 set them by interlock choice. Mode 1
// on outputs 1+2 swaps macro 0 for 1, and mode 2 on outputs 3+4 swaps macro 2 for 3, as the four
// cases trace.
TEST_F(MainLists, InterlockedOutputsCountByTheirInterlockChoice)
{
    frmMain& w = startedWindow();
    ProjectData& d = data();
    d.MacroRecord[0].DO1[0] = 2;            // outputs 1+2 by action
    d.MacroExtension[1].Interlock12[0] = 1; // outputs 1+2 by interlock choice
    d.MacroRecord[2].DO4[7] = 3;            // outputs 3+4 by action
    d.MacroExtension[3].Interlock34[7] = 2; // outputs 3+4 by interlock choice
    struct Case {
        std::array<uint8_t, 4> mode;
        QList<int> macros;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 2}},
        {{1, 1, 0, 0}, {1, 2}},
        {{0, 0, 2, 2}, {0, 3}},
        {{1, 1, 2, 2}, {1, 3}},
    };
    // Each case replaces the whole mode array before refreshing.
    for (const Case& c : cases) {
        d.DigitalSettings.InterlockMode = c.mode;
        w.RefreshMainLists();
        QList<int> shown;
        for (const Row& r : rows(w.ui.listMacro))
            shown << r.itemData;
        EXPECT_EQ(shown, c.macros) << int(c.mode[0]) << int(c.mode[2]);
    }
}

TEST_F(MainLists, APickBecomesTheSelectionIndexAndSurvivesARefresh)
{
    frmMain& w = startedWindow();
    ProjectData& d = data();
    // Commands and macros 3, 7 and 20 give rows 0, 1 and 2 in both lists.
    for (int k : {3, 7, 20}) {
        d.UserCommand.HexLength[static_cast<std::size_t>(k)] = 1;
        d.MacroRecord[static_cast<std::size_t>(k)].Wait[0] = 3;
    }
    w.RefreshMainLists();
    ProjectState& s = projectState();

    pick(w.ui.listRS232, 1);
    pick(w.ui.listMacro, 2);
    pick(w.ui.listEIB, 3);
    EXPECT_EQ(s.SelectedUserCmdIndex, 7);
    EXPECT_EQ(s.SelectedMacroIndex, 20);
    EXPECT_EQ(s.SelectedKnxFunction, 3);

    // The refresh selects the same entries again, without counting as a pick.
    d.UserCommand.HexLength[0] = 1; // a new first row
    // Command 0 becomes row 0, so command 7 moves to row 2 and is selected there again.
    w.RefreshMainLists();
    EXPECT_EQ(w.ui.listRS232->currentRow(), 2);
    EXPECT_EQ(w.ui.listMacro->currentRow(), 2);
    EXPECT_EQ(w.ui.listEIB->currentRow(), 3);
    EXPECT_EQ(s.SelectedUserCmdIndex, 7);

    // The picked command is deleted: the first row, index 0.
    d.UserCommand.HexLength[7] = 0;
    w.RefreshMainLists();
    EXPECT_EQ(w.ui.listRS232->currentRow(), 0);
    EXPECT_EQ(s.SelectedUserCmdIndex, 0);
    // A click on that first row (command 1, entry 0) keeps 0; on the next, 3.
    w.ui.listRS232->setCurrentRow(1);
    // The rows are now commands 0 and 3, so row 1 stands for entry 3.
    EXPECT_EQ(s.SelectedUserCmdIndex, 3);
    // Picks and refreshes alone do not mark the project modified.
    EXPECT_FALSE(s.ProjectModified);
}

TEST_F(MainLists, TheRowOfAnEmptyListStandsForEntryZero)
{
    frmMain& w = startedWindow();
    data().IrCodeSlot[4].CodeLength = 1;
    w.RefreshMainLists();
    // The click is emitted directly because row 0 is already current, so setCurrentRow would
    // signal nothing.
    emit w.ui.listIR->itemClicked(w.ui.listIR->item(0));
    EXPECT_EQ(projectState().SelectedIrIndex, 4);

    data().IrCodeSlot[4].CodeLength = 0;
    w.RefreshMainLists();
    EXPECT_EQ(projectState().SelectedIrIndex, 0);
    emit w.ui.listIR->itemClicked(w.ui.listIR->item(0));
    EXPECT_EQ(projectState().SelectedIrIndex, 0);
}

TEST_F(MainLists, AClickOnTheCurrentRowStillCounts)
{
    frmMain& w = startedWindow();
    data().MacroRecord[5].Wait[0] = 1;
    projectState().SelectedMacroIndex = 9; // gone: index 0, row 0 (macro 6) shown
    w.RefreshMainLists();
    EXPECT_EQ(projectState().SelectedMacroIndex, 0);
    // Row 0 is already current after the refresh, yet a click on it still sets the index to 5, and
    // a double-click keeps it there.
    emit w.ui.listMacro->itemClicked(w.ui.listMacro->item(0));
    EXPECT_EQ(projectState().SelectedMacroIndex, 5);
    emit w.ui.listMacro->itemDoubleClicked(w.ui.listMacro->item(0));
    EXPECT_EQ(projectState().SelectedMacroIndex, 5);
}

TEST_F(MainLists, NothingIsPickedWhileTheWindowFillsItsControls)
{
    frmMain& w = startedWindow();
    data().IrCodeSlot[10].CodeLength = 1;
    data().IrCodeSlot[11].CodeLength = 1;
    w.RefreshMainLists();
    // While mSuppressEvents is set, the pick moves the row but leaves the index at 0.
    w.mSuppressEvents = true;
    pick(w.ui.listIR, 1);
    w.mSuppressEvents = false;
    EXPECT_EQ(projectState().SelectedIrIndex, 0);
    // Row 1 is already current, so row 0 is picked first to make picking row 1 a real change.
    pick(w.ui.listIR, 0);
    pick(w.ui.listIR, 1);
    EXPECT_EQ(projectState().SelectedIrIndex, 11);
}

} // namespace
