// The centre table: nine processing centres, each a code letter and a display
// name, numbered 1 to 9, one table for the whole suite. A data record names its
// centre by a letter (upper or lower case): covermatch reads it from column 3 and
// takes entry 9, "State", when no entry matches; the imputation runs read the
// first character of the first data record and take entry 1 when none matches.
//
// The table is configuration of the installation, changeable without rebuilding:
// the text file "centre66.txt" in the working folder (shipped in share/round66/)
// overrides the built-in table when it exists. Its lines:
//   - lines that are empty or begin with "#" are comments;
//   - every other line is one entry, in order 1 to 9: the code letter in column 1,
//     one blank, then the display name (trailing blanks and a CR are dropped).
// A file that does not give exactly nine such entries stops the run with a
// message naming the file and the line, rather than running with half a table.
//
// Used by covermatch's page header and by the title line of the imputation runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

class CentreTable {
 public:
  static constexpr const char* kFileName = "centre66.txt";
  static constexpr int kEntries = 9;

  // The built-in table.
  CentreTable();
  // The table of kFileName in the working folder if it exists, else the built-in
  // one. Throws core::Failure (status 1) for a malformed file.
  static CentreTable load();
  // The table given by the text of a centre file (name is used in messages).
  static CentreTable parse(std::string_view text, const std::string& name);

  // 1-based number of the first entry whose letter equals code (either case), in
  // table order; 0 if none.
  int find(char code) const;
  // find(code), or 9 (the last entry) if none.
  int number_of(char code) const {
    int n = find(code);
    return n > 0 ? n : kEntries;
  }
  // Display name of the entry for code.
  const std::string& name_of(char code) const { return names_[number_of(code) - 1]; }
  char letter(int number) const { return letters_[number - 1]; }
  const std::string& name(int number) const { return names_[number - 1]; }

 private:
  std::array<char, kEntries> letters_;
  std::array<std::string, kEntries> names_;
};

}  // namespace core
