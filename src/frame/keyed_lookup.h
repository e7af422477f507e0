// Sorted lookup files whose key is made of fields of the line: the estimate file
// of popsize (stratum key) and the multiplier file of weighpost (FSU number).
//
// The file is held in memory by core::LookupFile and searched by bisection over
// line numbers. Lines are fixed-width text; any field past the end of a short line
// reads as blanks, and CR LF or LF line ends, lines of unequal length and a file of
// one line all work. Because a bisection over an unsorted file silently misses
// keys, open() checks once that the keys never descend and stops the run with a
// clear message otherwise. Lines may repeat a key (a file holding urban and rural
// strata has blanks in the other sector's key columns) as long as they agree in
// the value fields the program takes from them; lines that disagree would make the
// answer depend on where the bisection lands, so they stop the run too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_width.h"
#include "core/lookup_file.h"

namespace frame {

using KeyField = core::ColumnSpan;  // a key or value field of a lookup line

// The key text of line: the fields in order, each padded with blanks.
std::string key_of(std::string_view line, const std::vector<KeyField>& fields);

class KeyedLookup {
 public:
  // Reads the file name; nullopt if it cannot be opened (the caller reports it).
  // Throws core::Failure (status 1) when a key is lower than the one before, or
  // repeats it with other value fields; the message names the file and the line.
  static std::optional<KeyedLookup> open(const std::string& name, std::vector<KeyField> key,
                                         std::vector<KeyField> value);
  static KeyedLookup from_text(std::string text, std::vector<KeyField> key,
                               std::vector<KeyField> value, const std::string& name = "lookup");

  // The line whose key equals key (as wide as the key fields together), or nullopt.
  std::optional<std::string_view> find(std::string_view key) const;
  size_t size() const { return file_.size(); }
  // Nothing but blanks and line ends (core::LookupFile::holds_no_text).
  bool holds_no_text() const { return file_.holds_no_text(); }

 private:
  KeyedLookup(core::LookupFile file, std::vector<KeyField> key,
              const std::vector<KeyField>& value, const std::string& name);
  // < 0, 0, > 0 as key sorts before, equals or sorts after the key fields of line.
  int compare(std::string_view key, std::string_view line) const;

  core::LookupFile file_;
  std::vector<KeyField> key_;
};

}  // namespace frame
