/*
 * Calls confstr twice, first for the length, terminating null included, then for the path itself.
 */
#include "platform/systempath.h"

#include <unistd.h>

#include <vector>

QString DefaultSystemPath() {
  const size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return QStringLiteral("/usr/bin:/bin");
  std::vector<char> value(size);
  confstr(_CS_PATH, value.data(), size);
  return QString::fromLocal8Bit(value.data());
}
