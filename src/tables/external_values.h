// The external file of the printer: values per break combination that break-level
// expressions refer to as EXVAL01, EXVAL02, ...
//
// Each record holds the break texts of the first k break variables (E characters),
// a 2-digit count and the values, 15 characters each; value m is read from the 15
// characters that start 3 + 15 x (m - 1) characters after the break texts. Records
// are sorted on their break texts; the file is held in memory and searched by
// bisection over its records (core::LookupFile).
#pragma once

#include <string>
#include <string_view>

#include "core/lookup_file.h"

namespace tables {

class ExternalValues {
 public:
  static constexpr int kMaxValues = 29;

  // Takes the file's records and the key length E. A record whose count is above 29
  // stops with "Too many values in External-file record : %s\n" (status -1).
  ExternalValues(core::LookupFile file, int key_length);

  // Finds the record whose first E characters equal those of key; on success fills
  // values[1..29] (values past the record's count are 0) and returns true.
  bool find(std::string_view key, double* values) const;

 private:
  core::LookupFile file_;
  int key_length_;
};

}  // namespace tables
