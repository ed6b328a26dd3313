// The application's own settings of a new model, with their defaults, and the installation of
// the environment defaults, the built-in SN curves and the standard scatter diagrams.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::application {

enum class SettingKind { Text, Real, Integer };

struct ApplicationSetting {
    const char* key;
    SettingKind kind;
    const char* text;
    float real;
    std::int32_t integer;
    bool reset;
};

struct ApplicationArray {
    const char* key;
    std::span<const float> values;
};

// The 98 single settings in their order of definition.
std::span<const ApplicationSetting> ApplicationSettings();
// The seven real arrays in their order of storing.
std::span<const ApplicationArray> ApplicationRealArrays();
// "KALBRO ELEMENTS": 200 entries, entry k holds k for the supported element types.
std::span<const std::int32_t> SupportedElementTable();

// Installs the settings of a new model; the status is that of the last call.
void KBINCO(std::int32_t& status);

}  // namespace kalbro::application
