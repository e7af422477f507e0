/*
 * Builds printf-style messages, throws them as Failure, and wraps each program's body so that a
 * caught failure prints its message and becomes the exit status.
 */
#include "core/failure.h"

#include "core/program_help.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace core {

void fail(int status, std::string message) { throw Failure{std::move(message), status}; }

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // The first call only measures the length. A va_list is used up by one vsnprintf, so the
  // measuring call gets a copy. A negative result or an empty one gives an empty string.
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // The extra byte holds the NUL that vsnprintf writes; it is dropped afterwards.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

// Replaced by the program's own text where the build gives it one.
[[gnu::weak]] const char* program_help() { return nullptr; }

int run_program(int argc, char** argv, int (*body)(int argc, char** argv)) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0 && program_help() != nullptr) {
    std::fputs(program_help(), stdout);
    std::fflush(stdout);
    return 0;
  }
  int status = 0;
  try {
    status = body(argc, argv);
  } catch (const Failure& failure) {
    std::fwrite(failure.message.data(), 1, failure.message.size(), stdout);
    status = failure.status;
  } catch (const std::bad_alloc&) {
    std::fputs("Insufficient memory\n", stdout);
    status = -1;
  }
  std::fflush(stdout);
  // Keeping the low byte turns -1 into 255 and -2 into 254.
  return status & 0xff;
}

}  // namespace core
