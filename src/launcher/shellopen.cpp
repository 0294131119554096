#include "launcher/shellopen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "launcher/commandkind.h"
#include "launcher/searchpath.h"

bool SystemOpenPlatform::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

EntryStart SystemOpenPlatform::StartEntry(const QString& path) { return StartDesktopEntry(path); }

void SystemOpenPlatform::OpenWithHandler(const QUrl& url,
                                         std::function<void(const HandlerOutcome&)> finished) {
  // xdg-open is a shell script that runs other helpers by name: neither it nor
  // they are looked up in the working folder.
  const QStringList folders = SearchFolders();
  const QString opener = FindProgram(QStringLiteral("xdg-open"), folders);
  if (opener.isEmpty()) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [finished] {
          finished(HandlerOutcome{HandlerOutcome::Kind::NotStarted, 0});
        },
        Qt::QueuedConnection);
    return;
  }
  // A child, so that its exit status can be read; it goes once it has ended.
  // The handler may wait for the program it starts, so it keeps the program's
  // terminal and never reads from the program's input.
  auto* handler = new QProcess(QCoreApplication::instance());
  handler->setProcessChannelMode(QProcess::ForwardedChannels);
  handler->setStandardInputFile(QProcess::nullDevice());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"), SearchPath(folders));
  handler->setProcessEnvironment(environment);
  QObject::connect(handler, &QProcess::finished, handler,
                   [handler, finished](int exitCode, QProcess::ExitStatus status) {
                     handler->deleteLater();
                     finished(status == QProcess::CrashExit
                                  ? HandlerOutcome{HandlerOutcome::Kind::Crashed, exitCode}
                                  : HandlerOutcome{HandlerOutcome::Kind::Exited, exitCode});
                   });
  QObject::connect(handler, &QProcess::errorOccurred, handler,
                   [handler, finished](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;  // the rest end in finished
                     handler->deleteLater();
                     finished(HandlerOutcome{HandlerOutcome::Kind::NotStarted, 0});
                   });
  // Encoded, so that spaces, Cyrillic and "#" in a local path reach the
  // handler as part of the path.
  handler->start(opener, {url.toString(QUrl::FullyEncoded)});
}

namespace {

// A failed handler is reported with the command, as the user wrote it.
void HandOver(const QString& command, const QUrl& url, OpenPlatform& platform) {
  platform.OpenWithHandler(url, [&platform, command](const HandlerOutcome& outcome) {
    const QString reason = HandlerFailureReason(outcome);
    if (!reason.isEmpty()) platform.RaiseLater(EOpenFailed(command, reason));
  });
}

// A link's address is opened as a command's would be, so that a link to
// another .desktop file starts it as one; links leading back are refused.
void StartEntryOrFollowItsLink(const QString& command, const QString& entry,
                               OpenPlatform& platform) {
  QSet<QString> followed;
  for (QString path = entry;;) {
    followed.insert(path);
    const EntryStart start = platform.StartEntry(path);
    if (!start.reason.isEmpty()) {
      platform.RaiseLater(EOpenFailed(command, start.reason));
      return;
    }
    if (!start.link.isValid()) return;
    const OpenRequest target = DecideOpen(start.link.toString(QUrl::FullyEncoded));
    if (target.kind != OpenRequest::Kind::StartEntry) {
      HandOver(command, start.link, platform);
      return;
    }
    if (followed.contains(target.program)) {
      platform.RaiseLater(EOpenFailed(command, open_reason::EntryLinksInACircle()));
      return;
    }
    path = target.program;
  }
}

}  // namespace

void OpenCommand(const QString& command, OpenPlatform& platform) {
  const OpenRequest request = DecideOpen(command);
  switch (request.kind) {
    case OpenRequest::Kind::Nothing:
      return;
    case OpenRequest::Kind::StartProgram:
      if (!platform.StartProgram(request.program, request.arguments)) {
        platform.RaiseLater(EOpenFailed(command, open_reason::ProgramDidNotStart()));
      }
      return;
    case OpenRequest::Kind::StartEntry:
      StartEntryOrFollowItsLink(command, request.program, platform);
      return;
    case OpenRequest::Kind::OpenUrl:
      HandOver(command, request.url, platform);
      return;
    case OpenRequest::Kind::Fail:
      platform.RaiseLater(EOpenFailed(command, request.reason));
      return;
  }
}

void StartAnew(const QString& executable, OpenPlatform& platform) {
  if (platform.StartProgram(executable, {})) return;
  // Looked at only after the start failed: only a start tells whether it works.
  const QFileInfo file(executable);
  if (!file.exists()) throw ERestartFailed(executable, open_reason::NoSuchFileOrProgram());
  if (!file.isFile() || !file.isExecutable()) {
    throw ERestartFailed(executable, open_reason::NotAProgram(executable));
  }
  throw ERestartFailed(executable, open_reason::ProgramDidNotStart());
}
