/*
 * Collects the texts a widget paints. The widget is rendered onto a paint device whose engine
 * draws nothing and records each text item: its characters, the tight box of its ink mapped to
 * device pixels, and the area the painter could show. drawnTexts renders the widget alone, then,
 * for a DrawnPicture with paintTexts set, paints that onto the same device too. cut and overlaps
 * compare the boxes with one pixel of slack.
 */
#include "support/forms/drawn_texts.h"

#include "macros/drawn_picture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace ordel::test {
namespace {

// The ink's box is measured in whole pixels.
constexpr qreal kInkSlack = 1.0;

// A paint engine that draws nothing and writes down each text item with its
// place on the device.
class TextRecordingEngine final : public QPaintEngine {
public:
    // Claims every feature, so the painter passes its calls straight to this engine.
    TextRecordingEngine(QList<DrawnText>& out, QSize deviceSize)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , out_(out)
        , deviceRect_(QPointF(0, 0), QSizeF(deviceSize))
    {
    }

    // Every other drawing call is swallowed, so only text is recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // at is in the painter's logical coordinates. The ink box is measured with the item's font
        // on this device, moved to at, then mapped to device pixels by the combined transform. For
        // example, a box at (2,-10) under a translation of (50,20) is recorded at (52,10).
        QPainter* p = painter();
        const QTransform toDevice = p->combinedTransform();
        const QRectF box = QFontMetricsF(item.font(), p->device()).tightBoundingRect(item.text()).translated(at);
        QRectF visible = deviceRect_;
        // The clip's bounding rectangle is logical too, so it is mapped before cutting down the
        // whole-device rectangle.
        if (p->hasClipping())
            visible &= toDevice.mapRect(p->clipBoundingRect());
        out_.append({item.text(), toDevice.mapRect(box), visible});
    }

private:
    QList<DrawnText>& out_;
    QRectF deviceRect_;
};

class TextRecordingDevice final : public QPaintDevice {
public:
    TextRecordingDevice(QList<DrawnText>& out, const QWidget& widget)
        : widget_(widget)
        , engine_(out, widget.size())
    {
    }

    // engine_ is mutable because this getter is const.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Sizes and resolutions come from the widget, so fonts measure as they do on screen. The pixel
    // ratio is fixed at 1, so the recorded boxes are in widget pixels.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return widget_.width();
        case PdmHeight:
            return widget_.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
            return widget_.widthMM();
        case PdmHeightMM:
            return widget_.heightMM();
        case PdmNumColors:
            return widget_.colorCount();
        case PdmDepth:
            return widget_.depth();
        case PdmDpiX:
            return widget_.logicalDpiX();
        case PdmDpiY:
            return widget_.logicalDpiY();
        case PdmPhysicalDpiX:
            return widget_.physicalDpiX();
        case PdmPhysicalDpiY:
            return widget_.physicalDpiY();
        }
        // Any metric not listed gives 0.
        return 0;
    }

private:
    const QWidget& widget_;
    mutable TextRecordingEngine engine_;
};

} // namespace

bool DrawnText::cut() const
{
    // An empty box (nothing inked, e.g. only spaces) is never cut. Otherwise, ink more than
    // kInkSlack beyond any side counts: with visible right at 100, a box right of 100.5 is not
    // cut, 101.5 is.
    return !box.isEmpty() &&
           (box.left() < visible.left() - kInkSlack || box.right() > visible.right() + kInkSlack ||
            box.top() < visible.top() - kInkSlack || box.bottom() > visible.bottom() + kInkSlack);
}

bool DrawnText::overlaps(const DrawnText& other) const
{
    // More than a pixel of common ink is needed in both directions, so texts that merely touch
    // along an edge do not overlap.
    const QRectF common = box.intersected(other.box);
    return common.width() > kInkSlack && common.height() > kInkSlack;
}

QList<DrawnText> drawnTexts(QWidget* widget)
{
    QList<DrawnText> texts;
    TextRecordingDevice device(texts, *widget);
    // Without DrawChildren the children are left out; the empty region stands for the whole
    // widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    if (auto* picture = qobject_cast<DrawnPicture*>(widget); picture && picture->paintTexts) {
        // A second painter on the same device, so the picture's texts follow the widget's own in
        // the same list.
        QPainter painter(&device);
        picture->paintTexts(painter);
    }
    return texts;
}

} // namespace ordel::test
