/*
 * Maps message indexes to built-in UTF-8 texts through one constant table that linkText scans
 * front to back. The table is the only state and is read-only, so it needs no setup and no call
 * order. An index found there gives its text converted to a QString; any other index gives an
 * empty QString.
 */
#include "link/link_text.h"

namespace ordel {
namespace {

// One table entry: the index callers ask for and its text as a UTF-8 literal, which keeps umlauts
// intact.
struct Text {
    int index;
    const char* text; // UTF-8
};

// Indexes ascend but have gaps (1078–1090, 1125–1126, 1155–1190), and those give an empty text.
// Several texts repeat under different indexes, for example 1097, 1124, 1143 and 1151, so editing
// one entry leaves the others unchanged. 1123 reads as the tail of 1122's sentence. Should an
// index appear twice, the earlier entry wins.
constexpr Text kTexts[] = {
    {1075, "msek"},
    {1076, "sek"},
    {1077, "min"},
    {1091, "RS232 Schnittstelle nicht geöffnet"},
    {1092, "Daten ins Dalvo/Kesto Modul schreiben"},
    {1093, "(Dieser Vorgang kann einige Minuten in Anspruch nehmen)"},
    {1094, "(Schnittstellenparameter werden für die Uebertragung umgestellt)"},
    {1095, "stop macro/delay after"},
    {1096, "Laufende Prozesse konnten nicht beendet werden"},
    {1097, "Schnittstelle konnte nicht umgeschaltet werden"},
    {1098, "Read data for fast transfer"},
    {1099, "set"},
    {1100, "Dalvo/Kesto antwortet nicht, Datenübertragung wiederholen"},
    {1101, "Datentransfer abbrechen"},
    {1102, "Skip Data"},
    {1103, "Write Data"},
    {1104, "Datenübertragung fehlerhaft, Datenübertragung wiederholen"},
    {1105, "Set Echo Flags ..."},
    {1106, "Datenübertragung fehlerhaft, es konnte die Echo Flags nicht gesetzt werden"},
    {1107, "Set EIB Address ..."},
    {1108, "Datenübertragung fehlerhaft, es konnte die EIB-Adressse nicht gesetzt werden"},
    {1109, "Set Digital Flags ..."},
    {1110, "Datenübertragung fehlerhaft, es konnte die Digital Output-Flags nicht gesetzt werden"},
    {1111, "Set COM/IR/Digital Flags ..."},
    {1112, "Datenübertragung fehlerhaft, es konnte die COM/IR Flags nicht gesetzt werden"},
    {1113, "Set DO EIB-Values ..."},
    {1114, "Datenübertragung fehlerhaft, es konnte die Relay EIB Values nicht gesetzt werden"},
    {1115, "Set EIB low group adr..."},
    {1116, "Datenübertragung fehlerhaft, es konnte die EIB Gruppenadressen nicht gesetzt werden"},
    {1117, "Set Macro CRC8 part1..."},
    {1118, "Datenübertragung fehlerhaft, es konnte die Makro CRC8 (teil1) nicht gesetzt werden"},
    {1119, "Set Macro CRC8 part2..."},
    {1120, "Datenübertragung fehlerhaft, es konnte die Makro CRC8 (teil2) nicht gesetzt werden"},
    {1121, "Set LAN Factory values..."},
    {1122, "Datenübertragung fehlerhaft, es konnte die LAN Factory Werte"},
    {1123, "nicht gesetzt werden"},
    {1124, "Schnittstelle konnte nicht umgeschaltet werden"},
    {1127, "Reset Hardware ..."},
    {1128, "Hardware konnte nicht neu gestartet werden"},
    {1129, "Datenübertragung vom Benutzer abgebrochen"},
    {1130, "Nicht alle Daten konnten übertragen werden"},
    {1131, "Datenübertragung erfolgreich"},
    {1132, "Reset Hardware ..."},
    {1133, "Hardware konnte nicht neu gestartet werden"},
    {1134, "Projekt neu"},
    {1135, "Suche abbrechen"},
    {1136, "Search..."},
    {1137, "Dalvo/Kesto nicht gefunden"},
    {1138, "Übertragung abbrechen"},
    {1139, "Fehler beim lesen der InfoDaten"},
    {1140, "Daten aus dem Dalvo/Kesto lesen"},
    {1141, "(Aktuelle Projektdaten werden ersetzt)"},
    {1142, "(Schnittstellenparameter werden für die Uebertragung auf 19200Baud,None umgestellt)"},
    {1143, "Schnittstelle konnte nicht umgeschaltet werden"},
    {1144, "Daten lesen..."},
    {1145, "Fehler beim lesen der Daten"},
    {1146, "Adresse"},
    {1147, "Daten lesen..."},
    {1148, "Übertragung abbrechen"},
    {1149, "Daten füllen..."},
    {1150, "COMParameter..."},
    {1151, "Schnittstelle konnte nicht umgeschaltet werden"},
    {1152, "Daten erfolgreich von Hardware gelesen"},
    {1153, "Datenübertragung vom Benutzer abgebrochen"},
    {1154, "Schnittstelle konnte nicht geöffnet werden"},
    {1191, "Senden nich möglich,Schnittstelle geschlossen"},
    {1192, "Schnittstelle kann nicht geöffnet werden"},
};

} // namespace

// A linear scan is enough for about seventy entries. Each hit builds a new QString from the UTF-8
// bytes.
QString linkText(int index)
{
    for (const Text& t : kTexts)
        if (t.index == index)
            return QString::fromUtf8(t.text);
    // An unknown index gives an empty, null QString.
    return {};
}

} // namespace ordel
