#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings; a text of many lines is cut short.
inline void PrintTo(const QString& text, std::ostream* out) {
  constexpr qsizetype kShown = 300;
  *out << '"' << text.left(kShown).toStdString() << '"';
  if (text.size() > kShown) *out << " (" << text.size() << " characters)";
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
  *out << " }";
}
