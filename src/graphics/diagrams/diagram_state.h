// The diagram state: pages, axes with their derived scales, the current axis, the annotation
// options, the undefined marker, the curve, bar, hatch and legend values. One record, owned by the
// diagram level; the level stack itself is the kernel's (its entry state).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::diagrams {

struct CurrentAxis {
    std::int32_t axis = 0;  // 0 none, 1 x, 2 y
    std::int32_t side = 0;  // 1, 2, or 0 when placed at the pen
    float sign = 0.0f;      // tick direction
    std::array<float, 2> along{}, across{}, origin{};
    float start = 0.0f, end = 0.0f, step = 0.0f, firstTick = 0.0f;
    float length = 0.0f, firstDistance = 0.0f, spacing = 0.0f;
    std::int32_t count = 0;
    float offset = 0.0f;  // outward offset from the axis line
    // An axis of a surface box: drawn in its own frame (along x, across y), which the frame
    // matrix maps into the plot box.
    bool framed = false;
    kernel::Matrix frame{};
};

struct DiagramState {
    bool initialised = false;
    bool sharedInitialised = false;  // pages, axes and stack set by the diagram or the surface level
    std::array<float, 3> pageLow{}, pageHigh{};
    std::array<bool, 3> pageChanged{};
    std::array<float, 3> start{}, end{}, step{};
    std::array<bool, 3> defined{}, changed{};
    std::array<float, 2> scale{}, offset{}, firstTick{}, spacing{}, firstDistance{};
    std::array<std::int32_t, 2> tickCount{};
    bool scalesValid = false;
    kernel::Matrix pageMatrix{};
    CurrentAxis current;
    std::array<std::array<float, 2>, 2> savedOffset{};  // [axis - 1][side - 1]
    std::array<std::array<bool, 2>, 2> drawnOnSide{};
    std::array<std::int32_t, 3> axisMap{1, 2, 3};
    std::array<std::int32_t, 3> annotation{};
    float undefined = 1.0e30f;
    float small = 1.0e-6f;
    std::int32_t axisLineCode = 1;
    float markerFactor = 0.3f;
    // Hatch pattern and spacings (millimetres).
    std::int32_t k1 = 1, k2 = 0;
    float q1 = 0.0f, q2 = 0.0f;
    float hatchSpacing = 2.0f, markerHatchSpacing = 0.3f;
    float titleFactor = 1.0f;
    // Pie centre and radius in page units.
    float pieX = 0.5f, pieY = 0.5f, pieRadius = 0.35f;
    // The blanked areas: stored and counted; blanking itself stays off.
    bool blanking = false;
    std::array<float, 1000> poolX{}, poolY{};
    std::int32_t pointsUsed = 0, areaCount = 0;
    std::array<std::int32_t, 100> areaKind{}, areaFirst{}, areaPoints{};
    std::array<bool, 100> areaActive{};
    bool overflowReported = false;
};

DiagramState& Diagram();
// Back to the state at program start (the next entry initialises again).
void ResetDiagramLevel();

// The frame shared by every diagram routine.
void GLVENT(std::int32_t routine);
void GLVEXI();
void GLVARG(std::int32_t argument);
void GLVINI();
void GCALBY(kernel::ErrorRecord& record);
// 1-based index of the keyword the option selects, 0 for none.
std::int32_t GKWMAT(const char* const* keywords, std::int32_t count, std::int32_t width, std::string_view option);
// Raises an error in the name of the innermost diagram routine.
void RaiseError(std::int32_t code, std::int32_t value);
// The kernel's range check of an argument of the innermost diagram routine.
std::int32_t CheckArgument(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t argument);

// Puts the diagram level's error trace in the kernel's services.
void InstallDiagramEntries();

}  // namespace kalbro::graphics::diagrams
