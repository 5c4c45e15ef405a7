#pragma once

#include "controls/property_bag.h"

#include <QPointer>
#include <QWidget>

namespace ordel {

class SplitPanelBar;

// Container that shares its area between two host widgets with an 80-twip
// bar between them; the user drags the bar to move the boundary. The host
// widgets must be children of the panel (a panel may hold another panel).
// Every setter lays the panel out at once. No signal reports a drag: read
// SplitPercent.
class SplitPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool HorizontalSplit READ HorizontalSplit WRITE setHorizontalSplit)
    Q_PROPERTY(int SplitPercent READ SplitPercent WRITE setSplitPercent)

public:
    // Stored attributes: "HorizontalSplit" (default false), "SplitPercent"
    // (default 50).
    explicit SplitPanel(QWidget* parent = nullptr, const PropertyBag& stored = {});
    ~SplitPanel() override;
    PropertyBag WriteProperties() const;

    bool HorizontalSplit() const { return horizontalSplit_; }
    void setHorizontalSplit(bool on);
    QWidget* Control1() const { return control1_; }
    void setControl1(QWidget* control);
    QWidget* Control2() const { return control2_; }
    void setControl2(QWidget* control);
    // The first control's share in percent (rounded half to even).
    int SplitPercent() const;
    // Clamped to 0..100.
    void setSplitPercent(int value);
    double splitFraction() const { return fraction_; }

    QWidget* splitter() const;
    // Panel size in twips (15 per pixel).
    double widthTwips() const;
    double heightTwips() const;

signals:
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SplitPanelBar;
    void layoutPanel();
    void barPressed();
    void barMoved(const QPointF& pos, Qt::MouseButtons buttons);
    void barReleased();

    bool horizontalSplit_ = false;
    QPointer<QWidget> control1_;
    QPointer<QWidget> control2_;
    float fraction_ = 0.5f;
    double barStartTwips_ = 0; // the bar's top or left while dragged
    SplitPanelBar* splitter_ = nullptr;
};

} // namespace ordel
