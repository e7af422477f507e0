// Owners of open files, and the one rule for output names.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace core {

// An input file, closed when the owner goes. Test with operator bool (false also
// when the name is a directory).
class InputFile {
 public:
  InputFile() = default;
  InputFile(const std::string& name, const char* mode = "r");
  ~InputFile();
  InputFile(InputFile&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  void close();

 private:
  std::FILE* file_ = nullptr;
};

// An output file with a large buffer, flushed and closed when the owner goes.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const std::string& name, const char* mode = "w");
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept
      : file_(other.file_), buffer_(std::move(other.buffer_)) {
    other.file_ = nullptr;
  }
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }
  void put(char c) { std::fputc(c, file_); }
  // Flushes and closes; false if a write or the close failed.
  bool close();

 private:
  std::FILE* file_ = nullptr;
  // The stream's buffer (the C library sizes a buffer it allocates itself by the
  // file system's block, 4 KiB, whatever size is asked for); freed after the close.
  std::unique_ptr<char[]> buffer_;
};

// The base of output names: the file-name part of the input up to its first ".", at
// most eight characters, with the input's folder kept ("s10data.txt" -> "s10data",
// "household" -> "househol", "../r1/s10.txt" -> "../r1/s10").
std::string base_name(std::string_view input);

// True if a and b name one existing file (the same device and inode), so that
// writing one would destroy the other.
bool same_file(const std::string& a, const std::string& b);

// Replaces target with the file source, so that target is either the old or the
// new content, never half-written. Returns false if that failed.
bool replace_file(const std::string& source, const std::string& target);

}  // namespace core
