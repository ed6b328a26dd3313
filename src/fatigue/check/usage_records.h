// The usage-factor records of a fatigue run (the USE table) and the summary of the run's largest
// usage factors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

// One checked position of an element or hotspot, as the check drivers hand it over. Texts are
// blank-padded or cut to their lengths when written.
struct UsagePoint {
    std::string kind = "MEMBER";                     // "MEMBER" from both check drivers
    std::string joint = "$NONE   ";                  // 8, written for "JOINT" only
    std::string element = std::string(8, ' ');       // USE.MEM
    std::string resultCase = "$NONE   ";             // USE.RES
    float usage = 0.0f;                              // USE.REA
    float cycles = 0.0f;                             // USE.CYC
    std::int32_t position = 0;                       // USE.POS
    std::array<float, 3> weibull{};                  // USE.WBU
    std::string checkPoints = std::string(15, ' ');  // USE.FCP (before the solid substitution)
    std::int32_t surface = 0;                        // USE.SRF
    std::int32_t runRecord = -1;                     // USE.RUN
    std::string snCurve = std::string(16, ' ');      // USE.SNC
    std::array<float, 3> scf{};                      // USE.SCF
    std::array<float, 10> thickness{};               // USE.THC
    std::int32_t hotspotRecord = 0;                  // USE.HOT
    std::int32_t hotspotOrdinal = 0;                 // with the point kind: USE.HTP
    std::int32_t pointKind = 0;                      // 1 hotspot, 2 t/2, 3 3t/2
    std::int32_t family = 0;                         // element family code, 5 solid
    float seaStateUsage = 0.0f;                      // USE.SSU
    float seaStateValue = 0.0f;                      // USE.SSC
    std::int32_t seaStateFirst = 0;                  // USE.SSM
    std::int32_t seaStateSecond = 0;                 // USE.SSP
};

// The running maxima of a run, owned by the check driver and reset at its start.
struct RunMaxima {
    float largestUsage = 0.0f;          // largest absolute usage factor so far
    float largestSeaStateUsage = 0.0f;  // largest absolute worst-sea-state usage factor so far
    std::int32_t failures = 0;          // positions at or above the failure criterion
    std::int32_t largestRecord = -1;    // USE record of the largest usage factor
};

// The failure criterion of the current run (RunState RunFailLevel: a negative setting counts as
// 1.0).
float RunFailureCriterion();

// Writes the USE record of one position and updates the maxima and the settings MAX FACTOR and
// MAX SEA USAGE FACTOR. Status 0, or 1 when the record cannot be created or written (reported).
void KBUSEW(const UsagePoint& point, RunMaxima& maxima, std::int32_t& status);

// The end of a check driver's run: the sort keys of the run's USE records, the summary box
// "H I G H E S T  U S A G E  F A C T O R S" ("MEMBER" or "HOTSPOTS"), RUN.NFL, the run's remarks
// and the print hint. Status 0, or 1 when the run's records cannot be reached (reported).
void KBRSUM(std::string_view kind, std::int32_t runRecord, RunMaxima& maxima, std::int32_t& status);

// The sort key of a usage factor u against the largest (0 counts as 100): a negative factor
// gets 2 * 10^9, others |trunc(u / largest * 10^9)|.
std::int32_t UsageSortKey(float usage, float largest);

}  // namespace kalbro::fatigue
