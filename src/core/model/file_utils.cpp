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
    return SaveWholeFile(path, text, SaveAccess::AsBefore, errorText);
}

namespace {

// An unbuffered write that stops short is retried with the rest: the retry
// is what brings the system's reason of the failure into errorString().
// (A buffered QSaveFile can lose a failed flush and commit a cut file.)
bool writeWhole(QFileDevice& file, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.data() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool SaveWholeFile(const QString& path, QByteArrayView data, SaveAccess access, QString* errorText)
{
    const bool existed = FileExists(path);
    const QFileDevice::Permissions before = existed ? QFile::permissions(path) : QFileDevice::Permissions();
    if (existed)
        QFile::setPermissions(path, before | QFileDevice::WriteOwner);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // Before the first byte, so that nobody else ever reads the contents.
    if (ok && access == SaveAccess::OwnerOnly)
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ok = ok && writeWhole(file, data) && file.commit();
    if (!ok) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        if (existed)
            QFile::setPermissions(path, before);
    }
    return ok;
}

bool ReadFileStart(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        bytes.clear();
        return false;
    }
    return true;
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
