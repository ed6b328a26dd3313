// Wave statistics of the common directory: the Create and Change worker EFCWST, the field
// handles of WST that the assignments share with it, and the spectrum-shape functions of FUN
// that every store makes sure of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kalbro::environment {

// One message line of the wave-statistics commands: pieces joined by single blanks, issued at
// the level (a negative level leaves it in the buffer for a fill-in). Field texts are trimmed and
// padded with support/text_handling.h.
void WaveMessage(std::initializer_list<std::string_view> pieces, int level);

// The fields of WST in the current directory.
struct WaveStatisticsFields {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, par = 0, hsi = 0, tzi = 0, prb = 0, spc = 0, spr = 0, asp = 0,
                 inp = 0;
};
// False when the current directory does not know one of the fields.
bool LookUpWaveStatistics(WaveStatisticsFields& w);
// The record of the wave statistics named (8 characters), JNOADR when there is none.
std::int32_t WaveStatisticsRecord(const WaveStatisticsFields& w, std::string_view name);
// The text field of a record, trailing blanks removed (length characters read).
std::string RecordText(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length);

// The FUN record of the name; when there is none it is made with FUN.PAR sized parameters (left
// zero) and only FUN.NAM and FUN.TYP written. JNOADR when it cannot be made.
std::int32_t EnsureShapeFunction(std::string_view name, std::string_view type, std::int32_t parameters);

// The change context of the Change dialog: the wave statistics loaded last.
struct WaveStatisticsChangeContext {
    std::int32_t record = -1;  // JNOADR before any load
    std::int32_t cells = 0;
    std::string input = "Probability";
};
WaveStatisticsChangeContext& WaveStatisticsContext();

}  // namespace kalbro::environment
