/*
 * Carries a standard-error computation through three programs linked by a sixteen-line "baseinfo"
 * that run_spread3 writes and the other two read. run_spread3 reads the eight-line description and
 * a ninth line of MULT flags, and classifies MULT items as totals or ratios with classify_items.
 * It then computes the break-level expressions on each group, leaving ratio definitions out, and
 * sends all-strata groups to the estimates file and the rest to the output. run_spread4 turns each
 * subsample group into its difference from its stratum's combined group and follows them with a
 * replicate count. run_spread5 sums squared relative deviations per cell and prints 100 times
 * their square root.
 */
#include "tables/error_chain.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/lookup_file.h"
#include "core/output_policy.h"
#include "tables/external_values.h"
#include "tables/print_run.h"
#include "tables/print_texts.h"
#include "tables/spread_texts.h"
#include "tabulate/acum_record.h"
#include "tabulate/print_sections.h"

namespace tables {

namespace {

constexpr int kNameSlice = 10;
constexpr int kCountSlice = 5;
constexpr int kChainLines = 16;
// A stratum text made only of this letter marks a group over all strata.
constexpr char kAll = 'Z';

[[noreturn]] void format_error() { core::fail(-1, text::kBaseInfoFormatError); }

// Returns true for an empty text as well, as std::all_of does.
bool all_of(std::string_view t, char c) {
  return std::all_of(t.begin(), t.end(), [c](char x) { return x == c; });
}

std::string name_at(std::string_view line, int i) {
  std::string_view name = core::field(line, kNameSlice * i + 1, kNameSlice);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) format_error();
  return std::string(name);
}

// Reads count lines of at most BaseInfo::kLineCapacity - 1 characters.
std::vector<std::string> read_lines(std::FILE* file, int count) {
  core::LineReader reader(file);
  std::vector<std::string> lines;
  std::string_view line;
  bool ended;
  for (int i = 0; i < count; ++i) {
    if (!reader.next(line, ended, BaseInfo::kLineCapacity - 1)) format_error();
    lines.emplace_back(line);
  }
  return lines;
}

// The geometry of CODE with the lengths of info; a malformed CODE gets the usage.
tabulate::Geometry geometry_of(const std::string& code, const BaseInfo& info, const char* usage) {
  // The break lengths come from baseinfo, not from CODE.
  std::optional<tabulate::Geometry> g =
      tabulate::decode_geometry(code, false, info.lengths_argument());
  if (!g) core::fail(-1, usage);
  return *g;
}

void check_code(const std::string& code, const char* usage) {
  // Checks CODE's cell fields alone, with one break of length 1, so a malformed CODE stops with
  // the usage before any file is opened.
  if (!tabulate::decode_geometry(code, false, "01")) core::fail(-1, usage);
}

int break_named(const BaseInfo& info, const char* name) {
  // A break the chain needs but baseinfo lacks is a format error.
  int i = info.find_break(name);
  if (i < 0) format_error();
  return i;
}

// Reads the sixteen-line "baseinfo" (Base-Info file open error when it is missing).
BaseInfo open_chain_baseinfo(std::vector<ItemClass>& items) {
  core::InputFile base(spread_text::kBaseInfo);
  if (!base) core::fail(1, spread_text::kBaseInfoOpenError);
  return read_chain_baseinfo(base.get(), items);
}

tabulate::PrintSections open_sections(const std::string& def_file) {
  core::InputFile def(def_file);
  if (!def) core::fail(1, text::kDefinitionOpenError);
  return tabulate::read_print_sections(def.get());
}

}  // namespace

void classify_items(const BaseInfo& info, const BreakExpressions& expressions,
                    const std::vector<TablePrinter::CellField>& fields,
                    std::vector<ItemClass>& items, std::vector<bool>& ratio_definitions) {
  using Operand = BreakExpressions::Operand;
  const auto& exprs = expressions.expressions();
  // Every expression starts as not a ratio definition; only one that makes an item a ratio gets
  // flagged.
  ratio_definitions.assign(exprs.size(), false);
  // Only cells of items whose MULT flag is 1 can be a ratio's numerator or denominator.
  auto flagged = [&](const Operand& op) {
    return op.kind == Operand::kCell && items[static_cast<size_t>(op.item)].mult == 1;
  };
  auto subscript = [](int s) { return s == 0 ? spread_text::kOwnSubscript : s; };
  // A dimension of 1 accepts any subscript; otherwise the printed cell's subscript must lie within
  // the expression's repetitions.
  auto inside = [](int s, int dim) { return dim == 1 || (s >= 1 && s <= dim); };
  for (const TablePrinter::CellField& f : fields) {
    ItemClass& item = items[static_cast<size_t>(f.item)];
    // Expressions are scanned from the last one back, and the scan ends once the item has a type,
    // so only the last expression targeting the item decides; an item already typed by an earlier
    // field is not looked at again.
    for (size_t x = exprs.size(); x-- > 0 && item.type == ItemClass::kNone;) {
      const BreakExpressions::Expression& e = exprs[x];
      if (e.target.item != f.item) continue;
      const int n = static_cast<int>(e.operands.size());
      const Operand* num = nullptr;
      const Operand* den = nullptr;
      // The first "/" with a flagged operand on each side, within its own product term, makes the
      // ratio.
      for (int k = 0; k + 1 < n && num == nullptr; ++k) {
        if (e.operators[static_cast<size_t>(k)] != '/') continue;
        const Operand* left = nullptr;
        // Leftward, operand j is tried, then operator j - 1 is crossed unless it is "+" or "-",
        // which end the term. In "R=A*B/C" with only A and C flagged, "/" is operator 1: B fails,
        // "*" is crossed and A is taken; rightward C is taken.
        for (int j = k; j >= 0; --j) {  // operand j stands left of operator j
          if (flagged(e.operands[static_cast<size_t>(j)])) {
            left = &e.operands[static_cast<size_t>(j)];
            break;
          }
          if (j == 0) break;
          char op = e.operators[static_cast<size_t>(j - 1)];
          if (op == '+' || op == '-') break;
        }
        const Operand* right = nullptr;
        for (int j = k + 1; j < n; ++j) {
          if (flagged(e.operands[static_cast<size_t>(j)])) {
            right = &e.operands[static_cast<size_t>(j)];
            break;
          }
          if (j + 1 >= n) break;
          char op = e.operators[static_cast<size_t>(j)];
          if (op == '+' || op == '-') break;
        }
        if (left != nullptr && right != nullptr && inside(f.s1, e.dim1) && inside(f.s2, e.dim2)) {
          num = left;
          den = right;
        }
      }
      // Numerator and denominator are stored as item codes (kItemCodeBase plus the item number),
      // and a running subscript as kOwnSubscript.
      if (num != nullptr) {
        item.type = ItemClass::kRatio;
        item.numerator = spread_text::kItemCodeBase + num->item;
        item.num_s1 = subscript(num->s1);
        item.num_s2 = subscript(num->s2);
        item.denominator = spread_text::kItemCodeBase + den->item;
        item.den_s1 = subscript(den->s1);
        item.den_s2 = subscript(den->s2);
        item.mult = 1;
        // A flagged expression is skipped by spread3's compute, so the ratio's cells keep what the
        // input brought.
        ratio_definitions[x] = true;
      } else {
        // The last expression targeting the item has no usable "/", so the item is a total.
        item.type = ItemClass::kTotal;
      }
    }
  }
  // MULT items that no printed field has typed become totals of their own cells.
  for (size_t i = 0; i < items.size(); ++i) {
    ItemClass& item = items[i];
    if (item.type != ItemClass::kNone || item.mult != 1) continue;
    item.type = ItemClass::kTotal;
    item.numerator = spread_text::kItemCodeBase + static_cast<int>(i);
    item.num_s1 = item.num_s2 = spread_text::kOwnSubscript;
  }
  (void)info;
}

std::string chain_baseinfo_text(const BaseInfo& info, const std::vector<ItemClass>& items) {
  int counts[3] = {0, 0, 0};
  // counts is indexed by Kind: scalars, vectors, matrices.
  for (const TableItem& t : info.items()) ++counts[t.kind];
  // Sixteen lines in all: the counts, the break names, the break lengths and the item names, then
  // one row each of item codes, dim1, dim2, decimals, MULT, type, numerator and its two
  // subscripts, and denominator and its two subscripts.
  std::string s = core::format(spread_text::kCounts, static_cast<int>(info.breaks().size()),
                               counts[0], counts[1], counts[2]);
  for (const BreakVariable& b : info.breaks())
    s += core::format(spread_text::kName, b.name.c_str());
  s += "\n";
  for (const BreakVariable& b : info.breaks()) s += core::format(spread_text::kNumber, b.length);
  s += "\n";
  for (const TableItem& t : info.items()) s += core::format(spread_text::kName, t.name.c_str());
  s += "\n";
  const auto& all = info.items();
  auto row = [&](auto value) {
    for (size_t i = 0; i < all.size(); ++i) s += core::format(spread_text::kNumber, value(i));
    s += "\n";
  };
  row([&](size_t i) { return spread_text::kItemCodeBase + static_cast<int>(i); });
  row([&](size_t i) { return all[i].dim1; });
  row([&](size_t i) { return all[i].dim2; });
  row([&](size_t i) { return all[i].decimals; });
  row([&](size_t i) { return items[i].mult; });
  row([&](size_t i) { return items[i].type; });
  row([&](size_t i) { return items[i].numerator; });
  row([&](size_t i) { return items[i].num_s1; });
  row([&](size_t i) { return items[i].num_s2; });
  row([&](size_t i) { return items[i].denominator; });
  row([&](size_t i) { return items[i].den_s1; });
  row([&](size_t i) { return items[i].den_s2; });
  return s;
}

BaseInfo read_chain_baseinfo(std::FILE* file, std::vector<ItemClass>& items) {
  const std::vector<std::string> lines = read_lines(file, kChainLines);
  // The counts sit in 5-column slices and every other number in 10-column slices; the row of item
  // codes is not read back.
  auto count = [&](int i) { return core::int_at(lines[0], kCountSlice * i + 1, kCountSlice); };
  auto number = [&](int line, int i) {
    return core::int_at(lines[static_cast<size_t>(line)], kNameSlice * i + 1, kNameSlice);
  };
  const int breaks = count(0), scalars = count(1), vectors = count(2), matrices = count(3);
  // Only the counts are checked here; lengths, dimensions, decimals and the total of cells are
  // checked by BaseInfo::of, and the classification numbers are taken as read.
  if (breaks < 1 || breaks > BaseInfo::kMaxBreaks || scalars < 0 || vectors < 0 || matrices < 0 ||
      scalars + vectors + matrices > (BaseInfo::kLineCapacity - 1) / kNameSlice)
    format_error();
  std::vector<BreakVariable> bv;
  for (int i = 0; i < breaks; ++i) bv.push_back({name_at(lines[1], i), number(2, i)});
  std::vector<TableItem> tv;
  const int n = scalars + vectors + matrices;
  // items gets one entry per table item, in the same order as the items of the returned BaseInfo.
  items.assign(static_cast<size_t>(n), ItemClass{});
  for (int i = 0; i < n; ++i) {
    TableItem t;
    t.name = name_at(lines[3], i);
    t.kind = i < scalars             ? TableItem::kScalar
             : i < scalars + vectors ? TableItem::kVector
                                     : TableItem::kMatrix;
    t.dim1 = number(5, i);
    t.dim2 = number(6, i);
    t.decimals = number(7, i);
    tv.push_back(std::move(t));
    ItemClass& c = items[static_cast<size_t>(i)];
    c.mult = number(8, i);
    c.type = number(9, i);
    c.numerator = number(10, i);
    c.num_s1 = number(11, i);
    c.num_s2 = number(12, i);
    c.denominator = number(13, i);
    c.den_s1 = number(14, i);
    c.den_s2 = number(15, i);
  }
  return BaseInfo::of(std::move(bv), std::move(tv));
}

// ---- spread3

void run_spread3(const SpreadArgs& args) {
  check_code(args.code, spread_text::kUsage3);
  for (const std::string& out :
       {args.output, std::string(spread_text::kEstimates), std::string(spread_text::kBaseInfo)})
    core::refuse_overwrite(out, {args.def_file, args.input});

  BaseInfo info;
  std::vector<ItemClass> items;
  {
    core::InputFile base(spread_text::kBaseInf);
    if (!base) core::fail(1, spread_text::kBaseInfoOpenError);
    // BaseInfo::read takes only eight lines, so the file is opened again below for the ninth.
    info = BaseInfo::read(base.get());
  }
  {
    // The ninth line: the "MULT" flag of every item.
    core::InputFile base(spread_text::kBaseInf);
    if (!base) core::fail(1, spread_text::kBaseInfoOpenError);
    const std::vector<std::string> lines = read_lines(base.get(), 9);
    items.assign(info.items().size(), ItemClass{});
    for (size_t i = 0; i < items.size(); ++i)
      items[i].mult = core::int_at(lines[8], kCountSlice * static_cast<int>(i) + 1, kCountSlice);
  }
  const tabulate::Geometry geometry = geometry_of(args.code, info, spread_text::kUsage3);
  const int stratum = break_named(info, spread_text::kStratumName);
  const int subsample = break_named(info, spread_text::kSubsampleName);

  const tabulate::PrintSections sections = open_sections(args.def_file);
  BreakExpressions expressions(sections.expressions, info);
  std::vector<bool> ratio_definitions;
  {
    // A printer without outputs, built only for the list of cells the DEF file prints.
    TablePrinter layout(info, sections, nullptr, nullptr);
    classify_items(info, expressions, layout.cell_fields(), items, ratio_definitions);
  }
  {
    // The sixteen-line baseinfo is written before any group is read; spread4 and spread5 read it
    // back.
    core::OutputFile base(spread_text::kBaseInfo);
    if (!base) core::fail(1, spread_text::kLastBaseInfoOpenError);
    base.write(chain_baseinfo_text(info, items));
    if (!base.close()) core::fail(1, spread_text::kLastBaseInfoOpenError);
  }

  core::InputFile input(args.input);
  if (!input) core::fail(1, text::kInputOpenError);
  core::OutputFile ssfile(args.output);
  if (!ssfile) core::fail(1, text::kOutOpenError);
  core::OutputFile estimates(spread_text::kEstimates);
  if (!estimates) core::fail(1, text::kOutOpenError);
  std::optional<ExternalValues> external;
  // The external file is opened only when some expression uses EXVAL.
  if (expressions.uses_external()) {
    auto file = core::LookupFile::open(spread_text::kExternal);
    if (!file) core::fail(1, spread_text::kExternOpenError);
    // Searched on the DEF file's break texts (those before "STRA").
    external.emplace(std::move(*file), geometry.text_start(stratum));
  }

  tabulate::GroupReader reader(input.get(), geometry);
  tabulate::GroupWriter to_ssfile(ssfile.get(), geometry, tabulate::GroupWriter::NonFinite::kWrite);
  tabulate::GroupWriter to_estimates(estimates.get(), geometry,
                                     tabulate::GroupWriter::NonFinite::kWrite);
  // Sized to hold every cell a record brings and every item cell an expression may address; the
  // part past the record's cells is zeroed for each group.
  std::vector<double> cells(static_cast<size_t>(std::max(geometry.total_cells, info.cell_count())));
  double values[BreakExpressions::kMaxExternalValues + 1] = {};
  std::string key;
  while (reader.next()) {
    const bool all_strata = all_of(reader.text(stratum), kAll);
    const bool combined = all_of(reader.text(subsample), '0');
    // Of the all-strata groups, only those whose subsample text is all '0' are kept.
    if (all_strata && !combined) continue;
    auto end = std::copy(reader.cells().begin(), reader.cells().end(), cells.begin());
    std::fill(end, cells.end(), 0.0);
    if (!expressions.empty()) {
      // A group whose key is not in the external file is dropped from both outputs.
      if (external && !external->find(reader.key(), values)) continue;
      expressions.compute(cells, values, &ratio_definitions);
    }
    if (all_strata) {
      key.assign(reader.key());
      const size_t at = static_cast<size_t>(geometry.text_start(stratum));
      // The estimates file gets the key with the stratum text turned into '0's of the same length,
      // e.g. "ZZ" becomes "00".
      key.replace(at, reader.text(stratum).size(), reader.text(stratum).size(), '0');
      to_estimates.write(key, cells);
    } else {
      to_ssfile.write(reader.key(), cells);
    }
  }
  if (!ssfile.close() || !estimates.close()) core::fail(1, text::kOutWriteError);
}

// ---- spread4

void run_spread4(const SpreadArgs& args) {
  check_code(args.code, spread_text::kUsage4);
  core::refuse_overwrite(args.output, {args.def_file, args.input});
  std::vector<ItemClass> items;
  const BaseInfo info = open_chain_baseinfo(items);
  const tabulate::Geometry geometry = geometry_of(args.code, info, spread_text::kUsage4);
  const int subsample = break_named(info, spread_text::kSubsampleName);
  const size_t ss_at = static_cast<size_t>(geometry.text_start(subsample));
  const size_t ss_length =
      static_cast<size_t>(info.breaks()[static_cast<size_t>(subsample)].length);

  core::InputFile input(args.input);
  if (!input) core::fail(1, text::kInputOpenError);
  core::OutputFile output(args.output);
  if (!output) core::fail(1, text::kOutOpenError);

  tabulate::GroupReader reader(input.get(), geometry);
  tabulate::GroupWriter writer(output.get(), geometry, tabulate::GroupWriter::NonFinite::kWrite);
  const size_t n = static_cast<size_t>(geometry.total_cells);
  std::vector<double> estimate(n, 0.0), out(n, 0.0);
  // Keys are never empty, since every break length is at least 1.
  std::string held;  // the key of the stratum's combined group; empty: none held
  std::string key;
  int matched = 0;
  // The count group reuses the combined group's key and puts the number of matched subsample
  // groups in every cell.
  auto write_count = [&] {
    if (held.empty()) return;  // a stratum without its combined group gets no count
    std::fill(out.begin(), out.end(), static_cast<double>(matched));
    writer.write(held, out);
  };
  while (reader.next()) {
    // A subsample value of 0 starts a stratum: the previous stratum's count is written first, then
    // this group's cells become the estimate to subtract.
    if (core::parse_int(reader.text(subsample)) == 0) {
      write_count();
      matched = 0;
      held.assign(reader.key());
      held.replace(ss_at, ss_length, ss_length, '0');  // a value of 0, written as "0"s
      std::copy(reader.cells().begin(), reader.cells().end(), estimate.begin());
      continue;
    }
    key.assign(reader.key());
    key.replace(ss_at, ss_length, ss_length, '0');
    // A subsample group is matched only to the most recent combined group, by its key with the
    // subsample text zeroed; one that does not match, or that comes before any combined group, is
    // skipped.
    if (held.empty() || key != held) continue;
    ++matched;
    const std::vector<double>& c = reader.cells();
    // For example, a replicate cell of 210 against an estimate of 200 writes 10.
    for (size_t i = 0; i < n; ++i) out[i] = c[i] - estimate[i];
    writer.write(reader.key(), out);
  }
  // The last stratum's count is written after the input ends.
  write_count();
  if (!output.close()) core::fail(1, text::kOutWriteError);
}

// ---- spread5

void run_spread5(const SpreadArgs& args) {
  check_code(args.code, spread_text::kUsage5);
  const std::string sdr_file = sdr_name(args.output);
  const std::string csv_file = csv_name(args.output);  // the tables as CSV
  for (const std::string& output : {args.output, sdr_file, csv_file})
    core::refuse_overwrite(output, {args.def_file, args.input});
  std::vector<ItemClass> items;
  const BaseInfo info = open_chain_baseinfo(items);
  const tabulate::Geometry geometry = geometry_of(args.code, info, spread_text::kUsage5);
  const int stratum = break_named(info, spread_text::kStratumName);
  const int subsample = break_named(info, spread_text::kSubsampleName);
  const tabulate::PrintSections sections = open_sections(args.def_file);

  core::InputFile input(args.input);
  if (!input) core::fail(1, text::kInputOpenError);
  core::OutputFile print(args.output);
  if (!print) core::fail(1, text::kOutOpenError);
  core::OutputFile sdr(sdr_file);
  if (!sdr) core::fail(1, text::kSdrOpenError);
  core::OutputFile csv(csv_file);  // reported like the print file
  if (!csv) core::fail(1, text::kOutOpenError);

  // Per cell: how its sum grows, and the cells of a ratio's numerator and denominator.
  struct Cell {
    int type = ItemClass::kNone;  // kNone also for the cells of items without "MULT"
    int a = 0, b = 0;
  };
  // plan has one entry per item cell, indexed as BaseInfo::cell_offset gives them.
  const size_t n = static_cast<size_t>(info.cell_count());
  std::vector<Cell> plan(n);
  PrintStyle style;
  style.code_without_description = true;
  const auto& all = info.items();
  for (size_t t = 0; t < all.size(); ++t) {
    const ItemClass& c = items[t];
    // Each item's entry in two_decimals_wider follows its MULT flag.
    style.two_decimals_wider.push_back(c.mult == 1);
    for (int s2 = 1; s2 <= all[t].dim2; ++s2) {
      for (int s1 = 1; s1 <= all[t].dim1; ++s1) {
        Cell& cell = plan[static_cast<size_t>(info.cell_offset(static_cast<int>(t), s1, s2))];
        // Only cells of MULT items typed total or ratio get a deviation; the rest keep kNone.
        if (c.mult != 1 || (c.type != ItemClass::kTotal && c.type != ItemClass::kRatio)) continue;
        cell.type = c.type;
        if (c.type != ItemClass::kRatio) continue;
        // kOwnSubscript takes the printed cell's own subscript: ratio cell (3, 2) with own
        // numerator subscripts reads numerator cell (3, 2).
        auto own = [](int s, int mine) { return s == spread_text::kOwnSubscript ? mine : s; };
        cell.a = info.cell_offset(c.numerator - spread_text::kItemCodeBase, own(c.num_s1, s1),
                                  own(c.num_s2, s2));
        cell.b = info.cell_offset(c.denominator - spread_text::kItemCodeBase, own(c.den_s1, s1),
                                  own(c.den_s2, s2));
      }
    }
  }

  TablePrinter printer(info, sections, print.get(), sdr.get(), std::move(style));
  printer.attach_csv(csv.get());
  tabulate::GroupReader reader(input.get(), geometry);
  std::vector<double> estimate(n, 0.0), sum(n, 0.0), shown(n, 0.0), row(n, 0.0);
  std::vector<uint8_t> moved(n, 0);
  std::string held;  // the key of the break combination; empty: none yet
  double divisor = 1;
  // A zero estimate gives a deviation of 0 instead of a division by zero.
  auto quotient = [](double d, double e) { return e == 0 ? 0.0 : d / e; };
  // kNone cells print their sum; a ratio cell that never moved prints 0; every other cell prints
  // 100 times the square root of its summed squares.
  auto finish = [&] {
    if (held.empty()) return;
    for (size_t i = 0; i < n; ++i) {
      if (plan[i].type == ItemClass::kNone)
        shown[i] = sum[i];
      else if (plan[i].type == ItemClass::kRatio && !moved[i])
        shown[i] = 0;
      else
        shown[i] = 100 * std::sqrt(sum[i]);
    }
    printer.print(held, shown);
  };
  while (reader.next()) {
    // The record's cells, as many as the items have (those no record brings read 0).
    const size_t got = std::min(n, reader.cells().size());
    std::copy(reader.cells().begin(), reader.cells().begin() + static_cast<long>(got), row.begin());
    std::fill(row.begin() + static_cast<long>(got), row.end(), 0.0);
    const std::vector<double>& c = row;
    // A stratum value of 0 opens a new break combination: the previous one is printed, this row
    // becomes the estimate, and sums, moved flags and divisor restart.
    if (core::parse_int(reader.text(stratum)) == 0) {
      finish();
      held.assign(reader.key());
      estimate = row;
      std::fill(sum.begin(), sum.end(), 0.0);
      std::fill(moved.begin(), moved.end(), 0);
      divisor = 1;
      continue;
    }
    // A group whose subsample text is all '0', such as the count group spread4 writes, sets the
    // divisor from its first cell: 10 replicates give 10 * 9 = 90, and a count of 1 or less gives
    // 1.
    if (all_of(reader.text(subsample), '0')) {
      const double count = c.empty() ? 0 : c[0];
      divisor = count <= 1 ? 1 : count * (count - 1);
      continue;
    }
    for (size_t i = 0; i < n; ++i) {
      const Cell& cell = plan[i];
      if (cell.type == ItemClass::kTotal) {
        const double q = quotient(c[i], estimate[i]);
        // With spread4's differences as input, q is a relative deviation: a difference of 10 on an
        // estimate of 200 gives q = 0.05 and adds 0.0025 / 90.
        sum[i] += q * q / divisor;
      } else if (cell.type == ItemClass::kRatio) {
        const size_t a = static_cast<size_t>(cell.a), b = static_cast<size_t>(cell.b);
        const double qa = quotient(c[a], estimate[a]);
        const double qb = quotient(c[b], estimate[b]);
        // A ratio's deviation is its numerator's relative deviation minus its denominator's.
        sum[i] += (qa - qb) * (qa - qb) / divisor;
        // moved records that the numerator showed a deviation, or had a nonzero estimate, at least
        // once in the combination.
        if (qa != 0 || estimate[a] != 0) moved[i] = 1;
      } else {
        // Once a replicate has been seen, finish prints the estimate for these cells; before any,
        // their sum is still 0.
        sum[i] = estimate[i];
      }
    }
  }
  finish();
  // All three files are closed before any failure is reported.
  const bool print_ok = print.close(), sdr_ok = sdr.close(), csv_ok = csv.close();
  if (!print_ok || !sdr_ok || !csv_ok) core::fail(1, text::kOutWriteError);
}

}  // namespace tables
