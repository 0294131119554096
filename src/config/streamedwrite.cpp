/*
 * Replaces the two ends of a file while its middle is streamed from disk. The length and the held
 * ends are compared first; then a byte source hands the writer the new head, the old middle and
 * the new tail. The middle is known only by its digest, so it is judged once it has all passed
 * through, and a mismatch fails the source before the tail is given. When neither end changes, the
 * same source is drained into a scratch buffer just for that check.
 */
#include "config/streamedwrite.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/writereason.h"

namespace {

constexpr qsizetype kPiece = qsizetype(1) << 16;

enum class Compared { Same, Different, Unreadable };

// The callback returns false at the first piece that differs, which ends the read early; that
// early end is what Different stands for.
Compared CompareAt(const FileReader& file, const QByteArray& bytes, qint64 offset) {
  qsizetype done = 0;
  const PiecesRead read =
      ReadInPieces(file, offset, bytes.size(), [&](const char* piece, qsizetype got) {
        const bool same = std::memcmp(piece, bytes.constData() + done, size_t(got)) == 0;
        done += got;
        return same;
      });
  if (read == PiecesRead::Failed) return Compared::Unreadable;
  return read == PiecesRead::Read ? Compared::Same : Compared::Different;
}

// The new file's bytes: head, the old file's rest as it is read, tail. The
// rest's digest is checked once it is all given, before any byte of tail,
// so that a file changed meanwhile fails the write.
class ThroughSource : public ByteSource {
 public:
  ThroughSource(const FileReader& file, const StreamedFile& was, const QByteArray& head,
                const QByteArray& tail)
      : file_(file), was_(was), head_(head), tail_(tail) {}

  qsizetype Next(char* into, qsizetype size) override {
    if (given_ < head_.size()) return Give(head_, given_, into, size);
    const qint64 restGiven = given_ - head_.size();
    if (restGiven < was_.rest.size) {
      // The offset counts from the old head's length, not the new one's. With an old head of 10
      // bytes and a new one of 12, given_ is 12 when the rest begins, restGiven is 0 and the read
      // starts at byte 10.
      const qsizetype got =
          file_.ReadAt(into, qsizetype(std::min<qint64>(size, was_.rest.size - restGiven)),
                       qint64(was_.head.size()) + restGiven);
      // Zero bytes here mean the file ended before the rest did, so it shrank after its size was
      // taken.
      if (got <= 0) return Fail(got < 0 ? Result::FileUnreadable : Result::FileChanged);
      digest_.Feed(into, got);
      given_ += got;
      return got;
    }
    if (!restChecked_) {
      if (digest_ != was_.rest.digest) return Fail(Result::FileChanged);
      restChecked_ = true;
    }
    return Give(tail_, given_ - head_.size() - was_.rest.size, into, size);
  }

  QString Problem() const override { return UnreadableFileReason(); }

  using Result = StreamedCommit::Result;
  Result failure = Result::WriteFailed;  // what stopped it, when it failed

 private:
  // At the end of tail the count is 0, which Next returns as the end of the stream.
  qsizetype Give(const QByteArray& bytes, qint64 from, char* into, qsizetype size) {
    const qsizetype count = qsizetype(std::min<qint64>(size, bytes.size() - from));
    std::memcpy(into, bytes.constData() + from, size_t(count));
    given_ += count;
    return count;
  }

  qsizetype Fail(Result result) {
    failure = result;
    return -1;
  }

  // References only, so the reader and the caller's arrays must outlive the source.
  const FileReader& file_;
  const StreamedFile& was_;
  const QByteArray& head_;
  const QByteArray& tail_;
  qint64 given_ = 0;
  RestDigest digest_;
  bool restChecked_ = false;
};

}  // namespace

StreamedCommit CommitStreamed(FileSystem& files, const QString& path, const StreamedFile& was,
                              const QByteArray& head, const QByteArray& tail) {
  using Result = StreamedCommit::Result;
  const std::unique_ptr<FileReader> file = files.OpenForReading(path);
  const qint64 size = file->RegularFileSize();
  if (size < 0) return {Result::FileUnreadable, QString()};
  // Also makes the tail's offset below right, as it is counted back from the end.
  if (size != was.head.size() + was.rest.size + was.tail.size()) return {Result::FileChanged, {}};
  // What is held is checked first, so that most edits are found before anything is written.
  for (const auto& [bytes, offset] :
       {std::pair(&was.head, qint64(0)), std::pair(&was.tail, size - was.tail.size())}) {
    const Compared compared = CompareAt(*file, *bytes, offset);
    if (compared == Compared::Unreadable) return {Result::FileUnreadable, QString()};
    if (compared == Compared::Different) return {Result::FileChanged, QString()};
  }
  ThroughSource source(*file, was, head, tail);
  if (head == was.head && tail == was.tail) {
    // Nothing to write, but the file must still be the one read.
    QByteArray discarded(kPiece, Qt::Uninitialized);
    qsizetype got = 0;
    while ((got = source.Next(discarded.data(), discarded.size())) > 0) {
    }
    return {got == 0 ? Result::Unchanged : source.failure, QString()};
  }
  const WriteOutcome outcome = files.WriteFrom(path, source);
  if (outcome) return {Result::Written, QString()};
  if (outcome.changedMeanwhile) return {Result::FileChanged, QString()};
  // Still WriteFailed unless Fail ran, so another value means that the source, not the writing,
  // stopped the commit.
  if (source.failure != Result::WriteFailed) return {source.failure, QString()};
  return {Result::WriteFailed, outcome.reason};
}

bool HoldsStreamed(const QByteArray& bytes, const StreamedFile& was) {
  // Must come before the prefix and suffix tests, which could overlap: "abc" starts with "ab" and
  // ends with "bc", yet a head and tail of those need at least 4 bytes.
  if (bytes.size() != was.head.size() + was.rest.size + was.tail.size()) return false;
  if (!bytes.startsWith(was.head) || !bytes.endsWith(was.tail)) return false;
  RestDigest digest;
  digest.Feed(bytes.constData() + was.head.size(), qsizetype(was.rest.size));
  return digest == was.rest.digest;
}
