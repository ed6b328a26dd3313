// The pie of the diagram level: its values, cumulative angles and percentages, and the options of
// its segments and label boxes with their defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalbro::graphics::diagrams {

struct PieState {
    std::int32_t optionState = 0;  // 0 never set, 1 defaults, 2 reset by DEF
    std::int32_t n = 0;
    std::array<float, 31> c{};  // cumulative angles, signed by their values
    std::array<float, 30> values{}, percent{};
    std::array<std::int32_t, 3> autoFormat{};
    std::int32_t inside = 1;
    bool rotate = false;
    float explode = 0.0f;
    float boxDistance = 0.5f;
    std::int32_t arrow = 1;
    std::int32_t angleMode = 1;
    float angleR = 0.0f;  // radians
    bool justify = false;
    float justifyDistance = 0.0f;
    bool showData = false;
    std::string dataText = " ";
    bool showPercent = true;
    std::string percentText = "%";
    std::string preText = " ";
    std::int32_t textColour = -1, boxFill = 0, frameColour = -1;
    bool fillBox = true, frameBox = true, sum = false;
    std::int32_t outline = -1;
    std::array<float, 2> pieDistance{1.0f, 1.0f};
    std::int32_t arrowColour = -1;
    bool segmentBlanking = true;
    std::array<std::int32_t, 3> dataFormat{0, 0, 0};
    std::array<std::int32_t, 3> percentFormat{2, 3, 1};
    std::int32_t textJustify = 2;
    std::int32_t arrowLengthMode = 0;
    std::array<float, 2> arrowLengths{};
    float arrowSize = 0.3f;
    std::int32_t boxWidthMode = 0;
    float commonWidth = 0.0f;
    std::int32_t boxPosition = 0;
};

PieState& Pie();
void ResetPieLevel();

}  // namespace kalbro::graphics::diagrams
