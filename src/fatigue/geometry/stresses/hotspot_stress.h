// Hotspot stress by linear extrapolation from the read-out points at t/2 and 3t/2, and the
// weld-normal-line choice of the principal stress acting across a weld.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// Values at the hotspot H from the values at I and J: the straight line through I and J
/// evaluated at H by distance (vJ + (vI - vJ) dHJ / dIJ); the values at I when I and J or H
/// and I coincide within 1e-5, the values at J when H and J do.
void HotspotExtrapolation(std::span<const double, 3> h, std::span<const double, 3> i, std::span<const double, 3> j,
                          int32_t n, std::span<const float> at_i, std::span<const float> at_j, std::span<float> at_h);

/// The setting "WELD NORMAL LINE METHOD"; 0 without a model database or when it is not
/// defined.  KBWNLM and KBWNLS read it on every call; a loop over many stress sets reads it
/// once and calls WeldNormalLineChoice or WeldNormalLineSearch with it.
int32_t WeldNormalLineMethod();

/// Weld-normal-line choice, static form (real tensors): the principal stress (1..3) whose
/// direction lies in the sector around the line, taking the principal stresses in the
/// given descending order of magnitude; -1 for none (method 0).  The method is the setting
/// "WELD NORMAL LINE METHOD"; another value leaves the index as it was.
void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line, float sector_degrees,
            std::span<const int32_t, 3> magnitude_order, int32_t& index);
/// The phase-search form (complex tensors): principal stresses in their numbering order.
void KBWNLM(std::span<const float, 9> directions, std::span<const float, 3> line, float sector_degrees, int32_t& index);
/// KBWNLM with the method given.
void WeldNormalLineChoice(int32_t method, std::span<const float, 9> directions, std::span<const float, 3> line,
                          float sector_degrees, std::span<const int32_t, 3> magnitude_order, bool static_form,
                          int32_t& index);

/// The weld-normal-line choice of one check point prepared for a series of real stress sets
/// (the steps of a time series): the method (0 without a line), the flag, the line, the cosine
/// of the sector and the line's length, computed once.
struct RealWeldNormalChoice {
    int32_t method = 0;
    int32_t wnl_flag = 0;
    std::array<float, 3> line{};
    float sector_cosine = 0.0f;
    float line_length = 0.0f;
};
RealWeldNormalChoice RealWeldNormalChoiceOf(int32_t method, int32_t wnl_flag, float sector_degrees,
                                            std::span<const float, 3> line);
/// The value `largest` of WeldNormalLineSearch for a real stress set (six values): the principal
/// stress the line selects (0 where none lies in the sector), the largest principal stress
/// without a line. A plane-stress set is solved in closed form, another by KBPRIN.
float SelectedPrincipalStress(const RealWeldNormalChoice& choice, std::span<const float, 6> tensor);
/// The same number with all three principal directions formed first (KBPRIN's, or those of the
/// plane closed form) and then chosen from: the plain form, which SelectedPrincipalStress follows
/// for a plane stress set with a line by forming only the directions the choice asks for.
/// SelectedPrincipalStress of many stress sets (six values a set), set i with choice i modulo the
/// choices (the positions of each step of a block): the same numbers, the plane sets of method 0
/// worked four at a time in the AVX lanes (two at a time without them).
void SelectedPrincipalStresses(std::span<const RealWeldNormalChoice> choices, std::span<const float> tensors,
                               std::span<float> values);
float SelectedPrincipalStressByDirections(const RealWeldNormalChoice& choice, std::span<const float, 6> tensor);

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
                          std::span<const int32_t> counts, std::span<const float> steps, float sector_degrees,
                          std::span<const float, 3> line, std::span<const float> tensor, float& largest,
                          std::span<float, 3> principal, std::span<double, 9> directions, float& phase, int32_t& index,
                          int32_t& status);

/// Weld-normal-line directions of up to ten check points from the line's record: flag 1 when
/// the line applies (status not "INACTIVE" and a direction of non-zero length), else 0 with
/// zero directions.  The direction is taken from its frame ("CurEle", "1.LevSup",
/// "HiLevSup", the last through the superelement transformation, 4 x 4 column-major) into
/// the system of the check-point stresses: "LocalElementSystem" for element kinds (A_i d),
/// "1.LevelSuperElementSystem" for HOTSPOTS (A_i^T d for a line in "CurEle").
void WeldNormalLineDirections(std::string_view kind, std::string_view status_text, std::span<const float, 3> line,
                              std::string_view frame, std::span<const float, 16> superelement, int32_t points,
                              std::span<const float> cosines, int32_t& flag, std::span<float> directions);

/// The superelement transformation from its record words (the sixteen values from word 3,
/// entries below 1e-10 set to 0) and its inverse.  Status 0; -1 (both the identity) for a
/// record shorter than 18 words or with values that are not finite, reported at level 2 as
/// an error of `routine`; the inversion status with its message at `inversion_level`, the
/// matrix as read and the identity as its inverse.
int32_t SuperelementTransformation(std::span<const float> words, int32_t words_read, std::span<float, 16> matrix,
                                   std::span<float, 16> inverse, std::string_view routine = "KBCTRN",
                                   int32_t inversion_level = 2);

/// Draws the hotspot marker at the point unless the skip flag is positive.
void KBHMRK(int32_t skip, std::span<const float, 3> point, int32_t marker_type, int32_t colour_entry, int32_t& status);

}  // namespace kalbro::fatigue
