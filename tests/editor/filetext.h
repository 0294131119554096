#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The configuration file in a folder of the test's own, compared as text.
class ConfigFileTest : public testing::Test {
 protected:
  QString ConfigPath() const { return dir_.filePath(QStringLiteral("lunki.ini")); }

  void WriteConfig(const std::string& text) const {
    QFile file(ConfigPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
  }

  std::string ConfigText() const {
    QFile file(ConfigPath());
    if (!file.open(QIODevice::ReadOnly)) return "<no file>";
    return file.readAll().toStdString();
  }

  // A path the store cannot write: its folder is a regular file.
  QString UnwritablePath() const {
    QFile blocker(dir_.filePath(QStringLiteral("not-a-folder")));
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    return blocker.fileName() + QStringLiteral("/lunki.ini");
  }

 private:
  QTemporaryDir dir_;
};
