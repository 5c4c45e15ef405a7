#include "controls/menu_picture.h"

#include "controls/button_keys.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace ordel {

MenuPicture::MenuPicture(QWidget* parent)
    : QLabel(parent)
{
    // Only Tab brings the focus here: a click opens the menu and leaves the
    // focus where the user had it.
    setFocusPolicy(Qt::TabFocus);
    ButtonKeys::attach(this, [this] { showMenu(); });
}

void MenuPicture::setMenu(QMenu* menu)
{
    if (menu_)
        menu_->removeEventFilter(this);
    menu_ = menu;
    if (menu_)
        menu_->installEventFilter(this);
}

QMenu* MenuPicture::menu() const
{
    return menu_;
}

bool MenuPicture::isMenuOpen() const
{
    return menu_ && menu_->isVisible();
}

void MenuPicture::showMenu()
{
    if (!menu_ || !isEnabled())
        return;
    menu_->popup(mapToGlobal(QPoint(0, height())));
    // Marked, the first entry is what a screen reader reads as the menu
    // opens, and Return takes it.
    for (QAction* entry : menu_->actions()) {
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
            menu_->setActiveAction(entry);
            break;
        }
    }
}

void MenuPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && menu_ && isEnabled())
        menu_->popup(event->globalPosition().toPoint());
    QLabel::mouseReleaseEvent(event);
}

void MenuPicture::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The two outermost pixels all round: white, with black dots over it.
    // Whatever colour lies beneath, one of the two inks stands out from it by
    // more than 4.5:1.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::white, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setBrush(Qt::NoBrush);
    // The pen runs along the middle of the line: this frame covers the first
    // and second pixel from each edge.
    const QRectF edge = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(pen);
    painter.drawRect(edge);
    pen.setColor(Qt::black);
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.drawRect(edge);
}

bool MenuPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The picture tells assistive technology whether its menu is open.
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent announce(this, changed);
        QAccessible::updateAccessibility(&announce);
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace ordel
