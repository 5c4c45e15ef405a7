/*
 * Shortens item text that does not fit the rect a style is asked to draw it in, and shows the
 * whole text as a tooltip. drawItemText passes each single-line, non-empty text through
 * fittedText, then keeps the whole text as a dynamic property on the widget being painted, or
 * clears it when nothing was shortened. ShortenedTextTips, an application-wide event filter, reads
 * that property back through shortenedText on each tooltip request. installElidingStyle puts the
 * proxy over a new copy of the current style and adds the filter, and does both only once.
 */
#include "controls/eliding_style.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>
#include <cmath>

namespace ordel {
namespace {

// Where a control keeps the whole text its last painting shortened.
constexpr const char* kShortenedTextProperty = "ordelShortenedText";

// Measures allow for a part of a pixel that antialiasing may touch.
constexpr qreal kSlack = 0.5;
// The ink's box is measured in whole pixels.
constexpr qreal kInkSlack = 1.0;

const QChar kEllipsis(0x2026);

int mnemonicFlags(int flags)
{
    // Keeps only the mnemonic bits, so that measuring and eliding treat an ampersand the way the
    // drawing will.
    return flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
}

// The line as the characters drawn: without the marks of mnemonics.
QString drawnCharacters(const QString& line, int flags)
{
    // Without mnemonic flags an ampersand is drawn as it stands.
    if (!mnemonicFlags(flags))
        return line;
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // An ampersand drops out and the character after it stays: "Save &As" gives "Save As" and
        // "&&" gives "&". A lone trailing ampersand is kept.
        if (line.at(i) == u'&' && i + 1 < line.size())
            ++i;
        out += line.at(i);
    }
    return out;
}

qreal lineLeft(const QRectF& rect, int flags, qreal width)
{
    if (flags & Qt::AlignRight)
        return rect.right() - width;
    if (flags & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

// A line fits when its advance does, or at least the ink of its characters
// (a glyph's advance may hold blank space beyond the rect).
bool lineFits(const QFontMetricsF& metrics, const QRectF& rect, int flags, const QString& line)
{
    const qreal advance = metrics.size(mnemonicFlags(flags), line).width();
    if (advance <= rect.width() + kSlack)
        return true;
    // Only reached when the advance overflows. The ink is measured on the characters actually
    // drawn, so that mnemonic marks do not widen it.
    const QRectF ink = metrics.tightBoundingRect(drawnCharacters(line, flags));
    // The line is placed by its full advance, as drawing places it, and the ink is then offset
    // from that left edge.
    const qreal left = lineLeft(rect, flags, advance);
    return left + ink.left() >= rect.left() - kInkSlack && left + ink.right() <= rect.right() + kInkSlack;
}

qreal linesHeight(const QFontMetricsF& metrics, qsizetype lines)
{
    // First line's height plus the spacing of each further line. For example, 3 lines with height
    // 13 and spacing 15 give 13 + 30 = 43.
    return metrics.height() + metrics.lineSpacing() * qreal(lines - 1);
}

QWidget* paintedControl(const QPainter* painter)
{
    QPaintDevice* device = painter->device();
    // Pixmaps, printers and other devices give null, so their texts leave no record.
    return device && device->devType() == QInternal::Widget ? static_cast<QWidget*>(device) : nullptr;
}

void noteShortenedText(QWidget* control, const QString& whole)
{
    // Sets the property only on a change. An empty text stores an invalid variant, which clears
    // the record.
    if (control && control->property(kShortenedTextProperty).toString() != whole)
        control->setProperty(kShortenedTextProperty, whole.isEmpty() ? QVariant() : QVariant(whole));
}

// Shows the whole text of a shortened control when the pointer rests on it.
class ShortenedTextTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets every other tooltip request go on as usual.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const QString whole = ElidingStyle::shortenedText(control);
        if (whole.isEmpty())
            return false;
        const QString own = control->toolTip();
        const QString tip = own.contains(whole) ? own : own.isEmpty() ? whole : whole + u'\n' + own;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, control);
        // Consumes the request so that the control's own tooltip does not follow.
        return true;
    }
};

} // namespace

ElidingStyle::ElidingStyle(QStyle* base)
    : QProxyStyle(base)
{
}

QString ElidingStyle::fittedText(const QFontMetricsF& metrics, const QRectF& rect, int flags, const QString& text)
{
    QStringList lines = text.split(u'\n');
    // A single line is never cut for height, only for width.
    const bool tallEnough = lines.size() == 1 || linesHeight(metrics, lines.size()) <= rect.height() + kSlack;
    if (tallEnough && std::all_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
            return lineFits(metrics, rect, flags, line);
        }))
        return text;

    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Whole lines that fit the height, at least 1. For example, height 40, line height 13 and
    // spacing 15 give 1 + floor(27.5 / 15) = 2.
    const auto room = std::max<qsizetype>(
        1, 1 + qsizetype(std::floor((rect.height() + kSlack - metrics.height()) / metrics.lineSpacing())));
    const bool linesLeftOut = lines.size() > room;
    if (linesLeftOut)
        lines.resize(room);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        // The last kept line gets the ellipsis even if it fits, to show that lines were left out.
        // It loses characters until it fits with the ellipsis, down to the ellipsis alone.
        if (linesLeftOut && i == lines.size() - 1) {
            while (!line.isEmpty() && !lineFits(metrics, rect, flags, line + kEllipsis))
                line.chop(1);
            line += kEllipsis;
        } else if (!lineFits(metrics, rect, flags, line)) {
            line = metrics.elidedText(line, Qt::ElideRight, rect.width(), mnemonicFlags(flags));
        }
    }
    return lines.join(u'\n');
}

QString ElidingStyle::shortenedText(const QWidget* control)
{
    return control->property(kShortenedTextProperty).toString();
}

void ElidingStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    QWidget* control = paintedControl(painter);
    // Word-wrapped and empty texts go to the base style unchanged and clear any earlier record.
    if ((flags & Qt::TextWordWrap) || text.isEmpty()) {
        noteShortenedText(control, {});
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    const QString shown = fittedText(QFontMetricsF(painter->font(), painter->device()), rect, flags, text);
    noteShortenedText(control, shown == text ? QString() : text);
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, shown, textRole);
}

void installElidingStyle()
{
    if (qobject_cast<ElidingStyle*>(QApplication::style()))
        return;
    // The proxy takes ownership of the base style, a new instance made from the current style's
    // name.
    QApplication::setStyle(new ElidingStyle(QStyleFactory::create(QApplication::style()->name())));
    qApp->installEventFilter(new ShortenedTextTips(qApp));
}

} // namespace ordel
