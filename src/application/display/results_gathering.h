// The fatigue results of one run gathered for the result display, and the window of the model in
// the connected results file (with the distinct shell thicknesses and the material key
// information the value lists use).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::application {

// What the model scan keeps for the program run.
struct ModelExtent {
    std::array<float, 6> box{1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
    std::vector<float> thicknesses;
    std::array<int, 3> materialKeys{};
    std::int32_t materialRecords = 0;
    std::int32_t materialCompanion = 0;
    float dx = 0.0f, dy = 0.0f, dz = 0.0f, diagonal = 0.0f;
    std::array<float, 3> centre{};
    std::int32_t nodes = 0;
};
const ModelExtent& TheModelExtent();

// The window (x low, x high, y low, y high, z low, z high): the cube round the centre of the
// nodes' box whose edge is the box's diagonal. Status 0, 1 no node found, or the status of a
// failed read of the results file (window untouched).
void KBMEXT(std::span<float, 6> window, std::int32_t& status);

// The results of the run drawn record by record (KBRDSP); `text`, `flag` and `option` have no
// effect. Range kind "ABOVE", "BELOW" or "BETWEEN". Status 0, -1 nothing displayable, 2 no
// memory, or the status of the record drawing.
void KBPCCR(std::string_view runName, std::string_view text, std::int32_t flag, std::int32_t positionCode,
            std::int32_t parameterCode, bool elementLabels, bool nodeLabels, std::int32_t option, float lower,
            std::string_view rangeKind, float upper, std::span<const std::int32_t, 2> shape, std::int32_t& status);

}  // namespace kalbro::application
