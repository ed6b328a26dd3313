#include "frame/display_shape.h"

namespace kalbro::frame {

void GTCSHP(std::string_view, std::string_view, std::string_view, float, float factor, float phase, std::string_view,
            std::span<std::int32_t, 2> shapeResult, std::span<float, 2> scaleResult, std::int32_t& status) {
    shapeResult[0] = 0;
    shapeResult[1] = -1;
    scaleResult[0] = factor;
    scaleResult[1] = phase;
    status = 0;
}

void GETXTR(std::int32_t, std::string_view, std::string_view, std::int32_t, std::span<float>, std::int32_t& count,
            std::int32_t& status) {
    count = 0;
    status = 1;
}

void XTRDIS(std::int32_t, std::int32_t, std::span<float>, std::span<float>, std::int32_t& count, std::int32_t& status) {
    count = 0;
    status = -2;
}

void XTRFRC(std::int32_t&, std::int32_t, std::span<float>, std::span<float>, std::int32_t& count,
            std::int32_t& status) {
    count = 0;
    status = -1;
}

void ResetDisplayShape() {}

}  // namespace kalbro::frame
