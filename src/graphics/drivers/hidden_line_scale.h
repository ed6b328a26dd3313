// The window-to-viewport scale of the hidden-line store: per axis a scale and an offset that put
// a window point on a scale where the viewport's unit range spans 1000 units. Computed from the
// kernel's current window and viewport when a picture begins or a three-dimensional window is
// set while the hidden-line mode is on.
#pragma once

namespace kalbro::graphics::drivers {

struct HiddenLineScale {
    float xScale = 1000.0f, xOffset = 0.0f;
    float yScale = 1000.0f, yOffset = 0.0f;
    float zScale = 1000.0f, zOffset = 0.0f;
};

// The scales that the hidden-line store reads.
HiddenLineScale& HiddenLineScales();

// Computes them from the kernel's transformation state.
void GWVSCL();

}  // namespace kalbro::graphics::drivers
