/*
 * Draws its own tooltip window, plain or balloon-shaped, for one tool widget at a time. Each
 * configuration call first appends a text record to messages_ and then changes the state. An event
 * filter on the tool starts an initial-delay timer that calls popUp at hoverAnchor. An auto-pop
 * timer hides the tip and holds it back until the pointer leaves the tool. Tracking tips are
 * placed by trackPosition and trackActivate and get no auto-pop timer. shown_ mirrors visibility,
 * so setters can resize or move a tip that is up.
 */
#include "controls/balloon_tip_window.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace ordel {

namespace {

// Layout sizes in pixels: padding around the content, height of the balloon's pointer, corner
// radius, and the side of the square title icon.
constexpr int kPadding = 4;
constexpr int kStem = 12;
constexpr int kRadius = 8;
constexpr int kIconSize = 16;

QColor plainRgb(quint32 rgb)
{
    // The low byte is red, the next byte green and the third blue; the top byte is dropped.
    // Example: 0x0000FF gives pure red.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Icon 2 picks the warning picture and icon 3 the error picture; any other non-zero number shows
// the information picture, and 0 draws no icon.
QStyle::StandardPixmap iconPixmap(int icon)
{
    switch (icon) {
    case 2: return QStyle::SP_MessageBoxWarning;
    case 3: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

BalloonTipWindow::BalloonTipWindow(bool balloon, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , balloon_(balloon)
{
    setObjectName(QStringLiteral("tooltips"));
    // The translucent background leaves the area outside the rounded body and the stem
    // see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the tip does not take activation from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    initialTimer_.setSingleShot(true);
    autoPopTimer_.setSingleShot(true);
    // The anchor is computed when the delay ends, not when it started, so it uses the cursor
    // position at that moment.
    connect(&initialTimer_, &QTimer::timeout, this, [this] { popUp(hoverAnchor()); });
    connect(&autoPopTimer_, &QTimer::timeout, this, [this] {
        popDown();
        // After an auto-pop the tip stays down until the pointer leaves the tool, so further
        // movement inside does not bring it back.
        waitForLeave_ = true;
    });
}

BalloonTipWindow::~BalloonTipWindow()
{
    if (tool_)
        tool_->removeEventFilter(this);
}

void BalloonTipWindow::addTool(quint32 flags, QWidget* tool, const QString& text)
{
    // Every setter records its call before acting, including calls that change nothing visible.
    messages_ << QStringLiteral("ADDTOOL %1").arg(flags);
    // Only one tool is watched; a new addTool replaces the previous tool, flags and text.
    if (tool_)
        tool_->removeEventFilter(this);
    flags_ = flags;
    tool_ = tool;
    text_ = text;
    // Hover is watched only for tools added with Subclass. Other tools show their tip only through
    // trackActivate, and only with the Track flag.
    if (tool_ && (flags_ & toolFlag::Subclass)) {
        // Mouse tracking delivers MouseMove without a pressed button, so plain hovering can start
        // the delay.
        tool_->setMouseTracking(true);
        tool_->installEventFilter(this);
    }
}

void BalloonTipWindow::setTitle(int icon, const QString& title)
{
    messages_ << QStringLiteral("SETTITLE %1 %2").arg(icon).arg(title);
    icon_ = icon;
    title_ = title;
    // A visible tip is popped up again so its size takes in the title row; its auto-pop time also
    // starts over.
    if (shown_)
        popUp(pos());
}

void BalloonTipWindow::setTipTextColor(quint32 rgb)
{
    messages_ << QStringLiteral("SETTIPTEXTCOLOR %1").arg(rgb);
    // Once set, this colour replaces the palette's tooltip text colour in paintEvent.
    fore_ = plainRgb(rgb);
    update();
}

void BalloonTipWindow::setTipBkColor(quint32 rgb)
{
    messages_ << QStringLiteral("SETTIPBKCOLOR %1").arg(rgb);
    back_ = plainRgb(rgb);
    update();
}

void BalloonTipWindow::updateTipText(const QString& text)
{
    messages_ << QStringLiteral("UPDATETIPTEXT %1").arg(text);
    text_ = text;
    if (!shown_)
        return;
    // Clearing the text of a visible tip hides it; new text only resizes it and does not move it.
    if (text_.isEmpty())
        popDown();
    else
        resize(contentSize());
    update();
}

void BalloonTipWindow::setTipFont(const QFont& font)
{
    messages_ << QStringLiteral("SETFONT");
    setFont(font);
    if (shown_)
        resize(contentSize());
}

void BalloonTipWindow::setAutoPopTime(int ms)
{
    messages_ << QStringLiteral("SETDELAYTIME 2 %1").arg(ms);
    autoPopMs_ = ms;
}

void BalloonTipWindow::setInitialTime(int ms)
{
    messages_ << QStringLiteral("SETDELAYTIME 3 %1").arg(ms);
    initialMs_ = ms;
}

void BalloonTipWindow::activate(bool on)
{
    messages_ << QStringLiteral("ACTIVATE %1").arg(on ? 1 : 0);
    active_ = on;
    // Turning the tip off also cancels a pending initial delay, so the tip cannot pop up
    // afterwards.
    if (!on) {
        initialTimer_.stop();
        popDown();
    }
}

void BalloonTipWindow::trackPosition(const QPoint& screen)
{
    messages_ << QStringLiteral("TRACKPOSITION %1 %2").arg(screen.x()).arg(screen.y());
    trackPos_ = screen;
    // A shown tracking tip follows each new position; otherwise the point is only stored for the
    // next trackActivate.
    if (shown_ && (flags_ & toolFlag::Track))
        popUp(trackPos_);
}

void BalloonTipWindow::trackActivate(bool on)
{
    messages_ << QStringLiteral("TRACKACTIVATE %1").arg(on ? 1 : 0);
    // For tools without Track the call is recorded and has no other effect.
    if (!(flags_ & toolFlag::Track))
        return;
    // Showing needs an active window and text; in every other case the tip is hidden.
    if (on && active_ && !text_.isEmpty())
        popUp(trackPos_);
    else
        popDown();
}

bool BalloonTipWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tool_) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            // The delay is started once and not restarted by further moves, so the tip shows
            // initialMs_ after the pointer comes in, even while it keeps moving. A negative delay
            // counts as 0.
            if (active_ && !shown_ && !waitForLeave_ && !text_.isEmpty() && !initialTimer_.isActive())
                initialTimer_.start(std::max(0, initialMs_));
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            // Leaving or hiding the tool ends the wait, so the next entry can show the tip again.
            waitForLeave_ = false;
            initialTimer_.stop();
            popDown();
            break;
        case QEvent::MouseButtonPress:
            initialTimer_.stop();
            popDown();
            // A click hides the tip and keeps it hidden until the pointer leaves.
            waitForLeave_ = true;
            break;
        default:
            break;
        }
    }
    // No event is filtered out; the tool still receives each one.
    return QWidget::eventFilter(watched, event);
}

QPoint BalloonTipWindow::hoverAnchor() const
{
    // Centred tips hang from the middle of the tool's bottom edge; other tips appear 20 pixels
    // below the cursor.
    if ((flags_ & toolFlag::CenterTip) && tool_)
        return tool_->mapToGlobal(QPoint(tool_->width() / 2, tool_->height()));
    return QCursor::pos() + QPoint(0, 20);
}

QSize BalloonTipWindow::contentSize() const
{
    const QFontMetrics fm(font());
    // Size flags of 0 measure multi-line text, with each line break adding a row.
    QSize body = fm.size(0, text_);
    // The title row is as wide as the icon, a gap and the bold title; its height is the taller of
    // the icon and the bold line, plus a gap.
    if (!title_.isEmpty() || icon_ != 0) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics bfm(bold);
        const int titleWidth = (icon_ != 0 ? kIconSize + kPadding : 0) + bfm.horizontalAdvance(title_);
        body = QSize(std::max(body.width(), titleWidth),
                     body.height() + std::max(kIconSize, bfm.height()) + kPadding);
    }
    // Adds padding on both sides plus a pixel each for the outline. Example: a 100×14 text with no
    // title gives 110×24 in the plain style and 126×44 as a balloon.
    QSize size = body + QSize(2 * kPadding + 2, 2 * kPadding + 2);
    if (balloon_)
        size += QSize(2 * kRadius, kStem + kRadius);
    return size;
}

void BalloonTipWindow::popUp(const QPoint& anchor)
{
    if (text_.isEmpty())
        return;
    resize(contentSize());
    QPoint topLeft = anchor;
    if (flags_ & toolFlag::CenterTip)
        topLeft.rx() -= width() / 2;
    if (balloon_)
        topLeft.rx() -= kRadius + kStem / 2;
    move(topLeft);
    shown_ = true;
    show();
    update();
    autoPopTimer_.stop();
    // Tracking tips and a zero or negative auto-pop time start no timer; the tip then stays until
    // something else pops it down.
    if (!(flags_ & toolFlag::Track) && autoPopMs_ > 0)
        autoPopTimer_.start(autoPopMs_);
}

void BalloonTipWindow::popDown()
{
    autoPopTimer_.stop();
    shown_ = false;
    hide();
}

void BalloonTipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Colours that were never set fall back to the palette's tooltip roles.
    const QColor back = back_.value_or(palette().color(QPalette::ToolTipBase));
    const QColor fore = fore_.value_or(palette().color(QPalette::ToolTipText));

    // Shrinking the rectangle by one pixel keeps the right and bottom edges of the outline inside
    // the widget.
    QRect body = rect().adjusted(0, 0, -1, -1);
    QPainterPath outline;
    if (balloon_) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The stem takes the top kStem pixels, and the rounded body starts below it.
        body.setTop(body.top() + kStem);
        outline.addRoundedRect(body, kRadius, kRadius);
        QPainterPath stem;
        const int sx = kRadius + kStem / 2;
        // The stem is a triangle whose point touches the top edge at x = sx and whose base sits
        // one pixel inside the body, so the united path draws no line between them.
        stem.moveTo(sx, body.top() + 1);
        stem.lineTo(sx, 0);
        stem.lineTo(sx + kStem, body.top() + 1);
        stem.closeSubpath();
        outline = outline.united(stem);
    } else {
        outline.addRect(body);
    }
    painter.setPen(fore);
    painter.setBrush(back);
    painter.drawPath(outline);

    QRect content = body.adjusted(kPadding + 1, kPadding + 1, -kPadding, -kPadding);
    // Balloons keep the text clear of the rounded corners, using the room contentSize added for
    // them.
    if (balloon_)
        content.adjust(kRadius, kRadius / 2, -kRadius, -kRadius / 2);
    if (!title_.isEmpty() || icon_ != 0) {
        int x = content.left();
        if (icon_ != 0) {
            const QIcon icon = style()->standardIcon(iconPixmap(icon_));
            icon.paint(&painter, QRect(x, content.top(), kIconSize, kIconSize));
            x += kIconSize + kPadding;
        }
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const QFontMetrics bfm(bold);
        const int rowHeight = std::max(kIconSize, bfm.height());
        painter.drawText(QRect(x, content.top(), content.right() - x + 1, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title_);
        // The body text starts below the title row and its gap.
        content.setTop(content.top() + rowHeight + kPadding);
        painter.setFont(font());
    }
    painter.drawText(content, Qt::AlignLeft | Qt::AlignTop, text_);
}

} // namespace ordel
