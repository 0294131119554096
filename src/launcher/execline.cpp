#include "launcher/execline.h"

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// A quoted word of an Exec line; "%" is doubled, as field codes come first.
QString Quoted(const QString& word) {
  QString quoted(u'"');
  for (const QChar c : word) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  return quoted + u'"';
}

// Where the first word starts and ends, as GLib's command line parser splits
// words; nothing when a quote stays open.
std::optional<std::pair<qsizetype, qsizetype>> FirstWord(const QString& line) {
  qsizetype start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  QChar quote;  // null outside quotes
  qsizetype i = start;
  for (; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quote == u'\'') {
      if (c == u'\'') quote = QChar();
    } else if (c == u'\\') {
      ++i;  // escapes the next one, also within double quotes
    } else if (quote == u'"') {
      if (c == u'"') quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (IsBlank(c)) {
      break;
    }
  }
  if (!quote.isNull() || i > line.size() || start == i) return std::nullopt;
  return std::make_pair(start, i);
}

QString WithEntryPath(const QString& text, const QString& entryPath) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size()) {
      const QChar code = text[++i];
      result += code == u'k' ? Quoted(entryPath) : QString(u'%') + code;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

std::optional<QString> ExecWithProgram(const QString& exec, const QStringList& leading,
                                       const QString& entryPath) {
  const auto word = FirstWord(exec);
  if (!word) return std::nullopt;
  QStringList quoted;
  for (const QString& each : leading) quoted.append(Quoted(each));
  return quoted.join(u' ') + WithEntryPath(exec.mid(word->second), entryPath);
}
