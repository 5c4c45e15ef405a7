/*
 * Builds, names and fills the drop-down lists and captions that the status editors place at pixel
 * positions. buildCheckBitLists lays out one row's status-bit list and its two macro lists with
 * their captions. nameCheckBitLists then names those lists from the same caption strings, so the
 * visible text and the accessible names agree. The choice helpers work on lists whose item data
 * hold the entries' values: fillChoiceList first, then selectChoiceValue to select by value, then
 * selectedChoiceValue to read the value back.
 */
#include "macros/status_form_parts.h"

#include "base/cp1252.h"

#include <QComboBox>
#include <QLabel>

namespace ordel {
namespace {

// These captions serve both the visible labels and the accessible names, so a change here reaches
// both.
const QString kCheckCaption = QStringLiteral("SRBit check");
const QString kClearCaption = QStringLiteral("= 0");
const QString kSetCaption = QStringLiteral("= 1");

} // namespace

QLabel* columnHeading(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    QLabel* heading = form::label(parent, name, text);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(place);
    form::setBold(heading);
    return heading;
}

CheckBitLists buildCheckBitLists(QWidget* panel, int row, int checkLeft, int equalsLeft, int macroLeft)
{
    CheckBitLists lists{};
    QLabel* check = form::label(panel, form::itemName("lblCheckbit", row), kCheckCaption);
    check->setAlignment(Qt::AlignCenter);
    // The caption sits at y 2 above the 140-pixel status-bit list at y 20. The "= 0" and "= 1"
    // captions line up with the macro lists at y 2 and y 27.
    check->setGeometry(checkLeft, 2, 140, 16);
    lists.checkBit = makeDropDown(panel, form::itemName("cmbCheckBit", row), checkLeft, 20, 140, 22);
    form::label(panel, form::itemName("lblNull", row), kClearCaption)->setGeometry(equalsLeft, 3, 28, 20);
    lists.macroClr = makeDropDown(panel, form::itemName("cmbMacroClr", row), macroLeft, 2, 160, 22);
    form::label(panel, form::itemName("lblOne", row), kSetCaption)->setGeometry(equalsLeft, 27, 28, 20);
    lists.macroSet = makeDropDown(panel, form::itemName("cmbMacroSet", row), macroLeft, 27, 160, 22);
    return lists;
}

void nameCheckBitLists(const CheckBitLists& lists, const QString& rowName, const QLabel* macroHeading)
{
    // The macro lists are named after the heading's current text, so the heading must already
    // carry its final text when this runs.
    const QString macros = form::nameOf(macroHeading);
    form::nameRowControl(lists.checkBit, rowName, kCheckCaption);
    form::nameRowControl(lists.macroClr, rowName, macros + u' ' + kClearCaption);
    form::nameRowControl(lists.macroSet, rowName, macros + u' ' + kSetCaption);
}

QFont rowNumberFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(role, colour);
    widget->setPalette(pal);
}

QComboBox* makeDropDown(QWidget* parent, const QString& name, int x, int y, int width, int height)
{
    QComboBox* list = form::dropDown(parent, name);
    list->setGeometry(x, y, width, height);
    return list;
}

void fillChoiceList(QComboBox* list, const QList<ChoiceEntry>& entries)
{
    list->clear();
    for (const ChoiceEntry& entry : entries)
        list->addItem(fromCp1252(entry.text), entry.value);
}

void selectChoiceValue(QComboBox* list, int value, int standardCount)
{
    // Entries beyond standardCount are removed before searching. This drops an extra entry left by
    // an earlier value, so repeated calls keep at most one.
    while (list->count() > standardCount)
        list->removeItem(list->count() - 1);
    int entry = list->findData(value);
    // No standard entry holds this value, so the entry built by outOfRangeChoice is appended after
    // the standard ones and selected.
    if (entry < 0) {
        const ChoiceEntry extra = outOfRangeChoice(value);
        list->addItem(fromCp1252(extra.text), extra.value);
        entry = list->count() - 1;
    }
    list->setCurrentIndex(entry);
}

int selectedChoiceValue(const QComboBox* list)
{
    // With no selection, as on an empty list, 0 is returned instead of converting invalid data.
    if (list->currentIndex() < 0)
        return 0;
    return list->currentData().toInt();
}

} // namespace ordel
