/*
 * Shows a combo box's selection while refusing user choices: the popup never opens, and mouse,
 * wheel and key events are swallowed or passed on. Painting swaps the label for shownText(), the
 * first candidate text that fits textWidth(), and the tooltip follows each change of the current
 * index.
 */
#include "app/locked_combo_box.h"

#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace ordel {

LockedComboBox::LockedComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &LockedComboBox::showCurrentToolTip);
}

void LockedComboBox::showPopup() { }

void LockedComboBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LockedComboBox::keyPressEvent(QKeyEvent* event)
{
    // Ignored, so the key goes on to the parent window instead of changing the selection.
    event->ignore(); // let the window see the key (Tab, shortcuts)
}

void LockedComboBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

int LockedComboBox::textWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

QString LockedComboBox::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int room = textWidth();
    // The full text comes first; an entry without short texts gives an empty list, so the
    // candidates hold only the full text and last() below never fails.
    const QStringList candidates = QStringList{currentText()} + currentData(kShortTextRole).toStringList();
    for (const QString& text : candidates)
        if (metrics.horizontalAdvance(text) <= room)
            return text;
    return metrics.elidedText(candidates.last(), Qt::ElideRight, room);
}

void LockedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void LockedComboBox::showCurrentToolTip()
{
    // With no current entry the tooltip becomes empty.
    setToolTip(currentData(Qt::ToolTipRole).toString());
}

} // namespace ordel
