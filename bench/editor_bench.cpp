#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "editorcommands.h"
#include "maxfile.h"

namespace {

// A maximum-size file of the editor's own; saving keeps its size and sections.
const QString& EditorFile() {
  static QTemporaryDir dir;
  static const QString path = WriteMaximumSizeFile(dir.path());
  return path;
}

// Selecting a main menu reads every section's "item".
void BM_EditorSelectMainMenu(benchmark::State& state) { RunSelectMainMenu(state, EditorFile()); }
BENCHMARK(BM_EditorSelectMainMenu)->Unit(benchmark::kMillisecond);

// A save of the main menu's caption and an item: the checks read the main
// list, the item's section and every section name, then the item's section
// is written anew and committed.
void BM_EditorSave(benchmark::State& state) { RunSave(state, EditorFile()); }
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

}  // namespace
