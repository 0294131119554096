#include "environmentwrites.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<int> writes{0};

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

int EnvironmentWrites() { return writes.load(); }

// This executable's own definitions come before the C library's for every
// caller in the process, Qt and GLib included.
extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
  ++writes;
  static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
  return next(name, value, overwrite);
}

int unsetenv(const char* name) {
  ++writes;
  static const auto next = Next<int (*)(const char*)>("unsetenv");
  return next(name);
}

int putenv(char* text) {
  ++writes;
  static const auto next = Next<int (*)(char*)>("putenv");
  return next(text);
}

}  // extern "C"
