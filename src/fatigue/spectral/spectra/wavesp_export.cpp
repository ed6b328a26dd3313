// The exported spectrum routine for C and Fortran callers.
#include "fatigue/spectral/spectra/wavesp.h"

#include <span>

#include "fatigue/spectral/spectra/wave_spectra.h"

namespace {

// Both exported names forward here, so the argument checks and the catch exist once. C++
// exceptions must not unwind into C or Fortran callers, hence noexcept with a catch-all inside.
void wavesp_entry(const int32_t* code, const int32_t* n, const float* omega, float* s, float* hs, float* period,
                  float* alpha, float* omega_p, const float* wind_speed, const float* gamma, const float* sigma_a,
                  const float* sigma_b, const float* g, int32_t* status) noexcept {
    // Without a status word there is nowhere to report a failure, so the call ends with nothing
    // written.
    if (status == nullptr) return;
    // The order matters: n is tested before *n is read. omega and s are required only for a
    // positive count, so a call with *n = 0 may pass null for both.
    if (code == nullptr || n == nullptr || hs == nullptr || period == nullptr || alpha == nullptr ||
        omega_p == nullptr || wind_speed == nullptr || gamma == nullptr || sigma_a == nullptr || sigma_b == nullptr ||
        g == nullptr || (*n > 0 && (omega == nullptr || s == nullptr))) {
        *status = kalbro::fatigue::kWavespInvalidArgument;
        return;
    }
    try {
        // A negative *n converted directly would become a huge size, so it gives empty spans.
        // WAVESP still receives *n unchanged.
        const std::size_t count = *n > 0 ? static_cast<std::size_t>(*n) : 0;
        std::span<const float> w(omega, count);
        std::span<float> out(s, count);
        kalbro::fatigue::WAVESP(*code, *n, w, out, *hs, *period, *alpha, *omega_p, *wind_speed, *gamma, *sigma_a,
                                *sigma_b, *g, *status);
    } catch (...) {
        *status = kalbro::fatigue::kWavespNoMemory;
    }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void WAVESP(const int32_t* code, const int32_t* n, const float* omega, float* s,
                                                   float* hs, float* period, float* alpha, float* omega_p,
                                                   const float* wind_speed, const float* gamma, const float* sigma_a,
                                                   const float* sigma_b, const float* g, int32_t* status) {
    wavesp_entry(code, n, omega, s, hs, period, alpha, omega_p, wind_speed, gamma, sigma_a, sigma_b, g, status);
}

// The lower-case name with a trailing underscore is the symbol many Fortran compilers generate for
// a call to WAVESP.
__attribute__((visibility("default"))) void wavesp_(const int32_t* code, const int32_t* n, const float* omega, float* s,
                                                    float* hs, float* period, float* alpha, float* omega_p,
                                                    const float* wind_speed, const float* gamma, const float* sigma_a,
                                                    const float* sigma_b, const float* g, int32_t* status) {
    wavesp_entry(code, n, omega, s, hs, period, alpha, omega_p, wind_speed, gamma, sigma_a, sigma_b, g, status);
}

}  // extern "C"
