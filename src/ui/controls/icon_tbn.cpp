/*
 * Builds a fixed-size icon tile and turns pointer activity over it into signals. A TileBox paints
 * a retained pixmap, which Refresh redraws from the selected state and the border colour; a white
 * area, the icon label and the caption label sit on that box. Setters compare with the stored
 * value first and then emit PropertyChanged with the property's name. An event filter on the box
 * and the caption feeds mouse moves to IconTileHover, whose event lists become MoveInside,
 * MoveOver and MoveOutside, and turns left-button releases and double-clicks into Click and
 * DblClick.
 */
#include "controls/icon_tbn.h"

#include "controls/drawing_helpers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace ordel {

// Each move yields MoveOver last, preceded by MoveInside when the pointer enters or MoveOutside
// when it leaves. For example, entering gives [MoveInside, MoveOver].
QList<IconTileHover::Event> IconTileHover::moveOverBox(int x, int y)
{
    QList<Event> events;
    if (insideBox(x, y)) {
        if (!hovering_) {
            hovering_ = true;
            events << MoveInside;
        }
    } else if (hovering_) {
        hovering_ = false;
        events << MoveOutside;
    }
    events << MoveOver;
    return events;
}

// The caption counts as inside whatever the point, so a move over it never yields MoveOutside.
QList<IconTileHover::Event> IconTileHover::moveOverCaption()
{
    QList<Event> events;
    if (!hovering_) {
        hovering_ = true;
        events << MoveInside;
    }
    events << MoveOver;
    return events;
}

namespace {

// Pixel sizes and places inside the box.
constexpr QSize kBoxSize(73, 69);
constexpr QRect kIconPlace(20, 8, 32, 32);
constexpr QRect kShapePlace(8, 8, 57, 33);
constexpr QRect kCaptionPlace(8, 40, 57, 21);

// The box shows its retained drawing.
class TileBox : public QWidget {
public:
    TileBox(const QPixmap* surface, QWidget* parent)
        : QWidget(parent)
        , surface_(surface)
    {
    }

protected:
    // Only the pixmap; the child widgets draw over it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, *surface_);
    }

private:
    // Points at the owning tile's surface_, a member of the tile, which is the parent of this box.
    const QPixmap* surface_;
};

void setColour(QWidget* widget, QPalette::ColorRole role, OleColor colour)
{
    QPalette pal = widget->palette();
    pal.setColor(role, colorFromOle(colour));
    widget->setPalette(pal);
}

} // namespace

IconTbn::IconTbn(QWidget* parent)
    : QWidget(parent)
{
    surface_ = QPixmap(kBoxSize);
    // Filled before the first Refresh, so the surface never shows uninitialised pixels.
    surface_.fill(colorFromOle(borderColor_));

    picHoldSelect_ = new TileBox(&surface_, this);
    picHoldSelect_->setObjectName(QStringLiteral("picHoldSelect"));
    picHoldSelect_->setGeometry(QRect(QPoint(0, 0), kBoxSize));
    picHoldSelect_->setMouseTracking(true);
    // The tile filters the box's mouse events itself, so no subclass of the box is needed.
    picHoldSelect_->installEventFilter(this);

    shape1_ = new QWidget(picHoldSelect_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(kShapePlace);
    shape1_->setAutoFillBackground(true);
    setColour(shape1_, QPalette::Window, textBackColor_);
    // The white area and the icon only show: the pointer over them is over
    // the box, which raises the tile's events for every point of its face
    // (a host dragging tiles relies on that).
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    img_ = new QLabel(picHoldSelect_);
    img_->setObjectName(QStringLiteral("img"));
    img_->setGeometry(kIconPlace);
    img_->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblText1_ = new QLabel(QStringLiteral("Text"), picHoldSelect_);
    lblText1_->setObjectName(QStringLiteral("lblText1"));
    lblText1_->setGeometry(kCaptionPlace);
    lblText1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblText1_->setAutoFillBackground(true);
    QFont captionFont = lblText1_->font();
    captionFont.setFamily(QStringLiteral("Small Fonts"));
    captionFont.setPointSizeF(6.75);
    lblText1_->setFont(captionFont);
    setColour(lblText1_, QPalette::Window, textBackColor_);
    setColour(lblText1_, QPalette::WindowText, textForeColor_);
    lblText1_->setMouseTracking(true);
    // Moves over the caption also raise hover events through the same filter.
    lblText1_->installEventFilter(this);

    Refresh();
}

QWidget* IconTbn::box() const
{
    return picHoldSelect_;
}

QString IconTbn::Text() const
{
    return lblText1_->text();
}

void IconTbn::setText(const QString& text)
{
    // Setting the same text emits nothing.
    if (text == lblText1_->text())
        return;
    lblText1_->setText(text);
    // Assistive technology reads what the tile holds as its description;
    // the host names the tile after its place.
    setAccessibleDescription(text);
    emit PropertyChanged(QStringLiteral("Text"));
}

void IconTbn::setPicture(const QPixmap& picture)
{
    // The same pixmap (same cache key) or two null pixmaps change nothing and emit nothing.
    if (!picture_.isNull() && picture.cacheKey() == picture_.cacheKey())
        return;
    if (picture_.isNull() && picture.isNull())
        return;
    picture_ = picture;
    img_->setPixmap(picture);
    emit PropertyChanged(QStringLiteral("Picture"));
}

void IconTbn::setTextBackColor(OleColor colour)
{
    if (colour == textBackColor_)
        return;
    textBackColor_ = colour;
    // The caption and the white area share one back colour.
    setColour(lblText1_, QPalette::Window, colour);
    setColour(shape1_, QPalette::Window, colour);
    emit PropertyChanged(QStringLiteral("TextBackColor"));
}

void IconTbn::setTextForeColor(OleColor colour)
{
    if (colour == textForeColor_)
        return;
    textForeColor_ = colour;
    setColour(lblText1_, QPalette::WindowText, colour);
    emit PropertyChanged(QStringLiteral("TextForeColor"));
}

void IconTbn::setBorderColor(OleColor colour)
{
    if (colour == borderColor_)
        return;
    borderColor_ = colour;
    // Only stored; the surface uses it at the next Refresh while the tile is not selected.
    emit PropertyChanged(QStringLiteral("BorderColor"));
}

void IconTbn::setSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    Refresh();
    emit PropertyChanged(QStringLiteral("Selected"));
}

qint32 IconTbn::LongData() const
{
    bool ok = false;
    // Kept as text: " 42 " reads 42, and empty or non-numeric text reads 0.
    const qint32 value = longData_.trimmed().toInt(&ok);
    return ok ? value : 0;
}

void IconTbn::setLongData(qint32 value)
{
    bool ok = false;
    const qint32 stored = longData_.trimmed().toInt(&ok);
    // Skips rewriting text that already reads as the value.
    if (ok && stored == value)
        return;
    longData_ = QString::number(value);
}

void IconTbn::Refresh()
{
    QPainter painter(&surface_);
    if (selected_)
        drawRoundRect(painter, 0, 0, kBoxSize.width(), kBoxSize.height(), 6, 6,
                      colorFromOle(kSelectPen), colorFromOle(kSelectFill));
    else
        painter.fillRect(QRect(QPoint(0, 0), kBoxSize), colorFromOle(borderColor_));
    // The frame around the icon and caption gets 6, 6, 67 and 63, two pixels beyond the caption
    // place's left, right and bottom edges and above the icon place's top.
    drawRoundRect(painter, kCaptionPlace.left() - 2, kIconPlace.top() - 2,
                  kCaptionPlace.left() + kCaptionPlace.width() + 2,
                  kCaptionPlace.top() + kCaptionPlace.height() + 2, 2, 2, colorFromOle(kFramePen),
                  colorFromOle(kFrameFill));
    // Ends the painting before asking the box to repaint.
    painter.end();
    picHoldSelect_->update();
}

void IconTbn::raiseHover(const QList<IconTileHover::Event>& events)
{
    for (IconTileHover::Event e : events) {
        switch (e) {
        // Signals follow the list's order, so MoveInside or MoveOutside comes before MoveOver.
        case IconTileHover::MoveInside: emit MoveInside(); break;
        case IconTileHover::MoveOver: emit MoveOver(); break;
        case IconTileHover::MoveOutside: emit MoveOutside(); break;
        }
    }
}

bool IconTbn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != picHoldSelect_ && watched != lblText1_)
        return QWidget::eventFilter(watched, event);
    // The caption's mouse events are its own: they must not reach the box
    // underneath as well.
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Relative to the watched widget; the caption's point is not used.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        raiseHover(watched == lblText1_ ? hover_.moveOverCaption() : hover_.moveOverBox(at.x(), at.y()));
        return true;
    }
    case QEvent::MouseButtonPress:
        // The press is swallowed; a click is judged on release.
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release that ends a double-click is no further click.
        if (std::exchange(releaseEndsDoubleClick_, false))
            return true;
        // Only a left release inside the widget that got it counts, so dragging off before release
        // cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
            emit Click();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Marks the coming release so that it does not also raise Click.
            releaseEndsDoubleClick_ = true;
            emit DblClick();
        }
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ordel
