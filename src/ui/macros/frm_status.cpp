/*
 * Builds the status register editor window and handles its window-wide events. The constructor
 * creates the drawn grid, the bus byte boxes, the tool choices and the lists, then fills the
 * lists, sets the tab order, loads the matrix from the project and paints it. The three tool
 * labels and their red frames share mTool, which the grid's mouse and key handlers write into
 * cells. The Standard and Neutral buttons rewrite the whole matrix and store every row. Closing
 * first checks the bus byte boxes and is refused while one is invalid; then it normalises the
 * project's status words and destroys the balloon tooltip.
 */
#include "macros/frm_status.h"

#include "base/prompter.h"
#include "controls/balloon_tool_tip.h"
#include "controls/choice_label.h"
#include "controls/form_building.h"
#include "controls/shape_rect.h"
#include "macro/status_register_inputs.h"
#include "macros/drawn_picture.h"
#include "macros/frm_macro_srfc.h"
#include "macros/status_form_parts.h"
#include "model/project_state.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordel {
namespace {

// Pixel sizes of the holder picture (grid, axis labels and margins) and of the grid picture placed
// inside it.
constexpr int kHoldWidth = 815;
constexpr int kHoldHeight = 650;
constexpr int kPicStatusWidth = 642;
constexpr int kPicStatusHeight = 513;

// Tool captions, indexed by the same tool number as mTool and as the label backgrounds in
// buildTools: white, green, red.
const char* const kToolCaptions[3] = {"neutral", "setzen", "löschen"};

// A Window colour only shows once autoFillBackground is on, so both are set; otherwise the widget
// keeps its parent's background.
void setBackground(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

frmStatus::frmStatus(ProjectState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmStatus"));
    // The window frees itself when it is closed, so no pointer to it may be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Status Register bearbeiten"));
    setFixedSize(920, 790);
    // Moving over the bare window takes the tooltip away.
    setMouseTracking(true);

    // The build order matters: setUpToolTip needs picStatus from buildGrid, and SetStatusTabOrder
    // needs every widget the four build steps create.
    buildGrid();
    buildBusBytes();
    buildTools();
    buildLists();

    setUpToolTip();
    for (int i = 0; i < 3; ++i)
        lblInfo[static_cast<std::size_t>(i)]->setText(QString::fromUtf8(kToolCaptions[i]));
    // Runs with change handlers suppressed and may correct and store an out-of-range power-on
    // status before showing it.
    fillLists();
    SetStatusTabOrder();
    LoadStatusMatrix();
    // Only this first paint passes false and draws the axis labels; every later redraw in these
    // files passes true.
    DrawStatusGrid(false);

    form::centreOnScreen(this);
}

frmStatus::~frmStatus() = default;

void frmStatus::buildGrid()
{
    picHold = new DrawnPicture(palette().color(QPalette::Window), this);
    picHold->setObjectName(QStringLiteral("picHold"));
    picHold->setGeometry(0, 0, kHoldWidth, kHoldHeight);
    QFont holdFont(QStringLiteral("Arial"));
    holdFont.setPointSizeF(8.25);
    picHold->setFont(holdFont);
    picHold->setMouseTracking(true);
    // Moving over the holder outside the grid hides the balloon tooltip.
    picHold->onMouseMove = [this](QMouseEvent*) { disableToolTip(); };
    // The axis labels are drawn through this callback whenever DrawAxisLabels asks picHold to draw
    // its texts.
    picHold->paintTexts = [this](QPainter& painter) { paintAxisLabels(painter); };

    // A child of picHold at (kGridLeft, kGridTop), so mouse positions and cell boxes are in
    // grid-local pixels starting at 0.
    picStatus = new DrawnPicture(Qt::white, picHold);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setGeometry(kGridLeft, kGridTop, kPicStatusWidth, kPicStatusHeight);
    // Strong focus lets the grid take keyboard focus, so keys reach picStatusKeyDown.
    picStatus->setFocusPolicy(Qt::StrongFocus);
    form::setAccessibleName(picStatus, windowTitle());
    picStatus->setMouseTracking(true);
    picStatus->onMouseDown = [this](QMouseEvent* e) { picStatusMouseDown(e); };
    picStatus->onMouseMove = [this](QMouseEvent* e) { picStatusMouseMove(e); };
    picStatus->onMouseUp = [this](QMouseEvent* e) { picStatusMouseUp(e); };
    picStatus->onKeyDown = [this](QKeyEvent* e) { picStatusKeyDown(e); };

    // A child of picStatus, one cell wide; moveCursorFrame moves it to the cursor cell.
    shpCursor = new ShapeRect(QColor(128, 128, 255), 1, picStatus);
    shpCursor->setObjectName(QStringLiteral("shpCursor"));
    shpCursor->setGeometry(0, 0, kCellWidth, 15);

    lblSelInfo = form::label(this, "lblSelInfo", QString());
    // Sits just below picHold, whose height is 650.
    lblSelInfo->setGeometry(kGridLeft, 652, kPicStatusWidth, 18);
    form::setBold(lblSelInfo);
    lblSelInfo->setMouseTracking(true);
    // Filtered so that moving over the label also hides the balloon (see eventFilter).
    lblSelInfo->installEventFilter(this);
}

void frmStatus::buildTools()
{
    lbl1 = form::label(this, "lbl1", QStringLiteral("Status:"));
    lbl1->setGeometry(10, 683, 60, 20);
    form::setBold(lbl1);

    const QColor backs[3] = {Qt::white, QColor(0, 192, 0), QColor(192, 0, 0)};
    QFont toolFont(QStringLiteral("MS Sans Serif"));
    toolFont.setPointSizeF(9.75);
    toolFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Reached with Tab and chosen with Space; a click leaves the focus
        // in the grid, so the keys go on writing cells.
        auto* label = new ChoiceLabel(this);
        label->setObjectName(form::itemName("lblInfo", i));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(toolFont);
        // Labels are 96 px apart; each red frame is 3 px larger on every side (73 vs 76, 90 vs 84
        // wide).
        label->setGeometry(76 + 96 * i, 680, 84, 24);
        setBackground(label, backs[i]);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        label->setChecked(i == mTool);
        // i is captured by value, so each label reports its own tool index.
        connect(label, &ChoiceLabel::chosen, this, [this, i] { lblInfoClick(i); });
        lblInfo[k] = label;

        shpSel[k] = new ShapeRect(QColor(255, 0, 0), 2, this);
        shpSel[k]->setObjectName(form::itemName("shpSel", i));
        shpSel[k]->setGeometry(73 + 96 * i, 677, 90, 30);
        shpSel[k]->setVisible(i == mTool);
    }

    chkTip = new QCheckBox(QStringLiteral("ToolTip"), this);
    chkTip->setObjectName(QStringLiteral("chkTip"));
    // While checked, moving over a grid cell shows the balloon; unchecked, it is hidden.
    chkTip->setChecked(true);
    chkTip->setGeometry(370, 682, 80, 20);

    Command1 = form::button(this, "Command1", QStringLiteral("Standard"));
    Command1->setGeometry(460, 678, 100, 28);
    Command2 = form::button(this, "Command2", QStringLiteral("Neutral"));
    Command2->setGeometry(566, 678, 100, 28);
    cmdMSRFC = form::button(this, "cmdMSRFC", QStringLiteral("StatusControl"));
    cmdMSRFC->setGeometry(690, 678, 112, 28);
    Command3 = form::button(this, "Command3", QStringLiteral("i"));
    Command3->setGeometry(700, 726, 24, 24);
    // Hidden and left out of the tab order, so only a direct call reaches Command3Click.
    Command3->setVisible(false);
    cmdOK = form::button(this, "cmdOK", QStringLiteral("Schliessen"));
    cmdOK->setGeometry(806, 748, 104, 30);
    form::setBold(cmdOK);

    connect(Command1, &QPushButton::clicked, this, &frmStatus::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &frmStatus::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &frmStatus::Command3Click);
    connect(cmdMSRFC, &QPushButton::clicked, this, &frmStatus::cmdMSRFCClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmStatus::cmdOKClick);
}

void frmStatus::buildLists()
{
    Label5 = form::label(this, "Label5", QStringLiteral("StatusRegister bei Hardware PowerOn setzen:"));
    Label5->setGeometry(10, 728, 290, 20);
    cmbSRPowerON = makeDropDown(this, QStringLiteral("cmbSRPowerON"), 302, 726, 210, 24);
    Label8 = form::label(this, "Label8", QStringLiteral("ModulAdr:"));
    Label8->setGeometry(522, 728, 66, 20);
    Combo1 = makeDropDown(this, QStringLiteral("Combo1"), 590, 726, 100, 24);
    // These signals also fire while fillLists and followProject set indexes; mSuppressEvents stops
    // the handlers from writing back then.
    connect(cmbSRPowerON, &QComboBox::currentIndexChanged, this, &frmStatus::cmbSRPowerONClick);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmStatus::Combo1Click);
}

void frmStatus::setUpToolTip()
{
    // Created once; a second call reconfigures the same balloon.
    if (!mToolTip)
        mToolTip = new CBalloonToolTip(this);
    mToolTip->setStyle(0);
    mToolTip->setIcon(1);
    mToolTip->setTitle(QStringLiteral("Status Register"));
    mToolTip->setPopupOnDemand(false);
    mToolTip->setDelayTime(100);
    mToolTip->setVisibleTime(30000);
    // Qt's own tooltip on the grid is emptied so only the balloon shows.
    picStatus->setToolTip(QString());
    mToolTip->CreateToolTip(picStatus);
}

void frmStatus::SetStatusTabOrder()
{
    // Built as a list and linked pair by pair: picStatus, then each row's Func box before its
    // Data1 box (txtFunc[0], txtData1[0], txtFunc[1] ...), then the controls below.
    QList<QWidget*> order{picStatus};
    for (std::size_t i = 0; i < txtFunc.size(); ++i)
        order << txtFunc[i] << txtData1[i];
    order << Command1 << Command2 << lblInfo[0] << lblInfo[1] << lblInfo[2] << chkTip << cmbSRPowerON << Combo1
          << cmdMSRFC << cmdOK;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmStatus::lblInfoClick(int index)
{
    // An index outside the three tools is ignored, leaving the current tool as it is.
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        shpSel[k]->setVisible(i == index);
        lblInfo[k]->setChecked(i == index);
    }
    mTool = index;
}

void frmStatus::Command1Click()
{
    if (!prompter().yesNo(QStringLiteral("Standard setzen ?")))
        return;
    // On yes, every cell is replaced, so all rows are stored; the labels are unchanged and are not
    // redrawn.
    setStandardStatus(mStatusMatrix);
    storeRows(0, kMacroCount - 1);
    DrawStatusGrid(true);
}

void frmStatus::Command2Click()
{
    if (!prompter().yesNo(QStringLiteral("Alles Neutral setzen ?")))
        return;
    setNeutralStatus(mStatusMatrix);
    storeRows(0, kMacroCount - 1);
    DrawStatusGrid(true);
}

void frmStatus::Command3Click()
{
    if (showMacroControlListing)
        showMacroControlListing();
}

void frmStatus::cmdMSRFCClick()
{
    // A modal editor on the stack; exec blocks until it is closed.
    frmMacroSRFC editor(state_, this);
    editor.exec();
}

void frmStatus::cmdOKClick()
{
    // Marked modified even when nothing changed; if closeEvent refuses, the flag stays set and the
    // window stays open.
    state_.ProjectModified = true;
    close();
}

void frmStatus::storeRows(int first, int last)
{
    // The project is marked modified only when storeStatusRows reports a change.
    if (storeStatusRows(state_.ProjectData, mStatusMatrix, first, last))
        state_.ProjectModified = true;
}

void frmStatus::closeEvent(QCloseEvent* event)
{
    // The first invalid box in row order, Func before Data1, gets the message, focus and
    // selection.
    if (const std::optional<BusByteBox> invalid = invalidBusByteBox()) {
        QLineEdit* box = invalid->box;
        prompter().warn(invalidBusByteMessage(invalid->macro, invalid->data, box->text()));
        box->setFocus();
        box->selectAll();
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // Every change is in the project already; what is left is to drop value
    // bits whose mask bit is clear.
    if (normaliseStatusWords(state_.ProjectData))
        state_.ProjectModified = true;
    if (mToolTip)
        mToolTip->Destroy();
    event->accept();
}

void frmStatus::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only on gaining activation: the window takes in what other windows changed and gives the
    // grid focus so keys write cells again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        followProject();
        picStatus->setFocus();
    }
}

void frmStatus::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, any move over the bare window hides the balloon.
    disableToolTip();
    QWidget::mouseMoveEvent(event);
}

bool frmStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblSelInfo && event->type() == QEvent::MouseMove) {
        disableToolTip();
        // Returning false lets the label still receive the move.
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The bus byte boxes are the line edits filtered here; a true result swallows the key.
    if (box && event->type() == QEvent::KeyPress)
        return busByteKeyPress(static_cast<QKeyEvent*>(event));
    if (box && event->type() == QEvent::KeyRelease)
        busByteKeyUp(box);
    return QWidget::eventFilter(watched, event);
}

void frmStatus::disableToolTip()
{
    // mToolTip is null until setUpToolTip has run.
    if (mToolTip)
        mToolTip->setEnabled(false);
}

} // namespace ordel
