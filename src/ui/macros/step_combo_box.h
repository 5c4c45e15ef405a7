#pragma once

#include "controls/ole_color.h"

#include <QComboBox>

namespace ordel {

// A drop-down list of the macro editors whose text and background colours
// are colour values as the forms keep them (system colours included), so
// that a list's state can be read back as the value it was given. A colour
// is written only when it differs from the present one.
class StepComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit StepComboBox(QWidget* parent = nullptr);

    OleColor foreColor() const { return fore_; }
    OleColor backColor() const { return back_; }
    void setForeColor(OleColor colour);
    void setBackColor(OleColor colour);

    // The value the selected entry stands for; 0 without a selection.
    int selectedValue() const;
    // Selects the first entry standing for value, else entry 0.
    void selectValue(int value);

private:
    void applyColours();

    OleColor fore_ = sysColor::WindowText;
    OleColor back_ = sysColor::Window;
};

} // namespace ordel
