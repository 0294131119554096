#include <gtest/gtest.h>

#include "config/exception.h"
#include "config/inifile.h"
#include "testfiles.h"

namespace {

using EncodingTest = TempIniTest;

const QByteArray kBom = "\xEF\xBB\xBF";
// "Игры", "Сеть" and "Сапер" in each encoding.
const QByteArray kGamesUtf8 = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";
const QByteArray kGames1251 = "\xC8\xE3\xF0\xFB";
const QByteArray kNetUtf8 = "\xD0\xA1\xD0\xB5\xD1\x82\xD1\x8C";
const QByteArray kNet1251 = "\xD1\xE5\xF2\xFC";
const QByteArray kSaperUtf8 = "\xD0\xA1\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80";
const QByteArray kSaper1251 = "\xD1\xE0\xEF\xE5\xF0";

struct EncodingCase {
  const char* name;
  QByteArray before;
  QString p0;        // what the main list's p0 reads as, empty where there is none
  QByteArray after;  // once p0 is written "Сеть"
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

// The bytes decide the encoding: after an optional mark, valid UTF-8 is UTF-8
// and anything else is code page 1251. The mark stays in front, the lines not
// written keep their bytes, and nothing reads as U+FFFD.
const EncodingCase kEncodingCases[] = {
    {"MarkAndUtf8", kBom + "[mainlist]\np0=" + kGamesUtf8 + "\n[" + kSaperUtf8 + "]\nicon=1\n",
     QStringLiteral("Игры"),
     kBom + "[mainlist]\np0=" + kNetUtf8 + "\n[" + kSaperUtf8 + "]\nicon=1\n"},
    {"MarkAnd1251",
     kBom + "[mainlist]\r\np0=" + kGames1251 + "\r\n[" + kSaper1251 + "]\r\nicon=1\r\n",
     QStringLiteral("Игры"),
     kBom + "[mainlist]\r\np0=" + kNet1251 + "\r\n[" + kSaper1251 + "]\r\nicon=1\r\n"},
    {"Utf8", "[mainlist]\np0=" + kGamesUtf8 + "\n", QStringLiteral("Игры"),
     "[mainlist]\np0=" + kNetUtf8 + "\n"},
    {"Cp1251", "[mainlist]\r\np0=" + kGames1251 + "\r\n", QStringLiteral("Игры"),
     "[mainlist]\r\np0=" + kNet1251 + "\r\n"},
    // "Рё" in code page 1251 is D0 B8, which is UTF-8 for "и": short text
    // cannot tell, so the file is UTF-8, and its bytes still stay.
    {"Cp1251ThatIsValidUtf8", "[mainlist]\np0=\xD0\xB8\np1=\xD0\xB8\n", QStringLiteral("и"),
     "[mainlist]\np0=" + kNetUtf8 + "\np1=\xD0\xB8\n"},
    {"MarkAndAscii", kBom + "[mainlist]\np0=Games\n", QStringLiteral("Games"),
     kBom + "[mainlist]\np0=" + kNetUtf8 + "\n"},
    {"MarkOnly", kBom, QString(), kBom + "[mainlist]\np0=" + kNetUtf8 + "\n"},
    {"Empty", QByteArray(), QString(), "[mainlist]\np0=" + kNetUtf8 + "\n"},
};

class EncodingTableTest : public TempIniTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingTableTest, ReadThenWrittenOnce) {
  const EncodingCase& c = GetParam();
  WriteIni(c.before);
  {
    TIniFile ini(IniPath());
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
      EXPECT_FALSE(section.contains(QChar::ReplacementCharacter)) << section.toStdString();
      EXPECT_FALSE(section.startsWith(QChar(0xFEFF)));
      QStringList values;
      ini.ReadSectionValues(section, values);
      for (const QString& value : values) {
        EXPECT_FALSE(value.contains(QChar::ReplacementCharacter)) << value.toStdString();
      }
    }
    EXPECT_EQ(ini.ReadString(QStringLiteral("mainlist"), QStringLiteral("p0"), QString()), c.p0);
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Сеть"));
    ini.UpdateFile();
  }
  EXPECT_EQ(IniBytes().toHex(' '), c.after.toHex(' '));
  TIniFile again(IniPath());
  EXPECT_EQ(again.ReadString(QStringLiteral("mainlist"), QStringLiteral("p0"), QString()),
            QStringLiteral("Сеть"));
}

INSTANTIATE_TEST_SUITE_P(Files, EncodingTableTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A mark before code page 1251 text does not make it UTF-8: what 1251 cannot
// hold is refused, and the file stays as it was.
TEST_F(EncodingTest, MarkBefore1251RefusesWhat1251CannotHold) {
  const QByteArray before = kBom + "[mainlist]\np0=" + kGames1251 + "\n";
  WriteIni(before);
  TIniFile ini(IniPath());
  try {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("中"));
    ADD_FAILURE() << "the write went through";
  } catch (const EIniFileException& error) {
    EXPECT_EQ(error.Message(),
              QStringLiteral("Символ «中» нельзя записать в кодировке файла Windows-1251"));
  }
  ini.UpdateFile();
  EXPECT_EQ(IniBytes(), before);
}

}  // namespace
