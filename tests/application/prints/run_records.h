// The records a run writes into the current superelement directory of an open model, for the
// tests and benchmarks of the result prints: an element run with one USE record per member, and
// a hotspot run with HOT records and a USE record for each of their three points.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalbro::application::program_test {

// The session that transfers the panel PANEL.VQN of the folder into a NEW model: FILE OPEN, FILE
// TRANSFER of superelement 1 and EXIT.
inline const std::string kPanelTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

// Writes the run R1 and one USE record per member (the first `limit` members; all when 0); the
// usage factors written, by member name (empty when the run could not be written).
// `badPosition`: the first record names check point 99.
std::vector<std::pair<std::string, float>> WriteElementRun(bool badPosition = false, std::int32_t limit = 0);

// Writes `hotspots` HOT records on consecutive members (three a hotspot: the hotspot, t/2 and
// 3t/2) and the run `name` with a USE record per point; the usage factor of point p of hotspot h
// is usage(h, p). True when written.
bool WriteHotspotRun(const std::string& name, std::int32_t hotspots, float (*usage)(std::int32_t, std::int32_t));

}  // namespace kalbro::application::program_test
