/*
 * Fuzzes tables::run_crossprint from a scratch working folder named after the process. It uses one
 * fixed table definition and 300 rounds of random aggregate and external files, with a random
 * base-info on every fifth round. The geometry code and the last argument alternate between
 * rounds. A core::Failure is an accepted outcome.
 */
#include "tables/print_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/failure.h"

namespace {

// Random bytes in "agg", the external file and "baseinfo": the run may stop with a
// message but never crashes or reads outside its buffers (the sanitizers watch).
TEST(CrossPrint, MalformedFilesNeverCrash) {
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  const fs::path dir =
      fs::temp_directory_path() / ("crossprint_fuzz_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The run opens its files by relative name, so the scratch folder must be current before
  // anything is written.
  fs::current_path(dir);
  // The fixed seed makes every round the same on each run.
  std::mt19937 random(66);
  auto noise = [&](size_t n, bool lines) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
      // For each character, r below 8 gives a newline (a digit when lines is false), below 30 a
      // digit, below 40 a blank, below 45 'Z', and anything else a random byte. Most of the text
      // therefore looks like numeric fields.
      int r = static_cast<int>(random() % 100);
      s += lines && r < 8 ? '\n'
           : r < 30       ? "0123456789"[random() % 10]
           : r < 40       ? ' '
           : r < 45       ? 'Z'
                          : static_cast<char>(random() % 256);
    }
    return s;
  };
  auto write = [](const char* name, const std::string& text) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  };
  const std::string good_base =
      "    2    1    1    0\nST        SS\n    2    1\nX         V\n  100  101\n"
      "    1    3\n    1    1\n    1    0\n";
  write("t.def",
        "#BXP 1\nX=V02*EXVAL03/V 1\n#LAYOUT 1\nS @ST_ #SS Y\n #X_______ #V01__ #V0301 Z\nt y\n");
  for (int round = 0; round < 300; ++round) {
    // Rounds 4, 9, 14 and so on get a random base-info; all others get the good one.
    write("baseinfo", round % 5 == 4 ? noise(200, true) : good_base);
    write("agg", noise(static_cast<size_t>(random() % 2000), true));
    write("ext", noise(static_cast<size_t>(random() % 600), true));
    tables::PrintRunArgs args{"t.def",
                              "agg",
                              "t.prn",
                              round % 3 ? "000400432" : "000400232",
                              std::string("ext"),
                              round % 2 ? "1" : "2"};
    try {
      tables::run_crossprint(args);
    } catch (const core::Failure&) {
    }
  }
  // Goes back to the starting folder before deleting the scratch one.
  fs::current_path(home);
  fs::remove_all(dir);
}

}  // namespace
