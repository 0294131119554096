#pragma once

#include <QString>

#include "config/exception.h"

// Raised when a launcher command cannot be opened. The message names the
// command as the user wrote it and the reason: «Не удалось открыть «x»: …».
class EOpenFailed : public Exception {
 public:
  EOpenFailed(const QString& command, const QString& reason);
};

// Raised when the program's own executable does not start again; the message
// says why and that this copy goes on running.
class ERestartFailed : public Exception {
 public:
  ERestartFailed(const QString& executable, const QString& reason);
};

// Why a command cannot be opened, or the program started anew, as the error
// box words it.
namespace open_reason {
QString NoSuchFileOrProgram();
QString NotAProgram(const QString& path);
// A program given by a path that does not start at "/".
QString RelativePath(const QString& path);
QString ProgramDidNotStart();
// A restart's new copy that started and ended at once.
QString NewCopyEnded();
// Why a .desktop file did not start its application; detail is the system's
// own wording where it gives one.
QString NoDesktopLibrary(const QString& detail);
QString EntryUnreadable(const QString& detail);
QString EntryWithoutGroup();
QString EntryNotAnApplication(const QString& type);
QString EntryWithoutExec();
QString EntryWithoutUrl();
// A link's URL without a scheme, which would be read against the working folder.
QString EntryLinkNotAbsolute(const QString& address);
// Links that lead back to a link already followed.
QString EntryLinksInACircle();
QString EntryProgramMissing(const QString& program);
QString EntryTerminalMissing();
QString EntryUnusable();
QString EntryDidNotStart(const QString& detail);
}  // namespace open_reason

// What became of the desktop's default handler (xdg-open) for one target.
struct HandlerOutcome {
  enum class Kind {
    Exited,      // exitCode holds its exit status
    Crashed,     // it died of a signal
    NotStarted,  // it could not be run at all
  };
  Kind kind = Kind::Exited;
  int exitCode = 0;
};

// The reason to show for a handler's outcome; empty when it opened the target.
QString HandlerFailureReason(const HandlerOutcome& outcome);
