#pragma once

#include "model/new_project_defaults.h"
#include "model/project_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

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

// A project with a new project's values, on the heap (the record is large).
inline std::unique_ptr<ProjectState> newProjectState()
{
    auto s = std::make_unique<ProjectState>();
    NewProjectDefaults(*s);
    return s;
}

} // namespace ordel::test
