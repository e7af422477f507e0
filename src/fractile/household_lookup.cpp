/*
 * Looks up a household's line in an in-memory lookup file and builds household keys from
 * fixed-width record fields. find hands file_.search a comparison of the key against the
 * 9-character key field of each line it probes, and returns the text of the line it lands on.
 */
#include "fractile/household_lookup.h"

#include <cstring>

#include "core/fixed_width.h"

namespace fractile {

std::optional<HouseholdLookup> HouseholdLookup::open(const std::string& name, int key_column) {
  std::optional<core::LookupFile> file = core::LookupFile::open(name);
  if (!file) return std::nullopt;
  return HouseholdLookup(std::move(*file), key_column);
}

HouseholdLookup HouseholdLookup::from_text(std::string text, int key_column) {
  return HouseholdLookup(core::LookupFile::from_text(std::move(text)), key_column);
}

std::optional<std::string_view> HouseholdLookup::find(std::string_view key) const {
  std::optional<size_t> at = file_.search([&](std::string_view line) {
    // The field is blank-padded to exactly 9 characters and not NUL-terminated; memcmp reads 9
    // characters of key, so key must hold at least 9.
    char field[kHouseholdKeyWidth];
    copy_field(field, line, key_column_, kHouseholdKeyWidth);
    int c = std::memcmp(key.data(), field, kHouseholdKeyWidth);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  });
  if (!at) return std::nullopt;
  return file_.line(*at);
}

void copy_field(char* to, std::string_view line, int start, int width) {
  std::string_view part = core::field(line, start, width);
  if (!part.empty()) std::memcpy(to, part.data(), part.size());
  std::memset(to + part.size(), ' ', static_cast<size_t>(width) - part.size());
}

void household_key(char* key, std::string_view record, int fsu_column, int segment_column) {
  // 5 + 4 = 9 characters fill key exactly; no terminator is written.
  copy_field(key, record, fsu_column, 5);
  copy_field(key + 5, record, segment_column, 4);
}

}  // namespace fractile
