#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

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

// The maximum-size file's launcher menu, built, with the catalog its Qt menus take.
struct MaximumMenu {
  // First, for menus and pictures need a widget application.
  struct WidgetApplication {
    WidgetApplication() { EnsureWidgetApplication(); }
  } application;
  NoOpener opener;  // before the menu, whose entries refer to it
  TPopupMenu menu;
  QStringList rows;
  const TImageList images;

  MaximumMenu() { BuildLauncherMenu(LauncherMaximumFile(), menu, opener, rows); }
};

// Fills every submenu of a kept pop-up, as opening each one would.
void OpenEverySubmenu(const QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->menu()) emit action->menu()->aboutToShow();
}

const QString& LauncherRunawayFile() {
  static QTemporaryDir dir;
  static const QString path = WriteRunawayFile(dir.path());
  return path;
}

// The build at the start; with the runaway file, of the part its menu needs.
// The start's build alone: submenus wait, as at the start, for their first
// look. The counters: every entry once looked at, and the memory the built
// menu holds before any submenu is opened.
void BM_LauncherBuild(benchmark::State& state, const QString& (*file)()) {
  const QString& path = file();  // written before the clock starts
  NoOpener opener;
  for (auto _ : state) {
    TPopupMenu menu;
    QStringList rows;
    BuildLauncherMenu(path, menu, opener, rows);
    benchmark::DoNotOptimize(menu.Items().Count());
  }
  const auto heapInUse = [] {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  };
  TPopupMenu menu;
  QStringList rows;
  const std::size_t before = heapInUse();
  BuildLauncherMenu(path, menu, opener, rows);
  state.counters["heap_kB"] = double(heapInUse() - before) / 1024;
  const int entries = EntriesIn(menu.Items());
  if (entries + 1 < MaximumSizeFileSections()) state.SkipWithError("the file did not build whole");
  state.counters["entries"] = entries;
}
BENCHMARK_CAPTURE(BM_LauncherBuild, maximum_size_file, LauncherMaximumFile)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LauncherBuild, runaway_file, LauncherRunawayFile)
    ->Unit(benchmark::kMillisecond);

// What every left click on the tray icon does before the menu shows: the
// whole launcher menu turned into Qt menus, the largest one included.
void BM_LauncherFillQMenu(benchmark::State& state) {
  const MaximumMenu built;
  const TMenuItem& root = built.menu.Items();
  const TImageList& images = built.images;
  for (auto _ : state) {
    QMenu target;
    FillQMenu(target, root, images);
    benchmark::DoNotOptimize(target.actions().size());
  }
  state.counters["largest_menu"] = LargestMenu(root);
  state.counters["entries"] = EntriesIn(root);
}
BENCHMARK(BM_LauncherFillQMenu)->Unit(benchmark::kMillisecond);

// Making the kept pop-up: the top menu filled and laid out, once, when the
// window hides; the submenus wait for their first opening.
void BM_LauncherPrepareQMenu(benchmark::State& state) {
  const MaximumMenu built;
  const TMenuItem& root = built.menu.Items();
  const TImageList& images = built.images;
  for (auto _ : state) {
    TKeptQMenu kept(root, images);
    benchmark::DoNotOptimize(kept.Prepared().actions().size());
  }
}
BENCHMARK(BM_LauncherPrepareQMenu)->Unit(benchmark::kMillisecond);

// What every left click does before the kept pop-up shows: the top menu's
// accelerators and separators worked out again.
void BM_LauncherOpenPreparedQMenu(benchmark::State& state) {
  const MaximumMenu built;
  const TMenuItem& root = built.menu.Items();
  const TImageList& images = built.images;
  TKeptQMenu kept(root, images);
  kept.Prepared();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kept.Prepared().actions().size());
  }
  state.counters["top_entries"] = root.Count();
}
BENCHMARK(BM_LauncherOpenPreparedQMenu)->Unit(benchmark::kMicrosecond);

// The kept pop-up's largest submenu, the first entry holding as many as any.
QMenu* LargestSubmenu(const QMenu& menu) {
  QMenu* largest = nullptr;
  int entries = -1;
  for (QAction* action : menu.actions()) {
    QMenu* submenu = action->menu();
    if (submenu && submenu->actions().size() > entries) {
      largest = submenu;
      entries = int(submenu->actions().size());
    }
  }
  return largest;
}

// A submenu's first opening: its entries made and laid out before it shows.
void BM_LauncherFirstSubmenuOpening(benchmark::State& state) {
  const MaximumMenu built;
  const TMenuItem& root = built.menu.Items();
  const TImageList& images = built.images;
  // Which submenu is largest shows once all are filled, in a pop-up made for that.
  TKeptQMenu filled(root, images);
  QMenu& whole = filled.Prepared();
  OpenEverySubmenu(whole);
  const int index = int(whole.actions().indexOf(LargestSubmenu(whole)->menuAction()));
  int entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto kept = std::make_unique<TKeptQMenu>(root, images);
    QMenu* submenu = kept->Prepared().actions().at(index)->menu();
    state.ResumeTiming();
    emit submenu->aboutToShow();
    benchmark::DoNotOptimize(submenu->sizeHint());
    state.PauseTiming();
    entries = int(submenu->actions().size());
    kept.reset();
    state.ResumeTiming();
  }
  state.counters["entries"] = entries;
}
BENCHMARK(BM_LauncherFirstSubmenuOpening)->Unit(benchmark::kMillisecond);

// A later opening of that submenu: its accelerators and separators worked out again.
void BM_LauncherLaterSubmenuOpening(benchmark::State& state) {
  const MaximumMenu built;
  const TMenuItem& root = built.menu.Items();
  const TImageList& images = built.images;
  TKeptQMenu kept(root, images);
  QMenu& top = kept.Prepared();
  OpenEverySubmenu(top);
  QMenu* submenu = LargestSubmenu(top);
  submenu->sizeHint();
  for (auto _ : state) {
    emit submenu->aboutToShow();
    benchmark::DoNotOptimize(submenu->sizeHint());
  }
  state.counters["entries"] = int(submenu->actions().size());
}
BENCHMARK(BM_LauncherLaterSubmenuOpening)->Unit(benchmark::kMicrosecond);

// Drawing the kept pop-up's top menu as it first shows, its pictures decoded
// on the way, then as it shows again: what a pop-up costs between mapping and
// being drawn, beside the X server's share.
void BM_LauncherFirstPopupDrawing(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto built = std::make_unique<MaximumMenu>();
    auto kept = std::make_unique<TKeptQMenu>(built->menu.Items(), built->images);
    QMenu& top = kept->Prepared();
    QImage canvas(top.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    state.ResumeTiming();
    top.render(&canvas);
    state.PauseTiming();
    kept.reset();
    built.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LauncherFirstPopupDrawing)->Unit(benchmark::kMillisecond);

void BM_LauncherLaterPopupDrawing(benchmark::State& state) {
  const MaximumMenu built;
  TKeptQMenu kept(built.menu.Items(), built.images);
  QMenu& top = kept.Prepared();
  QImage canvas(top.sizeHint(), QImage::Format_ARGB32_Premultiplied);
  top.render(&canvas);
  for (auto _ : state) top.render(&canvas);
  state.counters["height"] = canvas.height();
}
BENCHMARK(BM_LauncherLaterPopupDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
