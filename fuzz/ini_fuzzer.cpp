// Arbitrary bytes as lunki.ini, then a sequence of store operations decoded
// from the input, with the invariants a user's file relies on checked after
// every step. The input is the file; when it holds the marker line below, the
// bytes after the marker's last occurrence are the operations, else the whole
// input drives them too.
#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "config/exception.h"
#include "config/filechanged.h"
#include "config/fileencoding.h"
#include "config/inifile.h"
#include "launcher/menubuild.h"

namespace {

// Counted in UTF-16 units, after blanks and quotes are off. ExpectedRead goes one unit lower when
// the cut would split a surrogate pair.
constexpr qsizetype kReadLimit = 2047;
// Bound for the sum CheckNameList builds; a sum of exactly 16384 still passes.
constexpr qsizetype kNameListBytes = 16384;

// The abort is what libFuzzer records as a crash, keeping the input that led to it.
[[noreturn]] void Fail(const char* what, const QString& detail = QString()) {
  std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.toUtf8().constData());
  std::abort();
}

// VIKHRELIST_FUZZ_TRACE=1 prints each operation, to replay a finding by hand.
void Trace(const QString& line) {
  // The environment is asked once, at the first call, and the answer holds for the whole process.
  static const bool enabled = qEnvironmentVariableIsSet("VIKHRELIST_FUZZ_TRACE");
  if (enabled) std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

QString Printable(const QString& text) {
  QString shown;
  for (const QChar c : text) {
    shown += c.unicode() < 0x20 || c.isSurrogate()
                 ? QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'))
                 : QString(c);
  }
  return shown.left(200);
}

// The read rule, written out again independently of the store.
QString Blankless(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  // Only space and tab count. QString::trimmed would also take line breaks and the no-break space,
  // which are part of the text here.
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(text.at(begin))) ++begin;
  while (end > begin && blank(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

// The order matters: outer blanks go first, then one pair of equal quotes, then the length is cut.
// Blanks inside the quotes stay, so a value written as " a " with its quotes reads back as a with
// a blank on each side.
QString ExpectedRead(const QString& written) {
  QString value = Blankless(written);
  // The size test keeps a lone quote from counting as both ends of a pair, and keeps front() off
  // an empty string.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  if (value.size() > kReadLimit) {
    qsizetype length = kReadLimit;
    // With 2048 units and a high surrogate at index 2046, the cut falls to 2046 units rather than
    // leaving half a character.
    if (value.at(length - 1).isHighSurrogate()) --length;
    value.truncate(length);
  }
  return value;
}

// The form in which the expectations and the touched and erased sets hold names, so "MainList" and
// " mainlist " are one entry.
QString Folded(const QString& name) { return Blankless(name).toCaseFolded(); }

bool IsAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

// Whether the store may refuse this write: a line break or NUL anywhere, a key
// that would read as another kind of line, a character the file cannot hold.
bool MayRefuse(const QString& section, const QString& key, const QString& value,
               FileEncoding encoding) {
  // This gives leave to refuse, not a duty: the callers fail only when a write is refused although
  // this returns false.
  for (const QString* text : {&section, &key, &value}) {
    for (const QChar c : *text) {
      if (c == u'\r' || c == u'\n' || c == u'\0') return true;
    }
    if (FirstUnencodable(encoding, *text)) return true;
  }
  // Blanks are dropped first because " ;x" would still read as a comment line. An empty key is not
  // among the reasons, so refusing one counts as a failure.
  const QString trimmed = Blankless(key);
  return trimmed.contains(u'=') || trimmed.startsWith(u'[') || trimmed.startsWith(u';') ||
         trimmed.startsWith(u'#');
}

// The file cut into its lines' sections: the lines before the first header,
// then each header with its key lines up to the next. The lines the store does
// not read (blank, comment, neither header nor key) are gathered apart: they
// keep their order whatever is written or erased. Bytes are kept exactly.
struct Block {
  std::optional<QString> folded;  // none for the lines before any header
  QByteArray bytes;
};

struct SplitFile {
  // The first block is there even when it holds nothing. Headers that repeat a name each get a
  // block of their own.
  std::vector<Block> blocks;
  QByteArray unread;
};

// Works on raw bytes and decodes only header names. "[a]\nx=1\n;c\n" gives an empty first block, a
// block "a" holding "[a]\nx=1\n", and ";c\n" as unread.
SplitFile Split(const QByteArray& file, FileEncoding encoding) {
  const QByteArray prefix = EncodingPrefix(encoding);
  SplitFile split;
  split.blocks.resize(1);
  // Skipping the mark lets a header on the first line be recognised. The mark lands in neither
  // part; CheckUntouchedKept compares it separately.
  qsizetype start = prefix.size();
  while (start < file.size()) {
    qsizetype newline = file.indexOf('\n', start);
    const qsizetype next = newline < 0 ? file.size() : newline + 1;
    qsizetype end = newline < 0 ? file.size() : newline;
    // A carriage return belongs to the line ending only before a line feed; at the end of an
    // unfinished last line it stays part of the text.
    if (end > start && file.at(end - 1) == '\r' && newline >= 0) --end;
    qsizetype begin = start;
    while (begin < end && (file.at(begin) == ' ' || file.at(begin) == '\t')) ++begin;
    while (end > begin && (file.at(end - 1) == ' ' || file.at(end - 1) == '\t')) --end;
    // Taken from the untrimmed start up to the next line, so a change in indentation or line
    // ending shows in the comparison too.
    const QByteArray line = file.mid(start, next - start);
    // The blank test comes first: on a blank last line without an ending, begin equals the file's
    // size and at(begin) would be out of range.
    const bool comment = begin == end || file.at(begin) == ';' || file.at(begin) == '#';
    // The backward search can run past this line's start; close > begin throws out a bracket from
    // an earlier line. The last bracket ends the name, so "[a]b] x" names "a]b".
    const qsizetype close = file.lastIndexOf(']', end - 1);
    if (!comment && file.at(begin) == '[' && close > begin) {
      const QByteArray name = file.mid(begin + 1, close - begin - 1);
      split.blocks.push_back(
          Block{Folded(DecodeText(encoding, name.constData(), name.size())), line});
    } else if (!comment && file.at(begin) != '[' && file.mid(begin, end - begin).contains('=')) {
      split.blocks.back().bytes += line;
    } else {
      // A line that opens with "[" but has no closing bracket lands here even when it holds "=".
      split.unread += line;
    }
    start = next;
  }
  return split;
}

// Leaves out every block whose name was touched, repeated headers included. Lines before the first
// header have no name and are compared whatever was touched.
QByteArray UntouchedBytes(const std::vector<Block>& blocks, const QSet<QString>& touched) {
  QByteArray bytes;
  for (const Block& block : blocks) {
    if (!block.folded || !touched.contains(*block.folded)) bytes += block.bytes;
  }
  return bytes;
}

// The same bytes, or the file's last line has gained the line ending that a
// line added after it needs.
bool SameBytes(const QByteArray& before, const QByteArray& kept, const QByteArray& now) {
  if (now == kept) return true;
  // The test is on the whole old file, not on the kept part: "k=1" may become "k=1\n" once a
  // section is added below it. An old file that was empty passes it as well.
  return !before.endsWith('\n') && (now == kept + '\n' || now == kept + QByteArrayLiteral("\r\n"));
}

bool UntouchedKept(const QByteArray& before, const QByteArray& after, const QSet<QString>& touched,
                   const char*& broken) {
  // Both versions are split by the old file's encoding, so header names decode alike on the two
  // sides.
  const FileEncoding encoding = DetectEncoding(before);
  const SplitFile old = Split(before, encoding);
  const SplitFile now = Split(after, encoding);
  // Set ahead of each comparison, so the text means something only when the result is false.
  broken = "a line the sequence did not touch changed";
  if (!SameBytes(before, UntouchedBytes(old.blocks, touched), UntouchedBytes(now.blocks, touched)))
    return false;
  broken = "a line the store does not read changed";
  return SameBytes(before, old.unread, now.unread);
}

void CheckUntouchedKept(const QByteArray& before, const QByteArray& after,
                        const QSet<QString>& touched) {
  const QByteArray prefix = EncodingPrefix(DetectEncoding(before));
  const QByteArray mark = EncodingPrefix(FileEncoding::Utf8WithBom);
  // An empty old file is exempt: it has no mark to keep, and the first commit may settle the
  // encoding.
  if (!before.isEmpty() && prefix != after.left(prefix.size())) Fail("the byte-order mark changed");
  // Erasing the sections above it can bring a line that begins with the mark's bytes to the top,
  // where it would be taken for the file's own mark.
  if (prefix.isEmpty() && after.startsWith(mark))
    Fail("a mark from inside the file became the file's mark");
  const char* broken = nullptr;
  if (UntouchedKept(before, after, touched, broken)) return;
  // A mark from inside the file that would come first gets a blank line before it.
  for (const QByteArray ending : {QByteArray("\n"), QByteArray("\r\n")}) {
    // The second attempt gets its own text, so Fail still reports what the plain comparison found.
    const char* unused = nullptr;
    if (prefix.isEmpty() && after.startsWith(ending + mark) &&
        UntouchedKept(before, after.mid(ending.size()), touched, unused))
      return;
  }
  Fail(broken);
}

// Stands in for the desktop's opener, so commands from the generated file launch nothing.
class NoShell : public CommandOpener {
 public:
  void Open(const QString&) override {}
};

// Run on the raw input file before any operation and again after each commit that succeeds.
// Whatever the bytes, and even with no file there, the build must not throw.
void CheckLauncherBuild(const QString& path) {
  TPopupMenu menu;
  NoShell shell;
  QStringList rows;
  try {
    BuildLauncherMenu(path, menu, shell, rows);
  } catch (const std::exception& error) {
    Fail("the launcher build failed:", QString::fromUtf8(error.what()));
  }
  const TMenuItem& top = menu.Items();
  // The menu may hold more top-level entries than there are rows, but not fewer.
  if (top.Count() < rows.size()) Fail("fewer top-level entries than main menus");
  for (int i = 0; i < top.Count(); ++i) {
    const TMenuItem* entry = top.Items(i);
    for (int j = 0; j < entry->Count(); ++j) {
      if (entry->Items(j)->Count() != 0) Fail("the menu has a third level");
    }
  }
}

// Section names are listed once each; key lines are listed twins and all.
void CheckNameList(const QStringList& names, bool eachOnce) {
  // Counts one for the list and one for each name on top of its length: "ab" and "c" make 1 + 3 +
  // 2 = 6.
  qsizetype bytes = 1;
  QSet<QString> seen;
  for (const QString& name : names) {
    bytes += name.size() + 1;
    if (eachOnce && seen.contains(name.toCaseFolded()))
      Fail("a name listed twice:", Printable(name));
    seen.insert(name.toCaseFolded());
  }
  if (bytes > kNameListBytes) Fail("a name list past its limit");
}

// A missing file and an empty one both give empty bytes, which is why Commit asks for the file's
// existence separately.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. A short write ends the run, since later checks would compare against
// bytes that never arrived.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    Fail("the fuzzer could not write its file");
}

// Characters that matter to the format, to case folding and to code pages.
const char16_t kAlphabet[] = {
    u'a',   u'Z',   u'p',  u'0',   u'7',   u' ', u'\t',  u'"',   u'\'',  u'=',
    u'[',   u']',   u';',  u'#',   u'-',   u'$', u'\\',  u'Я',   u'я',   u'Ё',
    u'ё',   u'Р',   u'€',  0x0098, 0x00A0, u'ß', 0x0130, 0x017F, 0x212A, 0xFFFD,
    0xD83D, 0xDE00, u'\n', u'\r',  u'\0',  u'é', 0x0391, 0x03C3, 0x03C2, 0x1E9E,
};

// One draw in sixteen gives a long text, the others up to ten characters. Once the input is used
// up the provider returns the lower bounds, which gives 3000 times the first letter of the
// alphabet.
QString RandomText(FuzzedDataProvider& input) {
  const auto pick = [&input] {
    return QChar(kAlphabet[input.ConsumeIntegralInRange<size_t>(0, std::size(kAlphabet) - 1)]);
  };
  if (input.ConsumeIntegralInRange<int>(0, 15) == 0) {
    // Around the read limit, or well past it.
    const int length = input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(2040, 2055)
                                           : input.ConsumeIntegralInRange<int>(3000, 5000);
    QString text(length, pick());
    // A different last character puts a quote, a blank or half a pair at the far end of a long
    // run.
    if (input.ConsumeBool()) text[length - 1] = pick();
    // Index 2047 must exist, hence the length test. The pair then sits on both sides of the cut at
    // 2047 units.
    if (length > kReadLimit && input.ConsumeBool()) {
      text[kReadLimit - 1] = QChar(0xD83D);
      text[kReadLimit] = QChar(0xDE00);
    }
    return text;
  }
  QString text;
  const int length = input.ConsumeIntegralInRange<int>(0, 10);
  for (int i = 0; i < length; ++i) text += pick();
  return text;
}

// Holds one name in two spellings and one with blanks around it, so separate operations meet in
// the same section through folding and trimming.
const QStringList& KnownSections() {
  static const QStringList names = {QStringLiteral("mainlist"), QStringLiteral("MainList"),
                                    QStringLiteral("Сапер"),    QStringLiteral(" Блокнот "),
                                    QStringLiteral("-"),        QStringLiteral("")};
  return names;
}

const QStringList& KnownKeys() {
  static const QStringList names = {QStringLiteral("comand"), QStringLiteral("icon"),
                                    QStringLiteral("item"),   QStringLiteral("p0"),
                                    QStringLiteral("P1"),     QStringLiteral(" p2\t")};
  return names;
}

QString PickName(FuzzedDataProvider& input, const QStringList& present, const QStringList& known) {
  switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      // With no names present the range would run from 0 to -1, so the choice falls through to the
      // known names.
      if (!present.isEmpty())
        return present.at(input.ConsumeIntegralInRange<qsizetype>(0, present.size() - 1));
      [[fallthrough]];
    case 1:
      return known.at(input.ConsumeIntegralInRange<qsizetype>(0, known.size() - 1));
    default:
      return RandomText(input);
  }
}

using Expectations = QHash<QPair<QString, QString>, QString>;

// Runs one TIniFile next to a model of it. Writes go into pending_, a commit moves them to
// committed_, and Reopen drops what was not committed.
class Session {
 public:
  explicit Session(QString path) : path_(std::move(path)) { Reopen(); }

  // Ends after 64 operations or when the input is used up. The closing commit puts whatever is
  // still pending through the checks.
  void Run(FuzzedDataProvider& input) {
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
      switch (input.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
        case 1:
        case 2:
          Write(input);
          break;
        case 3:
          WriteNumber(input);
          break;
        case 4:
          Erase(input);
          break;
        case 5:
          Commit();
          break;
        case 6:
          ReadLists(input);
          break;
        case 7:
          Reopen();
          break;
        default:
          EditFromOutside();
          break;
      }
    }
    Commit();
  }

 private:
  QStringList Sections() {
    // Listing the sections makes the object read the file, so from here on an outside edit is a
    // conflict. Write, WriteNumber, Erase and ReadLists all come through here.
    read_ = true;
    QStringList names;
    ini_->ReadSections(names);
    return names;
  }

  void Write(FuzzedDataProvider& input) {
    const QString section = PickName(input, Sections(), KnownSections());
    QStringList keys;
    ini_->ReadSectionValues(section, keys);
    // Keeps the key of each line: "p0=a=b" becomes "p0".
    for (QString& line : keys) line.truncate(line.indexOf(u'='));
    const QString key = PickName(input, keys, KnownKeys());
    const QString value = RandomText(input);
    Trace(QStringLiteral("WriteString [%1] %2 = %3")
              .arg(Printable(section), Printable(key), Printable(value)));
    try {
      ini_->WriteString(section, key, value);
    } catch (const EIniFileException& error) {
      if (error.Message().isEmpty()) Fail("a refusal without a text");
      // Judged by the encoding of the bytes seen at the last Reopen, as the file on disk may have
      // been edited since. A refused write leaves the model as it was.
      if (!MayRefuse(section, key, value, DetectEncoding(loaded_)))
        Fail("a sound write was refused:", error.Message());
      return;
    }
    wrote_ = true;
    Expect(section, key, value);
  }

  void WriteNumber(FuzzedDataProvider& input) {
    const QString section = PickName(input, Sections(), KnownSections());
    const QString key = PickName(input, {}, KnownKeys());
    const int value = input.ConsumeIntegral<int>();
    Trace(QStringLiteral("WriteInteger [%1] %2 = %3")
              .arg(Printable(section), Printable(key))
              .arg(value));
    try {
      ini_->WriteInteger(section, key, value);
    } catch (const EIniFileException& error) {
      // A number cannot itself be a reason to refuse, so only the section and the key are weighed.
      if (!MayRefuse(section, key, QString(), DetectEncoding(loaded_)))
        Fail("a sound number was refused:", error.Message());
      return;
    }
    wrote_ = true;
    Expect(section, key, QString::number(value));
    // The default differs from the value in its lowest bit, 7 for 6, so a key that is not found
    // cannot pass as a match.
    if (ini_->ReadInteger(section, key, value ^ 1) != value) Fail("a number did not read back");
  }

  void Expect(const QString& section, const QString& key, const QString& value) {
    // The default starts with a character RandomText cannot produce, so a missing key is told
    // apart even from an empty value.
    const QString read = ini_->ReadString(section, key, QStringLiteral("\x01missing"));
    if (read != ExpectedRead(value))
      Fail("a written value read back otherwise:",
           Printable(value) + QStringLiteral(" -> ") + Printable(read));
    // A later write to the same folded names replaces the earlier expectation.
    pending_.insert({Folded(section), Folded(key)}, ExpectedRead(value));
    touched_.insert(Folded(section));
  }

  void Erase(FuzzedDataProvider& input) {
    const QString section = PickName(input, Sections(), KnownSections());
    Trace(QStringLiteral("EraseSection [%1]").arg(Printable(section)));
    ini_->EraseSection(section);
    const QString folded = Folded(section);
    touched_.insert(folded);
    // Values written before the erase are no longer expected; a write after it adds its own again.
    for (auto it = pending_.begin(); it != pending_.end();) {
      it = it.key().first == folded ? pending_.erase(it) : std::next(it);
    }
    // Kept for Commit, which must also drop what earlier commits left in this section.
    erased_.insert(folded);
  }

  void ReadLists(FuzzedDataProvider& input) {
    const QStringList sections = Sections();
    CheckNameList(sections, true);
    QStringList lines;
    ini_->ReadSectionValues(PickName(input, sections, KnownSections()), lines);
    QStringList keys;
    for (const QString& line : lines) {
      if (!line.contains(u'=')) Fail("a section value line without \"=\"");
      keys.append(line.left(line.indexOf(u'=')));
    }
    CheckNameList(keys, false);
  }

  void Commit() {
    Trace(QStringLiteral("UpdateFile"));
    // Taken before UpdateFile, as every check below compares against this state.
    const QByteArray before = ReadAll(path_);
    const bool existed = QFile::exists(path_);
    try {
      ini_->UpdateFile();
    } catch (const EFileChangedSinceRead&) {
      // Only an edit made after the object read the file justifies this exception. The file must
      // then be as the edit left it, and the pending writes are given up.
      if (!editedFromOutside_) Fail("a commit saw a change nobody made");
      if (ReadAll(path_) != before || QFile::exists(path_) != existed)
        Fail("a commit over a changed file wrote");
      Reopen();
      return;
    } catch (const EIniFileException& error) {
      // The run fails either way; this check only picks the graver message.
      if (ReadAll(path_) != before) Fail("a failed commit changed the file");
      Fail("a commit failed:", error.Message());
    }
    if (editedFromOutside_ && wrote_) Fail("a commit wrote over an edit from outside");
    const QByteArray after = ReadAll(path_);
    // Erasing does not set wrote_, so a commit after an erase alone may return without an
    // exception, provided the file is unchanged.
    if (editedFromOutside_ && after != before) Fail("a commit changed a file edited from outside");
    // With nothing written or erased, the commit may not even create an empty file.
    if (touched_.isEmpty() && (after != before || QFile::exists(path_) != existed))
      Fail("a commit without changes touched the file");
    CheckUntouchedKept(before, after, touched_);
    // Erased sections go before the pending values come in. With x=1 committed, then an erase and
    // a write of y=2, only y=2 is expected.
    for (const QString& erased : erased_) {
      for (auto it = committed_.begin(); it != committed_.end();) {
        it = it.key().first == erased ? committed_.erase(it) : std::next(it);
      }
    }
    committed_.insert(pending_);
    // Values are only sure to read the same while the file keeps its code page.
    const bool sameEncoding = before.isEmpty() || DetectEncoding(before) == DetectEncoding(after);
    if (!sameEncoding) ForgetNonAscii();
    // A fresh object makes CheckCommitted read from the file, not from what the old object held in
    // memory.
    Reopen();
    CheckCommitted();
    // Reopen cleared the flag, and CheckCommitted read through the new object only if there was a
    // value to check.
    read_ = !committed_.isEmpty();
    CheckLauncherBuild(path_);
  }

  // A file that is read in another code page now names things otherwise.
  void ForgetNonAscii() {
    for (auto it = committed_.begin(); it != committed_.end();) {
      const bool ascii = IsAscii(it.value()) && IsAscii(it.key().first) && IsAscii(it.key().second);
      it = ascii ? std::next(it) : committed_.erase(it);
    }
  }

  void CheckCommitted() {
    for (auto it = committed_.cbegin(); it != committed_.cend(); ++it) {
      // The names are the folded ones, so a key written under "MainList" is asked for under
      // "mainlist".
      const QString read = ini_->ReadString(it.key().first, it.key().second, QString());
      if (read != it.value())
        Fail("a committed value read back otherwise:",
             Printable(it.value()) + QStringLiteral(" -> ") + Printable(read));
    }
  }

  // Another program appends a section of its own behind the open object's
  // back; once the object has read the file, its next commit must write
  // nothing, and the edit stays.
  void EditFromOutside() {
    QByteArray bytes = ReadAll(path_);
    const QByteArray name = "outside-edit-" + QByteArray::number(++outsideEdits_);
    // The generated file may already hold this name, and a second such section would blur the
    // expectation. The counter has moved on, so the next edit tries another name.
    if (bytes.toLower().contains(name)) return;
    // Without this the comment line would join the file's unfinished last line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += '\n';
    bytes += "; edited by hand\n[" + name + "]\nkey=" + QByteArray::number(outsideEdits_) + '\n';
    WriteAll(path_, bytes);
    Trace(QStringLiteral("edited from outside"));
    // An edit before the first read is no conflict, as the object will read the edited file. A
    // conflict once noted stays until Reopen.
    editedFromOutside_ = editedFromOutside_ || read_;
    // Goes straight into committed_, as it is already in the file. The name is lower-case ASCII
    // and thus already in folded form.
    committed_.insert({QString::fromLatin1(name), QStringLiteral("key")},
                      QString::number(outsideEdits_));
  }

  // Starts over from the file on disk. The committed_ values and the edit counter are kept, since
  // they describe the file and not the open object.
  void Reopen() {
    Trace(QStringLiteral("reopen"));
    loaded_ = ReadAll(path_);
    ini_ = std::make_unique<TIniFile>(path_);
    pending_.clear();
    touched_.clear();
    erased_.clear();
    read_ = false;
    wrote_ = false;
    editedFromOutside_ = false;
  }

  QString path_;
  // The file as it was at the last Reopen; tells which encoding a refusal is judged by.
  QByteArray loaded_;
  std::unique_ptr<TIniFile> ini_;
  Expectations pending_;    // written through the open object, not yet committed
  Expectations committed_;  // what the file must give
  QSet<QString> touched_;   // sections the open object wrote or erased
  QSet<QString> erased_;
  int outsideEdits_ = 0;
  bool read_ = false;               // the open object has read the file
  bool wrote_ = false;              // a write through it went through
  bool editedFromOutside_ = false;  // after it read the file
};

// One directory and one path serve all runs of the process, so each run must first clear away the
// file of the run before.
const QString& IniPath() {
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("lunki.ini"));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  // The marker's leading line feed is not part of the file: "a=1\n#~ops~\nxyz" gives the file
  // "a=1", without a line ending, and the operations "xyz".
  static const QByteArray marker = QByteArrayLiteral("\n#~ops~\n");
  const qsizetype split = input.lastIndexOf(marker);
  const QByteArray file = split < 0 ? input : input.left(split);
  const QByteArray operations = split < 0 ? input : input.mid(split + marker.size());

  QFile::remove(IniPath());
  // An empty file part leaves no file at all, which tests the start without one.
  if (!file.isEmpty()) WriteAll(IniPath(), file);
  CheckLauncherBuild(IniPath());

  // The provider reads from the array without copying it, so operations must outlive it.
  FuzzedDataProvider provider(reinterpret_cast<const uint8_t*>(operations.constData()),
                              size_t(operations.size()));
  Session session(IniPath());
  session.Run(provider);
  return 0;
}
