#pragma once

#include <benchmark/benchmark.h>

#include <QString>

// The editor's commands on fileName, one per iteration of state, as the page
// runs them.

// Selecting main menu 0: every section's "item" read.
void RunSelectMainMenu(benchmark::State& state, const QString& fileName);

// A save of main menu 0's caption and an item, committed. What the page showed
// before it (the rows and the item's click) is read outside the timing.
void RunSave(benchmark::State& state, const QString& fileName);
