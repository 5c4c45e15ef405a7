#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace ordel::test {

// A text as a widget's painting draws it: the characters, the box their ink
// fills and where the painting may show anything (the widget's rectangle,
// cut down to the painter's clip), both in the widget's pixels.
struct DrawnText {
    QString text;
    QRectF box;
    QRectF visible;

    // Some of the ink falls outside what can be seen.
    bool cut() const;
    // The inks of the two texts cover a part of each other.
    bool overlaps(const DrawnText& other) const;
};

// Paints the widget alone (not its children) the way the screen shows it and
// records every text the painting draws; for a picture that keeps what is
// drawn into it (DrawnPicture), the texts its owner drew there.
QList<DrawnText> drawnTexts(QWidget* widget);

} // namespace ordel::test
