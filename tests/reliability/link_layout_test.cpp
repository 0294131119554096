/*
 * Builds small trees of folders, files and symbolic links, then checks that a save through
 * app/lunki.ini lands in the file the kernel reaches by following the links. Each layout in the
 * table becomes one test: the fixture creates its entries in order, and the test body snapshots
 * the regular files, reads and writes through the link, and snapshots again. The difference
 * between the snapshots has to be exactly the file the layout names, or nothing when the save is
 * expected to fail. Afterwards the links themselves must still be links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <vector>

#include "config/inifile.h"
#include "reliability_files.h"

namespace {

// One thing in the test's folder: a file with these bytes, or a symbolic link
// with this text, or (both empty) a folder.
struct Entry {
  const char* path;
  // Stored in the link exactly as written, so a relative text counts from the folder the link is
  // in, not from the test's folder. It wins over bytes if both are set.
  const char* link = nullptr;
  const char* bytes = nullptr;
};

// A non-null written selects the success checks and a null one the failure checks, which compare
// reason; a layout therefore sets one of the two.
struct LayoutCase {
  const char* name;
  std::vector<Entry> entries;
  const char* written;  // the one file whose bytes the save changes or makes; none on failure
  const char* reason;   // the write error's reason when the save fails
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// The section comes last and the text ends in a newline, so adding p1 is a pure append and the
// expected result is the old bytes plus "p1=Saved\n".
const char kMenu[] = "[mainlist]\np0=Read\n";

// The menu is opened as app/lunki.ini in every layout. "Decoy" files stand
// where a textual clean-up of the link chain would lead.
const LayoutCase kLayouts[] = {
    {"PlainLink",
     {{"app"}, {"real.ini", nullptr, kMenu}, {"app/lunki.ini", "../real.ini"}},
     "real.ini",
     nullptr},
    {"Chain",
     {{"app"},
      {"real"},
      {"real/menu.ini", nullptr, kMenu},
      {"app/one.ini", "../two.ini"},
      {"two.ini", "real/menu.ini"},
      {"app/lunki.ini", "one.ini"}},
     "real/menu.ini",
     nullptr},
    // app/cfg/../lunki-real.ini is real/deep/lunki-real.ini, not app/lunki-real.ini.
    {"ThroughALinkedFolderWithDotDot",
     {{"app"},
      {"real"},
      {"real/deep"},
      {"real/deep/cfg"},
      {"app/cfg", "../real/deep/cfg"},
      {"app/lunki.ini", "cfg/lunki.ini"},
      {"real/deep/cfg/lunki.ini", "../lunki-real.ini"},
      {"real/deep/lunki-real.ini", nullptr, kMenu},
      {"app/lunki-real.ini", nullptr, "decoy\n"}},
     "real/deep/lunki-real.ini",
     nullptr},
    {"Dangling",
     {{"app"}, {"real"}, {"app/lunki.ini", "../real/new.ini"}},
     "real/new.ini",
     nullptr},
    {"DanglingThroughALinkedFolder",
     {{"app"},
      {"real"},
      {"real/deep"},
      {"real/deep/cfg"},
      {"app/cfg", "../real/deep/cfg"},
      {"app/lunki.ini", "cfg/lunki.ini"},
      {"real/deep/cfg/lunki.ini", "../made.ini"},
      {"app/made.ini", nullptr, "decoy\n"}},
     "real/deep/made.ini",
     nullptr},
    {"DanglingChain",
     {{"app"}, {"real"}, {"app/lunki.ini", "../hop.ini"}, {"hop.ini", "real/end.ini"}},
     "real/end.ini",
     nullptr},
    {"Loop",
     {{"app"}, {"app/lunki.ini", "../loop.ini"}, {"loop.ini", "app/lunki.ini"}},
     nullptr,
     "Символические ссылки замкнуты в круг"},
};

class LinkLayoutTest : public TempIniTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    TempIniTest::SetUp();
    // Order matters: a folder must be listed before the links and files inside it, while a link's
    // target may come later or never exist, as in Dangling.
    for (const Entry& entry : GetParam().entries) {
      const QString path = PathIn(QString::fromUtf8(entry.path));
      if (entry.link) {
        ASSERT_EQ(::symlink(entry.link, QFile::encodeName(path).constData()), 0) << entry.path;
      } else if (entry.bytes) {
        WriteBytes(path, entry.bytes);
      } else {
        ASSERT_TRUE(QDir().mkpath(path));
      }
    }
  }

  // Every regular file under the folder, links not followed, with its bytes.
  QMap<QString, QByteArray> Files() const {
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a leftover temporary file with a dot name would show up.
    // Links are skipped, so in PlainLink the menu is counted once, as real.ini.
    QDirIterator it(Folder(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      files.insert(QDir(Folder()).relativeFilePath(path), ReadBytes(path));
    }
    return files;
  }
};

// The save writes the very file the read read, and nothing else.
TEST_P(LinkLayoutTest, TheSaveChangesTheFileTheReadRead) {
  const LayoutCase& c = GetParam();
  const QString menu = PathIn(QStringLiteral("app/lunki.ini"));
  const QMap<QString, QByteArray> before = Files();

  TIniFile ini(menu);
  const QString read = ini.ReadString(QStringLiteral("mainlist"), QStringLiteral("p0"), QString());
  // The write and the commit share one lambda, so an error from either one is captured.
  const StoreError error = ErrorFrom([&] {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p1"), QStringLiteral("Saved"));
    ini.UpdateFile();
  });

  QMap<QString, QByteArray> changed;
  const QMap<QString, QByteArray> after = Files();
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    // value() gives empty bytes for an unknown name, so a new empty file would compare as
    // unchanged; the contains() test catches it.
    if (before.value(it.key()) != it.value() || !before.contains(it.key()))
      changed.insert(it.key(), it.value());
  }
  const bool created = c.written && !before.contains(QString::fromUtf8(c.written));
  QStringList expectedNames = before.keys();
  if (created) expectedNames.append(QString::fromUtf8(c.written));
  // QMap returns its keys in ascending order, so the appended name has to be sorted into place
  // before the lists are compared.
  expectedNames.sort();
  EXPECT_EQ(after.keys(), expectedNames);
  if (c.written) {
    EXPECT_EQ(error, StoreError());
    const QString written = QString::fromUtf8(c.written);
    EXPECT_EQ(changed.keys(), QStringList{written});
    const QByteArray original = before.value(written);
    // Empty original bytes mean the target did not exist: in Dangling the read yields the default
    // and the save creates real/new.ini with p1 alone.
    EXPECT_EQ(read, original.isEmpty() ? QString() : QStringLiteral("Read"));
    EXPECT_EQ(changed.value(written),
              original.isEmpty() ? QByteArray("[mainlist]\np1=Saved\n") : original + "p1=Saved\n");
    // A fresh object reads back through the link, proving that reading and writing resolve the
    // chain to the same file.
    EXPECT_EQ(TIniFile(menu).ReadString(QStringLiteral("mainlist"), QStringLiteral("p1"), {}),
              QStringLiteral("Saved"));
  } else {
    EXPECT_EQ(error, (StoreError{WriteFailure(menu), QString::fromUtf8(c.reason)}));
    EXPECT_EQ(changed.keys(), QStringList());
  }
  for (const Entry& entry : c.entries) {
    if (entry.link) {
      EXPECT_TRUE(QFileInfo(PathIn(QString::fromUtf8(entry.path))).isSymLink()) << entry.path;
    }
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, LinkLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
