#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>

#include "config/fileencoding.h"

// The bytes after an optional UTF-8 byte-order mark decide: valid UTF-8 that
// holds non-ASCII bytes makes the file UTF-8, other non-ASCII bytes make it
// code page 1251 (which decodes every byte, so nothing read is ever lost);
// ASCII alone is UTF-8 behind a mark and NewFileEncoding() without one.
FileEncoding DetectEncoding(const QByteArray& bytes);

// DetectEncoding over bytes that come in pieces: Feed() them in file order,
// then Result() gives what DetectEncoding gives for all of them together.
// Decided() tells early when no further byte can change the result (bytes
// that are not UTF-8 make the file code page 1251 whatever follows), so a
// reader can stop there.
class EncodingScan {
 public:
  void Feed(const char* bytes, qsizetype size);
  bool Decided() const { return markKnown_ && invalid_; }
  FileEncoding Result() const;

 private:
  void FeedText(const unsigned char* bytes, qsizetype size);
  // Checks the whole sequence in pending_ once it has all its bytes.
  void CheckPending();

  std::array<unsigned char, 4> pending_{};  // a sequence begun and not yet whole
  int pendingSize_ = 0;
  int pendingLength_ = 0;
  std::array<unsigned char, 3> head_{};  // the first bytes, until they tell the mark
  int headSize_ = 0;
  bool markKnown_ = false;
  bool mark_ = false;
  bool nonAscii_ = false;
  bool invalid_ = false;
};
