/*
 * Builds the hardware memory window and keeps its two page views in step with their scroll bars.
 * The constructor creates the controls, then wires them, then rebuilds the write image and shows
 * the pages, the file identity and the variant panel. connectHandlers must come after both create
 * calls, because it dereferences every control pointer they set. Each bar's value is a page
 * number: a change renders that page of ReadImage or WriteImage as text, and with sync scroll
 * ticked it moves the other bar, whose handler then stops because the first bar already holds that
 * page. Closing is held back while a module exchange runs.
 */
#include "service/frm_hardware.h"

#include "app/picture_label.h"
#include "app/settings_values.h"
#include "base/cp1252.h"
#include "model/eeprom_builder.h"
#include "model/memory_view_text.h"
#include "model/project_state.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "service/run_state_strip.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

using form::button;
using form::label;
using form::make;
using form::place;

// Settings section and key under which the customer switch is read on opening and written on
// closing.
const QString kOptions = QStringLiteral("Options");
const QString kPendrel = QStringLiteral("Pendrel");

// CR LF line ends as the text boxes show them.
QString boxText(QString text)
{
    // QPlainTextEdit breaks lines at LF, so each CR LF pair becomes one line break instead of
    // leaving a CR at the end of every line.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"));
    // The hint lets a fixed-pitch face stand in where Courier New is not installed, so the hex
    // columns stay aligned.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}

QPlainTextEdit* pageBox(QWidget* parent, const QString& name)
{
    auto* box = make<QPlainTextEdit>(parent, name);
    box->setFont(courierNew());
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on, as from every other control.
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QScrollBar* pageBar(QWidget* parent, const QString& name)
{
    auto* bar = make<QScrollBar>(parent, name);
    bar->setOrientation(Qt::Vertical);
    // There is one bar position per EEPROM page, from 0 to kEepromPageCount - 1. A click in the
    // trough moves 16 pages.
    bar->setRange(0, kEepromPageCount - 1);
    bar->setPageStep(16);
    bar->setSingleStep(1);
    return bar;
}

} // namespace

frmHardware::frmHardware(ProjectState& state, std::function<void(bool)> showCustomerButtons, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , showCustomerButtons_(std::move(showCustomerButtons))
{
    setObjectName(QStringLiteral("frmHardware"));
    setWindowTitle(QStringLiteral("Hardware"));
    setFixedSize(twipsToPx(13620), twipsToPx(8250));

    createPageViews();
    createVariantPanel();
    connectHandlers();

    // The write image is rebuilt before the pages are shown, so the OUTPUT view starts from the
    // current project. Both bars still hold 0 here, so page 0 of each image is drawn.
    BuildEepromImage(state_);
    showInputPage(VSEEPROM->value());
    showOutputPage(VSApp->value());
    ShowFileInfo();
    // With refill the address list is filled. Combo1 is already connected here, and
    // ShowMacroRunStates holds mSuppressCombo so the selection does not write back into the
    // project.
    ShowMacroRunStates(true);
    // This is set after connectHandlers. A stored 1 emits toggled(true) and so also shows the main
    // window's customer buttons. A stored 0 leaves the box unticked and emits nothing.
    chkPendrel->setChecked(readInt16Setting(kOptions, kPendrel, QStringLiteral("0")) == 1);
    form::centreOnScreen(this);
}

void frmHardware::createPageViews()
{
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Goto:"));
    place(Label3, 120, 150, 600, 255);
    // Captions of the seven jump buttons; button i jumps to entry i of kMemorySectionPages.
    const char* const sections[7] = {"IR cmd 00",  "Usr cmd 00",  "Macro 00",     "EIBValues",
                                     "AppData IR", "AppData Usr", "AppData Macro"};
    for (int i = 0; i < 7; ++i) {
        cmdGoto[i] = button(this, form::itemName("cmdGoto", i), QString::fromLatin1(sections[i]));
        // The buttons stand 1500 twips apart from 780, so button 2 starts at 3780.
        place(cmdGoto[i], 780 + i * 1500, 60, 1440, 375);
    }
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("sync scroll"));
    place(Check1, 11460, 120, 1800, 255);

    struct PageFrame {
        const char* frame;
        const char* caption;
        int left;
        const char* label;
        const char* button;
        const char* buttonText;
        int buttonLeft;
        int labelLeft;
        const char* box;
        const char* bar;
    };
    // One row per page frame. The INPUT frame keeps its label at the left and its copy button at
    // 5760. The OUTPUT frame puts the button at 120 and moves the label to 960 to clear it.
    const PageFrame frames[2] = {
        {"Frame1", "Dalvo EEPROM 256 Bytes (INPUT)", 120, "Label1", "Command1", "=  ->", 5760, 120, "txtEEPROM",
         "VSEEPROM"},
        {"Frame2", "Project Data for EEPROM 256 Bytes (OUTPUT)", 6870, "Label2", "Command2", "<- = ", 120, 960,
         "txtApp", "VSApp"},
    };
    // Both frames are built alike. Each new control is then stored in the member for its side:
    // Frame1 and its companions for k 0, Frame2 and its companions for k 1.
    for (int k = 0; k < 2; ++k) {
        const PageFrame& f = frames[k];
        QGroupBox* frame = form::frame(this, f.frame, QString::fromLatin1(f.caption));
        place(frame, f.left, 540, 6630, 4740);
        QLabel* address = label(frame, QString::fromLatin1(f.label), QStringLiteral("AddressHi:0x00"));
        place(address, f.labelLeft, 270, 2400, 255);
        QPushButton* copy = button(frame, QString::fromLatin1(f.button), QString::fromLatin1(f.buttonText));
        place(copy, f.buttonLeft, 210, 720, 315);
        QPlainTextEdit* box = pageBox(frame, QString::fromLatin1(f.box));
        place(box, 120, 600, 6060, 4020);
        QScrollBar* bar = pageBar(frame, QString::fromLatin1(f.bar));
        place(bar, 6180, 600, 330, 4020);
        (k == 0 ? Frame1 : Frame2) = frame;
        (k == 0 ? Label1 : Label2) = address;
        (k == 0 ? Command1 : Command2) = copy;
        (k == 0 ? txtEEPROM : txtApp) = box;
        (k == 0 ? VSEEPROM : VSApp) = bar;
    }

    Frame3 = form::frame(this, "Frame3", QStringLiteral("FileInfo"));
    place(Frame3, 120, 5400, 10560, 2730);
    // Built like the page boxes, with a vertical bar that is always shown as well.
    txtFileinfo = make<QPlainTextEdit>(Frame3, QStringLiteral("txtFileinfo"));
    txtFileinfo->setFont(courierNew());
    txtFileinfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFileinfo->setTabChangesFocus(true);
    txtFileinfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFileinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtFileinfo, 120, 270, 10320, 2340);

    chkPendrel = make<QCheckBox>(this, QStringLiteral("chkPendrel"));
    chkPendrel->setText(QStringLiteral("Pendrel optionen "));
    form::setBold(chkPendrel);
    place(chkPendrel, 10860, 5520, 2640, 315);
}

void frmHardware::connectHandlers()
{
    connect(VSEEPROM, &QScrollBar::valueChanged, this, &frmHardware::showInputPage);
    connect(VSApp, &QScrollBar::valueChanged, this, &frmHardware::showOutputPage);
    for (int i = 0; i < 7; ++i)
        connect(cmdGoto[i], &QPushButton::clicked, this, [this, i] { cmdGotoClick(i); });
    connect(Command1, &QPushButton::clicked, this, &frmHardware::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &frmHardware::Command2Click);
    // The main window's buttons follow the tick at once; the setting itself is stored only when
    // the window closes.
    connect(chkPendrel, &QCheckBox::toggled, this, [this](bool ticked) {
        if (showCustomerButtons_)
            showCustomerButtons_(ticked);
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmHardware::Combo1Click);
    connect(Label13, &PictureLabel::clicked, this, &frmHardware::Label13Click);
    connect(Label14, &PictureLabel::clicked, this, &frmHardware::Label14Click);
    connect(Picture1, &RunStateStrip::pressed, this, &frmHardware::Picture1MouseDown);
    connect(Picture1, &RunStateStrip::moved, this, &frmHardware::Picture1MouseMove);
    connect(cmdRead, &QPushButton::clicked, this, &frmHardware::cmdReadClick);
    connect(cmdWrite, &QPushButton::clicked, this, &frmHardware::cmdWriteClick);
}

void frmHardware::showInputPage(int page)
{
    Label1->setText(memoryPageLabel(page));
    txtEEPROM->setPlainText(boxText(fromCp1252(memoryPageText(state_.ReadImage, page))));
    // Example with sync scroll on: moving VSEEPROM to 5 sets VSApp to 5. VSApp's handler finds
    // VSEEPROM already at 5 and stops, so neither bar re-enters the other.
    if (Check1->isChecked() && VSApp->value() != page)
        VSApp->setValue(page);
}

void frmHardware::showOutputPage(int page)
{
    Label2->setText(memoryPageLabel(page));
    txtApp->setPlainText(boxText(fromCp1252(memoryPageText(state_.WriteImage, page))));
    // Mirror of showInputPage, for the OUTPUT side.
    if (Check1->isChecked() && VSEEPROM->value() != page)
        VSEEPROM->setValue(page);
}

void frmHardware::cmdGotoClick(int index)
{
    // An index outside kMemorySectionPages does nothing.
    if (index < 0 || index >= static_cast<int>(kMemorySectionPages.size()))
        return;
    VSEEPROM->setValue(kMemorySectionPages[static_cast<std::size_t>(index)]);
    // VSApp is set from VSEEPROM, so both views show the section's page whether or not sync scroll
    // is ticked. When it is ticked, this second call finds the value already there and emits
    // nothing.
    VSApp->setValue(VSEEPROM->value());
}

void frmHardware::Command1Click()
{
    // Command1 brings the OUTPUT view to the page the INPUT view shows; Command2 does the reverse.
    VSApp->setValue(VSEEPROM->value());
}

void frmHardware::Command2Click()
{
    VSEEPROM->setValue(VSApp->value());
}

void frmHardware::ShowFileInfo()
{
    // The text is built from the project header, the file's device information and the project
    // data's device information.
    txtFileinfo->setPlainText(
        boxText(fileInfoText(state_.ProjectHeader, state_.FileDeviceInfo, state_.ProjectData.DeviceInfo)));
}

void frmHardware::closeEvent(QCloseEvent* event)
{
    // While an exchange runs, the close is refused and recorded. exchangeWithModule calls close()
    // again once the exchange ends.
    if (exchanging_) {
        closeDeferred_ = true;
        event->ignore();
        return;
    }
    // Stored as "1" or "0", the form the constructor reads back.
    writeTextSetting(kOptions, kPendrel, chkPendrel->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QWidget::closeEvent(event);
}

} // namespace ordel
