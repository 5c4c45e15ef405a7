#include "model/file_utils.h"

#include "base/event_pump.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace ordel {

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QString PathCombine(const QString& folder, const QString& fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

bool DeleteFileIfExists(const QString& path)
{
    if (FileExists(path)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
        pumpEvents();
    }
    return !FileExists(path);
}

bool WriteTextFile(const QString& path, QByteArrayView text, QString* errorText)
{
    // A read-only file is replaced like any other (as deleting it first would).
    const bool existed = FileExists(path);
    const QFileDevice::Permissions before = existed ? QFile::permissions(path) : QFileDevice::Permissions();
    if (existed)
        QFile::setPermissions(path, before | QFileDevice::WriteOwner);
    QSaveFile file(path);
    // Unbuffered: a buffered write that the disk takes only in part is not
    // reported by commit().
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                    file.write(text.data(), text.size()) == text.size() && file.commit();
    if (!ok) {
        if (errorText)
            *errorText = file.errorString();
        if (existed)
            QFile::setPermissions(path, before);
    }
    return ok;
}

QString FileNameFromPath(const QString& path)
{
    if (std::all_of(path.cbegin(), path.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return path;
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace ordel
