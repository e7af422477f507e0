#include "tabulate/first_pass_program.h"

#include <cstdio>

#include "core/failure.h"
#include "core/files.h"
#include "platform/batch.h"
#include "tabulate/chain_files.h"
#include "tabulate/definition.h"
#include "tabulate/first_pass.h"

namespace tabulate {

namespace {

// Warnings of our own, additions to the specified messages: they appear only when
// something is wrong with the DEF or the work file, and never stop the run.
constexpr const char* kNotAVariable = "Not a variable, taken as 0 : %s\n";
constexpr const char* kNotSorted =
    "Work file not sorted on the break variables: %lld break combinations repeat\n";

// The set-up checks that follow the reading of the DEF file.
void check_setup(const Definition& def) {
  int nvar = static_cast<int>(def.variables.size());
  if (nvar == 0) core::fail(-1, core::format("NVAR=%d\n", nvar));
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

  Definition def;
  {
    core::InputFile def_file(def_name);
    if (!def_file) core::fail(1, "Defnition-file open error !\n");
    ReaderOptions options;
    options.names = build.names;
    options.max_classes = build.max_classes;
    options.oldest_class_rules = build.oldest_class_rules;
    def = read_definition(def_file.get(), options);
  }
  check_setup(def);
  MultiplierRule mult = MultiplierRule::resolve(def, build.ssc);
  // Names that are no variable read as 0: said once each, so that a typo is seen.
  for (const std::string& name : names_taken_as_zero(def)) std::printf(kNotAVariable, name.c_str());
  write_baseinfo(def);

  PassOptions options;
  options.once_scalars_only = build.once_scalars_only;
  FirstPass pass(def, mult, options);
  {
    core::InputFile work(argv[2]);
    if (!work) core::fail(1, "Work-file open error !\n");
    core::OutputFile acum("acum");
    if (!acum) core::fail(1, "Out-file open error !\n");
    pass.run(work.get(), acum.get());
    if (!acum.close()) core::fail(1, "Out-file open error !\n");
  }
  if (pass.repeated_combinations() > 0)
    std::printf(kNotSorted, static_cast<long long>(pass.repeated_combinations()));

  BatchRequest request;
  request.def_file = def_name;
  request.print_file = argv[3];
  if (argc == 6) {
    request.external = true;
    request.external_file = argv[4];
    request.external_breaks = argv[5];
  }
  write_batch_and_keys(pass.geometry(), request, build);
  std::fflush(stdout);
  return platform::run_batch("dtab2.bat") == 0 ? 0 : 1;
}

}  // namespace tabulate
