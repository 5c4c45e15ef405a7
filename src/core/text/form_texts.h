#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace ordel {

// Which property of a control a text goes to: the caption of a label, button,
// frame, check box or option button, or the text of a text box, combo box or
// list box (for a drop-down list or list box: the entry to select).
enum class TextProperty : uint8_t { Caption, Text };

// One control text of a translated form.
struct FormTextRow {
    // The number of the text (1-762).
    int16_t index;
    // The control's name; for a member of a control array see item.
    const char* control;
    // -1 for a single control, else the item of the control array.
    int16_t item;
    TextProperty property;
    // The built-in German text (UTF-8), or nullptr where the built-in text is
    // the one the form gives the control when it is created.
    const char* builtIn;
};

// The rows of one form, in ascending text number.
struct FormTextTable {
    const char* formName;
    std::span<const FormTextRow> rows;
};

// The fourteen translated forms, in ascending text number.
std::span<const FormTextTable> formTextTables();

// The table of the form named exactly so (letter case counts), or nullptr.
const FormTextTable* findFormTextTable(QStringView formName);

// The objectName() a row's control carries: its name, and for a member of a
// control array the name, "_" and the item ("chkEcho_0").
QString formControlObjectName(const FormTextRow& row);

} // namespace ordel
