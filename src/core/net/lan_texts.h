#pragma once

#include <QString>

namespace ordel {

// Messages of the network module screen beyond its numbered texts, German
// and English together.

// A user name or password holds a blank or a control character.
QString userNameNotAllowedText();
QString passwordNotAllowedText();
// A console field that takes digits only holds something else; the field is
// named in both languages.
QString digitsOnlyText(const QString& germanField, const QString& englishField);
// The console did not lead through its login in time.
QString consoleLoginTimeoutText();
// A command of the console settings sequence, named by its first words,
// was refused, not answered, or the connection ended on the way.
QString consoleCommandRefusedText(const QString& command);
QString consoleCommandUnansweredText(const QString& command);
QString consoleConnectionLostText();
// A factory value the project holds cannot go to the module; the transfer
// sent nothing.
QString storedLanValueRefusedText(const QString& field);

} // namespace ordel
