/*
 * Builds the KNX allocation editor. Its block tabs show pages of kRows value rows for one block
 * under a sub-address header; its list tab shows the address list as text, with print and save
 * buttons. The constructor copies ProjectData into ProjectBackup before any change so
 * Command2Click can restore it, and every row or sub-address choice is written straight into
 * state_.ProjectData.KnxValueTables. SelectEIBTab sets up the page for the tab, ShowEIBTab fills
 * the rows, and MarkEIBRows and CheckEIBSubAddresses redraw the warnings after changes.
 * mSuppressEvents is held true while code moves controls, so their signals are not taken as user
 * choices.
 */
#include "editors/frm_eibex.h"

#include "app/pictures.h"
#include "app/report_actions.h"
#include "app/report_printer.h"
#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/ole_color.h"
#include "controls/register_tab.h"
#include "controls/twips.h"
#include "dialogs/file_dialog.h"
#include "knx/knx_allocation_texts.h"
#include "model/file_dialog_setup.h"
#include "model/knx_address_list.h"
#include "model/project_state.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QScopedValueRollback>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace ordel {
namespace {

// Line end of the list text kept in list_; the text box gets LF instead.
const QString kCrLf = QStringLiteral("\r\n");
// Each row sits 540 twips (36 px) below the previous one.
constexpr int kRowPitch = 540;
// Both value lists stop at 254.
constexpr int kLastValue = 254; // 255 is never offered

// Qt tries the families in order; the form's own family comes last as a fallback.
QFont formFont(const QFont& base, double points, bool bold)
{
    QFont f = base;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans"), base.family()});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Shows or hides only when the control is not already so.
void setShown(QWidget* w, bool shown)
{
    if (w->isHidden() == shown)
        w->setVisible(shown);
}

// Places w at its twips and returns it.
template <class W>
W* placed(W* w, int left, int top, int width, int height)
{
    form::place(w, left, top, width, height);
    return w;
}

QLabel* label(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    return placed(form::label(parent, name, QString()), left, top, width, height);
}

QLabel* warningPicture(QWidget* parent, const QString& name, int left, int top)
{
    // A 24 px warning icon in a 480-twip (32 px) square, hidden until a check shows it.
    QLabel* l = form::picture(parent, name, parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    placed(l, left, top, 480, 480)->hide();
    return l;
}

// A red frame drawn around a control; clicks go through it.
ShapeRect* redFrame(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* f = new ShapeRect(Qt::red, 3, parent);
    f->setObjectName(name);
    placed(f, left, top, width, height)->hide();
    return f;
}

// A drop-down list as high as its style draws it, shown in expert mode only.
QComboBox* dropDownList(QWidget* parent, const QString& name, int left, int top, int width)
{
    QComboBox* c = form::dropDown(parent, name);
    // Position and width come from twips; the height comes from the style's size hint.
    c->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), c->sizeHint().height());
    c->hide();
    return c;
}

QString threeDigits(int value)
{
    // 7 gives "007" and 254 gives "254".
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

frmEIBEx::frmEIBEx(ProjectState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmEIBEx"));
    setWindowTitle(QStringLiteral("EIB/KNX allocation"));
    setFixedSize(twipsToPx(9750), twipsToPx(6090));
    createControls();

    // Kept as members; cmdEIBListSaveClick and cmdPrintEIBListClick call them instead of opening
    // the dialog or printer themselves.
    chooseTextFilePath = [this] {
        return ShowFileDialog(this, true, QStringLiteral("Textfile"),
                              fileTypePair(QStringLiteral("Textfile (*.txt)"), QStringLiteral("*.txt")),
                              QStringLiteral("*.txt"));
    };
    // A null printer is passed on unchanged; only a real one gets the document name.
    openPrinter = [](QString* errorText) {
        std::unique_ptr<QPrinter> printer = openDefaultPrinter(errorText);
        if (printer)
            printer->setDocName(QStringLiteral("EIB/KNX allocation"));
        return printer;
    };

    // Loading.
    SetFormLanguage(this, QStringLiteral("frmEIBEx"), LanguageId() == 0);
    // The backup is taken before any edit. fillLists runs under suppression so adding items
    // triggers no handler.
    mSuppressEvents = true;
    state_.ProjectBackup = state_.ProjectData;
    fillLists();
    mSuppressEvents = false;
    EIBTab1->setTabCount(kKnxTabCount);
    for (int tab = 1; tab <= kKnxTabCount; ++tab)
        EIBTab1->SetTabCaption(tab, knxTabCaption(tab));
    // Tab indexes count from 1; the first page is built here directly rather than through
    // TabClick.
    EIBTab1->setSelectTabIndex(1);
    SelectEIBTab();

    form::centreOnScreen(this);
    // Fires once, 500 ms after opening; Timer1Timer stops it.
    Timer1->start();
}

frmEIBEx::~frmEIBEx() = default;

void frmEIBEx::createControls()
{
    setFont(formFont(font(), 8.25, false));

    EIBTab1 = new RegisterTab(this);
    EIBTab1->setObjectName(QStringLiteral("EIBTab1"));
    form::place(EIBTab1, 120, 60, 9495, 5415);
    connect(EIBTab1, &RegisterTab::TabClick, this, [this] { SelectEIBTab(); });

    picEIBHead = new QWidget(EIBTab1);
    picEIBHead->setObjectName(QStringLiteral("picEIBHead"));
    form::place(picEIBHead, 300, 420, 9015, 435);
    lblEIBHeadCaption = label(picEIBHead, QStringLiteral("lblEIBHeadCaption"), 0, 60, 5295, 375);
    lblEIBHeadCaption->setFont(formFont(font(), 12, true));
    form::setTextColour(lblEIBHeadCaption, colorFromOle(sysColor::GrayText));
    shpEIBAdrLo = redFrame(picEIBHead, QStringLiteral("shpEIBAdrLo"), 7500, 0, 1035, 435);
    lblEIBHeadAdr = label(picEIBHead, QStringLiteral("lblEIBHeadAdr"), 6000, 120, 1995, 315);
    lblEIBHeadAdr->setFont(formFont(font(), 9.75, true));
    cmdEIBAdrLo = dropDownList(picEIBHead, QStringLiteral("cmdEIBAdrLo"), 7560, 60, 915);
    connect(cmdEIBAdrLo, &QComboBox::activated, this, [this] { cmdEIBAdrLoClick(); });
    imgWarn2 = warningPicture(picEIBHead, QStringLiteral("imgWarn2"), 8580, 0);

    picEIBSelect = new QWidget(EIBTab1);
    picEIBSelect->setObjectName(QStringLiteral("picEIBSelect"));
    form::place(picEIBSelect, 240, 900, 9015, 4395);
    VSEIB1 = new QScrollBar(Qt::Vertical, picEIBSelect);
    VSEIB1->setObjectName(QStringLiteral("VSEIB1"));
    form::place(VSEIB1, 8745, 0, 255, 4365);
    // SelectEIBTab sets the range for each block; one step is one page of rows.
    VSEIB1->setRange(0, 0);
    VSEIB1->setSingleStep(1);
    VSEIB1->setPageStep(1);
    // Ignored while suppressed; SelectEIBTab and others call ShowEIBTab themselves.
    connect(VSEIB1, &QScrollBar::valueChanged, this, [this] {
        if (!mSuppressEvents)
            ShowEIBTab();
    });

    const QFont rowFont = formFont(font(), 9.75, true);
    for (int j = 0; j < kRows; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // For row 3, top is 1620: the frame is at 1680, the labels at 1800, and the separator at
        // 2160.
        const int top = kRowPitch * j;
        const QString item = QStringLiteral("_%1").arg(j);
        shpEIBValue[i] = redFrame(picEIBSelect, QStringLiteral("shpEIBValue") + item, 6660, 60 + top, 1935, 435);
        lblNumber[i] = label(picEIBSelect, QStringLiteral("lblNumber") + item, 60, 180 + top, 315, 255);
        lblNumber[i]->setAlignment(Qt::AlignCenter);
        lblNumber[i]->setFont(rowFont);
        lblEIBFuncname[i] =
            label(picEIBSelect, QStringLiteral("lblEIBFuncname") + item, 420, 180 + top, 5775, 195);
        lblEIBFuncname[i]->hide();
        imgWarn[i] = warningPicture(picEIBSelect, QStringLiteral("imgWarn") + item, 6300, 120 + top);
        lblEIBValue[i] = label(picEIBSelect, QStringLiteral("lblEIBValue") + item, 6720, 180 + top, 1935, 255);
        // The drop-down list lies over the value label; in expert mode the list shows instead of
        // just the label.
        cmdEIBValue[i] = dropDownList(picEIBSelect, QStringLiteral("cmdEIBValue") + item, 6720, 120 + top, 1815);
        connect(cmdEIBValue[i], &QComboBox::activated, this, [this, j] { cmdEIBValueClick(j); });
        auto* line = new QFrame(picEIBSelect);
        line->setObjectName(QStringLiteral("lineSeperator") + item);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        QPalette p = line->palette();
        p.setColor(QPalette::WindowText, colorFromOle(sysColor::ButtonShadow));
        line->setPalette(p);
        line->setGeometry(0, twipsToPx(540 + top), twipsToPx(8760), 1);
        lineSeperator[i] = line;
    }

    txtEIBList = new QPlainTextEdit(EIBTab1);
    txtEIBList->setObjectName(QStringLiteral("txtEIBList"));
    txtEIBList->setReadOnly(true);
    // Read-only, but the text can still be selected and copied.
    txtEIBList->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtEIBList->setLineWrapMode(QPlainTextEdit::NoWrap);
    form::setAccessibleName(txtEIBList, knxTabCaption(kKnxListTab));
    txtEIBList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEIBList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEIBList->setFont(formFont(font(), 9.75, false));
    form::place(txtEIBList, 180, 420, 9135, 4155);
    txtEIBList->hide();

    cmdPrintEIBList = form::button(EIBTab1, QStringLiteral("cmdPrintEIBList"), QStringLiteral("Drucken (Std Printer)"));
    form::place(cmdPrintEIBList, 5280, 4740, 1935, 435);
    cmdPrintEIBList->setIcon(pictures::printIcon());
    connect(cmdPrintEIBList, &QPushButton::clicked, this, &frmEIBEx::cmdPrintEIBListClick);
    cmdEIBListSave = form::button(EIBTab1, QStringLiteral("cmdEIBListSave"), QStringLiteral("Speichern (txt)"));
    form::place(cmdEIBListSave, 7380, 4740, 1935, 435);
    cmdEIBListSave->setIcon(pictures::saveIcon());
    connect(cmdEIBListSave, &QPushButton::clicked, this, &frmEIBEx::cmdEIBListSaveClick);

    Command2 = form::button(this, QStringLiteral("Command2"), QStringLiteral("Abbrechen"));
    form::place(Command2, 120, 5580, 1455, 375);
    connect(Command2, &QPushButton::clicked, this, &frmEIBEx::Command2Click);
    chkExpertMode = new QCheckBox(QStringLiteral("Expert Mode (manuelle zuordnung)"), this);
    chkExpertMode->setObjectName(QStringLiteral("chkExpertMode"));
    form::place(chkExpertMode, 1680, 5640, 3015, 255);
    connect(chkExpertMode, &QCheckBox::toggled, this, &frmEIBEx::chkExpertModeClick);
    cmdResetValues = form::button(this, QStringLiteral("cmdResetValues"), QString::fromUtf8("Werte zurücksetzen"));
    form::place(cmdResetValues, 4740, 5580, 1875, 375);
    connect(cmdResetValues, &QPushButton::clicked, this, &frmEIBEx::cmdResetValuesClick);
    Command1 = form::button(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    form::place(Command1, 8400, 5580, 1215, 375);
    Command1->setFont(formFont(font(), 8.25, true));
    connect(Command1, &QPushButton::clicked, this, &frmEIBEx::Command1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmEIBEx::Timer1Timer);
}

void frmEIBEx::fillLists()
{
    // Items 0 to 254 with data equal to their index, which showValues relies on in
    // setCurrentIndex(v). The sub-address list holds 1 to 254, so a count above kLastValue means
    // it has the extra entry.
    for (QComboBox* list : cmdEIBValue) {
        list->clear();
        for (int v = 0; v <= kLastValue; ++v)
            list->addItem(knxValueText(v), v);
    }
    cmdEIBAdrLo->clear();
    for (int v = 1; v <= kLastValue; ++v)
        cmdEIBAdrLo->addItem(threeDigits(v), v);
}

int frmEIBEx::currentBlock() const
{
    // A tab with no block info maps to 0, the list tab.
    const int tab = EIBTab1->CurrentTabIndex();
    return knxBlockInfo(tab) ? tab : 0;
}

void frmEIBEx::SelectEIBTab()
{
    {
        // The suppression covers only the setup; ShowEIBTab sets its own.
        const QScopedValueRollback quiet(mSuppressEvents, true);
        const int block = currentBlock();
        // Page 0 is set before and after the range change, so the new block opens on its first
        // page.
        VSEIB1->setValue(0);
        setShown(txtEIBList, block == 0);
        setShown(picEIBSelect, block != 0);
        setShown(picEIBHead, block != 0);
        VSEIB1->setRange(0, knxLastPage(block));
        VSEIB1->setValue(0);
        if (block == 0) {
            // Rebuilt each time the list tab opens, from the current tables, so it includes
            // unsaved edits. list_ keeps the cp1252 CR LF form for printing and saving.
            list_ = BuildKnxAddressList(state_.ProjectData);
            QString shown = fromCp1252(list_);
            shown.replace(kCrLf, QStringLiteral("\n"));
            txtEIBList->setPlainText(shown);
        }
        for (QPushButton* b : {cmdPrintEIBList, cmdEIBListSave}) {
            setShown(b, block == 0);
            // Raised above the panels and list box, whose areas overlap the buttons.
            b->raise();
        }
    }
    ShowEIBTab();
}

void frmEIBEx::ShowEIBTab()
{
    const QScopedValueRollback quiet(mSuppressEvents, true);
    const int block = currentBlock();
    if (block != 0) {
        const bool expert = chkExpertMode->isChecked();
        showSubAddress(block);
        lblEIBHeadAdr->setText(knxHeadAddress(state_.ProjectData.KnxValueTables, block, !expert));
        setShown(cmdEIBAdrLo, expert);
        lblEIBHeadCaption->setText(knxHeadCaption(block));
        const QString tab = knxTabCaption(block);
        form::nameRowControl(cmdEIBAdrLo, tab, lblEIBHeadAdr->text());
        form::setAccessibleName(VSEIB1, lblEIBHeadCaption->text());

        // The number of rows in use depends only on the block's count, not on the page.
        const int rowsInUse = std::min(kRows, knxBlockInfo(block)->counting);
        for (int j = 0; j < kRows; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // Entries count from 1 across pages: row 0 on page 2 is entry 2*kRows+1.
            const int entry = VSEIB1->value() * kRows + j + 1;
            const bool used = j < rowsInUse;
            lblNumber[i]->setText(QString::number(entry));
            lblEIBFuncname[i]->setText(used ? knxEntryName(state_.ProjectData, block, entry) : QString());
            for (QWidget* w : std::initializer_list<QWidget*>{lblNumber[i], lblEIBFuncname[i], lblEIBValue[i],
                                                              lineSeperator[i]})
                setShown(w, used);
            setShown(cmdEIBValue[i], used && expert);
            // Every row's list is named, even while hidden.
            form::nameRowControl(cmdEIBValue[i], form::numberedName(tab, entry), LanguageText(910));
        }
        showValues(block);
    }
    MarkEIBRows();
    CheckEIBSubAddresses();
}

// The sub-address list shows the block's sub-address. One the list does not
// offer (0, 255) is shown as it stands, in an entry of its own at the top;
// choosing that entry changes nothing.
void frmEIBEx::showSubAddress(int block)
{
    const int stored = knxSubAddress(state_.ProjectData.KnxValueTables, block);
    const bool offered = stored >= 1 && stored <= kLastValue;
    // The extra entry from the last block shown is removed first, so findData indexes line up with
    // values again.
    const bool hasOwnEntry = cmdEIBAdrLo->count() > kLastValue;
    if (hasOwnEntry)
        cmdEIBAdrLo->removeItem(0);
    if (offered) {
        cmdEIBAdrLo->setCurrentIndex(0);
        cmdEIBAdrLo->setCurrentIndex(cmdEIBAdrLo->findData(stored));
        return;
    }
    // A stored 0 shows as "000" in its own entry; cmdEIBAdrLoClick rejects it if it is chosen.
    cmdEIBAdrLo->insertItem(0, threeDigits(stored), stored);
    cmdEIBAdrLo->setCurrentIndex(0);
}

void frmEIBEx::showValues(int block)
{
    const auto values = knxBlockValues(state_.ProjectData.KnxValueTables, block);
    bool invalidShown = false;
    for (int j = 0; j < kRows; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (lblNumber[i]->isHidden())
            continue;
        const int entry = lblNumber[i]->text().toInt();
        // Entries beyond the values the block has show 0.
        const int v = entry >= 1 && entry <= int(values.size()) ? values[static_cast<std::size_t>(entry - 1)] : 0;
        // A stored value past the list's last item selects item 0 and warns, while the label still
        // shows knxValueText of the stored value.
        if (v > cmdEIBValue[i]->count() - 1) {
            invalidShown = true;
            cmdEIBValue[i]->setCurrentIndex(0);
        } else {
            cmdEIBValue[i]->setCurrentIndex(v);
        }
        lblEIBValue[i]->setText(knxValueText(v));
    }
    if (invalidShown)
        warnInvalidValue();
}

void frmEIBEx::warnInvalidValue()
{
    // The warning is shown at most once per opening of the dialog.
    if (invalidValueWarned_)
        return;
    invalidValueWarned_ = true;
    prompter().warn(QStringLiteral("EIBwerte stimmen nicht !") + kCrLf +
                    QStringLiteral("Bitte klicken sie auf Button 'Werte zurücksetzen'"));
}

void frmEIBEx::MarkEIBRows()
{
    const KnxValueTables& t = state_.ProjectData.KnxValueTables;
    const int block = currentBlock();
    for (int j = 0; j < kRows; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // Hidden rows and the list tab get neither mark.
        if (lblNumber[i]->isHidden() || block == 0) {
            setShown(imgWarn[i], false);
            setShown(shpEIBValue[i], false);
            continue;
        }
        const int entry = lblNumber[i]->text().toInt();
        // A red frame marks a duplicate; the warning icon marks a value other than the default.
        setShown(shpEIBValue[i], isKnxDuplicate(t, block, entry));
        setShown(imgWarn[i], !isKnxDefault(t, block, entry));
    }
}

void frmEIBEx::CheckEIBSubAddresses()
{
    const KnxValueTables& t = state_.ProjectData.KnxValueTables;
    if (const int block = currentBlock(); block != 0) {
        setShown(imgWarn2, !isKnxSubAddressDefault(t, block));
        imgWarn2->update();
    }
    // The conflict check covers all blocks. The address text turns red always, but the red frame
    // appears only in expert mode, where the list is shown.
    if (hasKnxSubAddressConflict(t)) {
        form::setTextColour(lblEIBHeadAdr, Qt::red);
        setShown(shpEIBAdrLo, chkExpertMode->isChecked());
    } else {
        setShown(shpEIBAdrLo, false);
        form::setTextColour(lblEIBHeadAdr, colorFromOle(sysColor::ButtonText));
    }
}

bool frmEIBEx::ValidateEIBTable()
{
    // Kept for the message in Command1Click.
    validation_ = ordel::ValidateEIBTable(state_.ProjectData.KnxValueTables);
    mValidationText = validation_.text;
    return validation_.valid();
}

void frmEIBEx::SetEIBValue(int index, uint8_t value)
{
    // index counts from 0 and the entry from 1. Only the marks are redrawn; the value label is not
    // updated here.
    setKnxValue(state_.ProjectData.KnxValueTables, currentBlock(), index + 1, value);
    MarkEIBRows();
}

void frmEIBEx::cmdEIBValueClick(int index)
{
    if (mSuppressEvents || index < 0 || index >= kRows)
        return;
    QComboBox* list = cmdEIBValue[static_cast<std::size_t>(index)];
    if (list->count() == 0 || list->currentIndex() < 0)
        return;
    // The entry comes from the number label, so the page counts: row 2 on page 1 is entry kRows+3.
    const int entry = lblNumber[static_cast<std::size_t>(index)]->text().toInt();
    SetEIBValue(entry - 1, static_cast<uint8_t>(list->currentData().toInt()));
}

void frmEIBEx::cmdEIBAdrLoClick()
{
    const int block = currentBlock();
    if (mSuppressEvents || cmdEIBAdrLo->count() == 0 || cmdEIBAdrLo->currentIndex() < 0 || block == 0)
        return;
    const int v = cmdEIBAdrLo->currentData().toInt();
    // The extra entry for 0 or 255 is rejected here, so choosing it changes nothing.
    if (v < 1 || v > kLastValue)
        return;
    setKnxSubAddress(state_.ProjectData.KnxValueTables, block, static_cast<uint8_t>(v));
    // Removing item 0 shifts the current index; suppression keeps that change quiet.
    if (cmdEIBAdrLo->count() > kLastValue) {
        // The stored value the list did not offer is gone now.
        const QScopedValueRollback quiet(mSuppressEvents, true);
        cmdEIBAdrLo->removeItem(0);
    }
    CheckEIBSubAddresses();
}

void frmEIBEx::chkExpertModeClick()
{
    if (!mSuppressEvents)
        ShowEIBTab();
}

void frmEIBEx::cmdResetValuesClick()
{
    const int block = currentBlock();
    if (block == 0)
        return;
    const QString question = EIBTab1->GetTabCaption(EIBTab1->SelectTabIndex()).trimmed() + QLatin1Char(' ') +
                             LanguageText(905) + QStringLiteral(" ?");
    if (!prompter().yesNo(question))
        return;
    // ShowEIBTab then redraws the values and both kinds of mark.
    ResetKnxBlock(state_.ProjectData.KnxValueTables, block);
    ShowEIBTab();
}

void frmEIBEx::Command1Click()
{
    if (!ValidateEIBTable()) {
        prompter().warn(KnxFailureMessage(validation_));
        return;
    }
    // The tables were already changed in place; OK only flags the project as modified.
    state_.ProjectModified = true;
    accept();
}

// Cancel leaves even when the table as it was on opening does not pass the
// rules: the user asked for that table back.
void frmEIBEx::Command2Click()
{
    if (!prompter().yesNo(LanguageText(909) + QStringLiteral(" ?")))
        return;
    // Restores all of ProjectData, not only the KNX tables. It calls QDialog::reject directly,
    // because the overridden reject would ask again.
    state_.ProjectData = state_.ProjectBackup;
    QDialog::reject();
}

void frmEIBEx::reject()
{
    // Esc and the close box go through the same question; answering no keeps the dialog open.
    Command2Click();
}

void frmEIBEx::Timer1Timer()
{
    // SelectedKnxFunction counts blocks from 0 and tabs from 1. A value out of range leaves the
    // first tab.
    const int32_t selected = state_.SelectedKnxFunction;
    if (selected >= 0 && selected < kKnxBlockCount) {
        EIBTab1->setSelectTabIndex(selected + 1);
        SelectEIBTab();
    }
    Timer1->stop();
}

void frmEIBEx::cmdPrintEIBListClick()
{
    // The button shows only on the list tab, where list_ has just been built.
    PrintReportAfterQuestion(LanguageText(912) + QStringLiteral(" ?"), list_, txtEIBList->font(), openPrinter);
}

void frmEIBEx::cmdEIBListSaveClick()
{
    // Without a chooser, the empty path goes to SaveReportFile as it is.
    const QString path = chooseTextFilePath ? chooseTextFilePath() : QString();
    SaveReportFile(path, list_, LanguageText(913) + QStringLiteral(" ."), LanguageText(914) + QStringLiteral(" ."));
}

void showKnxAllocationEditor(QWidget* owner)
{
    // Modal and on the stack. The result is not read, because OK has already left its changes in
    // projectState() and Cancel has restored the backup.
    frmEIBEx editor(projectState(), owner);
    editor.exec();
}

} // namespace ordel
