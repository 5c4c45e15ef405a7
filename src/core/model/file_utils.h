#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ordel {

// Small file helpers shared by the whole program.

// True when path names a regular file (hidden files included; folders,
// devices and sockets are not files). The name is taken literally: on this
// system "*" and "?" are ordinary characters of a file name.
bool FileExists(const QString& path);

// folder + "/" + fileName; no second separator when folder ends in one.
QString PathCombine(const QString& folder, const QString& fileName);

// Deletes the file (a read-only one too) when it exists and lets the window
// handle its events. True when no file is left at path.
bool DeleteFileIfExists(const QString& path);

// Replaces the file at path with exactly the bytes of text (written to a
// temporary file in the same folder and renamed over the target). False
// when the file could not be written; an existing file is then unchanged.
// errorText, when given, receives the reason.
bool WriteTextFile(const QString& path, QByteArrayView text, QString* errorText = nullptr);

// The file name part of a path: "/" and "\" both separate; a path ending in
// a separator gives an empty text; an empty or blank path comes back as is.
QString FileNameFromPath(const QString& path);

} // namespace ordel
