// The layout of a run's result table in the model database: one CTB record per run with the
// heading lines and the columns' names, texts, formats and listing flags.
#pragma once

#include <string_view>

namespace kalbro::frame {

// Slots of a table's column grid that the routine works with (the largest table uses 27).
inline constexpr int kColumnSlots = 48;

// Writes the CTB record of a run for its code of practice and check type in the current
// directory (the RUN table's). Status in and out: -1 (with a warning) when the code is known
// and the check type is not, or the record cannot be made; the record creation's status
// otherwise; unchanged, with nothing written, when the code of practice is unknown.
void GCCTBD(std::string_view runName, std::string_view code, std::string_view checkType, int& status);

}  // namespace kalbro::frame
