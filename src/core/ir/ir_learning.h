#pragma once

#include <QByteArray>
#include <QString>

namespace ordel {

// Learning an IR code through the module: "PIL" and the learn mode switch
// the module into its learn mode, the module sends the code it recorded,
// "PIL5" ends the learn mode.

// Learns one code in mode 1-4 and returns its stored form, or an empty text
// when nothing usable arrived: a mode outside 1-4 (nothing is sent), Stop
// (LearnAbortFlag, which is left set for the caller), a closed link or a
// reply that is no learned record. Waits without a time limit for the
// module; every event is handled meanwhile, so a Stop button works. A Stop
// pressed before the wait begins is kept. "PIL5" follows every "PIL".
QByteArray LearnIRCode(int mode);

// The texts the learn commands show. fn is the row's function text, slot
// the row (0-95).

// "IR-Befehl 'fn' lernen ? "
QString IrLearnOneQuestion(const QString& fn);
// The status line while waiting for the key; one row and a run of rows
// differ by a blank before the closing parenthesis.
QString IrLearnPromptText(const QString& fn, int slot, bool run);
// "fn Lernen OK" / "fn Lernfehler"
QString IrLearnedText(const QString& fn, bool run);
QString IrLearnFailedStatusText(const QString& fn, bool run);
// The box after a failed learn of one row.
QString IrLearnFailedText();
// The question after a failed learn in a run: learn the row again?
QString IrLearnRetryQuestion(const QString& fn);
// "IR-Lernmodus vom Benutzer abgebrochen !" (one row / a run)
QString IrLearnStoppedText(bool run);

} // namespace ordel
