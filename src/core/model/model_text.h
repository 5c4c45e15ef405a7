#pragma once

#include <QString>

namespace ordel {

// The message texts of the text table that the model's own routines read
// (unit names of wait times). Routed through this one function so that the
// model does not depend on how the table is loaded; for now it answers with
// the built-in German text of the index, and an empty text for any index it
// does not know.
QString modelText(int index);

} // namespace ordel
