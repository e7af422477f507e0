/*
 * Holds the external file's records in memory for lookups by break texts. The constructor checks
 * every record's 2-digit count once, so find can rely on it. find bisects on the first E
 * characters and unpacks the fixed-width values into a 1-based array.
 */
#include "tables/external_values.h"

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tables/print_texts.h"

namespace tables {

namespace {
constexpr int kCountWidth = 2;
constexpr int kValueWidth = 15;
constexpr int kFirstValueSkip = 3;  // characters after the break texts
}  // namespace

ExternalValues::ExternalValues(core::LookupFile file, int key_length)
    : file_(std::move(file)), key_length_(key_length) {
  for (size_t i = 0; i < file_.size(); ++i) {
    std::string_view record = file_.line(i);
    // The count sits in the two columns right after the break texts: with E = 6 it is read from
    // columns 7 and 8.
    if (core::int_at(record, key_length_ + 1, kCountWidth) > kMaxValues) {
      std::string key(core::field(record, 1, key_length_));
      core::fail(-1, core::format(text::kExternTooManyValues, key.c_str()));
    }
  }
}

bool ExternalValues::find(std::string_view key, double* values) const {
  auto found =
      file_.find(key.substr(0, static_cast<size_t>(key_length_)), static_cast<size_t>(key_length_));
  if (!found) return false;
  std::string_view record = file_.line(*found);
  int count = core::int_at(record, key_length_ + 1, kCountWidth);
  // Value m starts at column E + 4 + 15(m - 1): with E = 6, value 1 starts at column 10 and value
  // 2 at column 25. Slots past the count are zeroed so no earlier record's values remain.
  for (int m = 1; m <= kMaxValues; ++m)
    values[m] =
        m <= count ? core::num_at(record, key_length_ + kFirstValueSkip + 1 + kValueWidth * (m - 1),
                                  kValueWidth)
                   : 0.0;
  return true;
}

}  // namespace tables
