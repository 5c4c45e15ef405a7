/*
 * Finds a translated form's text table by its exact name, and builds the objectName of a row's
 * control, adding "_" and the item for a member of a control array.
 */
#include "text/form_texts.h"

namespace ordel {

const FormTextTable* findFormTextTable(QStringView formName)
{
    for (const FormTextTable& table : formTextTables())
        if (formName == QLatin1String(table.formName))
            return &table;
    return nullptr;
}

QString formControlObjectName(const FormTextRow& row)
{
    QString name = QString::fromLatin1(row.control);
    if (row.item >= 0)
        name += u'_' + QString::number(row.item);
    return name;
}

} // namespace ordel
