#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include "inifolder.h"

// A shell script, executable, that writes to marker on lines of their own its
// own path, the folder it runs in, how many arguments it got and each of them;
// the marker appears whole, by a rename.
inline void WriteMarkerScript(const QString& path, const QString& marker) {
  const QByteArray quoted = '"' + QFile::encodeName(marker);
  WriteBytes(path,
             "#!/bin/sh\n"
             "{ echo \"$0\"; pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > " +
                 quoted + ".tmp\"\nmv " + quoted + ".tmp\" " + quoted + "\"\n");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
}

// The marker's bytes once it is there; empty after 10 s without it.
inline QByteArray WaitForMarker(const QString& path) {
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(20);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
