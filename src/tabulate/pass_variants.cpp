/*
 * Supplies the set-up and per-record hooks for the pooled and standard-error builds of the first
 * pass, and the batch text that chains the standard-error programs. The pooled build asks a ratio
 * and a field, inserts "POOLSS" after "MULT" and gives the multiplier rule a custom function. The
 * standard-error build asks a break count and two fields, and inserts "STRA" and "SS" after that
 * many variables and "MULTC" after "MULT". For each of its two passes, StrataPass::configure then
 * installs the multiplier, progress line, record rewrite and order check. Afterwards
 * write_standard_error_batch writes the sort-key files and "dtab2.bat".
 */
#include "tabulate/pass_variants.h"

#include <algorithm>
#include <cstdio>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "tabulate/chain_files.h"

namespace tabulate {

namespace {

using namespace variant_text;

constexpr int kMaxDefBreaks = 4;  // six break variables with "STRA" and "SS"
constexpr int kMaxConstants = 50;

FieldAnswer ask_field(Questions& questions, const char* question) {
  std::optional<FieldAnswer> f =
      parse_field_answer(questions.ask(question), DefCapacity::kMaxLength);
  if (!f) core::fail(1, kInvalidField);
  return *f;
}

// Index of the variable named name, -1 if none.
int index_of(const std::vector<VariableSpec>& vars, std::string_view name) {
  return find_name(vars, name, NameRule::kExact);
}

void write_text_file(const std::string& path, const std::string& text, const char* message) {
  core::OutputFile out(path);
  if (!out) core::fail(1, message);
  out.write(text);
  if (!out.close()) core::fail(1, message);
}

// The whole field lies inside the record and holds nothing but "0".
bool all_zero(std::string_view record, const FieldAnswer& f) {
  std::string_view t = core::field(record, f.start, f.length);
  return t.size() == static_cast<size_t>(f.length) &&
         std::all_of(t.begin(), t.end(), [](char c) { return c == '0'; });
}

}  // namespace

// ---- crosspool

PooledAnswers ask_pooled(Questions& questions) {
  PooledAnswers a;
  std::optional<double> r = parse_decimal_answer(questions.ask(kRatioQuestion));
  if (!r) core::fail(1, kInvalidRatio);
  a.ratio = static_cast<float>(*r);
  a.field = ask_field(questions, kPoolQuestion);
  return a;
}

void insert_pooled_variable(std::vector<VariableSpec>& vars, const PooledAnswers& answers) {
  int mult = index_of(vars, "MULT");
  if (mult < 0) return;
  // "POOLSS" goes right after "MULT". Without "MULT" nothing is inserted, and
  // MultiplierRule::resolve reports the missing variable.
  vars.insert(vars.begin() + mult + 1,
              VariableSpec{"POOLSS", answers.field.start, answers.field.length});
}

void set_pooled_multiplier(MultiplierRule& mult, const Definition& def,
                           const PooledAnswers& answers) {
  // Here no custom function is set, so the resolved rule stays in force.
  if (mult.mode == MultiplierRule::kBySubsample) return;  // MULT / 100
  const int poolss = index_of(def.variables, "POOLSS");
  if (poolss >= 0) mult.custom_reads.push_back(poolss);
  const int m = mult.mult, nsc = mult.nsc, kvq = mult.kvq;
  const float r = answers.ratio;
  // Take ratio 3 and MULT 400 with NSC above KVQ: POOLSS 1 gives 400/4/100 = 1, any other POOLSS
  // gives 400*3/4/100 = 3. When NSC is not above KVQ, the result is 400/100 = 4. The negated
  // comparison also sends NaN values to the plain case.
  mult.custom = [=](VarState* v) {
    double value = v[m].value;
    if (!(v[nsc].value > v[kvq].value)) return value / 100;
    const float r1 = r + 1;
    if (poolss >= 0 && v[poolss].value == 1) return value / r1 / 100;
    return value * r / r1 / 100;
  };
}

// ---- spread1

StrataAnswers ask_strata(Questions& questions) {
  StrataAnswers a;
  std::optional<int> n = parse_count_answer(questions.ask(kBreaksQuestion));
  // Only 1 to 4 is accepted, because "STRA" and "SS" are added on top of these break variables.
  if (!n || *n < 1 || *n > kMaxDefBreaks) core::fail(1, kInvalidBreaks);
  a.breaks = *n;
  a.stratum = ask_field(questions, kStratumQuestion);
  a.subsample = ask_field(questions, kSubsampleQuestion);
  return a;
}

void insert_strata_variables(std::vector<VariableSpec>& vars, const StrataAnswers& answers) {
  // The position is clamped to the list size, so "STRA" and "SS" become the last two break
  // variables even when fewer variables exist. "MULT" is looked up after this insertion, and
  // "MULTC" copies its field.
  size_t at = std::min(static_cast<size_t>(answers.breaks), vars.size());
  vars.insert(vars.begin() + static_cast<long>(at),
              {VariableSpec{"STRA", answers.stratum.start, answers.stratum.length},
               VariableSpec{"SS", answers.subsample.start, answers.subsample.length}});
  int mult = index_of(vars, "MULT");
  if (mult < 0) return;
  VariableSpec multc{"MULTC", vars[mult].start, vars[mult].length};
  vars.insert(vars.begin() + mult + 1, multc);
}

void check_strata(const Definition& def, const StrataAnswers& answers) {
  // Example: an answer of 2 requires a definition with 4 break variables, "STRA" and "SS"
  // included.
  int nbrk = std::max(def.break_count - 2, 0);
  if (nbrk != answers.breaks) core::fail(-1, core::format(kBreaksDiffer, answers.breaks, nbrk));
  // This pass keeps at most 50 constants for an expression.
  auto check = [](const Expression& e) {
    if (e.constants().size() > static_cast<size_t>(kMaxConstants))
      core::fail(-1, kTooManyConstants);
  };
  for (const Expression& f : def.filters) check(f);
  for (const Transform& t : def.transforms) {
    check(t.arithmetic);
    check(t.condition);
  }
  for (const TableItem* t : def.items()) {
    check(t->arithmetic);
    check(t->condition);
  }
}

std::string baseinf_text(const Definition& def) {
  std::string s = baseinfo_text(def);
  const int mult = index_of(def.variables, "MULT");
  for (const TableItem* t : def.items()) {
    int uses = 0;
    for (const Expression::Operand& op : t->arithmetic.operands())
      if (op.kind == Expression::Operand::kVariable && op.index == mult) uses = 1;
    // One flag per table item, 1 when the item's arithmetic reads "MULT" as a variable operand.
    s += core::format("%5d", uses);
  }
  s += "\n";
  return s;
}

StrataPass::StrataPass(const Definition& def, const StrataAnswers& answers, int pass)
    : def_(def), answers_(answers), pass_(pass) {}

void StrataPass::configure(MultiplierRule& mult, PassOptions& options) {
  const int m = mult.mult, nsc = mult.nsc, kvq = mult.kvq;
  const int multc = index_of(def_.variables, "MULTC");
  const bool second = pass_ == 2;
  // Pass 1 returns MULT/100, and pass 2 returns the pooled value. "MULTC" receives the pooled
  // value in both passes. Example: MULT 300 with NSC above KVQ gives 3 in pass 1, 1.5 in pass 2,
  // and "MULTC" 1.5 in both.
  mult.custom = [=](VarState* v) {
    double value = v[m].value;
    double pooled = value / (v[nsc].value > v[kvq].value ? 200 : 100);
    if (multc >= 0) v[multc].value = pooled;
    return second ? pooled : value / 100;
  };
  options.multiplier_after_transforms = true;
  const int pass = pass_;
  options.progress = [pass](int64_t read) {
    std::printf(kProgress, pass, static_cast<double>(read));
  };
  // These hooks capture this, so the StrataPass must outlive the FirstPass that calls them, as it
  // does within one loop turn of run_first_pass.
  options.record = [this](std::string_view text) { return record(text); };
  options.order = [this](const VarState* vars) { order(vars); };
}

std::string_view StrataPass::record(std::string_view text) {
  // Both checks run in both passes, before any rewrite.
  if (all_zero(text, answers_.subsample)) core::fail(1, kZeroSubsample);
  if (all_zero(text, answers_.stratum)) core::fail(1, kZeroStratum);
  if (pass_ != 2) return text;
  // Pass 2 zeroes the sub-sample field in a reused copy, padding a short record with blanks first.
  // Example: start 5, length 2, "ABCDEF" becomes "ABCD00". The returned view stays valid until the
  // next call.
  const size_t from = static_cast<size_t>(answers_.subsample.start - 1);
  const size_t end = from + static_cast<size_t>(answers_.subsample.length);
  buffer_.assign(text);
  if (buffer_.size() < end) buffer_.resize(end, ' ');
  buffer_.replace(from, end - from, end - from, '0');
  return buffer_;
}

void StrataPass::order(const VarState* vars) const {
  for (int i = 0; i < def_.break_count; ++i) {
    // The first break variable whose texts differ decides the outcome: lower than the previous
    // record stops the run, higher accepts the record. This is called only when some break text
    // changed.
    int c = vars[i].current().compare(vars[i].previous());
    if (c < 0) core::fail(-1, kNotSorted);
    if (c > 0) return;
  }
}

std::string standard_error_batch_text(const Geometry& g, const std::string& def_file,
                                      const std::string& print_file) {
  const std::string code = code_argument(g);
  const std::string lens = lengths_argument(g);
  // n counts the break lengths. Levels n-2 down to 0 are produced in turn, each from the level
  // above.
  const int n = static_cast<int>(g.lengths.size());
  const int length = g.record_length();
  std::string s;
  std::string out = "ac" + std::to_string(n - 2);
  s += core::format("spread2 acum %s %d %s %s\n", out.c_str(), n - 2, code.c_str(), lens.c_str());
  s += core::format("type acum>>%s\n", out.c_str());
  s += "del acum\n";
  // For each lower level r, ac(r+1) is sorted with sortkey r, then spread into ac r. The sorted
  // input is appended to ac r and deleted.
  for (int r = n - 3; r >= 0; --r) {
    const std::string in = "ac" + std::to_string(r + 1);
    const std::string sorted = in + ".s";
    const std::string key = "sortkey" + std::to_string(r);
    out = "ac" + std::to_string(r);
    s += core::format("keyorder -r%05d -o%s %s < %s\n", length, sorted.c_str(), in.c_str(),
                      key.c_str());
    s += core::format("del %s\n", in.c_str());
    s += core::format("spread2 %s %s %d %s %s\n", sorted.c_str(), out.c_str(), r, code.c_str(),
                      lens.c_str());
    s += core::format("type %s>>%s\n", sorted.c_str(), out.c_str());
    s += core::format("del %s\n", sorted.c_str());
  }
  s += core::format("keyorder -r%05d -oagg %s < %s\n", length, "ac0", "sortkey");
  // The geometry is packed into one argument. Example: 12 cells, 5 per line and width 10 give
  // "001200510".
  s += core::format("spread3 %s agg ssfile %04d%03d%02d\n", def_file.c_str(), g.total_cells,
                    g.cells_per_line, g.width);
  s += core::format("spread4 %s ssfile ssdiff %04d%03d%02d\n", def_file.c_str(), g.total_cells,
                    g.cells_per_line, g.width);
  s += "type estimate.val>>ssdiff\n";
  s += core::format("keyorder -r%05d -ossdiff.s ssdiff<%s\n", length, "sortkey");
  s += core::format("spread5 %s ssdiff.s %s %04d%03d%02d\n", def_file.c_str(), print_file.c_str(),
                    g.total_cells, g.cells_per_line, g.width);
  return s;
}

void write_standard_error_batch(const Geometry& g, const std::string& def_file,
                                const std::string& print_file) {
  core::OutputFile batch("dtab2.bat");
  if (!batch) core::fail(1, "Batch-file open error\n");
  const int n = static_cast<int>(g.lengths.size());
  // The sort-key files use the same levels as the batch loop, n-3 down to 0, plus the final
  // "sortkey".
  for (int r = n - 3; r >= 0; --r)
    write_text_file("sortkey" + std::to_string(r), sortkey_line(g, r),
                    "Sortkey-file open error !\n");
  write_text_file("sortkey", final_sortkey_line(g), "Sortkey-file open error !\n");
  batch.write(standard_error_batch_text(g, def_file, print_file));
  if (!batch.close()) core::fail(1, "Batch-file open error\n");
}

}  // namespace tabulate
