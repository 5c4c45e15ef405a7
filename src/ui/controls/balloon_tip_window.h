#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace ordel {

// Tool flags of the one tool a balloon tooltip registers.
namespace toolFlag {
inline constexpr quint32 IdIsHwnd = 0x1;
inline constexpr quint32 CenterTip = 0x2;
inline constexpr quint32 Subclass = 0x10;
inline constexpr quint32 Track = 0x20;
inline constexpr quint32 Transparent = 0x100;
} // namespace toolFlag

// The tooltip window behind CBalloonToolTip: a frameless tip (rectangle or
// balloon with a stem) with an optional title and icon. A hovering tool pops
// up after the initial delay while the pointer rests on the tool widget and
// goes after the visible time; a tracking tool shows only where it is told.
// Each request is logged so that tests see what the owner sent.
class BalloonTipWindow : public QWidget {
    Q_OBJECT
public:
    BalloonTipWindow(bool balloon, QWidget* owner);
    ~BalloonTipWindow() override;

    void addTool(quint32 flags, QWidget* tool, const QString& text);
    void setTitle(int icon, const QString& title);
    void setTipTextColor(quint32 rgb);
    void setTipBkColor(quint32 rgb);
    void updateTipText(const QString& text);
    void setTipFont(const QFont& font);
    void setAutoPopTime(int ms);
    void setInitialTime(int ms);
    void activate(bool on);
    void trackPosition(const QPoint& screen);
    void trackActivate(bool on);

    bool balloon() const { return balloon_; }
    quint32 flags() const { return flags_; }
    bool active() const { return active_; }
    bool tipShown() const { return shown_; }
    QString text() const { return text_; }
    QString title() const { return title_; }
    int icon() const { return icon_; }
    int autoPopTime() const { return autoPopMs_; }
    int initialTime() const { return initialMs_; }
    const QStringList& messages() const { return messages_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void popUp(const QPoint& anchor);
    void popDown();
    QSize contentSize() const;
    QPoint hoverAnchor() const;

    bool balloon_;
    quint32 flags_ = 0;
    QPointer<QWidget> tool_;
    QString text_;
    QString title_;
    int icon_ = 0;
    std::optional<QColor> fore_;
    std::optional<QColor> back_;
    int autoPopMs_ = 5000;
    int initialMs_ = 500;
    bool active_ = true;
    bool shown_ = false;
    bool waitForLeave_ = false;
    QPoint trackPos_;
    QTimer initialTimer_;
    QTimer autoPopTimer_;
    QStringList messages_;
};

} // namespace ordel
