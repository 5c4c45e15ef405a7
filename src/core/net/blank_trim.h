#pragma once

#include <QStringView>

namespace ordel {

// The text without the blanks (spaces only) at either end.
inline QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

} // namespace ordel
