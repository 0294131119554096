#include "launcher/shellopen.h"

#include "launcher/commandkind.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#include <QStringList>
#endif

namespace {

#ifdef Q_OS_WIN

void ShellOpen(const QString& target) {
  ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(target.utf16()), nullptr,
                nullptr, SW_SHOWDEFAULT);
}

void StartProgram(const QString& path) { ShellOpen(QDir::toNativeSeparators(path)); }

void OpenUrl(const QUrl& url) {
  ShellOpen(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                              : url.toString(QUrl::FullyEncoded));
}

#else

void ShellOpen(const QString& target) {
  QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

void StartProgram(const QString& path) { QProcess::startDetached(path, {}); }

// Encoded, so that spaces, Cyrillic and "#" in a local path reach the handler
// as part of the path.
void OpenUrl(const QUrl& url) { ShellOpen(url.toString(QUrl::FullyEncoded)); }

#endif

}  // namespace

void OpenCommand(const QString& command) {
  const OpenRequest request = DecideOpen(command);
  switch (request.kind) {
    case OpenRequest::Kind::Nothing:
      return;
    case OpenRequest::Kind::StartProgram:
      StartProgram(request.target);
      return;
    case OpenRequest::Kind::OpenUrl:
      OpenUrl(request.url);
      return;
    case OpenRequest::Kind::OpenAsTyped:
      ShellOpen(request.target);
      return;
  }
}
