/*
 * Checks two output guards: refusing an output path that leads to an input file, and AtomicOutput,
 * which writes to the target only when committed. Each test works inside a Scratch folder. The
 * AtomicOutput tests cover three cases: an ordinary file, whose mode survives the replacement; a
 * symbolic link, whose target is rewritten; and a device, which is written in place.
 */
#include "core/output_policy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/failure.h"
#include "support/scratch.h"

namespace core {
namespace {

using test_support::Scratch;

TEST(RefuseOverwrite, AnOutputNamingAnInputStops) {
  Scratch s;
  s.write("in.txt", "data\n");
  // The link resolves to in.txt, so naming it as the output must be caught even though the name
  // differs from every input.
  ASSERT_EQ(::symlink(s.path("in.txt").c_str(), s.path("link").c_str()), 0);
  EXPECT_FAILURE(refuse_overwrite(s.path("link"), {s.path("other"), s.path("in.txt")}),
                 "Output file " + s.path("link") + " would overwrite input file " +
                     s.path("in.txt") + "\n",
                 1);
  // A path that matches no input returns normally.
  refuse_overwrite(s.path("new.txt"), {s.path("in.txt")});  // no failure
}

TEST(AtomicOutput, ReplacesOnlyOnCommit) {
  Scratch s;
  s.write("t", "old\n");
  ::chmod(s.path("t").c_str(), 0640);
  {
    AtomicOutput out(s.path("t"));
    ASSERT_TRUE(out);
    out.write("new\n");
    EXPECT_EQ(s.read("t"), "old\n");
  }  // not committed: target untouched, no temporary left
  EXPECT_EQ(s.read("t"), "old\n");
  // The listing shows only the target, so an uncommitted output leaves no temporary file behind in
  // the folder.
  EXPECT_EQ(s.listing(), "t ");
  AtomicOutput out(s.path("t"));
  out.write("new\n");
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(s.read("t"), "new\n");
  EXPECT_EQ(s.listing(), "t ");
  struct stat st;
  ASSERT_EQ(::stat(s.path("t").c_str(), &st), 0);
  // Replacing the file keeps the 0640 mode set before the write.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicOutput, ALinkStaysALinkAndItsTargetIsReplaced) {
  Scratch s;
  s.write("real", "old\n");
  ASSERT_EQ(::symlink("real", s.path("link").c_str()), 0);
  AtomicOutput out(s.path("link"));
  out.write("new\n");
  ASSERT_TRUE(out.commit());
  EXPECT_TRUE(std::filesystem::is_symlink(s.path("link")));
  EXPECT_EQ(s.read("real"), "new\n");
}

TEST(AtomicOutput, ADeviceIsWrittenInPlace) {
  {
    AtomicOutput out("/dev/null");
    ASSERT_TRUE(out);
    out.write("x\n");
    EXPECT_TRUE(out.commit());
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // Writes to /dev/full fail, so commit must report false while the device itself stays a
  // character file.
  if (std::filesystem::exists("/dev/full")) {
    AtomicOutput full("/dev/full");
    ASSERT_TRUE(full);
    full.write("x\n");
    EXPECT_FALSE(full.commit());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
}

}  // namespace
}  // namespace core
