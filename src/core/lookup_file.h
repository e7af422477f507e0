// Sorted lookup files of equal-length lines (code lists, price files, estimate,
// multiplier, class and town-class files, external values).
//
// The file is read once into memory and searched there by bisection over line
// numbers 1..N with the classic probe order: mid = (lo + hi) / 2, compare the first
// k characters of the key with the first k characters of the line (byte values,
// a shorter text compares as if padded with NULs), go left or right. Line indexes
// replace byte-offset arithmetic, so LF and CR LF files both work and no probe cap
// is needed. Lines are kept without their line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class LookupFile {
 public:
  // Reads the whole file; nullopt if it cannot be opened (the caller reports it).
  // An empty file gives a lookup file with no lines.
  static std::optional<LookupFile> open(const std::string& name);
  // A lookup file over the given text (for tests and in-memory data).
  static LookupFile from_text(std::string text);

  size_t size() const { return starts_.size(); }
  // Line i (0-based) without its line end.
  std::string_view line(size_t i) const;
  // L: the bytes of the first line up to and including its first line feed
  // (0 for an empty file).
  size_t line_length() const { return first_line_bytes_; }
  // True when the file holds nothing but blanks and line ends (no bytes at all
  // included): a damaged file for the lookups that must not run on nothing.
  bool holds_no_text() const;

  // Index of a line whose first k characters equal those of key, as the bisection
  // meets it; nullopt if none.
  std::optional<size_t> find(std::string_view key, size_t k) const;
  // The last of the consecutive lines that share the key's first k characters,
  // starting from the one the bisection meets.
  std::optional<size_t> find_last(std::string_view key, size_t k) const;

  // The same bisection for keys that are not a prefix of the line (fields at other
  // columns): compare(line) is < 0 when the key sorts before the line, 0 when the
  // line holds the key, > 0 when it sorts after. Index of the line met, or nullopt.
  template <class Compare>
  std::optional<size_t> search(Compare compare) const {
    return bisect([&](size_t i) { return compare(line(i)); });
  }

 private:
  void index();

  // The bisection itself: compare_at(i) compares the key with line i (0-based).
  template <class CompareAt>
  std::optional<size_t> bisect(CompareAt compare_at) const {
    size_t lo = 1, hi = size();
    while (lo <= hi && hi >= 1) {
      size_t mid = (lo + hi) / 2;
      int c = compare_at(mid - 1);
      if (c == 0) return mid - 1;
      if (c < 0) {
        if (mid == 1) break;
        hi = mid - 1;
      } else {
        lo = mid + 1;
      }
    }
    return std::nullopt;
  }

  std::string text_;
  std::vector<size_t> starts_;
  std::vector<size_t> lengths_;
  std::vector<uint64_t> heads_;  // the first 8 bytes of each line as one integer
  size_t first_line_bytes_ = 0;
};

// The code-file operations of the edit rule sets, over a LookupFile:
// measure_code_file opens and reads a code file (nullopt: the file is missing; the
// program reports it). A code file that holds no text (empty, or blanks and line
// ends only) would make every code invalid, so it stops the run with "File NAME is
// empty !\n" (status 1). code_find gives the line whose first k characters equal the
// key's (without its line end), code_find_last the last of the consecutive lines
// sharing them (the last code of a group, such as a NIC-2004 division); nullopt
// when no line matches.
std::optional<LookupFile> measure_code_file(const std::string& name);
std::optional<std::string_view> code_find(const LookupFile& file, std::string_view key, size_t k);
std::optional<std::string_view> code_find_last(const LookupFile& file, std::string_view key,
                                               size_t k);

// strncmp-like comparison of the first k characters (unsigned bytes; the shorter
// text reads as NULs past its end; comparison ends at a NUL).
int compare_prefix(std::string_view a, std::string_view b, size_t k);

}  // namespace core
