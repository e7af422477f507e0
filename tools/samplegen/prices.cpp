#include "tools/samplegen/prices.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "core/item_codes.h"

namespace samplegen {

namespace {

// The item-code ranges of levels 5 to 9 (a record of those levels holds an item of
// its own level's ranges) and the item groups with their sub-total items.
using core::kItemGroups;
using core::kItemRanges;
using ItemRange = core::ItemRange;
using Group = core::ItemGroup;

// Items priced per unit of their quantity; type 2 adds 366.
constexpr int kUnitPriced[] = {200, 241, 250, 253, 254, 255, 258, 280, 281, 282, 283, 284, 285,
                               286, 287, 288, 289, 290, 291, 292, 293, 302, 303, 305, 306, 307,
                               310, 311, 312, 320, 321, 322, 323, 324, 325, 326, 330, 342, 346,
                               351, 360, 361, 364, 365, 367, 368, 370, 371, 372, 380, 381, 382,
                               384, 385, 386};
// Items reported by value only: those valued by expenditure and the "other" items.
constexpr int kValueOnly[] = {166, 167, 242, 268, 297, 298, 301, 304, 308,
                              327, 335, 343, 352, 355, 373, 374, 387};

// List prices by range of item codes: rupees per kg (litre, metre) or per unit,
// rising by `step` from the first item of the range.
struct PriceRange {
  int first, last;
  double price, step;
};
constexpr PriceRange kPrices[] = {
    {101, 101, 12, 0},   {102, 106, 17, 1.5}, {107, 107, 14, 0},   {108, 108, 17, 0},
    {110, 118, 11, 1.5}, {120, 122, 13, 2},   {139, 139, 15, 0},   {140, 152, 42, 3},
    {160, 160, 20, 0},   {161, 165, 120, 25}, {170, 170, 14, 0},   {171, 174, 22, 4},
    {189, 189, 8, 0},    {190, 194, 62, 8},   {200, 200, 3, 0},    {201, 206, 110, 25},
    {210, 241, 9, 1},    {250, 250, 2, 0},    {251, 252, 35, 10},  {253, 255, 6, 2},
    {256, 257, 45, 15},  {258, 258, 5, 0},    {259, 267, 150, 25}, {270, 277, 60, 20},
    {280, 288, 3, 1},    {290, 293, 4, 1.5},  {294, 296, 35, 10},  {300, 300, 40, 0},
    {302, 303, 5, 2},    {305, 307, 6, 2},    {310, 312, 1, 0.5},  {320, 326, 2, 1},
    {330, 330, 3, 0},    {331, 334, 80, 20},  {340, 341, 3, 1},    {342, 342, 4, 0},
    {344, 344, 12, 0},   {345, 345, 30, 0},   {346, 346, 1, 0},    {347, 348, 25, 10},
    {350, 350, 30, 0},   {351, 351, 2, 0},    {353, 354, 15, 5},   {360, 372, 120, 15},
    {380, 386, 90, 20},  {390, 395, 150, 40},
};

// State and region of the round's strata.
constexpr const char* kStateRegions[] = {"091", "092", "191", "192", "271", "272", "331", "332"};

}  // namespace

namespace {

// What the tables say of each item code, worked out once by walking them.
struct CodeFacts {
  int level = 0;  // 5 to 9 within the item-code ranges, else 0
  int total = 0;  // the sub-total item of its group, or 0
  bool subtotal = false;
  Pricing pricing[2] = {Pricing::kNone, Pricing::kNone};  // types 1 and 2
  double price = 0;
};
constexpr int kCodes = 1000;

Pricing find_pricing(const CodeFacts& f, int code, int type) {
  if (code < 101 || code > 395 || f.subtotal || f.level == 0) return Pricing::kNone;
  for (int c : kValueOnly)
    if (c == code) return Pricing::kValueOnly;
  if (type == 2 && code == 366) return Pricing::kPerUnit;
  // Items from 390 on (footwear, in pairs) are priced per unit of their quantity.
  if (code >= 390) return f.price > 0 ? Pricing::kPerUnit : Pricing::kNone;
  for (int c : kUnitPriced)
    if (c == code) return Pricing::kPerUnit;
  return f.price > 0 ? Pricing::kPerThousand : Pricing::kNone;
}

const CodeFacts& facts(int code) {
  static const std::array<CodeFacts, kCodes> table = [] {
    std::array<CodeFacts, kCodes> t{};
    for (int code = 0; code < kCodes; ++code) {
      CodeFacts& f = t[static_cast<size_t>(code)];
      for (const ItemRange& r : kItemRanges)
        if (code >= r.first && code <= r.last) f.level = r.level;
      for (const Group& g : kItemGroups) {
        if (code >= g.first && code <= g.last) f.total = g.total;
        if (code == g.total) f.subtotal = true;
      }
      for (const PriceRange& r : kPrices)
        if (code >= r.first && code <= r.last) f.price = r.price + r.step * (code - r.first);
      f.pricing[0] = find_pricing(f, code, 1);
      f.pricing[1] = find_pricing(f, code, 2);
    }
    return t;
  }();
  static const CodeFacts none;
  return code >= 0 && code < kCodes ? table[static_cast<size_t>(code)] : none;
}

}  // namespace

Pricing pricing_of(int code, int type) { return facts(code).pricing[type == 2 ? 1 : 0]; }

double list_price(int code) { return facts(code).price; }

int item_level(int code) { return facts(code).level; }

int subtotal_of(int code) { return facts(code).total; }

bool is_subtotal(int code) { return facts(code).subtotal; }

bool subtotal_carries_quantities(int total) {
  const int level = item_level(total);
  return (level == 5 || level == 6) && total != 309 && total != 389 && total != 399;
}

int group_count() { return static_cast<int>(std::size(kItemGroups)); }

ItemGroup group_at(int k) {
  const Group& g = kItemGroups[k];
  return {item_level(g.total), g.first, g.last, g.total};
}

void write_price_ranges(core::OutputFile& out) {
  char line[64];
  for (int code = 101; code <= 395; ++code) {
    if (code >= 355 && code <= 359) continue;  // never culled
    Pricing p = pricing_of(code, 2);
    if (p != Pricing::kPerThousand && p != Pricing::kPerUnit) continue;
    // Unit prices in paise: rupees x 100 per unit, or per thousand units.
    double rural = list_price(code) * 100;
    double urban = rural * 1.1;
    std::snprintf(line, sizeof line, "%03dp%10.0f%10.0f %10.0f%10.0f\n", code,
                  std::floor(rural * 0.4), std::ceil(rural * 2.5), std::floor(urban * 0.4),
                  std::ceil(urban * 2.5));
    out.write(line);
  }
}

void write_average_prices(core::OutputFile& out) {
  char line[32];
  for (char sector : {'1', '2'}) {
    for (const char* state_region : kStateRegions) {
      for (int code = 101; code <= 395; ++code) {
        Pricing p = pricing_of(code, 1);
        if (p != Pricing::kPerThousand && p != Pricing::kPerUnit) continue;
        double price = list_price(code) * (sector == '2' ? 1.1 : 1.0);
        std::snprintf(line, sizeof line, "%c%s%03d%8.0f\n", sector, state_region, code, price);
        out.write(line);
      }
    }
  }
}

}  // namespace samplegen
