#include <gtest/gtest.h>

#include <vector>

#include "config/codepage1251.h"
#include "config/inidocument.h"

namespace {

struct Cut {
  const char* name;
  QByteArray bytes;
  FileEncoding encoding;
};

// The document of the bytes up to the last header, parsed on its own: what
// the one parse of WholeSectionsOf must come to.
IniDocument ParsedUpToLastHeader(const QByteArray& bytes, FileEncoding encoding) {
  const qsizetype end = IniDocument::FromBytes(bytes, encoding).LastHeaderStart();
  return IniDocument::FromBytes(bytes.left(end), encoding);
}

// Names to look up: every section of the bytes, the one cut off included.
QStringList AllNames(const QByteArray& bytes, FileEncoding encoding) {
  QStringList names = IniDocument::FromBytes(bytes, encoding).SectionNames();
  names.append(QStringLiteral("Новый"));
  return names;
}

// The document left behind answers and writes as the bytes up to the last
// header read alone: names, lookups, added sections and line endings.
TEST(WholeSectionsOf, ReadsAsTheBytesBeforeTheLastHeader) {
  const std::vector<Cut> cuts = {
      {"cut inside the last section", "[a]\nk=1\n[b]\nk=2\n[c]\nk=", FileEncoding::Utf8},
      {"CRLF lines", "[a]\r\nk=1\r\n[b]\r\nk", FileEncoding::Utf8},
      {"one header after the mark", "\xEF\xBB\xBF[a]\r\nk=1\r\n", FileEncoding::Utf8WithBom},
      {"no header at all", "k=1\r\nk=2", FileEncoding::Utf8},
      {"the last a twin of the first", "[a]\nx=1\n[b]\n[A]\ny=2", FileEncoding::Utf8},
      {"the last the first of its name", "[a]\n[b]\n[c]\nz=3\n", FileEncoding::Utf8},
      {"a header cut short", "[a]\nk=1\n[b", FileEncoding::Utf8},
      {"code page 1251", EncodeCp1251(QStringLiteral("[Игры]\r\nk=1\r\n[Сеть]\r\nk=")),
       FileEncoding::Cp1251},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const IniDocument expected = ParsedUpToLastHeader(cut.bytes, cut.encoding);
    QByteArray bytes = cut.bytes;
    IniDocument document = IniDocument::WholeSectionsOf(bytes, cut.encoding);
    EXPECT_EQ(bytes, expected.ToBytes());
    EXPECT_EQ(document.ToBytes(), expected.ToBytes());
    EXPECT_EQ(document.SectionNames(), expected.SectionNames());
    EXPECT_EQ(document.ListFilled(), expected.ListFilled());
    EXPECT_EQ(document.LastHeaderStart(), expected.LastHeaderStart());
    for (const QString& name : AllNames(cut.bytes, cut.encoding)) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_EQ(document.HasSection(name), expected.HasSection(name));
      EXPECT_EQ(document.SectionBegin(name), expected.SectionBegin(name));
      EXPECT_EQ(document.KeyNames(name), expected.KeyNames(name));
    }
    IniDocument written = ParsedUpToLastHeader(cut.bytes, cut.encoding);
    for (const QString& name : AllNames(cut.bytes, cut.encoding)) {
      document.SetValue(name, QStringLiteral("k"), QStringLiteral("новое"));
      written.SetValue(name, QStringLiteral("k"), QStringLiteral("новое"));
    }
    EXPECT_EQ(document.ToBytes(), written.ToBytes());
  }
}

}  // namespace
