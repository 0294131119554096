#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "config/filechanged.h"
#include "config/inifile.h"
#include "config/menupart.h"
#include "largeini.h"
#include "testfiles.h"

namespace {

constexpr qsizetype kPieces = 4096;

class InPiecesCommitTest : public TempIniTest {
 protected:
  void SetUp() override {
    TempIniTest::SetUp();
    WriteIni(IniPastItsMenu());
    ASSERT_FALSE(ReadMenuPart(IniPath()).whole);
  }
  // The folder holds the file alone: no new file was left behind.
  void ExpectOnlyTheFile() const {
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("lunki.ini")});
  }

  const ScopedReadInPiecesFrom pieces_{kPieces};
};

void ChangeTheMainList(TIniFile& ini) {
  ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Work"));
}

void AddASection(TIniFile& ini) {
  ini.WriteString(QStringLiteral("Added"), QStringLiteral("comand"), QStringLiteral("new"));
}

// Byte for byte what the whole file's commits write, also when one object
// commits twice: the second copies through what the first added.
TEST_F(InPiecesCommitTest, CommitsWriteWhatTheWholeFilesWould) {
  const std::function<void(TIniFile&)> steps[] = {
      ChangeTheMainList,
      AddASection,
      [](TIniFile& ini) {
        ini.WriteString(QStringLiteral("Added"), QStringLiteral("icon"), QStringLiteral("3"));
        ini.EraseSection(QStringLiteral("mainlist"));
        ini.WriteString(QStringLiteral("Second"), QStringLiteral("item"), QStringLiteral("-1"));
      },
  };
  const auto run = [&](qsizetype piecesFrom) {
    WriteIni(IniPastItsMenu());
    const ScopedReadInPiecesFrom pieces(piecesFrom);
    TIniFile ini(IniPath(), TIniFile::Reads::InPieces);
    QStringList written;
    for (const auto& step : steps) {
      step(ini);
      ini.UpdateFile();
      written.append(QString::fromLatin1(IniBytes().right(200)));
    }
    QStringList sections;
    ini.ReadSections(sections);
    return std::pair(IniBytes(), written + sections);
  };
  const auto whole = run(std::numeric_limits<qsizetype>::max());
  const auto inPieces = run(kPieces);
  EXPECT_TRUE(inPieces.first == whole.first);
  EXPECT_EQ(inPieces.second, whole.second);
  ExpectOnlyTheFile();
}

// A file changed after the read, anywhere, is never written over, also where
// only the digest of the bytes not held can tell.
TEST_F(InPiecesCommitTest, AFileChangedSinceTheReadWritesNothing) {
  const QByteArray original = IniPastItsMenu();
  const struct {
    const char* what;
    std::function<QByteArray(QByteArray)> change;
  } cases[] = {
      {"a byte of the beginning kept", [](QByteArray b) { return b.replace(13, 1, "G"); }},
      {"a byte past it, the size kept",
       [](QByteArray b) { return b.replace(b.indexOf("[Far]") + 1, 1, "G"); }},
      {"a byte of the last sections kept",
       [](QByteArray b) { return b.replace(b.size() - 1, 1, "T"); }},
      {"a byte added at the end", [](QByteArray b) { return b + "r"; }},
      {"the last byte taken away", [](QByteArray b) { return b.chopped(1); }},
  };
  for (const auto& c : cases) {
    for (const auto& write : {ChangeTheMainList, AddASection}) {
      SCOPED_TRACE(c.what);
      WriteIni(original);
      TIniFile ini(IniPath(), TIniFile::Reads::InPieces);
      write(ini);
      const QByteArray changed = c.change(original);
      // Replaced, as an editor saves it: a new file under the name.
      WriteBytes(PathIn(QStringLiteral("new")), changed);
      ASSERT_TRUE(QFile::remove(IniPath()));
      ASSERT_TRUE(QFile::rename(PathIn(QStringLiteral("new")), IniPath()));
      EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
      EXPECT_TRUE(IniBytes() == changed);
      ExpectOnlyTheFile();
    }
  }
}

// A look-up past the beginning kept that finds the file changed since the
// read, whether the name is there or nowhere, fails the commit: the reads
// may mix the two files.
TEST_F(InPiecesCommitTest, AChangeFoundByALookUpPastTheBeginningFailsTheCommit) {
  const QByteArray original = IniPastItsMenu();
  QByteArray changed = original;
  changed.replace(changed.indexOf("comand=far"), 10, "comand=FAR");
  const struct {
    const char* section;
    const char* read;
  } cases[] = {{"far", "FAR"}, {"Nowhere", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    WriteIni(original);
    TIniFile ini(IniPath(), TIniFile::Reads::InPieces);
    ChangeTheMainList(ini);
    WriteIni(changed);
    EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QStringLiteral("comand"),
                             QStringLiteral("none")),
              QString::fromLatin1(c.read));
    EXPECT_THROW(ini.UpdateFile(), EFileChangedSinceRead);
    EXPECT_TRUE(IniBytes() == changed);
  }
}

// Reads, writes, erasures and commits drawn at random over names at the
// beginning, in the rest, among the last sections, twins across them, names
// folding alike and names nowhere: each comes out as on the whole file.
TEST_F(InPiecesCommitTest, CommandsDrawnAtRandomComeOutAsOnTheWholeFile) {
  const QByteArray item3 = "Item 3 " + QByteArray(90, 'x');
  QByteArray twins = IniPastItsMenu();
  twins.insert(twins.indexOf("[Far]"),
               "[" + item3.toUpper() + "]\r\ncomand=twin\r\n[mainlist]\r\np0=Twin\r\n");
  twins += "\r\n[FAR]\r\ncomand=end twin\r\n[Item 7 " + QByteArray(90, 'x') + "]\r\nicon=7";
  // A large section right after the list's: the beginning kept holds the list
  // alone, and any name erased from it makes a section of the rest listed.
  QByteArray listAlone = twins;
  const QByteArray lastListed = "comand=last\r\n";
  listAlone.insert(listAlone.indexOf(lastListed) + lastListed.size(),
                   "[Big]\r\nv=" + QByteArray(100000, 'v') + "\r\n");
  const QStringList names{QString::fromLatin1(item3),
                          QString::fromLatin1(item3.toLower()),
                          QStringLiteral("Item 7 ") + QString(90, u'x'),
                          QStringLiteral("mainlist"),
                          QStringLiteral(" MainList "),
                          QStringLiteral("Far"),
                          QStringLiteral("Later 5"),
                          QStringLiteral("Last"),
                          QStringLiteral("Nowhere"),
                          QStringLiteral("New")};
  const QStringList keys{QStringLiteral("comand"), QStringLiteral("ICON"), QStringLiteral("p0"),
                         QStringLiteral("x")};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    const QByteArray& file = seed % 2 == 0 ? twins : listAlone;
    const auto run = [&](qsizetype piecesFrom) {
      WriteIni(file);
      const ScopedReadInPiecesFrom pieces(piecesFrom);
      TIniFile ini(IniPath(), TIniFile::Reads::InPieces);
      std::mt19937 draw(seed);
      const auto pick = [&draw](const QStringList& from) {
        return from.at(qsizetype(draw() % unsigned(from.size())));
      };
      std::vector<std::string> outcomes;
      for (int step = 0; step < 16; ++step) {
        const QString name = pick(names);
        const QString key = pick(keys);
        const QString value = QStringLiteral("value %1").arg(step);
        QStringList got;
        try {
          switch (draw() % 8) {
            case 0:
              ini.ReadSections(got);
              break;
            case 1:
              got.append(ini.ReadString(name, key, QStringLiteral("none")));
              break;
            case 2:
              ini.ReadSectionValues(name, got);
              break;
            case 3:
              for (const auto& [k, v] : ini.ReadStoredEntries(name)) got.append(k + u'=' + v);
              break;
            case 4:
              ini.WriteString(name, key, value);
              break;
            case 5:
              ini.AppendString(name, key, value);
              break;
            case 6:
              ini.EraseSection(name);
              break;
            default:
              ini.UpdateFile();
              break;
          }
        } catch (const std::exception& error) {
          got.append(QString::fromUtf8(error.what()));
        }
        outcomes.push_back(got.join(u'|').toStdString());
      }
      ini.UpdateFile();
      return std::pair(IniBytes(), outcomes);
    };
    const auto whole = run(std::numeric_limits<qsizetype>::max());
    const auto inPieces = run(kPieces);
    EXPECT_EQ(inPieces.second, whole.second);
    EXPECT_TRUE(inPieces.first == whole.first);
  }
}

}  // namespace
