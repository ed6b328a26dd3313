#include "fatigue/check/run_driver.h"

namespace kalbro::fatigue {

void KBRUND(std::int32_t& status) { status = 1; }

std::array<std::string, 6> RunSpectrumKinds(std::span<const std::string>) {
    std::array<std::string, 6> kinds;
    kinds.fill(std::string(20, ' '));
    return kinds;
}

std::string_view CheckPointLocationText(std::string_view) { return {}; }
std::string_view ElementTypeLabel(std::int32_t) { return {}; }

}  // namespace kalbro::fatigue
