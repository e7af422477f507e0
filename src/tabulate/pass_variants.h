// What the pooled-sample build (crosspool) and the standard-error build (spread1)
// add to the first pass (first_pass_program.h runs every build).
//
// crosspool asks for the matching ratio r of the state and central samples (a
// decimal number, held in single precision) and for the field "POOLSS"
// (start(length)), which is inserted into the variables right after "MULT". In
// pooled mode ("SS" not a break variable) "MULT" is divided by 100 when "NSC" is not
// above "KVQ"; otherwise by (r + 1) x 100 for a record whose "POOLSS" value is 1, and
// multiplied by r / (r + 1) / 100 for any other. With "SS" a break variable: / 100.
//
// spread1 asks for the DEF file's number of break variables n (1 to 4, equal to its
// "NBRK"), the stratum field and the sub-sample field; an expression holds at most 50
// constants. "STRA" and "SS" are inserted after the first n variables and become break
// variables n and n + 1; "MULTC" (the field of "MULT") is inserted after "MULT". It writes
// "baseinf" (the eight lines of "baseinfo" and a ninth: per table item "%5d" of 1 when its
// arithmetic uses "MULT"), then makes two passes over the work file into "acum":
//   - every record whose sub-sample field (over its whole length) is all "0" stops
//     the run ("Record having 0 SS-code\n", status 1), and so does one whose stratum
//     field is all "0" ("Record having 0 STRA-code\n", status 1);
//   - in the second pass the sub-sample field reads as "0" characters;
//   - after the transformations (which see "MULT" as read), "MULTC" = "MULT" / 200
//     when "NSC" is above "KVQ", else / 100; "MULT" = "MULT" / 100 in the first pass
//     and "MULTC" in the second;
//   - a processed record whose break texts (STRA and SS included) come before the
//     previous processed record's stops the run ("\nInput data not sorted on
//     Break+Stra+SS\n", status -1);
//   - the progress line "Pass-%1d Reccount=%7.0f\n" every 10000 records read.
// A work file without any record stops the run ("Work-file is empty !\n", status 1):
// there is nothing to estimate. Then the key files for the DEF file's break variables
// and the standard-error batch (standard_error_batch_text) are written and run.
#pragma once

#include <string>
#include <vector>

#include "tabulate/definition.h"
#include "tabulate/first_pass.h"
#include "tabulate/prompts.h"

namespace tabulate {

// The texts of the two builds, with their exit statuses.
namespace variant_text {
inline constexpr const char* kRatioQuestion = "Enter State/Central sample matching ratio :";
inline constexpr const char* kPoolQuestion = "Enter Subsample Byte position as nn(m)    :";
inline constexpr const char* kBreaksQuestion = "Enter No. of Breaks ( as in .def file) :";
inline constexpr const char* kStratumQuestion = "Enter Stratum Byte as nn(m)            :";
inline constexpr const char* kSubsampleQuestion = "Enter Subsample Byte as nn(m)          :";
inline constexpr const char* kInvalidField = "Invalid field specification\n";  // 1
inline constexpr const char* kInvalidRatio = "Invalid matching ratio\n";       // 1
inline constexpr const char* kInvalidBreaks = "Invalid No. of Breaks\n";       // 1
inline constexpr const char* kBreaksDiffer =
    "No. of Breaks %d differs from NBRK %d of DEF-file\n";  // -1
inline constexpr const char* kTooManyConstants =
    "More than 50 constants in an expression of DEF-file\n";                             // -1
inline constexpr const char* kZeroSubsample = "Record having 0 SS-code\n";               // 1
inline constexpr const char* kZeroStratum = "Record having 0 STRA-code\n";               // 1
inline constexpr const char* kNotSorted = "\nInput data not sorted on Break+Stra+SS\n";  // -1
inline constexpr const char* kEmptyWork = "Work-file is empty !\n";                      // 1
inline constexpr const char* kProgress = "Pass-%1d Reccount=%7.0f\n";
inline constexpr const char* kBaseInf = "baseinf";
}  // namespace variant_text

// ---- crosspool

struct PooledAnswers {
  float ratio = 1;
  FieldAnswer field;
};

PooledAnswers ask_pooled(Questions& questions);
// Inserts "POOLSS" right after "MULT" (nothing when there is no "MULT").
void insert_pooled_variable(std::vector<VariableSpec>& vars, const PooledAnswers& answers);
// The multiplier of a pooled run; mult as resolved (its mode and indexes).
void set_pooled_multiplier(MultiplierRule& mult, const Definition& def,
                           const PooledAnswers& answers);

// ---- spread1

struct StrataAnswers {
  int breaks = 0;
  FieldAnswer stratum;
  FieldAnswer subsample;
};

StrataAnswers ask_strata(Questions& questions);
// Inserts "STRA" and "SS" after the first `breaks` variables, "MULTC" after "MULT".
void insert_strata_variables(std::vector<VariableSpec>& vars, const StrataAnswers& answers);
// The DEF file's "NBRK" must be the answered number, and no expression may hold more
// than 50 constants (the standard-error pass keeps no more).
void check_strata(const Definition& def, const StrataAnswers& answers);

// The nine lines of "baseinf".
std::string baseinf_text(const Definition& def);

// The record checks, the multiplier and the order check of one pass (1 or 2). The
// object must outlive the pass that uses the options it fills in.
class StrataPass {
 public:
  StrataPass(const Definition& def, const StrataAnswers& answers, int pass);
  StrataPass(const StrataPass&) = delete;
  StrataPass& operator=(const StrataPass&) = delete;

  void configure(MultiplierRule& mult, PassOptions& options);

 private:
  std::string_view record(std::string_view text);
  void order(const VarState* vars) const;

  const Definition& def_;
  StrataAnswers answers_;
  int pass_;
  std::string buffer_;  // the record with its sub-sample field made "0"
};

// The standard-error batch for geometry g (n + 2 break variables).
std::string standard_error_batch_text(const Geometry& g, const std::string& def_file,
                                      const std::string& print_file);
// Writes the key files "sortkey<r>" for r from n - 1 down to 0, "sortkey" and
// "dtab2.bat" in the current folder.
void write_standard_error_batch(const Geometry& g, const std::string& def_file,
                                const std::string& print_file);

}  // namespace tabulate
