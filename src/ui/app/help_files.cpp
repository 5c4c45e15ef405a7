/*
 * Picks the manual files for a language and opens the first one found in the program folders.
 * helpFileChoice gives the ordered candidates and the not-found text. ShowHelp tries the
 * candidates through findProgramFile, hands the first hit to open and returns its path; if none is
 * found, it tells the user and returns an empty text.
 */
#include "app/help_files.h"

#include "base/program_files.h"
#include "base/prompter.h"
#include "text/language_text.h"

namespace ordel {

HelpFileChoice helpFileChoice(int languageId)
{
    if (isGermanLanguage(languageId))
        return {{QStringLiteral("help_de.pdf"), QStringLiteral("help_de.chm"), QStringLiteral("help_de.htm"),
                 QStringLiteral("Help/help_de.htm")},
                QStringLiteral("Hilfe nicht gefunden !")};
    // Language 2 is English. Any other non-German number gets files named after it: 5 gives
    // help_5.pdf, help_5.chm, help_5.htm and Help/help_5.pdf.
    if (languageId == 2)
        return {{QStringLiteral("help_en.pdf"), QStringLiteral("help_en.chm"), QStringLiteral("help_en.htm"),
                 QStringLiteral("Help/help_en.htm")},
                QStringLiteral("Help not found !")};
    const QString base = QStringLiteral("help_") + QString::number(languageId);
    return {{base + QStringLiteral(".pdf"), base + QStringLiteral(".chm"), base + QStringLiteral(".htm"),
             QStringLiteral("Help/") + base + QStringLiteral(".pdf")},
            QStringLiteral("Hilfe nicht gefunden / Help not found !")};
}

QString ShowHelp(int languageId, const std::function<void(const QString& path)>& open)
{
    const HelpFileChoice choice = helpFileChoice(languageId);
    for (const QString& name : choice.candidates) {
        const QString path = findProgramFile(name);
        // An empty path from findProgramFile means the name was not found, so the next candidate
        // is tried.
        if (!path.isEmpty()) {
            if (open)
                open(path);
            // The path is returned even when no open function is given.
            return path;
        }
    }
    // The program may look in more than one folder (the build or install
    // folder of the program and the shared data folder): name them all.
    const QString folders = programFileFolders().join(QStringLiteral("; "));
    // The message names only the first candidate, not every name that was tried.
    prompter().ask({choice.notFoundText + QStringLiteral("\r\n") + folders + QStringLiteral("\r\n")
                        + choice.candidates.first(),
                    MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok, {}});
    return {};
}

} // namespace ordel
