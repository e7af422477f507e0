// The four builds of fractile (the comparison table is in fractile_run.h).
#include "fractile/fractile_run.h"

namespace fractile {

namespace {
// First usage line of the builds whose field specs count columns; kBytesUsage is the same for the
// byte builds.
constexpr const char* kColumnsUsage =
    "Usage : fractile  fractile_var_spec  popln_var_spec  fractile_interval  inputfile  "
    "break_var_spec\n";
constexpr const char* kBytesUsage =
    "Usage : fractile-c  MPCE_bytes  HH-size-bytes  fractile_interval  inputfile  "
    "break_var_bytes\n";
constexpr const char* kOffsetLine = "In spec, give offset and length as xxxyy\n";
constexpr const char* kBytesLine = "In bytes specification, give offset and length as xxxyy\n";
}  // namespace

// A at 86(3), B at 89(3), M at 92(10), not pooled: when B exceeds A the weight is M / 200.
const FractileBuild kFractile = {
    .name = "fractile",
    .a = {86, 3},
    .b = {89, 3},
    .m = {92, 10},
    .pooled = false,
    .usage_line = kColumnsUsage,
    .offset_line = kOffsetLine,
};

// Same widths as kFractile, with the fields moved to columns 27, 30 and 33.
const FractileBuild kFractileC = {
    .name = "fractile-c",
    .a = {27, 3},
    .b = {30, 3},
    .m = {33, 10},
    .pooled = false,
    .usage_line = kBytesUsage,
    .offset_line = kBytesLine,
};

// kFractile's columns, but pooled: when B exceeds A the weight is (M / 100) x A / B.
const FractileBuild kFractilePool = {
    .name = "fractile-pool",
    .a = {86, 3},
    .b = {89, 3},
    .m = {92, 10},
    .pooled = true,
    .usage_line = kColumnsUsage,
    .offset_line = kOffsetLine,
};

// Pooled, with the fields at 35, 38 and 41.
const FractileBuild kFractileCpool = {
    .name = "fractile-cpool",
    .a = {35, 3},
    .b = {38, 3},
    .m = {41, 10},
    .pooled = true,
    .usage_line = kBytesUsage,
    .offset_line = kBytesLine,
};

}  // namespace fractile
