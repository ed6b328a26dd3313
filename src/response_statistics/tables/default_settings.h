// The response-statistics settings of a new model: body name, display identification of the
// response plots, sea-state duration, smoothing and averaging options, contour levels, and the
// per-directory arrays (frequency ranges, characteristic lengths, forward speeds, return
// periods, long-term probability levels).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::response_statistics {

enum class DefaultKind { kText, kInteger, kReal, kIntegerArray, kRealArray };

// One setting: key, kind, and its default (text, integer or real; arrays as their values).
struct DefaultSetting {
    std::string_view key;
    DefaultKind kind;
    std::string_view text;
    std::int32_t integer;
    float real;
    std::span<const std::int32_t> integers;
    std::span<const float> reals;
};

// The stored key of a wave-direction display setting by the ident of its replay value ("WavDir",
// "WavDi1" ... "WavDi4": "DISPLAY ID WDir", "DISPLAY ID WDi1" ...; the vectors "MWavDir",
// "MWavDi5", "MWavDi6": "DISPLAY ID MWDir" ...): the setting names "DISPLAY ID WavDir" ... share
// their first sixteen characters, and keys hold sixteen. An empty key for another ident.
constexpr std::string_view DisplayDirectionKey(std::string_view ident) {
    if (ident == "WavDir") return "DISPLAY ID WDir";
    if (ident == "WavDi1") return "DISPLAY ID WDi1";
    if (ident == "WavDi2") return "DISPLAY ID WDi2";
    if (ident == "WavDi3") return "DISPLAY ID WDi3";
    if (ident == "WavDi4") return "DISPLAY ID WDi4";
    if (ident == "MWavDir") return "DISPLAY ID MWDir";
    if (ident == "MWavDi5") return "DISPLAY ID MWDi5";
    if (ident == "MWavDi6") return "DISPLAY ID MWDi6";
    return {};
}

// The idents of the values a display stores for its replay, in replay order (30).
std::span<const std::string_view> ReplayIdents();
// The setting a replay value is stored under: "DISPLAY ID " and the ident, or the direction key
// above for the idents whose setting names would share their first sixteen characters.
std::string ReplaySettingKey(std::string_view ident);

// The 46 settings in the order of their definition: 8 texts, 16 integers, 12 reals, 6 integer
// arrays and 4 real arrays. The integer default of "SCRATCH RIF" is the caller's value; the
// table holds 0 there.
std::span<const DefaultSetting> ResponseStatisticsSettings();

// The calls RSKEYS makes. Start-up uses the settings store and the environment defaults;
// tests replace single entries to make one definition fail. A null entry handed to
// InstallDefaultSettingServices takes the standard routine.
struct DefaultSettingServices {
    void (*environmentDefaults)(std::int32_t& status) = nullptr;
    void (*defineText)(std::string_view key, std::string_view value, std::string_view reset,
                       std::int32_t& status) = nullptr;
    void (*defineInteger)(std::string_view key, std::int32_t value, std::string_view reset,
                          std::int32_t& status) = nullptr;
    void (*defineReal)(std::string_view key, float value, std::string_view reset, std::int32_t& status) = nullptr;
    void (*writeIntegers)(std::string_view key, std::int32_t count, std::span<const std::int32_t> values,
                          std::int32_t start, std::int32_t& status) = nullptr;
    void (*writeReals)(std::string_view key, std::int32_t count, std::span<const float> values, std::int32_t start,
                       std::int32_t& status) = nullptr;
};
DefaultSettingServices StandardDefaultSettingServices();
// The table in use.
const DefaultSettingServices& Services();
void InstallDefaultSettingServices(const DefaultSettingServices& services);

// Installs the environment defaults, then the 46 settings in table order: scalars are defined
// with their default and a blank reset flag unless the key exists (a changed value stays),
// arrays are written from position 1 (created when missing). scratchRif is the default of
// "SCRATCH RIF" (model initiation passes 14). Status 0 when every setting was defined, the
// status of the environment defaults when they fail (nothing of its own is defined then), 1 at
// the first refused definition (the settings after it are not defined).
void RSKEYS(std::int32_t scratchRif, std::int32_t& status);

}  // namespace kalbro::response_statistics
