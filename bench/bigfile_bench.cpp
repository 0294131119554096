#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "config/inifile.h"
#include "editor/menufile.h"
#include "editor/shownfile.h"
#include "launcher/mainlist.h"
#include "maxfile.h"

namespace {

// The 100,000,000-byte file of about a million sections; saving keeps its size.
const QString& RunawayFile() {
  static QTemporaryDir dir;
  static const QString path = WriteRunawayFile(dir.path());
  return path;
}

// The yardstick for the big file's commands: one read and parse.
void BM_BigFileOneReadAndParse(benchmark::State& state) {
  QStringList sections;
  for (auto _ : state) {
    TIniFile ini(RunawayFile());
    ini.ReadSections(sections);
    benchmark::DoNotOptimize(sections);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(RunawayFile()).size());
  state.counters["listed_sections"] = double(sections.size());
}
BENCHMARK(BM_BigFileOneReadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BigFileSelectMainMenu(benchmark::State& state) {
  QStringList items;
  for (auto _ : state) {
    items = ReadItemsOfMainMenu(RunawayFile(), 0);
    benchmark::DoNotOptimize(items);
  }
  if (items.isEmpty()) state.SkipWithError("main menu 0 lists no item");
}
BENCHMARK(BM_BigFileSelectMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save of a main menu's caption and an item, committed: the file is read
// twice and written once.
void BM_BigFileSave(benchmark::State& state) {
  const QString item = QStringLiteral("Пункт 700");
  int round = 0;
  for (auto _ : state) {
    // What the page showed before the save: its rows and the item's click.
    state.PauseTiming();
    QStringList shownMainMenus;
    {
      TIniFile ini(RunawayFile());
      shownMainMenus = ReadMainMenuCaptions(ini);
    }
    const ItemFields shownItem = ReadItemFields(RunawayFile(), item);
    state.ResumeTiming();
    SaveSelection(RunawayFile(), shownMainMenus,
                  MainMenuSave{0, QStringLiteral("Главное %1").arg(round % 10)},
                  ItemSave{item, item, QStringLiteral("C:\\Windows\\notepad%1.exe").arg(round % 10),
                           round % 41, shownItem},
                  [] { return true; });
    ++round;
  }
}
BENCHMARK(BM_BigFileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
