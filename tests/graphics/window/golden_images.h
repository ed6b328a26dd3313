// Pictures of the window tests compared with the golden pictures of tests/data/graphics/window:
// both read with Qt's image reader, the share of pixels that differ by more than a threshold in
// a channel counted by the common comparison. KALBRO_WRITE_GOLDEN=1 keeps the picture as the new
// golden one.
#pragma once

#include <QImage>
#include <string>

namespace kalbro::graphics::window::testing {

void ExpectLikeGoldenImage(const QImage& image, const std::string& golden, double share = 0.01, int threshold = 48);

}  // namespace kalbro::graphics::window::testing
