#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A .desktop file's Exec line with its first word, the program, put as the
// words leading, each quoted as the desktop entry format quotes, and every
// %k as entryPath, for an entry read from a copy that has no file of its own.
// The other words and field codes stay as they were. Nothing when the line
// has no word or leaves a quote open.
std::optional<QString> ExecWithProgram(const QString& exec, const QStringList& leading,
                                       const QString& entryPath);
