/*
 * Checks with a table of cases that ExecWithProgram swaps the first word of an Exec line for the
 * given leading words, fills in %k and leaves the other arguments as written.
 */
#include "launcher/execline.h"

#include <gtest/gtest.h>

#include "printers.h"

namespace {

TEST(ExecWithProgram, PutsTheLeadingWordsForTheProgramAndTheEntryForK) {
  // The blank shows that the path is quoted when it replaces %k, and its percent sign must come
  // out doubled, as 50%%. An escaped %%k is no field code and stays.
  const QString entry = QStringLiteral("/tmp/a b/50%.desktop");
  const struct {
    const char* name;
    QString exec;
    // Each word gets its own double quotes, with special characters escaped inside: /bin/a"b
    // becomes "/bin/a\"b".
    QStringList leading;
    // No value is expected when the first word's quote is never closed or the line holds only
    // blanks.
    std::optional<QString> result;
  } cases[] = {
      {"ByName",
       QStringLiteral("app --flag %f"),
       {QStringLiteral("/usr/bin/app")},
       QStringLiteral("\"/usr/bin/app\" --flag %f")},
      {"QuotedWithBlank",
       QStringLiteral("  \"my app\" 'x y'"),
       {QStringLiteral("/opt/my app")},
       QStringLiteral("\"/opt/my app\" 'x y'")},
      {"EscapedBlank",
       QStringLiteral("my\\ app one"),
       {QStringLiteral("/opt/my app")},
       QStringLiteral("\"/opt/my app\" one")},
      {"QuoteInsideTheWord",
       QStringLiteral("\"a\\\"b\" c"),
       {QStringLiteral("/bin/a\"b")},
       QStringLiteral("\"/bin/a\\\"b\" c")},
      {"SpecialCharactersOfThePath",
       QStringLiteral("x"),
       {QStringLiteral("/p/$`\\%")},
       QStringLiteral("\"/p/\\$\\`\\\\%%\"")},
      {"Terminal",
       QStringLiteral("app arg"),
       {QStringLiteral("/usr/bin/xterm"), QStringLiteral("-e"), QStringLiteral("/usr/bin/app")},
       QStringLiteral("\"/usr/bin/xterm\" \"-e\" \"/usr/bin/app\" arg")},
      {"EntryPathForK",
       QStringLiteral("app %k %%k %c"),
       {QStringLiteral("/usr/bin/app")},
       QStringLiteral("\"/usr/bin/app\" \"/tmp/a b/50%%.desktop\" %%k %c")},
      {"OpenQuote", QStringLiteral("\"app x"), {QStringLiteral("/usr/bin/app")}, std::nullopt},
      {"NoWord", QStringLiteral("   "), {QStringLiteral("/usr/bin/app")}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExecWithProgram(c.exec, c.leading, entry), c.result);
  }
}

}  // namespace
