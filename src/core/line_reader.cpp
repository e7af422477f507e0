/*
 * Reads the file through one growing buffer. fill appends raw bytes behind the unread ones, and
 * next cuts lines or pieces out of them as views. skip_rest and next_line work on the same
 * begin_/end_ window, so a view handed out is only good until a later call refills or reallocates
 * buf_.
 */
#include "core/line_reader.h"

#include <cstring>

namespace core {

namespace {
constexpr size_t kChunk = 1 << 16;
}

LineReader::LineReader(std::FILE* file) : file_(file), buf_(kChunk) {}

bool LineReader::fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Doubling keeps at least one chunk of free room, so a line longer than the buffer can still be
  // gathered whole when max_chars allows it.
  if (buf_.size() - end_ < kChunk) buf_.resize(buf_.size() * 2);
  size_t got = file_ ? std::fread(buf_.data() + end_, 1, buf_.size() - end_, file_) : 0;
  if (got == 0) {
    eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool LineReader::next(std::string_view& line, bool& ended, size_t max_chars) {
  if (max_chars == 0) max_chars = 1;
  size_t scanned = 0;  // bytes after begin_ known to hold no LF
  for (;;) {
    // This is recomputed on each pass because fill moves the unread bytes to the front and may
    // reallocate buf_.
    const char* start = buf_.data() + begin_;
    size_t avail = end_ - begin_;
    const void* lf = scanned < avail ? std::memchr(start + scanned, '\n', avail - scanned)
                                     : nullptr;
    if (lf) {
      size_t at = static_cast<const char*>(lf) - start;  // bytes before the LF
      size_t content = (at > 0 && start[at - 1] == '\r') ? at - 1 : at;
      // The line end counts as one character. With max_chars 255, a 254-character line comes back
      // whole, while 255 characters and an LF give a 255-character piece and then an empty line
      // with ended true.
      if (content + 1 <= max_chars) {
        line = std::string_view(start, content);
        ended = true;
        begin_ += at + 1;
        consumed_ += at + 1;
        return true;
      }
      break;  // too long: return a piece
    }
    // No LF buffered yet. Enough for a piece? (+1: a CR LF could still follow)
    if (avail > max_chars) break;
    scanned = avail;
    if (!fill()) {
      avail = end_ - begin_;
      if (avail == 0) return false;
      line = std::string_view(buf_.data() + begin_, avail);
      ended = false;
      begin_ += avail;
      consumed_ += avail;
      return true;
    }
  }
  line = std::string_view(buf_.data() + begin_, max_chars);
  ended = false;
  begin_ += max_chars;
  consumed_ += max_chars;
  return true;
}

void LineReader::skip_rest() {
  for (;;) {
    size_t avail = end_ - begin_;
    const void* lf = avail > 0 ? std::memchr(buf_.data() + begin_, '\n', avail) : nullptr;
    size_t n = lf ? static_cast<const char*>(lf) - (buf_.data() + begin_) + 1 : avail;
    begin_ += n;
    consumed_ += n;
    if (lf || !fill()) return;
  }
}

int LineReader::next_line(char* buf, int capacity) {
  // Raising capacity to 2 keeps max_chars at 1 or more and leaves room for the NUL.
  if (capacity < 2) capacity = 2;
  std::string_view line;
  bool ended;
  if (!next(line, ended, static_cast<size_t>(capacity - 1))) {
    buf[0] = '\0';
    return -1;
  }
  std::memcpy(buf, line.data(), line.size());
  size_t n = line.size();
  if (ended) buf[n++] = '\n';
  buf[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace core
