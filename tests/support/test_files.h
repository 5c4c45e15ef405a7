#pragma once

#include "model/new_project_defaults.h"
#include "model/project_file.h"
#include "model/project_state.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace ordel::test {

// The bytes of a file; empty when it cannot be read.
inline QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes as the whole file; false when that failed.
inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A path the user could choose that names no regular file, and the reason
// a loader gives for it.
struct NoFilePath {
    const char* what;
    QString path;
    QString reason;
};

// Makes a folder, a FIFO without a writer, a link to an endless device and a
// dangling link in folder. Reading any of them whole must not wait or run
// forever.
inline QList<NoFilePath> makeNoFilePaths(const QString& folder)
{
    const QDir dir(folder);
    const QString notRegular = QString::fromUtf8("Keine reguläre Datei / Not a regular file");
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    QList<NoFilePath> paths = {
        {"folder", dir.filePath(QStringLiteral("folder.dat")), reason(EISDIR)},
        {"FIFO", dir.filePath(QStringLiteral("fifo.dat")), notRegular},
        {"link to a device", dir.filePath(QStringLiteral("zero.dat")), notRegular},
        {"dangling link", dir.filePath(QStringLiteral("dangling.dat")), reason(ENOENT)},
    };
    dir.mkdir(QStringLiteral("folder.dat"));
    ::mkfifo(QFile::encodeName(paths[1].path).constData(), 0600);
    QFile::link(QStringLiteral("/dev/zero"), paths[2].path);
    QFile::link(dir.filePath(QStringLiteral("gone.dat")), paths[3].path);
    return paths;
}

// A project with a new project's values, on the heap (the record is large).
inline std::unique_ptr<ProjectState> newProjectState()
{
    auto s = std::make_unique<ProjectState>();
    NewProjectDefaults(*s);
    return s;
}

// Takes the project a test made into the program as the user's Load does:
// written as a project file, read back with every check and applied over
// `state`, which the Load's offer to save has left unmodified before. What
// taking a project in changes (a lock time above 60 held as 60, the project
// then marked modified) shows in `state`. The "loaded" box goes to the
// installed prompter. False when the file was not written or not taken.
inline bool loadThroughProjectFile(ProjectState& state)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("entered.dkp"));
    const auto written = std::make_unique<ProjectState>(state);
    if (!folder.isValid() || !SaveProject(*written, path))
        return false;
    const std::unique_ptr<ProjectFileContents> contents = ReadProjectFile(path);
    if (!contents)
        return false;
    state.ProjectModified = false;
    ApplyProjectFile(state, *contents, path);
    return true;
}

} // namespace ordel::test
