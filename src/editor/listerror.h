#pragma once

#include <QString>

#include "config/exception.h"

// The errors of the editor's lists.
class EListError : public Exception {
 public:
  using Exception::Exception;

  // A command that needs a selected row found none (index -1) or a row past the end.
  static EListError IndexOutOfBounds(int index) {
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
  // The list cannot take another row.
  static EListError CannotInsert() { return EListError(QStringLiteral("Unable to insert a line")); }
};
