// The price list of schedule 1.0: for every item of levels 5 and 6, how its price
// applies (per unit of quantity, per thousand units, or no quantity at all) and its
// price in rupees, so that generated quantities and values agree with each other,
// with the admissible ranges of "price66.val" and with the average prices of
// "price661.imp".
//
// price66.val (45 characters, LF): 1-4 item code and "p"; 5-14 and 15-24 the lower
// and upper unit price (paise per unit, or per thousand units for items below 390)
// of sector 1, also used for items above 359; 26-35 and 36-45 those of sector 2.
// Sorted by 1-4; items 355 to 359 and value-only items have no line.
// price661.imp (15 characters, LF): 1 sector, 2-4 state and region, 5-7 item code,
// 8-15 the average price ("%8.0f", rupees per unit or per thousand units).
#pragma once

#include "core/files.h"

namespace samplegen {

enum class Pricing {
  kNone,         // not an item of levels 5-6, or a sub-total
  kPerThousand,  // quantity in thousandths of the unit the price is for (grams, ml)
  kPerUnit,      // the price applies to the quantity as it stands
  kValueOnly,    // reported by value only, no quantity
};

// How item `code` is priced in schedule 1.0 type `type` (1 or 2).
Pricing pricing_of(int code, int type);

// The list price of an item in rupees (per kg, litre, metre or unit), sector 1.
// Urban prices are 10 % higher. 0 for items without a price.
double list_price(int code);

// The level (5 to 9) whose item-code ranges hold `code`, or 0.
int item_level(int code);

// The sub-total item of the group that holds item `code` on its level, or 0.
int subtotal_of(int code);
// True when the sub-total item `total` carries its group's quantities as well as its
// values (groups of levels 5 and 6 but those of items 290-308, 380-387, 390-395).
bool subtotal_carries_quantities(int total);

// The item groups of levels 5 to 9, in code order.
struct ItemGroup {
  int level, first, last, total;
};
int group_count();
ItemGroup group_at(int k);

// True when `code` is a sub-total item.
bool is_subtotal(int code);

// The two price files; states and regions are those of the round's strata.
void write_price_ranges(core::OutputFile& out);
void write_average_prices(core::OutputFile& out);

}  // namespace samplegen
