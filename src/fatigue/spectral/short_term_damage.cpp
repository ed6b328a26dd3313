#include "fatigue/spectral/short_term_damage.h"

namespace kalbro::fatigue {

void KBMDIR(const DirectionalMomentsRun&, const DirectionalMomentsInput&, DirectionalMomentsOutput& out) {
    out.status = -1;
}

namespace {
bool g_wide_band = false;
}

void SetWideBandCorrection(bool on) { g_wide_band = on; }
bool WideBandCorrection() { return g_wide_band; }

std::size_t SnLayoutOf(std::span<const float, 10>) { return 0; }

void KBDAMD(float, float, float, float, std::string_view, std::span<const float, 10>, float& damage,
            std::int32_t& status) {
    damage = 0.0f;
    status = -1;
}

}  // namespace kalbro::fatigue
