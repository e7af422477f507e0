/*
 * Runs a batch file line by line. Each line is trimmed, blank lines are skipped, and the first
 * word, in any case, picks a built-in: echo control, rem, type, del, copy, echo or select. Any
 * other line is taken as a program, found and run with fork and execv, with an optional "<" input
 * file. Each step returns an Outcome instead of exiting. The first nonzero status is printed with
 * the line number and reason, stops the batch and becomes run_batch's result.
 */
#include "platform/batch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/output_policy.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"

namespace platform {

namespace {

// The runner's messages and their exit statuses.
constexpr const char* kUsage = "Usage: runbatch FILE\n";                           // 1
constexpr const char* kCannotOpenBatch = "Batch file \"%s\" cannot be opened\n";    // 1
// The step's own status.
constexpr const char* kStepFailed = "Batch line %d failed with status %d: %s\n";
constexpr const char* kStepFailedBecause = "Batch line %d failed with status %d (%s): %s\n";

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

// Carriage returns are trimmed as well, so lines with CR LF ends behave like LF lines.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (is_blank_char(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (is_blank_char(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits on blanks and tabs only; there is no quoting, so a name containing a blank cannot be
// given.
std::vector<std::string> split_words(std::string_view s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank_char(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !is_blank_char(s[i])) ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

// Only the letters of word are folded to lower case, so lower must be written in lower case.
bool same_word(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The first word of a line and the text after it.
std::string_view first_word(std::string_view line, std::string_view& rest) {
  // The line is expected to start with a non-blank character; a leading blank gives an empty word.
  size_t end = 0;
  while (end < line.size() && !is_blank_char(line[end])) ++end;
  rest = trim(line.substr(end));
  return line.substr(0, end);
}

// An open file descriptor, closed when the owner goes.
class Fd {
 public:
  // -1 means no descriptor is owned.
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Repeats after partial writes and after interruptions (EINTR); any other error returns false.
bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Outcome of one step: status 0, or the failing status with a reason ("" when the
// status itself says it all).
struct Outcome {
  int status = 0;
  std::string reason;
};

Outcome failed(int status, std::string reason) { return Outcome{status, std::move(reason)}; }

// "type A>>B" (append A to B) and "type A" (copy A to standard output).
Outcome run_type(std::string_view args) {
  // Without ">>", the whole argument text is the source name and the output goes to standard
  // output.
  std::string_view source = args, target;
  bool append = false;
  size_t at = args.find(">>");
  if (at != std::string_view::npos) {
    source = trim(args.substr(0, at));
    target = trim(args.substr(at + 2));
    append = true;
  }
  if (source.empty() || (append && target.empty())) return failed(1, "no file named");
  std::string source_name(source);
  Fd in(::open(source_name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  // Only regular files are accepted, because the copy length comes from st_size.
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return failed(1, core::format("cannot read \"%s\"", source_name.c_str()));
  std::string target_name(target);
  // Flushes buffered standard output first, so earlier output appears before the bytes written
  // through the duplicated descriptor.
  std::fflush(stdout);
  Fd out(append ? ::open(target_name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)
                : ::dup(STDOUT_FILENO));
  if (out.get() < 0)
    return failed(1, core::format("cannot write \"%s\"", append ? target_name.c_str() : "stdout"));
  // Copy no more than the source held at the start, so "type A>>A" ends.
  off_t left = st.st_size;
  std::vector<char> buf(1 << 20);
  while (left > 0) {
    ssize_t n = ::read(in.get(), buf.data(), buf.size() < static_cast<size_t>(left)
                                                 ? buf.size()
                                                 : static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(1, core::format("cannot read \"%s\"", source_name.c_str()));
    if (n == 0) break;
    if (!write_all(out.get(), buf.data(), static_cast<size_t>(n)))
      return failed(1, core::format("cannot write \"%s\"", target_name.c_str()));
    left -= n;
  }
  return {};
}

// "copy A B": B becomes a copy of A (written beside B and renamed into place).
Outcome run_copy(std::string_view args) {
  std::string_view rest;
  std::string source(first_word(args, rest));
  std::string target(first_word(rest, rest));
  if (source.empty() || target.empty() || !trim(rest).empty())
    return failed(1, "copy takes two file names");
  // Copying a file onto itself succeeds without touching it.
  if (core::same_file(source, target)) return {};
  core::InputFile in(source, "rb");
  if (!in) return failed(1, core::format("cannot read \"%s\"", source.c_str()));
  // AtomicOutput changes B only at commit, so a failed read leaves the old B in place.
  core::AtomicOutput out(target);
  if (!out) return failed(1, core::format("cannot write \"%s\"", target.c_str()));
  std::vector<char> buf(1 << 20);
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), in.get())) > 0)
    out.write(std::string_view(buf.data(), n));
  if (std::ferror(in.get())) return failed(1, core::format("cannot read \"%s\"", source.c_str()));
  if (!out.commit()) return failed(1, core::format("cannot write \"%s\"", target.c_str()));
  return {};
}

// "select START(WIDTH)=TEXT A>B": B becomes the lines of A whose field START(WIDTH)
// holds TEXT (padded with blanks to WIDTH; a field past a short line's end reads
// as blanks). Splits a file by a code, such as the sample counts by sector.
Outcome run_select(std::string_view args) {
  // Example: "select 14(3)=101 counts>u101" writes the lines of counts whose columns 14-16 hold
  // "101".
  const Outcome usage = failed(1, "select takes START(WIDTH)=TEXT SOURCE>TARGET");
  std::string_view rest;
  std::string_view test = first_word(args, rest);
  size_t open = test.find('('), close = test.find(')'), equals = test.find('=');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
      equals != close + 1)
    return usage;
  // Accepts 1 to 4 digits with a value above 0, so START and WIDTH range from 1 to 9999.
  auto number = [](std::string_view digits, int& value) {
    value = 0;
    if (digits.empty() || digits.size() > 4) return false;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value > 0;
  };
  int start, width;
  if (!number(test.substr(0, open), start) || !number(test.substr(open + 1, close - open - 1), width))
    return usage;
  // TEXT ends at the first blank, so it cannot contain blanks. "=" alone selects fields that are
  // all blanks, and "=1" with width 3 becomes "1  ".
  std::string value(test.substr(equals + 1));
  if (value.size() > static_cast<size_t>(width)) return usage;
  value.append(static_cast<size_t>(width) - value.size(), ' ');
  size_t arrow = rest.find('>');
  if (arrow == std::string_view::npos) return usage;
  std::string source(trim(rest.substr(0, arrow))), target(trim(rest.substr(arrow + 1)));
  if (source.empty() || target.empty()) return usage;
  core::InputFile in(source, "rb");
  if (!in) return failed(1, core::format("cannot read \"%s\"", source.c_str()));
  // The source is opened before this check. Selecting into the source file is refused, since the
  // output replaces the target.
  if (core::same_file(target, source))
    return failed(1, core::format("\"%s\" would overwrite \"%s\"", target.c_str(), source.c_str()));
  core::AtomicOutput out(target);
  if (!out) return failed(1, core::format("cannot write \"%s\"", target.c_str()));
  core::LineReader lines(in.get());
  std::string_view line;
  while (lines.next(line)) {
    if (!core::field_equals(line, start, width, value)) continue;
    // Every line written gets a "\n" end, whatever its end was in the source.
    out.write(line);
    out.write("\n");
  }
  if (!out.commit()) return failed(1, core::format("cannot write \"%s\"", target.c_str()));
  return {};
}

// "echo TEXT": TEXT and a line end on standard output ("echo" alone: an empty line).
Outcome run_echo(std::string_view args) {
  std::string text(trim(args));
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return {};
}

// Deletes one named file, or every regular file that its last component matches.
Outcome delete_matching(const std::string& name) {
  // Wildcards work only in the last component; the folder part is used as written.
  size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? name : name.substr(slash + 1);
  if (pattern.find_first_of("?*") == std::string::npos) {
    // A file that is already missing counts as deleted.
    if (::unlink(name.c_str()) != 0 && errno != ENOENT)
      return failed(1, core::format("cannot delete \"%s\"", name.c_str()));
    return {};
  }
  DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!folder) return {};  // no such folder: nothing matches
  // Names are collected first and deleted after closedir, so deleting does not disturb the folder
  // scan.
  std::vector<std::string> victims;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view entry_name(entry->d_name);
    if (entry_name == "." || entry_name == "..") continue;
    // Names starting with "." match as well, so "*" also takes ".profile"; only "." and ".." are
    // skipped.
    if (wildcard_match(pattern, entry_name)) victims.push_back(dir + std::string(entry_name));
  }
  ::closedir(folder);
  for (const std::string& victim : victims) {
    struct stat st;
    // lstat makes a symbolic link count as a file: the link is deleted and its target is not.
    if (::lstat(victim.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;  // files only
    if (::unlink(victim.c_str()) != 0 && errno != ENOENT)
      return failed(1, core::format("cannot delete \"%s\"", victim.c_str()));
  }
  return {};
}

Outcome run_del(std::string_view args) {
  // Names are deleted in order, and the first failure stops the command; files deleted before it
  // stay deleted.
  std::vector<std::string> names = split_words(args);
  if (names.empty()) return failed(1, "no file named");
  for (const std::string& name : names) {
    Outcome outcome = delete_matching(name);
    if (outcome.status != 0) return outcome;
  }
  return {};
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folder that holds the running program, with a trailing "/" ("" if unknown).
std::string own_folder() {
  std::vector<char> buf(4096);
  // Reads the Linux /proc link to the running executable; any failure gives "".
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  std::string path(buf.data(), static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where a program named in a batch lives; "" if nowhere.
std::string find_program(const std::string& name) {
  // A name containing "/" is used as given and never searched for.
  if (name.find('/') != std::string::npos) return is_executable_file(name) ? name : std::string();
  // The runner's own folder is searched before PATH, so programs installed beside it take
  // precedence.
  std::string here = own_folder();
  if (!here.empty() && is_executable_file(here + name)) return here + name;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // An empty PATH entry means the current folder. An unset PATH gives one empty entry, so only
    // "./name" is tried after the own folder.
    std::string candidate = folder.empty() ? "./" + name : std::string(folder) + "/" + name;
    if (is_executable_file(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return {};
}

// A program line: its words, with "<" redirections taken out.
Outcome run_program_line(std::string_view line) {
  // Accepts "prog <in", "prog<in" and "prog < in"; when "<" appears more than once, the last file
  // named wins. Example: "weigh10 a b <c" runs weigh10 with a and b, reading c.
  std::vector<std::string> words = split_words(line);
  std::vector<std::string> args;
  std::string input;
  bool want_input = false;
  for (const std::string& word : words) {
    if (want_input) {
      input = word;
      want_input = false;
      continue;
    }
    size_t lt = word.find('<');
    if (lt == std::string::npos) {
      args.push_back(word);
      continue;
    }
    if (lt > 0) args.push_back(word.substr(0, lt));
    input = word.substr(lt + 1);
    want_input = input.empty();
  }
  if (want_input) return failed(1, "no file after \"<\"");
  if (args.empty()) return failed(1, "no program named");

  std::string program = find_program(args[0]);
  if (program.empty()) return failed(kNotFoundStatus, "program not found");

  int input_fd = -1;
  if (!input.empty()) {
    input_fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (input_fd < 0) return failed(1, core::format("cannot read \"%s\"", input.c_str()));
  }
  // The input descriptor is close-on-exec; dup2 gives the child a standard input that survives
  // execv.
  Fd stdin_fd(input_fd);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // A close-on-exec pipe tells the parent whether execv failed in the child.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return failed(kNotFoundStatus, "cannot start program");
  // Buffered output is flushed before fork so the child does not write it a second time.
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return failed(kNotFoundStatus, "cannot start program");
  }
  if (child == 0) {
    ::close(report[0]);
    // The child leaves with kNotFoundStatus, so a failed dup2 is reported like a program that
    // cannot run.
    if (stdin_fd.get() >= 0 && ::dup2(stdin_fd.get(), STDIN_FILENO) < 0) _exit(kNotFoundStatus);
    ::execv(program.c_str(), argv.data());
    int err = errno;
    (void)!::write(report[1], &err, sizeof err);
    _exit(kNotFoundStatus);
  }
  ::close(report[1]);
  int err = 0;
  ssize_t got;
  do {
    // A successful execv closes the pipe and the read returns 0. A failed one first writes errno,
    // so got > 0.
    got = ::read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  int wstatus = 0;
  // The child is reaped before any result is returned, including when execv failed.
  while (::waitpid(child, &wstatus, 0) < 0) {
    if (errno != EINTR) return failed(kNotFoundStatus, "lost the program");
  }
  if (got > 0) return failed(kNotFoundStatus, "program cannot be started");
  // Exit status 0 gives status 0, which run_batch treats as success.
  if (WIFEXITED(wstatus)) return failed(WEXITSTATUS(wstatus), "");
  if (WIFSIGNALED(wstatus))
    return failed(128 + WTERMSIG(wstatus), core::format("signal %d", WTERMSIG(wstatus)));
  return failed(1, "");
}

Outcome run_line(std::string_view line) {
  std::string_view rest;
  std::string_view word = first_word(line, rest);
  // "@echo off" and remarks do nothing.
  if (same_word(word, "@echo") || same_word(word, "rem")) return {};  // echo control, remarks
  if (same_word(word, "type")) return run_type(rest);
  if (same_word(word, "del")) return run_del(rest);
  if (same_word(word, "copy")) return run_copy(rest);
  if (same_word(word, "echo")) return run_echo(rest);
  if (same_word(word, "select")) return run_select(rest);
  return run_program_line(line);
}

}  // namespace

// '?' matches any one character and '*' any run of characters, including an empty one. Letters
// must match in case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  // Greedy matching with one backtrack point: the latest "*".
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a "*", that star takes one more character of name and matching resumes
      // after it. "*.ns" against "a.b.ns" retries from each "." until ".ns" lines up with the end.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int run_batch(const std::string& path) {
  core::InputFile file(path);
  if (!file) {
    // A batch file that cannot be opened is reported on standard output with status 1, without
    // core::fail.
    std::printf(kCannotOpenBatch, path.c_str());
    std::fflush(stdout);
    return 1;
  }
  core::LineReader reader(file.get());
  std::string_view raw;
  int number = 0;
  while (reader.next(raw)) {
    // Blank lines are counted too, so reported numbers match the file's own line numbers.
    ++number;
    std::string line(trim(raw));
    if (line.empty()) continue;
    Outcome outcome = run_line(line);
    if (outcome.status == 0) continue;
    if (outcome.reason.empty())
      std::printf(kStepFailed, number, outcome.status, line.c_str());
    else
      std::printf(kStepFailedBecause, number, outcome.status, outcome.reason.c_str(),
                  line.c_str());
    std::fflush(stdout);
    // The failing step's status becomes the batch's result, and later lines are not run.
    return outcome.status;
  }
  return 0;
}

int runbatch_main(int argc, char** argv) {
  if (argc != 2) core::fail(1, kUsage);
  return run_batch(argv[1]);
}

}  // namespace platform
