#include "core/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A temporary file holding text, read back through a LineReader.
struct TextFile {
  explicit TextFile(const std::string& text) : file(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
  }
  ~TextFile() { std::fclose(file); }
  std::FILE* file;
};

std::vector<std::string> lines_of(const std::string& text, int capacity) {
  TextFile f(text);
  core::LineReader reader(f.file);
  std::vector<std::string> out;
  std::vector<char> buf(capacity);
  int n;
  while ((n = reader.next_line(buf.data(), capacity)) != -1) out.emplace_back(buf.data(), n);
  return out;
}

TEST(LineReader, CrLfAndLfAreOneLineEnd) {
  EXPECT_EQ(lines_of("ab\r\ncd\nef\r\n", 256), (std::vector<std::string>{"ab\n", "cd\n", "ef\n"}));
}

TEST(LineReader, LastLineWithoutLineEndIsKept) {
  EXPECT_EQ(lines_of("ab\ncd", 256), (std::vector<std::string>{"ab\n", "cd"}));
}

TEST(LineReader, LongLineComesBackInPieces) {
  std::string line(300, 'x');
  auto lines = lines_of(line + "\nz\n", 256);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], std::string(45, 'x') + "\n");
  EXPECT_EQ(lines[2], "z\n");
}

TEST(LineReader, LineFillingTheBufferLeavesItsLineEndAlone) {
  // C-1 characters fill the buffer; the line end comes back as a line of its own.
  auto lines = lines_of("abc\r\nd\n", 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"abc", "\n", "d\n"}));
}

TEST(LineReader, EmptyFileGivesNoLine) { EXPECT_TRUE(lines_of("", 256).empty()); }

TEST(LineReader, BinaryBytesAndLinesLongerThanTheBuffer) {
  std::string big(200000, 'a');
  big[5] = '\0';
  big[7] = '\r';
  TextFile f(big + "\n" + "b");
  core::LineReader reader(f.file);
  std::string_view line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, std::string_view(big));
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(reader.next(line));
}

TEST(LineReader, SkipRestPassesOverTheRestOfALongLine) {
  // The long lines outgrow the read buffer; CR LF, LF and a last line without one.
  std::string long_line(200000, 'x');
  std::string text = "ab" + long_line + "\r\nshort\ncd" + long_line + "\nef\n" + "gh" + long_line;
  TextFile f(text);
  core::LineReader reader(f.file);
  std::vector<std::string> kept;
  std::string_view line;
  bool ended;
  while (reader.next(line, ended, 6)) {
    kept.emplace_back(line);
    if (!ended) reader.skip_rest();
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"abxxxx", "short", "cdxxxx", "ef", "ghxxxx"}));
  EXPECT_EQ(reader.offset(), text.size());
  reader.skip_rest();  // at the end of input: nothing happens
  EXPECT_FALSE(reader.next(line));
}

}  // namespace
