#pragma once

#include "controls/form_building.h"
#include "macro/status_control.h"

#include <QList>
#include <QPalette>
#include <QString>

class QComboBox;
class QFont;
class QLabel;
class QRect;
class QWidget;

namespace ordel {

// Helpers the status editors build their windows from.

// A bold column heading, its text centred, at a pixel rectangle.
QLabel* columnHeading(QWidget* parent, const char* name, const QString& text, const QRect& place);
// A row's status bit list with its "SRBit check" caption, and the lists of
// the macros run when that bit is 0 and when it is 1, behind "= 0" and "= 1".
struct CheckBitLists {
    QComboBox* checkBit;
    QComboBox* macroClr;
    QComboBox* macroSet;
};
CheckBitLists buildCheckBitLists(QWidget* panel, int row, int checkLeft, int equalsLeft, int macroLeft);
// Names those lists for assistive technology after the row and their
// captions: "Macro 05 SRBit check", "Macro 05 Macro ausführen = 0" (the
// column heading over the macro lists) and "... = 1".
void nameCheckBitLists(const CheckBitLists& lists, const QString& rowName, const QLabel* macroHeading);
// The large bold font of the row numbers.
QFont rowNumberFont();
// One colour of a widget's palette.
void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// A drop-down list (no typing) at a pixel rectangle.
QComboBox* makeDropDown(QWidget* parent, const QString& name, int x, int y, int width, int height);

// Replaces the entries of list by these, each with its value as item data.
void fillChoiceList(QComboBox* list, const QList<ChoiceEntry>& entries);

// Selects the entry whose value is value. A value no entry stands for is
// shown by one extra entry at the end that keeps it (see outOfRangeChoice);
// an extra entry left from an earlier value goes. standardCount is the
// number of entries the list has without it.
void selectChoiceValue(QComboBox* list, int value, int standardCount);

// The value of the selected entry; 0 when nothing is selected.
int selectedChoiceValue(const QComboBox* list);

} // namespace ordel
