/*
 * Reads a DEF file into a Definition in one pass. Reader takes header and item lines from
 * DefLines, opens a section at each header and checks the section's line count when the next
 * header or the end of the file closes it. It builds variables, filters, transforms, frequency
 * classes and table items, compiling each expression against the variables read so far. NBRK only
 * sets break_count, and printing-section lines are only counted for check_printing_lines. Every
 * error ends the program through core::fail with status -1. The free functions list the items,
 * collect names taken as zero, sum the cells and compile class texts.
 */
#include "tabulate/definition.h"

#include <algorithm>
#include <string_view>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tabulate/def_file.h"
#include "tabulate/print_sections.h"

namespace tabulate {

namespace {

enum class Section {
  kNone, kVariable, kNbrk, kFilter, kTransform, kFreqClass, kScalar, kVector, kMatrix,
  kPrinting
};

struct SectionInfo {
  std::string_view keyword;
  Section section;
  const char* plural;  // as in "Number of %s exceeds specification."
  int capacity;
};

// Keywords are matched exactly after the "#". capacity bounds the header's number; the printing
// entries' capacity of 0 is never checked, because header returns for them before that test.
constexpr SectionInfo kSections[] = {
    {"VARIABLE", Section::kVariable, "Variables", DefCapacity::kVariables},
    {"NBRK", Section::kNbrk, "Break variables", DefCapacity::kBreakVariables},
    {"FILTER", Section::kFilter, "FILTERs", DefCapacity::kFilters},
    {"TRANSFORM", Section::kTransform, "Transformations", DefCapacity::kTransforms},
    {"FREQ-CLASS", Section::kFreqClass, "Freq-Classes", DefCapacity::kClasses},
    {"SCALAR", Section::kScalar, "Scalars", DefCapacity::kItems},
    {"VECTOR", Section::kVector, "Vectors", DefCapacity::kItems},
    {"MATRIX", Section::kMatrix, "Matrices", DefCapacity::kItems},
    {"BXP", Section::kPrinting, "", 0},
    {"LAYOUT", Section::kPrinting, "", 0},
    {"DESCRIPTION", Section::kPrinting, "", 0},
};

std::string str(std::string_view s) { return std::string(s); }

bool starts_with_digit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// Cuts a range bound at its first blank, "+", "-", "*" or "/" and converts it.
double range_bound(std::string_view text, bool oldest) {
  // Callers pass a text already cut at the dash between the bounds, so "n" stands for a minus
  // sign: "n3" gives -3 unless oldest is set, and "10+5" is cut to "10".
  size_t end = text.find_first_of(" +-*/");
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (!oldest && !text.empty() && text[0] == 'n') return -core::parse_real(text.substr(1));
  return core::parse_real(text);
}

class Reader {
 public:
  Reader(std::FILE* file, const ReaderOptions& options) : lines_(file), options_(options) {}

  Definition read() {
    DefLine line;
    // Item lines before any header and lines of the NBRK section are ignored.
    while (lines_.next(line)) {
      if (line.header) {
        header(line.text);
      } else if (section_ == Section::kPrinting) {
        ++read_;  // counted only: the printing reader reads them
      } else if (section_ != Section::kNone && section_ != Section::kNbrk) {
        item_line(line.text);
      }
    }
    // Checks the line count of the last section, which no later header closes.
    close_section();
    finish();
    return std::move(def_);
  }

 private:
  void header(std::string_view text) {
    DefHeader h = parse_header(text);
    const SectionInfo* info = nullptr;
    for (const SectionInfo& s : kSections)
      if (s.keyword == h.keyword) info = &s;
    // An unknown keyword, a header with no number, or a number of zero or less all give the same
    // message.
    if (info == nullptr || !h.has_number || h.number <= 0)
      core::fail(-1, "Invalid format definition\n");
    // A bad header is told before the shortfall of the section it closes.
    close_section();
    section_ = info->section;
    info_ = info;
    declared_ = static_cast<int>(h.number);
    read_ = 0;
    if (section_ == Section::kPrinting) return;
    if (section_ == Section::kNbrk) {
      if (h.number > DefCapacity::kBreakVariables)
        core::fail(-1, "Number of Break variables exceeds 6.\n");
      // Checked against the limit before the extra variables from the options are added: "#NBRK 2"
      // with one extra break variable gives a break_count of 3.
      def_.break_count = declared_ + options_.extra_break_variables;
      return;
    }
    if (h.number > info->capacity)
      core::fail(-1, core::format("Number of %s exceeds capacity %d.\n", info->plural,
                                  info->capacity));
    // A repeated section replaces the entries of the earlier one. VARIABLE and FREQ-CLASS may not
    // be replaced after lines that resolved names against them, because the indexes those lines
    // keep would then point into the new list.
    switch (section_) {
      case Section::kVariable:
        if (variables_used_)
          core::fail(-1, "VARIABLE section after lines that name variables\n");
        def_.variables.clear();
        break;
      case Section::kFilter: def_.filters.clear(); break;
      case Section::kTransform: def_.transforms.clear(); break;
      case Section::kFreqClass:
        if (classes_used_)
          core::fail(-1, "FREQ-CLASS section after lines that name classes\n");
        def_.classes.clear();
        break;
      case Section::kScalar: def_.scalars.clear(); break;
      case Section::kVector: def_.vectors.clear(); break;
      case Section::kMatrix: def_.matrices.clear(); break;
      default: break;
    }
  }

  // Ends the open section: it must hold as many lines as its header declared.
  void close_section() {
    // Printing sections have their count checked by check_printing_lines, not by the shortfall
    // test below.
    if (section_ == Section::kPrinting)
      check_printing_lines(printing_section_of(info_->keyword), declared_, read_);
    if (section_ == Section::kNone || section_ == Section::kNbrk ||
        section_ == Section::kPrinting) {
      section_ = Section::kNone;
      return;
    }
    // Only a shortfall is reported here; an excess is reported by item_line when the extra line
    // arrives.
    if (read_ < declared_)
      core::fail(-1, core::format("Number of %s less than specification.\n", info_->plural));
    // The insert_variables hook may add variables each time a VARIABLE section closes, before any
    // later section resolves names.
    if (section_ == Section::kVariable && options_.insert_variables)
      options_.insert_variables(def_.variables);
    section_ = Section::kNone;
  }

  void item_line(std::string_view text) {
    if (read_ >= declared_) {
      std::string msg = core::format("Number of %s exceeds specification.\n", info_->plural);
      // Only the scalar message adds the two counts, which are equal here, e.g. "3 3".
      if (section_ == Section::kScalar) msg += core::format("%d %d\n", read_, declared_);
      core::fail(-1, msg);
    }
    ++read_;
    DefItems items(text);
    switch (section_) {
      case Section::kVariable: variable(items); break;
      case Section::kFilter: filter(items); break;
      case Section::kTransform: transform(items); break;
      case Section::kFreqClass: freq_class(items); break;
      case Section::kScalar:
      case Section::kVector:
      case Section::kMatrix: table_item(items); break;
      default: break;
    }
  }

  void variable(const DefItems& items) {
    VariableSpec v;
    v.name = str(items[0]);
    if (v.name.size() > static_cast<size_t>(DefCapacity::kVariableName))
      core::fail(-1, "Variable name exceeds 15 characters : " + v.name + "\n");
    v.start = core::parse_int(items[1]);
    v.length = core::parse_int(items[2]);
    // starts_with_digit also rejects missing fields, since a missing item is an empty view. Start
    // must be at least 1 and length must lie between 1 and kMaxLength.
    if (!starts_with_digit(items[1]) || !starts_with_digit(items[2]) || v.start < 1 ||
        v.length < 1 || v.length > DefCapacity::kMaxLength)
      core::fail(-1, "Invalid Variable field : " + v.name + "\n");
    def_.variables.push_back(std::move(v));
  }

  Expression arithmetic(std::string_view item) {
    return Expression::arithmetic(item, def_.variables, options_.names);
  }
  Expression condition(std::string_view item) {
    return Expression::condition(item, def_.variables, options_.names);
  }

  void require(std::string_view arith, std::string_view cond, const char* section,
               std::string_view name) {
    // Both parts must be present; a line that ends early leaves them as empty views.
    if (arith.empty() || cond.empty())
      core::fail(-1, core::format("Missing ARITHMETIC or CONDITION in %s line : %s\n", section,
                                  str(name).c_str()));
  }

  void filter(const DefItems& items) {
    variables_used_ = true;
    // Each filter line holds one condition; items after the first are ignored.
    def_.filters.push_back(condition(items[0]));
  }

  // A plain variable name (no "^" or "~"), or -1.
  int plain_variable(std::string_view name) {
    // Names beginning with "^" or "~" never count as plain variables, so they cannot be transform
    // targets or class variables.
    if (!name.empty() && (name[0] == '^' || name[0] == '~')) return -1;
    return find_name(def_.variables, name, options_.names);
  }

  void transform(const DefItems& items) {
    variables_used_ = true;
    Transform t;
    t.target = plain_variable(items[0]);
    if (t.target < 0)
      core::fail(-1, "Unrecognised Variable in LHS of transformation : " + str(items[0]) + "\n");
    require(items[1], items[2], "TRANSFORM", items[0]);
    t.arithmetic = arithmetic(items[1]);
    t.condition = condition(items[2]);
    def_.transforms.push_back(std::move(t));
  }

  void freq_class(const DefItems& items) {
    variables_used_ = true;
    FreqClass fc;
    fc.name = str(items[0]);
    // The class count is checked first, before the refusals of our own.
    long long n = core::parse_int(items[2]);
    // The bound comes from the build through the options, and is tested before the name length and
    // the other checks.
    if (n > options_.max_classes) core::fail(-1, "No. of Classes exceeds MAXGROUP\n");
    if (fc.name.size() > static_cast<size_t>(DefCapacity::kClassName))
      core::fail(-1, "Freq-Class name exceeds 15 characters : " + fc.name + "\n");
    fc.variable = plain_variable(items[1]);
    if (fc.variable < 0)
      core::fail(-1, "Unrecognised Variable in Freq-Class : " + str(items[1]) + "\n");
    if (n < 1) core::fail(-1, "Invalid number of classes in Freq-Class : " + fc.name + "\n");
    // A line must hold the name, the variable, the count and n class texts, so n=4 needs at least
    // seven items; further items are ignored.
    if (items.size() < 3 + n)
      core::fail(-1, "Missing class texts in Freq-Class : " + fc.name + "\n");
    for (int k = 0; k < n; ++k) fc.texts.push_back(str(items[3 + k]));
    compile_classes(fc, options_.oldest_class_rules);
    def_.classes.push_back(std::move(fc));
  }

  int class_named(std::string_view name) {
    int c = find_name(def_.classes, name, options_.names);
    if (c < 0) core::fail(-1, "Bad CLASS name: " + str(name) + "\n");
    return c;
  }

  void table_item(const DefItems& items) {
    variables_used_ = true;
    TableItem t;
    t.name = str(items[0]);
    // next is the index of the arithmetic item: 1 for a scalar, 3 for a vector, 5 for a matrix.
    // Each given dimension must equal the text count of its class.
    int next = 1;  // the item after the name and the class part
    const char* section = "SCALAR";
    if (section_ == Section::kVector) {
      section = "VECTOR";
      classes_used_ = true;
      t.kind = ItemKind::kVector;
      t.row_class = class_named(items[1]);
      t.dim1 = core::parse_int(items[2]);
      if (t.dim1 != static_cast<int>(def_.classes[t.row_class].texts.size()))
        core::fail(-1, "Wrong Dimension1\n");
      next = 3;
    } else if (section_ == Section::kMatrix) {
      section = "MATRIX";
      classes_used_ = true;
      t.kind = ItemKind::kMatrix;
      t.row_class = class_named(items[1]);
      t.col_class = class_named(items[2]);
      t.dim1 = core::parse_int(items[3]);
      t.dim2 = core::parse_int(items[4]);
      if (t.dim1 != static_cast<int>(def_.classes[t.row_class].texts.size()))
        core::fail(-1, "Wrong Dimension2\n");
      if (t.dim2 != static_cast<int>(def_.classes[t.col_class].texts.size()))
        core::fail(-1, "Wrong Dimension3\n");
      next = 5;
    }
    // Checked after the class names and dimensions, whose messages come first.
    if (t.name.size() > static_cast<size_t>(DefCapacity::kItemName))
      core::fail(-1, "Table item name exceeds 9 characters : " + t.name + "\n");
    require(items[next], items[next + 1], section, items[0]);
    t.arithmetic = arithmetic(items[next]);
    t.condition = condition(items[next + 1]);
    std::string_view dec = items[next + 2];
    // A missing decimals item, or one that does not start with a digit, gives 0 decimals.
    t.decimals = starts_with_digit(dec) ? core::parse_int(dec) : 0;
    auto& list = section_ == Section::kScalar   ? def_.scalars
                 : section_ == Section::kVector ? def_.vectors
                                                : def_.matrices;
    list.push_back(std::move(t));
  }

  void finish() {
    int items = static_cast<int>(def_.scalars.size() + def_.vectors.size() +
                                 def_.matrices.size());
    // Checked once, after all sections, because table items may come from three sections.
    // total_cells caps its sum at 1000000, which still exceeds kCells.
    if (items > DefCapacity::kItems) core::fail(-1, "Number of table items exceeds 299.\n");
    if (def_.total_cells() > DefCapacity::kCells)
      core::fail(-1, "Number of cells exceeds 9999.\n");
  }

  DefLines lines_;
  const ReaderOptions& options_;
  Definition def_;
  Section section_ = Section::kNone;
  const SectionInfo* info_ = nullptr;
  int declared_ = 0;
  int read_ = 0;
  bool variables_used_ = false;
  bool classes_used_ = false;
};

}  // namespace

// The order is scalars, vectors, matrices; the pointers stay valid only while those lists are not
// changed.
std::vector<const TableItem*> Definition::items() const {
  std::vector<const TableItem*> all;
  for (const auto* list : {&scalars, &vectors, &matrices})
    for (const TableItem& t : *list) all.push_back(&t);
  return all;
}

// Each name is kept once, in the order first met: filters, then transforms, then table items.
std::vector<std::string> names_taken_as_zero(const Definition& def) {
  std::vector<std::string> names;
  auto add = [&](const Expression& e) {
    for (const std::string& name : e.names_taken_as_zero())
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const Expression& f : def.filters) add(f);
  for (const Transform& t : def.transforms) {
    add(t.arithmetic);
    add(t.condition);
  }
  for (const TableItem* t : def.items()) {
    add(t->arithmetic);
    add(t->condition);
  }
  return names;
}

int Definition::total_cells() const {
  long long total = 0;
  // Products are summed in long long, so a matrix of 3 by 4 adds 12 without int overflow.
  for (const auto* list : {&scalars, &vectors, &matrices})
    for (const TableItem& t : *list) total += static_cast<long long>(t.dim1) * t.dim2;
  return total > 1000000 ? 1000000 : static_cast<int>(total);
}

void compile_classes(FreqClass& fc, bool oldest_rules) {
  // The first text alone decides the mode: if it holds a "-", every text is read as a range, and a
  // range text without a dash gets an upper bound of 0.
  fc.ranges = !fc.texts.empty() && fc.texts[0].find('-') != std::string::npos;
  fc.lower_inclusive = oldest_rules;
  // The lists are cleared so that compiling a class again does not append to its old bounds and
  // codes.
  fc.lower.clear();
  fc.upper.clear();
  fc.codes.clear();
  for (const std::string& text : fc.texts) {
    std::string_view t = text;
    if (fc.ranges) {
      size_t dash = t.find('-');
      fc.lower.push_back(range_bound(t.substr(0, dash), oldest_rules));
      fc.upper.push_back(dash == std::string_view::npos
                             ? 0.0
                             : range_bound(t.substr(dash + 1), oldest_rules));
      continue;
    }
    std::vector<std::string> codes;
    size_t from = 0;
    for (;;) {
      size_t comma = t.find(',', from);
      std::string code(t.substr(from, comma == std::string_view::npos ? comma : comma - from));
      // Each "b" in a code becomes a blank; under the oldest rules only codes made entirely of "b"
      // are changed. Example: "ab,bb" gives "a " and "  ", or under the oldest rules "ab" and "
      // ".
      bool all_b = !code.empty() && code.find_first_not_of('b') == std::string::npos;
      if (!oldest_rules || all_b)
        for (char& c : code)
          if (c == 'b') c = ' ';
      codes.push_back(std::move(code));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    fc.codes.push_back(std::move(codes));
  }
}

Definition read_definition(std::FILE* file, const ReaderOptions& options) {
  // The Reader keeps a reference to options and lives only for this call.
  return Reader(file, options).read();
}

}  // namespace tabulate
