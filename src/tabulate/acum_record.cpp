/*
 * Implements the accumulation-record format. Geometry derives lines per group and text offsets
 * from the cell count and break lengths, and code_argument and lengths_argument encode these as
 * command-line texts that decode_geometry parses back. GroupReader turns the lines of one group
 * into a key and a cell vector, and GroupWriter does the reverse. Both keep a reference to the
 * caller's Geometry, so it must outlive them, and both take a group's line count from
 * lines_per_group.
 */
#include "tabulate/acum_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/failure.h"
#include "core/fixed_width.h"

namespace tabulate {

namespace {

// Record texts, as every stage of the chain writes them.
constexpr const char* kCodeFormat = "%04d%03d%02d%1d";
constexpr const char* kLengthFormat = "%02d";
constexpr const char* kLineNumberFormat = "%03d";  // after the key: "%s%03d"
constexpr const char* kCellFormat = "%32.10f";
constexpr const char* kCellTooWide = "Cell value does not fit 32 characters : brkcomb ";
// The most negative int, -2147483648, is 11 characters.
constexpr int kMaxLineNumber = 11;      // characters of "%03d" of any int
constexpr size_t kLineCapacity = 8191;  // characters of a line read, line end included

// Digits only, as a number; -1 when the text is not all digits or is empty.
int digits_value(std::string_view text) {
  // Callers pass at most four characters, so a value that passes is at most 9999.
  if (text.empty()) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

Geometry Geometry::of(int total_cells, const std::vector<int>& lengths) {
  Geometry g;
  g.total_cells = total_cells;
  // For example, 600 cells give 250 per line and three lines per group, while 40 cells give 40 per
  // line and one line.
  g.cells_per_line = std::min(total_cells, kMaxCellsPerLine);
  g.lengths = lengths;
  for (int length : lengths) g.break_length += length;
  return g;
}

int Geometry::text_start(int i) const {
  int start = 0;
  for (int k = 0; k < i; ++k) start += lengths[static_cast<size_t>(k)];
  return start;
}

std::string code_argument(const Geometry& g) {
  // For example, 40 cells, 40 per line, width 32 and two break variables give "0040040322"; a
  // field that needs more digits shifts the rest, and the cut keeps only ten characters.
  return core::format(kCodeFormat, g.total_cells, g.cells_per_line, g.width,
                      static_cast<int>(g.lengths.size()))
      .substr(0, 10);
}

std::string lengths_argument(const Geometry& g) {
  std::string s;
  for (int length : g.lengths) s += core::format(kLengthFormat, length).substr(0, 2);
  return s;
}

std::optional<Geometry> decode_geometry(std::string_view code, bool with_count,
                                        std::string_view lengths) {
  // With the count the code needs ten characters; without it, nine.
  if (code.size() < (with_count ? 10u : 9u)) return std::nullopt;
  Geometry g;
  g.total_cells = digits_value(code.substr(0, 4));
  g.cells_per_line = digits_value(code.substr(4, 3));
  g.width = digits_value(code.substr(7, 2));
  if (g.total_cells < 1 || g.cells_per_line < 1 || g.width != Geometry::kCellWidth)
    return std::nullopt;
  // Without the count, each pair of characters is one length: "0403" gives 4 and 3, and an odd
  // last character is ignored.
  int count = with_count ? digits_value(code.substr(9, 1)) : static_cast<int>(lengths.size() / 2);
  if (count < 1 || lengths.size() < static_cast<size_t>(2 * count)) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    int length = digits_value(lengths.substr(static_cast<size_t>(2 * i), 2));
    // "00" or a pair that is not all digits rejects the whole geometry.
    if (length < 1) return std::nullopt;
    g.lengths.push_back(length);
    g.break_length += length;
  }
  return g;
}

GroupReader::GroupReader(std::FILE* file, const Geometry& geometry)
    : geometry_(geometry),
      reader_(file),
      key_(static_cast<size_t>(geometry.break_length), ' '),
      cells_(static_cast<size_t>(geometry.total_cells), 0.0) {}

std::string_view GroupReader::text(int i) const {
  return std::string_view(key_).substr(
      static_cast<size_t>(geometry_.text_start(i)),
      static_cast<size_t>(geometry_.lengths[static_cast<size_t>(i)]));
}

bool GroupReader::next() {
  const int b = geometry_.break_length;
  const int width = geometry_.width;
  const int lines = geometry_.lines_per_group();
  // Cells are cleared first, so a cell that no line brings reads 0 and not the previous group's
  // value.
  std::fill(cells_.begin(), cells_.end(), 0.0);
  int filled = 0;
  std::string_view line;
  bool ended;
  for (int n = 0; n < lines; ++n) {
    if (!reader_.next(line, ended, kLineCapacity)) return false;  // partial group dropped
    if (n == 0) core::cut(key_.data(), line, 1, b);               // writes the NUL after the key
    // For example, with B = 7 and width 32, a line of 74 characters holds (74 - 7 - 3) / 32 = 2
    // cells; a line no longer than the key and line number gives none.
    long present = (static_cast<long>(line.size()) - b - 3) / width;
    if (present <= 0) continue;
    // Capping at the cells still missing keeps filled within total_cells.
    present = std::min<long>(present, geometry_.total_cells - filled);
    for (long k = 0; k < present; ++k) {
      // Positions count from 1, as in the cut above, so b + 4 is the first character past the key
      // and the 3-digit line number.
      int start = b + 4 + width * static_cast<int>(k);
      cells_[static_cast<size_t>(filled++)] = core::num_at(line, start, width);
    }
  }
  return true;
}

GroupWriter::GroupWriter(std::FILE* out, const Geometry& geometry, NonFinite non_finite)
    : out_(out),
      geometry_(geometry),
      non_finite_(non_finite),
      // The key, a line number of up to 11 characters, the cells, the line end and
      // the NUL that snprintf puts after the last cell.
      line_(static_cast<size_t>(geometry.break_length + kMaxLineNumber +
                                geometry.cells_per_line * Geometry::kCellWidth + 2)) {}

void GroupWriter::write(std::string_view key, const std::vector<double>& cells) {
  constexpr int w = Geometry::kCellWidth;
  const size_t b = static_cast<size_t>(geometry_.break_length);
  const int total = geometry_.total_cells;
  const int per_line = geometry_.cells_per_line;
  char* out = line_.data();
  // The key, blank-padded or cut to B characters, stays in the buffer for every line.
  size_t kept = std::min(key.size(), b);
  std::memcpy(out, key.data(), kept);
  // A key shorter than B is padded with blanks; a longer one is cut to B.
  std::memset(out + kept, ' ', b - kept);
  int next = 0;
  for (int n = 0; n < geometry_.lines_per_group(); ++n) {
    size_t len =
        b + static_cast<size_t>(std::snprintf(out + b, kMaxLineNumber + 1, kLineNumberFormat, n));
    for (int slot = 0; slot < per_line; ++slot, len += w) {
      if (next >= total) {
        // Slots past the last cell are filled with blanks, so every line keeps the same length.
        std::memset(out + len, ' ', w);
        continue;
      }
      double value = cells[static_cast<size_t>(next++)];
      int written = std::snprintf(out + len, w + 1, kCellFormat, value);
      // A value wider than 32 characters makes written differ from w; with kRefuse, inf or nan
      // also stop the run, though they fit.
      if (written != w || (non_finite_ == NonFinite::kRefuse && !std::isfinite(value)))
        core::fail(-1, std::string(kCellTooWide) + std::string(out, b) + "\n");
    }
    // The buffer was sized for the key, 11 line-number characters, every slot and two more, so the
    // line end always fits.
    out[len++] = '\n';
    std::fwrite(out, 1, len, out_);
  }
}

}  // namespace tabulate
