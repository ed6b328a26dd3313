// The routines of the spectral engine that the environment commands call. The environment sits
// below the fatigue folders, so it reaches them through this table, which the program's start-up
// fills; an empty entry reached at run time ends the program as an internal error that names
// the entry.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

struct SpectralServices {
    // Points of a function of FUN: read and store.
    void (*WVFUNG)(std::string_view name, std::int32_t& n, std::span<float> x, std::span<float> y,
                   std::int32_t& status) = nullptr;
    void (*WVFUNN)(std::string_view name, std::int32_t n, std::span<const float> x, std::span<const float> y,
                   std::int32_t& status) = nullptr;
    // Cosine-power spreading weights of relative angles.
    void (*WVSPRW)(std::int32_t power, std::span<float> rel, std::int32_t count, std::span<float> weights,
                   float& sum) = nullptr;
    // Zero-crossing periods and limiting wave heights of the classes of a visual diagram.
    void (*WVHDST)(std::int32_t n, std::int32_t nv, std::int32_t lognormal, std::int32_t nsd, float lc, float cv,
                   float s, float l, float at, float bt, std::span<const float> tv, float& step, std::span<float> tz,
                   std::span<float> hlim) = nullptr;
    // Abscissas converted to periods or wave lengths.
    void (*WVABSC)(std::int32_t code, float depth, std::int32_t n, std::span<float> x, std::span<float> y) = nullptr;
};

// The table in use (environment::Services() is the model directory's table of the same namespace).
const SpectralServices& SpectralServicesTable();
void InstallSpectralServices(const SpectralServices& services);

[[noreturn]] void SpectralEntryMissing(std::string_view name);

// The entry, or the end of the program ("The routine <name> is not installed.") when it is
// empty: SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(name, n, x, y, status).
template <typename F>
F SpectralEntry(F entry, std::string_view name) {
    if (entry == nullptr) SpectralEntryMissing(name);
    return entry;
}

}  // namespace kalbro::environment
