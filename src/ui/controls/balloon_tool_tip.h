#pragma once

#include "controls/balloon_tip_window.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <optional>

namespace ordel {

// A tooltip for one host widget, the whole widget being the tool: standard
// rectangle or balloon, with an optional title and icon, its own colours,
// font and delays; it pops up by itself while the pointer rests on the host,
// or (PopupOnDemand) only where Show puts it. Configure, then CreateToolTip;
// several setters also update an existing tip at once.
//
// Colours are plain RGB values &H00BBGGRR; 0 means "not set" when the tip is
// created. The tip goes with its host: once the host is destroyed the object
// holds no tip and touches nothing.
class CBalloonToolTip : public QObject {
    Q_OBJECT
public:
    explicit CBalloonToolTip(QObject* parent = nullptr);
    ~CBalloonToolTip() override;

    // uFlags of the tool for the Centered / PopupOnDemand choices.
    static quint32 toolFlags(bool centered, bool popupOnDemand);

    qint32 VisibleTime() const { return visibleTime_; }
    void setVisibleTime(qint32 lData) { visibleTime_ = lData; }
    qint32 DelayTime() const { return delayTime_; }
    void setDelayTime(qint32 lData) { delayTime_ = lData; }
    // 0 none, 1 information, 2 warning, 3 error.
    qint32 Icon() const { return icon_; }
    void setIcon(qint32 vData);
    std::optional<QFont> TipFont() const { return tipFont_; }
    void setTipFont(const QFont& vData);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 vData);
    QString Title() const { return title_; }
    void setTitle(const QString& vData);
    bool PopupOnDemand() const { return popupOnDemand_; }
    void setPopupOnDemand(bool vData) { popupOnDemand_ = vData; }
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 vData);
    QString TipText() const { return tipText_; }
    void setTipText(const QString& vData);
    // 0 standard, 1 balloon.
    qint32 Style() const { return style_; }
    void setStyle(qint32 vData) { style_ = vData; }
    bool Centered() const { return centered_; }
    void setCentered(bool vData) { centered_ = vData; }

    // Shows a tracking tip at (X, Y) in the client coordinates of
    // hWndClient, or at the screen point (X, Y) when it is null.
    void Show(qint32 X, qint32 Y, QWidget* hWndClient);
    // Makes the tip for ParentHwnd anew with the settings made so far;
    // always 0.
    qint32 CreateToolTip(QWidget* ParentHwnd);
    void Destroy();
    // False while no tip exists.
    bool Enabled() const;
    void setEnabled(bool NewState);

    BalloonTipWindow* tipWindow() const { return tipWindow_; }
    QWidget* tipParent() const { return tipParent_; }

private:
    bool tipEnabled_ = false;
    quint32 backColor_ = 0;
    QString title_;
    quint32 foreColor_ = 0;
    qint32 icon_ = 0;
    bool centered_ = false;
    qint32 style_ = 0;
    QString tipText_;
    qint32 visibleTime_ = 5000;
    qint32 delayTime_ = 500;
    bool popupOnDemand_ = false;
    QPointer<BalloonTipWindow> tipWindow_;
    QPointer<QWidget> tipParent_;
    std::optional<QFont> tipFont_;
};

} // namespace ordel
