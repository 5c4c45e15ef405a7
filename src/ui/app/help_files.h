#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ordel {

// The user's manual is a document beside the program (PDF, compiled help or
// HTML) in the current language, opened with the desktop's default
// application.
struct HelpFileChoice {
    // File names relative to the program folder, tried in this order.
    QStringList candidates;
    // First line of the message when none of them exists.
    QString notFoundText;
};

// The candidates and the not-found text for a language: 0 and 1 the German
// manual, 2 the English one, any other number its own numbered files.
HelpFileChoice helpFileChoice(int languageId);

// Opens the first candidate that exists in the program folders with open
// (the desktop's default action; its result is not examined) and returns its
// path. When none exists, says so (the not-found text, the program folder
// and the name of the first candidate) and returns the empty text.
QString ShowHelp(int languageId, const std::function<void(const QString& path)>& open);

} // namespace ordel
