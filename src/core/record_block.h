// Output records built in place, one after another, in a block written when full:
// a posting program copies each input record, cut or padded with blanks to its
// length, writes its fields after it, and the record ends with a line end. No
// allocation and one write call per block, whatever the number of records.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace core {

class RecordBlock {
 public:
  // Records of record_size bytes, the line end included. The file stays the caller's.
  RecordBlock(std::FILE* out, size_t record_size)
      : out_(out), record_size_(record_size), block_(std::max<size_t>(1 << 20, record_size)) {}
  RecordBlock(const RecordBlock&) = delete;
  RecordBlock& operator=(const RecordBlock&) = delete;

  // The next record: line cut or padded to length, its last byte a line end; the
  // bytes between them are the caller's to fill before the next call.
  char* next(std::string_view line, size_t length) {
    if (block_.size() - used_ < record_size_) flush();
    char* record = block_.data() + used_;
    const size_t kept = std::min(line.size(), length);
    std::memcpy(record, line.data(), kept);
    std::memset(record + kept, ' ', length - kept);
    record[record_size_ - 1] = '\n';
    used_ += record_size_;
    return record;
  }

  // Writes the records built so far (a write error shows when the caller closes the file).
  void flush() {
    std::fwrite(block_.data(), 1, used_, out_);
    used_ = 0;
  }

 private:
  std::FILE* out_;
  size_t record_size_;
  std::vector<char> block_;
  size_t used_ = 0;
};

}  // namespace core
