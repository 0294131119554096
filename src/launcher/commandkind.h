#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What opening a launcher command comes down to; worked out apart from doing
// it so that the choice can be checked without starting anything.
struct OpenRequest {
  enum class Kind {
    Nothing,       // empty command
    StartProgram,  // program: an executable's full path, started with arguments
    StartEntry,    // program: a .desktop file's full path; the application it describes
    OpenUrl,       // url: a web or mail address, or a local document or folder
    Fail,          // nothing can open it; reason says why
  };
  Kind kind = Kind::Nothing;
  QString program;
  QStringList arguments;
  QUrl url;
  QString reason;
};

// An address, or an existing file or folder whose absolute path is the whole
// command, opens as it is, so paths with spaces need no quotes: a .desktop
// file starts the application it describes, a program starts, and anything
// else, also a document with the execute bit, goes to the desktop's default
// handler; so does an address, but for a file:// one of a .desktop file. A
// program is an executable file that is an ELF binary or a script starting
// with "#!", or one that cannot be read to tell. Otherwise the command is
// split into words as QProcess::splitCommand splits them (double quotes
// group; no shell, no variables, no wildcards) and the first word must be a
// program: an absolute path, or a name without "/" found by FindProgram; a
// relative path is refused. The working folder is never searched. The other
// words are the program's arguments.
OpenRequest DecideOpen(const QString& command);
