// The IR code exchange files: export, load into the import list, preview,
// copy one row or all rows into the project.
#include "base/cp1252.h"
#include "base/event_pump.h"
#include "base/prompter.h"
#include "controls/text_listbox.h"
#include "editors/frm_ir_control.h"
#include "ir/irc_exchange.h"
#include "link/link_state.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "text/language_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ordel {

void frmIRControl::cmdIRCExportClick()
{
    // Ignored while learning, copying or a send test runs.
    if (busy_)
        return;
    EnableIrControls(false);
    // Controls stay disabled while the file is chosen; without a chooser the export counts as
    // cancelled.
    const QString path = chooseIrcFile ? chooseIrcFile(true) : QString();
    // A blank or whitespace-only path means the user cancelled: nothing is written and no message
    // appears.
    if (!path.trimmed().isEmpty()) {
        // The list's current texts go into every slot first, as CP1252, so the file holds what the
        // rows show even before OK.
        for (int k = 0; k < kIrSlotCount; ++k) {
            IrCodeSlot& slot = project_.ProjectData.IrCodeSlot[static_cast<std::size_t>(k)];
            slot.ModelText = toCp1252(tlbZEVIRData->Text(k));
            slot.FunctionText = toCp1252(tlbZEVIRData->Text2(k));
        }
        const bool written = ExportIrcFile(project_.ProjectData, path);
        const QString text = IrcExportResultText(written, path);
        if (written)
            prompter().info(text);
        else
            prompter().error(text);
    }
    // Reached on every path, so the controls come back whether or not a file was written.
    EnableIrControls(true);
}

void frmIRControl::cmdIRCLoadClick()
{
    if (busy_)
        return;
    EnableIrControls(false);
    const QString path = chooseIrcFile ? chooseIrcFile(false) : QString();
    if (!path.trimmed().isEmpty()) {
        // On failure the import list keeps the previous file's rows.
        if (!ImportIrcFile(path)) {
            prompter().error(IrcLoadFailedText(path));
        } else {
            const IrcImportTable& table = ircImportTable();
            tlbIRCFileDataCaption->setText(IrcFileCaption(path));
            tlbIRCFileDataInfo->setText(IrcInfoCaption(table.IrcHeader));
            TextListbox* list = tlbIRCFileData;
            list->Clear();
            // Redrawing is off while rows are added and is done once by Refresh after the loop.
            list->setAutorefresh(false);
            for (int row = 0; row < table.IrcReadCount; ++row) {
                list->Additem(IrcImportRowCaption(row), {}, {}, {}, -1, false, false, false);
                // NewIndex is the index of the row just added; its texts come from the file as
                // CP1252 and are locked, so import rows cannot be edited.
                const int r = list->NewIndex();
                const IrcRowTexts texts = IrcImportRowTexts(table, row);
                list->setText(r, fromCp1252(texts.Text));
                list->setText2(r, fromCp1252(texts.Text2));
                list->setTextLocked(r, true);
                list->setText2Locked(r, true);
            }
            list->setAutorefresh(true);
            list->Refresh();
            list->setListIndex(0);
        }
    }
    EnableIrControls(true);
}

void frmIRControl::tlbIRCFileDataClick()
{
    QString text = QString::fromLatin1(IrcPreviewText(ircImportTable(), tlbIRCFileData->ListIndex()));
    // Line ends become single newlines for the text view.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text5->setPlainText(text);
}

bool frmIRControl::copyImportRow(int source, int target)
{
    // The bounds check runs first, so CopyIrcRow never gets a row past the import list; on either
    // failure the project list is not changed.
    if (source >= tlbIRCFileData->ListCount() ||
        !CopyIrcRow(project_.ProjectData, ircImportTable(), source, target))
        return false;
    tlbZEVIRData->setText(target, tlbIRCFileData->Text(source));
    tlbZEVIRData->setText2(target, tlbIRCFileData->Text2(source));
    // A copied row gets the Normal learn mode and row picture 3.
    tlbZEVIRData->setCaption2(target, QStringLiteral("1 Normal"));
    tlbZEVIRData->setPictureID(target, 3);
    return true;
}

void frmIRControl::cmdIRCAddedClick()
{
    if (busy_)
        return;
    const int target = tlbZEVIRData->ListIndex();
    // Nothing to copy without a file's row: the target keeps what it holds.
    if (!copyImportRow(tlbIRCFileData->ListIndex(), target))
        return;
    // The selection moves on, so repeated clicks fill consecutive rows; at row 95, the last of 96,
    // it stays where it is.
    if (target <= 94)
        tlbZEVIRData->setListIndex(target + 1);
}

void frmIRControl::cmdIRCAddedAllClick()
{
    if (busy_)
        return;
    beginLongOperation(true);
    LinkState& link = linkState();
    // A STOP left over from earlier work must not end this run.
    link.LearnAbortFlag = false;
    const IrcImportTable& table = ircImportTable();
    for (int r = 0; r < tlbIRCFileData->ListCount(); ++r) {
        tlbIRCFileData->setListIndex(r);
        const int target = tlbZEVIRData->ListIndex();
        // Rows the table does not take are skipped without moving the target.
        if (!CopyAllTakesIrcRow(table, r))
            continue;
        const QByteArray named = toCp1252(trimBlanks(tlbZEVIRData->Text2(target)));
        // Answering No ends the whole run, not just this row.
        if (!named.isEmpty() && !prompter().yesNo(IrcReplaceQuestion(named)))
            break;
        copyImportRow(r, target);
        // The run ends after row 95 is filled: starting at row 90 with ten rows to take, rows 90
        // to 95 are filled and four are left over.
        if (target > 94)
            break;
        tlbZEVIRData->setListIndex(target + 1);
        // STOP is the one control that works meanwhile; once it was pressed
        // no further row is copied.
        pumpEvents();
        if (link.LearnAbortFlag)
            break;
    }
    endLongOperation();
    if (link.LearnAbortFlag)
        prompter().warn(LanguageText(966) + QStringLiteral(" !"));
}

} // namespace ordel
