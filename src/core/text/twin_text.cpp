#include "text/twin_text.h"

namespace ordel {

QString twinText(int languageId, const char* german, const char* english)
{
    if (languageId == 0 || languageId == 1)
        return QString::fromUtf8(german);
    if (languageId == 2)
        return QString::fromUtf8(english);
    const QString both[2] = {QString::fromUtf8(german), QString::fromUtf8(english)};
    // A word both languages share is said once.
    if (both[0] == both[1])
        return both[0];
    return both[0] + QStringLiteral(" / ") + both[1];
}

} // namespace ordel
