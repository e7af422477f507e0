#include "edit/vet0_rules.h"

#include "core/fixed_width.h"

namespace edit {

namespace {

struct Partner {
  int rule;
  int level;
  int created_base;  // the created record's item is created_base + n
};

constexpr Partner kPartners[] = {{1, 3, 10200}, {2, 4, 10000}};

// The level-2 texts copied into fields 2 to 5 of a created record.
constexpr core::ColumnSpan kTexts[] = {{53, 5}, {58, 5}, {63, 5}, {68, 3}};

}  // namespace

void Vet0Rules::run(core::Ssu& ssu) {
  if (ssu.count_of(2) == 0) return;
  for (const Partner& p : kPartners) {
    ssu.set_rule(p.rule);
    // The items present at the partner level (what find would see), read once.
    items_.clear();
    for (core::RecordNode& node : ssu.records(p.level))
      if (node.status != core::kDropped) items_.push_back(ssu.item_of(node.text));
    auto present = [&](int item) {
      for (int i : items_)
        if (i == item) return true;
      return false;
    };
    for (core::RecordNode& source : ssu.records(2)) {
      int n = core::int_at(source.text, 51, 2);
      if (present(n) || present(p.created_base + n)) continue;
      ssu.find(p.level, p.created_base + n);  // fails: the blank record is current, as always
      core::RecordNode& created = ssu.generate(p.level, p.created_base + n);
      items_.push_back(ssu.item_of(created.text));
      ssu.select(created);
      for (int f = 0; f < 4; ++f) {
        char text[8];
        core::cut(text, source.text, kTexts[f].start, kTexts[f].width);
        ssu.put_text(f + 2, std::string_view(text, kTexts[f].width));
      }
    }
  }
}

}  // namespace edit
