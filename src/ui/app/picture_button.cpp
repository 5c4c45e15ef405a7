/*
 * Paints a button as a style bevel with the icon centred at the top of its inside and the caption
 * wrapped below it.
 */
#include "app/picture_button.h"

#include "controls/button_keys.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ordel {

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // StrongFocus lets both Tab and a click give the button focus.
    setFocusPolicy(Qt::StrongFocus);
    ButtonKeys::attach(this);
}

QSize PictureButton::sizeHint() const
{
    // A fixed size, whatever the caption or icon.
    return {97, 57};
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // While pressed, the content moves 1 pixel right and down; unpressed at 97 x 57, the inner
    // area runs from (2, 3) to (94, 54).
    const int shift = isDown() ? 1 : 0;
    const QRect inner = rect().adjusted(2 + shift, 3 + shift, -2 + shift, -2 + shift);
    int top = inner.top();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = icon().pixmap(size, devicePixelRatio(), mode);
        painter.drawPixmap(inner.left() + (inner.width() - size.width()) / 2, top, pixmap);
        top += size.height();
    }
    // The caption gets what remains below the picture: with a 32-pixel icon, top is 35 and the
    // text area is 20 pixels high.
    const QRect textRect(inner.left(), top, inner.width(), inner.bottom() - top + 1);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

} // namespace ordel
