#include "launcher/commandkind.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// At least two letters, so that a drive letter ("C:\...") is not a scheme.
bool HasUrlScheme(const QString& command) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(command).hasMatch();
}

bool IsBareName(const QString& command) {
  return !command.contains(QLatin1Char('/')) && !command.contains(QLatin1Char('\\'));
}

OpenRequest Program(const QString& path) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::StartProgram;
  request.target = path;
  return request;
}

OpenRequest Url(const QUrl& url) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::OpenUrl;
  request.url = url;
  return request;
}

OpenRequest AsTyped(const QString& command) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::OpenAsTyped;
  request.target = command;
  return request;
}

}  // namespace

OpenRequest DecideOpen(const QString& command) {
  if (command.isEmpty()) return {};
  if (HasUrlScheme(command)) {
    const QUrl url(command, QUrl::TolerantMode);
    return url.isValid() ? Url(url) : AsTyped(command);
  }
  if (command.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl url(QStringLiteral("http://") + command, QUrl::TolerantMode);
    return url.isValid() ? Url(url) : AsTyped(command);
  }
  const QFileInfo file(command);
  if (file.exists()) {
    if (file.isFile() && file.isExecutable()) return Program(file.absoluteFilePath());
    return Url(QUrl::fromLocalFile(file.absoluteFilePath()));
  }
  if (IsBareName(command)) {
    const QString found = QStandardPaths::findExecutable(command);
    if (!found.isEmpty()) return Program(found);
  }
  return AsTyped(command);
}
