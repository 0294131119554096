#include "launcher/desktopentry.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>

#include "launcher/openfailure.h"
#include "launcher/searchpath.h"

namespace {

// The few GLib and GIO types and calls used here, declared as GLib's headers
// declare them, so that building needs no GLib development files.
struct GError {
  quint32 domain;
  int code;
  char* message;
};
struct GKeyFile;
struct GAppInfo;

struct Gio {
  GAppInfo* (*newFromFilename)(const char*);
  int (*launch)(GAppInfo*, void*, void*, GError**);
  void (*unref)(void*);
  GKeyFile* (*keyFileNew)();
  int (*keyFileLoad)(GKeyFile*, const char*, int, GError**);
  int (*keyFileHasGroup)(GKeyFile*, const char*);
  char* (*keyFileGetString)(GKeyFile*, const char*, const char*, GError**);
  void (*keyFileFree)(GKeyFile*);
  int (*parseArguments)(const char*, int*, char***, GError**);
  void (*freeStrings)(char**);
  void (*freeError)(GError*);
  void (*freeText)(void*);
  QString error;  // why GIO is not there; the calls are then unset
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Loaded once and kept: GObject types cannot be unloaded.
Gio LoadGio() {
  Gio gio{};
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    gio.error = QString::fromLocal8Bit(dlerror());
    return gio;
  }
  // GLib and GObject calls come through GIO, which depends on both.
  const bool complete =
      Resolve(library, "g_desktop_app_info_new_from_filename", gio.newFromFilename) &&
      Resolve(library, "g_app_info_launch", gio.launch) &&
      Resolve(library, "g_object_unref", gio.unref) &&
      Resolve(library, "g_key_file_new", gio.keyFileNew) &&
      Resolve(library, "g_key_file_load_from_file", gio.keyFileLoad) &&
      Resolve(library, "g_key_file_has_group", gio.keyFileHasGroup) &&
      Resolve(library, "g_key_file_get_string", gio.keyFileGetString) &&
      Resolve(library, "g_key_file_free", gio.keyFileFree) &&
      Resolve(library, "g_shell_parse_argv", gio.parseArguments) &&
      Resolve(library, "g_strfreev", gio.freeStrings) &&
      Resolve(library, "g_error_free", gio.freeError) && Resolve(library, "g_free", gio.freeText);
  if (complete) return gio;
  // The first call not found is dlerror's; the error must not be empty.
  const char* missing = dlerror();
  Gio incomplete{};
  incomplete.error = QString::fromLocal8Bit(missing ? missing : "dlsym");
  return incomplete;
}

const Gio& TheGio() {
  static const Gio gio = LoadGio();
  return gio;
}

// Hands the message over and frees the error.
QString Taken(const Gio& gio, GError* error) {
  if (!error) return QString();
  const QString message = QString::fromUtf8(error->message);
  gio.freeError(error);
  return message;
}

QString Taken(const Gio& gio, char* text) {
  const QString value = QString::fromUtf8(text);
  gio.freeText(text);
  return value;
}

// The first word of a command line as the desktop entry specification quotes it.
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

bool ProgramExists(const QString& program) {
  const QFileInfo file(program);
  return program.startsWith(QLatin1Char('/')) ? file.isFile() && file.isExecutable()
                                              : !FindProgram(program).isEmpty();
}

const char* const kGroup = "Desktop Entry";

// The file as GLib reads a desktop entry, for what GIO does not say.
class EntryFile {
 public:
  EntryFile(const Gio& gio, const QByteArray& path) : gio_(gio), file_(gio.keyFileNew()) {
    GError* error = nullptr;
    if (!gio.keyFileLoad(file_, path.constData(), 0, &error)) loadError_ = Taken(gio, error);
  }
  ~EntryFile() { gio_.keyFileFree(file_); }
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;

  // Why it could not be read; empty when it was.
  const QString& LoadError() const { return loadError_; }
  bool HasGroup() const { return gio_.keyFileHasGroup(file_, kGroup); }
  QString Value(const char* key) const {
    char* text = gio_.keyFileGetString(file_, kGroup, key, nullptr);
    return text ? Taken(gio_, text) : QString();
  }

 private:
  const Gio& gio_;
  GKeyFile* file_;
  QString loadError_;
};

// What in the file keeps GIO from starting it, read as GIO reads it; empty
// when nothing there explains it.
QString ProblemOf(const Gio& gio, const EntryFile& file) {
  if (!file.LoadError().isEmpty()) return open_reason::EntryUnreadable(file.LoadError());
  if (!file.HasGroup()) return open_reason::EntryWithoutGroup();
  const QString type = file.Value("Type");
  if (type != QLatin1String("Application")) return open_reason::EntryNotAnApplication(type);
  const QString tryExec = file.Value("TryExec");
  if (!tryExec.isEmpty() && !ProgramExists(tryExec)) {
    return open_reason::EntryProgramMissing(tryExec);
  }
  const QString exec = file.Value("Exec");
  if (exec.isEmpty()) return open_reason::EntryWithoutExec();
  const QString program = ProgramOf(gio, exec);
  if (!program.isEmpty() && !ProgramExists(program)) {
    return open_reason::EntryProgramMissing(program);
  }
  return QString();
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

}  // namespace

EntryStart StartDesktopEntry(const QString& path) {
  const Gio& gio = TheGio();
  if (!gio.error.isEmpty()) return Refused(open_reason::NoDesktopLibrary(gio.error));
  const QByteArray name = QFile::encodeName(path);
  // For GIO's lookups and for what it starts; the programs the launcher
  // starts itself keep the user's PATH.
  const PathSetTo searchPath(QFile::encodeName(SearchPath()));
  GAppInfo* application = gio.newFromFilename(name.constData());
  if (!application) {
    const EntryFile file(gio, name);
    if (IsLink(file)) return LinkOf(file);
    const QString problem = ProblemOf(gio, file);
    return Refused(problem.isEmpty() ? open_reason::EntryUnusable() : problem);
  }
  GError* error = nullptr;
  const bool started = gio.launch(application, nullptr, nullptr, &error);
  gio.unref(application);
  if (started) return EntryStart{};
  const QString detail = Taken(gio, error);
  const QString problem = ProblemOf(gio, EntryFile(gio, name));
  return Refused(problem.isEmpty() ? open_reason::EntryDidNotStart(detail) : problem);
}
