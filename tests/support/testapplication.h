#pragma once

#include <QStringList>

#include "app/application.h"

// The application of the widget tests: it records the errors that reach the
// default error display instead of showing a modal box.
class TestApplication : public TApplication {
 public:
  using TApplication::TApplication;
  void ShowException(const std::exception& error) override {
    shownErrors.append(QString::fromUtf8(error.what()));
  }
  QStringList shownErrors;
};

TestApplication& testApp();
