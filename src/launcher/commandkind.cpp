#include "launcher/commandkind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "launcher/openfailure.h"
#include "launcher/searchpath.h"

namespace {

// At least two letters, so that a drive-letter path ("C:\...") pasted from
// another system is not taken for an address.
bool HasUrlScheme(const QString& command) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(command).hasMatch();
}

bool IsBareName(const QString& word) { return !word.contains(QLatin1Char('/')); }

// What the system can run itself. A file it cannot read may still be run
// (mode 711), so only a start tells.
bool IsProgramFile(const QFileInfo& file) {
  if (!file.isFile() || !file.isExecutable()) return false;
  QFile content(file.absoluteFilePath());
  if (!content.open(QIODevice::ReadOnly)) return true;
  const QByteArray start = content.read(4);
  return start == "\177ELF" || start.startsWith("#!");
}

bool IsDesktopEntry(const QFileInfo& file) {
  return file.isFile() && file.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

OpenRequest Program(const QString& path, const QStringList& arguments) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::StartProgram;
  request.program = path;
  request.arguments = arguments;
  return request;
}

OpenRequest Entry(const QString& path) {
  OpenRequest request;
  request.kind = OpenRequest::Kind::StartEntry;
  request.program = path;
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
    // A .desktop file may start with "#!" to be run by a file manager; it is
    // still no program that takes arguments.
    if (IsProgramFile(file) && !IsDesktopEntry(file)) {
      return Program(file.absoluteFilePath(), words);
    }
    if (file.exists()) return Failure(open_reason::NotAProgram(first));
    return Failure(open_reason::NoSuchFileOrProgram());
  }
  if (!IsBareName(first)) return Failure(open_reason::RelativePath(first));
  const QString found = FindProgram(first);
  if (found.isEmpty()) return Failure(open_reason::NoSuchFileOrProgram());
  if (!IsProgramFile(QFileInfo(found))) return Failure(open_reason::NotAProgram(found));
  return Program(found, words);
}

}  // namespace

OpenRequest DecideOpen(const QString& command) {
  if (command.isEmpty()) return {};
  if (HasUrlScheme(command)) {
    const QUrl url(command, QUrl::TolerantMode);
    if (url.isValid()) {
      if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (IsDesktopEntry(file)) return Entry(file.absoluteFilePath());
      }
      return Url(url);
    }
  } else if (command.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl url(QStringLiteral("http://") + command, QUrl::TolerantMode);
    if (url.isValid()) return Url(url);
  }
  if (QDir::isAbsolutePath(command)) {
    const QFileInfo whole(command);
    if (whole.exists()) {
      if (IsDesktopEntry(whole)) return Entry(whole.absoluteFilePath());
      if (IsProgramFile(whole)) return Program(whole.absoluteFilePath(), {});
      return Url(QUrl::fromLocalFile(whole.absoluteFilePath()));
    }
  }
  return ProgramWithArguments(command);
}
