#pragma once

#include <QString>
#include <QtGlobal>

// GIO, the desktops' library that starts the application a .desktop file
// describes, loaded on first use only, so that a program that never opens one
// does not carry it. The few GLib and GIO types and calls used are declared
// as GLib's headers declare them, so that building needs no GLib development
// files.

struct GError {
  quint32 domain;
  int code;
  char* message;
};
struct GKeyFile;
struct GAppInfo;
struct GAppLaunchContext;

struct Gio {
  GAppInfo* (*newFromKeyFile)(GKeyFile*);
  GAppLaunchContext* (*newContext)();
  void (*contextSetenv)(GAppLaunchContext*, const char*, const char*);
  int (*launch)(GAppInfo*, void*, GAppLaunchContext*, GError**);
  void (*unref)(void*);
  GKeyFile* (*keyFileNew)();
  int (*keyFileLoad)(GKeyFile*, const char*, int, GError**);
  int (*keyFileHasGroup)(GKeyFile*, const char*);
  char* (*keyFileGetString)(GKeyFile*, const char*, const char*, GError**);
  void (*keyFileSetString)(GKeyFile*, const char*, const char*, const char*);
  int (*keyFileGetBoolean)(GKeyFile*, const char*, const char*, GError**);
  void (*keyFileSetBoolean)(GKeyFile*, const char*, const char*, int);
  void (*keyFileFree)(GKeyFile*);
  int (*parseArguments)(const char*, int*, char***, GError**);
  void (*freeStrings)(char**);
  void (*freeError)(GError*);
  void (*freeText)(void*);
  QString error;  // why GIO is not there; the calls are then unset
};

// GIO, loaded at the first call and kept: GObject types cannot be unloaded.
const Gio& TheGio();
