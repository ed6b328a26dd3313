/*
 * Fetches a named function's control data or points from the common directory and reduces angles
 * to one turn. Both readers switch directory under a guard, pass full-size buffers to the fetch
 * routine and cut them to the count it returns.
 */
#include "response_statistics/tables/function_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/command_frame.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {
constexpr std::int32_t kMostParameters = 20;
constexpr std::int32_t kMostFunctionPoints = 1001;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

bool ReadFunctionControl(std::string_view name, FunctionControl& control) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> parameters(kMostParameters, 0.0f);
    std::int32_t count = kMostParameters, st = 0;
    environment::EFFUNA("GET", support::PadBlank(name, 8), type, texts, 72, scales, count, parameters, st);
    if (st != 0) return false;
    control.type = std::string(support::TrimBlank(type));
    // Clamping keeps an odd count from growing the vector past the 20 places provided or turning
    // negative in the cast.
    parameters.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kMostParameters)));
    control.parameters = std::move(parameters);
    return true;
}

bool ReadFunctionPoints(std::string_view name, std::vector<float>& x, std::vector<float>& y) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    x.assign(kMostFunctionPoints, 0.0f);
    y.assign(kMostFunctionPoints, 0.0f);
    std::int32_t n = 0, st = 0;
    fatigue::WVFUNG(support::TrimBlankRight(name), n, x, y, st);
    // The vectors are not cut on failure, so test the result before using their sizes.
    if (st != 0) return false;
    x.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, kMostFunctionPoints)));
    y.resize(x.size());
    return true;
}

float NormalisedRadians(float radians) {
    // fmod keeps the sign of its argument: -1 stays -1 and becomes about 5.283 below.
    float r = std::fmod(radians, kTwoPi);
    if (r < 0.0f) r += kTwoPi;
    return r;
}

}  // namespace kalbro::response_statistics
