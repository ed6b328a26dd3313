// The environment settings of a new model (SN-curve society and group, rainflow options,
// tolerances, gravity, water density, display identification) and their installer EFDFLT.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

enum class SettingKind { kText, kInteger, kReal };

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

}  // namespace kalbro::environment
