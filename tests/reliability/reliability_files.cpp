#include "reliability_files.h"

#include <QDir>
#include <QFile>

#include "launcher/menubuild.h"

QStringList OtherEntries(const QString& folder, const QStringList& expected) {
  QStringList others;
  const auto entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                              QDir::NoDotAndDotDot);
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
      if (entry->Items(j)->Count() > 0) built.deeperThanTwoLevels = true;
    }
  }
  return built;
}
