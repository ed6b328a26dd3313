/*
 * Turns the kernel's window and viewport into one scale and offset per axis, held in a single
 * process-wide object.
 */
#include "graphics/drivers/hidden_line_scale.h"

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::drivers {

HiddenLineScale& HiddenLineScales() {
    static HiddenLineScale scales;
    return scales;
}

void GWVSCL() {
    const kernel::TransformState& t = kernel::Transform();
    float scale[3], offset[3];
    for (int axis = 0; axis < 3; ++axis) {
        const auto i = static_cast<std::size_t>(axis);
        scale[axis] = t.viewportSize[i] / t.windowSize[i] * 1000.0f;
        // The window centre lands on the viewport centre: viewport size 1, centre 0.5 and window
        // size 2, centre 1 give scale 500, offset 0.
        offset[axis] = t.viewportCentre[i] * 1000.0f - t.windowCentre[i] * scale[axis];
    }
    HiddenLineScale& s = HiddenLineScales();
    s = {scale[0], offset[0], scale[1], offset[1], scale[2], offset[2]};
}

}  // namespace kalbro::graphics::drivers
