#pragma once

#include <QString>

// The title the program goes by when it sets none of its own: the executable's
// file name up to its first dot, every letter after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

// What the error box says for an error's message: a full stop is added unless
// the message is empty or already ends in a character that sorts at or before
// "." (so a closing bracket, a comma or a full stop ends it as it stands).
QString ErrorDisplayText(const QString& message);

// The same for an error with a reason: the reason, under the same rule, on a
// line of its own below the message.
QString ErrorDisplayText(const QString& message, const QString& reason);
