/*
 * Helpers for tests that commit an ini file and then check what reached the disk. Writers go
 * through TIniFile and finish with UpdateFile, once in SaveItem or over and over in a forked
 * child. The rest gives a test something to compare: expected bytes, an error line, stray names in
 * a folder, a summary of the built menu.
 */
#include "reliability_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/inifile.h"
#include "launcher/menubuild.h"

const QByteArray kMenuFile =
    "; my menu\n[mainlist]\np0=Internet\n[Notepad]\ncomand=notepad.exe\nicon=40\nitem=-1\n";

void SaveItem(const QString& path, const QString& section, const QString& command) {
  TIniFile ini(path);
  // Keys left from an earlier item would otherwise stay beside the three written below.
  ini.EraseSection(section);
  ini.WriteString(section, QStringLiteral("comand"), command);
  ini.WriteInteger(section, QStringLiteral("icon"), 40);
  ini.WriteInteger(section, QStringLiteral("item"), 0);
  ini.UpdateFile();
}

QByteArray NumberedVersion(int number, int paddingBytes) {
  // Length and letter both follow from the number, so a mix of two versions shows: number 9 gives
  // paddingBytes + 2000 times 'j'. The child loop in StartCommittingVersions repeats this formula,
  // and the two must change together.
  return QByteArray("[state]\nnumber=") + QByteArray::number(number) +
         "\npadding=" + QByteArray(paddingBytes + number % 7 * 1000, char('a' + number % 26)) +
         '\n';
}

pid_t StartCommittingVersions(const QString& path, int from, int paddingBytes) {
  int committed[2];
  if (::pipe(committed) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    for (int number = from;; ++number) {
      TIniFile ini(path);
      ini.WriteInteger(QStringLiteral("state"), QStringLiteral("number"), number);
      ini.WriteString(QStringLiteral("state"), QStringLiteral("padding"),
                      QString(paddingBytes + number % 7 * 1000, QChar(u'a' + number % 26)));
      ini.UpdateFile();
      if (number == from && ::write(committed[1], "x", 1) != 1) _exit(1);
    }
  }
  char byte = 0;
  // Blocks until the child's single byte, sent after its first commit; when fork fails, child is
  // -1 and the read is skipped.
  const bool started = child > 0 && ::read(committed[0], &byte, 1) == 1;
  ::close(committed[0]);
  ::close(committed[1]);
  return started ? child : -1;
}

QString WriteFailure(const QString& path) {
  return QStringLiteral("Unable to write to ") + QFileInfo(path).absoluteFilePath();
}

QStringList OtherEntries(const QString& folder, const QStringList& expected) {
  QStringList others;
  const auto entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : entries) {
    if (!expected.contains(name)) others.append(name);
  }
  return others;
}

namespace {

class NoShell : public CommandOpener {
 public:
  void Open(const QString&) override {}
};

}  // namespace

BuiltMenu BuildFrom(const QString& path) {
  TPopupMenu menu;
  NoShell shell;
  QStringList rows;
  BuildLauncherMenu(path, menu, shell, rows);
  BuiltMenu built;
  built.mainMenus = rows.size();
  const TMenuItem& top = menu.Items();
  built.topLevel = top.Count();
  for (int i = 0; i < top.Count(); ++i) {
    const TMenuItem* entry = top.Items(i);
    built.topCaptions.append(entry->Caption);
    built.children += entry->Count();
    for (int j = 0; j < entry->Count(); ++j) {
      // Third-level entries only set the flag; children counts the second level alone.
      if (entry->Items(j)->Count() > 0) built.deeperThanTwoLevels = true;
    }
  }
  return built;
}
