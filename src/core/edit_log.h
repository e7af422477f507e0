// The rule register and the per-rule tables of an edit run.
//
// The rule set sets the running rule before each rule (set_rule); every correction
// is then logged under it on the record it touched (Ssu, core/ssu.h), and counted
// here: records frequency (records the rule flagged, once per record), SSU hits
// folded into the SSU frequency at the end of every SSU (close_ssu_log), and the
// non-reporting count. The tables grow with the highest rule number used; the
// summary prints rules 1 to the highest rule.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

class EditLog {
 public:
  EditLog() = default;
  EditLog(const EditLog&) = delete;
  EditLog& operator=(const EditLog&) = delete;

  // current rule = highest rule = n.
  void set_rule(int n) {
    current_ = highest_ = n;
    if (n >= static_cast<int>(records_.size())) reserve(n);
  }
  // current rule = n, the highest rule stays (sub-rules set inside a rule).
  void set_current_rule(int n) {
    current_ = n;
    if (n >= static_cast<int>(records_.size())) reserve(n);
  }
  int current_rule() const { return current_; }
  int highest_rule() const { return highest_; }

  // One more record flagged by the current rule, in this SSU.
  void count_flag();
  // Non-reporting count of the current rule + 1.
  void count_nonrep();
  // For r = 1 .. highest rule: SSU frequency[r] += SSU hit[r]; SSU hit[r] = 0.
  void close_ssu_log();

  int records_frequency(int rule) const { return at(records_, rule); }
  int ssu_frequency(int rule) const { return at(ssu_freq_, rule); }
  int nonrep_count(int rule) const { return at(nonrep_, rule); }

  // Run counts of generated and dropped records.
  long generated = 0;
  long dropped = 0;

 private:
  static int at(const std::vector<int>& v, int rule) {
    return rule >= 0 && static_cast<std::size_t>(rule) < v.size() ? v[rule] : 0;
  }
  void reserve(int rule);  // tables cover rule numbers 0 .. rule

  int current_ = 0;
  int highest_ = 0;
  std::vector<int> records_, ssu_hit_, ssu_freq_, nonrep_;
};

}  // namespace core
