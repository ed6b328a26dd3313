// Scatter diagrams of a results interface file into the wave statistics of the model: one WST
// record per diagram, the shape "PDPM1" its cells use, and the name in the FWD record of the
// diagram's heading.
#pragma once

namespace kalbro::response_statistics {

// Most cells of one diagram (the reading buffer holds 1883 words: 8 header words and the rows).
inline constexpr int kMostScatterCells = 625;

// Walks every diagram of the connected results file; status is 0 (problems with a diagram are
// messages, and the diagram is skipped).
void RSSCAT(int& status);

}  // namespace kalbro::response_statistics
