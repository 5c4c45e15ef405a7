// The row list's picture flash. Its timer runs only while Flash is on and
// some row flashes, and a tick repaints only the pictures of the flashing
// rows: an open list with nothing flashing never wakes up.
#include "controls/text_listbox.h"

#include <QLabel>
#include <QTimer>

namespace ordel {

void TextListbox::setFlash(bool on)
{
    flash_ = on;
    updateFlash();
}

bool TextListbox::ImageFlash(int i) const
{
    const TextListboxRow* row = rows_.row(i);
    return row && row->ImageFlash;
}

void TextListbox::setImageFlash(int i, bool on)
{
    TextListboxRow* row = rows_.row(i);
    if (!row || row->ImageFlash == on)
        return;
    row->ImageFlash = on;
    updateFlash();
}

// Starts or stops the timer as the rows and Flash ask, and brings the shown
// pictures in line: a row that stopped flashing gets its picture back at
// once, whatever phase the flash was in.
void TextListbox::updateFlash()
{
    const bool run = flash_ && rows_.anyImageFlash();
    if (run != tmrEvent_->isActive()) {
        // Each flash starts with the blank phase at its first tick.
        flashBlank_ = false;
        if (run)
            tmrEvent_->start();
        else
            tmrEvent_->stop();
    }
    for (int s = 0; s < kSlots; ++s)
        if (const TextListboxRow* row = rows_.row(topIndex_ + s))
            showPicture(slots_[size_t(s)].picImage, *row);
}

void TextListbox::flashTick()
{
    topIndex_ = rows_.scrollValue();
    flashBlank_ = !flashBlank_;
    for (int s = 0; s < kSlots; ++s) {
        const TextListboxRow* row = rows_.row(topIndex_ + s);
        if (row && row->ImageFlash)
            showPicture(slots_[size_t(s)].picImage, *row);
    }
}

// The picture a slot shows for its row; a picture ID without a holder keeps
// what the slot showed. Set only when it differs, since every setPixmap
// repaints the label.
void TextListbox::showPicture(QLabel* image, const TextListboxRow& row)
{
    const QPixmap picture = row.ImageFlash && flashBlank_ ? blank_ : holderPicture(row.PictureID);
    if (!picture.isNull() && image->pixmap().cacheKey() != picture.cacheKey())
        image->setPixmap(picture);
}

} // namespace ordel
