/*
 * Words the Russian error texts for a launch or restart that failed. A function of open_reason
 * gives a fragment, and an exception's constructor sets it after the quoted name, so the fragments
 * start in lower case or with a quotation mark and carry no full stop. HandlerFailureReason turns
 * an xdg-open outcome into such a fragment, or into an empty string on success.
 */
#include "launcher/openfailure.h"

// Both values go in by one arg call, which does not rescan what it inserted: a command holding
// "%2" is shown as typed, where chained calls would put the reason into it.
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

QString NewCopyEnded() {
  return QStringLiteral("новая копия программы завершилась сразу после запуска");
}

QString NoDesktopLibrary(const QString& detail) {
  return QStringLiteral("не загружается библиотека GIO, которая запускает ярлыки: %1").arg(detail);
}

QString EntryUnreadable(const QString& detail) {
  return QStringLiteral("ярлык не читается: %1").arg(detail);
}

QString EntryWithoutGroup() { return QStringLiteral("в ярлыке нет раздела [Desktop Entry]"); }

QString EntryNotAnApplication(const QString& type) {
  return QStringLiteral("ярлык описывает не программу (Type=%1)").arg(type);
}

QString EntryWithoutExec() { return QStringLiteral("в ярлыке нет строки Exec"); }

QString EntryWithoutUrl() { return QStringLiteral("в ярлыке-ссылке нет строки URL"); }

QString EntryLinkNotAbsolute(const QString& address) {
  return QStringLiteral("адрес «%1» в ярлыке-ссылке не полный").arg(address);
}

QString EntryLinksInACircle() {
  return QStringLiteral("ярлыки-ссылки ведут друг на друга по кругу");
}

QString EntryProgramMissing(const QString& program) {
  return QStringLiteral("нет программы «%1», которую называет ярлык").arg(program);
}

QString EntryTerminalMissing() {
  return QStringLiteral("нет терминала, в котором ярлык просит запустить программу");
}

QString EntryUnusable() {
  return QStringLiteral("ярлык не описывает программу, которую можно запустить");
}

QString EntryDidNotStart(const QString& detail) {
  return QStringLiteral("программа ярлыка не запустилась: %1").arg(detail);
}

}  // namespace open_reason

// The kind is settled first, because exitCode has a meaning only for Exited: a NotStarted outcome
// with the default exitCode 0 would otherwise reach the second switch and read as success.
QString HandlerFailureReason(const HandlerOutcome& outcome) {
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
    case 0:
      return QString();
    case 2:
      return open_reason::NoSuchFileOrProgram();
    case 3:
      return QStringLiteral("нет программы, которая его открывает");
    case 4:
      return QStringLiteral("рабочий стол не смог его открыть");
    // Statuses without wording of their own, 1 among them, still give a non-empty reason: 5 ends
    // in "с кодом 5".
    default:
      return QStringLiteral("xdg-open завершился с кодом %1").arg(outcome.exitCode);
  }
}
