#include "launcher/xpmpicture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDirIterator>
#include <QImage>

#include "inifolder.h"

namespace {

// The lines of a 2×1 picture after its header: two colours, one row.
const char kBody[] = "\"a c #FF0000\",\n\"b c #0000FF\",\n\"ab\"\n";

QByteArray Xpm(const char* header, const char* body = kBody) {
  return QByteArray("/* XPM */\nstatic const char* p[] = {\n\"") + header + "\",\n" + body + "};\n";
}

using XpmReadTest = TempIniTest;

TEST_F(XpmReadTest, ReadsAWholeFile) {
  WriteBytes(PathIn(QStringLiteral("p.xpm")), Xpm("2 1 2 1"));
  const QImage image = ReadXpm(PathIn(QStringLiteral("p.xpm")));
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::blue));
}

// A header that promises more lines than follow would have QImage read past
// them; counts whose sum overflows an int must not pass for a small one.
TEST_F(XpmReadTest, AHeaderPromisingMoreThanTheFileHoldsGivesANullImage) {
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"one row short", Xpm("2 2 2 1")},
      {"one colour short", Xpm("2 1 3 1")},
      {"no rows", Xpm("2 1 2 1", "\"a c #FF0000\",\n\"b c #0000FF\"\n")},
      {"colours and rows past an int", Xpm("2 2147483647 2147483647 1")},
      {"colours to the top of an int", Xpm("2 1 2147483647 1")},
      {"rows to the top of an int", Xpm("2 2147483647 2 1")},
      {"no header", QByteArray("/* XPM */\n")},
      {"a header short of a number", Xpm("2 1 2")},
      {"no colours", Xpm("2 1 0 1")},
      {"a row short of its pixels", Xpm("2 1 2 1", "\"a c #FF0000\",\n\"b c #0000FF\",\n\"a\"\n")},
      {"a pixel of no colour", Xpm("2 1 2 1", "\"a c #FF0000\",\n\"b c #0000FF\",\n\"az\"\n")},
      {"a colour line without its colour", Xpm("2 1 2 1", "\"a c #FF0000\",\n\"b\",\n\"ab\"\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PathIn(QStringLiteral("p.xpm")), c.file);
    EXPECT_TRUE(ReadXpm(PathIn(QStringLiteral("p.xpm"))).isNull());
  }
}

// Every picture the program carries reads exactly as Qt's own reader of the
// format reads it: the same colours, the same transparency, the same format.
TEST(XpmRead, EveryCompiledInPictureReadsAsQtReadsIt) {
  EnsurePictureResources();
  int pictures = 0;
  for (QDirIterator it(QStringLiteral(":/pictures"), QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    if (!path.endsWith(QStringLiteral(".xpm"))) continue;
    SCOPED_TRACE(path.toStdString());
    const QImage qts(path, "XPM");
    ASSERT_FALSE(qts.isNull());
    EXPECT_EQ(ReadXpm(path), qts);
    ++pictures;
  }
  EXPECT_GE(pictures, 2 * 41);
}

TEST_F(XpmReadTest, ReadsTransparencyAndTwoCharactersAPixel) {
  WriteBytes(PathIn(QStringLiteral("p.xpm")),
             Xpm("3 1 3 2", "\"aa c None\",\n\"ab c #00FF00\",\n\"ba c black\",\n\"abaaba\"\n"));
  const QImage image = ReadXpm(PathIn(QStringLiteral("p.xpm")));
  ASSERT_EQ(image.size(), QSize(3, 1));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(image.pixelColor(1, 0).alpha(), 0);
  EXPECT_EQ(image.pixelColor(2, 0), QColor(Qt::black));
}

TEST_F(XpmReadTest, AMissingFileGivesANullImage) {
  EXPECT_TRUE(ReadXpm(PathIn(QStringLiteral("missing.xpm"))).isNull());
}

}  // namespace
