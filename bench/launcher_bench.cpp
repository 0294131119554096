#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>

#include "launcher/menubuild.h"
#include "launcher/qtmenu.h"
#include "maxfile.h"

namespace {

class NoOpener : public CommandOpener {
 public:
  void Open(const QString&) override {}
};

const QString& LauncherMaximumFile() {
  static QTemporaryDir dir;
  static const QString path = WriteMaximumSizeFile(dir.path());
  return path;
}

// Menus need a widget application; without a display the benchmark draws off screen.
void EnsureWidgetApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vikhrelist_bench";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
}

int EntriesIn(const TMenuItem& menu) {
  int count = menu.Count();
  for (int i = 0; i < menu.Count(); ++i) count += EntriesIn(*menu.Items(i));
  return count;
}

int LargestMenu(const TMenuItem& menu) {
  int largest = menu.Count();
  for (int i = 0; i < menu.Count(); ++i) largest = std::max(largest, LargestMenu(*menu.Items(i)));
  return largest;
}

void BM_LauncherBuild(benchmark::State& state) {
  NoOpener opener;
  int entries = 0;
  for (auto _ : state) {
    TPopupMenu menu;
    QStringList rows;
    BuildLauncherMenu(LauncherMaximumFile(), menu, opener, rows);
    entries = EntriesIn(menu.Items());
    benchmark::DoNotOptimize(entries);
  }
  if (entries + 1 < MaximumSizeFileSections()) state.SkipWithError("the file did not build whole");
  state.counters["entries"] = entries;
}
BENCHMARK(BM_LauncherBuild)->Unit(benchmark::kMillisecond);

// What every left click on the tray icon does before the menu shows: the
// whole launcher menu turned into Qt menus, the largest one included.
void BM_LauncherFillQMenu(benchmark::State& state) {
  EnsureWidgetApplication();
  NoOpener opener;
  TPopupMenu menu;
  QStringList rows;
  BuildLauncherMenu(LauncherMaximumFile(), menu, opener, rows);
  const TImageList images;
  for (auto _ : state) {
    QMenu target;
    FillQMenu(target, menu.Items(), images);
    benchmark::DoNotOptimize(target.actions().size());
  }
  state.counters["largest_menu"] = LargestMenu(menu.Items());
  state.counters["entries"] = EntriesIn(menu.Items());
}
BENCHMARK(BM_LauncherFillQMenu)->Unit(benchmark::kMillisecond);

// Making the kept pop-up: every menu and submenu filled and the top menu laid
// out, once, when the window hides.
void BM_LauncherPrepareQMenu(benchmark::State& state) {
  EnsureWidgetApplication();
  NoOpener opener;
  TPopupMenu menu;
  QStringList rows;
  BuildLauncherMenu(LauncherMaximumFile(), menu, opener, rows);
  const TImageList images;
  for (auto _ : state) {
    QObject owner;
    benchmark::DoNotOptimize(PreparedQMenu(owner, menu.Items(), images).actions().size());
  }
}
BENCHMARK(BM_LauncherPrepareQMenu)->Unit(benchmark::kMillisecond);

// What every left click does before the kept pop-up shows: the top menu's
// accelerators and separators worked out again.
void BM_LauncherOpenPreparedQMenu(benchmark::State& state) {
  EnsureWidgetApplication();
  NoOpener opener;
  TPopupMenu menu;
  QStringList rows;
  BuildLauncherMenu(LauncherMaximumFile(), menu, opener, rows);
  const TImageList images;
  QObject owner;
  PreparedQMenu(owner, menu.Items(), images);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PreparedQMenu(owner, menu.Items(), images).actions().size());
  }
  state.counters["top_entries"] = menu.Items().Count();
}
BENCHMARK(BM_LauncherOpenPreparedQMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
