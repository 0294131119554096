#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of the program's own errors. The message is what the default error
// display shows; what() gives the same text in UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(const QString& message) : message_(message), utf8_(message.toUtf8()) {}
  QString Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

// Raised by the profile store.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};
