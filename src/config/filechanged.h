#pragma once

#include <QDir>
#include <QString>

#include "config/exception.h"

// Raised by a commit that finds the file no longer as this object read it:
// writing then would lay its changes over an edit nobody checked them
// against. Nothing was written. A command catches it and runs again from a
// fresh read; the message is for when it reaches the error display.
class EFileChangedSinceRead : public Exception {
 public:
  explicit EFileChangedSinceRead(const QString& path)
      : Exception(QStringLiteral("Файл «%1» изменился, пока команда его читала; ничего не записано")
                      .arg(QDir::toNativeSeparators(path))) {}
};
