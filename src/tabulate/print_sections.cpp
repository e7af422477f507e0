/*
 * Reads the printing sections of a DEF file line by line, tracking which section the last header
 * opened, how many lines it declared and how many have been read under it. Each header first
 * closes the previous section with check_printing_lines, then resets the section, its declared
 * count and the read count. Body lines become break expressions, layout lines or descriptions
 * according to the open section, and each kind has its own cap, checked before the line is
 * appended. Lines outside a printing section are passed over.
 */
#include "tabulate/print_sections.h"

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tabulate/def_file.h"

namespace tabulate {

// Matching is by prefix, and substr clamps to the keyword's length: "LAYOUTS" opens the layout
// section, while "BX" is too short to equal "BXP" and opens none.
PrintingSection printing_section_of(std::string_view keyword) {
  if (keyword.substr(0, 3) == "BXP") return PrintingSection::kBxp;
  if (keyword.substr(0, 6) == "LAYOUT") return PrintingSection::kLayout;
  if (keyword.substr(0, 11) == "DESCRIPTION") return PrintingSection::kDescription;
  return PrintingSection::kNone;
}

void check_printing_lines(PrintingSection section, long long declared, long long read) {
  // The read count is never negative, so a declared count of 0 can never fail here, and neither
  // can a header that opened no printing section.
  if (section == PrintingSection::kNone || read >= declared) return;
  const char* plural = section == PrintingSection::kBxp      ? "Break-level Expressions"
                       : section == PrintingSection::kLayout ? "Layout lines"
                                                             : "Descriptions";
  core::fail(-1, core::format("Number of %s less than specification.\n", plural));
}

PrintSections read_print_sections(std::FILE* file) {
  using Open = PrintingSection;
  Open open = Open::kNone;
  long long declared = 0, read = 0;  // lines of the open section
  PrintSections out;
  DefLines lines(file);
  DefLine line;
  while (lines.next(line)) {
    std::string_view text = line.text;
    if (line.header) {
      check_printing_lines(open, declared, read);
      DefHeader header = parse_header(text);
      open = printing_section_of(header.keyword);
      // A missing or negative number becomes 0, so such a section asks for no lines.
      declared = header.has_number && header.number > 0 ? header.number : 0;
      read = 0;
      continue;
    }
    if (open != Open::kNone) ++read;
    switch (open) {
      case Open::kBxp: {
        // The cap is checked before appending, so 349 expressions are kept and the 350th line
        // fails.
        if (static_cast<int>(out.expressions.size()) >= PrintSections::kMaxBreakExpressions)
          core::fail(-1, "Too many Break-level Expressions\n");
        DefItems items(text);
        BreakExpression e;
        e.assignment = std::string(items[0]);
        if (items.size() > 1) e.dim1 = core::parse_int(items[1]);
        if (items.size() > 2) e.dim2 = core::parse_int(items[2]);
        out.expressions.push_back(std::move(e));
        break;
      }
      case Open::kLayout:
        if (static_cast<int>(out.layout.size()) >= PrintSections::kMaxLayout)
          core::fail(-1, "Too many Layout lines\n");
        out.layout.push_back({std::string(text), text.back(), line.ended});
        break;
      case Open::kDescription: {
        if (static_cast<int>(out.descriptions.size()) >= PrintSections::kMaxDescriptions)
          core::fail(-1, "Too many Descriptions\n");
        DefItems items(text);
        Description d;
        d.variable = std::string(items[0]);
        d.code = std::string(items[1]);
        if (items.size() > 2) {
          // The items are views into text, so the pointer difference is the third item's offset.
          // Taking the rest of the line from there keeps inner blanks: "SEX 1 Male  adult" gives
          // the text "Male  adult".
          size_t from = static_cast<size_t>(items[2].data() - text.data());
          d.text = std::string(text.substr(from));
        }
        out.descriptions.push_back(std::move(d));
        break;
      }
      case Open::kNone: break;
    }
  }
  // The last section has no following header to close it, so it is checked here, before the
  // missing-layout test.
  check_printing_lines(open, declared, read);
  if (out.layout.empty()) core::fail(-1, "Table layout Missing\n");
  return out;
}

}  // namespace tabulate
