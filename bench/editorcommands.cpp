/*
 * Times two editor commands on a given file, once per iteration; for a save, the reads that stand
 * for what the page already showed stay off the clock.
 */
#include "editorcommands.h"

#include <QStringList>

#include "config/inifile.h"
#include "editor/menufile.h"
#include "launcher/mainlist.h"

void RunSelectMainMenu(benchmark::State& state, const QString& fileName) {
  QStringList items;
  for (auto _ : state) {
    items = ReadItemsOfMainMenu(fileName, 0);
    benchmark::DoNotOptimize(items);
  }
  if (items.isEmpty()) state.SkipWithError("main menu 0 lists no item");
  state.counters["items"] = double(items.size());
}

void RunSave(benchmark::State& state, const QString& fileName) {
  // Serves as both the old and the new caption below, so the save renames nothing and the next
  // round finds the item again.
  const QString item = QStringLiteral("Пункт 700");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Read anew each round, since the save of the round before changed a caption.
    QStringList shownMainMenus;
    {
      TIniFile ini(fileName, TIniFile::Reads::InPieces);
      shownMainMenus = ReadMainMenuCaptions(ini);
    }
    ItemSave save;
    save.previousCaption = item;
    save.caption = item;
    save.shown = ReadItemFields(fileName, item);
    save.keys = save.shown.keys;
    save.keys.comand = QStringLiteral("C:\\Windows\\notepad%1.exe").arg(round % 10);
    save.keys.icon = round % 41;
    state.ResumeTiming();
    SaveSelection(fileName, shownMainMenus,
                  MainMenuSave{0, QStringLiteral("Главное %1").arg(round % 10)}, save,
                  [] { return true; });
    ++round;
  }
}
