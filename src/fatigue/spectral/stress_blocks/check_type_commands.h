// The commands of the deterministic side of the fatigue check: the choice of the check type and
// stress-block method (SELECT FATIGUE-CHECK-TYPE), the stress-block defaults (DEFINE of the SBM
// default parameters and the number of stress blocks), the deterministic load dialogs that store
// nothing, and the getters through which the stress-block code reads the defaults.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// The stress-block method texts, in the order of the menu items "+Wei", "+Dam", "+Str", "+Max",
/// "+Equ".
inline constexpr std::array<std::string_view, 5> kStressBlockMethods = {
    "Weibull Combination", "Stress Block Damage Combination", "Stress Block Load Combination",
    "Stress Block Max Stress", "Stress Block Equivalent Stress"};

/// SELECT FATIGUE-CHECK-TYPE: a stress-block method writes "SBM_DETERMINISTIC" and the method,
/// "Sel+Fat+Sto+Acc" writes "STOCHASTIC" and "NONE"; both print the two "is set to" lines.
/// Status 0; 1 for another action (the illegal-callback message) or without a model database.
void KBCLCOM(std::span<char> action, int& status);

/// The dialogs "SBM Default Parameters" ("+SDP") and "SBM Number of stress blocks" ("+NSB").
void KBSBMDefPar(std::span<char> action, int& status);

/// The deterministic load, load-factor and load-combination dialogs: every action is accepted
/// and nothing is stored.
void KBDTRF(std::span<char> action, int& status);

/// "NUM STRESS BLCKS", "WEIBULL SHAPE PA" and "WEIBULL NUM CYCLE" of the model.
void KBNSBK(std::int32_t& value);
void KBDWSH(float& value);
void KBDWNC(float& value);

}  // namespace kalbro::fatigue
