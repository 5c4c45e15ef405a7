/*
 * Places two host controls on either side of a draggable bar, converting the twip rectangles from
 * SplitLayout to pixels. Setting the orientation, either control or the percentage stores the
 * value, emits PropertyChanged and lays the panel out again, as a resize does. Pressing raises and
 * darkens the bar. Moves with only the left button held move just the bar and update fraction_ and
 * barStartTwips_. Release restores the bar colour and lays the controls out at the new fraction.
 */
#include "controls/split_panel.h"

#include "controls/ole_color.h"
#include "controls/split_layout.h"
#include "controls/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ordel {

// The bar: button face at rest, window text colour while pressed.
class SplitPanelBar : public QWidget {
public:
    explicit SplitPanelBar(SplitPanel* owner)
        : QWidget(owner)
        , owner_(owner)
    {
        setObjectName(QStringLiteral("Splitter"));
    }
    void setPressed(bool pressed)
    {
        pressed_ = pressed;
        update();
    }
    bool pressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colorFromOle(pressed_ ? sysColor::WindowText : sysColor::ButtonFace));
    }
    void mousePressEvent(QMouseEvent*) override { owner_->barPressed(); }
    void mouseMoveEvent(QMouseEvent* event) override { owner_->barMoved(event->position(), event->buttons()); }
    void mouseReleaseEvent(QMouseEvent*) override { owner_->barReleased(); }

private:
    SplitPanel* owner_;
    bool pressed_ = false;
};

namespace {

// Each edge is converted separately and the size is taken as their difference, so areas that meet
// in twips still meet in pixels. The size is kept at 0 or more.
QRect toPixels(const QRectF& twips)
{
    const int left = twipsToPx(twips.left());
    const int top = twipsToPx(twips.top());
    return QRect(left, top, std::max(0, twipsToPx(twips.right()) - left),
                 std::max(0, twipsToPx(twips.bottom()) - top));
}

} // namespace

SplitPanel::SplitPanel(QWidget* parent, const PropertyBag& stored)
    : QWidget(parent)
{
    splitter_ = new SplitPanelBar(this);
    // No controls are attached yet, so this layout places only the bar.
    setHorizontalSplit(readProperty<bool>(stored, QStringLiteral("HorizontalSplit"), false));
    setSplitPercent(readProperty<int>(stored, QStringLiteral("SplitPercent"), 50));
}

SplitPanel::~SplitPanel() = default;

PropertyBag SplitPanel::WriteProperties() const
{
    PropertyBag bag;
    writeProperty<bool>(bag, QStringLiteral("HorizontalSplit"), horizontalSplit_, false);
    writeProperty<int>(bag, QStringLiteral("SplitPercent"), SplitPercent(), 50);
    return bag;
}

QWidget* SplitPanel::splitter() const
{
    return splitter_;
}

double SplitPanel::widthTwips() const
{
    return double(pxToTwips(width()));
}

double SplitPanel::heightTwips() const
{
    return double(pxToTwips(height()));
}

void SplitPanel::setHorizontalSplit(bool on)
{
    horizontalSplit_ = on;
    splitter_->setCursor(on ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    emit PropertyChanged(QStringLiteral("HorizontalSplit"));
    layoutPanel();
}

void SplitPanel::setControl1(QWidget* control)
{
    control1_ = control;
    emit PropertyChanged(QStringLiteral("Control1"));
    layoutPanel();
}

void SplitPanel::setControl2(QWidget* control)
{
    control2_ = control;
    emit PropertyChanged(QStringLiteral("Control2"));
    layoutPanel();
}

int SplitPanel::SplitPercent() const
{
    // fraction_ is a float, so the percentage is rounded rather than truncated: 0.29f times 100 is
    // not exactly 29.
    return int(std::nearbyint(double(fraction_) * 100.0));
}

void SplitPanel::setSplitPercent(int value)
{
    // A share above 100 % would give the second control a negative size.
    fraction_ = float(std::clamp(value, 0, 100) / 100.0);
    emit PropertyChanged(QStringLiteral("SplitPercent"));
    layoutPanel();
}

void SplitPanel::layoutPanel()
{
    const SplitLayout layout =
        SplitLayout::compute(widthTwips(), heightTwips(), horizontalSplit_, double(fraction_));
    if (control1_)
        control1_->setGeometry(toPixels(layout.control1));
    if (control2_)
        control2_->setGeometry(toPixels(layout.control2));
    splitter_->setGeometry(toPixels(layout.splitter));
    // The bar's start edge along the split is kept for the drag arithmetic in barMoved.
    barStartTwips_ = horizontalSplit_ ? layout.splitter.top() : layout.splitter.left();
}

void SplitPanel::resizeEvent(QResizeEvent*)
{
    layoutPanel();
}

void SplitPanel::barPressed()
{
    splitter_->setPressed(true);
    // Raised so that the moving bar draws over both controls.
    splitter_->raise();
}

void SplitPanel::barMoved(const QPointF& pos, Qt::MouseButtons buttons)
{
    // Only a move with the left button alone counts; with other buttons also held, it is ignored.
    if (buttons != Qt::LeftButton)
        return;
    // The pointer position is relative to the bar and is turned into twips.
    const double pointer = (horizontalSplit_ ? pos.y() : pos.x()) * kTwipsPerPixel;
    const double extent = horizontalSplit_ ? heightTwips() : widthTwips();
    const std::optional<double> fraction = SplitLayout::dragFraction(barStartTwips_, pointer, extent);
    if (!fraction)
        return;
    // The new start is the old start less (80 − pointer): start 500 with pointer 30 gives 450. The
    // fraction above came from the same old start.
    barStartTwips_ = SplitLayout::dragBarStart(barStartTwips_, pointer);
    fraction_ = float(*fraction);
    // Only the bar follows the pointer; the controls move on release.
    const int at = twipsToPx(barStartTwips_);
    if (horizontalSplit_)
        splitter_->move(0, at);
    else
        splitter_->move(at, 0);
}

void SplitPanel::barReleased()
{
    splitter_->setPressed(false);
    // The layout puts the bar back from fraction_, so its final place follows the clamped
    // fraction.
    layoutPanel();
}

} // namespace ordel
