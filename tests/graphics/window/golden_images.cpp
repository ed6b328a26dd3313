/*
 * Flattens a rendered image and its stored PNG to packed RGB bytes, then fails the running test if
 * their sizes differ or too many pixels do.
 */
#include "golden_images.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/png_pictures.h"

namespace kalbro::graphics::window::testing {

namespace {

testing_support::Picture PictureOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    testing_support::Picture p;
    p.width = image.width();
    p.height = image.height();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = image.constScanLine(y);
        // Qt pads scan lines to a multiple of four bytes, so only the pixel bytes are taken: a
        // width of 5 copies 15 of 16.
        p.rgb.insert(p.rgb.end(), row, row + 3 * image.width());
    }
    return p;
}

}  // namespace

void ExpectLikeGoldenImage(const QImage& image, const std::string& golden, double share, int threshold) {
    const std::string path = std::string(KALBRO_TEST_DATA) + "/graphics/window/" + golden;
    // Comes before the read below, so a new golden picture can be written and read back in one
    // run; only the value 1 writes.
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        image.save(QString::fromStdString(path), "PNG");
    const QImage want(QString::fromStdString(path));
    // A fatal failure here returns from this function only; the calling test goes on.
    ASSERT_FALSE(want.isNull()) << path;
    const testing_support::Picture a = PictureOf(image), b = PictureOf(want);
    ASSERT_EQ(a.width, b.width) << path;
    ASSERT_EQ(a.height, b.height) << path;
    EXPECT_LE(testing_support::DifferingShare(a, b, threshold), share) << path;
}

}  // namespace kalbro::graphics::window::testing
