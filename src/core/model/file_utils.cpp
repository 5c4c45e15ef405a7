#include "model/file_utils.h"

#include "base/event_pump.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemReason(EISDIR);
    return QStringLiteral("Keine reguläre Datei / Not a regular file");
}

// Opens path for reading when it names a regular file. The type is looked at
// before the open, so that a device is never opened, and again on the open
// descriptor, in case the path was replaced meanwhile; the open itself does
// not wait for a FIFO's writer.
bool openRegularFile(QFile& file, const QString& path, QString* errorText)
{
    const auto fail = [errorText](const QString& reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(systemReason(errno));
    if (!S_ISREG(info.st_mode))
        return fail(notRegularReason(info.st_mode));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString reason = S_ISREG(info.st_mode) ? systemReason(errno) : notRegularReason(info.st_mode);
        ::close(fd);
        return fail(reason);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

} // namespace

bool ReadFileStart(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* errorText)
{
    bytes.clear();
    QFile file;
    if (!openRegularFile(file, path, errorText))
        return false;
    bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* errorText)
{
    if (!ReadFileStart(path, maxBytes + 1, bytes, errorText))
        return false;
    if (bytes.size() <= maxBytes)
        return true;
    bytes.clear();
    if (errorText)
        *errorText = QString::fromUtf8("Die Datei ist grösser als %1 Byte / The file is larger than %1 bytes")
                         .arg(maxBytes);
    return false;
}

QString FileNotReadText(const QString& path, const QString& reason)
{
    return QStringLiteral("Datei kann nicht gelesen werden !\r\nThe file cannot be read !\r\n") + path +
           QStringLiteral("\r\n") + reason;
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
