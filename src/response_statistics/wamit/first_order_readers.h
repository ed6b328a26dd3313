// Readers of the first-order WAMIT files: excitation forces (.3 or .2), motions (.4), each
// also with the current companions (U and V files), and added mass and damping (.1).
#pragma once

#include <string_view>

#include "response_statistics/wamit/wamit_files.h"

namespace kalbro::response_statistics::wamit {

// Excitation forces into W1EXFORC records (16 words per body and result reference).
int RW1EXF(int unit, std::string_view recordName, const ReaderSettings& settings);
// Excitation forces corrected for a current with the .3U/.3V (or .2U/.2V) files.
int RW1EXF_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings);
// Motions into W1MOTION records.
int RW1MOT(int unit, std::string_view recordName, const ReaderSettings& settings);
// Motions corrected for a current with the .4U and .4V files.
int RW1MOT_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings);
// Added mass and damping into W1MATRIX records (one 6 x 6 block per body pair, kind and
// frequency). Lines of the zero and infinite frequency are read and not stored.
int RW1MAT(int unit, std::string_view recordName, const ReaderSettings& settings);

}  // namespace kalbro::response_statistics::wamit
