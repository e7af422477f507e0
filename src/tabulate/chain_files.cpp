/*
 * Builds the files the first pass leaves for the rest of the chain: the "baseinfo" text from the
 * Definition, one key file per roll-up step, the final key file and the "dtab2.bat" batch.
 * geometry_of derives the Geometry from the break variables' lengths, and sortkey_line,
 * final_sortkey_line and batch_text all read it, so key file names and the batch's sort steps
 * agree. write_batch_and_keys opens the batch, writes every key file, then the batch text; each
 * open or close failure ends the program with status 1.
 */
#include "tabulate/chain_files.h"

#include "core/failure.h"
#include "core/files.h"

namespace tabulate {

namespace {
// Written before every program name in the batch; being empty, the batch names the programs bare.
constexpr char kProgramPrefix[] = "";  // room for a directory before program names

// Both a failed open and a failed close end the program, so output that could not be flushed is
// reported with the same message.
void write_file(const std::string& path, const std::string& text, const char* message) {
  core::OutputFile out(path);
  if (!out) core::fail(1, message);
  out.write(text);
  if (!out.close()) core::fail(1, message);
}
}  // namespace

Geometry geometry_of(const Definition& def) {
  std::vector<int> lengths;
  // Only the first break_count variables are break variables; the bound on variables.size() keeps
  // a break_count larger than the variable list from indexing past its end.
  for (int i = 0; i < def.break_count && i < static_cast<int>(def.variables.size()); ++i)
    lengths.push_back(def.variables[i].length);
  return Geometry::of(def.total_cells(), lengths);
}

// Precondition: 0 <= r < n with at least one length. Example with lengths {2,3,4}: B is 9, so the
// line number field starts at 10; r=1 gives before 2, after 4 and "1(2) 6(4) 3(3) 10(3)"; r=0
// gives "3(7) 1(2) 10(3)".
std::string sortkey_line(const Geometry& g, int r) {
  const std::vector<int>& L = g.lengths;
  int n = static_cast<int>(L.size());
  int before = 0, after = 0;
  for (int i = 0; i < r; ++i) before += L[i];
  for (int i = r + 1; i < n; ++i) after += L[i];
  int line = g.break_length + 1;
  if (r == 0) return core::format("%d(%d) %d(%d) %d(%d)\n", L[0] + 1, after, 1, L[0], line, 3);
  return core::format("%d(%d) %d(%d) %d(%d) %d(%d)\n", 1, before, before + L[r] + 1, after,
                      before + 1, L[r], line, 3);
}

std::string final_sortkey_line(const Geometry& g) {
  // Covers all break fields and the 3-byte line number together: B of 9 gives "1(12)".
  return core::format("%d(%d)\n", 1, g.break_length + 3);
}

std::string baseinfo_text(const Definition& def) {
  std::string s =
      core::format("%5d%5d%5d%5d\n", def.break_count, static_cast<int>(def.scalars.size()),
                   static_cast<int>(def.vectors.size()), static_cast<int>(def.matrices.size()));
  for (int i = 0; i < def.break_count; ++i)
    s += core::format("%-10s", def.variables[i].name.c_str());
  s += "\n";
  for (int i = 0; i < def.break_count; ++i) s += core::format("%5d", def.variables[i].length);
  s += "\n";
  std::vector<const TableItem*> items = def.items();
  for (const TableItem* t : items) s += core::format("%-10s", t->name.c_str());
  s += "\n";
  // Identifiers are numbered from 100 in the order of items(): scalars, then vectors, then
  // matrices.
  for (size_t i = 0; i < items.size(); ++i) s += core::format("%5d", 100 + static_cast<int>(i));
  s += "\n";
  for (const TableItem* t : items) s += core::format("%5d", t->dim1);
  s += "\n";
  for (const TableItem* t : items) s += core::format("%5d", t->dim2);
  s += "\n";
  for (const TableItem* t : items) s += core::format("%5d", t->decimals);
  s += "\n";
  return s;
}

void write_baseinfo(const Definition& def, const std::string& path) {
  write_file(path, baseinfo_text(def), "Base-Info open error !\n");
}

std::string batch_text(const Geometry& g, const BatchRequest& rq, const Build& build) {
  const std::string code = code_argument(g);
  const std::string lens = lengths_argument(g);
  const char* p = kProgramPrefix;
  int n = static_cast<int>(g.lengths.size());
  std::string s = build.first_line;

  std::string out = "ac" + std::to_string(n - 1);
  s += core::format("%scrossroll acum %s %d %s %s\n", p, out.c_str(), n - 1, code.c_str(),
                    lens.c_str());
  s += core::format("type acum>>%s\n", out.c_str());
  if (build.del_in_steps) s += "del acum\n";

  for (int r = n - 2; r >= 0; --r) {
    std::string in = "ac" + std::to_string(r + 1);
    std::string sorted = in + ".s";
    std::string key = "sortkey" + std::to_string(r);
    out = "ac" + std::to_string(r);
    s += core::format(build.roll_sort, p, g.record_length(), sorted.c_str(), in.c_str(),
                      key.c_str());
    s += core::format("%scrossroll %s %s %d %s %s\n", p, sorted.c_str(), out.c_str(), r,
                      code.c_str(), lens.c_str());
    s += core::format("type %s>>%s\n", sorted.c_str(), out.c_str());
    if (build.del_in_steps) s += core::format("del %s\n", sorted.c_str());
  }
  s += core::format(build.final_sort, p, g.record_length(), "ac0", "sortkey");
  // Five arguments alone do not add the external file; the build must also set printer_external,
  // else the short line is written. The format packs total cells, cells per line and width into
  // one argument, e.g. 120, 120, 32 give "012012032".
  if (rq.external && build.printer_external)
    s += core::format("%scrossprint %s agg %s %04d%03d%02d %s %s\n", p, rq.def_file.c_str(),
                      rq.print_file.c_str(), g.total_cells, g.cells_per_line, g.width,
                      rq.external_file.c_str(), rq.external_breaks.c_str());
  else
    s += core::format("%scrossprint %s agg %s %04d%03d%02d\n", p, rq.def_file.c_str(),
                      rq.print_file.c_str(), g.total_cells, g.cells_per_line, g.width);
  s += build.last_lines;
  return s;
}

// The batch is opened before any key file is written, so a failing batch open is reported first.
// The key files for r from n-2 down to 0 are exactly those the batch's sort steps name; with one
// break variable only "sortkey" is written.
void write_batch_and_keys(const Geometry& g, const BatchRequest& request, const Build& build) {
  core::OutputFile batch("dtab2.bat");
  if (!batch) core::fail(1, "Batch-file open error\n");
  int n = static_cast<int>(g.lengths.size());
  for (int r = n - 2; r >= 0; --r)
    write_file("sortkey" + std::to_string(r), sortkey_line(g, r), "Sortkey-file open error !\n");
  write_file("sortkey", final_sortkey_line(g), "Sortkey-file open error !\n");
  batch.write(batch_text(g, request, build));
  if (!batch.close()) core::fail(1, "Batch-file open error\n");
}

}  // namespace tabulate
