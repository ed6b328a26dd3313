// Rendered pictures compared with the golden pictures a person looked at: both decoded with
// libpng (when the test is built with KALBRO_HAVE_PNG), and the share of pixels that differ by
// more than a threshold in any channel counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef KALBRO_HAVE_PNG
#include <png.h>
#endif

namespace kalbro::testing_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top
};

// Whether libpng is built in.
inline bool HavePng() {
#ifdef KALBRO_HAVE_PNG
    return true;
#else
    return false;
#endif
}

// False (with the reason) when the file is not a PNG that libpng reads.
inline bool ReadPng(const std::string& path, Picture& picture, std::string& reason) {
#ifdef KALBRO_HAVE_PNG
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        reason = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        reason = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
#else
    (void)path;
    (void)picture;
    reason = "libpng is not built in";
    return false;
#endif
}

// The share (0..1) of pixels whose channels differ by more than the threshold; 1 for pictures of
// different sizes.
inline double DifferingShare(const Picture& a, const Picture& b, int threshold) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c])) > threshold) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size() / 3);
}

// Compares a rendered picture with its golden picture: at most `share` of the pixels may differ
// by more than `threshold` in a channel (font rasterising and anti-aliasing differ a little
// between reader versions). KALBRO_WRITE_GOLDEN=1 keeps the rendering as the new golden. Without
// libpng the comparison is skipped, or fails under CI.
inline void ExpectLikeGolden(const std::string& rendered, const std::string& golden, double share = 0.005,
                             int threshold = 32) {
    if (!HavePng()) {
        if (std::getenv("CI") != nullptr) FAIL() << "libpng is not built in, and CI is set";
        GTEST_SKIP() << "libpng is not built in (libpng-dev): the picture comparison is skipped";
    }
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        std::filesystem::copy_file(rendered, golden, std::filesystem::copy_options::overwrite_existing);
    Picture want, got;
    std::string reason;
    ASSERT_TRUE(ReadPng(golden, want, reason)) << golden << ": " << reason;
    ASSERT_TRUE(ReadPng(rendered, got, reason)) << rendered << ": " << reason;
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_LE(DifferingShare(got, want, threshold), share) << rendered << " against " << golden;
}

}  // namespace kalbro::testing_support
