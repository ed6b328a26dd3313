/*
 * Sets the angle and justification of texts for the kernel. In mode 0 both end points go through
 * USRWIN first, so the angle is that of the line as transformed and not as given in user
 * coordinates.
 */
#include "graphics/drawing/text_angle.h"

#include <cmath>
#include <numbers>

#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drawing {

void DWSTXA(std::span<const float, 6> points, std::int32_t mode, float& angle, float horizontal, float vertical) {
    if (mode == 0) {
        float x1 = 0.0F, y1 = 0.0F, z1 = 0.0F, x2 = 0.0F, y2 = 0.0F, z2 = 0.0F;
        kernel::USRWIN(points[0], points[1], points[2], x1, y1, z1);
        kernel::USRWIN(points[3], points[4], points[5], x2, y2, z2);
        const float dx = x2 - x1, dy = y2 - y1;
        angle = dx == 0.0F && dy == 0.0F ? 0.0F : std::atan2(dy, dx) * 180.0F / std::numbers::pi_v<float>;
        // Texts stay readable: a line running leftwards gets the opposite direction.
        if (angle > 90.0F) angle -= 180.0F;
        // With both tests a line at 135 degrees gets -45 and one at -135 gets 45, while exactly 90
        // and -90 stay as they are. A given angle is not folded.
        if (angle < -90.0F) angle += 180.0F;
    }
    kernel::CROTAD(angle);
    kernel::CJUST(horizontal, vertical);
}

}  // namespace kalbro::graphics::drawing
