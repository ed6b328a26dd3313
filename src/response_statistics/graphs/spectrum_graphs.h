// The graphs of curves stored as whole point lists: response spectra and co-spectra with a box
// of their parameters, short-term responses and speed-reduction curves. Each selected object
// gives one curve, at most seven in a graph; each one that cannot be drawn is reported and
// counted in the graph ignore count.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::response_statistics {

// Response spectra (co-spectra with `cross`) of the numbers given.
void DISRSP(bool cross, std::span<const std::string> bodies, std::span<const std::int32_t> numbers,
            std::int32_t& status);
// Short-term responses of the numbers given.
void DISSTR(std::span<const std::string> bodies, std::span<const std::int32_t> numbers, std::int32_t& status);
// Speed-reduction curves of the common directory by name.
void DISSPC(std::span<const std::string> bodies, std::span<const std::string> names, std::int32_t& status);

}  // namespace kalbro::response_statistics
