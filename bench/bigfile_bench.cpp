#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "config/inifile.h"
#include "editorcommands.h"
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
  // Written before the clock starts: the first run would otherwise time the writing too.
  const QString& path = RunawayFile();
  QStringList sections;
  for (auto _ : state) {
    TIniFile ini(path);
    ini.ReadSections(sections);
    benchmark::DoNotOptimize(sections);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
  state.counters["listed_sections"] = double(sections.size());
}
BENCHMARK(BM_BigFileOneReadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BigFileSelectMainMenu(benchmark::State& state) { RunSelectMainMenu(state, RunawayFile()); }
BENCHMARK(BM_BigFileSelectMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save of a main menu's caption and an item, committed: the file is read
// twice and written once.
void BM_BigFileSave(benchmark::State& state) { RunSave(state, RunawayFile()); }
BENCHMARK(BM_BigFileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
