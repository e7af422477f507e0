// The schedule-10 rule set that vet10 runs over every edited household (SSU).
//
// Rules 1 to 364 (there is no rule 168) run in one fixed order; each sets its
// number first, so that every correction it makes is logged under it, then looks
// at one or a few records of the SSU and corrects them in place: it blanks an
// invalid code, puts in a default or derived code, writes a recomputed number,
// renumbers records, creates a missing record or drops one. At the end the rule
// number 365 is set without a test, so that the summary lists rules 1 to 365.
//
// Rules that share a shape are rows of tables driven by one loop: the code-validity
// rules (a code not in its list blanks a field) and the record reconciliation
// between a member level and a dependent level. Rules with their own logic are
// small functions named by number and verb (rules_sch10.cpp lists what each does).
//
// The rule set owns its two code files ("nic2004", "nco2004") and the work arrays
// of the reconciliation, reused from SSU to SSU. A value a rule writes that does not
// fit its field stops the run through the core's editors (core::Failure, status 1).
// A dropped record is also flagged under the rule that dropped it, so that the
// listing shows it before the drop and the rule's frequencies count it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lookup_file.h"
#include "core/ssu.h"
#include "edit/rule_kit.h"
#include "edit/rule_set.h"

namespace edit {

class Sch10Rules : public RuleSet, private RuleKit {
 public:
  // The code files are read by open_files from the current directory.
  Sch10Rules();
  // The code files given (tests): nic with 5-character keys, nco with 3.
  Sch10Rules(core::LookupFile nic, core::LookupFile nco);
  Sch10Rules(const Sch10Rules&) = delete;
  Sch10Rules& operator=(const Sch10Rules&) = delete;

  // Reads "nic2004" and then "nco2004"; a missing one throws core::Failure
  // "File nic2004 is missing !\n" (resp. nco2004), status 1.
  void open_files() override;

  // Runs every rule over the SSU, then sets rule 365.
  void run(core::Ssu& ssu) override;

  // The rule numbers in the order they run (37 twice, no 168, 365 last).
  static std::vector<int> order();

  struct CodeRule;
  struct Reconcile;

 private:
  struct Entry {  // a record of one side of the reconciliation
    core::RecordNode* node;
    int serial;  // the item (level 7: the member's serial, 40-41)
    int age;
    int orig_serial;  // the serial before the reconciliation
    int state;        // 0 unmatched, 1 exact, 2 age taken, 3 serial taken, 4 both
  };
  using Fn = void (Sch10Rules::*)();
  struct Step {
    int rule;
    Fn fn;     // nullptr: the rows of the code-validity table with this number
    int last;  // fn sets the rules rule .. last itself (reconciliation, 222)
  };
  static const Step kSteps[];

  // --- the SSU -------------------------------------------------------------
  // The readers of the current record (rec, ch, txt, val, ival, blank_at, in,
  // bad_chars), the walks (each, node_of, at) and drop_current: edit/rule_kit.h.
  int age4() const { return ival(44, 3); }                   // age of a level-4 record
  int age() const { return ival(42, 3); }                    // age of a record of levels 5 to 11
  bool in_divisions(int col) const;       // the 2-digit code is in a division list
  bool nic(std::string_view code) const;  // the 5 characters are in NIC-2004
  bool nco(std::string_view code) const;  // the 3 characters are in NCO-2004

  core::ColumnSpan span(int level, int field) const;  // the format's column, cached
  bool blank_field(int field) const;                  // field k of the current record is blank
  void blank(int field);         // field := blanks
  void blank_if_set(int field);  // field := blanks, only when it is not blank
  void blank_fields_if_set(int first, int last);
  // The first record of the level that is not dropped with that serial (40-41) and
  // age (42-44), or nullptr.
  core::RecordNode* person(int level, int serial, int age);
  bool worker(int serial);  // the member's level-5 or level-6 status is in kWorker
  int members();            // member records that go to the corrected file
  char household_type();    // column 52 of the level-2 record

  // --- shared rule shapes --------------------------------------------------
  // The code-validity rows of the consecutive table steps from kSteps[step] on that
  // share a level, in one walk of the level; returns the index of the next step.
  size_t code_rules(size_t step);
  // codes: the row's list entries packed (row_codes_), for fields of up to 8 columns.
  void code_row(const CodeRule& row, const std::vector<uint64_t>& codes);
  void reconcile(const Reconcile& r);
  void take_over(const Reconcile& r, int state, int rule);
  void create_dependent(const Reconcile& r, const Entry& member);
  void bound_rule(int level, int col, int width, int max, int field);
  void group_members();  // level-7 sub-records grouped by member (groups_)
  // The member's sub-record (groups_ k) with the largest field 14; nullptr if none.
  core::RecordNode* largest(size_t k);
  void agree(int col, int width, int field);  // rules 217-220
  bool total_holds(int level, int total, int c, int first, int last);

  // --- rules with their own logic ------------------------------------------
  void rule1_check_informant();
  void rule2_fix_response();
  void rule3_fix_substitution_reason();
  void rule4_blank_substitution_reason();
  void rule5_check_canvass_time();
  void rule6_check_block_time();
  void rule7_compare_times();
  void rule8_check_remarks();
  void rule9_fix_member_count();
  void rule10_fix_industry();
  void rule11_check_occupation();
  void rule12_check_rural_type();
  void rule13_check_urban_type();
  void rule14_check_religion();
  void rule15_check_social_group();
  void rule16_check_land();
  void rule17_blank_urban_work_programme();
  void rule18_cap_days_by_adults();
  void rule19_raise_days_to_casual_work();
  void rule20_blank_few_days();
  void rule21_check_got_work();
  void rule22_set_got_work();
  void rule23_blank_got_work();
  void rule24_check_mode();
  void rule25_blank_mode();
  void rule26_check_registered();
  void rule27_set_registered();
  void rule28_cap_scheme1();
  void rule29_cap_scheme2();
  void rule30_cap_scheme3();
  void rule31_cap_scheme4();
  void rule32_check_scheme_codes();
  void rule33_set_scheme_codes();
  void rule34_clear_scheme_codes();
  void rule35_set_scheme1();
  void rule36_check_further_codes();
  void rule37_drop_urban_lines();
  void rule37_fix_technical_education();
  void rule38_drop_lines_by_type();
  void rule39_renumber_lines();
  void rule43_drop_bad_values();
  void rule44_fix_line_total();
  void rule45_renumber_members();
  void rule47_check_relation_age();
  void rule48_check_parent_age();
  void rule49_set_head();
  void rule50_blank_second_head();
  void rule52_fix_spouse_sex();
  void rule53_check_age();
  void rule54_set_child_unmarried();
  void rule55_set_spouse_married();
  void rule56_set_young_unmarried();
  void rule57_blank_unmarried_relation();
  void rule60_set_infant_education();
  void rule61_to_69_check_education_age();
  void rule71_set_no_technical();
  void rule72_set_young_no_technical();
  void rule73_check_diploma_age();
  void rule74_check_degree_age();
  void rule75_check_course_age();
  void rule76_set_graduate();
  void rule77_set_secondary();
  void rule79_to_87_check_attendance();
  void rule88_check_attendance_age();
  void rule89_set_infant_attendance();
  void rule90_check_preschool_age();
  void rule91_check_adult_attendance();
  void rule95_blank_training_age();
  void rule96_blank_training_particulars();
  void rule99_check_training_months();
  void rule100_cap_training_months();
  void rule102_blank_untrained();
  void rule110_fix_status();
  void rule111_set_child_status();
  void rule112_set_non_worker_with_industry();
  void rule113_check_industry();
  void rule114_cap_industry();
  void rule115_cap_extra_territorial();
  void rule116_set_casual_industry();
  void rule117_fix_casual_industry();
  void rule118_set_missing_industry();
  void rule119_blank_non_worker_industry();
  void rule120_set_domestic_status();
  void rule121_check_occupation();
  void rule122_blank_non_worker_occupation();
  void rule123_fix_subsidiary_flag();
  void rule124_clear_child_subsidiary();
  void rule126_fix_casual_enterprise();
  void rule127_fix_household_enterprise();
  void rule128_fix_public_enterprise();
  void rule129_fix_extra_territorial();
  void rule130_fix_enterprise_8();
  void rule131_fix_self_employed_enterprise();
  void rule133_fix_location_5();
  void rule134_fix_location_8();
  void rule141_blank_non_employee();
  void rule147_blank_unscheduled();
  void rule148_blank_non_self_employed();
  void rule149_blank_non_farm();
  void rule151_blank_child_code70();
  void rule152_blank_worker_code70();
  void rule153_blank_seeker_code70();
  void rule154_check_second_occupation();
  void rule155_blank_second_occupation();
  void rule161_fix_subsidiary_status();
  void rule162_check_industry();
  void rule163_cap_industry();
  void rule164_cap_extra_territorial();
  void rule165_set_casual_industry();
  void rule166_fix_casual_industry();
  void rule167_set_missing_industry();
  void rule169_blank_occupation();
  void rule171_to_175_fix_enterprise();
  void rule176_fix_self_employed_enterprise();
  void rule178_fix_location_5();
  void rule179_fix_location_8();
  void rule186_blank_non_employee();
  void rule192_blank_unscheduled();
  void rule193_blank_non_self_employed();
  void rule194_blank_non_farm();
  void rule200_set_child_status();
  void rule201_fix_status();
  void rule202_set_worker_status();
  void rule203_check_division();
  void rule204_cap_division();
  void rule205_fix_public_division();
  void rule206_set_casual_division();
  void rule207_set_missing_division();
  void rule209_blank_non_worker_operation();
  void rule211_set_non_farm_operation();
  void rule212_set_farm_operation();
  void rule213_set_farm_division();
  void rule215_blank_child_activity();
  void rule216_flag_repeated_activity();
  void rule217_align_weekly_subnumber();
  void rule218_align_weekly_status();
  void rule219_align_weekly_industry();
  void rule220_align_weekly_occupation();
  void rule221_drop_without_status();
  void rule222_fix_day_intensities();
  void rule227_renumber_subrecords();
  void rule228_drop_empty();
  void rule229_check_wages();
  void rule230_check_days_paid();
  void rule231_fix_days();
  void rule232_fix_total_wages();
  void rule233_blank_wages_without_days();
  void rule234_blank_unpaid_wages();
  void rule235_cap_days_paid();
  void rule236_blank_days_without_wages();
  void rule238_blank_zero_days_paid();
  void rule239_cap_days_paid();
  void rule240_set_child_weekly_status();
  void rule241_fix_weekly_subnumber();
  void rule242_check_weekly_occupation();
  void rule243_flag_status_without_days();
  void rule244_set_weekly_industry();
  void rule361_set_weekly_status();
  void rule245_fix_weekly_status();
  void rule246_check_weekly_industry();
  void rule247_cap_weekly_industry();
  void rule248_cap_extra_territorial();
  void rule249_set_casual_industry();
  void rule250_fix_casual_industry();
  void rule251_set_missing_industry();
  void rule252_set_domestic_status();
  void rule254_blank_non_worker_industry();
  void rule255_blank_child_weekly_codes();
  void rule262_fix_worked();
  void rule264_cap_division();
  void rule265_set_casual_division();
  void rule266_check_division();
  void rule267_blank_non_worker_division();
  void rule268_check_occupation();
  void rule269_set_child_not_worked();
  void rule270_set_not_worked();
  void rule271_blank_not_worked();
  void rule279_blank_young();
  void rule281_fix_status();
  void rule284_blank_unknown_workers();
  void rule291_blank_non_worker_status();
  void rule294_flag_codes_without_job();
  void rule297_blank_type_without_status();
  void rule303_blank_young();
  void rule306_blank_code51();
  void rule310_blank_unchanged();
  void rule313_flag_change_without_status();
  void rule315_blank_division_without_status();
  void rule316_set_casual_division();
  void rule319_check_months_without_work();
  void rule320_check_months_at_work();
  void rule321_cap_months();
  void rule322_check_months_since_change();
  void rule323_blank_reason();
  void rule362_blank_months_since_change();
  void rule363_flag_seeker_at_work();
  void rule364_blank_not_applicable();
  void rule328_blank_code46();
  void rule330_blank_code47();
  void rule346_check_days1();
  void rule348_check_days2();
  void rule349_blank_codes_62();
  void rule350_blank_codes_57();
  void rule353_blank_code69();
  void rule354_set_code69();
  void rule355_fix_monthly_total();
  void rule356_fix_annual_total();
  void rule357_blank_annual_of_monthly();
  void rule358_blank_monthly_of_annual();
  void rule359_fix_monthly_equivalent();
  void rule360_fix_grand_total();
  void rules105_to_109_reconcile_level5();
  void rules156_to_160_reconcile_level6();
  void rules195_to_199_reconcile_level7();
  void rules256_to_260_reconcile_level8();
  void rules274_to_278_reconcile_level9();
  void rules298_to_302_reconcile_level10();
  void rules324_325_reconcile_level11();

  std::optional<core::LookupFile> nic_;
  std::optional<core::LookupFile> nco_;
  char sector_ = ' ';               // column 15 of the level-1 record
  core::RecordNode* l1_ = nullptr;  // records (1, 0) and (2, 0) of the SSU
  core::RecordNode* l2_ = nullptr;
  long ssu_count_ = 0;
  long groups_ssu_ = -1;      // groups_ were made in this SSU ...
  long groups_dropped_ = -1;  // ... when the run had dropped this many records
  std::vector<bool> seen_;
  static constexpr int kLevels = 15, kFields = 100;
  const core::FormatTables* spans_format_ = nullptr;
  std::vector<core::ColumnSpan> spans_;  // format column of (level, field)
  std::vector<Entry> members_;
  std::vector<Entry> deps_;
  // Level-7 sub-records grouped by member, in list order: group k is
  // group_nodes_[group_start_[k] .. group_start_[k+1]-1].
  std::vector<core::RecordNode*> group_nodes_;
  std::vector<size_t> group_start_;
  std::vector<const CodeRule*> rows_;
  std::vector<int> code_first_;  // rule number -> first row of the code table, or -1
  std::vector<std::vector<uint64_t>> row_codes_;  // per row of the code table, see code_row
};

}  // namespace edit
