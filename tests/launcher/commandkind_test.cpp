#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "launcher/commandkind.h"
#include "printers.h"

namespace {

using Kind = OpenRequest::Kind;

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Nothing:
      return "Nothing";
    case Kind::StartProgram:
      return "StartProgram";
    case Kind::OpenUrl:
      return "OpenUrl";
    case Kind::OpenAsTyped:
      return "OpenAsTyped";
  }
  return "?";
}

void MakeFile(const QString& path, QFileDevice::Permissions extra) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("#!/bin/sh\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
}

// A folder with a program, a document and a subfolder whose names hold
// Cyrillic, spaces and "#", and a folder put first on PATH.
class DecideOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.isValid() && tools_.isValid());
    MakeFile(In(u"мой скрипт #1.sh"), QFileDevice::ExeOwner);
    MakeFile(In(u"документ #2.txt"), {});
    ASSERT_TRUE(QDir(files_.path()).mkdir(QString::fromUtf16(u"папка с пробелом")));
    MakeFile(Tool(u"vikhrelist-test-tool"), QFileDevice::ExeOwner);
    MakeFile(Tool(u"vikhrelist-plain-file"), {});
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools_.path()) + ':' + savedPath_);
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  QString In(const char16_t* name) const { return files_.filePath(QString::fromUtf16(name)); }
  QString Tool(const char16_t* name) const { return tools_.filePath(QString::fromUtf16(name)); }

 private:
  QTemporaryDir files_;
  QTemporaryDir tools_;
  QByteArray savedPath_;
};

TEST_F(DecideOpenTest, ChoosesWhatTheDesktopWouldDo) {
  const struct {
    QString command;
    Kind kind;
    QString target;  // the program, the URL fully encoded, or the text as typed
  } cases[] = {
      {QString(), Kind::Nothing, QString()},
      {QStringLiteral("https://example.org/a b?q=1#top"), Kind::OpenUrl,
       QStringLiteral("https://example.org/a%20b?q=1#top")},
      {QStringLiteral("http://example.org"), Kind::OpenUrl, QStringLiteral("http://example.org")},
      {QStringLiteral("mailto:user@example.org"), Kind::OpenUrl,
       QStringLiteral("mailto:user@example.org")},
      {QStringLiteral("ftp://ftp.example.org/pub"), Kind::OpenUrl,
       QStringLiteral("ftp://ftp.example.org/pub")},
      {QStringLiteral("file:///etc/hosts"), Kind::OpenUrl, QStringLiteral("file:///etc/hosts")},
      {QStringLiteral("www.example.org/path"), Kind::OpenUrl,
       QStringLiteral("http://www.example.org/path")},
      {In(u"мой скрипт #1.sh"), Kind::StartProgram, In(u"мой скрипт #1.sh")},
      {Tool(u"vikhrelist-test-tool"), Kind::StartProgram, Tool(u"vikhrelist-test-tool")},
      {QStringLiteral("vikhrelist-test-tool"), Kind::StartProgram, Tool(u"vikhrelist-test-tool")},
      {QStringLiteral("vikhrelist-test-tool --help"), Kind::OpenAsTyped,
       QStringLiteral("vikhrelist-test-tool --help")},
      {QStringLiteral("vikhrelist-plain-file"), Kind::OpenAsTyped,
       QStringLiteral("vikhrelist-plain-file")},
      {In(u"документ #2.txt"), Kind::OpenUrl,
       QUrl::fromLocalFile(In(u"документ #2.txt")).toString(QUrl::FullyEncoded)},
      {In(u"папка с пробелом"), Kind::OpenUrl,
       QUrl::fromLocalFile(In(u"папка с пробелом")).toString(QUrl::FullyEncoded)},
      {In(u"нет такого.txt"), Kind::OpenAsTyped, In(u"нет такого.txt")},
      {QStringLiteral("C:\\Windows\\notepad.exe"), Kind::OpenAsTyped,
       QStringLiteral("C:\\Windows\\notepad.exe")},
      {QStringLiteral("no-such-program-anywhere"), Kind::OpenAsTyped,
       QStringLiteral("no-such-program-anywhere")},
  };
  for (const auto& c : cases) {
    const OpenRequest request = DecideOpen(c.command);
    EXPECT_STREQ(KindName(request.kind), KindName(c.kind)) << c.command.toStdString();
    const QString target =
        request.kind == Kind::OpenUrl ? request.url.toString(QUrl::FullyEncoded) : request.target;
    EXPECT_EQ(target, c.target) << c.command.toStdString();
  }
}

TEST_F(DecideOpenTest, LocalPathsSurviveAsFileUrls) {
  for (const char16_t* name : {u"документ #2.txt", u"папка с пробелом"}) {
    const OpenRequest request = DecideOpen(In(name));
    ASSERT_EQ(request.kind, Kind::OpenUrl);
    EXPECT_TRUE(request.url.isLocalFile());
    EXPECT_EQ(request.url.toLocalFile(), In(name));
    // What the handler gets: no raw "#" that would cut the path short, no blank.
    const QString sent = request.url.toString(QUrl::FullyEncoded);
    EXPECT_FALSE(sent.contains(QLatin1Char('#')) || sent.contains(QLatin1Char(' ')))
        << sent.toStdString();
    EXPECT_EQ(QUrl::fromEncoded(sent.toLatin1()).toLocalFile(), In(name));
  }
}

}  // namespace
