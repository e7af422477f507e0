// What a program may do to the files it writes.
//
// Outputs never destroy inputs: an output whose name resolves to one of the
// program's inputs is refused before anything is opened for writing. A program
// that is meant to replace a file it was given (the directory in covermatch, the
// edit run over its own ".a") writes through AtomicOutput instead: the new content
// goes into a file beside the target and is renamed over it only when complete, so
// an interrupted run leaves the old content whole.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace core {

// Throws core::Failure (status 1, "Output file NAME would overwrite input file
// NAME\n") when output names the same existing file as one of inputs.
void refuse_overwrite(const std::string& output, std::initializer_list<std::string> inputs);

// A file written beside its target and renamed into place by commit().
//
// Only a regular file (or a name that does not exist yet) is replaced by rename.
// A target that is a symbolic link is written beside the file the link points to
// and renamed there, so the link stays a link. A target that exists and is not a
// regular file (a device such as /dev/null or /dev/full, a FIFO) is written in
// place: renaming over it would replace the node. Without commit() the temporary
// file is removed when the owner goes and the target is untouched.
class AtomicOutput {
 public:
  AtomicOutput() = default;
  // Opens the temporary file; test with operator bool.
  explicit AtomicOutput(const std::string& target);
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }

  // Flushes, closes and renames over the target. False if any write, the close or
  // the rename failed; the target then keeps its old content.
  bool commit();
  // Closes and removes the temporary file; the target is untouched.
  void abandon();

 private:
  std::string target_;     // where the content ends up (a link's target resolved)
  std::string temp_;       // empty when writing in place
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer, freed after the close
};

}  // namespace core
