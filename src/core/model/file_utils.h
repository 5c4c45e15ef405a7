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

// Who may read a file that SaveWholeFile writes: as an earlier file at the
// path (or the folder's default for a new one) allowed, or its owner alone.
enum class SaveAccess { AsBefore, OwnerOnly };

// Replaces the file at path with exactly data: a temporary file in the same
// folder is written whole and renamed over the target, so no other file is
// touched and a failure leaves an existing file as it was. A read-only file
// at path is replaced like any other. False on any failure, with the
// system's reason in errorText ("No space left on device").
bool SaveWholeFile(const QString& path, QByteArrayView data, SaveAccess access, QString* errorText = nullptr);

// Every loader of a file the user names reads it through one of the two
// below. Only a regular file is read (links are followed): a folder, FIFO or
// device is refused before it is opened, and the open never waits, so that
// no choice of file can hold up the window.

// Reads at most maxBytes from the start of the file at path into bytes (a
// loader that judges a file's length reads one byte more than its format
// holds). False, with the reason in errorText (the system's, or that it is
// no regular file), when the file cannot be opened or read.
bool ReadFileStart(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* errorText = nullptr);

// The whole file at path into bytes, for a format without a fixed length: a
// file longer than maxBytes is refused unread, with the reason in errorText,
// as is any file ReadFileStart refuses.
bool ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* errorText = nullptr);

// The box text for a file that could not be read: the headline, the path
// and the reason.
QString FileNotReadText(const QString& path, const QString& reason);

// The whole file at path (also a system file whose size reads as 0), or the
// empty text when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

// The file name part of a path: "/" and "\" both separate; a path ending in
// a separator gives an empty text; an empty or blank path comes back as is.
QString FileNameFromPath(const QString& path);

} // namespace ordel
