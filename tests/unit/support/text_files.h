// Temporary stdio files for unit tests of code that reads or writes a FILE*.
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// A temporary file holding text, rewound for reading; the caller closes it.
inline std::FILE* file_with(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// Everything written to f so far.
inline std::string contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

}  // namespace test_support
