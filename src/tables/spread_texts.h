// The texts of the standard-error printers spread3, spread4 and spread5, in one
// place (the texts they share with crossprint are in print_texts.h).
#pragma once

namespace tables::spread_text {

// clang-format off
inline constexpr const char* kUsage3 = "Usage : spread3 DEF-FILE  INPUT-FILE  SSFILE  CODE\n";      // -1
inline constexpr const char* kUsage4 = "Usage : spread4 DEF-FILE  INPUT-FILE  OUTPUT-FILE  CODE\n"; // -1
inline constexpr const char* kUsage5 = "Usage : spread5 DEF-FILE  INPUT-FILE  PRINTFILE  CODE\n";   // -1
// clang-format on
inline constexpr const char* kBaseInfoOpenError = "Base-Info file open error !\n";           // 1
inline constexpr const char* kLastBaseInfoOpenError = "Last Base-Info file open error !\n";  // 1
inline constexpr const char* kExternOpenError = "EXTERN.VAL file open error !\n";            // 1

// File names.
inline constexpr const char* kBaseInf = "baseinf";    // written by spread1
inline constexpr const char* kBaseInfo = "baseinfo";  // the sixteen lines, written by spread3
inline constexpr const char* kEstimates = "estimate.val";
inline constexpr const char* kExternal = "EXTERN.VAL";

// The inserted break variables.
inline constexpr const char* kStratumName = "STRA";
inline constexpr const char* kSubsampleName = "SS";

// The sixteen-line "baseinfo".
inline constexpr const char* kCounts = "%-5d%-5d%-5d%-5d\n";
inline constexpr const char* kName = "%-10s";
inline constexpr const char* kNumber = "%-10d";
inline constexpr int kItemCodeBase = 300;
inline constexpr int kOwnSubscript = 999;

}  // namespace tables::spread_text
