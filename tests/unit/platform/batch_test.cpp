/*
 * Tests platform::run_batch, which runs a batch file line by line. It handles the built-in echo,
 * rem, type with >> append, copy, del with wildcards and select, and passes other lines to
 * external programs with < input redirection. On the first failing step it stops and prints the
 * line number, status and reason to stdout. wildcard_match is tested on its own. Each test writes
 * test.bat into a Scratch folder and captures stdout with googletest.
 */
#include "platform/batch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/scratch.h"

namespace {

using test_support::Scratch;

// Runs the batch text from the scratch folder; returns the status, stdout in out.
int run(const Scratch& s, const std::string& text, std::string& out) {
  s.write("test.bat", text);
  testing::internal::CaptureStdout();
  // The capture must start before run_batch, because its messages go to stdout.
  int status = platform::run_batch(s.path("test.bat"));
  out = testing::internal::GetCapturedStdout();
  return status;
}

// '?' matches exactly one character and '*' any run, including an empty one; brackets have no
// special meaning.
TEST(WildcardMatch, QuestionMarkIsOneCharacterStarIsAnyRun) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"ac?.s", "ac1.s", true},   {"ac?.s", "ac10.s", false}, {"ac?.s", "ac.s", false},
      {"ac?", "ac0", true},       {"ac?", "acum", false},     {"sortkey?", "sortkey", false},
      {"sortkey?", "sortkey3", true}, {"*", "anything", true}, {"*.s", "ac1.s", true},
      {"*.s", "ac1.sx", false},   {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXcYb", false},  {"**", "", true},           {"[a]", "a", false},
      {"[a]", "[a]", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(RunBatch, TypeAppendsDelDeletesAndEchoOffIsSkipped) {
  Scratch s;
  s.write("acum", "group1\n");
  s.write("ac1", "old\n");
  for (const char* name : {"ac1.s", "ac2.s", "ac10.s", "keep"}) s.write(name, "x");
  std::string d = s.dir() + "/";
  std::string out;
  // "@echo off" with CR LF, blank and whitespace-only lines and rem all run silently. TYPE is
  // matched in any case, with or without blanks around ">>". del takes several names, and names
  // that match nothing ("gone", "none*") do not fail the step. "ac?.s" removes ac1.s and ac2.s but
  // not ac10.s.
  int status = run(s,
                   "@echo off\r\n"
                   "\n"
                   "   \n"
                   "rem a remark\n"
                   "type " + d + "acum>>" + d + "ac1\n"
                   "TYPE " + d + "acum >> " + d + "new\n"
                   "del " + d + "acum\n"
                   "del " + d + "ac?.s " + d + "gone " + d + "none*\n",
                   out);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(s.read("ac1"), "old\ngroup1\n");
  EXPECT_EQ(s.read("new"), "group1\n");
  // The listing ends in a blank after each name, and holds only the files that were kept or
  // created.
  EXPECT_EQ(s.listing(), "ac1 ac10.s keep new test.bat ");
}

TEST(RunBatch, CopyReplacesTheTargetAndEchoPrints) {
  Scratch s;
  s.write("data", "record 1\nrecord 2\n");
  s.write("old", "old content that is longer\n");
  std::string d = s.dir() + "/";
  std::string out;
  // COPY replaces the longer old content entirely. A bare echo prints an empty line, and "echo
  // done  " prints "done" with its blanks trimmed.
  EXPECT_EQ(run(s,
                "echo Step 1: copy the data\n"
                "COPY " + d + "data " + d + "old\n"
                "copy " + d + "data " + d + "new\n"
                "echo\n"
                "echo   done  \n",
                out),
            0);
  EXPECT_EQ(out, "Step 1: copy the data\n\ndone\n");
  EXPECT_EQ(s.read("old"), "record 1\nrecord 2\n");
  EXPECT_EQ(s.read("new"), "record 1\nrecord 2\n");
  // A copy from a missing file fails with status 1 and creates no target.
  EXPECT_EQ(run(s, "copy " + d + "missing " + d + "x\n", out), 1);
  EXPECT_EQ(out, "Batch line 1 failed with status 1 (cannot read \"" + d + "missing\"): copy " + d +
                     "missing " + d + "x\n");
  EXPECT_FALSE(s.exists("x"));
}

TEST(RunBatch, SelectKeepsTheLinesWhoseFieldHoldsTheText) {
  Scratch s;
  s.write("ns", "AB1x\r\nAB2y\nAB1\nA\nAB10\n");
  std::string d = s.dir() + "/";
  std::string out;
  // "3(1)=1" keeps lines whose column 3 is "1", and the CR of "AB1x" is dropped. "4(1)=" with
  // empty text keeps only the lines that end before column 4, here "AB1" and "A".
  EXPECT_EQ(run(s, "select 3(1)=1 " + d + "ns>" + d + "one\nselect 3(2)=2y " + d + "ns>" + d + "two\n"
                   "select 4(1)= " + d + "ns>" + d + "short\n", out), 0);
  EXPECT_EQ(s.read("one"), "AB1x\nAB1\nAB10\n");
  EXPECT_EQ(s.read("two"), "AB2y\n");
  EXPECT_EQ(s.read("short"), "AB1\nA\n");
  // The refused forms are: no width, no '=', text longer than the width, no '>' target, and column
  // 0.
  for (const std::string bad : {"select 3=1 ns>x", "select 3(1)1 ns>x", "select 3(1)=12 ns>x",
                                "select 3(1)=1 ns", "select 0(1)=1 ns>x"}) {
    EXPECT_EQ(run(s, bad + "\n", out), 1) << bad;
    EXPECT_EQ(out, "Batch line 1 failed with status 1 (select takes START(WIDTH)=TEXT SOURCE>TARGET): " + bad + "\n");
  }
}

TEST(RunBatch, TypeOfAFileOntoItselfEnds) {
  Scratch s;
  s.write("a", "abc\n");
  std::string out;
  // Typing a file onto itself appends one copy and stops, rather than reading the lines it is
  // adding.
  EXPECT_EQ(run(s, "type " + s.path("a") + ">>" + s.path("a") + "\n", out), 0);
  EXPECT_EQ(s.read("a"), "abc\nabc\n");
}

TEST(RunBatch, ProgramGetsArgumentsAndRedirectedInputInEveryForm) {
  Scratch s;
  s.write("in", "records\n");
  std::string in = s.path("in");
  std::string out;
  // The three lines spell the same < redirection three ways; cp reads the redirected file through
  // /dev/stdin.
  int status = run(s,
                   "cp /dev/stdin " + s.path("out1") + " < " + in + "\n" +
                   "cp /dev/stdin " + s.path("out2") + " <" + in + "\n" +
                   "cp /dev/stdin<" + in + " " + s.path("out3") + "\n",
                   out);
  EXPECT_EQ(status, 0) << out;
  for (const char* name : {"out1", "out2", "out3"}) EXPECT_EQ(s.read(name), "records\n") << name;
}

TEST(RunBatch, FailingStepStopsTheBatchWithItsLineAndStatus) {
  struct Case {
    std::string line;
    int status;
    std::string message;
  } cases[] = {
      {"false", 1, "Batch line 2 failed with status 1: false\n"},
      {"sh -c exit${IFS}255", 255, "Batch line 2 failed with status 255: sh -c exit${IFS}255\n"},
      {"sh -c kill${IFS}-9${IFS}$$", 137,
       "Batch line 2 failed with status 137 (signal 9): sh -c kill${IFS}-9${IFS}$$\n"},
      {"no-such-program-r66 a b", 127,
       "Batch line 2 failed with status 127 (program not found): no-such-program-r66 a b\n"},
      {"type nowhere/missing>>x", 1,
       "Batch line 2 failed with status 1 (cannot read \"nowhere/missing\"): "
       "type nowhere/missing>>x\n"},
      {"cat <nowhere/missing", 1,
       "Batch line 2 failed with status 1 (cannot read \"nowhere/missing\"): cat <nowhere/missing\n"},
      {"cat <", 1, "Batch line 2 failed with status 1 (no file after \"<\"): cat <\n"},
      {"type", 1, "Batch line 2 failed with status 1 (no file named): type\n"},
      {"del", 1, "Batch line 2 failed with status 1 (no file named): del\n"},
  };
  for (const Case& c : cases) {
    Scratch s;
    std::string out;
    std::string after = "type " + s.path("test.bat") + ">>" + s.path("after") + "\n";
    EXPECT_EQ(run(s, "true\n" + c.line + "\n" + after, out), c.status) << c.line;
    EXPECT_EQ(out, c.message);
    EXPECT_FALSE(s.exists("after")) << "a step after the failure ran: " << c.line;
  }
}

TEST(RunBatch, DeletingADirectoryFails) {
  Scratch s;
  std::string out;
  std::string dir = s.path("test.bat") + ".d";
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  // del on a directory fails with status 1 and a "cannot delete" message.
  int status = run(s, "del " + dir + "\n", out);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("cannot delete"), std::string::npos) << out;
}

TEST(RunBatch, MissingBatchFileIsReported) {
  Scratch s;
  testing::internal::CaptureStdout();
  // A batch file that cannot be opened gives status 1 and runs nothing.
  int status = platform::run_batch(s.path("missing.bat"));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Batch file \"" + s.path("missing.bat") + "\" cannot be opened\n");
}

}  // namespace
