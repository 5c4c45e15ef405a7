#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

namespace ordel {

// The bar window a ProgressBar owns: keeps its own range, position, step and
// colours as the messages sent to it set them, and paints the bar. Vertical
// and smooth are fixed when it is made. Every message is also logged, so
// that tests see what the control sent.
class ProgressBarWindow : public QWidget {
    Q_OBJECT
public:
    ProgressBarWindow(bool vertical, bool smooth, QWidget* parent);

    bool vertical() const { return vertical_; }
    bool smooth() const { return smooth_; }

    void setPos(qint32 pos);
    qint32 pos() const { return pos_; }
    void setRange32(qint32 low, qint32 high);
    void setRange16(quint16 low, quint16 high);
    qint32 rangeLow() const { return low_; }
    qint32 rangeHigh() const { return high_; }
    void setStep(qint32 step);
    qint32 step() const { return step_; }
    void stepIt();
    // -1 (a colour that could not be converted) restores the default.
    void setBarColor(qint64 rgb);
    void setBkColor(qint64 rgb);
    void setStaticEdge(bool on);
    bool staticEdge() const { return staticEdge_; }

    // Share of the bar filled, 0..1 (empty for an empty or reversed range).
    double filledFraction() const;

    const QStringList& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void log(const QString& message) { messages_ << message; }

    bool vertical_;
    bool smooth_;
    qint32 pos_ = 0;
    qint32 low_ = 0;
    qint32 high_ = 100;
    qint32 step_ = 10;
    std::optional<QRgb> barColor_;
    std::optional<QRgb> bkColor_;
    bool staticEdge_ = false;
    QStringList messages_;
};

} // namespace ordel
