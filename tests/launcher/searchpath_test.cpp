/*
 * Checks which folders a PATH value yields for program lookup, and what a lookup by name then
 * finds. PathSetTo swaps the process-wide PATH for one scope and restores it on leaving, so no
 * case leaks into the next.
 */
#include "launcher/searchpath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "markerscript.h"
#include "pathsetto.h"
#include "printers.h"

namespace {

// The return value is built before path is destroyed, so the lookup still sees PATH unset.
QStringList FoldersWithPathUnset() {
  const PathSetTo path(std::nullopt);
  return SearchFolders();
}

// Without an absolute entry the system's folders stand in: an empty PATH
// handed to a helper would make it search the working folder.
TEST(SearchFolders, KeepOnlyPathsAbsoluteEntries) {
  const QStringList system = FoldersWithPathUnset();
  const struct {
    const char* name;
    std::optional<QByteArray> path;
    QStringList folders;
  } cases[] = {
      {"Mixed", QByteArray("/a:.:b::/c:"), {QStringLiteral("/a"), QStringLiteral("/c")}},
      {"OnlyRelative", QByteArray(".:bin:"), system},
      {"Dot", QByteArray("."), system},
      {"Empty", QByteArray(""), system},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PathSetTo path(c.path);
    EXPECT_EQ(SearchFolders(), c.folders);
    // For Mixed this is "/a:/c": the dot, the relative b and both empty entries are dropped.
    EXPECT_EQ(SearchPath(), c.folders.join(QLatin1Char(':')));
    EXPECT_FALSE(SearchPath().isEmpty());
  }
}

TEST(SearchFolders, AreTheSystemsOwnWithPathUnset) {
  const PathSetTo path(std::nullopt);
  const QStringList folders = SearchFolders();
  EXPECT_TRUE(folders.contains(QStringLiteral("/bin")) ||
              folders.contains(QStringLiteral("/usr/bin")))
      << SearchPath().toStdString();
  for (const QString& folder : folders) EXPECT_TRUE(QDir::isAbsolutePath(folder));
  EXPECT_FALSE(FindProgram(QStringLiteral("sh")).isEmpty());
}

// With no absolute entry left, a program in the working folder is not found.
TEST(FindProgram, FindsNothingWhenPathNamesOnlyTheWorkingFolder) {
  QTemporaryDir working;
  ASSERT_TRUE(working.isValid());
  WriteMarkerScript(working.filePath(QStringLiteral("vikhrelist-here")),
                    working.filePath(QStringLiteral("marker")));
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(working.path()));
  {
    // Both entries, the dot and the empty one after the colon, conventionally mean the working
    // folder.
    const PathSetTo path(QByteArray(".:"));
    EXPECT_EQ(FindProgram(QStringLiteral("vikhrelist-here")), QString());
  }
  // A failed EXPECT_EQ does not end the test, so this still runs, before working's destructor
  // removes the folder.
  QDir::setCurrent(saved);
}

}  // namespace
