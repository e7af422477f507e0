/*
 * Tests post_multipliers with the kWeighpost layout. A helper feeds in-memory data and captures
 * the posted output and the console through fmemopen and open_memstream. One multiplier line, for
 * FSU 10001 segment 1 SSS 1, is keyed on columns 4-8 and gives columns 81-278 as its value. The
 * tests check which records receive that value, the console lines for records without one, and
 * that an operator is prompted for Enter at most once.
 */
#include "frame/posting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs post_multipliers over data with one multiplier line; returns the console.
std::string post(const std::string& data, std::FILE* operator_input, std::string* posted) {
  // The key "10001" goes at index 3 (columns 4-8) and the 16-character multiplier field at index
  // 80 (columns 81-96).
  std::string mlt(278, ' ');
  mlt.replace(3, 5, "10001");
  mlt.replace(80, 16, "  2  4     25000");  // segment 1, SSS 1
  auto multipliers = frame::KeyedLookup::from_text(mlt + "\n", {{4, 5}}, {{81, 198}});
  // The stream is opened read-only; the cast only meets fmemopen's parameter type.
  std::FILE* in = fmemopen(const_cast<char*>(data.data()), data.size(), "r");
  char* out_text = nullptr;
  size_t out_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  char* console_text = nullptr;
  size_t console_size = 0;
  std::FILE* console = open_memstream(&console_text, &console_size);
  frame::PostingOptions options;
  options.operator_input = operator_input;
  frame::post_multipliers(frame::kWeighpost, options, multipliers, in, out, console);
  std::fclose(in);
  std::fclose(out);
  std::fclose(console);
  *posted = std::string(out_text, out_size);
  std::string result(console_text, console_size);
  std::free(out_text);
  std::free(console_text);
  return result;
}

// The 126-character record has the FSU in columns 4-8, the segment in column 31 and the SSS in
// column 32.
std::string record(const char* fsu, char segment, char sss) {
  std::string r(126, ' ');
  r.replace(3, 5, fsu);
  r[30] = segment;
  r[31] = sss;
  return r + "\n";
}

TEST(Posting, ZeroMultiplierWaitsOnceForEnterOnlyWithAnOperator) {
  const std::string data = record("10001", '1', '1') + record("10001", '1', '2') +
                           record("10002", '3', '1') + record("10002", '3', '2');
  std::string posted;
  char keys[] = "\nleft\n";
  // sizeof keys - 1 leaves the terminating NUL out of the keyboard stream.
  std::FILE* keyboard = fmemopen(keys, sizeof keys - 1, "r");
  std::string console = post(data, keyboard, &posted);
  // three records without a multiplier: one prompt, one Enter taken, the rest unread
  char rest[8] = {};
  // "left" still being unread shows that exactly one line was taken for the prompt.
  ASSERT_NE(std::fgets(rest, sizeof rest, keyboard), nullptr);
  EXPECT_STREQ(rest, "left\n");
  std::fclose(keyboard);
  const std::string lines[] = {
      "fsu= 10001 segment= 1 sst= 2 mult=            multiplier <=0\n",
      "10002 - Link fails\n",
      "fsu= 10002 segment= 3 sst= 1 mult=            multiplier <=0\n",
      "fsu= 10002 segment= 3 sst= 2 mult=            multiplier <=0\n",
  };
  const std::string prompt =
      "Multipliers <=0 found: press Enter to go on (the run will not wait again)\n";
  // The prompt comes once, after the first zero-multiplier line. FSU 10002 has no multiplier line,
  // so "Link fails" is printed for it once.
  EXPECT_EQ(console, lines[0] + prompt + lines[1] + lines[2] + lines[3]);
  // Each posted line is 126 record characters, 16 multiplier characters and a line end, 143 in
  // all. The first record matches and the second, at offset 143, gets blanks.
  EXPECT_EQ(posted.substr(126, 17), "  2  4     25000\n");
  EXPECT_EQ(posted.substr(143 + 126, 17), std::string(16, ' ') + "\n");
  // without an operator the same lines are printed, no prompt, nothing is read
  std::string again;
  EXPECT_EQ(post(data, nullptr, &again), lines[0] + lines[1] + lines[2] + lines[3]);
  EXPECT_EQ(again, posted);
}

}  // namespace

namespace {

TEST(Posting, BlankFsuNumbersAtTheStartAreNotSearched) {
  // The previous FSU number starts as five blanks: no search, no "Link fails".
  std::string posted;
  // The first record's FSU is blank like the initial previous FSU, so it is not looked up; the
  // second record's 10001 is found.
  std::string console = post(record("     ", '1', '1') + record("10001", '1', '1'), nullptr, &posted);
  EXPECT_EQ(console, "fsu=       segment= 1 sst= 1 mult=            multiplier <=0\n");
  EXPECT_EQ(posted.substr(126, 17), std::string(16, ' ') + "\n");
  EXPECT_EQ(posted.substr(143 + 126, 17), "  2  4     25000\n");
}

}  // namespace
