#include "launcher/desktopentry.h"

#include <QFile>
#include <QFileInfo>

#include "launcher/execline.h"
#include "launcher/openfailure.h"
#include "launcher/searchpath.h"
#include "platform/gio.h"

namespace {

// Hands the message over and frees the error.
QString TakeMessage(const Gio& gio, GError* error) {
  if (!error) return QString();
  const QString message = QString::fromUtf8(error->message);
  gio.freeError(error);
  return message;
}

// Hands the text over and frees it.
QString TakeString(const Gio& gio, char* text) {
  const QString value = QString::fromUtf8(text);
  gio.freeText(text);
  return value;
}

// The first word of a command line, quoted as desktop entries quote their Exec lines.
QString ProgramOf(const Gio& gio, const QString& commandLine) {
  int count = 0;
  char** words = nullptr;
  if (!gio.parseArguments(commandLine.toUtf8().constData(), &count, &words, nullptr)) {
    return QString();
  }
  const QString first = count > 0 ? QString::fromUtf8(words[0]) : QString();
  gio.freeStrings(words);
  return first;
}

// A program's absolute path: a path as it stands when it is an executable
// file, a bare name as found in SearchFolders; empty when there is none.
QString ResolvedProgram(const QString& program) {
  if (!program.startsWith(QLatin1Char('/'))) return FindProgram(program);
  const QFileInfo file(program);
  return file.isFile() && file.isExecutable() ? program : QString();
}

const char* const kGroup = "Desktop Entry";

// The file as GLib reads a desktop entry, for what GIO does not say.
class EntryFile {
 public:
  EntryFile(const Gio& gio, const QByteArray& path) : gio_(gio), file_(gio.keyFileNew()) {
    GError* error = nullptr;
    if (!gio.keyFileLoad(file_, path.constData(), 0, &error)) loadError_ = TakeMessage(gio, error);
  }
  ~EntryFile() { gio_.keyFileFree(file_); }
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;

  // Why it could not be read; empty when it was.
  const QString& LoadError() const { return loadError_; }
  bool HasGroup() const { return gio_.keyFileHasGroup(file_, kGroup); }
  QString Value(const char* key) const {
    char* text = gio_.keyFileGetString(file_, kGroup, key, nullptr);
    return text ? TakeString(gio_, text) : QString();
  }
  bool IsTrue(const char* key) const { return gio_.keyFileGetBoolean(file_, kGroup, key, nullptr); }
  void SetValue(const char* key, const QString& value) {
    gio_.keyFileSetString(file_, kGroup, key, value.toUtf8().constData());
  }
  void SetFalse(const char* key) { gio_.keyFileSetBoolean(file_, kGroup, key, 0); }
  GKeyFile* Handle() const { return file_; }

 private:
  const Gio& gio_;
  GKeyFile* file_;
  QString loadError_;
};

// The programs an entry names, by absolute path, or what in the file keeps
// GIO from starting it, read as GIO reads it (problem empty when nothing there
// explains it).
struct EntryPrograms {
  QString problem;
  QString tryExec;
  QString program;
};

EntryPrograms ProgramsOf(const Gio& gio, const EntryFile& file) {
  if (!file.LoadError().isEmpty()) return {open_reason::EntryUnreadable(file.LoadError()), {}, {}};
  if (!file.HasGroup()) return {open_reason::EntryWithoutGroup(), {}, {}};
  const QString type = file.Value("Type");
  if (type != QLatin1String("Application")) {
    return {open_reason::EntryNotAnApplication(type), {}, {}};
  }
  EntryPrograms programs;
  const QString tryExec = file.Value("TryExec");
  if (!tryExec.isEmpty()) {
    programs.tryExec = ResolvedProgram(tryExec);
    if (programs.tryExec.isEmpty()) return {open_reason::EntryProgramMissing(tryExec), {}, {}};
  }
  const QString exec = file.Value("Exec");
  if (exec.isEmpty()) return {open_reason::EntryWithoutExec(), {}, {}};
  const QString program = ProgramOf(gio, exec);
  if (!program.isEmpty()) {
    programs.program = ResolvedProgram(program);
    if (programs.program.isEmpty()) return {open_reason::EntryProgramMissing(program), {}, {}};
  }
  return programs;
}

bool IsLink(const EntryFile& file) {
  return file.LoadError().isEmpty() && file.HasGroup() &&
         file.Value("Type") == QLatin1String("Link");
}

EntryStart Refused(const QString& reason) { return EntryStart{reason, QUrl()}; }

// A link's address, when it has a scheme: a bare name or path would be read
// against whatever folder the program started in.
EntryStart LinkOf(const EntryFile& file) {
  const QString address = file.Value("URL");
  if (address.isEmpty()) return Refused(open_reason::EntryWithoutUrl());
  const QUrl url(address, QUrl::TolerantMode);
  if (!url.isValid() || url.isRelative()) {
    return Refused(open_reason::EntryLinkNotAbsolute(address));
  }
  return EntryStart{QString(), url};
}

// The terminals GIO tries for Terminal=true, in its order, with the option
// after which each takes the command.
const struct {
  const char* name;
  const char* option;
} kTerminals[] = {{"gnome-terminal", "--"}, {"mate-terminal", "-x"}, {"xfce4-terminal", "-x"},
                  {"tilix", "-e"},          {"konsole", "-e"},       {"nxterm", "-e"},
                  {"color-xterm", "-e"},    {"rxvt", "-e"},          {"dtterm", "-e"},
                  {"xterm", "-e"}};

// GIO looks programs up in the process's PATH, working folder and all, so
// that none is left for it to look up: the entry's TryExec, its program and
// the terminal it asks for become absolute paths found in SearchFolders.
// Why not, when they cannot; programs are the file's, from ProgramsOf.
QString PutProgramsByPath(EntryFile& file, const EntryPrograms& programs, const QString& path) {
  if (!programs.tryExec.isEmpty()) file.SetValue("TryExec", programs.tryExec);
  const QString exec = file.Value("Exec");
  QStringList leading;
  if (file.IsTrue("Terminal")) {
    for (const auto& terminal : kTerminals) {
      const QString found = FindProgram(QString::fromLatin1(terminal.name));
      if (found.isEmpty()) continue;
      leading = QStringList{found, QString::fromLatin1(terminal.option)};
      break;
    }
    if (leading.isEmpty()) return open_reason::EntryTerminalMissing();
    file.SetFalse("Terminal");
  }
  leading.append(programs.program);
  const auto started = ExecWithProgram(exec, leading, path);
  if (!started) return open_reason::EntryUnusable();
  file.SetValue("Exec", *started);
  return QString();
}

}  // namespace

EntryStart StartDesktopEntry(const QString& path) {
  const Gio& gio = TheGio();
  if (!gio.error.isEmpty()) return Refused(open_reason::NoDesktopLibrary(gio.error));
  const QByteArray name = QFile::encodeName(path);
  EntryFile file(gio, name);
  if (IsLink(file)) return LinkOf(file);
  const EntryPrograms programs = ProgramsOf(gio, file);
  if (!programs.problem.isEmpty()) return Refused(programs.problem);
  if (const QString problem = PutProgramsByPath(file, programs, path); !problem.isEmpty()) {
    return Refused(problem);
  }
  GAppInfo* application = gio.newFromKeyFile(file.Handle());
  if (!application) return Refused(open_reason::EntryUnusable());
  GAppLaunchContext* context = gio.newContext();
  gio.contextSetenv(context, "PATH", QFile::encodeName(SearchPath()).constData());
  // What GIO sets for an entry it read from its file.
  gio.contextSetenv(context, "GIO_LAUNCHED_DESKTOP_FILE", name.constData());
  GError* error = nullptr;
  const bool started = gio.launch(application, nullptr, context, &error);
  gio.unref(context);
  gio.unref(application);
  if (started) return EntryStart{};
  return Refused(open_reason::EntryDidNotStart(TakeMessage(gio, error)));
}
