/*
 * Builds the nine-entry centre table, either from the built-in letters and names or from the text
 * of a centre file, and looks a code letter up without regard to case. load reads the whole file
 * into one string and passes it to parse. parse starts from a built-in table and overwrites its
 * entries in file order, failing at the first bad line. A malformed file stops the run rather than
 * leaving a partly replaced table.
 */
#include "core/centre_table.h"

#include <cctype>
#include <cstdio>

#include "core/failure.h"
#include "core/files.h"

namespace core {

namespace {
struct Entry {
  char letter;
  const char* name;
};
constexpr Entry kBuiltIn[CentreTable::kEntries] = {
    {'N', "North"}, {'S', "South"},   {'E', "East"},  {'W', "West"},  {'C', "Central"},
    {'H', "Hills"}, {'I', "Islands"}, {'K', "Coast"}, {'Z', "State"},
};

// The cast through unsigned char is needed because toupper is undefined for negative char values.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

CentreTable::CentreTable() {
  for (int i = 0; i < kEntries; ++i) {
    letters_[i] = kBuiltIn[i].letter;
    names_[i] = kBuiltIn[i].name;
  }
}

CentreTable CentreTable::parse(std::string_view text, const std::string& name) {
  CentreTable table;
  int count = 0;
  int line_number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no line end left, the rest is the last line and text becomes empty, which ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // This is tested before storing, so a tenth entry fails at its own line and never writes past
    // the arrays.
    if (count == kEntries) {
      fail(1, format("Centre file %s: more than %d entries (line %d)\n", name.c_str(), kEntries,
                     line_number));
    }
    // The rule is letter, blank, name: "N North" passes, "NX" and " N" fail, and a lone "N" gives
    // an empty name.
    if (line[0] == ' ' || (line.size() > 1 && line[1] != ' ')) {
      fail(1,
           format("Centre file %s: line %d is not \"letter name\"\n", name.c_str(), line_number));
    }
    table.letters_[count] = line[0];
    table.names_[count] = std::string(line.size() > 2 ? line.substr(2) : std::string_view());
    ++count;
  }
  if (count != kEntries) {
    fail(1, format("Centre file %s: %d entries, %d needed\n", name.c_str(), count, kEntries));
  }
  return table;
}

CentreTable CentreTable::load() {
  core::InputFile in(kFileName, "rb");
  // A missing file, or a folder (which InputFile does not open), leaves the built-in table.
  if (!in) return CentreTable();
  std::string text;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) text.append(chunk, got);
  return parse(text, kFileName);
}

int CentreTable::find(char code) const {
  for (int i = 0; i < kEntries; ++i)
    if (upper(letters_[i]) == upper(code)) return i + 1;
  return 0;
}

}  // namespace core
