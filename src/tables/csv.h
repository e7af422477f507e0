// Comma-separated values for spreadsheets and scripts (the tables as CSV beside a
// print file).
//
// RFC 4180 fields: separated by commas; a field that holds a comma, a double quote,
// a carriage return or line feed, or that begins or ends with a blank, is enclosed
// in double quotes, a double quote inside it written twice. Rows end with a line
// feed, as every file of the suite. The text is UTF-8: valid UTF-8 sequences are
// copied, any other byte (a description typed in an 8-bit code page) is taken as
// Latin-1 and written as its UTF-8 form, so the file always reads as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tables {

// The CSV file of a print file: its name + ".csv", in its folder.
std::string csv_name(const std::string& print_file);

// Builds one row at a time.
class CsvRow {
 public:
  void clear() {
    row_.clear();
    fields_ = 0;
  }
  // Appends one field (quoted and made UTF-8 as above).
  void field(std::string_view text);
  void field(int number);
  // The row with its line end.
  const std::string& end();

 private:
  std::string row_;
  int fields_ = 0;
};

}  // namespace tables
