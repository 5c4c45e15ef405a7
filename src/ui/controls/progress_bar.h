#pragma once

#include "controls/ole_color.h"
#include "controls/property_bag.h"
#include "controls/progress_bar_window.h"

#include <QPointer>
#include <QWidget>

namespace ordel {

// Progress bar control: keeps every attribute in its own fields (readable
// and settable before the bar window exists) and drives one bar window that
// fills it. Smooth and Orientation are styles of the bar window: changing
// either makes the window anew with the other attributes carried over.
//
// A setter given the value already held does nothing; otherwise it stores
// the value, applies it to the bar window and emits PropertyChanged with the
// attribute's name. Position is stored as given, also outside Min..Max; the
// bar shows it clamped to its range.
class ProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(qint32 Min READ Min WRITE setMin)
    Q_PROPERTY(qint32 Max READ Max WRITE setMax)
    Q_PROPERTY(bool Smooth READ Smooth WRITE setSmooth)
    Q_PROPERTY(qint32 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint32 Position READ Position WRITE setPosition USER true)
    Q_PROPERTY(qint32 Step READ Step WRITE setStep)

public:
    // Made as a form loads it: the stored attributes ("Smooth",
    // "Orientation", "BorderStyle", "ForeColor", "BackColor", "Min", "Max",
    // "Step") are applied in that order, absent ones at their defaults.
    explicit ProgressBar(QWidget* parent = nullptr, const PropertyBag& stored = {});
    ~ProgressBar() override;

    // The attributes a form stores: only those that differ from their
    // defaults; Position is never stored.
    PropertyBag WriteProperties() const;

    qint32 Orientation() const { return orientation_; }
    void setOrientation(qint32 eOrientation);
    qint32 Min() const { return min_; }
    void setMin(qint32 lMin);
    qint32 Max() const { return max_; }
    void setMax(qint32 lMax);
    bool Smooth() const { return smooth_; }
    void setSmooth(bool bSmooth);
    // The bar window; null before it has been made.
    ProgressBarWindow* hwnd() const { return bar_; }
    // 0 none, 1 thin edge around the bar, 2 sunken edge around the control;
    // other values are kept and draw no border.
    qint32 BorderStyle() const { return borderStyle_; }
    void setBorderStyle(qint32 eBorderStyle);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor oNewBackColor);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor oNewForeColor);
    qint32 Position() const { return position_; }
    void setPosition(qint32 LPos);
    qint32 Step() const { return step_; }
    void setStep(qint32 lStep);
    // Position + Step; left unchanged when the sum does not fit in 32 bits.
    void StepIt();

signals:
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateBarWindow();
    void DestroyBarWindow();
    void RecreateBarWindow();
    void ApplyRange();
    void applyBorder();
    static qint64 TranslateColor(OleColor colour);

    QPointer<ProgressBarWindow> bar_;
    OleColor backColor_ = 0;
    OleColor foreColor_ = sysColor::Highlight;
    bool smooth_ = false;
    qint32 orientation_ = 0;
    qint32 borderStyle_ = 0;
    qint32 position_ = 0;
    qint32 min_ = 1;
    qint32 max_ = 100;
    qint32 step_ = 1;
};

} // namespace ordel
