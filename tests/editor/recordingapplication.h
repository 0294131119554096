#pragma once

#include <QStringList>

#include "app/application.h"

// Keeps the errors that reach the default error display instead of showing a box.
class RecordingApplication : public TApplication {
 public:
  using TApplication::TApplication;
  void ShowException(const std::exception& error) override {
    shownErrors.append(QString::fromUtf8(error.what()));
  }
  QStringList shownErrors;
};

RecordingApplication& recordingApp();
