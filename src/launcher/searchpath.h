#pragma once

#include <QString>
#include <QStringList>

// The folders programs are looked up in: PATH's absolute entries, in order.
// A relative entry such as "." or an empty one would be the working folder,
// which is wherever the program happened to start, so it is passed over. With
// PATH unset, or holding no absolute entry, the system's default folders:
// never none, as an empty PATH is read as the working folder too.
QStringList SearchFolders();

// The folders, SearchFolders' unless given, joined as a PATH value for the
// helpers the program starts; never empty for SearchFolders'. A caller that
// also looks a program up passes the folders it read, so that PATH is split
// once.
QString SearchPath(const QStringList& folders = SearchFolders());

// The absolute path of the executable of that name in the folders,
// SearchFolders' unless given; empty when there is none.
QString FindProgram(const QString& name, const QStringList& folders = SearchFolders());
