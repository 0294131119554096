#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <functional>

#include "launcher/openfailure.h"

class QObject;

// How long a new copy of the program must run before this one gives way to
// it: a copy that cannot run (a broken build, a missing library) ends sooner.
inline constexpr std::chrono::milliseconds kNewCopyTrial{1000};

// Watches the new copy of executable, process pid (not a child of this one),
// from the event loop: running() once it has run for trial, failed() with
// ERestartFailed when it ends before. One of them runs, once, unless context
// is gone by then.
void WatchNewCopy(const QString& executable, qint64 pid, std::chrono::milliseconds trial,
                  QObject& context, std::function<void()> running,
                  std::function<void(const ERestartFailed&)> failed);
