#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

#include "config/inifile.h"
#include "editor/menufile.h"
#include "launcher/mainlist.h"
#include "maxfile.h"

namespace {

// A maximum-size file of the editor's own; saving keeps its size and sections.
const QString& EditorFile() {
  static QTemporaryDir dir;
  static const QString path = WriteMaximumSizeFile(dir.path());
  return path;
}

// Selecting a main menu reads every section's "item".
void BM_EditorSelectMainMenu(benchmark::State& state) {
  QStringList items;
  for (auto _ : state) {
    items = ReadItemsOfMainMenu(EditorFile(), 0);
    benchmark::DoNotOptimize(items);
  }
  if (items.isEmpty()) state.SkipWithError("main menu 0 lists no item");
  state.counters["items"] = double(items.size());
}
BENCHMARK(BM_EditorSelectMainMenu)->Unit(benchmark::kMillisecond);

// A save of the main menu's caption and an item: the checks read the main
// list, the item's section and every section name, then the item's section
// is written anew and committed.
void BM_EditorSave(benchmark::State& state) {
  const QString item = QStringLiteral("Пункт 700");
  int round = 0;
  for (auto _ : state) {
    // What the page showed before the save: its rows and the item's click.
    state.PauseTiming();
    QStringList shownMainMenus;
    {
      TIniFile ini(EditorFile());
      shownMainMenus = ReadMainMenuCaptions(ini);
    }
    const ItemFields shownItem = ReadItemFields(EditorFile(), item);
    state.ResumeTiming();
    SaveSelection(EditorFile(), shownMainMenus,
                  MainMenuSave{0, QStringLiteral("Главное %1").arg(round % 10)},
                  ItemSave{item, item, QStringLiteral("C:\\Windows\\notepad%1.exe").arg(round % 10),
                           round % 41, shownItem},
                  [] { return true; });
    ++round;
  }
}
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

}  // namespace
