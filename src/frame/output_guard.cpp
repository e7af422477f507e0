/*
 * Stops the run with status 1 when the output name refers to the same file as any listed input;
 * otherwise returns without effect.
 */
#include "frame/output_guard.h"

#include "core/failure.h"
#include "core/files.h"

namespace frame {

void refuse_overwrite(const std::string& output, std::initializer_list<std::string> inputs) {
  for (const std::string& input : inputs) {
    if (core::same_file(output, input)) {
      core::fail(1, core::format("Output file %s would overwrite input file %s\n", output.c_str(),
                                 input.c_str()));
    }
  }
}

}  // namespace frame
