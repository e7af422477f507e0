/*
 * Runs one crossprint pass. It reads "baseinfo", the DEF file's printing sections and the optional
 * external file, and opens the print, "sdr" and CSV outputs. It then streams the accumulation file
 * group by group, fills a cell buffer, applies the break-level expressions and hands each group to
 * TablePrinter. All three outputs stay open for the whole run and are closed together at the end.
 */
#include "tables/print_run.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/failure.h"
#include "core/output_policy.h"
#include "core/files.h"
#include "core/output_policy.h"
#include "tables/baseinfo.h"
#include "tables/break_expressions.h"
#include "tables/csv.h"
#include "tables/external_values.h"
#include "tables/print_texts.h"
#include "tables/table_printer.h"
#include "tabulate/acum_record.h"
#include "tabulate/print_sections.h"

namespace tables {

namespace {

constexpr const char* kBaseInfoName = "baseinfo";
constexpr std::string_view kSubSampleName = "SS";

[[noreturn]] void usage() { core::fail(-1, text::kUsage); }

// k of the command line: digits, from 1 to the number of break variables.
int external_breaks(const std::string& text, int breaks) {
  if (text.empty() || text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    usage();
  int k = std::stoi(text);
  if (k < 1 || k > breaks) usage();
  return k;
}

}  // namespace

std::string sdr_name(const std::string& print_file) {
  // The prefix goes after the last slash: "out/tab.prn" becomes "out/sdrtab.prn", and "tab.prn"
  // becomes "sdrtab.prn".
  size_t slash = print_file.rfind('/');
  size_t at = slash == std::string::npos ? 0 : slash + 1;
  return print_file.substr(0, at) + text::kSdrPrefix + print_file.substr(at);
}

void run_crossprint(const PrintRunArgs& args) {
  // The code argument is checked before any file is touched.
  if (!tabulate::decode_geometry(args.code, false, "01")) usage();

  core::InputFile base(kBaseInfoName);
  if (!base) core::fail(1, text::kBaseInfoOpenError);
  const BaseInfo info = BaseInfo::read(base.get());
  base.close();
  int k = args.external_file
              ? external_breaks(args.external_breaks, static_cast<int>(info.breaks().size()))
              : 0;
  // The code is decoded again, now with the real break lengths from baseinfo, which the text
  // offsets and the key length depend on.
  const tabulate::Geometry geometry =
      *tabulate::decode_geometry(args.code, false, info.lengths_argument());
  // "baseinfo" must describe the cells the code argument counts: one that disagrees
  // (lines exchanged, another run's file) would print every figure from the wrong cell.
  if (info.cell_count() != geometry.total_cells) core::fail(-1, text::kBaseInfoFormatError);

  core::InputFile def(args.def_file);
  if (!def) core::fail(1, text::kDefinitionOpenError);
  const tabulate::PrintSections sections = tabulate::read_print_sections(def.get());
  def.close();
  BreakExpressions expressions(sections.expressions, info);

  core::InputFile input(args.input);
  if (!input) core::fail(1, text::kInputOpenError);
  const std::string external_name = args.external_file ? *args.external_file : std::string();
  const std::string csv_file = csv_name(args.print_file);  // the tables as CSV
  // Every output name is compared with every input before any output is opened, so a refused name
  // leaves no file created or truncated.
  for (const std::string& output : {args.print_file, sdr_name(args.print_file), csv_file})
    core::refuse_overwrite(output, {args.def_file, args.input, kBaseInfoName, external_name});
  core::OutputFile print(args.print_file);
  if (!print) core::fail(1, text::kOutOpenError);
  core::OutputFile sdr(sdr_name(args.print_file));
  if (!sdr) core::fail(1, text::kSdrOpenError);
  core::OutputFile csv(csv_file);  // reported like the print file
  if (!csv) core::fail(1, text::kOutOpenError);

  // The external file must be given exactly when the expressions use EXVAL values. A mismatch
  // stops with -1, after the outputs have already been created.
  if (args.external_file && !expressions.uses_external()) core::fail(-1, text::kExternNotUsed);
  if (!args.external_file && expressions.uses_external()) core::fail(-1, text::kExternNotSupplied);
  std::optional<ExternalValues> external;
  if (args.external_file) {
    auto file = core::LookupFile::open(*args.external_file);
    if (!file) core::fail(1, text::kExternOpenError);
    // The lookup key is the texts of the first k break variables: with lengths 2, 3, 4 and k = 2,
    // text_start(2) is 5, so records match on 5 characters.
    external.emplace(std::move(*file), geometry.text_start(k));
  }

  const int ss = info.find_break(kSubSampleName);
  TablePrinter printer(info, sections, print.get(), sdr.get());
  printer.attach_csv(csv.get());
  tabulate::GroupReader reader(input.get(), geometry);
  std::vector<double> cells(static_cast<size_t>(std::max(geometry.total_cells, info.cell_count())));
  double values[BreakExpressions::kMaxExternalValues + 1] = {};
  while (reader.next()) {
    if (ss >= 0) {
      std::string_view t = reader.text(ss);
      if (std::all_of(t.begin(), t.end(), [](char c) { return c == 'Z'; })) continue;
    }
    // The group's cells are copied and the rest zeroed, so the expressions never see a previous
    // group's values.
    auto end = std::copy(reader.cells().begin(), reader.cells().end(), cells.begin());
    std::fill(end, cells.end(), 0.0);
    if (!expressions.empty()) {
      // A group with no matching external record is left unprinted.
      if (external && !external->find(reader.key(), values)) continue;
      expressions.compute(cells, values);
    }
    printer.print(reader.key(), cells);
  }
  // All three closes run before the test, so one failure does not leave the other files unflushed.
  const bool print_ok = print.close(), sdr_ok = sdr.close(), csv_ok = csv.close();
  if (!print_ok || !sdr_ok || !csv_ok) core::fail(1, text::kOutWriteError);
}

}  // namespace tables
