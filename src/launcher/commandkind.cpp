#include "launcher/commandkind.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "launcher/openfailure.h"

namespace {

// At least two letters, so that a drive-letter path ("C:\...") pasted from
// another system is not taken for an address.
bool HasUrlScheme(const QString& command) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(command).hasMatch();
}

bool IsBareName(const QString& word) { return !word.contains(QLatin1Char('/')); }

bool IsExecutableFile(const QFileInfo& file) { return file.isFile() && file.isExecutable(); }

// The program of that name in PATH's absolute folders; a relative entry such
// as "." would be the working folder by another name.
QString FindOnPath(const QString& name) {
  if (!qEnvironmentVariableIsSet("PATH")) return QStandardPaths::findExecutable(name);
  QStringList folders;
  for (const QString& folder :
       qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(folder)) folders.append(folder);
  }
  // Qt reads an empty list as "search PATH".
  if (folders.isEmpty()) return QString();
  return QStandardPaths::findExecutable(name, folders);
}

OpenRequest Program(const QString& path, const QStringList& arguments) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::StartProgram;
  request.program = path;
  request.arguments = arguments;
  return request;
}

OpenRequest Url(const QUrl& url) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::OpenUrl;
  request.url = url;
  return request;
}

OpenRequest Failure(const QString& reason) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::Fail;
  request.reason = reason;
  return request;
}

// The command as a program followed by its arguments. Nothing is looked up
// in the working folder, which is wherever the program happened to start.
OpenRequest ProgramWithArguments(const QString& command) {
  QStringList words = QProcess::splitCommand(command);
  if (words.isEmpty()) return Failure(open_reason::NoSuchFileOrProgram());
  const QString first = words.takeFirst();
  if (QDir::isAbsolutePath(first)) {
    const QFileInfo file(first);
    if (IsExecutableFile(file)) return Program(file.absoluteFilePath(), words);
    if (file.exists()) return Failure(open_reason::NotAProgram(first));
    return Failure(open_reason::NoSuchFileOrProgram());
  }
  if (!IsBareName(first)) return Failure(open_reason::RelativePath(first));
  const QString found = FindOnPath(first);
  if (!found.isEmpty()) return Program(found, words);
  return Failure(open_reason::NoSuchFileOrProgram());
}

}  // namespace

OpenRequest DecideOpen(const QString& command) {
  if (command.isEmpty()) return {};
  if (HasUrlScheme(command)) {
    const QUrl url(command, QUrl::TolerantMode);
    if (url.isValid()) return Url(url);
  } else if (command.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl url(QStringLiteral("http://") + command, QUrl::TolerantMode);
    if (url.isValid()) return Url(url);
  }
  if (QDir::isAbsolutePath(command)) {
    const QFileInfo whole(command);
    if (whole.exists()) {
      if (IsExecutableFile(whole)) return Program(whole.absoluteFilePath(), {});
      return Url(QUrl::fromLocalFile(whole.absoluteFilePath()));
    }
  }
  return ProgramWithArguments(command);
}
