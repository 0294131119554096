/*
 * Gathers a source's pieces into one array, which the default WriteFrom hands to Write.
 */
#include "platform/filesystem.h"

std::optional<QByteArray> AllBytesOf(ByteSource& source) {
  constexpr qsizetype kPiece = qsizetype(1) << 16;
  QByteArray bytes;
  for (;;) {
    const qsizetype offset = bytes.size();
    bytes.resize(offset + kPiece);
    const qsizetype got = source.Next(bytes.data() + offset, kPiece);
    if (got < 0) return std::nullopt;
    // Cut back to what came, so that the next piece follows directly: 100 bytes got leave 100, not
    // 65536.
    bytes.resize(offset + got);
    if (got == 0) return bytes;
  }
}

WriteOutcome FileSystem::WriteFrom(const QString& path, ByteSource& source) {
  const std::optional<QByteArray> bytes = AllBytesOf(source);
  if (!bytes) return {false, source.Problem()};
  return Write(path, *bytes);
}
