#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "launcher/desktopentry.h"
#include "launcher/openfailure.h"

// What opening a command asks of the system. Tests put their own in its place
// to see what would be started, with which arguments, and what is reported.
class OpenPlatform {
 public:
  virtual ~OpenPlatform() = default;
  // Starts the program with the arguments, detached and never through a shell;
  // false when it could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
  // Starts the application that the .desktop file describes, as
  // StartDesktopEntry does.
  virtual EntryStart StartEntry(const QString& path) = 0;
  // Hands the address to the desktop's default handler without waiting for it;
  // finished is called later, from the event loop, with what became of it.
  virtual void OpenWithHandler(const QUrl& url,
                               std::function<void(const HandlerOutcome&)> finished) = 0;
  // Raises the error once the event being handled is over, so that it reaches
  // the default error display after the menu that chose the command has closed.
  virtual void RaiseLater(const EOpenFailed& error) = 0;
};

// Opens a launcher command as DecideOpen says; a .desktop link's URL opens as
// an address does. Every way it can fail, at once or when the handler ends,
// is raised through platform.RaiseLater; a command that opens shows nothing.
// The platform must outlive the handler it runs.
void OpenCommand(const QString& command, OpenPlatform& platform);

// Starts the executable anew with no arguments, as the restart does. Raises
// ERestartFailed, saying why, when it does not start, so that the caller can
// keep running rather than leave the user with no program at all.
void StartAnew(const QString& executable, OpenPlatform& platform);

// This machine's desktop; it needs a running application object. The
// default handler is xdg-open, found by FindProgram, run as a child with PATH
// as SearchPath and watched from the event loop; .desktop files start through
// StartDesktopEntry. Where a failure is shown is the program's: RaiseLater is
// left to it.
class SystemOpenPlatform : public OpenPlatform {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  EntryStart StartEntry(const QString& path) override;
  void OpenWithHandler(const QUrl& url,
                       std::function<void(const HandlerOutcome&)> finished) override;
};
