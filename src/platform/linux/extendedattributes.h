#pragma once

#include <QByteArray>

// Gives the open file `to` every extended attribute of the file at `from`,
// ACLs (system.posix_acl_*) included, so that a replacement keeps what was
// set on the old file. One the new file already holds with the same value
// (a security label given at creation) is left alone. A file system without
// extended attributes has none to copy. Returns 0, or the errno of the first
// attribute that could not be copied.
int CopyExtendedAttributes(const QByteArray& from, int to);
