#include "platform/linux/linkresolve.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

QByteArray RealPath(const QByteArray& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Shown in an error: the path as the user would write it.
ResolvedPath Failed(const QByteArray& path, int error) {
  return {QDir::cleanPath(QFile::decodeName(path)), error};
}

}  // namespace

ResolvedPath ResolveLinks(const QString& path) {
  const QByteArray given = QFile::encodeName(path);
  const QByteArray absolute =
      given.startsWith('/') ? given : Joined(QFile::encodeName(QDir::currentPath()), given);
  // A loop has no end to name, so the error names the path given.
  const auto fail = [&](const QByteArray& reached, int error) {
    return Failed(error == ELOOP ? absolute : reached, error);
  };
  QByteArray current = absolute;
  for (int links = 0; links <= kMostLinks; ++links) {
    const QByteArray whole = RealPath(current);
    if (!whole.isNull()) return {QFile::decodeName(whole), 0};
    if (errno != ENOENT) return fail(current, errno);

    // The last name is missing or a dangling link; its folder must exist.
    const qsizetype slash = current.lastIndexOf('/');
    const QByteArray name = current.mid(slash + 1);
    const QByteArray folder = RealPath(slash == 0 ? QByteArray("/") : current.left(slash));
    if (folder.isNull()) return fail(current, errno);
    if (name.isEmpty()) return fail(current, ENOENT);
    const QByteArray candidate = Joined(folder, name);
    struct stat status {};
    if (::lstat(candidate.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return {QFile::decodeName(candidate), 0};
    }
    QByteArray text(qsizetype(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(candidate.constData(), text.data(), size_t(text.size()));
    if (length < 0) return fail(candidate, errno);
    text.truncate(qsizetype(length));
    current = text.startsWith('/') ? text : Joined(folder, text);
  }
  return fail(current, ELOOP);
}
