// The record sort behind keyorder, the program that the tabulation batches call.
//
// Sorts a file of fixed-length text records (each ends with its line end, LF,
// counted in the record length) in ascending order of its keys, compared as byte
// strings, the first key most significant. Records with equal keys keep their
// input order. Every record is written exactly once, unchanged.
//
// The input may be larger than memory: the records are cut into runs that fit the
// memory budget, each run is sorted (an index of key prefixes and record numbers
// is sorted, not the records) and written to a temporary file beside the output,
// and the runs are merged. The output is written under a temporary name and
// renamed into place, so a failed sort leaves no half output; temporary files are
// removed in every case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One key: a 0-based start in the record and a length, both in bytes.
struct SortKey {
  size_t start;
  size_t length;
  bool operator==(const SortKey&) const = default;
};

// Parses a key specification: keys written start(length) with 1-based starts,
// separated by blanks, most significant first ("3(4) 1(2) 7(3)"). Every key must
// lie inside the record before its line end. Throws core::Failure (status 1) on a
// malformed specification or a key beyond the record.
std::vector<SortKey> parse_sort_keys(std::string_view key_line, size_t record_length);

struct SortJob {
  std::string input;
  std::string output;
  size_t record_length = 0;               // bytes, line end included
  size_t memory_budget = size_t{1} << 30;  // bytes for records and their index
  std::vector<SortKey> keys;
};

// What a sort did, for tests and curious operators.
struct SortReport {
  size_t records = 0;
  size_t runs = 0;  // sorted runs written to temporary files (0: sorted in memory)
};

// Sorts job.input into job.output. Throws core::Failure (status 1) when the input
// cannot be read, its size is not a whole number of records, a record does not end
// with a line end, or the output cannot be written; the output is then untouched.
SortReport sort_records(const SortJob& job);

// The keyorder command line: "-rLENGTH", "-oOUTPUT", optional "-mMEGABYTES" and
// the input name, in any order; the key specification is the first line of
// standard input. Returns the exit status.
int keyorder_main(int argc, char** argv);

}  // namespace platform
