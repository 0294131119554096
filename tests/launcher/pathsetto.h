#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// PATH as value (unset for nullopt) while it lives; as it was afterwards.
class PathSetTo {
 public:
  explicit PathSetTo(const std::optional<QByteArray>& value)
      : wasSet_(qEnvironmentVariableIsSet("PATH")), saved_(qgetenv("PATH")) {
    if (value) {
      qputenv("PATH", *value);
    } else {
      qunsetenv("PATH");
    }
  }
  ~PathSetTo() {
    if (wasSet_) {
      qputenv("PATH", saved_);
    } else {
      qunsetenv("PATH");
    }
  }
  PathSetTo(const PathSetTo&) = delete;
  PathSetTo& operator=(const PathSetTo&) = delete;

 private:
  bool wasSet_;
  QByteArray saved_;
};
