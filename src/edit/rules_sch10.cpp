// The schedule-10 rule set (see rules_sch10.h).
//
// Map of this file:
//   Fields             the column vocabulary: every field a rule reads whole or writes,
//                      once (kAllFields, sch10_fields())
//   Impl               the rule set's state and one member function per rule
//   kCodeRules         the code-validity rules of levels 3 to 11, one row each
//   Reconcile rows     record reconciliation of levels 5 to 11 with their members
//   Household blocks   levels 1 to 3, rules 1-45
//   Members            level 4, rules 46-104
//   Activity records   levels 5 and 6, rules 105-194 (113-118 run on both levels,
//                      as 162-167, one row per level; the enterprise-type rules
//                      126-130 and 171-175 are rows of kEnterpriseRows)
//   Level 7 to 12      rules 195-364, each level in its own section
//   kSteps             the order: one row per rule (number, function, argument)
// A new rule: a function in its level's section, declared in Impl, and one row in
// kSteps at its place (RULE_AT when the row parametrises a level or a table row);
// a new code-validity rule is a row of kCodeRules and a CODES row in kSteps. A field
// a rule reads whole or writes is named in Fields first.
//
// Rules read and write through the names of Fields: txt(kStatus8) reads the field's
// columns of the current record (column 45 is the 45th character of the record),
// put_text(kStatus8, ...) writes field 6 of level 8 as the format file supplied
// places it. Parts of a field, and spans of several, stay columns beside the fields
// they cover. Ages: level 4 columns 44-46 (kAge4), levels 5 to 11 columns 42-44
// (field 2). A blank field reads as 0.
#include "edit/rules_sch10.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "edit/rule_kit.h"

namespace edit {

// ---------------------------------------------------------------------------
// Fields: every field a rule reads whole or writes, named once (level, field number
// in "s66100.fmt", record columns). Rules test by the columns and write by the field
// number, so the format file supplied decides where a write lands; a unit test
// checks every field here against the shipped format file.

namespace {

// The member's serial on levels 4 to 11: the last two columns of the item (field 1;
// on level 7 the item's sub-number is field 3).
constexpr core::ColumnSpan kMemberSerial{40, 2};
// Level 1, survey particulars.
constexpr Field kInformant{1, 2, 42, 2};  // the informant's serial, 99 none
constexpr Field kResponse{1, 3, 44, 1};
constexpr Field kSurveyCode{1, 4, 45, 1};  // 1 original, 2 substitute, 3 casualty
constexpr Field kSubstitutionReason{1, 5, 46, 1};
constexpr Field kCanvassTime{1, 8, 59, 3};  // minutes
constexpr Field kBlockTime{1, 9, 62, 3};    // minutes for block 5
constexpr Field kRemarks1{1, 10, 65, 1};
constexpr Field kRemarks2{1, 11, 66, 1};
// Level 2, household characteristics.
constexpr Field kHouseholdSize{2, 2, 42, 2};
constexpr Field kIndustry2{2, 3, 44, 5};    // NIC-2004
constexpr Field kOccupation2{2, 4, 49, 3};  // NCO-2004
constexpr Field kHouseholdType{2, 5, 52, 1};
constexpr Field kReligion{2, 6, 53, 1};
constexpr Field kSocialGroup{2, 7, 54, 1};
constexpr Field kLandFigure1{2, 8, 55, 9};
constexpr Field kLandFigure2{2, 9, 64, 9};
constexpr Field kLandFigure3{2, 10, 73, 9};
constexpr Field kLandFigures[] = {kLandFigure1, kLandFigure2, kLandFigure3};
// The rural work programme.
constexpr Field kRegistered{2, 11, 82, 1};
constexpr Field kGotWork{2, 12, 83, 1};
constexpr Field kWorkDays{2, 13, 84, 3};
constexpr Field kPaymentMode{2, 14, 87, 1};
// The four benefit schemes: a code (1 yes, 2 no, 9) and a count each.
constexpr Field kSchemeCode1{2, 15, 88, 1};
constexpr Field kSchemeCount1{2, 16, 89, 2};
constexpr Field kSchemeCode2{2, 17, 91, 1};
constexpr Field kSchemeCount2{2, 18, 92, 2};
constexpr Field kSchemeCode3{2, 19, 94, 1};
constexpr Field kSchemeCount3{2, 20, 95, 2};
constexpr Field kSchemeCode4{2, 21, 97, 1};
constexpr Field kSchemeCount4{2, 22, 98, 2};
constexpr Field kFurtherCode100{2, 23, 100, 1};
constexpr Field kFurtherCode101{2, 24, 101, 1};
constexpr Field kFurtherCode102{2, 25, 102, 1};
constexpr Field kFurtherCodes[] = {kFurtherCode100, kFurtherCode101, kFurtherCode102};
// Level 3, land or enterprise lines (item 99 the total line).
constexpr Field kLineItem{3, 1, 37, 5};
constexpr Field kLineCode42{3, 2, 42, 1};
constexpr Field kLineCode43{3, 3, 43, 1};
constexpr Field kLineCode44{3, 4, 44, 1};
constexpr Field kLineValue{3, 5, 45, 8};
// Level 4, members.
constexpr Field kSerial{4, 1, 37, 5};  // the item: serial number 1..n
constexpr Field kRelation{4, 2, 42, 1};
constexpr Field kSex{4, 3, 43, 1};
constexpr Field kAge4{4, 4, 44, 3};
constexpr Field kMarital{4, 5, 47, 1};
constexpr Field kEducation{4, 6, 48, 2};       // general
constexpr Field kTechnical{4, 7, 50, 2};       // technical education
constexpr Field kAttendance{4, 8, 52, 2};      // current attendance
constexpr Field kTrainingCode54{4, 9, 54, 1};  // vocational training codes
constexpr Field kTrainingCode55{4, 10, 55, 1};
constexpr Field kTrainingReceived{4, 11, 56, 1};  // training particulars 56-64
constexpr Field kTrainingCode57{4, 12, 57, 2};
constexpr Field kTrainingMonths{4, 13, 59, 3};
constexpr Field kTrainingCode62{4, 14, 62, 2};
constexpr Field kTrainingCode64{4, 15, 64, 1};
// Levels 5 and 6, the usual principal and the subsidiary activity: the same fields
// up to the occupation; level 5's subsidiary flag (55) puts the rest a column on.
struct ActivityFields {
  Field age, status, industry, occupation, location, enterprise;
};
constexpr ActivityFields kL5{{5, 2, 42, 3}, {5, 3, 45, 2}, {5, 4, 47, 5},
                             {5, 5, 52, 3}, {5, 7, 56, 2}, {5, 8, 58, 1}};
constexpr ActivityFields kL6{{6, 2, 42, 3}, {6, 3, 45, 2}, {6, 4, 47, 5},
                             {6, 5, 52, 3}, {6, 6, 55, 2}, {6, 7, 57, 1}};
const ActivityFields& activity(int level) { return level == 5 ? kL5 : kL6; }
// The division and the group of an industry of levels 5 and 6: its first 2 and 3
// columns.
constexpr core::ColumnSpan kIndustryDivision{47, 2};
constexpr core::ColumnSpan kIndustryGroup{47, 3};
constexpr Field kSubsidiary{5, 6, 55, 1};  // 1 yes: a level-6 record, 2 no
// Level 5's one-character codes 59-70 (fields 9-20) and the second occupation.
constexpr Field kL5Code59{5, 9, 59, 1};
constexpr Field kL5Code60{5, 10, 60, 1};
constexpr Field kL5Code61{5, 11, 61, 1};
constexpr Field kL5Code62{5, 12, 62, 1};
constexpr Field kL5Code63{5, 13, 63, 1};
constexpr Field kL5Code64{5, 14, 64, 1};
constexpr Field kL5Code65{5, 15, 65, 1};
constexpr Field kL5Code66{5, 16, 66, 1};
constexpr Field kL5Code67{5, 17, 67, 1};
constexpr Field kL5Code68{5, 18, 68, 1};
constexpr Field kL5Code69{5, 19, 69, 1};
constexpr Field kL5Code70{5, 20, 70, 1};
constexpr Field kSecondOccupation{5, 21, 71, 3};  // NCO-2004
// Level 6's one-character codes 58-68 (fields 8-18), level 5's 59-69.
constexpr Field kL6Code58{6, 8, 58, 1};
constexpr Field kL6Code59{6, 9, 59, 1};
constexpr Field kL6Code60{6, 10, 60, 1};
constexpr Field kL6Code61{6, 11, 61, 1};
constexpr Field kL6Code62{6, 12, 62, 1};
constexpr Field kL6Code63{6, 13, 63, 1};
constexpr Field kL6Code64{6, 14, 64, 1};
constexpr Field kL6Code65{6, 15, 65, 1};
constexpr Field kL6Code66{6, 16, 66, 1};
constexpr Field kL6Code67{6, 17, 67, 1};
constexpr Field kL6Code68{6, 18, 68, 1};
// Level 7, activity sub-records of the reference week.
constexpr Field kSubNumber{7, 3, 45, 1};
constexpr Field kStatus7{7, 4, 46, 2};
constexpr Field kDivision7{7, 5, 48, 2};
constexpr Field kOperation{7, 6, 50, 2};
// Intensity of each of the seven days: 10 a full day, 05 a half day.
constexpr Field kDay1{7, 7, 52, 2};
constexpr Field kDay2{7, 8, 54, 2};
constexpr Field kDay3{7, 9, 56, 2};
constexpr Field kDay4{7, 10, 58, 2};
constexpr Field kDay5{7, 11, 60, 2};
constexpr Field kDay6{7, 12, 62, 2};
constexpr Field kDay7{7, 13, 64, 2};
constexpr Field kDayIntensity[] = {kDay1, kDay2, kDay3, kDay4, kDay5, kDay6, kDay7};
constexpr Field kDaysWorked{7, 14, 66, 2};  // in tenths
constexpr Field kCashWages{7, 15, 68, 8};
constexpr Field kKindWages{7, 16, 76, 8};
constexpr Field kTotalWages{7, 17, 84, 8};
constexpr Field kDaysPaid{7, 18, 92, 2};
// The member's current weekly status, the same on each of its sub-records.
constexpr Field kWeeklySubNumber{7, 19, 94, 1};
constexpr Field kWeeklyStatus{7, 20, 95, 2};
constexpr Field kWeeklyIndustry{7, 21, 97, 5};      // NIC-2004
constexpr Field kWeeklyOccupation{7, 22, 102, 3};   // NCO-2004
constexpr core::ColumnSpan kWeeklyDivision{97, 2};  // the weekly industry's division
// Level 8, work in the past year.
constexpr Field kReason8{8, 3, 45, 1};
constexpr Field kWorked{8, 4, 46, 1};  // 1 yes, 2 no
constexpr Field kSpell{8, 5, 47, 1};
constexpr Field kStatus8{8, 6, 48, 2};
constexpr Field kDivision8{8, 7, 50, 2};
constexpr Field kOccupation8{8, 8, 52, 3};  // NCO-2004
constexpr Field kL8Code55{8, 9, 55, 1};
constexpr Field kL8Code56{8, 10, 56, 1};
// Level 9, conditions of the job.
constexpr Field kStatus9{9, 3, 45, 2};
constexpr Field kEnterprise9{9, 4, 47, 2};
constexpr Field kElectricity{9, 5, 49, 1};
constexpr Field kWorkersKnown{9, 6, 50, 1};  // 1 yes, 2 no
constexpr Field kWorkersClass{9, 7, 51, 2};
// Codes of contract, leave, social security and payment, 53-60.
constexpr Field kL9Code53{9, 8, 53, 1};
constexpr Field kL9Code54{9, 9, 54, 1};
constexpr Field kL9Code55{9, 10, 55, 1};
constexpr Field kL9Code56{9, 11, 56, 1};
constexpr Field kL9Code57{9, 12, 57, 1};
constexpr Field kL9Code58{9, 13, 58, 1};
constexpr Field kL9Code59{9, 14, 59, 1};
constexpr Field kL9Code60{9, 15, 60, 1};
// Level 10, changes of activity.
constexpr Field kMonthsWithoutWork{10, 3, 45, 2};
constexpr Field kMonthsAtWork{10, 4, 47, 2};
constexpr Field kL10Code49{10, 5, 49, 1};
constexpr Field kL10Code50{10, 6, 50, 1};
constexpr Field kL10Code51{10, 7, 51, 1};
constexpr Field kStatusChanged{10, 8, 52, 1};  // 1 yes, 2 no
constexpr Field kEarlierStatus{10, 9, 53, 2};
constexpr Field kL10Code55{10, 10, 55, 1};
constexpr Field kEarlierDivision{10, 11, 56, 2};
constexpr Field kL10Code58{10, 12, 58, 1};
constexpr Field kMonthsSinceChange{10, 13, 59, 2};
constexpr Field kReasonCode61{10, 14, 61, 1};
constexpr Field kReasonCode62{10, 15, 62, 1};
// Level 11, further particulars: one-character codes 45-63, two counts of days and
// the codes 68 and 69.
constexpr Field kL11Code45{11, 3, 45, 1};
constexpr Field kL11Code46{11, 4, 46, 1};
constexpr Field kL11Code47{11, 5, 47, 1};
constexpr Field kL11Code48{11, 6, 48, 1};
constexpr Field kL11Code49{11, 7, 49, 1};
constexpr Field kL11Code50{11, 8, 50, 1};
constexpr Field kL11Code51{11, 9, 51, 1};
constexpr Field kL11Code52{11, 10, 52, 1};
constexpr Field kL11Code53{11, 11, 53, 1};
constexpr Field kL11Code54{11, 12, 54, 1};
constexpr Field kL11Code55{11, 13, 55, 1};
constexpr Field kL11Code56{11, 14, 56, 1};
constexpr Field kL11Code57{11, 15, 57, 1};
constexpr Field kL11Code58{11, 16, 58, 1};
constexpr Field kL11Code59{11, 17, 59, 1};
constexpr Field kL11Code60{11, 18, 60, 1};
constexpr Field kL11Code61{11, 19, 61, 1};
constexpr Field kL11Code62{11, 20, 62, 1};
constexpr Field kL11Code63{11, 21, 63, 1};
constexpr Field kDays1{11, 22, 64, 2};
constexpr Field kDays2{11, 23, 66, 2};
constexpr Field kL11Code68{11, 24, 68, 1};
constexpr Field kL11Code69{11, 25, 69, 1};
// Level 12, household consumer expenditure.
constexpr Field kValue30{12, 2, 42, 8};   // last 30 days
constexpr Field kValue365{12, 3, 50, 8};  // last 365 days

// clang-format off
constexpr Field kAllFields[] = {
    kInformant, kResponse, kSurveyCode, kSubstitutionReason, kCanvassTime, kBlockTime,
    kRemarks1, kRemarks2,
    kHouseholdSize, kIndustry2, kOccupation2, kHouseholdType, kReligion, kSocialGroup,
    kLandFigure1, kLandFigure2, kLandFigure3, kRegistered, kGotWork, kWorkDays, kPaymentMode,
    kSchemeCode1, kSchemeCount1, kSchemeCode2, kSchemeCount2, kSchemeCode3, kSchemeCount3,
    kSchemeCode4, kSchemeCount4, kFurtherCode100, kFurtherCode101, kFurtherCode102,
    kLineItem, kLineCode42, kLineCode43, kLineCode44, kLineValue,
    kSerial, kRelation, kSex, kAge4, kMarital, kEducation, kTechnical, kAttendance,
    kTrainingCode54, kTrainingCode55, kTrainingReceived, kTrainingCode57, kTrainingMonths,
    kTrainingCode62, kTrainingCode64,
    kL5.age, kL5.status, kL5.industry, kL5.occupation, kL5.location, kL5.enterprise,
    kSubsidiary, kL5Code59, kL5Code60, kL5Code61, kL5Code62, kL5Code63, kL5Code64, kL5Code65,
    kL5Code66, kL5Code67, kL5Code68, kL5Code69, kL5Code70, kSecondOccupation,
    kL6.age, kL6.status, kL6.industry, kL6.occupation, kL6.location, kL6.enterprise, kL6Code58,
    kL6Code59, kL6Code60, kL6Code61, kL6Code62, kL6Code63, kL6Code64, kL6Code65, kL6Code66,
    kL6Code67, kL6Code68,
    kSubNumber, kStatus7, kDivision7, kOperation, kDay1, kDay2, kDay3, kDay4, kDay5, kDay6,
    kDay7, kDaysWorked, kCashWages, kKindWages, kTotalWages, kDaysPaid, kWeeklySubNumber,
    kWeeklyStatus, kWeeklyIndustry, kWeeklyOccupation,
    kReason8, kWorked, kSpell, kStatus8, kDivision8, kOccupation8, kL8Code55, kL8Code56,
    kStatus9, kEnterprise9, kElectricity, kWorkersKnown, kWorkersClass, kL9Code53, kL9Code54,
    kL9Code55, kL9Code56, kL9Code57, kL9Code58, kL9Code59, kL9Code60,
    kMonthsWithoutWork, kMonthsAtWork, kL10Code49, kL10Code50, kL10Code51, kStatusChanged,
    kEarlierStatus, kL10Code55, kEarlierDivision, kL10Code58, kMonthsSinceChange, kReasonCode61,
    kReasonCode62,
    kL11Code45, kL11Code46, kL11Code47, kL11Code48, kL11Code49, kL11Code50, kL11Code51,
    kL11Code52, kL11Code53, kL11Code54, kL11Code55, kL11Code56, kL11Code57, kL11Code58,
    kL11Code59, kL11Code60, kL11Code61, kL11Code62, kL11Code63, kDays1, kDays2, kL11Code68,
    kL11Code69,
    kValue30, kValue365,
};
// clang-format on

}  // namespace

std::span<const Field> sch10_fields() { return kAllFields; }

// The rule set's state and rules: the readers and editors of edit/rule_kit.h, the
// code files, the reconciliation's work arrays and one member function per rule.
struct Sch10Rules::Impl : RuleKit {
  Impl() = default;
  Impl(core::LookupFile nic, core::LookupFile nco);
  void open_files();
  void run(core::Ssu& ssu);
  static std::vector<int> order();

  struct CodeRule;
  struct Reconcile;

  struct Entry {  // a record of one side of the reconciliation
    core::RecordNode* node;
    int serial;  // the item (level 7: the member's serial, 40-41)
    int age;
    int orig_serial;  // the serial before the reconciliation
    int state;        // 0 unmatched, 1 exact, 2 age taken, 3 serial taken, 4 both
  };
  using Fn = void (Impl::*)();
  struct Step {
    int rule;
    Fn fn;     // nullptr: the rows of the code-validity table with this number
    int last;  // fn sets the rules rule .. last itself (reconciliation, 222)
    int arg;   // what the row parametrises: a level, or a row of the rule's table
  };
  int arg_ = 0;  // the running step's arg
  static const Step kSteps[];

  // --- the SSU -------------------------------------------------------------
  // The readers of the current record (rec, ch, txt, val, ival, blank_at, in,
  // bad_chars), the walks (each, node_of, at) and drop_current: edit/rule_kit.h.
  int age4() const { return ival(kAge4); }  // age of a level-4 record
  int age() const { return ival(42, 3); }   // age of a record of levels 5 to 11 (field 2)
  bool in_divisions(const Field& f) const;  // the 2-digit code is in a division list
  bool nic(std::string_view code) const;    // the 5 characters are in NIC-2004
  bool nco(std::string_view code) const;    // the 3 characters are in NCO-2004

  core::ColumnSpan span(int level, int field) const;  // the format's column, cached
  bool blank_field(int field) const;                  // field k of the current record is blank
  bool blank_field(int level, int field) const;       // the same, the record's level known
  using RuleKit::blank_out;                           // blank_out(Field)
  void blank_out(int field);                          // field := blanks
  void blank_if_set(int field);                       // field := blanks, only when it is not blank
  void blank_if_set(const Field& f) { blank_if_set(f.number); }
  void blank_fields_if_set(int first, int last);
  // Fields first .. last of one level, by their numbers.
  void blank_fields_if_set(const Field& first, const Field& last) {
    blank_fields_if_set(first.number, last.number);
  }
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
  // codes: the row's list entries packed (row_codes_), for fields of up to 8 columns;
  // level: the current record's. True when the row blanked a field.
  bool code_row(const CodeRule& row, const std::vector<uint64_t>& codes, int level);
  void reconcile(const Reconcile& r);
  void take_over(const Reconcile& r, int state, int rule);
  void create_dependent(const Reconcile& r, const Entry& member);
  void bound_rule(const Field& f, int max);
  void group_members();  // level-7 sub-records grouped by member (groups_)
  // The member's sub-record (groups_ k) with the largest field 14; nullptr if none.
  core::RecordNode* largest(size_t k);
  void agree(const Field& f);  // rules 217-220
  bool total_holds(const Field& f, int total, int first, int last);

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
  void rule28_to_31_cap_scheme();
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
  void rules126_to_130_and_171_to_175_fix_enterprise();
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
  void rule169_blank_occupation();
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
  // The code-validity steps grouped as code_rules walks them, made once: a group is
  // the consecutive table steps of one level, from the step it starts at.
  struct CodeGroup {
    int level;
    size_t end;                        // the step after the group
    std::vector<const CodeRule*> rows;  // the rows of its steps, in table order
  };
  std::vector<CodeGroup> code_groups_;
  std::vector<int> code_group_at_;  // step -> its group in code_groups_, or -1
  void make_code_groups();
  std::vector<std::vector<uint64_t>> row_codes_;  // per row of the code table, see code_row
};

using Sch10Impl = Sch10Rules::Impl;

}  // namespace edit

namespace edit {

namespace {

// Status codes.
constexpr std::string_view kWorker = "11,12,21,31,41,51";                  // levels 5, 6, 8 to 10
constexpr std::string_view kWorker7 = "11,12,21,31,41,42,51,61,62,71,72";  // level 7
constexpr std::string_view kWage7 = "31,41,42,51,71,72";                   // wage-paid, level 7
constexpr std::string_view kEmployee = "31,41,51";
constexpr std::string_view kSelfEmployed = "11,12,21";
constexpr std::string_view kPrivateHouseholds = "95001,95002,95003,95004,95005,95006,95007,95009";
// The two lists of industry divisions (2-digit NIC-2004 codes).
constexpr std::string_view kDivisions1 =
    "01,02,05,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36";
constexpr std::string_view kDivisions2 =
    "37,40,41,45,50,51,52,55,60,61,62,63,64,65,66,67,70,71,72,73,74,75,80,85,90,91,92,93,95,99";

// The enterprise-type rules: when the type (one column) is in `types` (or, with
// types_excluded, is not) and the record's status or industry passes `test`, the
// type becomes `to`.
enum class EnterpriseTest {
  kCasualLabour,          // status 41
  kPrivateHouseholds,     // industry one of kPrivateHouseholds
  kPublicAdministration,  // division 75
  kExtraTerritorial,      // division 99
  kNotPrivateHouseholds,  // division not 95
};
struct EnterpriseRow {
  int rule;
  Field type;  // the enterprise type of the row's level (5 or 6)
  std::string_view types;
  bool types_excluded;
  EnterpriseTest test;
  std::string_view to;
};
constexpr EnterpriseRow kEnterpriseRows[] = {
    {126, kL5.enterprise, "1,2,3,4,6,8", false, EnterpriseTest::kCasualLabour, "5"},
    {127, kL5.enterprise, "1,2,3,4,5,6,7,9", false, EnterpriseTest::kPrivateHouseholds, "8"},
    {128, kL5.enterprise, "5", true, EnterpriseTest::kPublicAdministration, "5"},
    {129, kL5.enterprise, "1,2,3,4,8", false, EnterpriseTest::kExtraTerritorial, "9"},
    {130, kL5.enterprise, "8", false, EnterpriseTest::kNotPrivateHouseholds, "9"},
    {171, kL6.enterprise, "1,2,3,4,6,8", false, EnterpriseTest::kCasualLabour, "5"},
    {172, kL6.enterprise, "1,2,3,4,5,6,7,9", false, EnterpriseTest::kPrivateHouseholds, "8"},
    {173, kL6.enterprise, "5", true, EnterpriseTest::kPublicAdministration, "5"},
    {174, kL6.enterprise, "1,2,3,4,8", false, EnterpriseTest::kExtraTerritorial, "9"},
    {175, kL6.enterprise, "8", false, EnterpriseTest::kNotPrivateHouseholds, "9"},
};

}  // namespace

// One code-validity rule: for every record of the code's level that is not dropped,
// when the code is in neither list (core::in_list, an exact comparison), and, if
// only_if_set, the field `blanked` is not blank, that field is blanked. The field
// blanked is mostly the code's own; a few rows blank another field of the level.
struct Sch10Impl::CodeRule {
  int rule;
  Field code;
  std::string_view list;
  std::string_view list2;  // a second list the code may be in (rule 312), or empty
  Field blanked;
  bool only_if_set;
};

namespace {

constexpr bool Y = true;
constexpr bool N = false;

// The code-validity rules of levels 3 to 11 (rule, code tested, allowed codes, field
// blanked, only when that field is not blank). A trailing comma adds an
// empty entry that no field matches. Rows marked "+" complete levels 7 to 11 with
// the same shape; the others are the schedule's table as it stands.
const Sch10Impl::CodeRule kCodeRules[] = {
    {40, kLineCode42, "1,2,3,4", "", kLineCode42, Y},
    {41, kLineCode43, "1,2,3,4,5,6,7,9", "", kLineCode43, Y},
    {42, kLineCode44, "1,2,3,4,5,6,7,8,9", "", kLineCode44, Y},
    {46, kRelation, "1,2,3,4,5,6,7,8,9", "", kRelation, N},
    {51, kSex, "1,2", "", kSex, N},
    {58, kMarital, "1,2,3,4", "", kMarital, Y},
    {59, kEducation, "01,02,03,04,05,06,07,08,10,11,12,13", "", kEducation, Y},
    {70, kTechnical, "01,02,03,04,05,06,07,08,09,10,11,12", "", kTechnical, Y},
    {78, kAttendance,
     "01,02,03,04,05,11,12,13,14,15,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,"
     "41,42,43",
     "", kAttendance, Y},
    {92, kTrainingCode54, "1,2,3,4,5", "", kTrainingCode54, Y},
    {93, kAttendance, "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43", "",
     kTrainingCode54, Y},
    {94, kTrainingCode55, "1,2", "", kTrainingCode55, Y},
    {97, kTrainingReceived, "1,2,3,4,5,6,7", "", kTrainingReceived, Y},
    {98, kTrainingCode57, "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,99", "",
     kTrainingCode57, Y},
    {101, kTrainingCode62,
     "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,99", "",
     kTrainingCode62, Y},
    {103, kTrainingCode64, "1,2,3,4", "", kTrainingCode64, Y},
    {104, kTrainingReceived, "2", "", kTrainingCode64, Y},
    {125, kL5.enterprise, "1,2,3,4,5,6,7,8,9", "", kL5.enterprise, Y},
    {132, kL5.location, "10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,99", "",
     kL5.location, Y},
    {135, kL5Code59, "1,2,9", "", kL5Code59, Y},
    {136, kL5Code60, "1,2,3,4,9", "", kL5Code60, Y},
    {137, kL5Code61, "1,2,3,4", "", kL5Code61, Y},
    {138, kL5Code62, "1,2", "", kL5Code62, Y},
    {139, kL5Code63, "1,2,3,4,5,6,7,8", "", kL5Code63, Y},
    {140, kL5Code64, "1,2,3,4,5", "", kL5Code64, Y},
    {142, kL5Code65, "1,2,3,4,9", "", kL5Code65, Y},
    {143, kL5Code66, "1,2,3,4,5,6,7,8,9", "", kL5Code66, Y},
    {144, kL5Code67, "1,2,3,9", "", kL5Code67, Y},
    {145, kL5Code68, "1,2", "", kL5Code68, Y},
    {146, kL5Code69, "1,2,9", "", kL5Code69, Y},
    {150, kL5Code70, "1,2,3,4,5,6", "", kL5Code70, Y},
    {170, kL6.enterprise, "1,2,3,4,5,6,7,8,9", "", kL6.enterprise, Y},
    {177, kL6.location, "10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,99", "",
     kL6.location, Y},
    {180, kL6Code58, "1,2,9", "", kL6Code58, Y},
    {181, kL6Code59, "1,2,3,4,9", "", kL6Code59, Y},
    {182, kL6Code60, "1,2,3,4", "", kL6Code60, Y},
    {183, kL6Code61, "1,2", "", kL6Code61, Y},
    {184, kL6Code62, "1,2,3,4,5,6,7,8", "", kL6Code62, Y},
    {185, kL6Code63, "1,2,3,4,5", "", kL6Code63, Y},
    {187, kL6Code64, "1,2,3,4,9", "", kL6Code64, Y},
    {188, kL6Code65, "1,2,3,4,5,6,7,8,9", "", kL6Code65, Y},
    {189, kL6Code66, "1,2,3,9", "", kL6Code66, Y},
    {190, kL6Code67, "1,2", "", kL6Code67, Y},
    {191, kL6Code68, "1,2,9", "", kL6Code68, Y},
    {208, kStatus7, "11,12,21,31,41,42,51,61,62,71,72", "", kDivision7, Y},
    {237, kStatus7, "31,41,42,51,71,72", "", kDaysPaid, Y},
    {253, kWeeklyStatus, "11,12,21,31,41,42,51,61,62,71,72", "", kWeeklyOccupation, Y},
    {261, kReason8, "1,2,3,4,5,6,7,8", "", kReason8, Y},
    {263, kStatus8, "11,12,21,31,41,51", "", kStatus8, Y},
    {280, kElectricity, "1,2", "", kElectricity, Y},
    {283, kWorkersKnown, "1,2", "", kWorkersKnown, Y},
    {285, kL9Code53, "1,2,3", "", kL9Code53, Y},
    {287, kL9Code54, "1,2,3", "", kL9Code54, Y},
    {289, kL9Code55, "1,2", "", kL9Code55, Y},
    {290, kL9Code56, "1,2,3,4,5,6", "", kL9Code56, Y},
    {292, kL9Code57, "1,2,3", "", kL9Code57, Y},
    {293, kL9Code58, "1,2,3,9,", "", kL9Code58, Y},
    {295, kL9Code59, "1,2,3", "", kL9Code59, Y},
    {296, kL9Code60, "1,2,3,4,5,9,", "", kL9Code60, Y},
    {304, kL10Code49, "1,2,9", "", kL10Code49, Y},
    {305, kL10Code50, "1,2", "", kL10Code50, Y},
    {307, kL10Code51, "1,2", "", kL10Code51, Y},
    {308, kStatusChanged, "1,2", "", kStatusChanged, Y},
    {309, kEarlierStatus, "11,12,21,31,41,51", "", kEarlierStatus, Y},
    {311, kL10Code55, "1,2", "", kL10Code55, Y},
    {312, kEarlierDivision, kDivisions1, kDivisions2, kEarlierDivision, Y},
    {314, kL10Code58, "1,2", "", kL10Code58, Y},
    {317, kReasonCode61, "1,2", "", kReasonCode61, Y},
    {318, kReasonCode62, "1,2,3,4,5,6,7,8,9,", "", kReasonCode62, Y},
    {326, kL11Code45, "1,2", "", kL11Code45, Y},
    {327, kL11Code46, "1,2,3,9", "", kL11Code46, Y},
    {329, kL11Code47, "1,2,9", "", kL11Code47, Y},
    {331, kL11Code48, "1,2", "", kL11Code48, Y},
    {332, kL11Code49, "1,2", "", kL11Code49, Y},
    {333, kL11Code50, "1,2", "", kL11Code50, Y},
    {334, kL11Code51, "1,2", "", kL11Code51, Y},
    {340, kL11Code57, "1,2", "", kL11Code57, Y},
    {341, kL11Code58, "1,2", "", kL11Code58, Y},
    {342, kL11Code59, "1,2", "", kL11Code59, Y},
    {343, kL11Code61, "1,2", "", kL11Code61, Y},
    {347, kL11Code60, "1,2", "", kL11Code60, Y},
    {351, kL11Code68, "1,2", "", kL11Code68, Y},
    {352, kL11Code69, "1,2,3,4,5,6,7,9", "", kL11Code69, Y},
    // + 210: level-7 operation code (01-07 agricultural operations, 08 any other).
    {210, kOperation, "01,02,03,04,05,06,07,08", "", kOperation, Y},
    // + 214: intensity of each of the seven days: 10 a full day, 05 a half day.
    {214, kDay1, "05,10", "", kDay1, Y},
    {214, kDay2, "05,10", "", kDay2, Y},
    {214, kDay3, "05,10", "", kDay3, Y},
    {214, kDay4, "05,10", "", kDay4, Y},
    {214, kDay5, "05,10", "", kDay5, Y},
    {214, kDay6, "05,10", "", kDay6, Y},
    {214, kDay7, "05,10", "", kDay7, Y},
    // + 272, 273: level-8 spell code and the two further codes.
    {272, kSpell, "1,2,3", "", kSpell, Y},
    {273, kL8Code55, "1,2", "", kL8Code55, Y},
    {273, kL8Code56, "1,2", "", kL8Code56, Y},
    // + 282, 286, 288: level-9 enterprise type, workers class and status.
    {282, kEnterprise9, "01,02,03,04,05,06,07,08,10,11,12,19", "", kEnterprise9, Y},
    {286, kWorkersClass, "01,02,03,04,05,06,07,08", "", kWorkersClass, Y},
    {288, kStatus9, "11,12,21,31,41,51", "", kStatus9, Y},
    // + 335-339, 344, 345: level-11 yes/no codes of columns 52-56 and codes 62, 63.
    {335, kL11Code52, "1,2", "", kL11Code52, Y},
    {336, kL11Code53, "1,2", "", kL11Code53, Y},
    {337, kL11Code54, "1,2", "", kL11Code54, Y},
    {338, kL11Code55, "1,2", "", kL11Code55, Y},
    {339, kL11Code56, "1,2", "", kL11Code56, Y},
    {344, kL11Code62, "1,2", "", kL11Code62, Y},
    {345, kL11Code63, "1,2,3", "", kL11Code63, Y},
};

}  // namespace

// ---------------------------------------------------------------------------
// Reconciliation between a member level and a dependent level (one row per pair).
struct Sch10Impl::Reconcile {
  Field member_age;  // the member level's age: kAge4, or kL5.age for levels 6 and 9
  int level;         // the dependent level
  int rule_age;      // state 2: same serial, the age taken from the member
  int rule_serial;   // state 3: same age, the serial taken from the member
  int rule_pair;     // state 4: serial and age taken from the member
  int rule_create;   // a member left without a record: created (0: not created)
  int rule_drop;     // a dependent record left unmatched: dropped
};

namespace {

const Sch10Impl::Reconcile kLevel5{kAge4, 5, 105, 106, 107, 108, 109};
const Sch10Impl::Reconcile kLevel6{kL5.age, 6, 156, 157, 158, 159, 160};
const Sch10Impl::Reconcile kLevel7{kAge4, 7, 195, 196, 197, 198, 199};
const Sch10Impl::Reconcile kLevel8{kAge4, 8, 256, 257, 258, 259, 260};
const Sch10Impl::Reconcile kLevel9{kL5.age, 9, 274, 275, 276, 277, 278};
const Sch10Impl::Reconcile kLevel10{kAge4, 10, 298, 299, 300, 301, 302};
// Level 11: serial and age aligned under one rule; no record is created.
const Sch10Impl::Reconcile kLevel11{kAge4, 11, 324, 324, 324, 0, 325};

}  // namespace

// ---------------------------------------------------------------------------
// Construction and code files.

Sch10Impl::Impl(core::LookupFile nic, core::LookupFile nco)
    : nic_(std::move(nic)), nco_(std::move(nco)) {}

void Sch10Impl::open_files() {
  nic_ = core::measure_code_file("nic2004");
  if (!nic_) core::fail(1, "File nic2004 is missing !\n");
  nco_ = core::measure_code_file("nco2004");
  if (!nco_) core::fail(1, "File nco2004 is missing !\n");
}

bool Sch10Impl::nic(std::string_view code) const {
  return nic_ && core::code_find(*nic_, code, 5).has_value();
}

bool Sch10Impl::nco(std::string_view code) const {
  return nco_ && core::code_find(*nco_, code, 3).has_value();
}

// ---------------------------------------------------------------------------
// Reading the current record.

namespace {

// A field of up to 8 characters as one number (the part past a short record's end
// as blanks), so that a code is compared with a list entry in one step.
constexpr int kPackedWidth = 8;
uint64_t packed(std::string_view text, int width) {
  uint64_t v = 0;
  for (int k = 0; k < width; ++k)
    v = v << 8 | static_cast<unsigned char>(static_cast<size_t>(k) < text.size() ? text[k] : ' ');
  return v;
}

// The entries of list as wide as width, packed (the only entries a non-blank field
// of that width can equal, as core::in_list compares them).
void add_entries(std::string_view list, int width, std::vector<uint64_t>& out) {
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size() && list[i] != ' ' && list[i] != ',' && list[i] != '\0') continue;
    if (i - start == static_cast<size_t>(width))
      out.push_back(packed(list.substr(start, i - start), width));
    start = i + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Editing and walking.

void Sch10Impl::blank_out(int field) { ssu_->put_text(field, ""); }

core::ColumnSpan Sch10Impl::span(int level, int field) const {
  if (level >= 0 && level < kLevels && field >= 0 && field < kFields)
    return spans_[level * kFields + field];
  return ssu_->format().column(level, field);
}

bool Sch10Impl::blank_field(int field) const { return blank_field(ssu_->level_of(rec()), field); }

bool Sch10Impl::blank_field(int level, int field) const {
  core::ColumnSpan s = span(level, field);
  return blank_at(s.start, s.width);
}

void Sch10Impl::blank_if_set(int field) {
  if (!blank_field(field)) blank_out(field);
}

void Sch10Impl::blank_fields_if_set(int first, int last) {
  for (int f = first; f <= last; ++f) blank_if_set(f);
}

core::RecordNode* Sch10Impl::person(int level, int serial, int age) {
  const Field& a = activity(level).age;  // level 5 or 6
  for (core::RecordNode& node : ssu_->records(level))
    if (node.status != core::kDropped &&
        core::int_at(node.text, kMemberSerial.start, kMemberSerial.width) == serial &&
        core::int_at(node.text, a.start, a.width) == age)
      return &node;
  return nullptr;
}

bool Sch10Impl::worker(int serial) {
  for (int level : {5, 6}) {
    const Field& status = activity(level).status;
    if (core::RecordNode* node = node_of(level, serial))
      if (core::in_list(node->text, status.start, status.width, kWorker) > 0) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The code-validity rules: one loop over the rows. A row tests and corrects one
// record at a time, so consecutive rows of one level are applied record by record
// in a single walk of the level, each under its own rule number: the same
// corrections, logged in the same order on every record, as one walk per row.

bool Sch10Impl::code_row(const CodeRule& row, const std::vector<uint64_t>& codes, int level) {
  // (The list is tested first, as it is the cheaper test; neither has an effect.)
  if (row.code.width <= kPackedWidth) {
    std::string_view t = txt(row.code);
    if (!core::is_blank(t)) {
      uint64_t v = packed(t, row.code.width);
      for (uint64_t code : codes)
        if (code == v) return false;
    }
  } else {
    if (in(row.code, row.list)) return false;
    if (!row.list2.empty() && in(row.code, row.list2)) return false;
  }
  if (row.only_if_set && blank_field(level, row.blanked.number)) return false;  // nothing to blank
  ssu_->set_rule(row.rule);
  blank_out(row.blanked);
  return true;
}

// A value beyond a bound: field f blanked when it holds a character neither digit
// nor blank or its value is above max.
void Sch10Impl::bound_rule(const Field& f, int max) {
  each(f.level, [&] {
    if (bad_chars(f) || val(f) > max) blank_if_set(f);
  });
}

// ---------------------------------------------------------------------------
// Record reconciliation between a member level and a dependent level. Both are
// read into (serial, age) arrays in list order: the member level's serial is its
// item, its age columns 44-46 (level 4) or 42-44 (level 5); a dependent record's
// serial is its item (level 7: columns 40-41, the member part of its item), its age
// columns 42-44. Passes: exact (state 1), same serial (the age is taken: 2), same
// age (the serial is taken: 3), the first unmatched record (both taken: 4). A
// member takes one record, except on level 7, where a record's sub-records
// (the others with the same serial) follow it. Then one rule per state writes what
// was taken (field 1 the serial, field 2 the age; only what changes), the creation
// rule handles the members left without a record and the drop rule drops the
// records left unmatched.

void Sch10Impl::reconcile(const Reconcile& r) {
  const bool many = r.level == 7;
  members_.clear();
  deps_.clear();
  // A duplicate (DUP) is not written out: it neither gets a record nor takes one.
  for (core::RecordNode& node : ssu_->records(r.member_age.level)) {
    if (node.status == core::kDropped || node.status == core::kDup) continue;
    int serial = ssu_->item_of(node.text);
    members_.push_back({&node, serial,
                        core::int_at(node.text, r.member_age.start, r.member_age.width), serial,
                        0});
  }
  for (core::RecordNode& node : ssu_->records(r.level)) {
    if (node.status == core::kDropped || node.status == core::kDup) continue;
    int serial = many ? core::int_at(node.text, kMemberSerial.start, kMemberSerial.width)
                      : ssu_->item_of(node.text);
    deps_.push_back({&node, serial, core::int_at(node.text, 42, 3), serial, 0});
  }
  // Records that follow record j to its member (level 7: the same original serial).
  auto follow = [&](const Entry& m, Entry& j, int state) {
    j.serial = m.serial;
    j.age = m.age;
    j.state = state;
    if (!many) return;
    for (Entry& k : deps_)
      if (k.state == 0 && k.orig_serial == j.orig_serial) {
        k.serial = m.serial;
        k.age = m.age;
        k.state = state;
      }
  };
  for (Entry& m : members_)
    for (Entry& j : deps_)
      if (j.serial == m.serial && j.age == m.age) m.state = j.state = 1;
  // Same serial (level 7: also for a member already matched, whose other
  // sub-records take its age).
  for (Entry& m : members_)
    for (Entry& j : deps_)
      if ((m.state == 0 || many) && j.state == 0 && j.serial == m.serial) {
        if (m.state == 0) m.state = 2;
        follow(m, j, 2);
      }
  for (Entry& m : members_)
    for (Entry& j : deps_)
      if (m.state == 0 && j.state == 0 && j.serial != m.serial && j.age == m.age) {
        m.state = 3;
        follow(m, j, 3);
      }
  for (Entry& m : members_)
    for (Entry& j : deps_)
      if (m.state == 0 && j.state == 0) {
        m.state = 4;
        follow(m, j, 4);
      }
  take_over(r, 2, r.rule_age);
  take_over(r, 3, r.rule_serial);
  take_over(r, 4, r.rule_pair);
  if (r.rule_create) {
    ssu_->set_rule(r.rule_create);
    for (const Entry& m : members_)
      if (m.state == 0) create_dependent(r, m);
  }
  ssu_->set_rule(r.rule_drop);
  for (Entry& j : deps_)
    if (j.state == 0) {
      ssu_->select(*j.node);
      drop_current();
    }
}

void Sch10Impl::take_over(const Reconcile& r, int state, int rule) {
  ssu_->set_rule(rule);
  for (Entry& j : deps_) {
    if (j.state != state) continue;
    ssu_->select(*j.node);
    // Fields 1 and 2 of every level 5 to 11: the item (37-41) and the age (42-44).
    if (j.serial != j.orig_serial) ssu_->put_num(1, j.serial);
    if (j.age != ival(42, 3) || blank_at(42, 3)) ssu_->put_num(2, j.age);
  }
}

// A member left without a dependent record. Level 5: a record with the serial, the
// age, status 97 and no subsidiary activity (field 6 = 2). Level 6: none is
// created; the level-5 record says there is no subsidiary activity (rule 159).
// Level 7: sub-record 1 with blank status, division and operation. Level 8: the
// age and "2" (did not work). Level 9, and level 10 for members aged 15 and above:
// the serial and the age.
void Sch10Impl::create_dependent(const Reconcile& r, const Entry& m) {
  const std::string_view member = m.node->text;
  const int serial = m.serial;
  const double age = core::num_at(member, r.member_age.start, r.member_age.width);
  switch (r.level) {
    case 6:  // rule 159, when it does not say so already
      ssu_->select(*m.node);
      if (txt(kSubsidiary) != "2") put_num(kSubsidiary, 2);
      return;
    case 10:
      if (age < 15) return;
      break;
    default:
      break;
  }
  const int item = r.level == 7 ? 10 * serial + 1 : serial;
  ssu_->find(r.level, item);  // fails: generate's flag_rule meets the blank record
  core::RecordNode& created = ssu_->generate(r.level, item);
  ssu_->select(created);
  ssu_->put_num(1, serial);  // the item and the age, fields 1 and 2 of levels 5 to 11
  ssu_->put_num(2, age);
  switch (r.level) {
    case 5:
      put_num(kL5.status, 97);
      put_num(kSubsidiary, 2);
      break;
    case 7:
      put_num(kSubNumber, 1);
      blank_out(kStatus7);
      blank_out(kDivision7);
      blank_out(kOperation);
      break;
    case 8:
      put_text(kWorked, "2");
      break;
    default:
      break;
  }
}

void Sch10Impl::rules105_to_109_reconcile_level5() { reconcile(kLevel5); }
void Sch10Impl::rules156_to_160_reconcile_level6() { reconcile(kLevel6); }
void Sch10Impl::rules195_to_199_reconcile_level7() { reconcile(kLevel7); }
void Sch10Impl::rules256_to_260_reconcile_level8() { reconcile(kLevel8); }
void Sch10Impl::rules274_to_278_reconcile_level9() { reconcile(kLevel9); }
void Sch10Impl::rules298_to_302_reconcile_level10() { reconcile(kLevel10); }
void Sch10Impl::rules324_325_reconcile_level11() { reconcile(kLevel11); }

// ---------------------------------------------------------------------------
// Household blocks, levels 1 to 3 (rules 1-45 and 18-27).

// 1: the informant's serial (level 1, 42-43) must be a member's serial, or 99.
void Sch10Impl::rule1_check_informant() {
  if (!at(l1_)) return;
  int serial = ival(kInformant);
  if (serial == 99) return;
  for (core::RecordNode& node : ssu_->records(4))
    if (node.status != core::kDropped && ssu_->item_of(node.text) == serial) return;
  blank_out(kInformant);
}

// 2: the response code (44) must be in "1,2,3,4,9"; else 9.
void Sch10Impl::rule2_fix_response() {
  if (at(l1_) && !in(kResponse, "1,2,3,4,9")) put_text(kResponse, "9");
}

// 3: a substituted household (45 is 2 or 3) needs a reason (46) in "1,2,3,9".
void Sch10Impl::rule3_fix_substitution_reason() {
  if (at(l1_) && (txt(kSurveyCode) == "2" || txt(kSurveyCode) == "3") &&
      !in(kSubstitutionReason, "1,2,3,9"))
    put_text(kSubstitutionReason, "9");
}

// 4: an original household (45 is 1) has no reason for substitution.
void Sch10Impl::rule4_blank_substitution_reason() {
  if (at(l1_) && txt(kSurveyCode) == "1" && !blank(kSubstitutionReason))
    blank_out(kSubstitutionReason);
}

// 5: the time to canvass (59-61) must be above 19 minutes.
void Sch10Impl::rule5_check_canvass_time() {
  if (at(l1_) && (val(kCanvassTime) <= 19 || bad_chars(kCanvassTime))) blank_out(kCanvassTime);
}

// 6: the time for block 5 (62-64) must be above 9 minutes.
void Sch10Impl::rule6_check_block_time() {
  if (at(l1_) && (val(kBlockTime) <= 9 || bad_chars(kBlockTime))) blank_out(kBlockTime);
}

// 7: the time for block 5 must be below the whole time.
void Sch10Impl::rule7_compare_times() {
  if (at(l1_) && val(kBlockTime) > 0 && val(kCanvassTime) <= val(kBlockTime)) blank_out(kBlockTime);
}

// 8: the remarks codes 65 and 66 are blank, 1 or 2.
void Sch10Impl::rule8_check_remarks() {
  if (!at(l1_)) return;
  if (!blank(kRemarks1) && !in(kRemarks1, "1,2")) blank_out(kRemarks1);
  if (!blank(kRemarks2) && !in(kRemarks2, "1,2")) blank_out(kRemarks2);
}

// The number of member records written out: level 4 without duplicates (DUP) and
// dropped records, which the corrected file leaves out.
int Sch10Impl::members() {
  int n = 0;
  for (core::RecordNode& node : ssu_->records(4))
    if (node.status != core::kDup && node.status != core::kDropped) ++n;
  return n;
}

// 9: the household size (level 2, 42-43) is the number of member records.
void Sch10Impl::rule9_fix_member_count() {
  int n = members();
  if (at(l2_) && val(kHouseholdSize) != n) put_num(kHouseholdSize, n);
}

// 10: industry 95000 becomes 95009; a code not in NIC-2004 is blanked.
void Sch10Impl::rule10_fix_industry() {
  if (!at(l2_)) return;
  if (txt(kIndustry2) == "95000") put_text(kIndustry2, "95009");
  if (!blank(kIndustry2) && !nic(txt(kIndustry2))) blank_out(kIndustry2);
}

// 11: an occupation code (49-51) not in NCO-2004 is blanked.
void Sch10Impl::rule11_check_occupation() {
  if (at(l2_) && !blank(kOccupation2) && !nco(txt(kOccupation2))) blank_out(kOccupation2);
}

// 12: rural household type (52) in "1,2,3,4,9".
void Sch10Impl::rule12_check_rural_type() {
  if (at(l2_) && ch(15) == '1' && !in(kHouseholdType, "1,2,3,4,9")) blank_out(kHouseholdType);
}

// 13: urban household type (52) in "1,2,3,9".
void Sch10Impl::rule13_check_urban_type() {
  if (at(l2_) && ch(15) == '2' && !in(kHouseholdType, "1,2,3,9")) blank_out(kHouseholdType);
}

// 14: religion (53) in "1,2,3,4,5,6,7,9".
void Sch10Impl::rule14_check_religion() {
  if (at(l2_) && !in(kReligion, "1,2,3,4,5,6,7,9")) blank_out(kReligion);
}

// 15: social group (54) in "1,2,3,9".
void Sch10Impl::rule15_check_social_group() {
  if (at(l2_) && !in(kSocialGroup, "1,2,3,9")) blank_out(kSocialGroup);
}

// 16: the land figures 55-63, 64-72 and 73-81 hold digits or blanks.
void Sch10Impl::rule16_check_land() {
  if (!at(l2_)) return;
  for (const Field& f : kLandFigures)
    if (bad_chars(f)) blank_out(f);
}

// 17: the rural work programme (82-87) is not asked of urban households.
void Sch10Impl::rule17_blank_urban_work_programme() {
  if (!at(l2_) || ch(15) == '1') return;
  if (!blank(kRegistered)) blank_out(kRegistered);
  if (!blank(kGotWork)) blank_out(kGotWork);
  if (!blank(kWorkDays)) blank_out(kWorkDays);
  if (!blank(kPaymentMode)) blank_out(kPaymentMode);
}

// 18: days of work (84-86) at most 120 per member aged over 17 (among the member
// records written out, as rule 9 counts them).
void Sch10Impl::rule18_cap_days_by_adults() {
  int adults = 0;
  for (core::RecordNode& node : ssu_->records(4))
    if (node.status != core::kDropped && node.status != core::kDup &&
        core::int_at(node.text, kAge4.start, kAge4.width) > 17)
      ++adults;
  if (at(l2_) && ch(15) == '1' && val(kWorkDays) > 120.0 * adults)
    put_num(kWorkDays, 120.0 * adults);
}

// 19: days of work at least the days of casual public work (status 42) of level 7.
void Sch10Impl::rule19_raise_days_to_casual_work() {
  double s = 0;
  for (core::RecordNode& node : ssu_->records(7))
    if (node.status != core::kDropped &&
        core::field_equals(node.text, kStatus7.start, kStatus7.width, "42"))
      s += core::num_at(node.text, kDaysWorked.start, kDaysWorked.width);
  if (at(l2_) && ch(15) == '1' && val(kWorkDays) < s / 10) put_num(kWorkDays, s / 10);
}

// 20: not registered, no work got: a count of days up to 3 (a blank one reads as 0)
// is blanked.
void Sch10Impl::rule20_blank_few_days() {
  if (at(l2_) && ch(15) == '1' && blank(kRegistered) && txt(kGotWork) != "1" && val(kWorkDays) <= 3)
    blank_if_set(kWorkDays);
}

// 21: got work (83) in "1,2,3".
void Sch10Impl::rule21_check_got_work() {
  if (at(l2_) && ch(15) == '1' && !blank(kGotWork) && !in(kGotWork, "1,2,3")) blank_out(kGotWork);
}

// 22: days of work reported: got work is 1.
void Sch10Impl::rule22_set_got_work() {
  if (at(l2_) && ch(15) == '1' && txt(kGotWork) != "1" && val(kWorkDays) > 0)
    put_text(kGotWork, "1");
}

// 23: got work but no days: got work blanked.
void Sch10Impl::rule23_blank_got_work() {
  if (at(l2_) && ch(15) == '1' && txt(kGotWork) == "1" && val(kWorkDays) == 0) blank_out(kGotWork);
}

// 24: mode of payment (87) in "1,2,3,4,5,6,7,9".
void Sch10Impl::rule24_check_mode() {
  if (at(l2_) && ch(15) == '1' && !blank(kPaymentMode) && !in(kPaymentMode, "1,2,3,4,5,6,7,9"))
    blank_out(kPaymentMode);
}

// 25: no days of work: no mode of payment.
void Sch10Impl::rule25_blank_mode() {
  if (at(l2_) && ch(15) == '1' && in(kPaymentMode, "1,2,3,4,5,6,7,9") && val(kWorkDays) == 0)
    blank_out(kPaymentMode);
}

// 26: registered (82) in "1,2".
void Sch10Impl::rule26_check_registered() {
  if (at(l2_) && ch(15) == '1' && !blank(kRegistered) && !in(kRegistered, "1,2"))
    blank_out(kRegistered);
}

// 27: days of work reported: registered is 1.
void Sch10Impl::rule27_set_registered() {
  if (at(l2_) && ch(15) == '1' && val(kWorkDays) > 0 && blank(kRegistered))
    put_text(kRegistered, "1");
}

namespace {

// The four benefit schemes of level 2: code, count and the count's bound per member.
struct Scheme {
  Field code, count;
  int per_member;
};
constexpr Scheme kSchemes[] = {{kSchemeCode1, kSchemeCount1, 3},
                               {kSchemeCode2, kSchemeCount2, 8},
                               {kSchemeCode3, kSchemeCount3, 4},
                               {kSchemeCode4, kSchemeCount4, 12}};

}  // namespace

// 28-31: a scheme's count (89-90, 92-93, 95-96, 98-99) at most 3, 8, 4, 12 per member.
void Sch10Impl::rule28_to_31_cap_scheme() {
  int n = members();
  const Scheme& s = kSchemes[arg_];
  if (at(l2_) && val(s.count) > s.per_member * n) blank_out(s.count);
}

// 32: the scheme codes (88, 91, 94, 97) in "1,2,9".
void Sch10Impl::rule32_check_scheme_codes() {
  if (!at(l2_)) return;
  for (const Scheme& s : kSchemes)
    if (!blank(s.code) && !in(s.code, "1,2,9")) blank_out(s.code);
}

// 33: a count above 0: the scheme's code is 1.
void Sch10Impl::rule33_set_scheme_codes() {
  if (!at(l2_)) return;
  for (const Scheme& s : kSchemes)
    if (val(s.count) > 0 && txt(s.code) != "1") put_text(s.code, "1");
}

// 34: a count of 0 with the code 1: the code is 2.
void Sch10Impl::rule34_clear_scheme_codes() {
  if (!at(l2_)) return;
  for (const Scheme& s : kSchemes)
    if (val(s.count) == 0 && txt(s.code) == "1") put_text(s.code, "2");
}

// 35: work got under the programme (87 is 1) counts for the first scheme.
void Sch10Impl::rule35_set_scheme1() {
  if (!at(l2_) || val(kSchemeCount1) != 0 || txt(kPaymentMode) != "1") return;
  if (txt(kSchemeCode1) != "1") put_text(kSchemeCode1, "1");
  put_num(kSchemeCount1, 1);
}

// 36: the further codes 100, 101, 102 in "1,2,9".
void Sch10Impl::rule36_check_further_codes() {
  if (!at(l2_)) return;
  for (const Field& f : kFurtherCodes)
    if (!blank(f) && !in(f, "1,2,9")) blank_out(f);
}

// 37: level-3 lines only for rural households.
void Sch10Impl::rule37_drop_urban_lines() {
  if (sector_ != '1') each(3, [&] { drop_current(); });
}

// 38: level-3 lines only for household types 2 and 3.
void Sch10Impl::rule38_drop_lines_by_type() {
  char type = household_type();
  if (sector_ == '1' && type != '2' && type != '3') each(3, [&] { drop_current(); });
}

// Column 52 of the level-2 record (household type), blank without one.
char Sch10Impl::household_type() {
  core::RecordNode* l2 = node_of(2, 0);
  return l2 && l2->text.size() >= 52 ? l2->text[51] : ' ';
}

// 39: item 0 dropped; no value in the lines: all dropped; else lines renumbered.
void Sch10Impl::rule39_renumber_lines() {
  each(3, [&] {
    if (ssu_->item_of(rec()) == 0) drop_current();
  });
  double sum = 0;
  each(3, [&] {
    if (ssu_->item_of(rec()) != 99) sum += val(kLineValue);
  });
  if (sum == 0) {
    each(3, [&] { drop_current(); });
    return;
  }
  int k = 0;
  each(3, [&](core::RecordNode& node) {  // a duplicate (DUP) keeps its number
    if (node.status == core::kDup || ssu_->item_of(rec()) == 99) return;
    if (ssu_->item_of(rec()) != ++k) put_num(kLineItem, k);
  });
}

// 43: a value (45-52) with a character neither digit nor blank: the line dropped.
void Sch10Impl::rule43_drop_bad_values() {
  each(3, [&] {
    if (bad_chars(kLineValue)) drop_current();
  });
}

// 44: the total line (item 99) created where lines are expected, and made the sum
// of the lines written out (a duplicate adds nothing).
void Sch10Impl::rule44_fix_line_total() {
  int lines = 0;
  double sum = 0;
  each(3, [&](core::RecordNode& node) {
    ++lines;
    if (node.status != core::kDup && ssu_->item_of(rec()) != 99) sum += val(kLineValue);
  });
  char type = household_type();
  if (lines > 0 && !ssu_->find(3, 99) && sector_ == '1' && (type == '2' || type == '3'))
    ssu_->generate(3, 99);
  if (ssu_->find(3, 99) && val(kLineValue) != sum) put_num(kLineValue, sum);
}

// 45: members numbered 1..n in list order; a member off its number gets it. A
// duplicate (DUP), which is not written out, keeps its number and takes none.
void Sch10Impl::rule45_renumber_members() {
  int k = 0;
  each(4, [&](core::RecordNode& node) {
    if (node.status == core::kDup) return;
    if (ssu_->item_of(rec()) != ++k) put_num(kSerial, k);
  });
}

// ---------------------------------------------------------------------------
// Members, level 4 (rules 46-104 besides the code-validity rows). Age = 44-46.

// 47: son/daughter-in-law, child, grandchild (42 in "2,3,4") aged below 10.
void Sch10Impl::rule47_check_relation_age() {
  each(4, [&] {
    if (in(kRelation, "2,3,4") && age4() < 10) blank_out(kRelation);
  });
}

// 48: a parent (42 is 7) aged below 30.
void Sch10Impl::rule48_check_parent_age() {
  each(4, [&] {
    if (txt(kRelation) == "7" && age4() < 30) blank_out(kRelation);
  });
}

// 49: member 1 is the head.
void Sch10Impl::rule49_set_head() {
  if (ssu_->find(4, 1) && txt(kRelation) != "1") put_text(kRelation, "1");
}

// 50: no other member is the head.
void Sch10Impl::rule50_blank_second_head() {
  each(4, [&] {
    if (txt(kRelation) == "1" && ssu_->item_of(rec()) != 1) blank_out(kRelation);
  });
}

// 52: the head's spouse (42 is 2) has the other sex (43) than the head.
void Sch10Impl::rule52_fix_spouse_sex() {
  char head_sex = 0;
  for (core::RecordNode& node : ssu_->records(4))
    if (node.status != core::kDropped && node.text.size() >= 43 && node.text[41] == '1') {
      head_sex = node.text[42];
      break;
    }
  each(4, [&] {
    if (txt(kRelation) != "2") return;
    if (head_sex == '1' && txt(kSex) != "2") put_text(kSex, "2");
    if (head_sex == '2' && txt(kSex) != "1") put_text(kSex, "1");
  });
}

// 53: age 0 to 120, digits only.
void Sch10Impl::rule53_check_age() {
  each(4, [&] {
    if (age4() < 0 || age4() > 120 || bad_chars(kAge4)) blank_out(kAge4);
  });
}

// 54: a child of the head's married child (42 is 5) is never married (47 is 1).
void Sch10Impl::rule54_set_child_unmarried() {
  each(4, [&] {
    if (txt(kRelation) == "5" && txt(kMarital) != "1") put_text(kMarital, "1");
  });
}

// 55: the spouse (42 is 2) is married (47 is 2).
void Sch10Impl::rule55_set_spouse_married() {
  each(4, [&] {
    if (txt(kRelation) == "2" && txt(kMarital) != "2") put_text(kMarital, "2");
  });
}

// 56: a member aged below 10 is never married.
void Sch10Impl::rule56_set_young_unmarried() {
  each(4, [&] {
    if (age4() < 10 && txt(kMarital) != "1") put_text(kMarital, "1");
  });
}

// 57: never married with a relation that implies a marriage (42 in "2,3,4,7").
void Sch10Impl::rule57_blank_unmarried_relation() {
  each(4, [&] {
    if (txt(kMarital) == "1" && in(kRelation, "2,3,4,7")) blank_out(kMarital);
  });
}

// 60: a member aged below 3 is not literate (48-49 is 01).
void Sch10Impl::rule60_set_infant_education() {
  each(4, [&] {
    if (age4() < 3 && txt(kEducation) != "01") put_text(kEducation, "01");
  });
}

namespace {

// 61-69: a level of general education (48-49) below its least age.
struct EducationAge {
  int rule;
  std::string_view codes;
  int least_age;
};
constexpr EducationAge kEducationAges[] = {{61, "02", 4},     {62, "03,04", 4}, {63, "05", 4},
                                           {64, "06", 6},     {65, "07", 10},   {66, "08", 12},
                                           {67, "10,11", 14}, {68, "12", 17},   {69, "13", 19}};

}  // namespace

void Sch10Impl::rule61_to_69_check_education_age() {
  const EducationAge& row = kEducationAges[arg_];
  each(4, [&] {
    if (in(kEducation, row.codes) && age4() < row.least_age) blank_out(kEducation);
  });
}

// 71: literate up to middle level (48-49 in 01-06): no technical education (01).
void Sch10Impl::rule71_set_no_technical() {
  each(4, [&] {
    if (in(kEducation, "01,02,03,04,05,06") && txt(kTechnical) != "01") put_text(kTechnical, "01");
  });
}

// 72: aged below 14: no technical education.
void Sch10Impl::rule72_set_young_no_technical() {
  each(4, [&] {
    if (age4() < 14 && txt(kTechnical) != "01") put_text(kTechnical, "01");
  });
}

// 73: a technical diploma (50-51 in 03-07) below age 14.
void Sch10Impl::rule73_check_diploma_age() {
  each(4, [&] {
    if (in(kTechnical, "03,04,05,06,07") && age4() < 14) blank_out(kTechnical);
  });
}

// 74: a technical degree (50-51 in 08-12) below age 17.
void Sch10Impl::rule74_check_degree_age() {
  each(4, [&] {
    if (in(kTechnical, "08,09,10,11,12") && age4() < 17) blank_out(kTechnical);
  });
}

// 75: a technical course 02 below age 17.
void Sch10Impl::rule75_check_course_age() {
  each(4, [&] {
    if (txt(kTechnical) == "02" && age4() < 17) blank_out(kTechnical);
  });
}

// 76: a technical degree: general education graduate (12) unless 12 or 13.
void Sch10Impl::rule76_set_graduate() {
  each(4, [&] {
    if (in(kTechnical, "02,08,09,10,11,12") && !in(kEducation, "12,13")) put_text(kEducation, "12");
  });
}

// 77: a technical diploma: general education at least higher secondary (11).
void Sch10Impl::rule77_set_secondary() {
  each(4, [&] {
    if (in(kTechnical, "03,04,05,06,07") && !in(kEducation, "11,12,13")) put_text(kEducation, "11");
  });
}

// 37 (second use): up to primary level (48-49 in 01-04): no technical education.
void Sch10Impl::rule37_fix_technical_education() {
  each(4, [&] {
    if (in(kEducation, "01,02,03,04") && txt(kTechnical) != "01") put_text(kTechnical, "01");
  });
}

namespace {

// 79-87: a course attended (52-53) that the general education (48-49) rules out.
struct Attendance {
  int rule;
  std::string_view courses;
  std::string_view education;
  bool education_allowed;  // true: education must be in the list; false: not in it
};
constexpr Attendance kAttendances[] = {{79, "24", "06,07,08,10,11,12,13", false},
                                       {80, "25", "06", true},
                                       {81, "26", "07", true},
                                       {82, "27", "08", true},
                                       {83, "28,29,30,31", "10,11,12", true},
                                       {84, "32", "12,13", true},
                                       {85, "33,34,35,36,37", "08,10,11,12,13", true},
                                       {86, "38,39,40,41,42", "10,11,12,13", true},
                                       {87, "43", "12,13", true}};

}  // namespace

void Sch10Impl::rule79_to_87_check_attendance() {
  const Attendance& row = kAttendances[arg_];
  each(4, [&] {
    if (in(kAttendance, row.courses) && in(kEducation, row.education) != row.education_allowed)
      blank_out(kAttendance);
  });
}

// 88: attending class 23 below age 2.
void Sch10Impl::rule88_check_attendance_age() {
  each(4, [&] {
    if (txt(kAttendance) == "23" && age4() < 2) blank_out(kAttendance);
  });
}

// 89: below age 2: attendance code 05.
void Sch10Impl::rule89_set_infant_attendance() {
  each(4, [&] {
    if (age4() < 2 && txt(kAttendance) != "05") put_text(kAttendance, "05");
  });
}

// 90: attending class 24 below age 4.
void Sch10Impl::rule90_check_preschool_age() {
  each(4, [&] {
    if (txt(kAttendance) == "24" && age4() < 4) blank_out(kAttendance);
  });
}

// 91: attendance (52-53) above age 29.
void Sch10Impl::rule91_check_adult_attendance() {
  each(4, [&] {
    if (!blank(kAttendance) && age4() > 29) blank_out(kAttendance);
  });
}

// 95: vocational training code 55 only for ages 15 to 45 (blanked outside them,
// even when blank).
void Sch10Impl::rule95_blank_training_age() {
  each(4, [&] {
    if (age4() > 45 || age4() < 15) blank_if_set(kTrainingCode55);
  });
}

// 96: training particulars (56-64) only for ages 15 to 59.
void Sch10Impl::rule96_blank_training_particulars() {
  each(4, [&] {
    if (age4() < 15 || age4() > 59) blank_fields_if_set(kTrainingReceived, kTrainingCode64);
  });
}

// 99: months of training (59-61) not 0, digits only.
void Sch10Impl::rule99_check_training_months() {
  each(4, [&] {
    if ((!blank(kTrainingMonths) && val(kTrainingMonths) == 0) || bad_chars(kTrainingMonths))
      blank_out(kTrainingMonths);
  });
}

// 100: months of training at most 260.
void Sch10Impl::rule100_cap_training_months() {
  each(4, [&] {
    if (val(kTrainingMonths) > 260) blank_out(kTrainingMonths);
  });
}

// 102: training particulars (57-63) only with training received (56 in "1,2").
void Sch10Impl::rule102_blank_untrained() {
  each(4, [&] {
    if (in(kTrainingReceived, "1,2")) return;
    if (!blank(kTrainingCode57)) blank_out(kTrainingCode57);
    if (!blank(kTrainingMonths)) blank_out(kTrainingMonths);
    if (!blank(kTrainingCode62)) blank_out(kTrainingCode62);
  });
}

// ---------------------------------------------------------------------------
// Activity records, levels 5 and 6: status 45-46, industry 47-51 (its group 47-49,
// its division 47-48), occupation 52-54, age 42-44. The classification rules of
// level 5 (110-122) are repeated on level 6 (161-169) by the same code.

namespace {

// The status a person aged over 4 should have when the recorded one is invalid:
// 61, 62 -> 11; 71, 72 -> 31; 42 -> 41; 98 -> 51; 82 -> 81; else none ("").
std::string_view mapped_status(std::string_view status) {
  if (status == "61" || status == "62") return "11";
  if (status == "71" || status == "72") return "31";
  if (status == "42") return "41";
  if (status == "98") return "51";
  if (status == "82") return "81";
  return "";
}

// True if code (not empty) is an entry of list.
bool listed(std::string_view code, std::string_view list) {
  return !code.empty() && core::in_list(code, 1, static_cast<int>(code.size()), list) > 0;
}

}  // namespace

// 110: an invalid status of a person aged over 4 is mapped, else 11 for a person
// with a known industry, else 97.
void Sch10Impl::rule110_fix_status() {
  each(5, [&] {
    if (age() <= 4 || in(kL5.status, "11,12,21,31,41,51,81,91,92,93,94,95,97")) return;
    std::string_view to = mapped_status(txt(kL5.status));
    if (to.empty()) to = !blank(kL5.industry) && nic(txt(kL5.industry)) ? "11" : "97";
    put_text(kL5.status, to);
  });
}

// 111: a child aged 0 to 4 has status 99 and no second occupation.
void Sch10Impl::rule111_set_child_status() {
  each(5, [&] {
    if (age() < 0 || age() > 4 || txt(kL5.status) == "99") return;
    put_text(kL5.status, "99");
    put_text(kSecondOccupation, "   ");
  });
}

// 112: a non-worker status with a valid industry code: status 11.
void Sch10Impl::rule112_set_non_worker_with_industry() {
  each(5, [&] {
    if (in(kL5.status, "81,91,92,93,94,95,96,97") && !blank(kL5.industry) && nic(txt(kL5.industry)))
      put_text(kL5.status, "11");
  });
}

// 113 (162 on level 6): industry 95000 becomes 95009; a code not in NIC-2004 is blanked.
void Sch10Impl::rule113_check_industry() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    if (txt(a.industry) == "95000") put_text(a.industry, "95009");
    if (!blank(a.industry) && !nic(txt(a.industry))) put_text(a.industry, "     ");
  });
}

// 114 (163): a self-employed person's industry in 93099-98999 becomes 93098.
void Sch10Impl::rule114_cap_industry() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    double code = val(a.industry);
    if (nic(txt(a.industry)) && code > 93098 && code < 99000 && in(a.status, kSelfEmployed))
      put_text(a.industry, "93098");
  });
}

// 115 (164): the same for extra-territorial industries (99000 and above).
void Sch10Impl::rule115_cap_extra_territorial() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    if (nic(txt(a.industry)) && val(a.industry) >= 99000 && in(a.status, kSelfEmployed))
      put_text(a.industry, "93098");
  });
}

// 116 (165): casual labour (41) without an industry: 45203.
void Sch10Impl::rule116_set_casual_industry() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    if (blank(a.industry) && txt(a.status) == "41") put_text(a.industry, "45203");
  });
}

// 117 (166): casual labour in an industry other than its five: 45203.
void Sch10Impl::rule117_fix_casual_industry() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    if (txt(a.status) == "41" && !in(a.industry, "01401,01402,02001,45203,45205"))
      put_text(a.industry, "45203");
  });
}

// 118 (167): a worker without an industry: 01111 rural, 52201 urban.
void Sch10Impl::rule118_set_missing_industry() {
  const ActivityFields& a = activity(arg_);  // level 5 or 6
  each(arg_, [&] {
    if (!in(a.status, "11,12,21,31,51") || !blank(a.industry)) return;
    if (sector_ == '1') put_text(a.industry, "01111");
    if (sector_ == '2') put_text(a.industry, "52201");
  });
}

// 119: a non-worker has no industry (blanked even when blank).
void Sch10Impl::rule119_blank_non_worker_industry() {
  each(5, [&] {
    if (!in(kL5.status, kWorker)) blank_if_set(kL5.industry);
  });
}

// 120: casual labour in private households (95001-95009): status 51.
void Sch10Impl::rule120_set_domestic_status() {
  each(5, [&] {
    if (txt(kL5.status) == "41" && in(kL5.industry, kPrivateHouseholds)) put_text(kL5.status, "51");
  });
}

// 121: an occupation code not in NCO-2004 is blanked.
void Sch10Impl::rule121_check_occupation() {
  each(5, [&] {
    if (!blank(kL5.occupation) && !nco(txt(kL5.occupation))) blank_out(kL5.occupation);
  });
}

// 122: a non-worker has no occupation (blanked even when blank).
void Sch10Impl::rule122_blank_non_worker_occupation() {
  each(5, [&] {
    if (!in(kL5.status, kWorker)) blank_if_set(kL5.occupation);
  });
}

// 123: the subsidiary flag (55) says whether the person has a level-6 record.
void Sch10Impl::rule123_fix_subsidiary_flag() {
  each(5, [&] {
    bool has = person(6, ival(kMemberSerial), age()) != nullptr;
    if (has && txt(kSubsidiary) != "1") put_text(kSubsidiary, "1");
    if (!has && txt(kSubsidiary) != "2") put_text(kSubsidiary, "2");
  });
}

// 124: a child aged 0 to 4 has no subsidiary activity.
void Sch10Impl::rule124_clear_child_subsidiary() {
  each(5, [&] {
    if (txt(kSubsidiary) != "2" && age() >= 0 && age() <= 4) put_text(kSubsidiary, "2");
  });
}

// 126-130 on level 5, 171-175 on level 6: the enterprise type against the status
// and the industry, one row per rule (kEnterpriseRows).
void Sch10Impl::rules126_to_130_and_171_to_175_fix_enterprise() {
  const EnterpriseRow& row = kEnterpriseRows[arg_];
  const ActivityFields& a = activity(row.type.level);
  each(row.type.level, [&] {
    if (in(row.type, row.types) == row.types_excluded) return;
    bool holds = false;
    switch (row.test) {
      case EnterpriseTest::kCasualLabour:
        holds = txt(a.status) == "41";
        break;
      case EnterpriseTest::kPrivateHouseholds:
        holds = in(a.industry, kPrivateHouseholds);
        break;
      case EnterpriseTest::kPublicAdministration:
        holds = txt(kIndustryDivision) == "75";
        break;
      case EnterpriseTest::kExtraTerritorial:
        holds = txt(kIndustryDivision) == "99";
        break;
      case EnterpriseTest::kNotPrivateHouseholds:
        holds = txt(kIndustryDivision) != "95";
        break;
    }
    if (holds) put_text(row.type, row.to);
  });
}

// 131: a self-employed person outside farming with an enterprise type not in
// "1,2,3,4,7,9": 9.
void Sch10Impl::rule131_fix_self_employed_enterprise() {
  each(5, [&] {
    if ((in(kIndustryGroup, "012,014,015") || val(kIndustryDivision) > 1) &&
        !in(kL5.enterprise, "1,2,3,4,7,9") && in(kL5.status, "11,12,21"))
      put_text(kL5.enterprise, "9");
  });
}

// 133: enterprise type 5 has location 16 (rural) or 26 (urban).
void Sch10Impl::rule133_fix_location_5() {
  each(5, [&] {
    if (txt(kL5.enterprise) == "5" && !in(kL5.location, "16,26"))
      put_text(kL5.location, ch(15) == '1' ? "16" : "26");
  });
}

// 134: enterprise type 8 has location 15 or 25.
void Sch10Impl::rule134_fix_location_8() {
  each(5, [&] {
    if (txt(kL5.enterprise) == "8" && !in(kL5.location, "15,25"))
      put_text(kL5.location, ch(15) == '1' ? "15" : "25");
  });
}

// 141: the codes of 61-64 only for employees.
void Sch10Impl::rule141_blank_non_employee() {
  each(5, [&] {
    if (!in(kL5.status, kEmployee)) blank_fields_if_set(kL5Code61, kL5Code64);
  });
}

// 147: the codes of 66-69 only when 65 is 1 or 2.
void Sch10Impl::rule147_blank_unscheduled() {
  each(5, [&] {
    if (!in(kL5Code65, "1,2")) blank_fields_if_set(kL5Code66, kL5Code69);
  });
}

// 148: the codes of 65-69 only for the self-employed.
void Sch10Impl::rule148_blank_non_self_employed() {
  each(5, [&] {
    if (!in(kL5.status, kSelfEmployed)) blank_fields_if_set(kL5Code65, kL5Code69);
  });
}

// 149: the enterprise codes 56-69 not for farming (outside groups 012, 014, 015).
void Sch10Impl::rule149_blank_non_farm() {
  each(5, [&] {
    if (!in(kIndustryGroup, "012,014,015") && val(kIndustryDivision) < 2)
      blank_fields_if_set(kL5.location, kL5Code69);
  });
}

// 151-153: code 70 not below age 5, not 4 or 5 for workers, not 1, 2, 6 for seekers.
void Sch10Impl::rule151_blank_child_code70() {
  each(5, [&] {
    if (!blank(kL5Code70) && age() < 5) blank_out(kL5Code70);
  });
}
void Sch10Impl::rule152_blank_worker_code70() {
  each(5, [&] {
    if (in(kL5Code70, "4,5") && in(kL5.status, "11,12,21,31,41,51,91,92,93,94,95,97"))
      blank_out(kL5Code70);
  });
}
void Sch10Impl::rule153_blank_seeker_code70() {
  each(5, [&] {
    if (in(kL5Code70, "1,2,6") && txt(kL5.status) == "81") blank_out(kL5Code70);
  });
}

// 154: a second occupation code (71-73) not in NCO-2004 is blanked.
void Sch10Impl::rule154_check_second_occupation() {
  each(5, [&] {
    if (!blank(kSecondOccupation) && !nco(txt(kSecondOccupation))) blank_out(kSecondOccupation);
  });
}

// 155: a second occupation only below age 75 and for seekers and non-workers.
void Sch10Impl::rule155_blank_second_occupation() {
  each(5, [&] {
    if (!blank(kSecondOccupation) && (age() >= 75 || !in(kL5.status, "81,91,92,93,94,95,97")))
      blank_out(kSecondOccupation);
  });
}

// 161: a subsidiary status must be a worker status: an invalid one is mapped, or
// 11 with a known industry (from age 5 on, as rule 110); a record whose status
// cannot be set is dropped, and the person's level-5 record then says "no
// subsidiary activity". A child's record with a worker status is kept.
void Sch10Impl::rule161_fix_subsidiary_status() {
  each(6, [&] {
    if (in(kL6.status, kWorker)) return;
    std::string_view to;
    if (age() > 4) {
      to = mapped_status(txt(kL6.status));
      if (!listed(to, kWorker)) to = "";
      if (to.empty() && !blank(kL6.industry) && nic(txt(kL6.industry))) to = "11";
    }
    if (!to.empty()) {
      put_text(kL6.status, to);
      return;
    }
    core::RecordNode* self = ssu_->current_node();
    core::RecordNode* main = person(5, ival(kMemberSerial), age());
    drop_current();
    if (main && (main->text.size() < 55 || main->text[54] != '2')) {
      ssu_->select(*main);
      put_text(kSubsidiary, "2");
      ssu_->select(*self);
    }
  });
}

// 169: a subsidiary occupation not in NCO-2004 is blanked.
void Sch10Impl::rule169_blank_occupation() {
  each(6, [&] {
    if (!blank(kL6.occupation) && !nco(txt(kL6.occupation))) blank_out(kL6.occupation);
  });
}

// 176: a self-employed person with an enterprise type not in "1,2,3,4,7,9": 9.
void Sch10Impl::rule176_fix_self_employed_enterprise() {
  each(6, [&] {
    if (!in(kL6.enterprise, "1,2,3,4,7,9") && in(kL6.status, "11,12,21"))
      put_text(kL6.enterprise, "9");
  });
}

// 178, 179: the location (55-56) of enterprise types 5 and 8.
void Sch10Impl::rule178_fix_location_5() {
  each(6, [&] {
    if (txt(kL6.enterprise) == "5" && !in(kL6.location, "16,26"))
      put_text(kL6.location, ch(15) == '1' ? "16" : "26");
  });
}
void Sch10Impl::rule179_fix_location_8() {
  each(6, [&] {
    if (txt(kL6.enterprise) == "8" && !in(kL6.location, "15,25"))
      put_text(kL6.location, ch(15) == '1' ? "15" : "25");
  });
}

// 186: the codes of 60-63 only for employees.
void Sch10Impl::rule186_blank_non_employee() {
  each(6, [&] {
    if (!in(kL6.status, kEmployee)) blank_fields_if_set(kL6Code60, kL6Code63);
  });
}

// 192: the codes of 65-68 only when 64 is 1 or 2.
void Sch10Impl::rule192_blank_unscheduled() {
  each(6, [&] {
    if (!in(kL6Code64, "1,2")) blank_fields_if_set(kL6Code65, kL6Code68);
  });
}

// 193: the codes of 64-68 only for the self-employed.
void Sch10Impl::rule193_blank_non_self_employed() {
  each(6, [&] {
    if (!in(kL6.status, kSelfEmployed)) blank_fields_if_set(kL6Code64, kL6Code68);
  });
}

// 194: the enterprise codes 55-68 not for farming.
void Sch10Impl::rule194_blank_non_farm() {
  each(6, [&] {
    if (!in(kIndustryGroup, "012,014,015") &&
        (val(kIndustryDivision) < 2 || val(kIndustryDivision) > 99))
      blank_fields_if_set(kL6.location, kL6Code68);
  });
}

// ---------------------------------------------------------------------------
// Activity sub-records of a member in the reference week, level 7: age 42-44,
// sub-number 45, status 46-47, division 48-49, operation 50-51, intensity of the
// seven days 52-65 (fields 7-13), days in tenths 66-67 (field 14), wages 68-75,
// 76-83 and their total 84-91 (fields 15-17), days paid 92-93 (18); the member's
// current weekly status on every sub-record: sub-number 94 (19), status 95-96 (20),
// industry 97-101 (21), occupation 102-104 (22).

namespace {

constexpr std::string_view kValidStatus7 =
    "11,12,21,31,41,42,51,61,62,71,72,81,82,91,92,93,94,95,97,98";
constexpr std::string_view kCasualIndustries = "01401,01402,02001,45203,45205";

}  // namespace

bool Sch10Impl::in_divisions(const Field& f) const {
  return in(f, kDivisions1) || in(f, kDivisions2);
}

void Sch10Impl::group_members() {
  if (groups_ssu_ == ssu_count_ && groups_dropped_ == ssu_->log().dropped) return;
  groups_ssu_ = ssu_count_;
  groups_dropped_ = ssu_->log().dropped;
  group_nodes_.clear();
  group_start_.clear();
  for (core::RecordNode& node : ssu_->records(7)) {
    if (node.status == core::kDropped) continue;
    int serial = core::int_at(node.text, kMemberSerial.start, kMemberSerial.width);
    bool seen = false;
    for (core::RecordNode* g : group_nodes_)
      if (core::int_at(g->text, kMemberSerial.start, kMemberSerial.width) == serial) seen = true;
    if (seen) continue;
    group_start_.push_back(group_nodes_.size());
    for (core::RecordNode& other : ssu_->records(7))
      if (other.status != core::kDropped &&
          core::int_at(other.text, kMemberSerial.start, kMemberSerial.width) == serial)
        group_nodes_.push_back(&other);
  }
  group_start_.push_back(group_nodes_.size());
}

core::RecordNode* Sch10Impl::largest(size_t k) {
  core::RecordNode* best = nullptr;
  double most = -1;
  for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i) {
    double days = core::num_at(group_nodes_[i]->text, kDaysWorked.start, kDaysWorked.width);
    if (days > most) {
      most = days;
      best = group_nodes_[i];
    }
  }
  return best;
}

// 200: a child aged 0 to 4 has status 99.
void Sch10Impl::rule200_set_child_status() {
  each(7, [&] {
    if (age() >= 0 && age() <= 4 && txt(kStatus7) != "99") put_text(kStatus7, "99");
  });
}

// 201: an invalid status of a person aged over 4: 11 with a known division, else 97.
void Sch10Impl::rule201_fix_status() {
  each(7, [&] {
    if (age() > 4 && !in(kStatus7, kValidStatus7))
      put_text(kStatus7, in_divisions(kDivision7) ? "11" : "97");
  });
}

// 202: a non-worker status with a known division: 11.
void Sch10Impl::rule202_set_worker_status() {
  each(7, [&] {
    if (in(kStatus7, "81,82,95,97,98") && in_divisions(kDivision7)) put_text(kStatus7, "11");
  });
}

// 203: a division in neither list is blanked.
void Sch10Impl::rule203_check_division() {
  each(7, [&] {
    if (!blank(kDivision7) && !in_divisions(kDivision7)) blank_out(kDivision7);
  });
}

// 204: a self-employed person's division above 93: 93.
void Sch10Impl::rule204_cap_division() {
  each(7, [&] {
    if (!blank(kDivision7) && val(kDivision7) > 93 && in(kStatus7, "11,12,21,61,62"))
      put_text(kDivision7, "93");
  });
}

// 205: a self-employed person in public administration (75): 93.
void Sch10Impl::rule205_fix_public_division() {
  each(7, [&] {
    if (txt(kDivision7) == "75" && in(kStatus7, "11,12,21,61,62")) put_text(kDivision7, "93");
  });
}

// 206: casual labour (41, 42) outside 01, 02 and 45: 45.
void Sch10Impl::rule206_set_casual_division() {
  each(7, [&] {
    if ((blank(kDivision7) || in_divisions(kDivision7)) && in(kStatus7, "41,42") &&
        !in(kDivision7, "01,02,45"))
      put_text(kDivision7, "45");
  });
}

// 207: another worker without a division: 01 rural, 52 urban.
void Sch10Impl::rule207_set_missing_division() {
  each(7, [&] {
    if (!in(kStatus7, "11,12,21,31,51,61,62,71,72") || !blank(kDivision7)) return;
    if (sector_ == '1') put_text(kDivision7, "01");
    if (sector_ == '2') put_text(kDivision7, "52");
  });
}

// 209: a non-worker has no operation.
void Sch10Impl::rule209_blank_non_worker_operation() {
  each(7, [&] {
    if (!in(kStatus7, kWorker7)) blank_if_set(kOperation);
  });
}

// 211: an agricultural operation (01-07) outside farming (01, 02): 08.
void Sch10Impl::rule211_set_non_farm_operation() {
  each(7, [&] {
    if (!blank(kDivision7) && !in(kDivision7, "01,02") && in(kOperation, "01,02,03,04,05,06,07"))
      put_text(kOperation, "08");
  });
}

// 212: operation 08 in farming: 07 (other agricultural operation).
void Sch10Impl::rule212_set_farm_operation() {
  each(7, [&] {
    if (in(kDivision7, "01,02") && txt(kOperation) == "08") put_text(kOperation, "07");
  });
}

// 213: an agricultural operation (01-07) without a division: division 01.
void Sch10Impl::rule213_set_farm_division() {
  each(7, [&] {
    if (in(kStatus7, kWorker7) && blank(kDivision7) && in(kOperation, "01,02,03,04,05,06,07"))
      put_text(kDivision7, "01");
  });
}

// 215: status 99 has no division and no operation.
void Sch10Impl::rule215_blank_child_activity() {
  each(7, [&] {
    if (txt(kStatus7) == "99") blank_fields_if_set(kDivision7, kOperation);
  });
}

// 216: a sub-record repeating the status and division of an earlier one of the
// same member is listed (flagged) for the operator.
void Sch10Impl::rule216_flag_repeated_activity() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k)
    for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i)
      for (size_t j = group_start_[k]; j < i; ++j) {
        std::string_view a = group_nodes_[i]->text, b = group_nodes_[j]->text;
        // Status and division (46-49).
        if (core::field(a, 46, 4) == core::field(b, 46, 4) &&
            !core::is_blank(core::field(a, kStatus7.start, kStatus7.width))) {
          ssu_->select(*group_nodes_[i]);
          ssu_->flag_rule();
          break;
        }
      }
}

// 217-220: the member's sub-records agree on the weekly fields 94, 95-96, 97-101
// and 102-104: the later ones take the first one's.
void Sch10Impl::agree(const Field& f) {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    const std::string& first = group_nodes_[group_start_[k]]->text;
    for (size_t i = group_start_[k] + 1; i < group_start_[k + 1]; ++i) {
      ssu_->select(*group_nodes_[i]);
      std::string want(core::field(first, f.start, f.width));  // may be short: padded by put_text
      if (txt(f) != want) put_text(f, want);
    }
  }
}
void Sch10Impl::rule217_align_weekly_subnumber() { agree(kWeeklySubNumber); }
void Sch10Impl::rule218_align_weekly_status() { agree(kWeeklyStatus); }
void Sch10Impl::rule219_align_weekly_industry() { agree(kWeeklyIndustry); }
void Sch10Impl::rule220_align_weekly_occupation() { agree(kWeeklyOccupation); }

// 221: a sub-record with days but no status is dropped.
void Sch10Impl::rule221_drop_without_status() {
  each(7, [&] {
    if (blank(kStatus7) && !blank_at(52, 14)) drop_current();  // 52-65: kDayIntensity
  });
}

// 222: each day of the week is one full day of the member: a day reported on one
// sub-record only is 10 (223 when the member has one sub-record, 224 otherwise),
// on two sub-records 05 each (225); a day on more than two sub-records is blanked
// on the third and later ones and 05 on the first two (226).
void Sch10Impl::rule222_fix_day_intensities() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    const size_t first = group_start_[k], end = group_start_[k + 1];
    for (int d = 0; d < 7; ++d) {
      const Field& day = kDayIntensity[d];
      int reporters = 0;
      for (size_t i = first; i < end; ++i)
        if (!core::is_blank(core::field(group_nodes_[i]->text, day.start, day.width))) ++reporters;
      int seen = 0;
      for (size_t i = first; i < end; ++i) {
        if (core::is_blank(core::field(group_nodes_[i]->text, day.start, day.width))) continue;
        ++seen;
        ssu_->select(*group_nodes_[i]);
        if (reporters == 1) {
          ssu_->set_current_rule(end - first == 1 ? 223 : 224);
          if (txt(day) != "10") put_text(day, "10");
        } else if (reporters == 2 || seen <= 2) {
          ssu_->set_current_rule(reporters == 2 ? 225 : 226);
          if (txt(day) != "05") put_text(day, "05");
        } else {
          ssu_->set_current_rule(226);
          blank_out(day);
        }
      }
    }
  }
}

// 227: a member's sub-records are numbered 1, 2, ... in list order (45); a member
// with more than nine is left to the operator.
void Sch10Impl::rule227_renumber_subrecords() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    if (group_start_[k + 1] - group_start_[k] > 9) continue;
    int n = 0;
    for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i) {
      ssu_->select(*group_nodes_[i]);
      if (ival(kSubNumber) != ++n || bad_chars(kSubNumber)) put_num(kSubNumber, n);
    }
  }
}

// 228: a sub-record with codes but no days is dropped (its wages are not looked at).
// The codes are columns 45-51 (kSubNumber to kOperation), the days 52-67
// (kDayIntensity and kDaysWorked).
void Sch10Impl::rule228_drop_empty() {
  each(7, [&] {
    if (!blank_at(45, 7) && blank_at(52, 16)) drop_current();
  });
}

// 229: wages (68-75, 76-83, 84-91) hold digits only.
void Sch10Impl::rule229_check_wages() {
  each(7, [&] {
    for (const Field& f : {kCashWages, kKindWages, kTotalWages})
      if (bad_chars(f)) blank_out(f);
  });
}

// 230: days paid (92-93) hold digits only.
void Sch10Impl::rule230_check_days_paid() {
  each(7, [&] {
    if (bad_chars(kDaysPaid)) blank_out(kDaysPaid);
  });
}

// 231: field 14 is the sum of the day intensities.
void Sch10Impl::rule231_fix_days() {
  each(7, [&] {
    double sum = 0;
    for (const Field& day : kDayIntensity) sum += val(day);
    if (val(kDaysWorked) != sum || bad_chars(kDaysWorked)) put_num(kDaysWorked, sum);
  });
}

// 232: the total wages of a wage-paid activity are cash plus kind.
void Sch10Impl::rule232_fix_total_wages() {
  each(7, [&] {
    double sum = val(kCashWages) + val(kKindWages);
    if (in(kStatus7, kWage7) && sum > 0 && val(kTotalWages) != sum) put_num(kTotalWages, sum);
  });
}

// 233: wages without any day are blanked.
void Sch10Impl::rule233_blank_wages_without_days() {
  each(7, [&] {
    if (val(kDaysWorked) == 0 &&
        (val(kCashWages) > 0 || val(kKindWages) > 0 || val(kTotalWages) > 0))
      blank_fields_if_set(kCashWages, kTotalWages);
  });
}

// 234: wages only for wage-paid activities.
void Sch10Impl::rule234_blank_unpaid_wages() {
  each(7, [&] {
    if (!in(kStatus7, kWage7) &&
        (val(kCashWages) > 0 || val(kKindWages) > 0 || val(kTotalWages) > 0)) {
      put_text(kCashWages, "        ");
      put_text(kKindWages, "        ");
      put_text(kTotalWages, "        ");
    }
  });
}

// 235: days paid at most 30.
void Sch10Impl::rule235_cap_days_paid() {
  each(7, [&] {
    if (val(kDaysPaid) > 30) blank_out(kDaysPaid);
  });
}

// 236: days paid only with total wages.
void Sch10Impl::rule236_blank_days_without_wages() {
  each(7, [&] {
    if (!blank(kDaysPaid) && val(kTotalWages) == 0) blank_out(kDaysPaid);
  });
}

// 238: days paid reported as 0 are blanked.
void Sch10Impl::rule238_blank_zero_days_paid() {
  each(7, [&] {
    if (!blank(kDaysPaid) && val(kDaysPaid) == 0) blank_out(kDaysPaid);
  });
}

// 239: days paid at most the days worked, rounded up.
void Sch10Impl::rule239_cap_days_paid() {
  each(7, [&] {
    double days = std::ceil(val(kDaysWorked) / 10);
    if (val(kDaysPaid) > days && days > 0) put_num(kDaysPaid, days);
  });
}

// 240: a child aged 0 to 4 has weekly status 99.
void Sch10Impl::rule240_set_child_weekly_status() {
  each(7, [&] {
    if (age() >= 0 && age() <= 4 && txt(kWeeklyStatus) != "99") put_text(kWeeklyStatus, "99");
  });
}

// 241: a weekly sub-number (94) that names none of the member's sub-records becomes
// the sub-number of the sub-record with the most days.
void Sch10Impl::rule241_fix_weekly_subnumber() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    std::string want(core::field(largest(k)->text, kSubNumber.start, kSubNumber.width));
    for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i) {
      ssu_->select(*group_nodes_[i]);
      if (blank(kWeeklySubNumber)) continue;
      bool named = false;
      for (size_t j = group_start_[k]; j < group_start_[k + 1]; ++j)
        if (core::field(group_nodes_[j]->text, kSubNumber.start, kSubNumber.width) ==
            txt(kWeeklySubNumber))
          named = true;
      if (!named) put_text(kWeeklySubNumber, want);
    }
  }
}

// 242: a weekly occupation (102-104) not in NCO-2004 is blanked.
void Sch10Impl::rule242_check_weekly_occupation() {
  each(7, [&] {
    if (!blank(kWeeklyOccupation) && !nco(txt(kWeeklyOccupation))) blank_out(kWeeklyOccupation);
  });
}

// 243: a worker's sub-record without any day is listed (flagged) for the operator.
void Sch10Impl::rule243_flag_status_without_days() {
  each(7, [&] {
    if (in(kStatus7, kWorker7) && val(kDaysWorked) == 0) ssu_->flag_rule();
  });
}

// 244: the weekly industry (97-101) lies in the division of the sub-record with the
// most days; when it does not, it becomes the last NIC-2004 code of that division.
void Sch10Impl::rule244_set_weekly_industry() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    core::RecordNode* best = largest(k);
    std::string division(core::field(best->text, kDivision7.start, kDivision7.width));
    if (division.size() < 2 || core::is_blank(division)) continue;
    std::optional<std::string_view> code =
        nic_ ? core::code_find_last(*nic_, division, 2) : std::nullopt;
    if (!code || code->size() < 5) continue;
    std::string want(code->substr(0, 5));
    for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i) {
      ssu_->select(*group_nodes_[i]);
      if (txt(kWeeklyDivision) != division) put_text(kWeeklyIndustry, want);
    }
  }
}

// 361: the weekly status (95-96) is the status of the sub-record with the most days.
void Sch10Impl::rule361_set_weekly_status() {
  group_members();
  for (size_t k = 0; k + 1 < group_start_.size(); ++k) {
    std::string want(core::field(largest(k)->text, kStatus7.start, kStatus7.width));
    if (core::is_blank(want)) continue;
    for (size_t i = group_start_[k]; i < group_start_[k + 1]; ++i) {
      ssu_->select(*group_nodes_[i]);
      if (txt(kWeeklyStatus) != want) put_text(kWeeklyStatus, want);
    }
  }
}

// 245-252: rules 110, 113-118 and 120 on the weekly status and industry.
void Sch10Impl::rule245_fix_weekly_status() {
  each(7, [&] {
    if (age() > 4 && !in(kWeeklyStatus, kValidStatus7))
      put_text(kWeeklyStatus, !blank(kWeeklyIndustry) && nic(txt(kWeeklyIndustry)) ? "11" : "97");
  });
}
void Sch10Impl::rule246_check_weekly_industry() {
  each(7, [&] {
    if (txt(kWeeklyIndustry) == "95000") put_text(kWeeklyIndustry, "95009");
    if (!blank(kWeeklyIndustry) && !nic(txt(kWeeklyIndustry))) blank_out(kWeeklyIndustry);
  });
}
void Sch10Impl::rule247_cap_weekly_industry() {
  each(7, [&] {
    double code = val(kWeeklyIndustry);
    if (nic(txt(kWeeklyIndustry)) && code > 93098 && code < 99000 &&
        in(kWeeklyStatus, "11,12,21,61,62"))
      put_text(kWeeklyIndustry, "93098");
  });
}
void Sch10Impl::rule248_cap_extra_territorial() {
  each(7, [&] {
    if (nic(txt(kWeeklyIndustry)) && val(kWeeklyIndustry) >= 99000 &&
        in(kWeeklyStatus, "11,12,21,61,62"))
      put_text(kWeeklyIndustry, "93098");
  });
}
void Sch10Impl::rule249_set_casual_industry() {
  each(7, [&] {
    if (!blank(kWeeklyIndustry)) return;
    if (txt(kWeeklyStatus) == "41") put_text(kWeeklyIndustry, "45203");
    if (txt(kWeeklyStatus) == "42") put_text(kWeeklyIndustry, "01401");
  });
}
void Sch10Impl::rule250_fix_casual_industry() {
  each(7, [&] {
    if (in(kWeeklyIndustry, kCasualIndustries)) return;
    if (txt(kWeeklyStatus) == "41") put_text(kWeeklyIndustry, "45203");
    if (txt(kWeeklyStatus) == "42") put_text(kWeeklyIndustry, "01401");
  });
}
void Sch10Impl::rule251_set_missing_industry() {
  each(7, [&] {
    if (!in(kWeeklyStatus, "11,12,21,31,51,61,62,71,72") || !blank(kWeeklyIndustry)) return;
    if (sector_ == '1') put_text(kWeeklyIndustry, "01111");
    if (sector_ == '2') put_text(kWeeklyIndustry, "52201");
  });
}
void Sch10Impl::rule252_set_domestic_status() {
  each(7, [&] {
    if (in(kWeeklyStatus, "41,42") && in(kWeeklyIndustry, kPrivateHouseholds))
      put_text(kWeeklyStatus, "51");
  });
}

// 254: a non-worker weekly status has no weekly industry.
void Sch10Impl::rule254_blank_non_worker_industry() {
  each(7, [&] {
    if (!in(kWeeklyStatus, kWorker7)) blank_if_set(kWeeklyIndustry);
  });
}

// 255: a child aged 0 to 4 has no weekly industry or occupation.
void Sch10Impl::rule255_blank_child_weekly_codes() {
  each(7, [&] {
    if (age() >= 0 && age() <= 4) blank_fields_if_set(kWeeklyIndustry, kWeeklyOccupation);
  });
}

// ---------------------------------------------------------------------------
// Level 8, work in the past year: age 42-44, worked 46 (1 yes, 2 no), status
// 48-49, division 50-51, occupation 52-54.

// 262: worked is 1 or 2: 1 when a status is reported, else 2.
void Sch10Impl::rule262_fix_worked() {
  each(8, [&] {
    if (!in(kWorked, "1,2")) put_text(kWorked, blank(kStatus8) ? "2" : "1");
  });
}

// 264-268: the classification rules on the level-8 status and division.
void Sch10Impl::rule264_cap_division() {
  each(8, [&] {
    if (in(kStatus8, kSelfEmployed) && !blank(kDivision8) && val(kDivision8) > 93)
      put_text(kDivision8, "93");
  });
}
void Sch10Impl::rule265_set_casual_division() {
  each(8, [&] {
    if (txt(kStatus8) == "41" && !in(kDivision8, "01,02,45")) put_text(kDivision8, "45");
  });
}
void Sch10Impl::rule266_check_division() {
  each(8, [&] {
    if (!blank(kDivision8) && !in_divisions(kDivision8)) blank_out(kDivision8);
  });
}
void Sch10Impl::rule267_blank_non_worker_division() {
  each(8, [&] {
    if (!blank(kDivision8) && !in(kStatus8, kWorker)) blank_out(kDivision8);
  });
}
void Sch10Impl::rule268_check_occupation() {
  each(8, [&] {
    if (!blank(kOccupation8) && !nco(txt(kOccupation8))) blank_out(kOccupation8);
  });
}

// 269: a child below 5 did not work.
void Sch10Impl::rule269_set_child_not_worked() {
  each(8, [&] {
    if (age() < 5 && txt(kWorked) != "2") put_text(kWorked, "2");
  });
}

// 270: worked without a status: did not work.
void Sch10Impl::rule270_set_not_worked() {
  each(8, [&] {
    if (txt(kWorked) == "1" && blank(kStatus8)) put_text(kWorked, "2");
  });
}

// 271: did not work: no particulars of the work (47-56).
void Sch10Impl::rule271_blank_not_worked() {
  each(8, [&] {
    if (txt(kWorked) == "2") blank_fields_if_set(kSpell, kL8Code56);
  });
}

// ---------------------------------------------------------------------------
// Level 9, conditions of a worker's job: status 45-46, codes 47-60.

// 279: a member below 15 has no job particulars.
void Sch10Impl::rule279_blank_young() {
  each(9, [&] {
    if (age() < 15) blank_fields_if_set(kStatus9, kL9Code60);
  });
}

// 281: a reported status is the member's worker status (level 5, else level 6).
void Sch10Impl::rule281_fix_status() {
  each(9, [&] {
    int serial = ssu_->item_of(rec());
    std::string want;
    for (int level : {5, 6}) {
      const Field& status = activity(level).status;
      if (core::RecordNode* node = node_of(level, serial))
        if (want.empty() && core::in_list(node->text, status.start, status.width, kWorker) > 0)
          want.assign(core::field(node->text, status.start, status.width));
    }
    if (!want.empty() && !blank(kStatus9) && txt(kStatus9) != want) put_text(kStatus9, want);
  });
}

// 284: a workers class (51-52) only when the number of workers is known (50 is 1).
void Sch10Impl::rule284_blank_unknown_workers() {
  each(9, [&] {
    if (txt(kWorkersKnown) != "1") blank_if_set(kWorkersClass);
  });
}

// 291: a status reported for a member who is no worker on levels 5 and 6 is blanked.
void Sch10Impl::rule291_blank_non_worker_status() {
  each(9, [&] {
    if (!blank(kStatus9) && !worker(ssu_->item_of(rec()))) blank_out(kStatus9);
  });
}

// 294: job codes (53-60, kL9Code53 to kL9Code60) without the codes 49 and 50
// (kElectricity, kWorkersKnown) are listed for the operator.
void Sch10Impl::rule294_flag_codes_without_job() {
  each(9, [&] {
    if (!blank_at(53, 8) && blank_at(49, 2)) ssu_->flag_rule();
  });
}

// 297: an enterprise type (47-48) without a status is blanked.
void Sch10Impl::rule297_blank_type_without_status() {
  each(9, [&] {
    if (!blank(kEnterprise9) && blank(kStatus9)) blank_out(kEnterprise9);
  });
}

// ---------------------------------------------------------------------------
// Level 10, changes of activity of members aged 15 and above: months without work
// 45-46, months at work 47-48, changed status 52 (1 yes), earlier status 53-54,
// earlier division 56-57, months since the change 59-60.

// 303: a member below 15 has no particulars on level 10.
void Sch10Impl::rule303_blank_young() {
  each(10, [&] {
    if (age() < 15) blank_fields_if_set(kMonthsWithoutWork, kReasonCode62);
  });
}

// 306: code 51 only when 50 is not 2.
void Sch10Impl::rule306_blank_code51() {
  each(10, [&] {
    if (txt(kL10Code50) == "2") blank_if_set(kL10Code51);
  });
}

// 310: no change of status: no earlier status or division.
void Sch10Impl::rule310_blank_unchanged() {
  each(10, [&] {
    if (txt(kStatusChanged) != "1") blank_fields_if_set(kEarlierStatus, kEarlierDivision);
  });
}

// 313: a change without the earlier status is listed (flagged) for the operator.
void Sch10Impl::rule313_flag_change_without_status() {
  each(10, [&] {
    if (txt(kStatusChanged) == "1" && blank(kEarlierStatus)) ssu_->flag_rule();
  });
}

// 315: an earlier division needs an earlier status.
void Sch10Impl::rule315_blank_division_without_status() {
  each(10, [&] {
    if (!blank(kEarlierDivision) && blank(kEarlierStatus)) blank_out(kEarlierDivision);
  });
}

// 316: earlier casual labour (41) outside 01, 02 and 45: 45.
void Sch10Impl::rule316_set_casual_division() {
  each(10, [&] {
    if (txt(kEarlierStatus) == "41" && !in(kEarlierDivision, "01,02,45"))
      put_text(kEarlierDivision, "45");
  });
}

// 319, 320, 322: months (45-46, 47-48, 59-60) at most 12, digits only.
void Sch10Impl::rule319_check_months_without_work() { bound_rule(kMonthsWithoutWork, 12); }
void Sch10Impl::rule320_check_months_at_work() { bound_rule(kMonthsAtWork, 12); }
void Sch10Impl::rule322_check_months_since_change() { bound_rule(kMonthsSinceChange, 12); }

// 321: months without work and at work together at most 12.
void Sch10Impl::rule321_cap_months() {
  each(10, [&] {
    if (val(kMonthsWithoutWork) + val(kMonthsAtWork) > 12)
      put_num(kMonthsAtWork, 12 - val(kMonthsWithoutWork));
  });
}

// 323: the reason code 62 only when 61 is not 2.
void Sch10Impl::rule323_blank_reason() {
  each(10, [&] {
    if (txt(kReasonCode61) == "2") blank_if_set(kReasonCode62);
  });
}

// 362: no change of status: no months since the change.
void Sch10Impl::rule362_blank_months_since_change() {
  each(10, [&] {
    if (txt(kStatusChanged) != "1") blank_if_set(kMonthsSinceChange);
  });
}

// 363: a member seeking work (level-5 status 81) at work all 12 months is listed.
void Sch10Impl::rule363_flag_seeker_at_work() {
  each(10, [&] {
    core::RecordNode* main = node_of(5, ssu_->item_of(rec()));
    if (main && core::field_equals(main->text, kL5.status.start, kL5.status.width, "81") &&
        val(kMonthsAtWork) == 12)
      ssu_->flag_rule();
  });
}

// 364: code 49 is 9 (not applicable): no codes 50 and 51.
void Sch10Impl::rule364_blank_not_applicable() {
  each(10, [&] {
    if (txt(kL10Code49) == "9") blank_fields_if_set(kL10Code50, kL10Code51);
  });
}

// ---------------------------------------------------------------------------
// Level 11, further particulars: one-character codes 45-63, counts of days 64-65
// and 66-67, codes 68 and 69.

// 328: code 46 only when 45 is not 2.
void Sch10Impl::rule328_blank_code46() {
  each(11, [&] {
    if (txt(kL11Code45) == "2") blank_if_set(kL11Code46);
  });
}

// 330: code 47 only when 46 is not 9.
void Sch10Impl::rule330_blank_code47() {
  each(11, [&] {
    if (txt(kL11Code46) == "9") blank_if_set(kL11Code47);
  });
}

// 346, 348: the counts of days (64-65, 66-67) at most 30, digits only.
void Sch10Impl::rule346_check_days1() { bound_rule(kDays1, 30); }
void Sch10Impl::rule348_check_days2() { bound_rule(kDays2, 30); }

// 349: code 62 is 2: no codes 63-67.
void Sch10Impl::rule349_blank_codes_62() {
  each(11, [&] {
    if (txt(kL11Code62) == "2") blank_fields_if_set(kL11Code63, kDays2);
  });
}

// 350: code 57 is 2: no codes 58-61.
void Sch10Impl::rule350_blank_codes_57() {
  each(11, [&] {
    if (txt(kL11Code57) == "2") blank_fields_if_set(kL11Code58, kL11Code61);
  });
}

// 353: code 68 is 2: no code 69.
void Sch10Impl::rule353_blank_code69() {
  each(11, [&] {
    if (txt(kL11Code68) == "2") blank_if_set(kL11Code69);
  });
}

// 354: code 68 is 1: code 69 reported, 9 when missing.
void Sch10Impl::rule354_set_code69() {
  each(11, [&] {
    if (txt(kL11Code68) == "1" && blank(kL11Code69)) put_text(kL11Code69, "9");
  });
}

// ---------------------------------------------------------------------------
// Level 12, household consumer expenditure: kValue30 (field 2, 42-49) the value of
// the last 30 days, kValue365 (field 3, 50-57) of the last 365 days.

// True when the total needs no writing: record t is missing (it is not created) or
// already holds the sum of field f over items first..last (0 when none is present, a
// blank total reading as 0), at the columns the format file gives the field. One
// walk of the list instead of a look-up per item.
bool Sch10Impl::total_holds(const Field& f, int total, int first, int last) {
  const int level = f.level;
  core::ColumnSpan span = ssu_->format().column(level, f.number);
  core::RecordNode* t = nullptr;  // the total's record (node_of), found in the same walk
  double sum = 0;
  seen_.assign(static_cast<size_t>(last - first + 1), false);
  for (core::RecordNode& node : ssu_->records(level)) {
    int item = ssu_->item_of(node.text);
    if (item == total && !t && node.status != core::kDropped) t = &node;
    if (item < first || item > last) continue;
    if (node.status == core::kDropped || seen_[item - first]) continue;
    seen_[item - first] = true;
    std::string_view v = core::field(node.text, span.start, span.width);
    if (!core::is_blank(v)) sum += core::parse_real(v);
  }
  if (!t) return true;
  std::string_view v = core::field(t->text, span.start, span.width);
  return (core::is_blank(v) ? 0 : core::parse_real(v)) == sum;
}

// 355: item 23 is the total of items 1 to 22 (kValue30).
void Sch10Impl::rule355_fix_monthly_total() {
  if (!total_holds(kValue30, 23, 1, 22)) ssu_->fix_total(false, 12, 23, kValue30.number, 1, 22);
}

// 356: item 38 is the total of items 24 to 37 (kValue365).
void Sch10Impl::rule356_fix_annual_total() {
  if (!total_holds(kValue365, 38, 24, 37)) ssu_->fix_total(false, 12, 38, kValue365.number, 24, 37);
}

// 357: the 30-day items 1 to 23 have no 365-day value.
void Sch10Impl::rule357_blank_annual_of_monthly() {
  each(12, [&] {
    int i = ssu_->item_of(rec());
    if (i >= 1 && i <= 23) blank_if_set(kValue365);
  });
}

// 358: the 365-day items 24 to 38 have no 30-day value.
void Sch10Impl::rule358_blank_monthly_of_annual() {
  each(12, [&] {
    int i = ssu_->item_of(rec());
    if (i >= 24 && i <= 38) blank_if_set(kValue30);
  });
}

// 359: item 39 holds the 30-day equivalent of item 38 when its fraction is 0.5 or more.
void Sch10Impl::rule359_fix_monthly_equivalent() {
  double m = ssu_->num_of(12, 38, kValue365.number) * 30 / 365;
  double v = std::floor(m);
  if (m - v < 0.5 || ssu_->num_of(12, 39, kValue30.number) == v + 1) return;
  if (!ssu_->find(12, 39)) ssu_->generate(12, 39);
  if (ssu_->find(12, 39)) put_num(kValue30, v + 1);
}

// 360: item 40 is item 23 plus item 39.
void Sch10Impl::rule360_fix_grand_total() {
  double sum = ssu_->num_of(12, 23, kValue30.number) + ssu_->num_of(12, 39, kValue30.number);
  if (ssu_->num_of(12, 40, kValue30.number) == sum) return;
  if (!ssu_->find(12, 40)) ssu_->generate(12, 40);
  if (ssu_->find(12, 40)) put_num(kValue30, sum);
}

// ---------------------------------------------------------------------------
// The order of the rules.

#define RULE(n, fn) \
  { n, &Sch10Impl::fn, n, 0 }
#define RULE_AT(n, fn, arg) \
  { n, &Sch10Impl::fn, n, arg }  // fn on a level, or on row arg of its table
#define RULES(n, fn, last) \
  { n, &Sch10Impl::fn, last, 0 }  // fn sets the rules n .. last
#define CODES(n) \
  { n, nullptr, n, 0 }  // rows of the code table

const Sch10Impl::Step Sch10Impl::kSteps[] = {
    // Levels 1 and 2.
    RULE(1, rule1_check_informant),
    RULE(2, rule2_fix_response),
    RULE(3, rule3_fix_substitution_reason),
    RULE(4, rule4_blank_substitution_reason),
    RULE(5, rule5_check_canvass_time),
    RULE(6, rule6_check_block_time),
    RULE(7, rule7_compare_times),
    RULE(8, rule8_check_remarks),
    RULE(9, rule9_fix_member_count),
    RULE(10, rule10_fix_industry),
    RULE(11, rule11_check_occupation),
    RULE(12, rule12_check_rural_type),
    RULE(13, rule13_check_urban_type),
    RULE(14, rule14_check_religion),
    RULE(15, rule15_check_social_group),
    RULE(16, rule16_check_land),
    RULE(17, rule17_blank_urban_work_programme),
    RULE_AT(28, rule28_to_31_cap_scheme, 0),
    RULE_AT(29, rule28_to_31_cap_scheme, 1),
    RULE_AT(30, rule28_to_31_cap_scheme, 2),
    RULE_AT(31, rule28_to_31_cap_scheme, 3),
    RULE(32, rule32_check_scheme_codes),
    RULE(33, rule33_set_scheme_codes),
    RULE(34, rule34_clear_scheme_codes),
    RULE(35, rule35_set_scheme1),
    RULE(36, rule36_check_further_codes),
    // Level 3, and the renumbering of level 4.
    RULE(37, rule37_drop_urban_lines),
    RULE(38, rule38_drop_lines_by_type),
    RULE(39, rule39_renumber_lines),
    CODES(40),
    CODES(41),
    CODES(42),
    RULE(43, rule43_drop_bad_values),
    RULE(44, rule44_fix_line_total),
    RULE(45, rule45_renumber_members),
    // Level 4.
    CODES(46),
    RULE(47, rule47_check_relation_age),
    RULE(48, rule48_check_parent_age),
    RULE(49, rule49_set_head),
    RULE(50, rule50_blank_second_head),
    CODES(51),
    RULE(52, rule52_fix_spouse_sex),
    RULE(53, rule53_check_age),
    RULE(54, rule54_set_child_unmarried),
    RULE(55, rule55_set_spouse_married),
    RULE(56, rule56_set_young_unmarried),
    RULE(57, rule57_blank_unmarried_relation),
    CODES(58),
    CODES(59),
    RULE(60, rule60_set_infant_education),
    RULE_AT(61, rule61_to_69_check_education_age, 0),
    RULE_AT(62, rule61_to_69_check_education_age, 1),
    RULE_AT(63, rule61_to_69_check_education_age, 2),
    RULE_AT(64, rule61_to_69_check_education_age, 3),
    RULE_AT(65, rule61_to_69_check_education_age, 4),
    RULE_AT(66, rule61_to_69_check_education_age, 5),
    RULE_AT(67, rule61_to_69_check_education_age, 6),
    RULE_AT(68, rule61_to_69_check_education_age, 7),
    RULE_AT(69, rule61_to_69_check_education_age, 8),
    CODES(70),
    RULE(71, rule71_set_no_technical),
    RULE(72, rule72_set_young_no_technical),
    RULE(73, rule73_check_diploma_age),
    RULE(74, rule74_check_degree_age),
    RULE(75, rule75_check_course_age),
    RULE(76, rule76_set_graduate),
    RULE(77, rule77_set_secondary),
    RULE(37, rule37_fix_technical_education),
    CODES(78),
    RULE_AT(79, rule79_to_87_check_attendance, 0),
    RULE_AT(80, rule79_to_87_check_attendance, 1),
    RULE_AT(81, rule79_to_87_check_attendance, 2),
    RULE_AT(82, rule79_to_87_check_attendance, 3),
    RULE_AT(83, rule79_to_87_check_attendance, 4),
    RULE_AT(84, rule79_to_87_check_attendance, 5),
    RULE_AT(85, rule79_to_87_check_attendance, 6),
    RULE_AT(86, rule79_to_87_check_attendance, 7),
    RULE_AT(87, rule79_to_87_check_attendance, 8),
    RULE(88, rule88_check_attendance_age),
    RULE(89, rule89_set_infant_attendance),
    RULE(90, rule90_check_preschool_age),
    RULE(91, rule91_check_adult_attendance),
    CODES(92),
    CODES(93),
    CODES(94),
    RULE(95, rule95_blank_training_age),
    RULE(96, rule96_blank_training_particulars),
    CODES(97),
    CODES(98),
    RULE(99, rule99_check_training_months),
    RULE(100, rule100_cap_training_months),
    CODES(101),
    RULE(102, rule102_blank_untrained),
    CODES(103),
    CODES(104),
    // Level 5.
    RULES(105, rules105_to_109_reconcile_level5, 109),
    RULE(110, rule110_fix_status),
    RULE(111, rule111_set_child_status),
    RULE(112, rule112_set_non_worker_with_industry),
    RULE_AT(113, rule113_check_industry, 5),
    RULE_AT(114, rule114_cap_industry, 5),
    RULE_AT(115, rule115_cap_extra_territorial, 5),
    RULE_AT(116, rule116_set_casual_industry, 5),
    RULE_AT(117, rule117_fix_casual_industry, 5),
    RULE_AT(118, rule118_set_missing_industry, 5),
    RULE(119, rule119_blank_non_worker_industry),
    RULE(120, rule120_set_domestic_status),
    RULE(121, rule121_check_occupation),
    RULE(122, rule122_blank_non_worker_occupation),
    RULE(123, rule123_fix_subsidiary_flag),
    RULE(124, rule124_clear_child_subsidiary),
    CODES(125),
    RULE_AT(126, rules126_to_130_and_171_to_175_fix_enterprise, 0),
    RULE_AT(127, rules126_to_130_and_171_to_175_fix_enterprise, 1),
    RULE_AT(128, rules126_to_130_and_171_to_175_fix_enterprise, 2),
    RULE_AT(129, rules126_to_130_and_171_to_175_fix_enterprise, 3),
    RULE_AT(130, rules126_to_130_and_171_to_175_fix_enterprise, 4),
    RULE(131, rule131_fix_self_employed_enterprise),
    CODES(132),
    RULE(133, rule133_fix_location_5),
    RULE(134, rule134_fix_location_8),
    CODES(135),
    CODES(136),
    CODES(137),
    CODES(138),
    CODES(139),
    CODES(140),
    RULE(141, rule141_blank_non_employee),
    CODES(142),
    CODES(143),
    CODES(144),
    CODES(145),
    CODES(146),
    RULE(147, rule147_blank_unscheduled),
    RULE(148, rule148_blank_non_self_employed),
    RULE(149, rule149_blank_non_farm),
    CODES(150),
    RULE(151, rule151_blank_child_code70),
    RULE(152, rule152_blank_worker_code70),
    RULE(153, rule153_blank_seeker_code70),
    RULE(154, rule154_check_second_occupation),
    RULE(155, rule155_blank_second_occupation),
    // Level 6.
    RULES(156, rules156_to_160_reconcile_level6, 160),
    RULE(161, rule161_fix_subsidiary_status),
    RULE_AT(162, rule113_check_industry, 6),
    RULE_AT(163, rule114_cap_industry, 6),
    RULE_AT(164, rule115_cap_extra_territorial, 6),
    RULE_AT(165, rule116_set_casual_industry, 6),
    RULE_AT(166, rule117_fix_casual_industry, 6),
    RULE_AT(167, rule118_set_missing_industry, 6),
    RULE(169, rule169_blank_occupation),
    CODES(170),
    RULE_AT(171, rules126_to_130_and_171_to_175_fix_enterprise, 5),
    RULE_AT(172, rules126_to_130_and_171_to_175_fix_enterprise, 6),
    RULE_AT(173, rules126_to_130_and_171_to_175_fix_enterprise, 7),
    RULE_AT(174, rules126_to_130_and_171_to_175_fix_enterprise, 8),
    RULE_AT(175, rules126_to_130_and_171_to_175_fix_enterprise, 9),
    RULE(176, rule176_fix_self_employed_enterprise),
    CODES(177),
    RULE(178, rule178_fix_location_5),
    RULE(179, rule179_fix_location_8),
    CODES(180),
    CODES(181),
    CODES(182),
    CODES(183),
    CODES(184),
    CODES(185),
    RULE(186, rule186_blank_non_employee),
    CODES(187),
    CODES(188),
    CODES(189),
    CODES(190),
    CODES(191),
    RULE(192, rule192_blank_unscheduled),
    RULE(193, rule193_blank_non_self_employed),
    RULE(194, rule194_blank_non_farm),
    // Level 7.
    RULES(195, rules195_to_199_reconcile_level7, 199),
    RULE(200, rule200_set_child_status),
    RULE(201, rule201_fix_status),
    RULE(202, rule202_set_worker_status),
    RULE(203, rule203_check_division),
    RULE(204, rule204_cap_division),
    RULE(205, rule205_fix_public_division),
    RULE(206, rule206_set_casual_division),
    RULE(207, rule207_set_missing_division),
    CODES(208),
    RULE(209, rule209_blank_non_worker_operation),
    CODES(210),
    RULE(211, rule211_set_non_farm_operation),
    RULE(212, rule212_set_farm_operation),
    RULE(213, rule213_set_farm_division),
    CODES(214),
    RULE(215, rule215_blank_child_activity),
    RULE(216, rule216_flag_repeated_activity),
    RULE(217, rule217_align_weekly_subnumber),
    RULE(218, rule218_align_weekly_status),
    RULE(219, rule219_align_weekly_industry),
    RULE(220, rule220_align_weekly_occupation),
    RULE(221, rule221_drop_without_status),
    RULES(222, rule222_fix_day_intensities, 226),
    RULE(227, rule227_renumber_subrecords),
    RULE(228, rule228_drop_empty),
    RULE(229, rule229_check_wages),
    RULE(230, rule230_check_days_paid),
    RULE(231, rule231_fix_days),
    RULE(232, rule232_fix_total_wages),
    RULE(233, rule233_blank_wages_without_days),
    RULE(234, rule234_blank_unpaid_wages),
    RULE(235, rule235_cap_days_paid),
    RULE(236, rule236_blank_days_without_wages),
    CODES(237),
    RULE(238, rule238_blank_zero_days_paid),
    RULE(239, rule239_cap_days_paid),
    RULE(240, rule240_set_child_weekly_status),
    RULE(241, rule241_fix_weekly_subnumber),
    RULE(242, rule242_check_weekly_occupation),
    RULE(243, rule243_flag_status_without_days),
    RULE(244, rule244_set_weekly_industry),
    RULE(361, rule361_set_weekly_status),
    RULE(245, rule245_fix_weekly_status),
    RULE(246, rule246_check_weekly_industry),
    RULE(247, rule247_cap_weekly_industry),
    RULE(248, rule248_cap_extra_territorial),
    RULE(249, rule249_set_casual_industry),
    RULE(250, rule250_fix_casual_industry),
    RULE(251, rule251_set_missing_industry),
    RULE(252, rule252_set_domestic_status),
    CODES(253),
    RULE(254, rule254_blank_non_worker_industry),
    RULE(255, rule255_blank_child_weekly_codes),
    // Level 2 again: the rural work programme against members and level 7.
    RULE(18, rule18_cap_days_by_adults),
    RULE(19, rule19_raise_days_to_casual_work),
    RULE(20, rule20_blank_few_days),
    RULE(21, rule21_check_got_work),
    RULE(22, rule22_set_got_work),
    RULE(23, rule23_blank_got_work),
    RULE(24, rule24_check_mode),
    RULE(25, rule25_blank_mode),
    RULE(26, rule26_check_registered),
    RULE(27, rule27_set_registered),
    // Level 8.
    RULES(256, rules256_to_260_reconcile_level8, 260),
    CODES(261),
    RULE(262, rule262_fix_worked),
    CODES(263),
    RULE(264, rule264_cap_division),
    RULE(265, rule265_set_casual_division),
    RULE(266, rule266_check_division),
    RULE(267, rule267_blank_non_worker_division),
    RULE(268, rule268_check_occupation),
    RULE(269, rule269_set_child_not_worked),
    RULE(270, rule270_set_not_worked),
    RULE(271, rule271_blank_not_worked),
    CODES(272),
    CODES(273),
    // Level 9.
    RULES(274, rules274_to_278_reconcile_level9, 278),
    RULE(279, rule279_blank_young),
    CODES(280),
    RULE(281, rule281_fix_status),
    CODES(282),
    CODES(283),
    RULE(284, rule284_blank_unknown_workers),
    CODES(285),
    CODES(286),
    CODES(287),
    CODES(288),
    CODES(289),
    CODES(290),
    RULE(291, rule291_blank_non_worker_status),
    CODES(292),
    CODES(293),
    RULE(294, rule294_flag_codes_without_job),
    CODES(295),
    CODES(296),
    RULE(297, rule297_blank_type_without_status),
    // Level 10.
    RULES(298, rules298_to_302_reconcile_level10, 302),
    RULE(303, rule303_blank_young),
    CODES(304),
    CODES(305),
    RULE(306, rule306_blank_code51),
    CODES(307),
    CODES(308),
    CODES(309),
    RULE(310, rule310_blank_unchanged),
    CODES(311),
    CODES(312),
    RULE(313, rule313_flag_change_without_status),
    CODES(314),
    RULE(315, rule315_blank_division_without_status),
    RULE(316, rule316_set_casual_division),
    CODES(317),
    CODES(318),
    RULE(319, rule319_check_months_without_work),
    RULE(320, rule320_check_months_at_work),
    RULE(321, rule321_cap_months),
    RULE(322, rule322_check_months_since_change),
    RULE(323, rule323_blank_reason),
    RULE(362, rule362_blank_months_since_change),
    RULE(363, rule363_flag_seeker_at_work),
    RULE(364, rule364_blank_not_applicable),
    // Level 11.
    RULES(324, rules324_325_reconcile_level11, 325),
    CODES(326),
    CODES(327),
    RULE(328, rule328_blank_code46),
    CODES(329),
    RULE(330, rule330_blank_code47),
    CODES(331),
    CODES(332),
    CODES(333),
    CODES(334),
    CODES(335),
    CODES(336),
    CODES(337),
    CODES(338),
    CODES(339),
    CODES(340),
    CODES(341),
    CODES(342),
    CODES(343),
    CODES(344),
    CODES(345),
    RULE(346, rule346_check_days1),
    CODES(347),
    RULE(348, rule348_check_days2),
    RULE(349, rule349_blank_codes_62),
    RULE(350, rule350_blank_codes_57),
    CODES(351),
    CODES(352),
    RULE(353, rule353_blank_code69),
    RULE(354, rule354_set_code69),
    // Level 12.
    RULE(355, rule355_fix_monthly_total),
    RULE(356, rule356_fix_annual_total),
    RULE(357, rule357_blank_annual_of_monthly),
    RULE(358, rule358_blank_monthly_of_annual),
    RULE(359, rule359_fix_monthly_equivalent),
    RULE(360, rule360_fix_grand_total),
};

#undef RULE
#undef RULES
#undef RULE_AT
#undef CODES

void Sch10Impl::make_code_groups() {
  std::vector<int> first_row(400, -1);  // rule number -> first row of the code table
  for (size_t i = std::size(kCodeRules); i-- > 0;)
    first_row[kCodeRules[i].rule] = static_cast<int>(i);
  code_group_at_.assign(std::size(kSteps), -1);
  for (size_t step = 0; step < std::size(kSteps);) {
    if (kSteps[step].fn) {
      ++step;
      continue;
    }
    CodeGroup group{-1, step, {}};
    for (; group.end < std::size(kSteps) && !kSteps[group.end].fn; ++group.end) {
      int rule = kSteps[group.end].rule;
      size_t first = static_cast<size_t>(first_row[rule]);
      if (group.level >= 0 && kCodeRules[first].code.level != group.level) break;
      group.level = kCodeRules[first].code.level;
      for (size_t i = first; i < std::size(kCodeRules) && kCodeRules[i].rule == rule; ++i)
        group.rows.push_back(&kCodeRules[i]);
    }
    code_group_at_[step] = static_cast<int>(code_groups_.size());
    step = group.end;
    code_groups_.push_back(std::move(group));
  }
  row_codes_.resize(std::size(kCodeRules));
  for (size_t i = 0; i < std::size(kCodeRules); ++i) {
    const CodeRule& row = kCodeRules[i];
    if (row.code.width > kPackedWidth) continue;
    add_entries(row.list, row.code.width, row_codes_[i]);
    add_entries(row.list2, row.code.width, row_codes_[i]);
  }
}

size_t Sch10Impl::code_rules(size_t step) {
  const CodeGroup& group = code_groups_[static_cast<size_t>(code_group_at_[step])];
  each(group.level, [&] {
    // The record's level (the format's level columns) changes only by an edit.
    int record_level = ssu_->level_of(rec());
    for (const CodeRule* row : group.rows)
      if (code_row(*row, row_codes_[static_cast<size_t>(row - kCodeRules)], record_level))
        record_level = ssu_->level_of(rec());
  });
  ssu_->set_rule(kSteps[group.end - 1].rule);
  return group.end;
}

std::vector<int> Sch10Impl::order() {
  std::vector<int> numbers;
  for (const Step& s : kSteps)
    for (int n = s.rule; n <= s.last; ++n) numbers.push_back(n);
  numbers.push_back(365);
  return numbers;
}

void Sch10Impl::run(core::Ssu& ssu) {
  ssu_ = &ssu;
  if (code_groups_.empty()) make_code_groups();
  if (spans_.empty() || spans_format_ != &ssu.format()) {
    spans_format_ = &ssu.format();
    spans_.resize(kLevels * kFields);
    for (int level = 0; level < kLevels; ++level)
      for (int field = 0; field < kFields; ++field)
        spans_[level * kFields + field] = ssu.format().column(level, field);
  }
  ++ssu_count_;
  l1_ = node_of(1, 0);
  l2_ = node_of(2, 0);
  sector_ = l1_ && l1_->text.size() >= 15 ? l1_->text[14] : ' ';
  for (size_t i = 0; i < std::size(kSteps);) {
    const Step& s = kSteps[i];
    ssu.set_rule(s.rule);
    if (s.fn) {
      arg_ = s.arg;
      (this->*s.fn)();
      ++i;
    } else {
      i = code_rules(i);
    }
  }
  ssu.set_rule(365);
}

// ---------------------------------------------------------------------------
// The rule set's interface.

Sch10Rules::Sch10Rules() : impl_(std::make_unique<Impl>()) {}
Sch10Rules::Sch10Rules(core::LookupFile nic, core::LookupFile nco)
    : impl_(std::make_unique<Impl>(std::move(nic), std::move(nco))) {}
Sch10Rules::~Sch10Rules() = default;
void Sch10Rules::open_files() { impl_->open_files(); }
void Sch10Rules::run(core::Ssu& ssu) { impl_->run(ssu); }
std::vector<int> Sch10Rules::order() { return Impl::order(); }

std::vector<Sch10Rules::CodeRow> Sch10Rules::code_rows() {
  std::vector<CodeRow> rows;
  for (const Impl::CodeRule& r : kCodeRules)
    rows.push_back({r.rule, r.code.level, r.code.start, r.code.width, r.list, r.list2,
                    r.blanked.number, r.only_if_set});
  return rows;
}

}  // namespace edit
