/*
 * Maps three fixed text-table indexes to built-in unit names and any other index to an empty
 * string.
 */
#include "model/model_text.h"

namespace ordel {

QString modelText(int index)
{
    switch (index) {
    case 1075:
        return QStringLiteral("msek");
    case 1076:
        return QStringLiteral("sek");
    case 1077:
        return QStringLiteral("min");
    default:
        return {};
    }
}

} // namespace ordel
