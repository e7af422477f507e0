/*
 * Sorts fixed-length, LF-terminated records by byte-string keys, for keyorder. sort_records checks
 * the keys, then reads the input in chunks of whole records through ChunkReader and orders each
 * chunk with sort_and_write, which builds a KeyPlan prefix index. If one chunk holds the whole
 * input, it goes straight to the output. Otherwise each chunk becomes a temporary run file, and
 * merge_runs joins the runs 64 at a time until one last merge can write the output. TempFiles
 * deletes any run that is still listed when it goes out of scope, and the output is only put in
 * place by AtomicOutput::commit.
 */
#include "platform/record_sort.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/failure.h"
#include "core/output_policy.h"
#include "core/line_reader.h"

namespace platform {

namespace {

// keyorder's messages.
constexpr const char* kUsage = "Usage: %s -rRECORDLENGTH -oOUTPUT [-mMEGABYTES] INPUT < KEYFILE\n";
constexpr const char* kNoKeys = "keyorder: no key specification on standard input\n";
constexpr const char* kBadKeys = "keyorder: malformed key specification \"%.*s\"\n";
constexpr const char* kKeyBeyond = "keyorder: key %zu(%zu) lies beyond the %zu characters of a record\n";
constexpr const char* kCannotOpen = "keyorder: cannot open input \"%s\"\n";
constexpr const char* kPartial =
    "keyorder: \"%s\" holds %llu bytes, not a whole number of %zu-byte records\n";
constexpr const char* kNoLineEnd = "keyorder: record %llu of \"%s\" does not end with a line end\n";
constexpr const char* kCannotRead = "keyorder: cannot read \"%s\"\n";
constexpr const char* kCannotWrite = "keyorder: cannot write \"%s\"\n";

// parse_number rejects a value above its limit as soon as the value passes it, so neither limit
// can overflow size_t while digits are read.
constexpr size_t kMaxRecordLength = 1000000;
// The limit is in megabytes, so the largest -m value gives a budget of 2^40 bytes after
// keyorder_main shifts it left by 20.
constexpr size_t kMaxMegabytes = size_t{1} << 20;
constexpr size_t kPrefixBytes = 16;
// This size is both the Writer buffer and the size at or above which put skips the buffer.
constexpr size_t kWriteBuffer = size_t{4} << 20;
constexpr size_t kMinRunBuffer = size_t{64} << 10;
constexpr size_t kMaxRunBuffer = size_t{4} << 20;
// With 200 runs, one pass makes groups of 64, 64, 64 and 8, which leaves 4 runs for the final
// merge.
constexpr size_t kFanIn = 64;  // runs merged at once

// fmt must hold exactly one %s, which receives name.
[[noreturn]] void fail_with(const char* fmt, const std::string& name) {
  core::fail(1, core::format(fmt, name.c_str()));
}

// An open file descriptor, closed when the owner goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes; false if the close reported an error.
  bool reset() {
    int fd = fd_;
    fd_ = -1;
    // Returns true when there was no descriptor to close, so calling reset twice is harmless.
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads up to size bytes, fewer only at end of file.
size_t read_full(int fd, char* data, size_t size, const std::string& name) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail_with(kCannotRead, name);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// The input a chunk of whole records at a time: a regular file is mapped (no copy
// into the process), anything else is read into a buffer.
class ChunkReader {
 public:
  // sized says whether the input is a regular file of known size, and only then is mapping tried.
  // chunk_bytes is always a whole number of records, so every chunk except the last is made of
  // whole records.
  ChunkReader(int fd, const std::string& name, bool sized, uint64_t size, size_t chunk_bytes)
      : fd_(fd), name_(name), map_(sized), size_(size), chunk_bytes_(chunk_bytes) {}
  ~ChunkReader() { unmap(); }
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // The next chunk, valid until the next call; empty at the end of the input.
  std::string_view next() {
    // The previous mapping is released first, so only one chunk is mapped at a time. This is why a
    // returned view lasts only until the next call.
    unmap();
    if (map_) {
      if (offset_ >= size_) return {};
      size_t want = static_cast<size_t>(std::min<uint64_t>(chunk_bytes_, size_ - offset_));
      const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
      // mmap needs an offset that is a multiple of the page size. With 4096-byte pages and offset_
      // 10000, the mapping starts at 8192 and the first 1808 bytes are skipped.
      const uint64_t aligned = offset_ / page * page;
      const size_t skip = static_cast<size_t>(offset_ - aligned);
      void* base = ::mmap(nullptr, want + skip, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_,
                          static_cast<off_t>(aligned));
      if (base != MAP_FAILED) {
        map_base_ = base;
        map_len_ = want + skip;
        offset_ += want;
        return {static_cast<const char*>(base) + skip, want};
      }
      // The file descriptor's position was never moved by mmap, so it is set to offset_ before
      // reading continues.
      map_ = false;  // not mappable after all: read from where we are
      if (::lseek(fd_, static_cast<off_t>(offset_), SEEK_SET) < 0) fail_with(kCannotRead, name_);
    }
    if (!buffer_) buffer_.reset(new char[chunk_bytes_]);
    // A short count here means end of input, because read_full fills the buffer in every other
    // case.
    size_t got = read_full(fd_, buffer_.get(), chunk_bytes_, name_);
    offset_ += got;
    return {buffer_.get(), got};
  }

 private:
  void unmap() {
    if (map_base_) ::munmap(map_base_, map_len_);
    map_base_ = nullptr;
  }

  int fd_;
  // This is a reference, so the caller's string has to outlive the reader; sort_records passes
  // job.input.
  const std::string& name_;
  bool map_;
  uint64_t size_;
  size_t chunk_bytes_;
  uint64_t offset_ = 0;
  void* map_base_ = nullptr;
  size_t map_len_ = 0;
  std::unique_ptr<char[]> buffer_;
};

// Buffered writing to a descriptor.
class Writer {
 public:
  Writer(int fd, std::string name) : fd_(fd), name_(std::move(name)), buf_(new char[kWriteBuffer]) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // If the new data would overflow the buffer, the buffered bytes are flushed first so output
  // order is kept. Data as large as the buffer or larger is then written directly.
  void put(const char* data, size_t size) {
    if (used_ + size > kWriteBuffer) flush();
    if (size >= kWriteBuffer) {
      write_all(data, size);
      return;
    }
    std::memcpy(buf_.get() + used_, data, size);
    used_ += size;
  }
  void flush() {
    write_all(buf_.get(), used_);
    used_ = 0;
  }

 private:
  // A write that returns 0 is treated as a failure, so this loop cannot spin forever on a
  // descriptor that takes nothing.
  void write_all(const char* data, size_t size) {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail_with(kCannotWrite, name_);
      data += n;
      size -= static_cast<size_t>(n);
    }
  }

  int fd_;
  std::string name_;
  std::unique_ptr<char[]> buf_;
  size_t used_ = 0;
};

// Temporary files beside the output, removed when the owner goes unless kept.
class TempFiles {
 public:
  // Temporary names are the output name, then ".~", the process id, "~" and a counter. They sit in
  // the same folder as the output.
  explicit TempFiles(const std::string& output)
      : output_(output), stem_(output + ".~" + std::to_string(::getpid()) + "~") {}
  ~TempFiles() {
    for (const std::string& name : live_) ::unlink(name.c_str());
  }
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;

  // Creates a new empty temporary file; its name goes to name.
  int create(std::string& name) {
    name = stem_ + std::to_string(next_++);
    // O_EXCL makes creation fail if the name already exists, instead of reusing another file.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail_with(kCannotWrite, output_);  // the operator knows the output's name
    live_.push_back(name);
    return fd;
  }
  // Unlinks the file and drops its name, so the destructor will not try to unlink it again.
  void remove(const std::string& name) {
    ::unlink(name.c_str());
    forget(name);
  }
  void forget(const std::string& name) { std::erase(live_, name); }

 private:
  std::string output_;
  std::string stem_;
  std::vector<std::string> live_;
  unsigned next_ = 0;
};

// Byte-swapping the native load assumes a little-endian host. The resulting integers then compare
// in the same order as the 8 bytes under memcmp.
uint64_t load_big_endian(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

// How the keys are read from a record: a 16-byte prefix of the joined keys for
// the index, the rest compared in place.
class KeyPlan {
 public:
  // Splits the keys into at most 16 leading bytes, which go in the index, and the rest, which is
  // compared in the records. Keys {2,4} and {0,20} give head {2,4},{0,12} and tail {12,8}.
  explicit KeyPlan(const std::vector<SortKey>& keys) : all_(keys) {
    size_t taken = 0;
    for (const SortKey& key : keys) {
      size_t head = std::min(key.length, kPrefixBytes - taken);
      if (head > 0) head_.push_back({key.start, head});
      if (head < key.length) tail_.push_back({key.start + head, key.length - head});
      taken += head;
    }
  }

  bool has_tail() const { return !tail_.empty(); }

  void prefix(const char* record, uint64_t& hi, uint64_t& lo) const {
    // Unused prefix bytes are left as zero in every record, so when keys are shorter than 16 bytes
    // the prefixes still compare the same way as the keys.
    unsigned char joined[kPrefixBytes] = {};
    size_t at = 0;
    for (const SortKey& piece : head_) {
      std::memcpy(joined + at, record + piece.start, piece.length);
      at += piece.length;
    }
    hi = load_big_endian(joined);
    lo = load_big_endian(joined + 8);
  }

  int compare_tail(const char* a, const char* b) const { return compare(tail_, a, b); }
  int compare_all(const char* a, const char* b) const { return compare(all_, a, b); }

 private:
  static int compare(const std::vector<SortKey>& pieces, const char* a, const char* b) {
    for (const SortKey& piece : pieces) {
      int c = std::memcmp(a + piece.start, b + piece.start, piece.length);
      if (c != 0) return c;
    }
    return 0;
  }

  std::vector<SortKey> all_, head_, tail_;
};

// An index entry: a record's key prefix as two big-endian integers, plus its position in the
// chunk.
struct Entry {
  uint64_t hi, lo;
  uint32_t index;  // record number within the run
};

// Sorts the index of count records at base and writes the records in that order.
void sort_and_write(const char* base, size_t count, size_t record_length, const KeyPlan& plan,
                    std::vector<Entry>& index, Writer& out) {
  // index is reused across runs. It was reserved to the run capacity, so resizing it does not
  // allocate again.
  index.resize(count);
  for (size_t i = 0; i < count; ++i) {
    plan.prefix(base + i * record_length, index[i].hi, index[i].lo);
    index[i].index = static_cast<uint32_t>(i);
  }
  // The order is prefix first, then tail bytes, then the record's position. Because no two entries
  // tie, std::sort gives a stable order even though std::sort itself is not stable.
  auto by_key = [&](const Entry& x, const Entry& y) {
    if (x.hi != y.hi) return x.hi < y.hi;
    if (x.lo != y.lo) return x.lo < y.lo;
    if (plan.has_tail()) {
      int c = plan.compare_tail(base + size_t{x.index} * record_length,
                                base + size_t{y.index} * record_length);
      if (c != 0) return c < 0;
    }
    return x.index < y.index;
  };
  std::sort(index.begin(), index.end(), by_key);
  for (const Entry& e : index) out.put(base + size_t{e.index} * record_length, record_length);
  // Each run ends with a flush, so the file holds every record before it is closed.
  out.flush();
}

// One sorted run being read back for the merge.
class RunReader {
 public:
  // buffer_records is at least 1, so each refill reads at least one record.
  RunReader(const std::string& name, size_t record_length, size_t buffer_records)
      : name_(name),
        fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)),
        record_length_(record_length),
        capacity_(buffer_records * record_length),
        buf_(new char[capacity_]) {
    if (fd_.get() < 0) fail_with(kCannotRead, name_);
    refill();
  }
  bool done() const { return pos_ >= end_; }
  const char* current() const { return buf_.get() + pos_; }
  void advance() {
    pos_ += record_length_;
    // Refilling as soon as the buffer runs out means done() becomes true only when the file has no
    // records left.
    if (pos_ >= end_) refill();
  }

 private:
  void refill() {
    end_ = read_full(fd_.get(), buf_.get(), capacity_, name_);
    end_ -= end_ % record_length_;  // runs hold whole records
    pos_ = 0;
  }

  std::string name_;
  Fd fd_;
  size_t record_length_;
  size_t capacity_;
  std::unique_ptr<char[]> buf_;
  size_t pos_ = 0, end_ = 0;
};

// Merges sorted runs into out; ties go to the earlier run, which keeps the sort stable.
void merge_runs(const std::vector<std::string>& runs, size_t record_length, size_t budget,
                const KeyPlan& plan, Writer& out) {
  // The budget is split among the runs plus one more share, then clamped. With a 1 GiB budget and
  // 64 runs the share is about 16 MB, so it is cut down to 4 MiB.
  size_t per_run = budget / (runs.size() + 1);
  per_run = std::clamp(per_run, kMinRunBuffer, kMaxRunBuffer);
  size_t buffer_records = std::max<size_t>(1, per_run / record_length);
  std::vector<std::unique_ptr<RunReader>> readers;
  for (const std::string& run : runs)
    readers.push_back(std::make_unique<RunReader>(run, record_length, buffer_records));

  // A binary heap of run numbers, least record on top.
  auto less = [&](size_t a, size_t b) {
    int c = plan.compare_all(readers[a]->current(), readers[b]->current());
    // Equal keys go to the lower run number. Runs are numbered in input order, and groups are
    // always consecutive, so the merge keeps records with equal keys in their input order.
    return c != 0 ? c < 0 : a < b;
  };
  std::vector<size_t> heap;
  for (size_t i = 0; i < readers.size(); ++i)
    if (!readers[i]->done()) heap.push_back(i);
  auto sift_down = [&](size_t at) {
    size_t n = heap.size();
    for (;;) {
      size_t least = at, left = 2 * at + 1, right = left + 1;
      if (left < n && less(heap[left], heap[least])) least = left;
      if (right < n && less(heap[right], heap[least])) least = right;
      if (least == at) return;
      std::swap(heap[at], heap[least]);
      at = least;
    }
  };
  // Builds the heap from the bottom up, sifting down every node from the last one to the root.
  for (size_t i = heap.size(); i-- > 0;) sift_down(i);
  while (!heap.empty()) {
    RunReader& top = *readers[heap[0]];
    out.put(top.current(), record_length);
    top.advance();
    // A run that is finished is replaced by the last heap entry. Otherwise the run stays on top
    // with its new current record, and either way the root is sifted down.
    if (top.done()) {
      heap[0] = heap.back();
      heap.pop_back();
    }
    if (!heap.empty()) sift_down(0);
  }
  out.flush();
}

// An error reported when closing a written run file is treated as a write failure.
void close_or_fail(Fd& fd, const std::string& name) {
  if (!fd.reset()) fail_with(kCannotWrite, name);
}

bool parse_number(std::string_view text, size_t limit, size_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

// A key must end before the record's line end. With record length 10, "3(7)" covers bytes 2 to 8
// and is accepted, while "4(7)" would reach byte 9, the LF, and is rejected.
std::vector<SortKey> parse_sort_keys(std::string_view key_line, size_t record_length) {
  auto malformed = [&]() {
    // The message shows at most the first 80 characters of the line.
    int shown = static_cast<int>(std::min<size_t>(key_line.size(), 80));
    core::fail(1, core::format(kBadKeys, shown, key_line.data()));
  };
  std::vector<SortKey> keys;
  size_t i = 0;
  for (;;) {
    while (i < key_line.size() && (key_line[i] == ' ' || key_line[i] == '\t')) ++i;
    if (i == key_line.size()) break;
    size_t open = key_line.find('(', i);
    // If there is no "(", close is set to npos too, so both a missing "(" and a missing ")" are
    // reported as malformed.
    size_t close = open == std::string_view::npos ? open : key_line.find(')', open);
    if (close == std::string_view::npos) malformed();
    size_t start, length;
    if (!parse_number(key_line.substr(i, open - i), kMaxRecordLength, start) ||
        !parse_number(key_line.substr(open + 1, close - open - 1), kMaxRecordLength, length) ||
        start == 0 || length == 0)
      malformed();
    i = close + 1;
    // A key must be followed by a blank or by the end of the line, so "3(4)x" is rejected.
    if (i < key_line.size() && key_line[i] != ' ' && key_line[i] != '\t') malformed();
    if (record_length == 0 || start - 1 + length > record_length - 1)
      core::fail(1, core::format(kKeyBeyond, start, length, record_length ? record_length - 1 : 0));
    keys.push_back({start - 1, length});
  }
  if (keys.empty()) malformed();
  return keys;
}

SortReport sort_records(const SortJob& job) {
  const size_t rl = job.record_length;
  // Checks the keys again with 0-based starts, so a job built without parse_sort_keys gets the
  // same bounds check.
  for (const SortKey& key : job.keys)
    if (rl == 0 || key.length == 0 || key.start + key.length > rl - 1)
      core::fail(1, core::format(kKeyBeyond, key.start + 1, key.length, rl ? rl - 1 : 0));
  if (rl == 0 || job.keys.empty()) core::fail(1, core::format(kBadKeys, 0, ""));

  Fd in(::open(job.input.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) fail_with(kCannotOpen, job.input);
  struct stat st;
  if (::fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode)) fail_with(kCannotOpen, job.input);
  const bool sized = S_ISREG(st.st_mode);
  const uint64_t size = sized ? static_cast<uint64_t>(st.st_size) : 0;
  // A regular file whose size is not a whole number of records is rejected before anything is
  // read. Other kinds of input are checked chunk by chunk below.
  if (sized && size % rl != 0)
    core::fail(1, core::format(kPartial, job.input.c_str(), static_cast<unsigned long long>(size), rl));

  // Records a run holds: as many as the budget allows with their index entries.
  size_t capacity = std::max<size_t>(1, job.memory_budget / (rl + sizeof(Entry)));
  // Record positions are stored in 32 bits, so a run cannot hold more records than that.
  capacity = std::min<size_t>(capacity, UINT32_MAX);
  // A regular file smaller than the budget is read as a single chunk. A 10-record file gives a
  // capacity of 10.
  if (sized) capacity = std::min<uint64_t>(capacity, std::max<uint64_t>(1, size / rl));

  const KeyPlan plan(job.keys);
  core::refuse_overwrite(job.output, {job.input});
  TempFiles temps(job.output);
  core::AtomicOutput result(job.output);
  if (!result) fail_with(kCannotWrite, job.output);
  const int out = ::fileno(result.get());  // written by our own buffered writer
  const std::string& out_name = job.output;
  SortReport report;
  std::vector<std::string> runs;
  {
    ChunkReader reader(in.get(), job.input, sized, size, capacity * rl);
    std::vector<Entry> index;
    index.reserve(capacity);
    uint64_t bytes = 0;
    for (;;) {
      std::string_view chunk = reader.next();
      const size_t got = chunk.size();
      bytes += got;
      // A chunk is always a whole number of records unless input that is not a regular file ended
      // partway through a record. bytes gives the total read so far for the message.
      if (got % rl != 0)
        core::fail(1, core::format(kPartial, job.input.c_str(),
                                   static_cast<unsigned long long>(bytes), rl));
      size_t count = got / rl;
      for (size_t i = 0; i < count; ++i)
        if (chunk[i * rl + rl - 1] != '\n')
          core::fail(1, core::format(kNoLineEnd,
                                     static_cast<unsigned long long>(report.records + i + 1),
                                     job.input.c_str()));
      report.records += count;
      // The end is found either by a short chunk or, for a regular file, by having read its known
      // size.
      bool last = got < capacity * rl || (sized && bytes >= size);
      // Input that is not a regular file and ends exactly on a chunk boundary gives a final empty
      // chunk. It is skipped here rather than written as an empty run.
      if (count == 0 && !runs.empty()) break;
      // Empty input also ends here, with nothing written and report.runs left at 0.
      if (last && runs.empty()) {  // everything fitted: straight to the output
        Writer writer(out, out_name);
        sort_and_write(chunk.data(), count, rl, plan, index, writer);
        break;
      }
      std::string run_name;
      Fd run(temps.create(run_name));
      Writer writer(run.get(), run_name);
      sort_and_write(chunk.data(), count, rl, plan, index, writer);
      close_or_fail(run, run_name);
      runs.push_back(run_name);
      if (last) break;
    }
  }  // the run buffer and its index go before the merge
  report.runs = runs.size();

  // Each group's input runs are deleted right after the group is merged, which limits the disk
  // space used to about one extra copy of the data.
  while (runs.size() > kFanIn) {  // merge passes until one merge can take every run
    std::vector<std::string> merged;
    for (size_t first = 0; first < runs.size(); first += kFanIn) {
      std::vector<std::string> group(runs.begin() + first,
                                     runs.begin() + std::min(runs.size(), first + kFanIn));
      std::string run_name;
      Fd run(temps.create(run_name));
      Writer writer(run.get(), run_name);
      merge_runs(group, rl, job.memory_budget, plan, writer);
      close_or_fail(run, run_name);
      for (const std::string& name : group) temps.remove(name);
      merged.push_back(run_name);
    }
    runs.swap(merged);
  }
  if (!runs.empty()) {
    Writer writer(out, out_name);
    merge_runs(runs, rl, job.memory_budget, plan, writer);
    for (const std::string& name : runs) temps.remove(name);
  }
  // The output only appears under its own name here. Before this point, any failure leaves it
  // unchanged.
  if (!result.commit()) fail_with(kCannotWrite, job.output);
  return report;
}

int keyorder_main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "keyorder";
  // The usage message shows the program name without its folder.
  if (size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
  auto usage = [&]() { core::fail(1, core::format(kUsage, program.c_str())); };

  SortJob job;
  bool have_input = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    size_t megabytes;
    if (arg.starts_with("-r")) {
      if (!parse_number(arg.substr(2), kMaxRecordLength, job.record_length) ||
          job.record_length == 0)
        usage();
    } else if (arg.starts_with("-o")) {
      job.output = arg.substr(2);
      if (job.output.empty()) usage();
    } else if (arg.starts_with("-m")) {
      if (!parse_number(arg.substr(2), kMaxMegabytes, megabytes) || megabytes == 0) usage();
      // For example, -m512 gives a budget of 536870912 bytes.
      job.memory_budget = megabytes << 20;
    } else if (!arg.starts_with("-") && !have_input) {
      job.input = arg;
      have_input = true;
    } else {
      usage();
    }
  }
  if (!have_input || job.record_length == 0 || job.output.empty()) usage();

  core::LineReader keys_in(stdin);
  std::string_view key_line;
  // Only the first line of standard input is read, and it is parsed using the record length
  // already set by -r.
  if (!keys_in.next(key_line)) core::fail(1, kNoKeys);
  job.keys = parse_sort_keys(key_line, job.record_length);
  sort_records(job);
  return 0;
}

}  // namespace platform
