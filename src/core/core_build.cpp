/*
 * Defines the two CoreBuild constants with designated initializers, which must follow the struct's
 * field order; a field left out would be zero or false, so a new field needs a value in both.
 */
#include "core/core_build.h"

namespace core {

const CoreBuild kSchedule10Build{
    .levels = 15,
    .lists = 18,
    .max_rules = 15,
    .max_columns = 14,
    .blank_length = 128,
    .blank_test = 34,
    .level7_item = true,
    .find_skips_dropped = true,
    .blank32_reads_zero = false,
    .put_num = CoreBuild::PutNum::kRound,
    .rule_table = 399,
};

const CoreBuild kSchedule1Build{
    .levels = 16,
    .lists = 24,
    .max_rules = 30,
    .max_columns = 34,
    .blank_length = 127,
    .blank_test = 36,
    .level7_item = false,
    .find_skips_dropped = false,
    .blank32_reads_zero = true,
    .put_num = CoreBuild::PutNum::kCut,
    .rule_table = 199,
};

}  // namespace core
