#pragma once

#include <QFontMetricsF>
#include <QProxyStyle>

class QWidget;

namespace ordel {

// The platform's style, with one change: a caption or value that does not
// fit the place its control gives it (a label, button, check box, the
// closed drop-down list) is drawn shortened with "…", never cut in the
// middle of a character; lines beyond the control's height are left out the
// same way. The control then shows its whole text as its tooltip (in front
// of a tooltip of its own that does not hold it already). The control's text
// itself, and so what it reports to assistive technology, stays whole.
//
// The forms keep the sizes they were designed with; the fonts found on a
// system may be wider than those they were designed for.
class ElidingStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ElidingStyle(QStyle* base = nullptr);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // The text as drawn in rect with the painter's font and flags: the text
    // itself when it fits, else shortened.
    static QString fittedText(const QFontMetricsF& metrics, const QRectF& rect, int flags, const QString& text);

    // The whole text of a control whose last painting shortened it; empty
    // when it showed its text whole.
    static QString shortenedText(const QWidget* control);
};

// Puts ElidingStyle over the application's style and shows the whole texts
// as tooltips. Once the QApplication exists; a second call changes nothing.
void installElidingStyle();

} // namespace ordel
