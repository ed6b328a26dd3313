// Rendered pictures compared with the golden pictures a person looked at: both decoded with
// libpng, and the share of pixels that differ by more than a threshold in any channel counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::graphics::drivers::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top
};

// False (with the reason) when the file is not a PNG that libpng reads.
bool ReadPng(const std::string& path, Picture& picture, std::string& reason);
// Whether libpng is built in.
bool HavePng();
// The share (0..1) of pixels whose channels differ by more than the threshold; 1 for pictures of
// different sizes.
double DifferingShare(const Picture& a, const Picture& b, int threshold);

}  // namespace kalbro::graphics::drivers::testing
