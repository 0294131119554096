#pragma once

#include <QString>

#include "config/fileencoding.h"

// Refuses, with an Exception, an entry that would not read back as written:
// a line break or NUL anywhere (it would add lines of its own), a key that
// holds "=" or starts like a comment or a header, or a character the file's
// encoding cannot hold.
void CheckEntryCanBeWritten(const QString& section, const QString& key, const QString& value,
                            FileEncoding encoding);
