/*
 * Builds the search list for shipped files and returns the first regular file found in that order.
 * The list is the test override alone, or else the executable's folder followed by the compiled-in
 * data folder.
 */
#include "base/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ordel {
namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QStringList programFileFolders()
{
    if (!folderOverride().isEmpty())
        return {folderOverride()};
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    const QString data = QStringLiteral(ORDEL_DATA_DIR);
    // Skips the data folder when it equals the executable's folder, so that folder is not searched
    // twice.
    if (!folders.contains(data))
        folders << data;
    return folders;
}

QString findProgramFile(const QString& name)
{
    for (const QString& folder : programFileFolders()) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void setProgramFileFolderOverride(const QString& folder)
{
    folderOverride() = folder;
}

} // namespace ordel
