// Rendered pictures compared with the golden pictures a person looked at: both decoded with
// libpng (when the test is built with KALBRO_HAVE_PNG), and the share of pixels that differ by
// more than a threshold in any channel counted.
#pragma once

#include <cstdint>
#include <cstdlib>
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

}  // namespace kalbro::testing_support
