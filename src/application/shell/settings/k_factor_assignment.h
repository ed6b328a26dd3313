// ASSIGN FATIGUE-ELEMENT K-FACTORS and STRESS-TYPE-K-FACTORS: the stress concentration factors
// of the selected elements, the product of five component factors per stress type, stored in
// MEM.KFC (axial, bending, shear).
#pragma once

#include <array>
#include <span>

namespace kalbro::application {

// Kept for the program run: the component values last read or shown, and whether each dialog
// (plain, stress-type) has not been opened yet.
struct KFactorState {
    std::array<float, 5> plain{1.0f, 1.5f, 1.0f, 1.0f, 1.0f};
    std::array<float, 15> stressType{1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f, 1.0f,
                                     1.0f, 1.0f, 1.0f, 1.5f, 1.0f, 1.0f, 1.0f};
    std::array<bool, 2> notOpened{true, true};
    std::array<char, 8> name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
KFactorState& TheKFactorState();

// The callback of the two K-factor dialogs ("+STy" marks the stress-type one): dialog opening,
// element name update, Select, Show (handed to the print command KBPRIU), and OK or Apply
// ("+Acc"), which assigns. Status 0 done, 1 refused (message issued).
void KBMSCF(std::span<char> action, int& status);

}  // namespace kalbro::application
