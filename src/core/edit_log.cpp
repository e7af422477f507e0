/*
 * Keeps the four per-rule tables the same length and counts under the current rule.
 */
#include "core/edit_log.h"

namespace core {

void EditLog::reserve(int rule) {
  if (rule < 0 || static_cast<std::size_t>(rule) < records_.size()) return;
  std::size_t n = static_cast<std::size_t>(rule) + 1;
  // Tables grow to at least 400 entries and at least double. For example, rule 500 with 400
  // entries gives 800.
  if (n < 400) n = 400;
  if (n < 2 * records_.size()) n = 2 * records_.size();
  records_.resize(n, 0);
  ssu_hit_.resize(n, 0);
  ssu_freq_.resize(n, 0);
  nonrep_.resize(n, 0);
}

void EditLog::count_flag() {
  if (current_ < 0) return;
  reserve(current_);
  ++records_[current_];
  // The hit is a mark, not a count, so each rule adds at most one to its SSU frequency per SSU.
  ssu_hit_[current_] = 1;
}

void EditLog::count_nonrep() {
  if (current_ < 0) return;
  reserve(current_);
  ++nonrep_[current_];
}

void EditLog::close_ssu_log() {
  for (int r = 1; r <= highest_ && static_cast<std::size_t>(r) < ssu_hit_.size(); ++r) {
    ssu_freq_[r] += ssu_hit_[r];
    ssu_hit_[r] = 0;
  }
}

}  // namespace core
