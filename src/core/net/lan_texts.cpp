/*
 * Fixed message texts for the network module screen, the German line first and then the English
 * one, joined by CR LF. Functions that take arguments fill them in with QString::arg.
 */
#include "net/lan_texts.h"

namespace ordel {

QString userNameNotAllowedText()
{
    // Each sentence ends in " !", like the numbered texts.
    return QString::fromUtf8("Der Username darf keine Leer- oder Steuerzeichen enthalten !\r\n"
                             "The user name must not contain blanks or control characters !");
}

QString passwordNotAllowedText()
{
    return QString::fromUtf8("Das Passwort darf keine Leer- oder Steuerzeichen enthalten !\r\n"
                             "The password must not contain blanks or control characters !");
}

QString digitsOnlyText(const QString& germanField, const QString& englishField)
{
    // %1 takes the German field name and %2 the English one; the two-string arg fills both in one
    // pass, so a "%2" inside the German name is not replaced again.
    return QString::fromUtf8("%1: nur Ziffern 0-9 erlaubt !\r\n%2: digits 0-9 only !").arg(germanField, englishField);
}

QString consoleLoginTimeoutText()
{
    return QString::fromUtf8("Login nicht möglich, die Konsole antwortet nicht !\r\n"
                             "Login failed, the console does not answer !");
}

QString consoleCommandRefusedText(const QString& command)
{
    // Both lines use %1, so the single arg puts the command into each of them.
    return QString::fromUtf8("Die Konsole meldet ERROR auf \"%1\" !\r\nThe console answered ERROR to \"%1\" !")
        .arg(command);
}

QString consoleCommandUnansweredText(const QString& command)
{
    return QString::fromUtf8("Keine Antwort der Konsole auf \"%1\" !\r\nNo answer from the console to \"%1\" !")
        .arg(command);
}

QString consoleConnectionLostText()
{
    return QString::fromUtf8("Die Verbindung zur Konsole ist getrennt !\r\nThe connection to the console is closed !");
}

QString storedLanValueRefusedText(const QString& field)
{
    return QString::fromUtf8("Der LAN Factory Wert (%1) im Projekt kann nicht gesendet werden, es wurde nichts "
                             "übertragen !\r\nThe project's LAN factory value (%1) cannot be sent, nothing was "
                             "transferred !")
        .arg(field);
}

} // namespace ordel
