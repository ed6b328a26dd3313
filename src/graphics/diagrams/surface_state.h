// The surface level: its state, the entry of its routines, the routines that turn scattered or
// irregular data into a regular matrix, the viewing direction and axis scales, and the view that
// fits the data box into the plot box. Matrices are nx x ny reals, x varying fastest.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::diagrams {

enum SurfaceRoutine : std::int32_t {
    kPLOMA3 = 700,
    kPLOCON = 740,
    kM3TRN = 706,
    kM3LIN = 708,
    kAXIS3 = 710,
    kM3GRID = 713,
    kVUANG = 723,
    kVUAND = 724,
    kVUSCA = 725,
    kPTSMAT = 730,
    kIRRMAT = 731
};

struct SurfaceState {
    bool initialised = false;
    bool viewValid = false;
    std::int32_t viewKind = 0;  // 0 not set, 2 default parallel, 3 perspective, 4 parallel by angles
    std::array<float, 3> viewing{1.0f, -1.0f, 1.0f};
    std::array<float, 3> scales{1.0f, 1.0f, 1.0f};
    std::array<bool, 3> scaleGiven{};
    bool parallel = true;
    kernel::Matrix transformation{};
    std::array<float, 4> eye{};  // w, x, y, z
    float fitScale = 1.0f;
    bool surfacePresent = false;
    std::array<std::int32_t, 2> radii{2, 2};
    float exponent = 2.0f;
    std::int32_t lineCode = 1;
    // The grid of the last surface and its drawing state.
    std::int32_t nx = 0, ny = 0;
    float x0 = 0.0f, y0 = 0.0f, dx = 1.0f, dy = 1.0f;
    float zLow = 0.0f, zHigh = 1.0f, zStep = 0.2f;
    float baseLevel = 0.0f, tolerance = 0.0f;
    bool hiddenLines = true;
    std::int32_t option = 0;  // 0 both sides, 1 from above, 2 from below
    std::array<bool, 2> skirts{};
    std::array<float, 3> lastPoint{};
    std::int32_t lastCode = 0;
};

// The transition table: what a pen step from a point of code p to one of code c draws, by option.
std::int32_t Transition(std::int32_t option, std::int32_t p, std::int32_t c);

SurfaceState& Surface();
void ResetSurfaceLevel();

// The entry of every surface routine (the twin of GLVENT); the exit is GLVEXI.
void GSFENT(std::int32_t routine);
// Builds the view for the ranges of diagram axes 1 to 3.
void GSFVEW();

void PTSMAT(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::int32_t n,
            std::span<float> matrix, std::int32_t nx, std::int32_t ny, std::span<float> work, float xmin, float xmax,
            float ymin, float ymax);
void IRRMAT(std::span<const float> x, std::int32_t nxi, std::span<const float> y, std::int32_t nyi,
            std::span<const float> input, std::span<float> matrix, std::int32_t nx, std::int32_t ny,
            std::span<std::int32_t> intervals, float xmin, float xmax, float ymin, float ymax);
void VUAND(float azimuth, float elevation, float p);
void VUANG(float azimuth, float elevation, float p);
void VUSCA(float factor, std::int32_t axis);
void M3TRN();
// The hidden-line grid surface of a matrix; the work array holds two bits per node.
void PLOMA3(std::span<const float> matrix, std::int32_t nx, std::int32_t ny, float xmin, float xmax, float ymin,
            float ymax, std::span<std::int32_t> work, std::int32_t nw);
// The contour lines of a matrix at the levels zlo, zlo + dz, ... zhi in the plot area, labelled
// with their values where the lines are straight enough and not crowded.
void PLOCON(std::span<const float> matrix, std::int32_t nx, std::int32_t ny, float zlo, float zhi, float dz,
            std::int32_t lineCode, std::span<std::int32_t> work, std::int32_t nw);
// The visibility code of a point over the last surface: 0 hidden, 1 from above, 2 from below.
std::int32_t GSFVIS(std::span<const float> matrix, float x, float y, float z);
// The hidden-line pen to (x, y, z): (i, j) the grid node of the point, or i = 0 for a free point;
// line code 0 moves.
void GSFSEG(std::span<const float> matrix, std::span<const std::int32_t> work, float x, float y, float z,
            std::int32_t i, std::int32_t j, std::int32_t lineCode);
// Wall facing flags (walls x = xmin, x = xmax, y = ymin, y = ymax): 1 when the viewer sees the
// wall's inner face; all 0 when compute is false.
void GSFWAL(const std::array<float, 4>& ranges, bool compute, std::array<std::int32_t, 4>& flags);
// Grid lines on the walls of the data box, with hidden-line removal against the last surface:
// mode bits 0..3 select walls 1..4 (none means all), 32 the back walls only, 64 the front walls
// only; per direction n lines per label step (n < 0 on a logarithmic division).
void M3GRID(std::int32_t mode, std::int32_t nxLines, std::int32_t nyLines, std::int32_t nzLines, std::int32_t option,
            std::int32_t skirts, std::span<const float> matrix, std::int32_t nx, std::span<const std::int32_t> work);
// A 3-D line from the last pen point over the last surface, with hidden-line removal.
void M3LIN(float x, float y, float z, std::int32_t lineCode, std::span<const float> matrix, std::int32_t nx,
           std::span<const std::int32_t> work);
// Makes axis |axis| (1 x, 2 y, 3 z) current on the box edge that faces the viewer (negative: the
// opposite edge) and draws its line and ticks; the diagram level's label and title routines then
// draw in the plane of that edge.
void AXIS3(std::int32_t axis);
std::int32_t GSFGET(std::span<const std::int32_t> work, std::int32_t i, std::int32_t j);
void GSFPUT(std::span<std::int32_t> work, std::int32_t i, std::int32_t j, std::int32_t code);

}  // namespace kalbro::graphics::diagrams
