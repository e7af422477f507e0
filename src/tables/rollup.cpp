/*
 * Collapses one break variable of a sorted accumulation file by streaming its groups and summing
 * neighbours whose other break texts agree. same_run compares the texts by walking the geometry's
 * lengths with a running offset. write_run emits the held key with variable r's text overwritten
 * by "Z"s, then clears the sums for the next run.
 */
#include "tables/rollup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tables {

using tabulate::Geometry;

namespace {

constexpr char kAllValues = 'Z';  // a break text of "Z" characters stands for all values

// True when the texts of every break variable but r agree.
bool same_run(std::string_view a, std::string_view b, const Geometry& g, int r) {
  int start = 0;
  for (int i = 0; i < static_cast<int>(g.lengths.size()); ++i) {
    size_t len = static_cast<size_t>(g.lengths[static_cast<size_t>(i)]);
    if (i != r &&
        a.substr(static_cast<size_t>(start), len) != b.substr(static_cast<size_t>(start), len))
      return false;
    start += static_cast<int>(len);
  }
  return true;
}

}  // namespace

long roll_up(std::FILE* in, std::FILE* out, const Geometry& geometry, int r) {
  tabulate::GroupReader reader(in, geometry);
  tabulate::GroupWriter writer(out, geometry, tabulate::GroupWriter::NonFinite::kWrite);
  std::vector<double> sums(static_cast<size_t>(geometry.total_cells), 0.0);
  std::string previous(static_cast<size_t>(geometry.break_length), ' ');
  const size_t r_start = static_cast<size_t>(geometry.text_start(r));
  const size_t r_length = static_cast<size_t>(geometry.lengths[static_cast<size_t>(r)]);

  std::string key;
  auto write_run = [&] {
    key.assign(previous);
    key.replace(r_start, r_length, r_length, kAllValues);
    writer.write(key, sums);
    std::fill(sums.begin(), sums.end(), 0.0);
  };

  long groups = 0;
  while (reader.next()) {
    ++groups;
    // The first group is not compared, because the blank previous key belongs to no run. With
    // lengths 2, 3 and r = 1, keys AA001, AA002, AB001 give AAZZZ holding the first two summed,
    // then ABZZZ at the end.
    if (groups > 1 && !same_run(reader.key(), previous, geometry, r)) write_run();
    const std::vector<double>& cells = reader.cells();
    for (size_t k = 0; k < sums.size(); ++k) sums[k] += cells[k];
    previous.assign(reader.key());
  }
  // The last run is flushed here; an input with no whole group writes nothing.
  if (groups > 0) write_run();
  return groups;
}

}  // namespace tables
