#include "tabulate/first_pass_program.h"

#include <cstdio>

#include "core/failure.h"
#include "core/files.h"
#include "core/output_policy.h"
#include "platform/batch.h"
#include "tabulate/chain_files.h"
#include "tabulate/definition.h"
#include "tabulate/first_pass.h"
#include "tabulate/pass_variants.h"

namespace tabulate {

namespace {

// Warnings of our own, additions to the specified messages: they appear only when
// something is wrong with the DEF or the work file, and never stop the run.
constexpr const char* kNotAVariable = "Not a variable, taken as 0 : %s\n";
constexpr const char* kNotSorted =
    "Work file not sorted on the break variables: %lld break combinations repeat\n";

// A DEF file without variables stops the set-up first.
void check_variables(const Definition& def) {
  int nvar = static_cast<int>(def.variables.size());
  if (nvar == 0) core::fail(-1, core::format("NVAR=%d\n", nvar));
}

// The checks of our own on the break variables and table items; they follow the
// look-up of the reserved variables, whose message comes first.
void check_setup(const Definition& def) {
  int nvar = static_cast<int>(def.variables.size());
  if (def.break_count < 1 || def.break_count > nvar)
    core::fail(-1, core::format("Number of Break variables must be 1 to %d : %d\n",
                                nvar < 6 ? nvar : 6, def.break_count));
  for (int i = 0; i < def.break_count; ++i) {
    const VariableSpec& v = def.variables[i];
    if (v.name.size() > 10 || v.length > 9)
      core::fail(-1, "Break variable name over 10 characters or length over 9 : " + v.name +
                         "\n");
  }
  if (def.total_cells() == 0) core::fail(-1, "No SCALAR, VECTOR or MATRIX in DEF-file\n");
  for (const TableItem* t : def.items())
    if (t->decimals > 99) core::fail(-1, "Decimals over 99 : " + t->name + "\n");
}

}  // namespace

int run_first_pass(int argc, char** argv, const Build& build) {
  bool args_ok = argc == 4 || (build.five_args && argc == 6);
  if (!args_ok) core::fail(-1, build.usage);
  const std::string def_name = argv[1];
  if (build.running_line) {
    std::printf("%s Running....\n", def_name.c_str());
  }

  const bool standard_errors = build.kind == PassKind::kStandardErrors;
  // The standard-error chain's printer runs last: its print file must not be an input.
  if (standard_errors) core::refuse_overwrite(argv[3], {def_name, argv[2]});

  // The pooled and standard-error builds ask for their fields first.
  Questions questions(stdin);
  PooledAnswers pooled;
  StrataAnswers strata;
  ReaderOptions options;
  options.names = build.names;
  options.max_classes = build.max_classes;
  options.oldest_class_rules = build.oldest_class_rules;
  if (build.kind == PassKind::kPooled) {
    pooled = ask_pooled(questions);
    options.insert_variables = [&](std::vector<VariableSpec>& v) {
      insert_pooled_variable(v, pooled);
    };
  } else if (build.kind == PassKind::kStandardErrors) {
    strata = ask_strata(questions);
    options.extra_break_variables = 2;
    options.insert_variables = [&](std::vector<VariableSpec>& v) {
      insert_strata_variables(v, strata);
    };
  }

  Definition def;
  {
    core::InputFile def_file(def_name);
    if (!def_file) core::fail(1, "Defnition-file open error !\n");
    def = read_definition(def_file.get(), options);
  }
  if (standard_errors) check_strata(def, strata);
  check_variables(def);
  MultiplierRule mult = MultiplierRule::resolve(def, build.ssc);
  check_setup(def);
  if (build.kind == PassKind::kPooled) set_pooled_multiplier(mult, def, pooled);
  // Names that are no variable read as 0: said once each, so that a typo is seen.
  for (const std::string& name : names_taken_as_zero(def)) std::printf(kNotAVariable, name.c_str());
  if (standard_errors) {
    core::refuse_overwrite(variant_text::kBaseInf, {def_name, argv[2]});
    core::refuse_overwrite("acum", {def_name, argv[2]});
    core::OutputFile base(variant_text::kBaseInf);
    if (!base) core::fail(1, "Base-Info open error !\n");
    base.write(baseinf_text(def));
    if (!base.close()) core::fail(1, "Base-Info open error !\n");
  } else {
    write_baseinfo(def);
  }

  PassOptions pass_options;
  pass_options.once_scalars_only = build.once_scalars_only;
  Geometry geometry;
  int64_t repeated = 0;  // break combinations that came back (an unsorted work file)
  {
    core::InputFile work(argv[2]);
    if (!work) core::fail(1, "Work-file open error !\n");
    core::OutputFile acum("acum");
    if (!acum) core::fail(1, "Out-file open error !\n");
    if (!standard_errors) {
      FirstPass pass(def, mult, pass_options);
      pass.run(work.get(), acum.get());
      geometry = pass.geometry();
      repeated = pass.repeated_combinations();
    } else {
      // (spread1 stops at the first record out of order: nothing repeats.)
      // Two passes: by stratum and sub-sample, then by stratum with "SS" all "0".
      for (int number = 1; number <= 2; ++number) {
        std::rewind(work.get());
        StrataPass strata_pass(def, strata, number);
        MultiplierRule pass_mult = mult;
        PassOptions options_of_pass = pass_options;
        strata_pass.configure(pass_mult, options_of_pass);
        FirstPass pass(def, pass_mult, options_of_pass);
        pass.run(work.get(), acum.get());
        if (pass.records_read() == 0) core::fail(1, variant_text::kEmptyWork);
        geometry = pass.geometry();
      }
    }
    if (!acum.close()) core::fail(1, "Out-file open error !\n");
  }
  if (repeated > 0) std::printf(kNotSorted, static_cast<long long>(repeated));

  if (standard_errors) {
    write_standard_error_batch(geometry, def_name, argv[3]);
  } else {
    BatchRequest request;
    request.def_file = def_name;
    request.print_file = argv[3];
    if (argc == 6) {
      request.external = true;
      request.external_file = argv[4];
      request.external_breaks = argv[5];
    }
    write_batch_and_keys(geometry, request, build);
  }
  std::fflush(stdout);
  return platform::run_batch("dtab2.bat") == 0 ? 0 : 1;
}

}  // namespace tabulate
