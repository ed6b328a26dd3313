// Stress components of a fatigue check point: the component codes, the
// nested phase search and the evaluators that turn a (complex) stress tensor
// into a component amplitude, and the static reduction factor.
//
// A complex tensor holds (real, imaginary) pairs of Sxx, Syy, Szz, Sxy, Szx,
// Syz; the stress at wave phase theta is real cos(theta) - imaginary
// sin(theta).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// A display and export code of a stress component.
struct StressComponentCode {
    std::string_view code;        // e.g. "SxxRe"
    std::string_view upper_case;  // "SXXRE"
    std::string_view long_form;   // "SIGRXX"
    std::string_view meaning;
};

/// The 24 codes, in order.
inline constexpr std::array<StressComponentCode, 24> kStressComponents = {{
    {"Sp1", "SP1", "SIGP1", "principal stress 1"},
    {"Sp2", "SP2", "SIGP2", "principal stress 2"},
    {"Sp3", "SP3", "SIGP3", "principal stress 3"},
    {"Seq", "SEQ", "SIGEQ", "equivalent stress"},
    {"SxxRe", "SXXRE", "SIGRXX", "real part of Sxx"},
    {"SxxIm", "SXXIM", "SIGCXX", "imaginary part of Sxx"},
    {"SyyRe", "SYYRE", "SIGRYY", "real part of Syy"},
    {"SyyIm", "SYYIM", "SIGCYY", "imaginary part of Syy"},
    {"SzzRe", "SZZRE", "SIGRZZ", "real part of Szz"},
    {"SzzIm", "SZZIM", "SIGCZZ", "imaginary part of Szz"},
    {"SxyRe", "SXYRE", "SIGRXY", "real part of Sxy"},
    {"SxyIm", "SXYIM", "SIGCXY", "imaginary part of Sxy"},
    {"SzxRe", "SZXRE", "SIGRXZ", "real part of Szx"},
    {"SzxIm", "SZXIM", "SIGCXZ", "imaginary part of Szx"},
    {"SyzRe", "SYZRE", "SIGRYZ", "real part of Syz"},
    {"SyzIm", "SYZIM", "SIGCYZ", "imaginary part of Syz"},
    {"PhaSp1", "PHASP1", "PHASE", "phase angle of principal stress 1"},
    {"PhaSeq", "PHASEQ", "PHASE-EQ", "phase angle of the equivalent stress"},
    {"PhaSxx", "PHASXX", "PHASE-XX", "phase angle in the complex plane of Sxx"},
    {"PhaSyy", "PHASYY", "PHASE-YY", "phase angle of Syy"},
    {"PhaSzz", "PHASZZ", "PHASE-ZZ", "phase angle of Szz"},
    {"PhaSxy", "PHASXY", "PHASE-XY", "phase angle of Sxy"},
    {"PhaSzx", "PHASZX", "PHASE-XZ", "phase angle of Szx"},
    {"PhaSyz", "PHASYZ", "PHASE-YZ", "phase angle of Syz"},
}};

/// Positions (1-based) into kStressComponents of the 21-code subset (without
/// the through-thickness stress Szz) and of the 15-code plane-stress subset.
inline constexpr std::array<int, 21> kStressComponents21 = {1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13,
                                                            14, 15, 16, 17, 18, 19, 20, 22, 23, 24};
inline constexpr std::array<int, 15> kStressComponents15 = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 17, 18, 19, 20, 22};
/// Long forms of the 15-code subset list the real parts before the
/// imaginary parts.
inline constexpr std::array<std::string_view, 15> kStressLongForms15 = {
    "SIGP1",  "SIGP2",  "SIGP3", "SIGEQ",    "SIGRXX",   "SIGRYY",   "SIGRXY",  "SIGCXX",
    "SIGCYY", "SIGCXY", "PHASE", "PHASE-EQ", "PHASE-XX", "PHASE-YY", "PHASE-XY"};
/// User texts of the code kinds.
inline constexpr std::array<std::string_view, 5> kStressUserTexts = {
    "Sp1      : Principal stress 1", "Seq      : Equivalent stress", "SxxRe  : Real part of stress component Sxx",
    "SxxIm   : Imaginary part of stress component Sxx", "PhaSxx: Phase angle in complex plane for Sxx"};
inline constexpr std::string_view kPhaseAngleText = "Phase angle in degrees";

/// The ten fatigue stress components (index 1 to 10).
inline constexpr std::array<std::string_view, 10> kFatigueStressComponents = {"Sp1", "Seq", "Sxx", "Syy", "Szz",
                                                                              "Sxy", "Szx", "Syz", "Sp2", "Sp3"};

/// The long-term stress components by code number (1 ... 10, the order of
/// kFatigueStressComponents): the principal stresses take the signed value at
/// the phase of the largest principal magnitude (principal 1, 2 or 3), the
/// others the amplitude of their measure over the phase (principal 0).
struct LongTermComponentCode {
    int32_t number;
    std::string_view code;
    int32_t principal;
};
inline constexpr std::array<LongTermComponentCode, 10> kLongTermComponentCodes = {{
    {1, "Sp1", 1},
    {2, "Seq", 0},
    {3, "Sxx", 0},
    {4, "Syy", 0},
    {5, "Szz", 0},
    {6, "Sxy", 0},
    {7, "Szx", 0},
    {8, "Syz", 0},
    {9, "Sp2", 2},
    {10, "Sp3", 3},
}};

/// Nested phase search: levels, point count and phase step of each level.
struct PhaseGrid {
    int32_t levels = 0;
    std::array<int32_t, 8> counts{};
    std::array<float, 8> steps{};
};
/// The grid of the check loops: 5 levels, (36, 3, 3, 4, 1) points, steps of
/// 10, 10/3, 10/9, 10/36 and 10/36 degrees (2 pi taken as 6.2831855).
PhaseGrid StandardPhaseGrid();

/// Largest magnitude over the wave phase of the chosen principal stress
/// (mode 1: complex tensor of 12 reals; mode 0: real tensor of 6 reals,
/// evaluated once).  With the weld-normal-line flag the sector test picks the
/// principal stress; no principal direction inside the sector gives 0.
void KBPRMX(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees, std::span<const float, 3> wnl,
            std::span<const float> tensor, float& magnitude, std::span<float, 3> principal,
            std::span<double, 9> cosines, float& phase, int32_t& index, int32_t& status);
/// The same search without the principal directions at the phase found (the same magnitude,
/// principal stresses, phase and index), for callers that do not use them.
void KBPRMX(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees, std::span<const float, 3> wnl,
            std::span<const float> tensor, float& magnitude, std::span<float, 3> principal, float& phase,
            int32_t& index, int32_t& status);
/// The magnitude, phase and index of KBPRMX alone (the same numbers), for callers that use
/// neither the principal stresses nor their directions.
void LargestPrincipalMagnitude(int32_t wnl_flag, int32_t mode, const PhaseGrid& grid, float sector_degrees,
                               std::span<const float, 3> wnl, std::span<const float> tensor, float& magnitude,
                               float& phase, int32_t& index, int32_t& status);

/// LargestPrincipalMagnitude of several complex tensors (mode 1) without a weld normal line, the
/// independent searches overlapped: magnitudes[i] and phases[i] of tensors[i] (the index is 1
/// wherever a magnitude is found); a search that finds none gives the magnitude -1 and leaves the
/// phase. The phases are those of one call each; so are the magnitudes, except that of a plane
/// tensor: |Sp1| of the closed form at the phase found, where one call solves the general cubic
/// (within a unit of the last float digit).
/// The form of the side-by-side searches: the fastest the processor has, or the portable one
/// (pairs of doubles), the same numbers.
enum class LaneForm { kFastest, kPortable };
void LargestPrincipalMagnitudes(const PhaseGrid& grid, std::span<const std::array<float, 12>> tensors,
                                std::span<float> magnitudes, std::span<float> phases,
                                LaneForm form = LaneForm::kFastest);

/// What the phase searches of check points with a weld normal line found: the points (bit n - 1,
/// n from 1 to 32) that carry stress, and those where a search found a magnitude of the size of
/// their stress. A point that carries stress but never had such a magnitude had no principal
/// stress in the sector at any phase searched (where the sector holds a principal stress of zero,
/// the solver's rounding leaves a few units of the last digit: that is no magnitude either).
struct SectorWatch {
    std::uint32_t stressed = 0, held = 0;
    void Note(int32_t point, std::span<const float> tensor, float magnitude) {
        if (point < 1 || point > 32) return;
        const std::uint32_t bit = 1u << (point - 1);
        float largest = 0.0f;
        for (float v : tensor) largest = std::max(largest, std::fabs(v));
        if (largest > 0.0f) stressed |= bit;
        if (magnitude > 1.0e-5f * largest) held |= bit;
    }
    std::uint32_t Missed() const { return stressed & ~held; }
};

/// Largest magnitude over the wave phase of the von Mises stress ("Seq") or
/// of one component ("Sxx" .. "Syz").  In mode 0 a component keeps its sign,
/// and with the static flag the first direction and frequency also give the
/// same measure of the static tensor.
void KBCMMX(int32_t outer, int32_t inner, std::string_view code, int32_t mode, const PhaseGrid& grid, bool static_flag,
            std::span<const float> tensor, std::span<const float, 6> static_tensor, float& value, float& phase,
            float& static_value, int32_t& status);

/// Static reduction factor of a check point from its static tensor, the
/// stress range and the compression and tension limit factors.
float KBSRFC(std::span<const float, 6> static_tensor, float range, float fc, float ft);

}  // namespace kalbro::fatigue
