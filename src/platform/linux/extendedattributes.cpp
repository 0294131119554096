/*
 * Copies extended attributes one by one from a path to an open descriptor. The list of names and
 * each value are read through Fetch, which asks for the size, then for the data. The first error
 * that is not excused ends the copy, leaving the attributes set before it in place.
 */
#include "platform/linux/extendedattributes.h"

#include <sys/xattr.h>

#include <cerrno>

namespace {

// A size asked for first can grow before the second call: asked again then.
template <class Call>
ssize_t Fetch(Call call, QByteArray& buffer) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size <= 0) return size;
    buffer.resize(qsizetype(size));
    const ssize_t got = call(buffer.data(), size_t(size));
    if (got >= 0 || errno != ERANGE) {
      // The data may also have shrunk since its size was asked.
      if (got >= 0) buffer.truncate(qsizetype(got));
      return got;
    }
  }
  errno = ERANGE;
  return -1;
}

bool Unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

}  // namespace

int CopyExtendedAttributes(const QByteArray& from, int to) {
  QByteArray names;
  const ssize_t listed = Fetch(
      [&](char* data, size_t size) { return ::llistxattr(from.constData(), data, size); }, names);
  if (listed < 0) return Unsupported(errno) ? 0 : errno;
  // The names lie end to end, each closed by a zero byte: "user.a" starts at 0, the next name at
  // 7.
  for (qsizetype at = 0; at < names.size();) {
    const char* name = names.constData() + at;
    at += qsizetype(qstrlen(name)) + 1;
    QByteArray value;
    if (Fetch([&](char* data,
                  size_t size) { return ::lgetxattr(from.constData(), name, data, size); },
              value) < 0) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return errno;
    }
    // An attribute the target lacks makes this read fail, which leads on to setting it.
    QByteArray present;
    if (Fetch([&](char* data, size_t size) { return ::fgetxattr(to, name, data, size); },
              present) >= 0 &&
        present == value) {
      continue;
    }
    if (::fsetxattr(to, name, value.constData(), size_t(value.size()), 0) != 0) return errno;
  }
  return 0;
}
