#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace ordel {

// The field rules of the network module screen: the key filters of its
// fields, the checks of the factory values before they go to the module,
// and the texts of the factory procedure.

// Key filters: true when a typed character passes. Backspace (8) passes
// every filter.
// User names, passwords, the device name: "_", "0"-"9", "A"-"Z", "a"-"z".
bool FilterNameKey(char16_t key);
// Addresses: "0"-"9" and ".".
bool addressKey(char16_t key);
// Ports and times: "0"-"9".
bool digitKey(char16_t key);

// True when the text holds a blank or a control character (CR, LF, tab ...).
// Such a text is never sent: at the module or the console it would end a
// command early, start another one, or move the words of a command.
bool holdsBlankOrControl(QStringView text);

// True for a text of the digits "0"-"9" only, at least one.
bool allDigits(QStringView text);

// A field check that failed: the title and the text of its warning box.
struct FieldWarning {
    QString title;
    QString text;
};

// The factory fields of the screen as they stand.
struct LanFactoryFields {
    QString ip; // Combo1
    QString mask; // Combo2
    QString gateway; // Combo3
    QString port; // Combo4
    int ipMode = 0; // Combo5: 0 "Static IP", 1 "DHCP"
    QString user; // txtFactoryUsername
    QString password; // txtFactoryPassword
    QString password2;
};

// Checks the fields in the order the screen does, stopping at the first
// failure: the three addresses (each replaced by its normalised text
// "192.168.001.001" first, or emptied when it is none), the listen port
// (replaced by the last four characters of "0000" + its text first; it must
// be four digits, not "0000" and not the console's "0023"), the user name,
// the password (present, no blank or control character) and its repetition
// (exactly equal). Nothing happens to the fields after a failure.
std::optional<FieldWarning> CheckLanFactoryFields(LanFactoryFields& fields);

// The question before the factory procedure.
QString lanFactoryQuestion();
// The warning when the module refused the value of failedField.
QString lanFactoryValuesFailedText(const QString& failedField);
// The warning when "PAFA" was not confirmed.
QString lanFactoryNotDoneText();
// What was set, for the information box after the procedure: the user name
// as typed and one "*" for each character of the password.
QString lanFactorySummary(const LanFactoryFields& fields);

} // namespace ordel
