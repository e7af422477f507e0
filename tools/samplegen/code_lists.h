// Codes of the NIC-2004 and NCO-2004 lists that the generated records draw from, all
// present in the shipped code files, with the statuses each suits.
#pragma once

#include <cstddef>

#include "tools/samplegen/prng.h"

namespace samplegen {

// Code lists the members' records draw from: codes of the NIC-2004 and NCO-2004
// lists that the edit rules accept for the statuses they are given to.
inline constexpr const char* kNicFarm[] = {"01111", "01112", "01121", "01131", "01211", "01222"};
inline constexpr const char* kNicOther[] = {"15311", "15431", "17111", "18101", "20101", "26931", "36101",
                                     "45201", "45203", "52110", "52201", "55101", "60221", "60231",
                                     "65191", "80211", "85110", "93010", "93020"};
inline constexpr const char* kNicAnimal[] = {"01211", "01222"};
inline constexpr const char* kNicPublicWorks[] = {"01401", "01402", "02001", "45203", "45205"};
inline constexpr const char* kNicCasual[] = {"01111", "01112", "45201", "45203", "15311", "60231"};
inline constexpr const char* kNcoFarm[] = {"611", "613", "621", "921"};
inline constexpr const char* kNcoOther[] = {"233", "411", "512", "522", "712", "713", "723",
                                     "741", "743", "832", "913", "931", "932"};

// One code of a list, drawn evenly.
template <size_t N>
const char* one_of(Random& rng, const char* const (&list)[N]) {
  return list[rng.below(static_cast<int>(N))];
}

}  // namespace samplegen
