#include "macros/status_form_parts.h"

#include "base/cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ordel {

QString itemName(const char* name, int item)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(item);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int width, int height,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(x, y, width, height);
    return label;
}

QFont boldFont(const QWidget* widget, double pointSize)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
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

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int width,
                        int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(x, y, width, height);
    return button;
}

QComboBox* makeDropDown(QWidget* parent, const QString& name, int x, int y, int width, int height)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMaxVisibleItems(16);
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
    while (list->count() > standardCount)
        list->removeItem(list->count() - 1);
    int entry = list->findData(value);
    if (entry < 0) {
        const ChoiceEntry extra = outOfRangeChoice(value);
        list->addItem(fromCp1252(extra.text), extra.value);
        entry = list->count() - 1;
    }
    list->setCurrentIndex(entry);
}

int selectedChoiceValue(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return 0;
    return list->currentData().toInt();
}

} // namespace ordel
