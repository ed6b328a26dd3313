// One stress transfer function of the stress transfer function display: for one point of an
// element or a hotspot, one stress component code and one wave direction, the value at every
// frequency of the current wave data, read from the results file; and the phase search that
// turns a complex stress tensor into a principal, equivalent or phase value.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kalbro::application {

// Index (1..24) of a stress component code, recognised in its long or upper-case short name
// after upper-casing; 25 for a code of no row.
std::int32_t StressCodeIndex(std::string_view code);

// The check-point kind text of a check position index (0..8); "STRS-PNT" outside.
std::string_view CheckPositionText(std::int32_t position);

// The phase search of one frequency. R and I hold the real and imaginary parts of Sxx, Syy,
// Szz, Sxy, Szx, Syz; index is the code index. Samples the stress over the wave phase on the
// grid and keeps the sample of the largest signed value: the first principal stress for the
// principal codes and PhaSp1, the equivalent stress for Seq and PhaSeq, the component itself for
// PhaSxx..PhaSyz. Returns the principal stress at that sample (Sp1, Sp2, Sp3), the largest
// equivalent stress (Seq) or the phase of the sample in degrees, 0 up to 360 (the phase codes
// and an unknown code).
float StressPhaseSearch(const fatigue::PhaseGrid& grid, std::span<const float, 6> real, std::span<const float, 6> imag,
                        std::int32_t index);

// The inputs of one function as the display's run loops hand them.
struct TransferFunctionCall {
    std::int32_t origin = 0;    // 0 results-file stress point, 1 element check position, 2 hotspot
    std::int32_t frame = 0;     // origin 1: 0 local, 1 global
    std::int32_t position = 0;  // origin 1: check position index 0..8
    std::int32_t element = 0;   // external element number
    std::int32_t hotspot = -1;  // origin 2: record address of the hotspot in HOT
    std::int32_t sequence = 1;  // running number of the call in the caller's loop over points
    std::int32_t point = 1;     // stress point, check point, or hotspot point (1 H, 2 t/2, 3 3t/2)
    float direction = 0.0f;     // wave direction in degrees
};

// Evaluates the function into values (one per frequency; at least the number of frequencies).
// `code` is replaced by its mixed-case code when recognised. For hotspots the caller evaluates
// the t/2 point (2), the 3t/2 point (3) and then the hotspot (1) with the same two read-out
// arrays (12 words a frequency), which the first two calls fill and the third extrapolates.
// The setting FATIGUE CHECK POINTS holds the call's check-point kind afterwards.
// Status 0 all frequencies evaluated; 1 after a reported error (the values are then not a
// function: frequencies not reached are left as they were); 2 the work arrays cannot be had;
// the negative status of the element lookup (reported there).
void KBDSTF(const TransferFunctionCall& call, std::string& code, std::span<float> values, std::span<float> readoutT2,
            std::span<float> readout3T2, std::int32_t& status);

}  // namespace kalbro::application
