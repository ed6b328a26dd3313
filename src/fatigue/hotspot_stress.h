// Hotspot stress by linear extrapolation from the read-out points at t/2 and 3t/2, and the
// weld-normal-line choice of the principal stress acting across a weld.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Values at the hotspot H from the values at I and J: the straight line through I and J
/// evaluated at H by distance (vJ + (vI - vJ) dHJ / dIJ); the values at I when I and J or H
/// and I coincide within 1e-5, the values at J when H and J do.
void HotspotExtrapolation(std::span<const double, 3> h, std::span<const double, 3> i,
                          std::span<const double, 3> j, int32_t n, std::span<const float> at_i,
                          std::span<const float> at_j, std::span<float> at_h);

/// Weld-normal-line choice, static form (real tensors): the principal stress (1..3) whose
/// direction lies in the sector around the line, taking the principal stresses in the
/// given descending order of magnitude; -1 for none (method 0).  The method is the setting
/// "WELD NORMAL LINE METHOD"; another value leaves the index as it was.
void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line,
            float sector_degrees, std::span<const int32_t, 3> magnitude_order, int32_t& index);
/// The phase-search form (complex tensors): principal stresses in their numbering order.
void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line,
            float sector_degrees, int32_t& index);
/// KBWNLM with the method given.
void WeldNormalLineChoice(int32_t method, std::span<const float, 9> directions,
                          std::span<const float, 3> line, float sector_degrees,
                          std::span<const int32_t, 3> magnitude_order, bool static_form,
                          int32_t& index);

/// The selected principal stress of a real (complex_flag 0: six values) or complex (1:
/// six (real, imaginary) pairs) tensor, over the phase by a nested search of `levels`
/// levels with counts[L] points and steps[L] radians.  `largest` is set to -1 on entry and
/// ends as the signed selected value of the evaluation with the largest magnitude.
void KBWNLS(int32_t wnl_flag, int32_t complex_flag, int32_t levels, std::span<const int32_t> counts,
            std::span<const float> steps, float sector_degrees, std::span<const float, 3> line,
            std::span<const float> tensor, float& largest, std::span<float, 3> principal,
            std::span<double, 9> directions, float& phase, int32_t& index, int32_t& status);
/// KBWNLS with the weld-normal-line method given.
void WeldNormalLineSearch(int32_t method, int32_t wnl_flag, int32_t complex_flag, int32_t levels,
                          std::span<const int32_t> counts, std::span<const float> steps,
                          float sector_degrees, std::span<const float, 3> line,
                          std::span<const float> tensor, float& largest,
                          std::span<float, 3> principal, std::span<double, 9> directions,
                          float& phase, int32_t& index, int32_t& status);

/// Draws the hotspot marker at the point unless the skip flag is positive.
void KBHMRK(int32_t skip, std::span<const float, 3> point, int32_t marker_type,
            int32_t colour_entry, int32_t& status);

}  // namespace kalbro::fatigue
