#include "core/output_policy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "core/failure.h"
#include "core/files.h"

namespace core {

namespace {
constexpr size_t kBuffer = 1 << 20;

// The file a name finally stands for: a symbolic link is followed to its target
// (which need not exist yet); any other name is returned as it is.
std::string resolve_link(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char resolved[PATH_MAX];
  if (::realpath(name.c_str(), resolved) != nullptr) return resolved;
  // A dangling link: read it once and place the target relative to the link.
  char buf[PATH_MAX];
  ssize_t n = ::readlink(name.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return name;
  std::string target(buf, static_cast<size_t>(n));
  if (target[0] == '/') return target;
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? target : name.substr(0, slash + 1) + target;
}
}  // namespace

void refuse_overwrite(const std::string& output, std::initializer_list<std::string> inputs) {
  for (const std::string& input : inputs) {
    if (same_file(output, input)) {
      fail(1, format("Output file %s would overwrite input file %s\n", output.c_str(),
                     input.c_str()));
    }
  }
}

AtomicOutput::AtomicOutput(const std::string& target) : target_(resolve_link(target)) {
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    file_ = std::fopen(target_.c_str(), "w");  // a device or FIFO: written in place
  } else {
    std::string temp = target_ + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return;
    file_ = ::fdopen(fd, "w");
    if (!file_) {
      ::close(fd);
      ::unlink(temp.c_str());
      return;
    }
    temp_ = temp;
    // Keep the permissions of the file being replaced (mkstemp gives 0600).
    mode_t mode = 0666;
    if (::stat(target_.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      mode &= ~mask;
    }
    ::fchmod(fd, mode);
  }
  if (file_) {
    // A buffer of our own: given none, the C library uses one of the file system's
    // block size whatever size is asked for.
    buffer_ = std::make_unique<char[]>(kBuffer);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBuffer);
  }
}

AtomicOutput::~AtomicOutput() { abandon(); }

bool AtomicOutput::commit() {
  if (!file_) return false;
  bool ok = std::ferror(file_) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  if (temp_.empty()) return ok;
  if (ok) ok = replace_file(temp_, target_);
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

void AtomicOutput::abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace core
