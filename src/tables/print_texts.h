// The texts of the table printer (crossprint), in one place: its messages and the
// formats of the print file and the "sdr" file, quoted exactly.
#pragma once

namespace tables::text {

// Messages and their exit statuses.
// clang-format off
inline constexpr const char* kUsage =  // -1
    "Usage : crossprint DEF-FILE  INPUT-FILE  PRINTFILE  CODE  [EXTERNAL-FILE  (No.of brkvar in Ex-file) ]\n";
// clang-format on
inline constexpr const char* kBaseInfoOpenError = "Base-Info file open error !\n";      // 1
inline constexpr const char* kBaseInfoFormatError = "Base-Info file format error !\n";  // -1
inline constexpr const char* kDefinitionOpenError = "Definition-file open error !\n";   // 1
inline constexpr const char* kInputOpenError = "Input-file open error !\n";             // 1
inline constexpr const char* kOutOpenError = "Out-file open error !\n";                 // 1
inline constexpr const char* kSdrOpenError = "SDR-file open error !\n";                 // 1
inline constexpr const char* kOutWriteError = "Out-file write error !\n";               // 1
inline constexpr const char* kExternNotUsed =
    "External File referred in command line, but not used in BXP\n";  // -1
inline constexpr const char* kExternNotSupplied =
    "External File not supplied in command line, but referred in BXP\n";           // -1
inline constexpr const char* kExternOpenError = "EXTERN.VAL file open error !\n";  // 1
inline constexpr const char* kExternTooManyValues =
    "Too many values in External-file record : %s\n";  // -1, the record's break texts
inline constexpr const char* kUnrecognizedBxp = "Unrecognized variable in BXP -- %s.\n";      // -1
inline constexpr const char* kInvalidBxp = "Invalid Break-level Expression : %s\n";           // -1
inline constexpr const char* kInvalidSubscript = "Invalid subscript in Cell reference : %s";  // 1
inline constexpr const char* kSubscriptOutOfRange =
    "Subscript out of range : SL=%d, VAR=%s S1=%d S2=%d BXPDIM1=%d BXPDIM2=%d\n";  // -1
inline constexpr const char* kNonBxpVariable =
    "Reference to non-BXP Variable in function ACESSS()\n";                                   // -1
inline constexpr const char* kUnrecognizedLayout = "Unrecognized Variable in Layout : %s\n";  // -1
inline constexpr const char* kSpaceInsufficient =
    "Space alloted for printing is insufficient : %s\n";   // -1
inline constexpr const char* kNoMemory = "NO Memory-1\n";  // -1

// Print file.
inline constexpr const char* kFormFeed = "\f";
inline constexpr const char* kPageHeader = "%s%s%s%sPAGE No.=%03d\n";  // four texts of 80 blanks
inline constexpr int kPageHeaderBlanks = 80;
inline constexpr int kPageLines = 250;
inline constexpr const char* kBreakFieldFormat = "%%-%d.%ds";  // filled in with the width twice
inline constexpr const char* kCellFieldFormat = "%%%d.%df";    // width, decimals
inline constexpr const char* kAllValuesText = "ALL";

// The "sdr" file: "sdr" before the print file's name.
inline constexpr const char* kSdrPrefix = "sdr";
inline constexpr const char* kSdrBreakName = "%-15s";  // cut to 15 characters
inline constexpr int kSdrNameWidth = 15;
inline constexpr int kSdrHeaderBlanks = 50;
inline constexpr const char* kSdrColumnNumber = "%25.0f";
inline constexpr const char* kSdrRowLabel = "%50s";  // the first 50 characters of the line
inline constexpr int kSdrLabelWidth = 50;
inline constexpr const char* kSdrRowStart = "%s%s";  // break texts, row label
inline constexpr const char* kSdrField = "%25s";
inline constexpr int kSdrFieldWidth = 25;

}  // namespace tables::text
