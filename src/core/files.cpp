/*
 * Wraps stdio handles in owners that close the file when destroyed or assigned over. Output files
 * get a 64 KiB heap buffer, set before any I/O. Helpers cover output names, same-file tests and
 * replacing a file by rename.
 */
#include "core/files.h"

#include <sys/stat.h>

#include <cstdio>

#include <sys/stat.h>

namespace core {

namespace {
// Stream buffer size for both input and output files.
constexpr size_t kOutputBuffer = 1 << 16;
}

InputFile::InputFile(const std::string& name, const char* mode) : file_(std::fopen(name.c_str(), mode)) {
  // A directory opens for reading but reads as nothing: it is not an input file.
  struct stat st;
  if (file_ && fstat(fileno(file_), &st) == 0 && S_ISDIR(st.st_mode)) close();
  // setvbuf must come before the first read, so it is called right after the open.
  if (file_) std::setvbuf(file_, nullptr, _IOFBF, kOutputBuffer);
}

InputFile::~InputFile() { close(); }

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = other.file_;
    other.file_ = nullptr;
  }
  return *this;
}

void InputFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

OutputFile::OutputFile(const std::string& name, const char* mode)
    : file_(std::fopen(name.c_str(), mode)) {
  if (!file_) return;
  buffer_ = std::make_unique<char[]>(kOutputBuffer);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kOutputBuffer);
}

OutputFile::~OutputFile() { close(); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = other.file_;
    other.file_ = nullptr;
    // The buffer travels with the handle because the stream still uses it. The old buffer is freed
    // only here, after close() has closed its stream.
    buffer_ = std::move(other.buffer_);
  }
  return *this;
}

bool OutputFile::close() {
  if (!file_) return true;
  bool ok = std::ferror(file_) == 0;
  // The close is tried even after a write error, so the handle never leaks.
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  return ok;
}

std::string base_name(std::string_view input) {
  size_t slash = input.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : input.substr(0, slash + 1);
  std::string_view name = input.substr(folder.size());
  // Traced: "../r1/s10.txt" gives folder "../r1/", name "s10.txt" and base "s10".
  std::string_view base = name.substr(0, name.find('.'));
  if (base.size() > 8) base = base.substr(0, 8);
  std::string result(folder);
  result += base;
  return result;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  // Device and inode together identify a file, so two different paths or hard links to one file
  // compare equal.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool replace_file(const std::string& source, const std::string& target) {
  return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace core
