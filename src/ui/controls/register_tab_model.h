#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace ordel {

// The tab strip's data and its selection and geometry rules, free of
// painting: tab numbers are 1-based, captions are kept padded with one blank
// at each end once laid out, and the heads are measured with the text width
// and height the strip's font gives.
class RegisterTabModel {
public:
    static constexpr int kMaxTabs = 25;

    struct Metrics {
        std::function<int(const QString&)> textWidth;
        std::function<int(const QString&)> textHeight;
    };

    int TabCount() const { return tabCount_; }
    // Clamped to 0..25.
    void setTabCount(int value);
    int selected() const { return selected_; }

    // Index 1..25; false (nothing stored) for other indexes.
    bool setCaption(int index, const QString& caption);
    QString caption(int index) const;
    bool setToolTip(int index, const QString& tip);
    QString toolTip(int index) const;
    // Each caption slot (0 included) becomes " " + caption without blanks at
    // its ends + " ".
    void padCaptions();

    // Repaint selection: tab n + 1.
    void drawSelection(int n) { selected_ = n + 1; }
    // SelectTabIndex: a value outside 1..TabCount is ignored (false).
    bool selectTab(int value);
    // CurrentTabIndex: clamped to the tabs present (1..TabCount, 1 without
    // tabs).
    int clampCurrent(int value) const;
    // Arrow keys: the new selection, or nothing when it would leave the tabs.
    std::optional<int> stepLeft() const;
    std::optional<int> stepRight() const;

    // Head rectangle of tab i (1-based) as drawn when not selected, and the
    // larger rectangle of the selected head.
    QRect headRect(int i, const Metrics& m) const;
    QRect selectedHeadRect(const Metrics& m) const;
    QRect focusRect(const Metrics& m) const;
    // The tab whose drawn head holds the point, or 0. The selected head wins
    // where it overlaps its neighbours.
    int tabAt(const QPoint& point, const Metrics& m) const;

private:
    int offset(int i, const Metrics& m) const;
    int lastTab() const { return tabCount_ > 0 ? tabCount_ : 1; }

    int tabCount_ = 0;
    int selected_ = 0;
    std::array<QString, kMaxTabs + 1> captions_;
    std::array<QString, kMaxTabs + 1> toolTips_;
};

} // namespace ordel
