#include "tabulate/print_sections.h"

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tabulate/def_file.h"

namespace tabulate {

PrintSections read_print_sections(std::FILE* file) {
  enum class Open { kNone, kBxp, kLayout, kDescription } open = Open::kNone;
  PrintSections out;
  DefLines lines(file);
  DefLine line;
  while (lines.next(line)) {
    std::string_view text = line.text;
    if (line.header) {
      std::string_view word = parse_header(text).keyword;
      if (word.substr(0, 3) == "BXP") open = Open::kBxp;
      else if (word.substr(0, 6) == "LAYOUT") open = Open::kLayout;
      else if (word.substr(0, 11) == "DESCRIPTION") open = Open::kDescription;
      else open = Open::kNone;
      continue;
    }
    switch (open) {
      case Open::kBxp: {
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
          size_t from = static_cast<size_t>(items[2].data() - text.data());
          d.text = std::string(text.substr(from));
        }
        out.descriptions.push_back(std::move(d));
        break;
      }
      case Open::kNone: break;
    }
  }
  if (out.layout.empty()) core::fail(-1, "Table layout Missing\n");
  return out;
}

}  // namespace tabulate
