// The graphs of stored spectra: wave spectra (with the abscissa as frequency, period or wave
// length, and a text box of the parameters the spectra share) and earthquake spectra on
// logarithmic axes. Both draw into the graph display that the display command has begun.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::environment {

// The functions named (8 characters, FUN) as curves of one graph. Status: 0 or more, the number
// of names skipped with a level-1 message (the graph was drawn); -1 nothing displayed or the
// graph could not be drawn.
void EFDSWS(std::span<const std::string> names, std::int32_t& status);
void EFDSEQ(std::span<const std::string> names, std::int32_t& status);

// The label of parameter `position` (from 2) in the text box of a wave spectrum of the type.
std::string SpectrumParameterLabel(std::string_view type, std::int32_t position);

}  // namespace kalbro::environment
