#pragma once

#include <QString>
#include <QUrl>

// What opening a launcher command comes down to; worked out apart from doing
// it so that the choice can be checked without starting anything.
struct OpenRequest {
  enum class Kind {
    Nothing,       // empty command
    StartProgram,  // target: the executable's path, started with no arguments
    OpenUrl,       // url: a web or mail address, or a local document or folder
    OpenAsTyped,   // target: the command unchanged, for the default handler
  };
  Kind kind = Kind::Nothing;
  QString target;
  QUrl url;
};

// The whole command is the one thing to open: it is never split into a
// program and arguments.
OpenRequest DecideOpen(const QString& command);
