/*
 * Wraps a sorted lookup file whose key is built from fixed-width fields. The constructor walks
 * every line once and stops the run when a key descends or repeats with different value fields.
 * find then bisects through core::LookupFile::search, using compare as the ordering.
 */
#include "frame/keyed_lookup.h"

#include "core/failure.h"
#include "core/fixed_width.h"

namespace frame {

namespace {
// Messages of every program that reads a keyed lookup file, each with status 1.
constexpr const char* kNotSorted = "%s not sorted: line %zu has a lower key than the line before\n";
constexpr const char* kSameKey = "%s: lines %zu and %zu have the same key and different values\n";
}  // namespace

// Each field is padded to its full width, so fields {1,3} and {36,2} on a 36-column line give the
// first three characters, the 36th and one blank.
std::string key_of(std::string_view line, const std::vector<KeyField>& fields) {
  std::string key;
  for (const KeyField& f : fields) {
    std::string_view part = core::field(line, f.start, f.width);
    key.append(part);
    key.append(static_cast<size_t>(f.width) - part.size(), ' ');
  }
  return key;
}

KeyedLookup::KeyedLookup(core::LookupFile file, std::vector<KeyField> key,
                         const std::vector<KeyField>& value, const std::string& name)
    : file_(std::move(file)), key_(std::move(key)) {
  std::string previous, current;
  for (size_t i = 0; i < file_.size(); ++i) {
    current = key_of(file_.line(i), key_);
    if (i > 0 && current < previous) {
      core::fail(1, core::format(kNotSorted, name.c_str(), i + 1));
    }
    // Equal keys are allowed only with equal value texts, which are built the same padded way.
    if (i > 0 && current == previous &&
        key_of(file_.line(i), value) != key_of(file_.line(i - 1), value)) {
      // i and i + 1 are the 1-based numbers of the two lines compared.
      core::fail(1, core::format(kSameKey, name.c_str(), i, i + 1));
    }
    // swap keeps current's buffer for reuse on the next line.
    previous.swap(current);
  }
}

std::optional<KeyedLookup> KeyedLookup::open(const std::string& name, std::vector<KeyField> key,
                                             std::vector<KeyField> value) {
  std::optional<core::LookupFile> file = core::LookupFile::open(name);
  if (!file) return std::nullopt;
  return KeyedLookup(std::move(*file), std::move(key), value, name);
}

KeyedLookup KeyedLookup::from_text(std::string text, std::vector<KeyField> key,
                                   std::vector<KeyField> value, const std::string& name) {
  return KeyedLookup(core::LookupFile::from_text(std::move(text)), std::move(key), value, name);
}

int KeyedLookup::compare(std::string_view key, std::string_view line) const {
  size_t at = 0;
  for (const KeyField& f : key_) {
    std::string_view part = core::field(line, f.start, f.width);
    for (int i = 0; i < f.width; ++i, ++at) {
      // Bytes past the key's end read as blanks, matching key_of's padding. Comparing as unsigned
      // char gives the same order std::string uses in the constructor's sort check, so the
      // bisection agrees with that check.
      unsigned char a = at < key.size() ? static_cast<unsigned char>(key[at]) : ' ';
      unsigned char b = static_cast<size_t>(i) < part.size() ? static_cast<unsigned char>(part[i]) : ' ';
      if (a != b) return a < b ? -1 : 1;
    }
  }
  return 0;
}

std::optional<std::string_view> KeyedLookup::find(std::string_view key) const {
  std::optional<size_t> at = file_.search([&](std::string_view line) { return compare(key, line); });
  if (!at) return std::nullopt;
  return file_.line(*at);
}

}  // namespace frame
