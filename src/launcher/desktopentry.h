#pragma once

#include <QString>
#include <QUrl>

// What became of a .desktop file.
struct EntryStart {
  QString reason;  // why it did not start; empty when it did, or for a link
  QUrl link;       // a Type=Link file's URL, left for the caller to open
};

// Starts the application that the .desktop file at path describes, as the
// desktops do: its Exec with field codes expanded, in its Path, in a terminal
// when Terminal says so. GIO does that; it is loaded on the first call only,
// so that a program that never opens one does not carry it. The process's
// environment is left alone, as other threads read it: the entry's programs,
// TryExec, Exec's and the terminal, are looked up in SearchFolders here and
// handed to GIO as absolute paths, and the application gets a PATH of
// SearchPath. A link (Type=Link) starts nothing: its URL comes back, or a
// refusal when it has no scheme.
EntryStart StartDesktopEntry(const QString& path);
