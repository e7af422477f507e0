// A DEF file given as text, read by the definition reader (tabulate tests).
#pragma once

#include <cstdio>
#include <string>

#include "tabulate/definition.h"

namespace tabulate {

inline Definition definition(const std::string& text) {
  std::string copy = text;
  std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
  Definition d = read_definition(f);
  std::fclose(f);
  return d;
}

}  // namespace tabulate
