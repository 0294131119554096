/*
 * Checks the conversions between bytes and text for Windows-1251 and UTF-8, and the choice of an
 * encoding from a file's bytes. One table of byte strings with their expected encodings serves two
 * tests: DetectEncoding gets the bytes whole, and EncodingScan gets them in pieces, and both must
 * agree with the table. Bytes that do not settle the question, such as plain ASCII, are expected
 * to give NewFileEncoding, whose value on this platform the last test fixes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/codepage1251.h"
#include "config/encodingscan.h"
#include "config/fileencoding.h"
#include "testfiles.h"

namespace {

// A file read and written back unchanged depends on this: if two bytes decoded to one character,
// or one byte to something that cannot be encoded, the last comparison would fail.
TEST(CodePage1251, EveryByteRoundTrips) {
  QByteArray all(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  const QString text = DecodeCp1251(all.constData(), all.size());
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(FirstUnencodable(FileEncoding::Cp1251, text), std::nullopt);
  EXPECT_EQ(EncodeCp1251(text), all);
}

TEST(CodePage1251, KnownBytes) {
  const struct {
    unsigned char byte;
    char16_t character;
  } cases[] = {
      {0x41, u'A'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'},      {0xB8, u'ё'},
      {0xB9, u'№'}, {0x88, u'€'}, {0x97, u'—'}, {0xA0, u'\u00A0'}, {0x98, u'\u0098'},
  };
  // Each pair is checked in both directions. The byte goes through unsigned char because plain
  // char may be signed, and 0xC0 would then compare as a negative number.
  for (const auto& c : cases) {
    const char byte = static_cast<char>(c.byte);
    EXPECT_EQ(DecodeCp1251(&byte, 1), QString(QChar(c.character))) << int(c.byte);
    EXPECT_EQ(Cp1251ByteFor(c.character), c.byte) << int(c.byte);
  }
}

// Cp1251ByteFor reports a character without a byte as -1, which no byte value from 0 to 255 can be
// mistaken for. FirstUnencodable gives an index in UTF-16 units: four letters and a space put 中 at
// 5.
TEST(CodePage1251, RefusesWhatItCannotHold) {
  EXPECT_EQ(Cp1251ByteFor(u'中'), -1);
  EXPECT_EQ(Cp1251ByteFor(u'\u0080'), -1);  // only 0x98 has a C1 control of its own
  EXPECT_EQ(FirstUnencodable(FileEncoding::Cp1251, QStringLiteral("Игры 中")), 5);
  EXPECT_EQ(FirstUnencodable(FileEncoding::Cp1251, QStringLiteral("a😀")), 1);
}

// A surrogate pair is one character and passes; half of one has no UTF-8 form. The high half after
// "ab" is reported at 2, and a low half on its own at 0.
TEST(Utf8, RefusesOnlyLoneSurrogates) {
  EXPECT_EQ(FirstUnencodable(FileEncoding::Utf8, QStringLiteral("中😀я")), std::nullopt);
  const QString lone = QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c");
  EXPECT_EQ(FirstUnencodable(FileEncoding::Utf8WithBom, lone), 2);
  EXPECT_EQ(FirstUnencodable(FileEncoding::Utf8, QString(QChar(0xDE00))), 0);
}

struct DetectionCase {
  QByteArray bytes;
  FileEncoding expected;
};

// Built once, on the first call, and shared by the tests that loop over it.
const std::vector<DetectionCase>& DetectionCases() {
  static const std::vector<DetectionCase> cases{
      {QByteArray(), NewFileEncoding()},
      {QByteArray("[mainlist]\r\np0=Games\r\n"), NewFileEncoding()},
      {QByteArray("\xEF\xBB\xBF[a]\n"), FileEncoding::Utf8WithBom},
      {QByteArray("\xEF\xBB\xBF"), FileEncoding::Utf8WithBom},
      {QByteArray("\xEF\xBB\xBFp0=\xD0\x98"), FileEncoding::Utf8WithBom},  // "И"
      {QByteArray("\xEF\xBB\xBF\xC0"),
       FileEncoding::Cp1251WithBom},  // a mark before text that is not UTF-8
      {QByteArray("p0=\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"), FileEncoding::Utf8},  // "Игры"
      {QByteArray("p0=\xC8\xE3\xF0\xFB"), FileEncoding::Cp1251},                // "Игры"
      {QByteArray("\xC0\xAF"), FileEncoding::Cp1251},                           // overlong "/"
      {QByteArray("\xED\xA0\x80"), FileEncoding::Cp1251},                       // a surrogate
      {QByteArray("\xF4\x90\x80\x80"), FileEncoding::Cp1251},                   // past U+10FFFF
      {QByteArray("ok\xD0"), FileEncoding::Cp1251},                             // cut short
      {QByteArray("\xF0\x9F\x98\x80"), FileEncoding::Utf8},
      // Fewer bytes than a mark: text, whole or not.
      {QByteArray("\xC3\xA9"), FileEncoding::Utf8},
      {QByteArray("\xEF\xBB"), FileEncoding::Cp1251},
      {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), FileEncoding::Utf8WithBom},  // a second mark is text
      {QByteArray("a\xE2\x82\xAC b \xF0\x9F\x98\x80 c \xE2\x82"), FileEncoding::Cp1251},
  };
  return cases;
}

TEST(EncodingDetection, FromTheBytes) {
  for (const auto& c : DetectionCases()) {
    EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes.toHex().constData();
  }
}

// A reader that gets the file in pieces must come to what the whole gives,
// wherever the pieces split a mark or a sequence; and once the scan says it
// is decided, no further byte may change the result.
TEST(EncodingDetection, InPiecesAsWhole) {
  const QByteArray tails[] = {QByteArray("\xD0\x98"), QByteArray("\xC0"), QByteArray("plain")};
  for (const auto& c : DetectionCases()) {
    const std::string hex = c.bytes.toHex().toStdString();
    // Both ends are included, so one of the two pieces is empty at the first and last split, and
    // feeding no bytes must change nothing.
    for (qsizetype split = 0; split <= c.bytes.size(); ++split) {
      EncodingScan scan;
      scan.Feed(c.bytes.constData(), split);
      scan.Feed(c.bytes.constData() + split, c.bytes.size() - split);
      EXPECT_EQ(scan.Result(), c.expected) << hex << " split at " << split;
    }
    EncodingScan byteByByte;
    for (const char byte : c.bytes) byteByByte.Feed(&byte, 1);
    EXPECT_EQ(byteByByte.Result(), c.expected) << hex << " byte by byte";
    // An undecided scan may still change rightly: EF BB alone gives Cp1251, but a following BF
    // would complete the mark and give Utf8WithBom.
    if (!byteByByte.Decided()) continue;
    for (const QByteArray& tail : tails) {
      // A copy, so that each tail follows the same bytes and not the tail before it.
      EncodingScan longer = byteByByte;
      longer.Feed(tail.constData(), tail.size());
      EXPECT_EQ(longer.Result(), c.expected) << hex << " then " << tail.toHex().constData();
    }
  }
}

TEST(EncodingDetection, NewFilesTakeThePlatformEncodingAndLineEnding) {
  EXPECT_EQ(NewFileEncoding(), FileEncoding::Utf8);
  EXPECT_FALSE(NewFileEndsLinesWithCrLf());
}

}  // namespace
