#pragma once

#include <QString>

namespace ordel {

// The message texts of the link procedures by their index in the program's
// text table. Until the link reads the table itself, this gives the built-in
// German texts of the indexes the link uses; an index it does not know gives
// an empty text. Callers append " !" or " ?" themselves.
QString linkText(int index);

} // namespace ordel
