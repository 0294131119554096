#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "config/inidocument.h"
#include "config/inifile.h"
#include "maxfile.h"
#include "platform/filesystem.h"

namespace {

// One maximum-size file for every store benchmark; the editor benchmark
// rewrites it, but it keeps its size and its sections.
const QString& MaximumFile() {
  static QTemporaryDir dir;
  static const QString path = WriteMaximumSizeFile(dir.path());
  return path;
}

void CheckAllSectionsRead(benchmark::State& state, const QStringList& sections) {
  if (sections.size() != MaximumSizeFileSections())
    state.SkipWithError("the file did not read whole");
}

void BM_StoreOneReadAndParse(benchmark::State& state) {
  QStringList sections;
  for (auto _ : state) {
    TIniFile ini(MaximumFile());
    ini.ReadSections(sections);
    benchmark::DoNotOptimize(sections);
  }
  CheckAllSectionsRead(state, sections);
}
BENCHMARK(BM_StoreOneReadAndParse)->Unit(benchmark::kMillisecond);

// The parse alone, from bytes already in memory, up to the section list.
void BM_StoreParse(benchmark::State& state) {
  QFile file(MaximumFile());
  if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read the file");
  const QByteArray bytes = file.readAll();
  QStringList sections;
  for (auto _ : state) {
    sections = IniDocument::FromBytes(bytes).SectionNames();
    benchmark::DoNotOptimize(sections);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  if (sections.size() != MaximumSizeFileSections()) state.SkipWithError("the file did not parse");
}
BENCHMARK(BM_StoreParse)->Unit(benchmark::kMillisecond);

// What building the launcher menu asks of one TIniFile.
void BM_StoreLauncherReadPattern(benchmark::State& state) {
  QStringList sections;
  for (auto _ : state) {
    TIniFile ini(MaximumFile());
    QStringList mainList;
    ini.ReadSectionValues(QStringLiteral("mainlist"), mainList);
    ini.ReadSections(sections);
    int sum = 0;
    for (const QString& section : sections) {
      if (section == QLatin1String("mainlist")) continue;
      benchmark::DoNotOptimize(ini.ReadString(section, QStringLiteral("comand"), QString()));
      sum += ini.ReadInteger(section, QStringLiteral("icon"), 0);
      sum += ini.ReadInteger(section, QStringLiteral("item"), -1);
    }
    benchmark::DoNotOptimize(sum);
  }
  CheckAllSectionsRead(state, sections);
}
BENCHMARK(BM_StoreLauncherReadPattern)->Unit(benchmark::kMillisecond);

// The yardstick for an editor command: the file read and parsed once and written once.
void BM_StoreOneReadPlusOneWrite(benchmark::State& state) {
  QFile file(MaximumFile());
  if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read the file");
  const QByteArray bytes = file.readAll();
  QStringList sections;
  for (auto _ : state) {
    TIniFile ini(MaximumFile());
    ini.ReadSections(sections);
    if (!SystemFileSystem().Write(MaximumFile(), bytes))
      state.SkipWithError("cannot write the file");
  }
  CheckAllSectionsRead(state, sections);
}
BENCHMARK(BM_StoreOneReadPlusOneWrite)->Unit(benchmark::kMillisecond);

// Saving an item: erase its section, write its three keys, commit.
void BM_StoreEditorCommand(benchmark::State& state) {
  const QString item = QStringLiteral("Пункт 700");
  int round = 0;
  for (auto _ : state) {
    TIniFile ini(MaximumFile());
    ini.EraseSection(item);
    ini.WriteString(item, QStringLiteral("comand"), QStringLiteral("C:\\Windows\\notepad.exe"));
    ini.WriteInteger(item, QStringLiteral("icon"), 40);
    ini.WriteInteger(item, QStringLiteral("item"), ++round % 20);
    ini.UpdateFile();
  }
  QStringList sections;
  TIniFile(MaximumFile()).ReadSections(sections);
  CheckAllSectionsRead(state, sections);
}
BENCHMARK(BM_StoreEditorCommand)->Unit(benchmark::kMillisecond);

}  // namespace
