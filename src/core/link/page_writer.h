#pragma once

#include "link/port_panel_view.h"
#include "model/eeprom_image.h"

#include <QString>

namespace ordel {

// The full transfer's progress runs from 0 to this: 16 steps per page,
// whether the page is skipped or written piece by piece.
inline constexpr int kTransferProgressMax = 16 * kEepromPageCount; // 2048

// The line errors of one module reply.
struct LineFlags {
    bool parityError = false;
    bool frameError = false;
    bool breakDetected = false;
    // The text a failure message appends ("" without errors).
    QString text() const;
};

// What the page writing leaves for the transfer.
struct PageWriteReport {
    // Link-clock time (ms) when the page loop began; -1 when it did not.
    qint64 startTime = -1;
    // The line errors of the last reply to a command of the page writing.
    LineFlags lastFlags;
    int pagesWritten = 0;
    int pagesSkipped = 0;
};

// Writes image into the module's memory on the open link, 128 pages in 16
// pieces of 16 bytes ("PXEP"), each acknowledged by an echo of its page,
// offset and CRC-8. With fast transfer ticked (chkFastTransfer) it first
// reads the module's CRC-8 of every page ("PXE8") and skips each page whose
// CRC-8 equals the image's, except where that is the CRC-8 of an erased page
// and the image's page is not erased; a list it cannot read means every
// page is written. PBTransfer advances by 1 per piece and 16 per skipped page;
// lblTransferStatus shows the address being written and the progress.
//
// A command without "OK" is probed ("V", ProbeBeforeResend) and sent again;
// when the module stays silent, or fails a second time, the user is asked
// whether to repeat it. An echo that does not match (or cannot be read) asks
// whether to write the piece again. A Stop (mStopTransfer) is taken up before
// the next page, and before the next piece with a question. Returns when
// every page is skipped or acknowledged, or with mStopTransfer set when the
// user stopped or gave up a command.
void WritePages(PortPanelView& view, const EepromImage& image, PageWriteReport& report);

} // namespace ordel
