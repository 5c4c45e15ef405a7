#pragma once

#include <QString>

namespace ordel::test {

// The messages of a connection that tests expect word for word.
inline const QString kReadAllQuestion = QStringLiteral(
    "Daten aus dem Dalvo/Kesto lesen ?\r\n(Aktuelle Projektdaten werden ersetzt)\r\n"
    "(Schnittstellenparameter werden für die Uebertragung auf 19200Baud,None umgestellt)");
inline const QString kCancelledByUser = QStringLiteral("Datenübertragung vom Benutzer abgebrochen !");

} // namespace ordel::test
