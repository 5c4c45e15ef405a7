/*
 * Holds the strip's count, selection, captions and tooltips, with 1-based slots and a spare slot
 * 0, and works out head geometry from a Metrics pair of text width and height functions, so no
 * painter is needed. Heads sit side by side from the left, each as wide as its caption plus 10
 * pixels. headRect, selectedHeadRect, focusRect and tabAt all place a tab with the same offset.
 */
#include "controls/register_tab_model.h"

#include "controls/text_listbox_rows.h"

#include <algorithm>

namespace ordel {

void RegisterTabModel::setTabCount(int value)
{
    tabCount_ = std::clamp(value, 0, kMaxTabs);
}

bool RegisterTabModel::setCaption(int index, const QString& caption)
{
    if (index < 1 || index > kMaxTabs)
        return false;
    // Captions can be stored for any of the 25 slots, whatever the current tab count.
    captions_[size_t(index)] = caption;
    return true;
}

QString RegisterTabModel::caption(int index) const
{
    if (index < 1 || index > kMaxTabs)
        return {};
    return captions_[size_t(index)];
}

bool RegisterTabModel::setToolTip(int index, const QString& tip)
{
    if (index < 1 || index > kMaxTabs)
        return false;
    toolTips_[size_t(index)] = tip;
    return true;
}

QString RegisterTabModel::toolTip(int index) const
{
    // Unlike the caption lookup, slot 0 is allowed here.
    if (index < 0 || index > kMaxTabs)
        return {};
    return toolTips_[size_t(index)];
}

void RegisterTabModel::padCaptions()
{
    // Pads every slot, including slot 0 and slots beyond the tab count.
    for (QString& caption : captions_)
        caption = QLatin1Char(' ') + trimBlanks(caption) + QLatin1Char(' ');
}

bool RegisterTabModel::selectTab(int value)
{
    // Bounded by the current tab count, not by kMaxTabs.
    if (value < 1 || value > tabCount_)
        return false;
    selected_ = value;
    return true;
}

int RegisterTabModel::clampCurrent(int value) const
{
    return std::clamp(value, 1, lastTab());
}

std::optional<int> RegisterTabModel::stepLeft() const
{
    if (selected_ - 1 < 1)
        return std::nullopt;
    return selected_ - 1;
}

std::optional<int> RegisterTabModel::stepRight() const
{
    if (selected_ + 1 > lastTab())
        return std::nullopt;
    return selected_ + 1;
}

int RegisterTabModel::offset(int i, const Metrics& m) const
{
    int x = 0;
    // Sums the widths of the captions before tab i, plus 10 for each. With tab 1 at width 20 and
    // tab 2 at width 30, tab 3 starts at 30 + 40 = 70.
    for (int j = 1; j < i && j <= kMaxTabs; ++j)
        x += m.textWidth(captions_[size_t(j)]) + 10;
    return x;
}

QRect RegisterTabModel::headRect(int i, const Metrics& m) const
{
    if (i < 1 || i > kMaxTabs)
        return {};
    const QString& cap = captions_[size_t(i)];
    const int x = offset(i, m);
    // With x 0, text width 20 and height 13, this gives (2,2) to (31,19).
    return QRect(QPoint(2 + x, 2), QPoint(2 + x + m.textWidth(cap) + 10 - 1, m.textHeight(cap) + 7 - 1));
}

QRect RegisterTabModel::selectedHeadRect(const Metrics& m) const
{
    const int s = std::clamp(selected_, 1, kMaxTabs);
    const QString& cap = captions_[size_t(s)];
    const int x = offset(s, m);
    // The selected head starts 2 pixels further left and up and is 4 wider and 2 taller. The same
    // caption gives (0,0) to (33,21).
    return QRect(QPoint(x, 0), QPoint(x + m.textWidth(cap) + 14 - 1, m.textHeight(cap) + 9 - 1));
}

QRect RegisterTabModel::focusRect(const Metrics& m) const
{
    const int s = std::clamp(selected_, 1, kMaxTabs);
    const QString& cap = captions_[size_t(s)];
    const int x = offset(s, m);
    return QRect(QPoint(x + 4, 4), QPoint(x + m.textWidth(cap) + 10 - 1, m.textHeight(cap) + 7 - 1));
}

int RegisterTabModel::tabAt(const QPoint& point, const Metrics& m) const
{
    // Caption 1's height sets the clickable band for every tab. Points at y 0 or above the band
    // miss.
    const int band = m.textHeight(captions_[1]) + 8;
    if (point.y() > band || point.y() <= 0)
        return 0;
    // The selected head is tested first, so where it overlaps a neighbour, it wins.
    if (selected_ >= 1 && selected_ <= tabCount_) {
        const QRect s = selectedHeadRect(m);
        if (point.x() >= s.left() && point.x() <= s.right())
            return selected_;
    }
    for (int i = 1; i <= tabCount_; ++i) {
        const QRect r = headRect(i, m);
        if (point.x() >= r.left() && point.x() <= r.right())
            return i;
    }
    return 0;
}

} // namespace ordel
