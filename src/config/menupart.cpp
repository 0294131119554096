#include "config/menupart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "config/encodingscan.h"
#include "config/inidocument.h"
#include "config/inireadrules.h"
#include "config/menunames.h"

namespace {

// Files up to this size are read whole; a beginning this large is read first,
// four times more at each try after it.
constexpr qsizetype kFirstPart = qsizetype(1) << 20;
constexpr qsizetype kPiece = qsizetype(1) << 16;

// Whether the sections of part give the menu what the whole file would.
bool HoldsTheMenu(const IniDocument& part) {
  const QStringList names = part.SectionNames();
  qsizetype listed = 0;
  for (const QString& name : names) listed += name.size() + 1;
  // Short of the limit, sections after the part would be listed too.
  if (listed < kNameListLimit - 1 || !part.HasSection(MainListSection())) return false;
  // A name cut short is looked up as it is cut, and its first section may lie anywhere.
  const QStringList fitted = FitNameList(names);
  const bool cut =
      !fitted.isEmpty() && fitted.size() == names.size() && fitted.last() != names.last();
  return !cut || part.HasSection(fitted.last());
}

class OpenFile {
 public:
  explicit OpenFile(const QString& path)
      // Without O_NONBLOCK a pipe put in the file's place would wait for a writer.
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Whether it is a regular file larger than the size read whole.
  bool IsLarge() const {
    struct stat opened {};
    return fd_ >= 0 && ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode) &&
           opened.st_size > kFirstPart;
  }

  // Up to size bytes from offset; -1 on an error.
  qsizetype ReadAt(char* into, qsizetype size, qsizetype offset) const {
    for (;;) {
      const ssize_t got = ::pread(fd_, into, size_t(size), off_t(offset));
      if (got >= 0 || errno != EINTR) return got;
    }
  }

 private:
  int fd_;
};

}  // namespace

MenuPart ReadMenuPart(const QString& path) {
  const OpenFile file(path);
  // Anything else is read as the store reads every file, with its states.
  if (!file.IsLarge()) {
    MenuPart whole;
    whole.contents = ReadFileContents(path);
    whole.encoding = DetectEncoding(whole.contents.bytes);
    return whole;
  }
  MenuPart part;
  part.contents.state = FileContents::State::Unreadable;
  EncodingScan scan;
  qsizetype scanned = 0;  // bytes fed to the scan, from the start
  QByteArray beginning;
  QByteArray piece(kPiece, Qt::Uninitialized);
  for (qsizetype limit = kFirstPart;; limit *= 4) {
    beginning.reserve(limit);
    bool atEnd = false;
    while (beginning.size() < limit) {
      const qsizetype offset = beginning.size();
      beginning.resize(std::min(limit, offset + kPiece));
      const qsizetype got =
          file.ReadAt(beginning.data() + offset, beginning.size() - offset, offset);
      if (got < 0) return part;
      beginning.resize(offset + got);
      if (offset + got > scanned) {
        scan.Feed(beginning.constData() + scanned, offset + got - scanned);
        scanned = offset + got;
      }
      if (got == 0) {
        atEnd = true;
        break;
      }
    }
    // The rest only for its encoding, and only until it is known.
    while (!atEnd && !scan.Decided()) {
      const qsizetype got = file.ReadAt(piece.data(), piece.size(), scanned);
      if (got < 0) return part;
      if (got == 0) break;
      scan.Feed(piece.constData(), got);
      scanned += got;
    }
    part.encoding = scan.Result();
    part.contents.state = FileContents::State::Read;
    if (atEnd) {
      part.contents.bytes = std::move(beginning);
      return part;
    }
    beginning.truncate(IniDocument::FromBytes(beginning, part.encoding).LastHeaderStart());
    if (HoldsTheMenu(IniDocument::FromBytes(beginning, part.encoding))) {
      part.contents.bytes = std::move(beginning);
      part.whole = false;
      return part;
    }
    // Read again from where the whole sections ended.
    part.contents.state = FileContents::State::Unreadable;
  }
}
