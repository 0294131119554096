#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <limits>

#include "config/inifile.h"
#include "config/menupart.h"
#include "editor/menufile.h"
#include "editorcommands.h"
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

// A value of /proc/self/status in kB.
double StatusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ')[0].toDouble();
  }
  return 0;
}

// The editor's commands on the runaway file as the page runs them, with the
// file read whole (argument 0, as before it was read in pieces) or in pieces
// (1). Counters: the process's peak memory while they ran (VmHWM, reset
// before the first) and its rise over the memory in use before.
template <typename Commands>
void RunOnRunawayFile(benchmark::State& state, Commands commands) {
  const QString& path = RunawayFile();
  const ScopedReadInPiecesFrom reads(state.range(0) == 0 ? std::numeric_limits<qsizetype>::max()
                                                         : ReadInPiecesFrom());
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
    state.SkipWithError("the peak memory cannot be reset");
    return;
  }
  clear.close();
  const double before = StatusKb("VmRSS:");
  commands(state, path);
  const double peak = StatusKb("VmHWM:");
  state.counters["peak_kB"] = peak;
  state.counters["rise_kB"] = peak - before;
  state.counters["peak_per_file_size"] = peak * 1024 / double(QFileInfo(path).size());
}

// Opening the page's rows: a main menu's items, then an item's fields.
void BM_BigFilePageReads(benchmark::State& state) {
  RunOnRunawayFile(state, [](benchmark::State& run, const QString& path) {
    for (auto _ : run) {
      const QStringList items = ReadItemsOfMainMenu(path, 0);
      benchmark::DoNotOptimize(ReadItemFields(path, items.value(1)));
    }
  });
}
BENCHMARK(BM_BigFilePageReads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save of a main menu's caption and an item, committed: the file is read
// twice and written once.
void BM_BigFileSave(benchmark::State& state) { RunOnRunawayFile(state, RunSave); }
BENCHMARK(BM_BigFileSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QStringList MainMenus(const QString& path) {
  TIniFile ini(path, TIniFile::Reads::InPieces);
  return ReadMainMenuCaptions(ini);
}

// Adding an item, then (untimed) deleting it, which gives the file back.
void BM_BigFileAdd(benchmark::State& state) {
  RunOnRunawayFile(state, [](benchmark::State& run, const QString& path) {
    const QStringList mainMenus = MainMenus(path);
    for (auto _ : run) {
      AddNewItem(path, mainMenus, 0);
      run.PauseTiming();
      DeleteItem(path, NewItemCaption());
      run.ResumeTiming();
    }
  });
}
BENCHMARK(BM_BigFileAdd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deleting an item added (untimed) just before.
void BM_BigFileDelete(benchmark::State& state) {
  RunOnRunawayFile(state, [](benchmark::State& run, const QString& path) {
    const QStringList mainMenus = MainMenus(path);
    for (auto _ : run) {
      run.PauseTiming();
      AddNewItem(path, mainMenus, 0);
      run.ResumeTiming();
      DeleteItem(path, NewItemCaption());
    }
  });
}
BENCHMARK(BM_BigFileDelete)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
