#include "controls/choice_label.h"

#include "base/colour_contrast.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ordel {
namespace {

RgbColour rgbOf(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// Black or white, whichever stands out more from the fill: black on light
// and mid fills, white on dark ones (black on a mid red is barely 3:1).
QColor focusInk(const QColor& fill)
{
    const RgbColour back = rgbOf(fill);
    return contrastRatio({0, 0, 0}, back) >= contrastRatio({255, 255, 255}, back) ? QColor(Qt::black)
                                                                                  : QColor(Qt::white);
}

} // namespace

ChoiceLabel::ChoiceLabel(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ChoiceLabel::setChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ChoiceLabel::choose()
{
    emit chosen();
}

void ChoiceLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
    QLabel::mouseReleaseEvent(event);
}

void ChoiceLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!event->isAutoRepeat())
            choose();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ChoiceLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The style's focus frame is a tint of the fill, which a coloured fill
    // all but hides: the label draws its own, a dotted frame two pixels wide,
    // inset two pixels from the edge, in an ink that contrasts at least 3:1
    // with any fill.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(focusInk(palette().color(backgroundRole())), 2);
    pen.setDashPattern({1.0, 1.0});
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen runs along the middle of the line: this frame covers the
    // third and fourth pixel from each edge.
    painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}

} // namespace ordel
