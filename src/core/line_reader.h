// Buffered reading of text lines, the one line reader of the suite.
//
// Line ends: LF and CR LF alike end a line and count as one character ("\n"), as a
// file read in text mode. A last line without a line end is returned like any
// other line (it is not lost). A line longer than the caller's capacity comes
// back in pieces: the next call returns the rest as if it were a line of its own.
// Binary bytes, NUL included, are ordinary characters.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace core {

class LineReader {
 public:
  // Reads from file, which stays owned by the caller.
  explicit LineReader(std::FILE* file);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line (or piece of one) without its line end; false at end of input.
  // At most max_chars characters are returned, counting a line end that was read
  // as one of them (so max_chars = C - 1 gives the pieces of a C-byte buffer).
  // line stays valid until the next call. ended tells whether a line end was read.
  bool next(std::string_view& line, bool& ended, size_t max_chars = SIZE_MAX);
  bool next(std::string_view& line) {
    bool ended;
    return next(line, ended);
  }

  // Discards the input up to and including the next line end (or to the end of
  // input), in buffer-sized steps: after a piece of a long line (ended false), the
  // rest of that line, however long, is passed over without being kept.
  void skip_rest();

  // The classic form: stores the line with its "\n" (if one was read) and a NUL in
  // buf, at most capacity - 1 characters. Returns the characters stored, or -1 at
  // end of input when nothing was read.
  int next_line(char* buf, int capacity);

  // Bytes consumed from the file so far.
  size_t offset() const { return consumed_; }

 private:
  bool fill();  // reads more bytes behind the unread ones; false if none came

  std::FILE* file_;
  std::vector<char> buf_;
  size_t begin_ = 0;  // first unread byte
  size_t end_ = 0;    // one past the last buffered byte
  size_t consumed_ = 0;
  bool eof_ = false;
};

}  // namespace core
