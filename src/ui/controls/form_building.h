#pragma once

#include "controls/ole_color.h"

#include <QColor>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

namespace ordel::form {

// The background of an input whose entry is chosen (a drop-down list on an
// entry above "nothing"): black text on light yellow.
inline constexpr OleColor kChosenBackOle = oleRgb(255, 255, 128);
inline const QColor kChosenBack = colorFromOle(kChosenBackOle);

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

template <class W>
W* make(QWidget* parent, const char* name)
{
    return make<W>(parent, QString::fromLatin1(name));
}

// A plain-text label.
QLabel* label(QWidget* parent, const QString& name, const QString& text);
QLabel* label(QWidget* parent, const char* name, const QString& text);
// A label showing a picture, centred.
QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap);
QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap);
// A push button that is never the dialog's default but clicks on Return and
// Enter while it has the focus (FormButton).
QPushButton* button(QWidget* parent, const QString& name, const QString& text);
QPushButton* button(QWidget* parent, const char* name, const QString& text);
// A drop-down list the user only chooses from, showing 16 entries at a time.
QComboBox* dropDown(QWidget* parent, const QString& name);
// A titled frame.
QGroupBox* frame(QWidget* parent, const char* name, const QString& title);
// A heading label above a list: Tahoma, light 3D text on 3D dark shadow.
QLabel* heading(QWidget* parent, const QString& name, const QString& text, qreal pointSize = 8.25);

void setBold(QWidget* w, qreal pointSize = 0);
// The text colour of a control and, when one is given, its background.
void setColours(QWidget* w, const QColor& text, const QColor& back = QColor());
// Moves a window to the middle of the primary screen.
void centreOnScreen(QWidget* window);
// Text colour of a label or text box.
void setTextColour(QWidget* w, const QColor& colour);
// Sets the text and background colour of an input (text box or drop-down
// list); a colour that is already there is not set again, so that nothing
// flickers.
void setInputColours(QWidget* input, const QColor& text, const QColor& back);

// The name assistive technology gives a control; a name it has already is
// not set again (each change is announced).
void setAccessibleName(QWidget* control, const QString& name);
// The text a label shows, as a name: without blanks at its ends or a
// closing colon.
QString nameOf(const QLabel* label);
// Names a control of a row: the row's name and what the control holds
// ("IR Command 05" and "Sperrzeit").
void nameRowControl(QWidget* control, const QString& row, const QString& what);
// A row's name from what it shows and its number, in two digits
// ("Macro 05").
QString numberedName(const QString& what, int number);

} // namespace ordel::form
