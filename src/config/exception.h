#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of the program's own errors. The message is what the default error
// display shows first; the reason, when there is one, says in the user's words
// what the system answered, on a line of its own. what() gives both, in UTF-8,
// the reason after a line break.
class Exception : public std::exception {
 public:
  explicit Exception(const QString& message, const QString& reason = QString())
      : message_(message),
        reason_(reason),
        utf8_(reason.isEmpty() ? message.toUtf8() : (message + u'\n' + reason).toUtf8()) {}
  QString Message() const { return message_; }
  QString Reason() const { return reason_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QString reason_;
  QByteArray utf8_;
};

// Raised by the profile store.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};
