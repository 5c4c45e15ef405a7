#pragma once

#include "macro/status_control.h"

#include <QList>
#include <QPalette>
#include <QString>

class QComboBox;
class QFont;
class QLabel;
class QPushButton;
class QWidget;

namespace ordel {

// Pieces the status editors build their windows from.

// Sets a flag for its lifetime and then puts back what it was, so a
// procedure running inside another one leaves the outer one's flag set.
class EventsSuppressed {
public:
    explicit EventsSuppressed(bool& flag)
        : flag_(flag)
        , saved_(flag)
    {
        flag_ = true;
    }
    ~EventsSuppressed() { flag_ = saved_; }
    EventsSuppressed(const EventsSuppressed&) = delete;
    EventsSuppressed& operator=(const EventsSuppressed&) = delete;

private:
    bool& flag_;
    bool saved_;
};

// The objectName of member item of a control array: "cmbCheckBit_3".
QString itemName(const char* name, int item);

// A label with a fixed text at a pixel rectangle.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int width, int height,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QFont boldFont(const QWidget* widget, double pointSize = 0);
// The large bold font of the row numbers.
QFont rowNumberFont();
// One colour of a widget's palette.
void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// A push button at a pixel rectangle that Enter does not press.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int width,
                        int height);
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
