#pragma once

#include "controls/ole_color.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace ordel::form {

// Small helpers for forms that create their controls in code at their
// design places (twips), with their design names and texts.

// Places w at left, top with width and height, all in twips.
void place(QWidget* w, int left, int top, int width, int height);

// The object name of item `item` of a control array: "name_item".
QString itemName(const char* name, int item);

// A widget of type W named name, child of parent.
template <class W>
W* make(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A plain-text label.
QLabel* label(QWidget* parent, const QString& name, const QString& text);
// A push button that is never the dialog's default.
QPushButton* button(QWidget* parent, const QString& name, const QString& text);
// A heading label above a list: Tahoma, light 3D text on 3D dark shadow.
QLabel* heading(QWidget* parent, const QString& name, const QString& text);

void setBold(QWidget* w, qreal pointSize = 0);
// Text colour of a label or text box.
void setTextColour(QWidget* w, const QColor& colour);

} // namespace ordel::form
