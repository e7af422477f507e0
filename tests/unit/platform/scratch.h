// A scratch folder for the platform tests, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <string>
#include <vector>

namespace platform_test {

// Owns one fresh temporary folder for its whole life; copying is deleted so that only one object
// removes it.
class Scratch {
 public:
  Scratch() {
    std::string templ = (std::filesystem::temp_directory_path() / "platformXXXXXX").string();
    // mkdtemp rewrites the six X characters of the buffer in place and creates the folder, so it
    // needs the writable buffer from templ.data().
    dir_ = ::mkdtemp(templ.data());
  }
  // Deletes the folder and everything in it when the object goes out of scope, even after a failed
  // assertion.
  ~Scratch() { std::filesystem::remove_all(dir_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& dir() const { return dir_; }

  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so a read right after sees the
    // text. Binary mode keeps every byte as written.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    // Reads until end of file; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  // Names of the files in the folder, sorted.
  std::string listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted; files b and a give "a b ".
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += name + " ";
    return out;
  }

 private:
  std::string dir_;
};

}  // namespace platform_test
