// The two types of schedule 1.0 as the price programs see them: the round and
// schedule text of their records, and which item codes are priced per unit of
// quantity ("unit-priced") rather than per thousand units. The sub-total items,
// which carry the sum of a group and are never imputed, are the same for both.
//
// Item codes are the 3-character field 39(3) of a record; a code set holds codes
// given as a list ("200,241,250") and answers for a field exactly as a code-list
// test does: only the same three characters are a member ("12 " or blanks never).
//
// The two types, one ScheduleType each:
//
//                        type 1                type 2
//   columns 9-13         "66010"               "66020"
//   unit-priced items    200 ... 365, 367 ...  the same and 366
//   sub-total items      the same for both (kSubTotalItems)
#pragma once

#include <array>
#include <string_view>

namespace prices {

class CodeSet {
 public:
  // The codes of a comma-separated list of 3-digit entries.
  explicit CodeSet(std::string_view list);
  // True if text (a 3-character item field, possibly cut short) is one of the codes.
  bool contains(std::string_view text) const {
    if (text.size() != 3) return false;
    int code = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return false;
      code = code * 10 + (c - '0');
    }
    return member_[static_cast<size_t>(code)];
  }

 private:
  std::array<bool, 1000> member_{};
};

struct ScheduleType {
  int number;               // 1 or 2
  const char* round_value;  // columns 9-13 of every record: "66010" / "66020"
  const char* unit_priced;  // the unit-priced item codes
};

extern const ScheduleType kType1;
extern const ScheduleType kType2;

// Sub-total item codes (never imputed).
extern const char* const kSubTotalItems;

// Fields of a data record that the price programs read.
inline constexpr int kSectorColumn = 15;  // 15(1); with the state-region 15(4)
inline constexpr int kItemColumn = 39;    // 39(3)
inline constexpr int kItemWidth = 3;

}  // namespace prices
