/*
 * Shows the module's stored settings in the main window's settings panel and writes the user's
 * changes back into the project. This covers the echo switches, relay interlocks, output lock
 * times, the group address bars and the module's serial port codes. ShowModuleSettings and
 * showStoredPortCodes fill the controls under EventsSuppressed, and each handler returns at once
 * while mSuppressEvents is set, so the window's own filling is never taken for an edit. A module
 * port change is the one edit that goes to the module first: the project records the new code only
 * when setModuleComPort reports success, otherwise the lists are set back from the project.
 */
#include "app/frm_main.h"

#include "base/prompter.h"
#include "controls/ole_color.h"
#include "link/connection_controls.h"
#include "link/link_state.h"
#include "model/eeprom_builder.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace ordel {
namespace {

// Echo switch k shows SerialSettings.EchoFlags entry kEchoFlag[k]; entry 3
// has no switch.
constexpr std::array<std::size_t, 7> kEchoFlag{0, 1, 2, 4, 5, 6, 7};

// Text and background of a lock time list whose selected time is above zero; a zero time shows the
// system window colours instead.
const QColor kLockedText(0, 0, 0);
const QColor kLockedBackground(255, 255, 128);

// Baud codes are the first characters of the baud rate texts the port lists carry as item data
// (9600, 19200, 38400, 57600, 4800).
bool isBaudCode(int code)
{
    return code == '9' || code == '1' || code == '3' || code == '4' || code == '5';
}

// Parity codes are likewise the first letters of None, Odd, Even, Mark and Space.
bool isParityCode(int code)
{
    return code == 'E' || code == 'M' || code == 'N' || code == 'O' || code == 'S';
}

void selectCode(QComboBox* list, uint8_t code)
{
    // A code that no item carries leaves the list's selection as it was.
    const int entry = list->findData(int(code));
    if (entry >= 0)
        list->setCurrentIndex(entry);
}

// The palette is set only when some role's colour differs, so a list whose look is unchanged gets
// no new palette.
void setColour(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette pal = w->palette();
    bool changed = false;
    for (QPalette::ColorRole role : roles) {
        if (pal.color(role) != colour) {
            pal.setColor(role, colour);
            changed = true;
        }
    }
    if (changed)
        w->setPalette(pal);
}

} // namespace

void frmMain::connectSettingsPanel()
{
    // Every change of state counts, however it came (mouse, key, the
    // accessibility bus of a screen reader); the window's own filling is
    // kept out by mSuppressEvents.
    for (int k = 0; k < 7; ++k)
        connect(ui.chkEcho[static_cast<std::size_t>(k)], &QToolButton::toggled, this, [this, k] { chkEchoClick(k); });
    for (int k = 0; k < 2; ++k)
        connect(ui.chkRelaylocked[static_cast<std::size_t>(k)], &QCheckBox::toggled, this,
                [this, k] { chkRelaylockedClick(k); });
    // QComboBox::activated is emitted only for a choice the user makes, not for setCurrentIndex,
    // so the lock time and port lists react to users alone.
    for (int k = 0; k < 4; ++k)
        connect(ui.cmbDelayRelay[static_cast<std::size_t>(k)], &QComboBox::activated, this,
                [this, k] { cmbDelayRelayClick(k); });
    for (QComboBox* list : {ui.Combo5, ui.Combo6, ui.Combo7, ui.Combo8})
        connect(list, &QComboBox::activated, this, [this, list] { modulePortClick(list); });
    // valueChanged also fires when ShowModuleSettings moves the bars; the handlers ignore that
    // through mSuppressEvents.
    connect(ui.VSAdrArea, &QScrollBar::valueChanged, this, &frmMain::VSAdrAreaChange);
    connect(ui.VSAdrLine, &QScrollBar::valueChanged, this, &frmMain::VSAdrLineChange);
}

void frmMain::ShowModuleSettings()
{
    {
        // The suppression ends with this inner block, so RefreshMainLists runs after it.
        EventsSuppressed suppressed(*this);
        const ProjectData& d = projectState().ProjectData;

        showStoredPortCodes();

        // GroupHigh holds the main group times 8 plus the middle group: 21 shows middle group 5
        // and main group 2.
        const int group = d.KnxValueTables.GroupHigh;
        setGroupScrollNumber(ui.VSAdrLine, group % 8);
        ui.txtAdrLine->setText(QString::number(groupScrollNumber(ui.VSAdrLine)));
        // A main group the scroll bar cannot take (0, above 15) is shown as
        // it is stored; the bar stays at its nearest end.
        setGroupScrollNumber(ui.VSAdrArea, group / 8);
        ui.txtAdrArea->setText(QString::number(group / 8));

        // Each interlock checkbox stands for a pair of modes. Entries 0 and 1 hold 1 when the
        // first pair is interlocked, and entries 2 and 3 hold 2 for the second pair; only entries
        // 0 and 2 are read here.
        ui.chkRelaylocked[0]->setChecked(d.DigitalSettings.InterlockMode[0] == 1);
        ui.chkRelaylocked[1]->setChecked(d.DigitalSettings.InterlockMode[2] == 2);

        for (int m = 0; m < 4; ++m) {
            // The stored lock time is the list index, since the items run from 0 to 60 seconds.
            ui.cmbDelayRelay[static_cast<std::size_t>(m)]->setCurrentIndex(
                d.DeviceInfo.DoLockTime[static_cast<std::size_t>(m)]);
            showLockTimeColours(m);
        }

        for (std::size_t k = 0; k < kEchoFlag.size(); ++k)
            ui.chkEcho[k]->setChecked(d.SerialSettings.EchoFlags[kEchoFlag[k]] != 0);
    }
    RefreshMainLists();
}

void frmMain::showStoredPortCodes()
{
    // It has its own suppression, so modulePortClick can call it to put the lists back to the
    // project.
    EventsSuppressed suppressed(*this);
    // ComCodes holds baud and parity of the module's port 1 in entries 0 and 1, and of port 2 in
    // entries 2 and 3, matching Combo5 to Combo8.
    const auto& codes = projectState().ProjectData.SerialSettings.ComCodes;
    selectCode(ui.Combo5, codes[0]);
    selectCode(ui.Combo6, codes[1]);
    selectCode(ui.Combo7, codes[2]);
    selectCode(ui.Combo8, codes[3]);
}

void frmMain::showLockTimeColours(int output)
{
    // Indices outside the four outputs do nothing.
    if (output < 0 || output > 3)
        return;
    QComboBox* list = ui.cmbDelayRelay[static_cast<std::size_t>(output)];
    const bool locked = list->currentIndex() > 0;
    setColour(list, {QPalette::Text, QPalette::ButtonText},
              locked ? kLockedText : colorFromOle(sysColor::WindowText));
    setColour(list, {QPalette::Base, QPalette::Button}, locked ? kLockedBackground : colorFromOle(sysColor::Window));
}

void frmMain::chkEchoClick(int index)
{
    if (mSuppressEvents || index < 0 || index >= int(kEchoFlag.size()))
        return;
    ProjectState& state = projectState();
    state.ProjectModified = true;
    const auto k = static_cast<std::size_t>(index);
    // kEchoFlag skips EchoFlags entry 3: switch 3 writes entry 4, and switch 6 writes entry 7.
    state.ProjectData.SerialSettings.EchoFlags[kEchoFlag[k]] = ui.chkEcho[k]->isChecked() ? kTrue : kFalse;
}

void frmMain::chkRelaylockedClick(int index)
{
    if (mSuppressEvents || index < 0 || index > 1)
        return;
    ProjectState& state = projectState();
    state.ProjectModified = true;
    auto& mode = state.ProjectData.DigitalSettings.InterlockMode;
    const bool checked = ui.chkRelaylocked[static_cast<std::size_t>(index)]->isChecked();
    // Each checkbox sets both modes of its pair, 1 for the first pair and 2 for the second;
    // unchecking clears both to 0.
    if (index == 0)
        mode[0] = mode[1] = checked ? 1 : 0;
    else
        mode[2] = mode[3] = checked ? 2 : 0;
    // The relay byte of every macro step, and with it each macro's checksum,
    // follows the interlock modes; so does which macros the list shows.
    ComputeMacroCRC8s(state.ProjectData);
    RefreshMainLists();
    // The warning follows every change of an interlock, whether it is checked or cleared.
    prompter().warn(LanguageText(1090) + QStringLiteral(" !"));
}

void frmMain::cmbDelayRelayClick(int index)
{
    if (mSuppressEvents || index < 0 || index > 3)
        return;
    QComboBox* list = ui.cmbDelayRelay[static_cast<std::size_t>(index)];
    // Without a selection there is no lock time to store.
    if (list->currentIndex() < 0)
        return;
    ProjectState& state = projectState();
    state.ProjectModified = true;
    // The list index is stored as the time: item 5, "5 sek", stores 5, and item 0 means no lock.
    state.ProjectData.DeviceInfo.DoLockTime[static_cast<std::size_t>(index)] = static_cast<uint8_t>(list->currentIndex());
    showLockTimeColours(index);
}

void frmMain::VSAdrAreaChange()
{
    if (mSuppressEvents)
        return;
    ProjectState& state = projectState();
    state.ProjectModified = true;
    const int area = groupScrollNumber(ui.VSAdrArea);
    ui.txtAdrArea->setText(QString::number(area));
    uint8_t& group = state.ProjectData.KnxValueTables.GroupHigh;
    // The middle group is kept: group 21 with the main-group bar moved to 3 becomes 3 * 8 + 5 =
    // 29.
    group = static_cast<uint8_t>(area * 8 + group % 8);
}

void frmMain::VSAdrLineChange()
{
    if (mSuppressEvents)
        return;
    ProjectState& state = projectState();
    state.ProjectModified = true;
    const int line = groupScrollNumber(ui.VSAdrLine);
    ui.txtAdrLine->setText(QString::number(line));
    // The main group is kept as stored, also one the main-group bar cannot
    // show: only what the user moved changes.
    uint8_t& group = state.ProjectData.KnxValueTables.GroupHigh;
    // Group 21 with the middle-group bar moved to 7 becomes 2 * 8 + 7 = 23.
    group = static_cast<uint8_t>(group / 8 * 8 + line);
}

void frmMain::modulePortClick(QComboBox* list)
{
    if (mSuppressEvents)
        return;
    // While another link operation runs, the user's choice is undone rather than queued.
    if (linkOperationRunning()) {
        showStoredPortCodes();
        return;
    }
    int element = -1;
    if (list == ui.Combo5)
        element = 0;
    else if (list == ui.Combo6)
        element = 1;
    else if (list == ui.Combo7)
        element = 2;
    else if (list == ui.Combo8)
        element = 3;
    if (element < 0)
        return;
    // Combo5 and Combo6 set the module's port 1, Combo7 and Combo8 its port 2; even elements are
    // baud codes, odd ones parity.
    const int port = element < 2 ? 1 : 2;

    // With PendrelVariant hardware, port 1 cannot be switched, so the lists go back to the stored
    // codes after the message.
    if (port == 1 && linkState().PendrelVariant) {
        prompter().ask({QString::fromUtf8("Diese Funktion ist mit dieser Hardware nicht möglich!"), MsgIcon::Warning,
                        MsgButtons::Ok, MsgAnswer::Ok, QStringLiteral("TALVERO Ordel - PendrelVersion")});
        showStoredPortCodes();
        return;
    }
    if (list->count() == 0 || list->currentIndex() < 0)
        return;
    const int code = list->currentData().toInt();
    // A code of the wrong kind for its list, such as a baud code in a parity list, is refused and
    // the lists are reset.
    if (element % 2 == 0 ? !isBaudCode(code) : !isParityCode(code)) {
        showStoredPortCodes();
        return;
    }

    ProjectState& state = projectState();
    // This is a copy, so the project keeps its old codes until the module takes the new one. The
    // module is still sent the port's full pair: the new code with its unchanged partner.
    std::array<uint8_t, 4> codes = state.ProjectData.SerialSettings.ComCodes;
    codes[static_cast<std::size_t>(element)] = static_cast<uint8_t>(code);
    // The first code of the port's pair is at index 0 for port 1 and index 2 for port 2.
    const std::size_t first = port == 1 ? 0 : 2;

    const std::array<QComboBox*, 4> portLists{ui.Combo5, ui.Combo6, ui.Combo7, ui.Combo8};
    // The four port lists stay disabled while the module is switched, so no second change can
    // start.
    for (QComboBox* c : portLists)
        c->setEnabled(false);
    // The switch waits for the module with events running: meanwhile nothing
    // may close the link or the window under it.
    beginLinkOperation();
    // With no procedure installed, the change counts as failed. switchPc is true when the
    // project's ModulePort is the port being changed.
    const bool switched = linkProcedures.setModuleComPort &&
                          linkProcedures.setModuleComPort(portPanel(), QString::number(port),
                                                          QString(QChar(codes[first])),
                                                          QString(QChar(codes[first + 1])),
                                                          state.ProjectData.DeviceInfo.ModulePort == port);
    endLinkOperation();
    // The project records the setting the module took; a refused or failed
    // change leaves project and lists at the stored setting.
    if (switched) {
        // The project state is fetched again after the run instead of reusing state.
        ProjectState& now = projectState();
        // Only the changed element is written, since its partner already holds the value that was
        // sent.
        now.ProjectData.SerialSettings.ComCodes[static_cast<std::size_t>(element)] = static_cast<uint8_t>(code);
        now.ProjectModified = true;
        prompter().info(LanguageText(1156) + QStringLiteral(" !"));
    } else {
        showStoredPortCodes();
        // When reportModuleLinkLost reports a lost link, its report stands alone; otherwise the
        // general failure message shows.
        if (!reportModuleLinkLost(portPanel()))
            prompter().error(LanguageText(1155) + QStringLiteral(" !"));
    }
    // A handle of -1 means the PC's port is closed.
    if (linkState().ModuleComHandle != -1) {
        for (QComboBox* c : portLists)
            c->setEnabled(true);
    } else {
        // The PC's port did not open again after the switch: the window
        // shows the link closed, as it is.
        cmdPortCloseClick();
    }
}

} // namespace ordel
