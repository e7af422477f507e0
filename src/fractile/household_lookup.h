// Lookup files keyed by household: the class file of classpost and the "_minmax"
// file of extremepost, whose lines hold a 9-character household key (FSU number,
// segment, SSS, household number) at a fixed column.
//
// The file is held in memory (core::LookupFile) and searched by bisection over
// its lines, comparing the key with the line's key field (a field past the end of
// a short line reads as blanks). One-line files, lines of unequal length and CR LF
// line ends all work. The file must be sorted by the key for every household to be
// found; the order is not checked.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/lookup_file.h"

namespace fractile {

constexpr size_t kHouseholdKeyWidth = 9;

class HouseholdLookup {
 public:
  // nullopt if the file cannot be opened (the caller reports it).
  static std::optional<HouseholdLookup> open(const std::string& name, int key_column);
  static HouseholdLookup from_text(std::string text, int key_column);

  // The line holding key (9 characters), or nullopt.
  std::optional<std::string_view> find(std::string_view key) const;

 private:
  HouseholdLookup(core::LookupFile file, int key_column)
      : file_(std::move(file)), key_column_(key_column) {}
  core::LookupFile file_;
  int key_column_;
};

// Copies field (start, width) of line to to, blanks for its part past the end of line.
void copy_field(char* to, std::string_view line, int start, int width);

// The household key of a record: FSU number (5 characters from fsu_column), then
// segment, SSS and household number (4 characters from segment_column).
void household_key(char* key, std::string_view record, int fsu_column, int segment_column);

// The household keys of consecutive records, so that a household is looked up once:
// next() tells whether a record starts another household. The key before the first
// record is blanks, so records with a blank key at the start are not looked up.
class HouseholdKeys {
 public:
  HouseholdKeys(int fsu_column, int segment_column)
      : fsu_column_(fsu_column), segment_column_(segment_column) {}
  // Takes the record's key; true when it differs from the record before's.
  bool next(std::string_view record) {
    household_key(key_, record, fsu_column_, segment_column_);
    if (std::memcmp(key_, previous_, kHouseholdKeyWidth) == 0) return false;
    std::memcpy(previous_, key_, kHouseholdKeyWidth);
    return true;
  }
  std::string_view key() const { return {key_, kHouseholdKeyWidth}; }
  const char* c_str() const { return key_; }  // for the messages

 private:
  int fsu_column_, segment_column_;
  char key_[kHouseholdKeyWidth + 1] = "         ";
  char previous_[kHouseholdKeyWidth + 1] = "         ";
};

}  // namespace fractile
