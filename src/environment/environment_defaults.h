// The environment settings of a new model (SN-curve society and group, rainflow options,
// tolerances, gravity, water density, display identification) and their installer EFDFLT.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

enum class SettingKind { kText, kInteger, kReal };

// The stored key of the setting RAINFLOW NOF STEPS TIME, the number of time steps of the time
// histories: setting keys hold 16 characters, and the first 16 of that name are those of
// RAINFLOW NOF STEPS, the rainflow step exponent, so the count has a key of its own.
inline constexpr std::string_view kTimeHistoryStepsKey = "TIME HIST NSTEPS";

struct EnvironmentSetting {
    std::string_view key;
    SettingKind kind;
    std::string_view text;
    std::int32_t integer;
    float real;
};

// The nineteen settings in the order of their definition: three texts, seven integers, nine
// reals.
std::span<const EnvironmentSetting> EnvironmentSettings();

// Defines every setting with its default and a blank reset option; a key that exists already
// keeps its value. Status 0 when all are defined; 1 at the first definition the settings store
// refuses (the ones before stay defined).
void EFDFLT(std::int32_t& status);

// Defines the time-step count of a model written before it had a key of its own (a key that
// exists keeps its value): the shared value when the model holds time-history load cases, else
// 0. A model without the environment settings is left alone. Status as the settings store's
// definition.
void DefineTimeHistorySteps(std::int32_t& status);

}  // namespace kalbro::environment
