/*
 * Builds and drives the modal editor for the RS232 user commands and the two port lock times. One
 * set of 8 row boxes is reused for all 6 pages: VScroll1 holds the page, and pageChanged refills
 * the rows through ShowUserCmdPage. Row edits go back into the project through StoreUserCmdRow,
 * unless mSuppressEvents or closing_ is set. Form_Load copies ProjectData into ProjectBackup
 * before any edit. "Abbrechen" restores that copy; "Ok" checks the commands, enables both ports
 * for each command and accepts. reject does nothing and closeEvent refuses, so finish is the only
 * way out.
 */
#include "editors/frm_user_cmd_list.h"

#include "app/picture_label.h"
#include "app/settings_values.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/ole_color.h"
#include "controls/twips.h"
#include "editors/frm_asc_code.h"
#include "editors/frm_import.h"
#include "editors/row_line_edit.h"
#include "model/hex_text.h"
#include "model/project_state.h"
#include "text/form_language.h"
#include "text/language_text.h"
#include "usercmd/user_command_check.h"
#include "usercmd/user_command_row.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

// A row box: 10920 twips wide; the port toggles stand beyond its right edge.
constexpr int kRowWidth = twipsToPx(10920);
// Height of one row box. The list area is kRows of these, stacked without gaps.
constexpr int kRowHeight = twipsToPx(1050);
// Both toggle lefts lie beyond kRowWidth, which is why the toggles fall outside the row box.
constexpr int kCom1Left = twipsToPx(11460);
constexpr int kCom2Left = twipsToPx(12000);
constexpr int kListTop = 20;
// The bottom controls start 22 pixels below the list: 20 + 8 * kRowHeight + 22.
constexpr int kBottomTop = kListTop + frmUserCmdList::kRows * kRowHeight + 22;

// Settings place of the chkDesc state: read in Form_Load, written in finish.
const QString kSettingsSection = QStringLiteral("AscFill");
const QString kSettingsKey = QStringLiteral("On");

// Takes the font by value, so the caller's font is unchanged and the adjusted copy is returned.
QFont withSize(QFont font, double points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

using form::setColours;

// Row and caption labels default to 8 point bold; pass bold = false for plain text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& at, bool bold = true)
{
    QLabel* l = form::label(parent, name, text);
    l->setGeometry(at);
    l->setFont(withSize(l->font(), 8, bold));
    return l;
}

// An 8 point RowLineEdit in the given text colour on white.
RowLineEdit* textBox(QWidget* parent, const QString& name, const QRect& at, bool bold, const QColor& text)
{
    auto* box = new RowLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    box->setFont(withSize(box->font(), 8, bold));
    setColours(box, text, Qt::white);
    return box;
}

// Starts empty; Form_Load adds the lock time entries.
QComboBox* lockList(QWidget* parent, const QString& name, const QRect& at)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& at)
{
    QPushButton* b = form::button(parent, name, text);
    b->setGeometry(at);
    return b;
}

// The picker button's picture: a character over its code.
QIcon pickerIcon()
{
    // 24 by 34 pixels: two 16 pixel text lines, one above the other, with a one pixel gap,
    // matching the icon size set in createRow.
    QPixmap pixmap(24, 34);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0, 0, 128));
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 24, 16), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QColor(128, 0, 0));
    p.drawText(QRect(0, 17, 24, 16), Qt::AlignCenter, QStringLiteral("41"));
    return QIcon(pixmap);
}

// A page arrow: a filled triangle pointing up or down.
QPixmap arrowPicture(bool up)
{
    QPixmap pixmap(32, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The up arrow's apex is at the top middle (16, 1) and its base on row 13. The down arrow's
    // base is on row 1 and its apex at (16, 13).
    if (up) {
        path.moveTo(16, 1);
        path.lineTo(30, 13);
        path.lineTo(2, 13);
    } else {
        path.moveTo(2, 1);
        path.lineTo(30, 1);
        path.lineTo(16, 13);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
    return pixmap;
}

} // namespace

frmUserCmdList::frmUserCmdList(ProjectState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , state_(state)
{
    // Default hooks, set before createControls and Form_Load so that they exist by the time any
    // button can call them.
    chooseExportPath = [this] { return csvFileDialog(true); };
    chooseImportPath = [this] { return csvFileDialog(false); };
    runPicker = [this] {
        // The picker runs modally on the stack and returns its result after exec.
        frmAscCode picker(this);
        picker.exec();
        return picker.AscCodeResult;
    };
    runImport = [this](const QByteArray& buffer) {
        frmImport selection(state_, buffer, this);
        selection.exec();
    };
    // Controls must exist before Form_Load fills them, and the dialog must have its fixed size
    // before centring.
    createControls();
    Form_Load();
    form::centreOnScreen(this);
}

frmUserCmdList::~frmUserCmdList() = default;

void frmUserCmdList::createControls()
{
    setObjectName(QStringLiteral("frmUserCmdList"));
    setWindowTitle(QStringLiteral("List RS232 Command"));

    picEditList = new QFrame(this);
    picEditList->setObjectName(QStringLiteral("picEditList"));
    // Inset 8 pixels from the left. Each row box is placed inside this frame at r * kRowHeight.
    picEditList->setGeometry(8, kListTop, kRowWidth, kRows * kRowHeight);
    for (int r = 0; r < kRows; ++r)
        createRow(r);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // One value per page, 0 to kPages - 1 = 5, with a page step of 1, so page() is simply the
    // scroll value.
    VScroll1->setRange(0, kPages - 1);
    VScroll1->setPageStep(1);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    VScroll1->setGeometry(8 + kRowWidth + 4, kListTop, 17, kRows * kRowHeight);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmUserCmdList::pageChanged);

    for (int i = 0; i < 2; ++i) {
        auto* arrow = new PictureLabel(this);
        arrow->setObjectName(form::itemName("imgUpDownList", i));
        arrow->setPixmap(arrowPicture(i == 0));
        // Arrow 0 (up) sits 3 pixels from the top; arrow 1 (down) sits 3 pixels below the list.
        const int top = i == 0 ? 3 : kListTop + kRows * kRowHeight + 3;
        arrow->setGeometry(8 + kRowWidth / 2 - 16, top, 32, 14);
        connect(arrow, &PictureLabel::clicked, this,
                [this, i] { VScroll1->setValue(page() + (i == 0 ? -1 : 1)); });
        imgUpDownList[static_cast<std::size_t>(i)] = arrow;
    }
    // The editor opens on page 0, where there is no earlier page. From then on pageChanged sets
    // both arrows.
    imgUpDownList[0]->hide();

    chkDesc = new QCheckBox(QString::fromUtf8("Ascii-Text als Beschreibung übernehmen  (0x20-0xFF)"), this);
    chkDesc->setObjectName(QStringLiteral("chkDesc"));
    chkDesc->setGeometry(8, kBottomTop, 420, 20);

    const int labelTop = kBottomTop + 26;
    const int listTop = labelTop + 21;
    Label1 = new QLabel(QStringLiteral(" Nach senden sperren für"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, labelTop, 170, 20);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lblDelayCOM[k] = new QLabel(QStringLiteral("COM %1").arg(i + 1), this);
        lblDelayCOM[k]->setObjectName(form::itemName("lblDelayCOM", i));
        lblDelayCOM[k]->setGeometry(182 + 94 * i, labelTop, 90, 20);
        cmbDelayCOM[k] = lockList(this, form::itemName("cmbDelayCOM", i), QRect(182 + 94 * i, listTop, 90, 22));
        // The COM index i is captured so that one handler serves both port lists.
        connect(cmbDelayCOM[k], &QComboBox::currentIndexChanged, this, [this, i] { portLockChosen(i); });
    }
    for (QLabel* l : {Label1, lblDelayCOM[0], lblDelayCOM[1]}) {
        QFont tahoma = l->font();
        // Tahoma is tried first, then DejaVu Sans, then the label's own family.
        tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), tahoma.family()});
        l->setFont(withSize(tahoma, 9, false));
        l->setAlignment(Qt::AlignCenter);
        setColours(l, colorFromOle(sysColor::Light3D), colorFromOle(sysColor::DarkShadow3D));
    }

    const int buttonTop = listTop - 3;
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Abbrechen"), QRect(390, buttonTop, 80, 26));
    cmdImport = button(this, QStringLiteral("cmdImport"), QStringLiteral("Import"), QRect(484, buttonTop, 70, 26));
    cmdExport = button(this, QStringLiteral("cmdExport"), QStringLiteral("Export"), QRect(558, buttonTop, 70, 26));
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("Ok"), QRect(kRowWidth - 72, buttonTop, 80, 26));
    // Only bold is added; the point size stays as it was.
    cmdOK->setFont(withSize(cmdOK->font(), cmdOK->font().pointSizeF(), true));
    connect(Command2, &QPushButton::clicked, this, &frmUserCmdList::Command2Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmUserCmdList::cmdImportClick);
    connect(cmdExport, &QPushButton::clicked, this, &frmUserCmdList::cmdExportClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmUserCmdList::cmdOKClick);

    // Width is margin 8 + row width + gap 4 + scroll bar 17 + margin 8. Height ends 8 pixels below
    // the 26 pixel high buttons.
    setFixedSize(8 + kRowWidth + 4 + 17 + 8, buttonTop + 26 + 8);
}

void frmUserCmdList::createRow(int r)
{
    const auto i = static_cast<std::size_t>(r);
    // Names every control of the row with index r, so that the language and naming passes can find
    // it.
    const auto name = [r](const char* control) { return form::itemName(control, r); };

    auto* box = new QFrame(picEditList);
    box->setObjectName(name("picListgrp"));
    box->setFrameShape(QFrame::StyledPanel);
    // Row r's box is stacked at r * kRowHeight inside picEditList.
    box->setGeometry(0, r * kRowHeight, kRowWidth, kRowHeight);
    picListgrp[i] = box;

    // Starts as r + 1, that is 1 to 8.
    lblNumber[i] = label(box, name("lblNumber"), QString::number(r + 1), QRect(2, 2, 52, kRowHeight - 4));
    lblNumber[i]->setFont(withSize(lblNumber[i]->font(), 24, true));
    lblNumber[i]->setAlignment(Qt::AlignCenter);

    lblInfo[i] = label(box, name("lblInfo"), QStringLiteral("Beschreibung:"), QRect(58, 4, 94, 18));
    txtInfo[i] = textBox(box, name("txtInfo"), QRect(154, 2, 300, 20), true, QColor(0, 128, 0));
    lblDelay[i] = label(box, name("lblDelay"), QStringLiteral("Sperrzeit:"), QRect(470, 4, 66, 18));
    cmbDelay[i] = lockList(box, name("cmbDelay"), QRect(540, 1, 100, 22));

    lblASC[i] = label(box, name("lblASC"), QStringLiteral("ASCII:"), QRect(58, 26, 94, 18));
    setColours(lblASC[i], QColor(0, 0, 192));
    txtUserASC[i] = textBox(box, name("txtUserASC"), QRect(154, 24, 532, 20), false, QColor(0, 0, 128));

    lblHEX[i] = label(box, name("lblHEX"), QStringLiteral("HEX:"), QRect(58, 48, 94, 18));
    setColours(lblHEX[i], QColor(192, 0, 0));
    txtUserHEX[i] = textBox(box, name("txtUserHEX"), QRect(154, 46, 532, 20), false, QColor(128, 0, 0));

    cmdAscHex[i] = button(box, name("cmdAscHex"), QString(), QRect(692, 24, 30, 42));
    cmdAscHex[i]->setIcon(pickerIcon());
    cmdAscHex[i]->setIconSize(QSize(24, 34));

    // The port toggles, their captions and warning bars stand beyond the row
    // box, where no one sees them, so no one may reach them either: no focus,
    // no key, no assistive technology. The editor still sets the toggles as
    // the row's bytes come and go; Ok allows every command on both ports.
    auto* ports = new QWidget(box);
    // Wide enough to hold both 34 pixel toggles: the gap between the two lefts plus one toggle.
    ports->setGeometry(kCom1Left, 0, kCom2Left - kCom1Left + 34, kRowHeight);
    ports->setEnabled(false);
    ports->hide();
    // Lefts inside the ports widget are relative to kCom1Left.
    constexpr int kCom2Offset = kCom2Left - kCom1Left;
    lblCom1[i] = label(ports, name("lblCom1"), QStringLiteral("COM1"), QRect(0, 2, 34, 16), false);
    lblCom2[i] = label(ports, name("lblCom2"), QStringLiteral("COM2"), QRect(kCom2Offset, 2, 34, 16), false);
    chkCom1Out[i] = button(ports, name("chkCom1Out"), QString(), QRect(0, 20, 34, 22));
    chkCom2Out[i] = button(ports, name("chkCom2Out"), QString(), QRect(kCom2Offset, 20, 34, 22));
    for (QLabel* l : {lblCom1[i], lblCom2[i]})
        l->setAlignment(Qt::AlignCenter);
    for (QPushButton* b : {chkCom1Out[i], chkCom2Out[i]}) {
        b->setCheckable(true);
        // NoFocus as well, so that the hidden toggles never take keyboard focus.
        b->setFocusPolicy(Qt::NoFocus);
    }
    shpCom1OutWarn[i] = new QFrame(ports);
    shpCom2OutWarn[i] = new QFrame(ports);
    shpCom1OutWarn[i]->setObjectName(name("shpCom1OutWarn"));
    shpCom2OutWarn[i]->setObjectName(name("shpCom2OutWarn"));
    shpCom1OutWarn[i]->setGeometry(0, 46, 34, 6);
    shpCom2OutWarn[i]->setGeometry(kCom2Offset, 46, 34, 6);
    for (QFrame* bar : {shpCom1OutWarn[i], shpCom2OutWarn[i]}) {
        // Both colours are red, so each bar is a solid strip. The bars start hidden.
        setColours(bar, Qt::red, Qt::red);
        bar->hide();
    }

    // textChanged also fires when the code sets the text, unlike the textEdited used below, so the
    // hex handler sees programmatic changes too.
    connect(txtUserHEX[i], &QLineEdit::textChanged, this, [this, r] { hexTextChanged(r); });
    connect(txtUserHEX[i], &RowLineEdit::keyReleased, this,
            [this, r](int key) { hexReaction(r, key == Qt::Key_Return || key == Qt::Key_Enter); });
    connect(txtUserHEX[i], &RowLineEdit::focusLeft, this, [this, r] { hexLeft(r); });
    connect(txtUserHEX[i], &RowLineEdit::doubleClicked, this, [this, r] { hexDoubleClick(r); });
    // The filter sees each key press first, with the row bound in.
    txtUserHEX[i]->keyPressFilter = [this, r](QKeyEvent* e) { return hexKeyPress(r, e); };

    connect(txtUserASC[i], &QLineEdit::textEdited, this, [this, r] { asciiEdited(r); });
    // Control, Return and Enter leave the ASCII text as it is, so their release does not re-run
    // the ASCII handling.
    connect(txtUserASC[i], &RowLineEdit::keyReleased, this, [this, r](int key) {
        if (key != Qt::Key_Control && key != Qt::Key_Return && key != Qt::Key_Enter)
            asciiEdited(r);
    });
    txtUserASC[i]->keyPressFilter = [this, r](QKeyEvent* e) { return asciiKeyPress(r, e); };

    // Shared by the two description signals. It stores nothing while the page is being filled or
    // after finish has begun.
    const auto storeRow = [this, r] {
        if (!mSuppressEvents && !closing_)
            StoreUserCmdRow(r);
    };
    connect(txtInfo[i], &QLineEdit::textEdited, this, storeRow);
    connect(txtInfo[i], &RowLineEdit::keyReleased, this, storeRow);
    txtInfo[i]->keyPressFilter = [this, r](QKeyEvent* e) { return infoKeyPress(r, e); };

    // Each row lock list and both toggles lead to handlers that carry the row index.
    connect(cmbDelay[i], &QComboBox::currentIndexChanged, this, [this, r] { lockReaction(r); });
    connect(chkCom1Out[i], &QPushButton::toggled, this, [this, r] { toggleReaction(r); });
    connect(chkCom2Out[i], &QPushButton::toggled, this, [this, r] { toggleReaction(r); });
    connect(cmdAscHex[i], &QPushButton::clicked, this, [this, r] { cmdAscHexClick(r); });
}

void frmUserCmdList::arrangeTabOrder()
{
    QList<QWidget*> order;
    // Each row contributes five controls in reading order. The hidden port toggles are left out.
    for (std::size_t i = 0; i < kRows; ++i)
        order << txtInfo[i] << cmbDelay[i] << txtUserASC[i] << txtUserHEX[i] << cmdAscHex[i];
    order << VScroll1 << cmdOK << chkDesc << cmbDelayCOM[0] << cmbDelayCOM[1] << Command2 << cmdImport << cmdExport;
    // The list is chained pairwise: 8 * 5 + 8 = 48 widgets, so 47 links.
    for (qsizetype n = 1; n < order.size(); ++n)
        QWidget::setTabOrder(order[n - 1], order[n]);
}

void frmUserCmdList::Form_Load()
{
    SetFormLanguage(this, QStringLiteral("frmUserCmdList"), LanguageId() == 0);
    nameFixedControls();
    // Set while the controls are filled, so that storeRow does not write half-filled rows back.
    mSuppressEvents = true;
    // Snapshot taken before any edit; Command2Click restores it.
    state_.ProjectBackup = state_.ProjectData;

    for (std::size_t i = 0; i < kRows; ++i) {
        txtInfo[i]->setMaxLength(24);
        txtUserASC[i]->setMaxLength(30);
        txtUserHEX[i]->setMaxLength(kUserCommandHexChars);
    }
    arrangeTabOrder();

    QList<QComboBox*> lists{cmbDelayCOM[0], cmbDelayCOM[1]};
    for (QComboBox* box : cmbDelay)
        lists << box;
    for (QComboBox* box : lists) {
        box->clear();
        // Entries 0 to kUserCommandMaxLockTime inclusive, each carrying its number as item data.
        for (int n = 0; n <= kUserCommandMaxLockTime; ++n)
            box->addItem(lockTimeEntryText(n), n);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        // Index 0 uses the system colours; any other lock time is tinted by applyLockColour.
        cmbDelayCOM[i]->setCurrentIndex(lockTimeEntry(state_.ProjectData.DeviceInfo.ComLockTime[i]));
        applyLockColour(cmbDelayCOM[i]);
    }

    ShowUserCmdPage();
    // A missing setting reads as "1", so the box starts checked.
    chkDesc->setChecked(readTextSetting(kSettingsSection, kSettingsKey, QStringLiteral("1")) == QLatin1String("1"));
    mSuppressEvents = false;

    // Jumps to the selected command. For example, 19 gives page 19 / 8 = 2 and row 19 % 8 = 3. An
    // index out of range leaves page 0.
    const int selected = state_.SelectedUserCmdIndex;
    if (selected >= 0 && selected < kUserCommandCount) {
        // This runs after mSuppressEvents is cleared. setValue emits valueChanged only when the
        // value changes, so page 0 keeps the rows ShowUserCmdPage already filled.
        VScroll1->setValue(selected / kRows);
        txtInfo[static_cast<std::size_t>(selected % kRows)]->setFocus();
    }
}

int frmUserCmdList::page() const
{
    return VScroll1->value();
}

void frmUserCmdList::pageChanged()
{
    // The up arrow is hidden on page 0 and the down arrow on page 5. Visibility and repaint are
    // updated before the rows are refilled.
    imgUpDownList[0]->setVisible(page() != 0);
    imgUpDownList[1]->setVisible(page() != kPages - 1);
    imgUpDownList[0]->update();
    imgUpDownList[1]->update();
    ShowUserCmdPage();
}

void frmUserCmdList::applyLockColour(QComboBox* box)
{
    // Starting from the application palette means that choosing entry 0 again puts the system
    // colours back.
    QPalette colours = QGuiApplication::palette();
    if (box->currentIndex() > 0) {
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            colours.setColor(role, form::kChosenBack);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            colours.setColor(role, Qt::black);
    }
    // A palette is set only when it differs, so repeated calls do not restyle the box again.
    if (box->palette() != colours)
        box->setPalette(colours);
}

void frmUserCmdList::cmdAscHexClick(int r)
{
    // Ignores rows outside 0 to 7 and a missing picker hook.
    if (r < 0 || r >= kRows || !runPicker)
        return;
    const QByteArray result = runPicker();
    // An empty or blank result means the picker was not left with "Ok".
    if (result.trimmed().isEmpty())
        return;
    // The module holds 28 bytes of a command; a longer pick is not taken.
    if (hexTextByteCount(result) > kUserCommandMaxBytes) {
        // The number shown to the user is one-based. For example, row 3 on page 2 is command 8 * 2
        // + 3 = 19, shown as 20.
        prompter().warn(commandTooLongText(commandOf(r) + 1));
        return;
    }
    // The picked bytes go in as hex pairs through setHexText, as though the row had been typed.
    setHexText(r, QString::fromLatin1(FormatHexPairs(result, false)));
}

void frmUserCmdList::cmdOKClick()
{
    // On a problem, the editor warns, turns to the failing command's page, focuses its hex box and
    // stays open.
    if (const auto problem = findUserCommandProblem(state_.ProjectData.UserCommand)) {
        prompter().warn(userCommandProblemText(*problem));
        VScroll1->setValue(problem->command / kRows);
        txtUserHEX[static_cast<std::size_t>(problem->command % kRows)]->setFocus();
        return;
    }
    state_.ProjectModified = true;
    // The port enables are set only here. The toggles the editor sets along the way are therefore
    // replaced by kTrue for each command.
    state_.ProjectData.UserCommand.Com1Enable.fill(kTrue);
    state_.ProjectData.UserCommand.Com2Enable.fill(kTrue);
    finish(QDialog::Accepted);
}

void frmUserCmdList::Command2Click()
{
    // A yes/no question with Yes as the default answer.
    const Message question{LanguageText(1204) + QStringLiteral(" ?"), MsgIcon::Question, MsgButtons::YesNo,
                           MsgAnswer::Yes, {}};
    if (prompter().ask(question) != MsgAnswer::Yes)
        return;
    // Everything as it was, the port enables included.
    state_.ProjectData = state_.ProjectBackup;
    finish(QDialog::Rejected);
}

void frmUserCmdList::finish(int result)
{
    // Both flags are set before done, so that signals fired while the dialog closes, such as a
    // lost focus, store no row.
    closing_ = true;
    mSuppressEvents = true;
    // The checkbox state is saved on both outcomes, Ok and "Abbrechen".
    writeTextSetting(kSettingsSection, kSettingsKey, chkDesc->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    done(result);
}

// Left empty, so Escape and any other reject call leave the editor open.
void frmUserCmdList::reject()
{
}

void frmUserCmdList::closeEvent(QCloseEvent* event)
{
    // A window close is refused unless finish has set closing_.
    if (!closing_)
        event->ignore();
}

} // namespace ordel
