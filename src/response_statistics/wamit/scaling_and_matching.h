// Scaling of WAMIT's non-dimensional results, the unit helpers, and the matching of a wave
// heading and frequency read from a WAMIT file to a result reference of the conversion.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics::wamit {

// Value of F(1) for an unknown key or quantity, or before the constants are set.
inline constexpr float kNoFactor = -999999.0F;

// Sets the scaling constants: water density, characteristic length, wave amplitude, gravity
// and reference volume. Called once per conversion, before any reader.
void RWDIMI(float density, float charLength, float amplitude, float gravity, float volume);
// Factors of a quantity for a conversion key ("WAMIT-TO-DIM", "WAMIT-TO-HYDREL",
// "DIM-TO-HYDREL", "HYDREL-TO-DIM"). F(1) is -999999.0 for an unknown key or quantity; the
// elements a quantity does not name keep their values. omega is used by ADDED-DAMP and VELOCITY.
void RWDIMF(std::string_view key, std::string_view quantity, float omega, std::array<float, 3>& f);
// Forgets the constants (as at the start of the process).
void ScalingForget();

// Degrees and radians: "R2D" or "D2R"; 0 for any other key.
float RWANGL(std::string_view key, float value);
// Circular frequency of a wave period, 0 when |period| is not above 2^-24.
float RWOMEG(float period);

// The first-order result references of the conversion: headings (radians) and circular
// frequencies in the order they were met, and the reference number of each pair.
struct FirstOrderReferences {
    std::vector<float> headings;
    std::vector<float> frequencies;
    std::vector<int> table;  // (heading j, frequency k) at (j - 1) * nf + (k - 1)

    int HeadingCount() const { return static_cast<int>(headings.size()); }
    int FrequencyCount() const { return static_cast<int>(frequencies.size()); }
    // Reference of heading j and frequency k (1-based); 0 outside the table.
    int At(int j, int k) const;
    void Clear();
};
// The references of the current conversion (rebuilt by every conversion).
FirstOrderReferences& CurrentReferences();

// Position of a value in a list within the tolerance. Monotonic lists are searched by the
// tolerant bisection, others linearly (first value within the tolerance). Mode 1 first takes a
// value below the tolerance as the zero-frequency slot (count + 1) or, when negative, the
// infinite-frequency slot (count + 2). Status 0 on a match, -1 otherwise; no message.
void RWLOOK(float value, std::span<const float> list, int count, float tolerance, int mode, int& index, int& status);

// Result reference of a heading (radians) and a frequency (rad/s): mode 0 both, mode 1 the
// heading only, any other mode the frequency only. Status 0 on a match; -1 with a level-2
// message when nothing matches; 1 (reference 0, no message) for a frequency in the zero- or
// infinite-frequency slot, for which no result reference exists.
void RWMTCH(int mode, float heading, float frequency, int& reference, float headingTolerance, float frequencyTolerance,
            int& status);

// Whether a mode number is translational (mode mod 6 is 1, 2 or 3).
inline bool Translational(int mode) {
    const int m = ((mode % 6) + 6) % 6;
    return m >= 1 && m <= 3;
}

}  // namespace kalbro::response_statistics::wamit
