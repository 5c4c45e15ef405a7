/*
 * Builds the Pronto raw hex entry dialog and links it to the shared IR editor state. The
 * constructor reads the slot and the two texts from irEditorState(). txtCCFDataChange keeps the
 * entry box to what FilterCcfInput lets through, and VSAdrAreaChange writes each slot change
 * straight into IrExchangeIndex. CmdOKClick hands the text to StoreProntoCode and copies the two
 * texts back only when that succeeds. reject sets IrExchangeIndex to -1, which is how the caller
 * learns of a cancel.
 */
#include "editors/frm_ccf_add.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "ir/ir_editor_state.h"
#include "ir/pronto_ccf.h"
#include "model/project_data.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

using form::label;
using form::make;
using form::place;

// Both text boxes share one column and size: at most 16 characters, 160 by 21 px at x 152.
QLineEdit* textBox(QWidget* parent, const char* name, int top)
{
    auto* box = make<QLineEdit>(parent, QString::fromLatin1(name));
    box->setMaxLength(16);
    place(box, 2280, top, 2400, 315);
    return box;
}

} // namespace

frmCCFAdd::frmCCFAdd(ProjectData& data, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , data_(data)
{
    setObjectName(QStringLiteral("frmCCFAdd"));
    setWindowTitle(QStringLiteral("Pronto .CCF Data Format (Hex Raw)"));
    // 8400 by 5400 twips is 560 by 360 pixels.
    setFixedSize(twipsToPx(8400), twipsToPx(5400));
    createControls();
    connect(VSAdrArea, &QScrollBar::valueChanged, this, &frmCCFAdd::VSAdrAreaChange);
    connect(txtCCFData, &QPlainTextEdit::textChanged, this, &frmCCFAdd::txtCCFDataChange);
    connect(CmdOK, &QPushButton::clicked, this, &frmCCFAdd::CmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCCFAdd::reject);

    SetFormLanguage(this, QStringLiteral("frmCCFAdd"), LanguageId() == 0);
    // The boxes are named after the labels beside them.
    Label3->setBuddy(txtAdrArea);
    form::setAccessibleName(VSAdrArea, form::nameOf(Label3));
    Label1->setBuddy(txtIRText1);
    Label2->setBuddy(txtIRText2);
    lblZEVIRDataCaption->setBuddy(txtCCFData);
    const IrEditorState& editor = irEditorState();
    // IrExchangeIndex counts from 0 and the shown number from 1, so index 4 shows 5 and sets the
    // bar to -5. The bar is already connected, so a change here runs VSAdrAreaChange, which writes
    // the number the bar clamped to back to IrExchangeIndex.
    const int number = editor.IrExchangeIndex + 1;
    txtAdrArea->setText(QString::number(number));
    VSAdrArea->setValue(-number);
    txtIRText1->setText(editor.IrExchangeText1);
    txtIRText2->setText(editor.IrExchangeText2);

    form::centreOnScreen(this);
}

frmCCFAdd::~frmCCFAdd() = default;

void frmCCFAdd::createControls()
{
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral(" IR Befehl Index"));
    place(Label3, 120, 120, 2100, 315);
    txtAdrArea = make<QLineEdit>(this, QStringLiteral("txtAdrArea"));
    txtAdrArea->setReadOnly(true);
    txtAdrArea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form::setBold(txtAdrArea);
    txtAdrArea->setText(QStringLiteral("1"));
    place(txtAdrArea, 2280, 120, 900, 315);
    // The upper arrow raises the number: the bar runs from -96 at the top
    // to -1 at the bottom and shows the number without its sign.
    VSAdrArea = make<QScrollBar>(this, QStringLiteral("VSAdrArea"));
    VSAdrArea->setOrientation(Qt::Vertical);
    // 96 slots: value -1 is number 1 (index 0), and -96 is number 96 (index 95).
    VSAdrArea->setRange(-96, -1);
    place(VSAdrArea, 3180, 60, 255, 435);

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral(" Hersteller/Model"));
    place(Label1, 120, 600, 2100, 315);
    txtIRText1 = textBox(this, "txtIRText1", 600);
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral(" IR Funktion"));
    place(Label2, 120, 1020, 2100, 315);
    txtIRText2 = textBox(this, "txtIRText2", 1020);

    lblZEVIRDataCaption = form::heading(this, QStringLiteral("lblZEVIRDataCaption"),
                                        QStringLiteral(" Eingabe Phillips Pronto-Daten  (RAW-Format hex, copy+paste)"));
    place(lblZEVIRDataCaption, 120, 1500, 8160, 255);
    txtCCFData = make<QPlainTextEdit>(this, QStringLiteral("txtCCFData"));
    // Tab moves on to the buttons, as from every other control (the entry
    // filter drops a tab character anyway).
    txtCCFData->setTabChangesFocus(true);
    place(txtCCFData, 120, 1755, 8160, 2700);

    CmdOK = form::button(this, QStringLiteral("CmdOK"), QStringLiteral("OK"));
    form::setBold(CmdOK);
    place(CmdOK, 6780, 4620, 1500, 495);
    cmdCancel = form::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Abbrechen"));
    place(cmdCancel, 120, 4620, 1500, 495);
}

void frmCCFAdd::VSAdrAreaChange()
{
    // A value of -12 shows 12 and stores index 11.
    const int number = -VSAdrArea->value();
    txtAdrArea->setText(QString::number(number));
    irEditorState().IrExchangeIndex = static_cast<int16_t>(number - 1);
}

void frmCCFAdd::txtCCFDataChange()
{
    // setPlainText below emits textChanged again; this flag stops that second pass.
    if (filtering_)
        return;
    const QString text = txtCCFData->toPlainText();
    const QString kept = FilterCcfInput(text);
    if (kept == text)
        return;
    // Keep the caret where it was, less the characters dropped before it.
    QTextCursor cursor = txtCCFData->textCursor();
    // Counts the characters before the caret that survive the filter. If 2 of the 7 are dropped,
    // the caret goes to 5, and never past the end of the kept text.
    const int before = int(FilterCcfInput(text.left(cursor.position())).size());
    filtering_ = true;
    txtCCFData->setPlainText(kept);
    filtering_ = false;
    cursor = txtCCFData->textCursor();
    cursor.setPosition(std::min(before, int(kept.size())));
    txtCCFData->setTextCursor(cursor);
}

void frmCCFAdd::CmdOKClick()
{
    // The box's lines end with LF; the text is read as typed on a CR LF system.
    QString text = txtCCFData->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    IrEditorState& editor = irEditorState();
    QString errText;
    // On failure the error is shown and the dialog stays open. The index and both texts stay as
    // they were, since the texts are copied only after a successful store.
    if (!StoreProntoCode(data_, editor.IrExchangeIndex, toCp1252(text), errText)) {
        prompter().error(errText);
        return;
    }
    editor.IrExchangeText1 = txtIRText1->text();
    editor.IrExchangeText2 = txtIRText2->text();
    accept();
}

void frmCCFAdd::reject()
{
    // -1 tells the caller the user cancelled; OK leaves the chosen slot in place.
    irEditorState().IrExchangeIndex = -1;
    QDialog::reject();
}

} // namespace ordel
