/*
 * Makes one pass over the work file and adds each record into the cells of the table items,
 * writing one row of cells per group of break values. The constructor does all planning once:
 * which fields need a number or a text, which are read before the filters, which variables must
 * keep the previous record's text, where each item's cells start and how code-list classes are
 * looked up. For each record, run takes the filter fields, filters, takes the rest, adjusts the
 * multiplier and transforms, then writes the finished group, classifies and accumulates. Last it
 * copies the current texts to previous, the state that both break detection and "^"/"~" operands
 * compare against.
 */
#include "tabulate/first_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "tabulate/chain_files.h"

namespace tabulate {

// SS among the break variables takes precedence: the mode is by subsample even when SSC is
// defined. Otherwise SSC, when requested and found, gives the pooled-SSC mode, and without it the
// mode is plain pooled.
MultiplierRule MultiplierRule::resolve(const Definition& def, bool use_ssc) {
  MultiplierRule m;
  m.mult = find_name(def.variables, "MULT", NameRule::kExact);
  m.kvq = find_name(def.variables, "KVQ", NameRule::kExact);
  m.nsc = find_name(def.variables, "NSC", NameRule::kExact);
  if (m.mult < 0 || m.kvq < 0 || m.nsc < 0)
    core::fail(-1, "Variables MULT, KVQ and NSC have not been defined in DEF-file\n");
  bool ss_breaks = false;
  for (int i = 0; i < def.break_count && i < static_cast<int>(def.variables.size()); ++i)
    if (def.variables[i].name == "SS") ss_breaks = true;
  m.ssc = use_ssc ? find_name(def.variables, "SSC", NameRule::kExact) : -1;
  m.mode = ss_breaks ? kBySubsample : (m.ssc >= 0 ? kPooledSsc : kPooled);
  return m;
}

FirstPass::FirstPass(const Definition& def, const MultiplierRule& mult, const PassOptions& options)
    : def_(def), mult_(mult), options_(options), geometry_(geometry_of(def)) {
  // Each VarState takes its variable's length once; current() and differs() use it as the text
  // length for every record.
  vars_.resize(def.variables.size());
  for (size_t i = 0; i < vars_.size(); ++i)
    vars_[i].length = static_cast<uint8_t>(def.variables[i].length);
  int offset = 0;
  // Items follow def.items() order (scalars, vectors, matrices), each taking cells [offset,
  // offset+cells) of one flat array. A constant condition becomes never or always, so it is not
  // evaluated per record.
  for (const TableItem* t : def.items()) {
    int once = t->arithmetic.once_variable();
    if (options.once_scalars_only && t->kind != ItemKind::kScalar) once = -1;
    bool fixed = t->condition.is_constant();
    bool holds = fixed && t->condition.holds(nullptr);
    items_.push_back({t, offset, once, fixed && !holds, holds});
    // An item whose constant condition is false is left out unless it has a once variable, in
    // which case accumulate still visits it to reset its flags.
    if (holds || !fixed || once >= 0) counted_.push_back(items_.back());
    offset += t->cells();
  }
  // Only the values that something reads are converted for every record.
  needs_value_.assign(vars_.size(), 0);
  for (int v : mult_.custom_reads) needs_value_[static_cast<size_t>(v)] = 1;
  auto need = [&](const Expression& e) {
    for (const Expression::Operand& op : e.operands())
      if (op.kind == Expression::Operand::kVariable) needs_value_[op.index] = 1;
  };
  for (int v : {mult_.mult, mult_.kvq, mult_.nsc, mult_.ssc})
    if (v >= 0) needs_value_[v] = 1;
  for (const Expression& f : def.filters) need(f);
  for (const Transform& t : def.transforms) {
    needs_value_[t.target] = 1;
    need(t.arithmetic);
    need(t.condition);
  }
  for (const FreqClass& fc : def.classes)
    if (fc.ranges) needs_value_[fc.variable] = 1;
  for (const Item& item : items_) {
    need(item.def->arithmetic);
    need(item.def->condition);
  }
  // Current texts are read by the break detection, "^" and "~" operands, code-list
  // classes and string comparisons.
  needs_text_.assign(vars_.size(), 0);
  for (int i = 0; i < def.break_count && i < static_cast<int>(vars_.size()); ++i)
    needs_text_[static_cast<size_t>(i)] = 1;
  auto texts = [&](const Expression& e) {
    for (const Expression::Operand& op : e.operands())
      if (op.kind != Expression::Operand::kConstant &&
          (op.kind != Expression::Operand::kVariable || e.string_mode()))
        needs_text_[static_cast<size_t>(op.index)] = 1;
  };
  for (const Expression& f : def.filters) texts(f);
  for (const Transform& t : def.transforms) {
    texts(t.arithmetic);
    texts(t.condition);
  }
  for (const FreqClass& fc : def.classes)
    if (!fc.ranges) needs_text_[static_cast<size_t>(fc.variable)] = 1;
  for (const Item& item : items_) {
    texts(item.def->arithmetic);
    texts(item.def->condition);
  }
  // The fields the filters read are taken first; the others only for a record that
  // passes them. A field nothing reads is not taken.
  std::vector<uint8_t> filtered(vars_.size(), 0);
  for (const Expression& f : def.filters)
    for (const Expression::Operand& op : f.operands())
      if (op.kind != Expression::Operand::kConstant) filtered[op.index] = 1;
  for (size_t i = 0; i < vars_.size(); ++i) {
    Field field{static_cast<int>(i), def.variables[i].start, needs_text_[i] != 0,
                needs_value_[i] != 0};
    if (!field.text && !field.value) continue;
    (filtered[i] ? filter_fields_ : other_fields_).push_back(field);
  }
  // Previous texts are read by the break detection and by "^" and "~" operands.
  auto remember = [&](const Expression& e) {
    for (const Expression::Operand& op : e.operands())
      if (op.kind == Expression::Operand::kChange || op.kind == Expression::Operand::kOnce)
        kept_.push_back(op.index);
  };
  for (int i = 0; i < def.break_count; ++i) kept_.push_back(i);
  for (const Expression& f : def.filters) remember(f);
  for (const Transform& t : def.transforms) {
    remember(t.arithmetic);
    remember(t.condition);
  }
  for (const Item& item : items_) {
    remember(item.def->arithmetic);
    remember(item.def->condition);
  }
  std::sort(kept_.begin(), kept_.end());
  kept_.erase(std::unique(kept_.begin(), kept_.end()), kept_.end());
  cells_.assign(static_cast<size_t>(offset), 0.0);
  once_flags_.assign(static_cast<size_t>(offset), 0);
  // Code lists: every distinct code with the classes (in class order) that hold it,
  // sorted, so that a record's classes come from one search.
  code_index_.resize(def.classes.size());
  for (size_t c = 0; c < def.classes.size(); ++c) {
    const FreqClass& fc = def.classes[c];
    if (fc.ranges) continue;
    std::vector<std::pair<std::string, int>> pairs;
    for (size_t k = 0; k < fc.codes.size(); ++k)
      for (const std::string& code : fc.codes[k]) pairs.emplace_back(code, static_cast<int>(k));
    std::sort(pairs.begin(), pairs.end());
    CodeIndex& index = code_index_[c];
    for (const auto& [code, k] : pairs) {
      if (index.codes.empty() || index.codes.back() != code) {
        index.codes.push_back(code);
        index.classes.emplace_back();
      }
      if (index.classes.back().empty() || index.classes.back().back() != k)
        index.classes.back().push_back(k);
    }
    // The direct table of the codes as long as the variable, when it stays small.
    constexpr size_t kMaxTable = 4096;
    const int width = def.variables[fc.variable].length;
    std::vector<uint16_t> rank(static_cast<size_t>(width) * 256, 0);
    std::vector<uint32_t> radix(static_cast<size_t>(width), 0);
    for (const std::string& code : index.codes) {
      if (code.size() != static_cast<size_t>(width)) continue;
      for (int i = 0; i < width; ++i) {
        uint16_t& r = rank[static_cast<size_t>(i) * 256 + static_cast<unsigned char>(code[i])];
        if (r == 0) r = static_cast<uint16_t>(++radix[static_cast<size_t>(i)]);
      }
    }
    size_t size = 1;
    // Once size passes kMaxTable it stops growing, so the product cannot overflow and the test
    // below fails. A radix of 0 means no code is as long as the variable, and size becomes 0.
    for (uint32_t r : radix) size = r == 0 ? 0 : (size > kMaxTable ? size : size * r);
    // Table entries hold code number + 1 in uint16_t with 0 meaning empty, which needs fewer than
    // 65535 codes.
    if (size <= kMaxTable && index.codes.size() < 65535) {
      index.width = width;
      index.rank = std::move(rank);
      index.radix = std::move(radix);
      // With size 0 a one-entry table of 0 still selects the table path, where every text then
      // finds nothing. A record's text always has the variable's length, so codes of another
      // length could never match anyway.
      index.table.assign(size > 0 ? size : 1, 0);
      for (size_t e = 0; e < index.codes.size(); ++e) {
        const std::string& code = index.codes[e];
        if (code.size() != static_cast<size_t>(width) || size == 0) continue;
        size_t slot = 0;
        for (int i = 0; i < width; ++i)
          slot = slot * index.radix[static_cast<size_t>(i)] +
                 (index.rank[static_cast<size_t>(i) * 256 + static_cast<unsigned char>(code[i])] - 1u);
        index.table[slot] = static_cast<uint16_t>(e + 1);
      }
    }
  }
  // Range classes write up to kMaxClassesPerRecord class numbers into their own row of
  // class_list_. class_of_ points either there or at a list of the code index.
  class_count_.assign(def.classes.size(), 0);
  class_list_.assign(def.classes.size() * kMaxClassesPerRecord, 0);
  class_of_.assign(def.classes.size(), class_list_.data());
  key_.reserve(static_cast<size_t>(geometry_.break_length));
}

inline void FirstPass::take_fields(const std::vector<Field>& fields, std::string_view record) {
  for (const Field& f : fields) {
    VarState& v = vars_[static_cast<size_t>(f.var)];
    if (!f.text) {
      // A field read only for its number is parsed straight from the record, without copying its
      // text into the VarState.
      v.value = core::parse_real(core::field(record, f.start, v.length));
      continue;
    }
    core::cut(v.text, record, f.start, v.length);
    if (f.value) v.value = core::parse_real(v.current());
  }
}

inline const std::vector<int>* FirstPass::find_code(const CodeIndex& index,
                                                   std::string_view text) const {
  // On the table path a text of the wrong length, or a byte that no code has at that position, is
  // not a code.
  if (!index.table.empty()) {
    if (text.size() != static_cast<size_t>(index.width)) return nullptr;
    size_t slot = 0;
    for (int i = 0; i < index.width; ++i) {
      uint16_t r = index.rank[static_cast<size_t>(i) * 256 + static_cast<unsigned char>(text[i])];
      if (r == 0) return nullptr;
      slot = slot * index.radix[static_cast<size_t>(i)] + (r - 1u);
    }
    uint16_t e = index.table[slot];
    return e == 0 ? nullptr : &index.classes[e - 1u];
  }
  // Binary search on the sorted distinct codes; lower_bound gives the first code not below text,
  // and only an equal one counts.
  auto it = std::lower_bound(
      index.codes.begin(), index.codes.end(), text,
      [](const std::string& code, std::string_view t) { return std::string_view(code) < t; });
  if (it == index.codes.end() || *it != text) return nullptr;
  return &index.classes[static_cast<size_t>(it - index.codes.begin())];
}

// Every filter must hold; with no filters every record passes.
bool FirstPass::passes_filters() const {
  for (const Expression& f : def_.filters)
    if (!f.holds(vars_.data())) return false;
  return true;
}

void FirstPass::adjust_multiplier() {
  // A custom rule replaces the MULT value outright and skips the modes below.
  if (mult_.custom) {
    vars_[mult_.mult].value = mult_.custom(vars_.data());
    return;
  }
  double& m = vars_[mult_.mult].value;
  switch (mult_.mode) {
    case MultiplierRule::kBySubsample:
      m /= 100;
      break;
    case MultiplierRule::kPooled:
      // Example: MULT 500 with NSC 3 above KVQ 2 becomes 2.5; with NSC not above KVQ it becomes 5.
      m /= vars_[mult_.nsc].value > vars_[mult_.kvq].value ? 200 : 100;
      break;
    case MultiplierRule::kPooledSsc: {
      double ssc = vars_[mult_.ssc].value;
      // !(ssc > 0) also catches a NaN count, which ssc <= 0 would let through.
      if (!(ssc > 0)) core::fail(-1, "The data file position SSC has subsample count = 0\n");
      m /= ssc * 100;
      break;
    }
  }
}

namespace {

// "%0<width>.0f" of a whole number below 1e15 in magnitude, written by hand (the
// common case); -1 for any other value, which snprintf writes.
int whole_text(char* buf, double value, int width) {
  // The 1e15 bound keeps the uint64_t cast exact and the digits within the 20-byte buffer.
  // Example: -42 at width 5 gives "-0042", as "%05.0f" does: pad = 5 - 2 - 1 = 2 zeros.
  if (!(value > -1e15 && value < 1e15) || value != std::floor(value)) return -1;
  bool negative = std::signbit(value);
  uint64_t whole = static_cast<uint64_t>(negative ? -value : value);
  char digits[20];
  int nd = 0;
  do {
    digits[nd++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  int len = 0;
  if (negative) buf[len++] = '-';
  for (int pad = width - nd - (negative ? 1 : 0); pad > 0; --pad) buf[len++] = '0';
  while (nd > 0) buf[len++] = digits[--nd];
  buf[len] = '\0';
  return len;
}

}  // namespace

void FirstPass::transform() {
  char buf[400];
  // Transformations run in DEF order, so a later one reads the values and texts an earlier one has
  // written for this record.
  for (const Transform& t : def_.transforms) {
    if (!t.condition.holds(vars_.data())) continue;
    double value = t.arithmetic.evaluate(vars_.data());
    VarState& v = vars_[t.target];
    v.value = value;
    if (!needs_text_[static_cast<size_t>(t.target)]) continue;  // nothing reads its text
    int n = whole_text(buf, value, v.length);
    // Fractional or very large values go to snprintf, which rounds them to whole numbers.
    if (n < 0) n = std::snprintf(buf, sizeof buf, "%0*.0f", static_cast<int>(v.length), value);
    if (n < 0) n = 0;
    // When snprintf reports a text longer than the buffer, only the part actually stored is
    // copied.
    size_t got = static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1;
    // The text is cut to the target's length; a shorter one keeps the old tail blank.
    std::memset(v.text, ' ', v.length);
    // Example: length 3, value 12345 gives "12345", cut to "123"; value 7 is zero-padded to width
    // 3 and gives "007".
    std::memcpy(v.text, buf, got < v.length ? got : v.length);
  }
}

// Compares each break variable's current text with the previous processed record's text.
bool FirstPass::break_changed() const {
  for (int i = 0; i < def_.break_count; ++i)
    if (vars_[i].differs()) return true;
  return false;
}

void FirstPass::classify() {
  for (size_t c = 0; c < def_.classes.size(); ++c) {
    const FreqClass& fc = def_.classes[c];
    const VarState& v = vars_[fc.variable];
    int* list = &class_list_[c * kMaxClassesPerRecord];
    int count = 0;
    auto too_many = [&] {
      core::fail(-1, core::format("Record %.0f falls into more than 5 classes of %s\n",
                                  static_cast<double>(read_), fc.name.c_str()));
    };
    if (fc.ranges) {
      const double x = v.value;
      const int n = static_cast<int>(fc.lower.size());
      for (int k = 0; k < n; ++k) {
        // The lower bound is exclusive unless lower_inclusive, the upper bound always inclusive:
        // with classes 0-10 and 10-20, x 10 falls only into the first.
        bool in = (fc.lower_inclusive ? fc.lower[k] <= x : fc.lower[k] < x) && x <= fc.upper[k];
        if (!in) continue;
        if (count == kMaxClassesPerRecord) too_many();
        list[count++] = k;
      }
      class_of_[c] = list;
    } else if (const std::vector<int>* found = find_code(code_index_[c], v.current())) {
      if (found->size() > static_cast<size_t>(kMaxClassesPerRecord)) too_many();
      class_of_[c] = found->data();
      count = static_cast<int>(found->size());
    }
    class_count_[c] = count;
  }
}

void FirstPass::accumulate() {
  const VarState* vars = vars_.data();
  for (const Item& item : counted_) {
    const TableItem& t = *item.def;
    uint8_t* flags = &once_flags_[static_cast<size_t>(item.offset)];
    double* cells = &cells_[static_cast<size_t>(item.offset)];
    // The flags reset as soon as the once variable's text changes, even for a record the condition
    // then rejects.
    if (item.once >= 0 && vars_[item.once].differs())
      std::memset(flags, 0, static_cast<size_t>(t.cells()));
    if (item.never || (!item.always && !t.condition.holds(vars))) continue;
    double value = t.arithmetic.evaluate(vars);
    // With a once variable each cell takes the value at most once until that variable's text
    // changes.
    auto add = [&](int cell) {
      if (item.once >= 0) {
        if (flags[cell]) return;
        flags[cell] = 1;
      }
      cells[cell] += value;
    };
    switch (t.kind) {
      case ItemKind::kScalar:
        add(0);
        break;
      case ItemKind::kVector: {
        const int* list = class_of_[static_cast<size_t>(t.row_class)];
        for (int k = 0; k < class_count_[t.row_class]; ++k) add(list[k]);
        break;
      }
      case ItemKind::kMatrix: {
        const int* rows = class_of_[static_cast<size_t>(t.row_class)];
        const int* cols = class_of_[static_cast<size_t>(t.col_class)];
        for (int j = 0; j < class_count_[t.col_class]; ++j)
          for (int i = 0; i < class_count_[t.row_class]; ++i) add(cols[j] * t.dim1 + rows[i]);
        break;
      }
    }
  }
}

void FirstPass::write_group(GroupWriter& acum) {
  key_.clear();
  // Called before prev is updated, so previous() still holds the texts of the group that just
  // ended. At the end of the run prev already holds the last record, which belongs to that final
  // group.
  for (int i = 0; i < def_.break_count; ++i) key_.append(vars_[i].previous());
  acum.write(key_, cells_);
  ++groups_;
  // A combination met again after another one: the work file is not sorted on the
  // break variables (its tables repeat). Counted once per combination.
  auto [at, first_time] = seen_.try_emplace(key_, false);
  // Only the second meeting of a combination counts; the flag keeps later ones from counting
  // again.
  if (!first_time && !at->second) {
    at->second = true;
    ++repeated_;
  }
  std::fill(cells_.begin(), cells_.end(), 0.0);
}

void FirstPass::run(std::FILE* work, std::FILE* acum) {
  core::LineReader reader(work);
  GroupWriter writer(acum, geometry_, GroupWriter::NonFinite::kRefuse);
  std::string_view record;
  while (reader.next(record)) {
    ++read_;
    // The progress callback sees the count of records read, filtered-out ones included.
    if (read_ % 10000 == 0 && options_.progress) options_.progress(read_);
    if (options_.record) record = options_.record(record);
    take_fields(filter_fields_, record);
    // A rejected record is not counted as processed and leaves every prev text unchanged.
    if (!passes_filters()) continue;
    take_fields(other_fields_, record);
    if (!options_.multiplier_after_transforms) adjust_multiplier();
    transform();
    if (options_.multiplier_after_transforms) adjust_multiplier();
    ++processed_;
    // The first processed record has no group before it, so the initial blank previous texts
    // cannot produce an empty group.
    const bool changed = processed_ > 1 && break_changed();
    // The ended group is written before classify and accumulate, so this record's values go into
    // the new group.
    if (changed) write_group(writer);
    classify();
    accumulate();
    if (changed && options_.order) options_.order(vars_.data());
    for (int i : kept_) {
      VarState& v = vars_[static_cast<size_t>(i)];
      // All kTextCapacity bytes are copied; prev_length limits what previous() and differs() read.
      std::memcpy(v.prev, v.text, VarState::kTextCapacity);  // the tail past length is unread
      v.prev_length = v.length;
    }
  }
  // With no processed record, no group is written at all.
  if (processed_ > 0) write_group(writer);
}

}  // namespace tabulate
