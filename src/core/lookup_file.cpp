/*
 * Loads a whole lookup file into one string and indexes its lines by start, length and an 8-byte
 * head, so find can bisect either on the heads or on the text itself. The code_* wrappers return
 * views into that string, valid only while the LookupFile lives.
 */
#include "core/lookup_file.h"

#include <cstdio>
#include <cstring>

#include "core/failure.h"
#include "core/files.h"

namespace core {

namespace {

// Up to the first 8 bytes of text, big-endian, padded with NULs.
uint64_t head_of(std::string_view text) {
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i)
    head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return head;
}

}  // namespace

std::optional<LookupFile> LookupFile::open(const std::string& name) {
  InputFile in(name, "rb");
  if (!in) return std::nullopt;
  LookupFile file;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) file.text_.append(chunk, got);
  file.index();
  return file;
}

LookupFile LookupFile::from_text(std::string text) {
  LookupFile file;
  file.text_ = std::move(text);
  file.index();
  return file;
}

void LookupFile::index() {
  size_t pos = 0;
  size_t first_lf = text_.find('\n');
  // This counts every byte through the first LF, a CR before it included, unlike the line lengths
  // below.
  first_line_bytes_ = first_lf == std::string::npos ? text_.size() : first_lf + 1;
  while (pos < text_.size()) {
    size_t lf = text_.find('\n', pos);
    size_t end = lf == std::string::npos ? text_.size() : lf;
    size_t content = end;
    // A CR is dropped only before an LF, so a last line without a line end keeps a trailing CR. A
    // text ending in an LF gets no empty last line, since pos then equals the size.
    if (lf != std::string::npos && content > pos && text_[content - 1] == '\r') --content;
    starts_.push_back(pos);
    lengths_.push_back(content - pos);
    heads_.push_back(head_of(std::string_view(text_).substr(pos, content - pos)));
    pos = lf == std::string::npos ? text_.size() : lf + 1;
  }
}

std::string_view LookupFile::line(size_t i) const {
  return std::string_view(text_.data() + starts_[i], lengths_[i]);
}

int compare_prefix(std::string_view a, std::string_view b, size_t k) {
  for (size_t i = 0; i < k; ++i) {
    unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

std::optional<size_t> LookupFile::find(std::string_view key, size_t k) const {
  if (k >= 1 && k <= 8 && key.size() >= k && key.substr(0, k).find('\0') == std::string_view::npos) {
    // compare_prefix stops at the first differing byte, and a key byte is never NUL:
    // the same answer as comparing the first k bytes as big-endian integers.
    const unsigned drop = static_cast<unsigned>(8 * (8 - k));
    // With k = 3, drop is 40, so only the top 24 bits, that is the first three bytes, take part on
    // both sides.
    const uint64_t want = head_of(key.substr(0, k)) >> drop;
    return bisect([&](size_t i) {
      const uint64_t have = heads_[i] >> drop;
      return want < have ? -1 : want > have ? 1 : 0;
    });
  }
  // Any other k, a key shorter than k, or a NUL in its first k bytes goes through compare_prefix
  // line by line.
  return search([&](std::string_view line) { return compare_prefix(key, line, k); });
}

std::optional<size_t> LookupFile::find_last(std::string_view key, size_t k) const {
  std::optional<size_t> at = find(key, k);
  if (!at) return at;
  size_t i = *at;
  while (i + 1 < size() && compare_prefix(key, line(i + 1), k) == 0) ++i;
  return i;
}

bool LookupFile::holds_no_text() const {
  return text_.find_first_not_of(" \r\n") == std::string::npos;
}

std::optional<LookupFile> measure_code_file(const std::string& name) {
  std::optional<LookupFile> file = LookupFile::open(name);
  // A missing file passes through as nullopt; only a file that opened and holds no text stops the
  // run here.
  if (file && file->holds_no_text()) fail(1, "File " + name + " is empty !\n");
  return file;
}

std::optional<std::string_view> code_find(const LookupFile& file, std::string_view key,
                                          size_t k) {
  std::optional<size_t> at = file.find(key, k);
  if (!at) return std::nullopt;
  return file.line(*at);
}

std::optional<std::string_view> code_find_last(const LookupFile& file, std::string_view key,
                                               size_t k) {
  std::optional<size_t> at = file.find_last(key, k);
  if (!at) return std::nullopt;
  return file.line(*at);
}

}  // namespace core
