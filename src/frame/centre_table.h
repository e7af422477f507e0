// The centre table: nine processing centres, each a code letter and a display
// name, numbered 1 to 9. A data record names its centre by the letter in its
// column 3 (upper or lower case); a letter that matches no entry gives entry 9,
// "State", the default.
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
// Used by covermatch's page header and, later, by the imputation programs.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace frame {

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

  // 1-based number of the entry whose letter equals code (either case); 9 if none.
  int number_of(char code) const;
  // Display name of the entry for code.
  const std::string& name_of(char code) const { return names_[number_of(code) - 1]; }
  char letter(int number) const { return letters_[number - 1]; }
  const std::string& name(int number) const { return names_[number - 1]; }

 private:
  std::array<char, kEntries> letters_;
  std::array<std::string, kEntries> names_;
};

}  // namespace frame
