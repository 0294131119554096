/*
 * Words the messages for commands that fail to open and for a failed restart, and turns the
 * outcome of xdg-open into such a reason.
 */
#include "launcher/openfailure.h"

// Both texts go in through one arg() call, so a "%2" inside the command stays as written instead
// of being replaced by the reason.
EOpenFailed::EOpenFailed(const QString& command, const QString& reason)
    : Exception(QStringLiteral("Не удалось открыть «%1»: %2").arg(command, reason)) {}

ERestartFailed::ERestartFailed(const QString& executable, const QString& reason)
    : Exception(QStringLiteral("Не удалось перезапустить «%1»: %2. Программа продолжает работать")
                    .arg(executable, reason)) {}

namespace open_reason {

QString NoSuchFileOrProgram() { return QStringLiteral("нет такого файла или программы"); }

QString NotAProgram(const QString& path) { return QStringLiteral("«%1» — не программа").arg(path); }

QString RelativePath(const QString& path) {
  return QStringLiteral("«%1»: путь к программе пишется полностью, от «/»").arg(path);
}

QString ProgramDidNotStart() { return QStringLiteral("программа не запустилась"); }

}  // namespace open_reason

QString HandlerFailureReason(const HandlerOutcome& outcome) {
  // Only a normal exit goes on to the second switch; after a crash or a failed start the exit code
  // is not looked at.
  switch (outcome.kind) {
    case HandlerOutcome::Kind::NotStarted:
      return QStringLiteral("не удалось запустить xdg-open");
    case HandlerOutcome::Kind::Crashed:
      return QStringLiteral("xdg-open завершился аварийно");
    case HandlerOutcome::Kind::Exited:
      break;
  }
  // The exit statuses that xdg-open documents.
  switch (outcome.exitCode) {
    // The empty string stands for success, so each other case must return some text.
    case 0:
      return QString();
    case 2:
      return open_reason::NoSuchFileOrProgram();
    case 3:
      return QStringLiteral("нет программы, которая его открывает");
    case 4:
      return QStringLiteral("рабочий стол не смог его открыть");
    // Any other status is shown by number: 1 gives "xdg-open завершился с кодом 1".
    default:
      return QStringLiteral("xdg-open завершился с кодом %1").arg(outcome.exitCode);
  }
}
