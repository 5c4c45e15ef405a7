#pragma once

#include "controls/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace ordel::service {

// How the service screens build their windows: controls placed in twips,
// named as the per-form text table and the tests know them.

inline void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

template <class W>
W* makeNamed(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// The text colour of a control and, when one is given, its background.
inline void setColours(QWidget* w, const QColor& text, const QColor& back = QColor())
{
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Button, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

// A label of plain text.
inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = makeNamed<QLabel>(parent, name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// A button that Enter does not press unless it has the focus.
inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = makeNamed<QPushButton>(parent, name);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

// The name of a member of a control array: "cmdPort_3".
inline QString itemName(const char* name, int item)
{
    return QString::fromLatin1(name) + u'_' + QString::number(item);
}

inline void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace ordel::service
