/*
 * Pure string work behind the message boxes: a title cut from a path, and text whose parts are
 * punctuated separately, then joined.
 */
#include "app/errortext.h"

QString ApplicationTitle(const QString& executablePath) {
  const QString fileName = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  // Without a dot, indexOf gives -1 and left(-1) keeps the whole name.
  const QString title = fileName.left(fileName.indexOf(QLatin1Char('.')));
  return title.left(1) + title.mid(1).toLower();
}

QString ErrorDisplayText(const QString& message) {
  // Every character outside ASCII sorts after "." in an 8-bit code page too.
  if (message.isEmpty() || message.back().unicode() <= u'.') return message;
  return message + QLatin1Char('.');
}

QString ErrorDisplayText(const QString& message, const QString& reason) {
  if (reason.isEmpty()) return ErrorDisplayText(message);
  // An empty message still contributes the line break.
  return ErrorDisplayText(message) + QLatin1Char('\n') + ErrorDisplayText(reason);
}
