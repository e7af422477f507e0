// Outputs never overwrite what the operator gave: a program whose output name
// comes out equal to one of its input files stops before opening the output.
#pragma once

#include <initializer_list>
#include <string>

namespace frame {

// Throws core::Failure (status 1, "Output file NAME would overwrite input file
// NAME\n") when output names the same existing file as one of inputs.
void refuse_overwrite(const std::string& output, std::initializer_list<std::string> inputs);

}  // namespace frame
