/*
 * Paints the tab strip into a retained QImage and shows it through a child surface that sends
 * keys, mouse releases and focus changes back to the strip. Selection and head geometry come from
 * RegisterTabModel, measured with tabFont_. LayoutTabs rebuilds the image and re-pads the
 * captions, then DrawTabs sets the selection and paints the body frame, every head, the selected
 * head on top, the focus rectangle and the tooltip. Changing the count, a caption, a tooltip or
 * the border style lays the strip out again, which selects tab 1. Mouse, arrow and CurrentTabIndex
 * changes emit TabClick; SelectTabIndex does not.
 */
#include "controls/register_tab.h"

#include "controls/drawing_helpers.h"
#include "controls/ole_color.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ordel {

// The strip's drawing surface: shows the retained image and hands keys,
// mouse releases and focus changes to the strip.
class RegisterTabSurface : public QWidget {
public:
    explicit RegisterTabSurface(RegisterTab* owner)
        : QWidget(owner)
        , owner_(owner)
    {
        setObjectName(QStringLiteral("PicTab"));
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent fills the whole rectangle before drawing, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colorFromOle(sysColor::ButtonFace));
        // Reads the owner's private image through the friend declaration; the image is drawn at
        // its own size, and any part outside it stays button face.
        painter.drawImage(0, 0, owner_->surface_);
    }
    // Keys the strip has no use for (Escape, Enter) go on to the window.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ignoring the event passes it on to the parent chain.
        if (!owner_->keyDown(event->key()))
            event->ignore();
    }
    // Selection happens on release, not on press.
    void mouseReleaseEvent(QMouseEvent* event) override { owner_->mouseReleased(event->position()); }
    void focusInEvent(QFocusEvent*) override { owner_->focusChanged(true); }
    void focusOutEvent(QFocusEvent*) override { owner_->focusChanged(false); }

private:
    RegisterTab* owner_;
};

RegisterTab::RegisterTab(QWidget* parent, const PropertyBag& stored)
    : QWidget(parent)
    , edgeFlags_(edge::Raised)
{
    // The same font is used for drawing and for metrics(), so hit tests and focus rectangles line
    // up with the painted captions.
    tabFont_ = font();
    tabFont_.setFamily(QStringLiteral("MS Sans Serif"));
    tabFont_.setPointSize(8);
    tabFont_.setBold(true);
    picTab_ = new RegisterTabSurface(this);
    picTab_->setGeometry(rect());
    // Lowered so that children the host adds to the strip later lie above the surface.
    picTab_->lower();

    const qint32 style = readProperty<qint32>(stored, QStringLiteral("BStyle"), 0);
    // A stored style other than 0 or 1 keeps the Raised edge set in the initializer.
    if (style == 0)
        edgeFlags_ = edge::Raised;
    else if (style == 1)
        edgeFlags_ = edge::RaisedInner;
    setEnabled(readProperty<bool>(stored, QStringLiteral("Enabled"), true));
}

RegisterTab::~RegisterTab() = default;

PropertyBag RegisterTab::WriteProperties() const
{
    PropertyBag bag;
    // writeProperty stores only non-default values, so a raised, enabled strip writes an empty
    // bag.
    writeProperty<qint32>(bag, QStringLiteral("BStyle"), TabBorderStyle(), 0);
    writeProperty<bool>(bag, QStringLiteral("Enabled"), isEnabled(), true);
    return bag;
}

QWidget* RegisterTab::surfaceWidget() const
{
    return picTab_;
}

RegisterTabModel::Metrics RegisterTab::metrics() const
{
    const QFontMetrics fm(tabFont_);
    // The QFontMetrics is captured by value, so the returned functions stay usable after this
    // call. The height ignores the text, so every caption has the font's height.
    return {[fm](const QString& t) { return fm.horizontalAdvance(t); },
            [fm](const QString&) { return fm.height(); }};
}

void RegisterTab::setTabCount(int vNewValue)
{
    model_.setTabCount(vNewValue);
    LayoutTabs();
}

void RegisterTab::setSelectTabIndex(int vNewValue)
{
    if (vNewValue < 1 || vNewValue > model_.TabCount())
        return;
    // DrawTabs takes a zero-based index, so tab 3 is passed as 2.
    DrawTabs(vNewValue - 1);
}

void RegisterTab::SetTabCaption(int Index, const QString& sCaption)
{
    if (model_.setCaption(Index, sCaption))
        LayoutTabs();
}

QString RegisterTab::GetTabCaption(int Index) const
{
    return model_.caption(Index);
}

void RegisterTab::SetTabToolTipText(int Index, const QString& sCaption)
{
    if (model_.setToolTip(Index, sCaption))
        LayoutTabs();
}

QString RegisterTab::GetTabToolTipText(int Index) const
{
    // Index 0 is refused here, although the model keeps a slot 0 tooltip for DrawTabs.
    if (Index < 1 || Index > RegisterTabModel::kMaxTabs)
        return {};
    return model_.toolTip(Index);
}

void RegisterTab::setCurrentTabIndex(int vNewValue)
{
    // With no tabs, this clamps to 1. TabClick is emitted even when the selection does not change.
    DrawTabs(model_.clampCurrent(vNewValue) - 1);
    emit TabClick(qint16(model_.selected()));
}

void RegisterTab::Refresh()
{
    LayoutTabs();
}

qint32 RegisterTab::TabBorderStyle() const
{
    return edgeFlags_ == edge::RaisedInner ? 1 : 0;
}

void RegisterTab::setTabBorderStyle(qint32 vNewValue)
{
    if (vNewValue == 0)
        edgeFlags_ = edge::Raised;
    else if (vNewValue == 1)
        edgeFlags_ = edge::RaisedInner;
    LayoutTabs();
}

void RegisterTab::LayoutTabs()
{
    // expandedTo keeps the image at least 1×1, so it is never null, and DrawTabs, which returns on
    // a null image, always paints after a layout.
    surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.fill(colorFromOle(sysColor::ButtonFace));
    model_.padCaptions();
    // Index 0 selects tab 1, even when there are no tabs.
    DrawTabs(0);
}

void RegisterTab::DrawTabs(int n)
{
    model_.drawSelection(n);
    if (surface_.isNull())
        return;
    const RegisterTabModel::Metrics m = metrics();
    const int w = surface_.width();
    const int h = surface_.height();
    const QColor face = colorFromOle(sysColor::ButtonFace);

    QPainter painter(&surface_);
    painter.setFont(tabFont_);
    const QFontMetrics fm(tabFont_);
    // Clears the head band 26 pixels deep. The body frame starts at y 20, so the selected head,
    // drawn later, overlaps the frame's top edge.
    painter.fillRect(QRect(0, 0, w + 1, 26), face);
    drawEdge(painter, QRect(0, 20, w, h - 20), edgeFlags_, edge::SideAll);
    painter.setPen(colorFromOle(isEnabled() ? sysColor::ButtonText : sysColor::GrayText));

    auto printCaption = [&](const QString& text, int x) {
        painter.drawText(QPoint(x, 6 + fm.ascent()), text);
    };
    const quint32 headSides = edge::SideLeft | edge::SideTop | edge::SideRight;
    const QPen textPen = painter.pen();
    // All heads are drawn first in their normal size, so the larger selected head drawn after them
    // covers its neighbours' inner edges.
    for (int i = 1; i <= model_.TabCount(); ++i) {
        const QRect r = model_.headRect(i, m);
        drawEdge(painter, r, edgeFlags_, headSides);
        DrawTabCorners(painter, r.left(), r.right() + 1, r.top());
        painter.setPen(textPen);
        printCaption(model_.caption(i), r.left() + 5);
    }

    const int s = model_.selected();
    const QRect sel = model_.selectedHeadRect(m);
    // The face fill erases the neighbours' edges and the frame line under the selected head, which
    // makes it look joined to the body.
    painter.fillRect(QRect(QPoint(sel.left(), sel.top()), QPoint(sel.right() + 1, sel.bottom())), face);
    drawEdge(painter, sel, edgeFlags_, headSides);
    DrawTabCorners(painter, sel.left(), sel.right() + 1, sel.top());
    painter.setPen(textPen);
    // The caption is drawn only for a selection within 1..25; for any other value, the enlarged
    // head is left without text.
    printCaption(s >= 1 && s <= RegisterTabModel::kMaxTabs ? model_.caption(s) : QString(),
                 sel.left() + 5);
    painter.end();

    DrawTabFocus();
    // The tooltip follows the selected tab. The clamp keeps the lookup inside the model's 0..25
    // slots.
    picTab_->setToolTip(model_.toolTip(std::clamp(s, 0, RegisterTabModel::kMaxTabs)));
    picTab_->update();
}

void RegisterTab::DrawTabCorners(QPainter& painter, int left, int right, int top)
{
    const QColor face = colorFromOle(sysColor::ButtonFace);
    const QColor highlight = colorFromOle(sysColor::ButtonHighlight);
    const int l = left;
    const int r = right;
    const int t = top;
    // Paints single pixels in button face to cut away the head's square corners, then adds
    // highlight and light pixels along the bevel.
    for (QPoint p : {QPoint(l, t), QPoint(l + 2, t), QPoint(l, t + 2), QPoint(l + 1, t + 1),
                     QPoint(l, t + 1), QPoint(l + 1, t)})
        setPixel(painter, p.x(), p.y(), face);
    setPixel(painter, l + 2, t + 2, highlight);
    for (QPoint p : {QPoint(r - 1, t), QPoint(r - 1, t + 1), QPoint(r - 2, t)})
        setPixel(painter, p.x(), p.y(), face);
    setPixel(painter, r - 2, t + 1, colorFromOle(sysColor::Light3D));
    setPixel(painter, r - 1, t + 2, face);
    setPixel(painter, r - 1, t + 3, face);
    setPixel(painter, r - 2, t + 2, highlight);
}

void RegisterTab::DrawTabFocus()
{
    // Without focus, nothing is drawn. focusChanged depends on this when it orders its steps.
    if (!hasFocus_ || surface_.isNull())
        return;
    const QRect f = model_.focusRect(metrics());
    QPainter painter(&surface_);
    drawFocusRect(painter, f.left(), f.top(), f.right() + 1, f.bottom() + 1);
    painter.end();
    picTab_->update();
}

void RegisterTab::HitTestTab(int x, int y)
{
    const int tab = model_.tabAt(QPoint(x, y), metrics());
    // tabAt returns 0 when the point misses every head, and the selection then stays as it was.
    if (tab > 0)
        DrawTabs(tab - 1);
}

bool RegisterTab::keyDown(int key)
{
    std::optional<int> next;
    if (key == Qt::Key_Left || key == Qt::Key_Up)
        next = model_.stepLeft();
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        next = model_.stepRight();
    else
        return false;
    if (next) {
        DrawTabs(*next - 1);
        // TabClick is emitted only when an arrow actually moves the selection.
        emit TabClick(qint16(model_.selected()));
    }
    // At the first or last tab, the arrow is still reported as handled, so it does not reach the
    // parent.
    return true;
}

void RegisterTab::mouseReleased(const QPointF& pos)
{
    HitTestTab(qRound(pos.x()), qRound(pos.y()));
    // TabClick is emitted after every release, even one that hit no head, and then carries the
    // unchanged selection.
    emit TabClick(qint16(model_.selected()));
}

void RegisterTab::focusChanged(bool in)
{
    // On focus in, the flag is set first so DrawTabFocus draws. On focus out, DrawTabFocus runs
    // while the flag is still true, and only then is it cleared.
    if (in) {
        hasFocus_ = true;
        DrawTabFocus();
    } else {
        DrawTabFocus();
        hasFocus_ = false;
    }
}

void RegisterTab::showEvent(QShowEvent*)
{
    // Each show lays the strip out again, which returns the selection to tab 1.
    LayoutTabs();
}

void RegisterTab::resizeEvent(QResizeEvent*)
{
    // The surface always covers the whole strip, so children the host adds keep lying on top of
    // it.
    picTab_->setGeometry(rect());
    // The strip is not drawn anew: the retained image only takes the new
    // size, and the next repaint fills it.
    if (!surface_.isNull() && surface_.size() != size() && !size().isEmpty()) {
        QImage resized(size(), QImage::Format_RGB32);
        resized.fill(colorFromOle(sysColor::ButtonFace));
        QPainter painter(&resized);
        painter.drawImage(0, 0, surface_);
        painter.end();
        surface_ = resized;
    }
    picTab_->update();
}

void RegisterTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !surface_.isNull())
        DrawTabs(model_.selected() - 1);
    QWidget::changeEvent(event);
}

} // namespace ordel
