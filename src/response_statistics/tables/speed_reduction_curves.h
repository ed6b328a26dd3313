// The speed-reduction curves of the common directory: a curve (SPD) gives the vessel's Froude
// number against the significant wave height; a curve set (SPC) of the same name holds the wave
// directions (degrees) it applies to. CREATE SPEED-REDUCTION stores a curve from its dialog.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// One speed-reduction curve: Froude number against significant wave height. "GET" reads the
// whole stored curve (n out: the pairs stored; text the three lines); any other operation writes
// the first n pairs from position 1 (a name not stored is created) and the text. A read of a name
// not stored: "Speed-reduction curve named $$$$$$$$ does not exist" / "No speed reduction data
// returned" at level 2, status -1, outputs untouched. A write of more pairs than given: status -3,
// nothing written.
void RSSPDA(std::string_view operation, std::string_view name, std::array<std::string, 3>& text, std::int32_t& n,
            std::vector<float>& hs, std::vector<float>& froude, std::int32_t& status);

// A speed-reduction curve set: the wave directions (degrees) it holds for (SPC) and its curve
// (the SPD record of the same name). Status -1 without a message when either is not stored.
struct SpeedCurveSet {
    std::vector<float> directions, hs, froude;
};
void RSSPCG(std::string_view name, SpeedCurveSet& set, std::int32_t& status);
// Writes the directions of a curve set (creating its record); status -1 when the table is missing.
void RSSPCP(std::string_view name, std::span<const float> directions, std::int32_t& status);

// The create worker: the pairs "Hs" and "Fro" (at most 10; the count of the last list read) with
// the description and the two axis texts. No pairs: "No values for a user specifed
// Speed-reduction" / "curve given. The curve is not stored", status 1.
void RSCSPR(std::string_view name, std::string_view text, std::int32_t& status);

}  // namespace kalbro::response_statistics
