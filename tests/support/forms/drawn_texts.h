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
};

// Paints the widget alone (not its children) the way the screen shows it and
// records every text the painting draws.
QList<DrawnText> drawnTexts(QWidget* widget);

} // namespace ordel::test
