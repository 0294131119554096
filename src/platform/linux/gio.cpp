/*
 * Loads GIO at run time and looks up each function the program calls in it, so the program starts
 * even where the library is absent. The result is all or nothing: either every pointer is set, or
 * error says why and no pointer from the library is handed out. TheGio does the loading on its
 * first call and gives the same result from then on, a failure included.
 */
#include "platform/gio.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

Gio LoadGio() {
  Gio gio{};
  // Never closed, since the pointers in gio lead into the library for as long as the program runs.
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    gio.error = QString::fromLocal8Bit(dlerror());
    return gio;
  }
  // GLib and GObject calls come through GIO, which depends on both.
  const bool complete =
      Resolve(library, "g_desktop_app_info_new_from_keyfile", gio.newFromKeyFile) &&
      Resolve(library, "g_app_launch_context_new", gio.newContext) &&
      Resolve(library, "g_app_launch_context_setenv", gio.contextSetenv) &&
      Resolve(library, "g_app_info_launch", gio.launch) &&
      Resolve(library, "g_object_unref", gio.unref) &&
      Resolve(library, "g_key_file_new", gio.keyFileNew) &&
      Resolve(library, "g_key_file_load_from_file", gio.keyFileLoad) &&
      Resolve(library, "g_key_file_has_group", gio.keyFileHasGroup) &&
      Resolve(library, "g_key_file_get_string", gio.keyFileGetString) &&
      Resolve(library, "g_key_file_set_string", gio.keyFileSetString) &&
      Resolve(library, "g_key_file_get_boolean", gio.keyFileGetBoolean) &&
      Resolve(library, "g_key_file_set_boolean", gio.keyFileSetBoolean) &&
      Resolve(library, "g_key_file_free", gio.keyFileFree) &&
      Resolve(library, "g_shell_parse_argv", gio.parseArguments) &&
      Resolve(library, "g_strfreev", gio.freeStrings) &&
      Resolve(library, "g_error_free", gio.freeError) && Resolve(library, "g_free", gio.freeText);
  if (complete) return gio;
  // The first call not found is dlerror's; the error must not be empty.
  const char* missing = dlerror();
  // A fresh value, because gio already holds the pointers found before the missing one.
  Gio incomplete{};
  incomplete.error = QString::fromLocal8Bit(missing ? missing : "dlsym");
  return incomplete;
}

}  // namespace

const Gio& TheGio() {
  static const Gio gio = LoadGio();
  return gio;
}
