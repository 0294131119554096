#include "config/encodingscan.h"

#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the sequence led by lead takes; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Whether the whole sequence at bytes (of its lead's length) is UTF-8.
bool IsValidSequence(const unsigned char* bytes, int length) {
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = bytes[0] & kLeadBits[length];
  for (int k = 1; k < length; ++k) {
    if (!IsContinuation(bytes[k])) return false;
    code = (code << 6) | (bytes[k] & 0x3F);
  }
  // Overlong forms, encoded surrogates and code points past Unicode are not UTF-8.
  return code >= kMinimum[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

void EncodingScan::Feed(const char* bytes, qsizetype size) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  if (!markKnown_) {
    while (size > 0 && headSize_ < 3) {
      head_[size_t(headSize_++)] = *in++;
      --size;
    }
    if (headSize_ < 3) return;
    markKnown_ = true;
    mark_ = std::memcmp(head_.data(), kUtf8Mark, head_.size()) == 0;
    if (!mark_) FeedText(head_.data(), headSize_);
  }
  FeedText(in, size);
}

void EncodingScan::FeedText(const unsigned char* in, qsizetype size) {
  qsizetype i = 0;
  while (pendingSize_ > 0 && i < size) {
    pending_[size_t(pendingSize_++)] = in[i++];
    CheckPending();
  }
  while (i < size && !invalid_) {
    const unsigned char lead = in[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    nonAscii_ = true;
    const int length = SequenceLength(lead);
    if (length == 0) {
      invalid_ = true;
      break;
    }
    if (size - i < length) {
      for (; i < size; ++i) pending_[size_t(pendingSize_++)] = in[i];
      pendingLength_ = length;
      break;
    }
    if (!IsValidSequence(in + i, length)) invalid_ = true;
    i += length;
  }
}

void EncodingScan::CheckPending() {
  if (pendingSize_ < pendingLength_) return;
  if (!IsValidSequence(pending_.data(), pendingLength_)) invalid_ = true;
  pendingSize_ = 0;
}

FileEncoding EncodingScan::Result() const {
  EncodingScan last = *this;
  // Bytes too few to be the mark are text.
  if (!last.markKnown_) {
    last.markKnown_ = true;
    last.FeedText(head_.data(), headSize_);
  }
  // A sequence left unfinished at the end is not UTF-8.
  const bool valid = !last.invalid_ && last.pendingSize_ == 0;
  if (!last.nonAscii_) return last.mark_ ? FileEncoding::Utf8WithBom : NewFileEncoding();
  if (valid) return last.mark_ ? FileEncoding::Utf8WithBom : FileEncoding::Utf8;
  return last.mark_ ? FileEncoding::Cp1251WithBom : FileEncoding::Cp1251;
}

FileEncoding DetectEncoding(const QByteArray& bytes) {
  EncodingScan scan;
  scan.Feed(bytes.constData(), bytes.size());
  return scan.Result();
}
