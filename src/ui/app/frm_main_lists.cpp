/*
 * Fills the main window's five lists (IR codes, RS232 commands, macros, KNX function blocks,
 * network settings) from the project data and keeps the user's pick in the project state. Each row
 * stores the index of its slot, command, macro or block in Qt::UserRole, so a row's position can
 * differ from the entry it stands for. RefreshMainLists rebuilds every list, selects each list's
 * first row, and then puts back the remembered selection where that entry still has a row. It runs
 * with events suppressed so its own row changes are not written back. listClick is the way back:
 * it copies the picked row's stored index into the matching selection field.
 */
#include "app/frm_main.h"

#include "base/cp1252.h"
#include "model/macro_usage.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <QListWidget>

namespace ordel {
namespace {

// The 1-based number of a slot, command or macro as the lists show it.
QString number(int zeroBased)
{
    // The field width is a minimum, so numbers are zero-padded to two digits and longer ones grow:
    // index 4 gives "05", index 99 gives "100".
    return QStringLiteral("%1").arg(zeroBased + 1, 2, 10, QLatin1Char('0'));
}

// Turns a fixed-size project text field into a QString: ShownFieldText picks the shown part, then
// the bytes are decoded as Windows-1252.
template <std::size_t N>
QString shown(const FixedText<N>& text)
{
    return fromCp1252(ShownFieldText(text));
}

// Constructing the item with the list as parent appends it. The stored index is what rowOf
// searches for and what listClick copies into the project state.
void addRow(QListWidget* list, const QString& text, int itemData)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, itemData);
}

// A list without entries says so in its single row.
void addNothingRow(QListWidget* list, int textIndex)
{
    // Adds the placeholder only when the fill loop added nothing. Its stored index is 0, so a
    // remembered index of 0 finds this row.
    if (list->count() == 0)
        addRow(list, LanguageText(textIndex) + QStringLiteral(" !"), 0);
}

// Eleven names, matched by position to KnxValueTables.SubAddr in fillFunctionBlocks: entry k
// labels sub-address k, so the order must follow that table.
const char* const kFunctionBlocks[] = {" IR Send Out1",  " IR Send Out2",  " IR Send Out3", " IR Send Out4",
                                       " COM1 Send Out", " COM2 Send Out", " Digital Out1", " Digital Out2",
                                       " Digital Out3",  " Digital Out4",  " Macro"};

void fillIrCodes(QListWidget* list, const ProjectData& d)
{
    // Slots with a CodeLength of zero are skipped, so rows are not slot numbers. For example, if
    // only slots 0 and 3 hold codes, the rows read "IRCode01 …" with data 0 and "IRCode04 …" with
    // data 3.
    for (int i = 0; i < kIrSlotCount; ++i) {
        const IrCodeSlot& slot = d.IrCodeSlot[static_cast<std::size_t>(i)];
        if (slot.CodeLength != 0)
            addRow(list,
                   QStringLiteral("IRCode") + number(i) + u' ' + shown(slot.ModelText) + QStringLiteral("  ") +
                       shown(slot.FunctionText),
                   i);
    }
    addNothingRow(list, 1161);
}

void fillUserCommands(QListWidget* list, const ProjectData& d)
{
    const UserCommand& uc = d.UserCommand;
    for (int i = 0; i < kUserCommandCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Only commands with a positive HexLength are listed. The row keeps the command's index i,
        // not its position in the list.
        if (uc.HexLength[k] > 0)
            addRow(list, QStringLiteral("RS232Cmd") + number(i) + QStringLiteral("  ") + shown(uc.Description[k]), i);
    }
    addNothingRow(list, 1159);
}

void fillMacros(QListWidget* list, const ProjectData& d)
{
    for (int i = 0; i < kMacroCount; ++i) {
        // MacroUsed alone decides which macros appear. A used macro with a blank or NUL name is
        // listed as "No Name".
        if (!MacroUsed(d, i))
            continue;
        const auto& name = d.MacroRecord[static_cast<std::size_t>(i)].Name;
        addRow(list,
               QStringLiteral("Macro") + number(i) + QStringLiteral("  ") +
                   (IsBlankOrNul(name) ? QStringLiteral("No Name") : shown(name)),
               i);
    }
    addNothingRow(list, 1160);
}

void fillFunctionBlocks(QListWidget* list, const ProjectData& d)
{
    // All eleven blocks are always listed, so this list never gets the placeholder row. The
    // sub-address is padded to three digits: 7 gives "007 IR Send Out1".
    for (int k = 0; k < 11; ++k)
        addRow(list,
               QStringLiteral("%1").arg(d.KnxValueTables.SubAddr[static_cast<std::size_t>(k)], 3, 10,
                                        QLatin1Char('0')) +
                   QString::fromLatin1(kFunctionBlocks[k]),
               k);
}

void fillNetwork(QListWidget* list, const ProjectData& d)
{
    const NetworkSettings& n = d.NetworkSettings;
    QString mode;
    // Only 0 and 1 have names; any other stored mode is shown as "?".
    switch (n.FactoryIpMode) {
    case 0:
        mode = QStringLiteral("Static IP");
        break;
    case 1:
        mode = QStringLiteral("DHCP");
        break;
    default:
        mode = QStringLiteral("?");
        break;
    }
    const QString rows[] = {
        QStringLiteral("Factory IP:") + shown(n.FactoryIp),
        QStringLiteral("Factory IPMode:") + mode,
        QStringLiteral("Factory Listenport:") + shown(n.FactoryPort),
        QStringLiteral("Factory Gateway:") + shown(n.FactoryGateway),
        QStringLiteral("Factory SubnetMask:") + shown(n.FactoryMask),
        QStringLiteral("Factory Username:") + shown(n.FactoryUser),
        // The password itself is never shown.
        QStringLiteral("Factory Password: *****"),
    };
    // Every network row stores 0, and this list has no remembered selection, so its rows are for
    // display only.
    for (const QString& row : rows)
        addRow(list, row, 0);
}

// The first row whose entry is `index`; -1 when none.
int rowOf(const QListWidget* list, int index)
{
    // Linear search that returns the first row with a matching stored index; placeholder rows can
    // match index 0.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == index)
            return row;
    return -1;
}

} // namespace

void frmMain::RefreshMainLists()
{
    // Selecting rows from here must not count as the user's pick.
    EventsSuppressed suppressed(*this);
    ProjectState& state = projectState();
    const ProjectData& d = state.ProjectData;

    // Clearing all lists first keeps rows from a previous project out of the rebuilt lists.
    for (QListWidget* list : {ui.listIR, ui.listRS232, ui.listMacro, ui.listLan, ui.listEIB})
        list->clear();
    fillIrCodes(ui.listIR, d);
    fillUserCommands(ui.listRS232, d);
    fillMacros(ui.listMacro, d);
    fillFunctionBlocks(ui.listEIB, d);
    fillNetwork(ui.listLan, d);

    // Row 0 is the default for every list. The remembered selections below override it where they
    // can.
    for (QListWidget* list : {ui.listIR, ui.listRS232, ui.listMacro, ui.listLan, ui.listEIB})
        if (list->count() > 0)
            list->setCurrentRow(0);

    // Pairs each list with its selection field in the project state. The network list has none.
    const std::pair<QListWidget*, int32_t*> remembered[] = {{ui.listIR, &state.SelectedIrIndex},
                                                           {ui.listRS232, &state.SelectedUserCmdIndex},
                                                           {ui.listMacro, &state.SelectedMacroIndex},
                                                           {ui.listEIB, &state.SelectedKnxFunction}};
    for (const auto& [list, index] : remembered) {
        const int row = rowOf(list, *index);
        // When the remembered entry no longer has a row (for example, its slot was emptied), the
        // index is reset to 0, while row 0 stays selected from the step above.
        if (row >= 0)
            list->setCurrentRow(row);
        else
            *index = 0;
    }
}

void frmMain::listClick(QListWidget* list)
{
    // Skipped during RefreshMainLists, so selecting rows programmatically does not overwrite the
    // remembered indices.
    if (mSuppressEvents || !list)
        return;
    ProjectState& state = projectState();
    int32_t* index = list == ui.listIR          ? &state.SelectedIrIndex
                     : list == ui.listRS232     ? &state.SelectedUserCmdIndex
                     : list == ui.listMacro     ? &state.SelectedMacroIndex
                     : list == ui.listEIB       ? &state.SelectedKnxFunction
                                                : nullptr;
    const QListWidgetItem* item = list->currentItem();
    // Leaves the index as it was for the network list or an unknown list, for an empty list, and
    // when the current row is not actually selected.
    if (!index || list->count() == 0 || !item || !item->isSelected())
        return;
    *index = item->data(Qt::UserRole).toInt();
}

} // namespace ordel
