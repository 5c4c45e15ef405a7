// Learning codes through the module: one row, or every named row from the
// selected one on.
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "ir/ir_code_record.h"
#include "ir/ir_editor_state.h"
#include "ir/ir_editor_texts.h"
#include "ir/ir_learning.h"
#include "link/com_port.h"
#include "link/link_state.h"
#include "model/project_state.h"
#include "text/language_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace ordel {
namespace {

// Red for prompts and failures, green for a learned code.
const QColor kRed(200, 0, 0);
const QColor kGreen(0, 0xC0, 0);

void setStatus(QLabel* status, const QString& text, const QColor& colour)
{
    status->setText(text);
    form::setTextColour(status, colour);
}

} // namespace

void frmIRControl::showHexView(const QByteArray& code)
{
    // The code's hex text, decoded as Latin-1 with line ends reduced to newlines for the view.
    QString text = QString::fromLatin1(IrHexViewText(code));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text5->setPlainText(text);
}

void frmIRControl::hideLearnAnimation()
{
    tmrIRLearnAni->stop();
    imgIRClick1->hide();
    imgIRClick2->hide();
}

void frmIRControl::storeLearnedCode(int r, const QString& fn, const QByteArray& code, bool run)
{
    // Status and picture are set before the slot is written; the port is purged before the code is
    // stored.
    setStatus(lblIRStatus, IrLearnedText(fn, run), kGreen);
    setRowPicture(r, 0, true);
    if (beep)
        beep();
    PurgeComPort(linkState().ModuleComHandle);
    SetIRCodeBytes(project_.ProjectData, r, code);
    showHexView(code);
}

void frmIRControl::cmdIRCLearnClick()
{
    if (busy_)
        return;
    // The checks run before any state changes: a closed link, then a row with no function text,
    // then the user's answer; each one ends the handler without touching the slot.
    if (!linkOpen()) {
        prompter().error(LanguageText(969) + QStringLiteral(" !"));
        return;
    }
    const int r = tlbZEVIRData->ListIndex();
    const QString fn = rowFunctionText(r);
    if (fn.isEmpty()) {
        prompter().warn(LanguageText(970) + QStringLiteral(" !"));
        return;
    }
    if (!prompter().yesNo(IrLearnOneQuestion(fn)))
        return;
    lblIRStatus->setText(LanguageText(973));
    beginLongOperation(true);
    linkState().LearnAbortFlag = false;
    // The slot keeps its code until a new one has arrived, so a failed or
    // stopped learn loses nothing.
    setRowPicture(r, 2, true);
    // The row flashes while LearnIRCode waits for a code, in the learn mode named by the row's
    // Caption2 text.
    tlbZEVIRData->setImageFlash(r, true);
    tlbZEVIRData->setFlash(true);
    setStatus(lblIRStatus, IrLearnPromptText(fn, r, false), kRed);
    tmrIRLearnAni->start();

    const QByteArray code = LearnIRCode(IrLearnModeOfText(tlbZEVIRData->Caption2(r)));
    tlbZEVIRData->setImageFlash(r, false);
    tlbZEVIRData->setFlash(false);

    // An empty result is a failure: picture 1 and a warning, and the slot's old code stays.
    if (code.isEmpty()) {
        setStatus(lblIRStatus, IrLearnFailedStatusText(fn, false), kRed);
        setRowPicture(r, 1, true);
        prompter().warn(IrLearnFailedText());
        hideLearnAnimation();
        endLongOperation();
        return;
    }
    storeLearnedCode(r, fn, code, false);
    hideLearnAnimation();
    // Replaces the green text that storeLearnedCode set.
    lblIRStatus->setText(QStringLiteral("OK ") + fn);
    endLongOperation();
    // If STOP was pressed during a single learn that still returned a code, that code is kept;
    // only the warning follows.
    if (linkState().LearnAbortFlag)
        prompter().warn(IrLearnStoppedText(false));
}

void frmIRControl::cmdIRCLearnAllClick()
{
    if (busy_)
        return;
    if (!linkOpen()) {
        prompter().error(LanguageText(981) + QStringLiteral(" !"));
        return;
    }
    if (!prompter().yesNo(LanguageText(982) + QStringLiteral(" ? ")))
        return;
    lblIRStatus->setText(LanguageText(983));
    beginLongOperation(true);
    linkState().LearnAbortFlag = false;
    // Starts at the selected row; with no selection (-1) it starts at row 0.
    const int start = std::max(0, tlbZEVIRData->ListIndex());
    tmrIRLearnAni->start();

    // learnRunRow returns false only after STOP, so failures and skipped rows do not end the run.
    for (int r = start; r < kIrSlotCount; ++r)
        if (!learnRunRow(r))
            break;

    hideLearnAnimation();
    endLongOperation();
    if (linkState().LearnAbortFlag)
        prompter().warn(IrLearnStoppedText(true));
    tlbZEVIRData->setListIndex(0);
}

bool frmIRControl::learnRunRow(int r)
{
    // The same row is learned again for as long as the user answers Yes after a failure; No leaves
    // picture 1 on the row and moves on.
    for (;;) {
        tlbZEVIRData->setListIndex(r);
        // A row without function text is passed over and keeps its code.
        const QString fn = rowFunctionText(r);
        if (fn.isEmpty())
            return true;
        const int mode = IrLearnModeOfText(tlbZEVIRData->Caption2(r));
        setRowPicture(r, 2, true);
        setStatus(lblIRStatus, IrLearnPromptText(fn, r, true), kRed);

        tlbZEVIRData->setImageFlash(r, true);
        tlbZEVIRData->setFlash(true);
        const QByteArray code = LearnIRCode(mode);
        tlbZEVIRData->setImageFlash(r, false);
        tlbZEVIRData->setFlash(false);

        if (linkState().LearnAbortFlag) {
            // Stopped: a code that came meanwhile is dropped, the row keeps
            // what it held.
            setRowPicture(r, 1, true);
            return false;
        }
        if (!code.isEmpty()) {
            storeLearnedCode(r, fn, code, true);
            return true;
        }
        setStatus(lblIRStatus, IrLearnFailedStatusText(fn, true), kRed);
        setRowPicture(r, 1, true);
        // Yes is the default answer, so accepting the question retries the row.
        const MsgAnswer again =
            prompter().ask({IrLearnRetryQuestion(fn), MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::Yes, {}});
        if (again != MsgAnswer::Yes)
            return true;
    }
}

void frmIRControl::cmdIRCStopClick()
{
    // Only sets the flag: learning sees it after LearnIRCode returns, and copying sees it after
    // its events are pumped.
    linkState().LearnAbortFlag = true;
}

void frmIRControl::tmrIRLearnAniTimer()
{
    // The first tick shows the second frame and hides the first; each later tick swaps them.
    animationToggle_ = !animationToggle_;
    imgIRClick1->setVisible(!animationToggle_);
    imgIRClick2->setVisible(animationToggle_);
}

} // namespace ordel
