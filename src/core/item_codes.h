// The item codes of the consumption schedule (schedule 1.0): the ranges of codes a
// record of levels 5 to 9 may carry, and the groups of items whose sub-total item
// carries their sum. One table for the rule sets and the sample generator.
#pragma once

namespace core {

struct ItemRange {
  int level, first, last;
};

// The 61 ranges of item codes, by level.
inline constexpr ItemRange kItemRanges[] = {
    {5, 101, 108}, {5, 110, 118}, {5, 120, 122}, {5, 129, 129}, {5, 139, 148}, {5, 150, 152},
    {5, 159, 167}, {5, 169, 174}, {5, 179, 179}, {5, 189, 194}, {5, 199, 206}, {5, 209, 209},
    {5, 210, 218}, {5, 220, 228}, {5, 230, 238}, {5, 240, 242}, {5, 249, 258}, {5, 260, 268},
    {5, 269, 277}, {5, 279, 288}, {5, 289, 298}, {5, 300, 312}, {5, 319, 327}, {5, 329, 335},
    {5, 339, 348}, {5, 350, 355}, {5, 359, 359}, {6, 360, 368}, {6, 370, 374}, {6, 379, 387},
    {6, 389, 395}, {6, 399, 399}, {7, 400, 408}, {7, 409, 414}, {7, 419, 419}, {8, 420, 424},
    {8, 429, 445}, {8, 449, 457}, {8, 459, 468}, {8, 470, 473}, {8, 479, 488}, {8, 490, 496},
    {8, 499, 508}, {8, 510, 513}, {8, 519, 523}, {8, 529, 529}, {8, 539, 541}, {8, 549, 549},
    {9, 550, 557}, {9, 559, 566}, {9, 569, 573}, {9, 579, 588}, {9, 590, 591}, {9, 599, 599},
    {9, 600, 604}, {9, 609, 611}, {9, 619, 625}, {9, 629, 633}, {9, 639, 643}, {9, 649, 649},
    {9, 659, 659},
};
static_assert(sizeof kItemRanges / sizeof kItemRanges[0] == 61);

// An item group: items first..last of the level, summed into the sub-total item.
struct ItemGroup {
  int level, first, last, total;
  bool value_only;  // reported by value alone: the sub-total sums values, not quantities
};

inline constexpr ItemGroup kItemGroups[] = {
    {5, 101, 122, 129, false}, {5, 140, 152, 159, false}, {5, 160, 167, 169, false},
    {5, 170, 174, 179, false}, {5, 190, 194, 199, false}, {5, 200, 206, 209, false},
    {5, 210, 242, 249, false}, {5, 250, 268, 269, false}, {5, 270, 277, 279, false},
    {5, 280, 288, 289, false}, {5, 290, 308, 309, true},  {5, 310, 312, 319, false},
    {5, 320, 327, 329, false}, {5, 330, 335, 339, false}, {5, 340, 355, 359, false},
    {6, 360, 374, 379, false}, {6, 380, 387, 389, true},  {6, 390, 395, 399, true},
    {7, 400, 408, 409, false}, {7, 410, 414, 419, false}, {8, 420, 424, 429, false},
    {8, 430, 438, 439, false}, {8, 440, 445, 449, false}, {8, 450, 457, 459, false},
    {8, 460, 473, 479, false}, {8, 480, 496, 499, false}, {8, 500, 513, 519, false},
    {8, 520, 523, 529, false}, {8, 540, 541, 549, false}, {9, 550, 557, 559, false},
    {9, 560, 566, 569, false}, {9, 570, 573, 579, false}, {9, 580, 591, 599, false},
    {9, 600, 604, 609, false}, {9, 610, 611, 619, false}, {9, 620, 625, 629, false},
    {9, 630, 633, 639, false}, {9, 640, 643, 649, false},
};

}  // namespace core
