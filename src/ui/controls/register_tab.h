#pragma once

#include "controls/property_bag.h"
#include "controls/register_tab_model.h"

#include <QImage>
#include <QWidget>

namespace ordel {

class RegisterTabSurface;

// Hand-drawn tab strip: up to 25 tab heads above a raised body frame, all
// painted on one child surface that covers the control. The strip only
// selects; the host keeps its own controls on the body (children added after
// construction lie above the surface) and switches them in its TabClick
// handler. Tabs are numbered from 1.
class RegisterTab : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 TabCount READ TabCount WRITE setTabCount)
    Q_PROPERTY(qint16 SelectTabIndex READ SelectTabIndex WRITE setSelectTabIndex)
    Q_PROPERTY(qint16 CurrentTabIndex READ CurrentTabIndex WRITE setCurrentTabIndex)
    Q_PROPERTY(qint32 TabBorderStyle READ TabBorderStyle WRITE setTabBorderStyle)

public:
    // Stored attributes: "BStyle" (0 raised, 1 thin raised) and "Enabled".
    explicit RegisterTab(QWidget* parent = nullptr, const PropertyBag& stored = {});
    ~RegisterTab() override;
    PropertyBag WriteProperties() const;

    qint16 TabCount() const { return qint16(model_.TabCount()); }
    // Clamped to 0..25; lays the strip out again (tab 1 selected).
    void setTabCount(int vNewValue);
    qint16 SelectTabIndex() const { return qint16(model_.selected()); }
    // Selects and repaints without TabClick; ignored outside 1..TabCount.
    void setSelectTabIndex(int vNewValue);
    // Index 1..25; lays the strip out again (tab 1 selected).
    void SetTabCaption(int Index, const QString& sCaption);
    // The caption with one blank at each end once laid out.
    QString GetTabCaption(int Index) const;
    void SetTabToolTipText(int Index, const QString& sCaption);
    QString GetTabToolTipText(int Index) const;
    qint16 CurrentTabIndex() const { return qint16(model_.selected()); }
    // Clamped to the tabs present; repaints and emits TabClick.
    void setCurrentTabIndex(int vNewValue);
    void Refresh();
    qint32 TabBorderStyle() const;
    // 0 raised, 1 thin raised, other values keep the style; always lays out.
    void setTabBorderStyle(qint32 vNewValue);

    // Drawn head rectangles (surface pixels), for hosts and tests.
    QRect headRect(int tab) const { return model_.headRect(tab, metrics()); }
    QRect selectedHeadRect() const { return model_.selectedHeadRect(metrics()); }
    QRect focusRect() const { return model_.focusRect(metrics()); }
    QWidget* surfaceWidget() const;
    const QImage& surfaceImage() const { return surface_; }

signals:
    void TabClick(qint16 CurrentTabIndex);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class RegisterTabSurface;

    RegisterTabModel::Metrics metrics() const;
    void LayoutTabs();
    void DrawTabs(int n);
    void DrawTabCorners(QPainter& painter, int left, int right, int top);
    void DrawTabFocus();
    void HitTestTab(int x, int y);
    // True when the key is one of the strip's own (the arrows).
    bool keyDown(int key);
    void mouseReleased(const QPointF& pos);
    void focusChanged(bool in);

    RegisterTabModel model_;
    quint32 edgeFlags_;
    bool hasFocus_ = false;
    QFont tabFont_;
    QImage surface_;
    RegisterTabSurface* picTab_ = nullptr;
};

} // namespace ordel
