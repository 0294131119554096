#include "launcher/xpmpicture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(PathIn(QStringLiteral("p.xpm")), c.file);
    EXPECT_TRUE(ReadXpm(PathIn(QStringLiteral("p.xpm"))).isNull());
  }
}

TEST_F(XpmReadTest, AMissingFileGivesANullImage) {
  EXPECT_TRUE(ReadXpm(PathIn(QStringLiteral("missing.xpm"))).isNull());
}

}  // namespace
