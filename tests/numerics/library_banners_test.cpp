// Banners of the numerical and the mathematical library.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "numerics/library_banners.h"

namespace kf = kalbro::numerics;

namespace {

std::string trimmed(const char* p, std::size_t n) {
    std::string s(p, n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(LibraryBanners, SixTexts) {
    using Banner =
        void (*)(std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>);
    const std::array<std::pair<Banner, std::string>, 2> banners = {
        {{&kf::VERSION_11, "GORPAL"}, {&kf::VERSION_12, "MATLIB"}}};
    for (const auto& [banner, expected] : banners) {
        std::array<char, 20> name{}, version{}, update{}, date{};
        std::array<char, 255> subtitle{};
        std::array<char, 100> remarks{};
        banner(name, subtitle, version, update, remarks, date);
        EXPECT_EQ(trimmed(name.data(), name.size()), expected);
        EXPECT_EQ(trimmed(version.data(), version.size()), "4.1");
        EXPECT_FALSE(trimmed(subtitle.data(), subtitle.size()).empty());
        const std::string d = trimmed(date.data(), date.size());
        ASSERT_EQ(d.size(), 11u) << d;  // DD-MMM-YYYY
        EXPECT_EQ(d[2], '-');
        EXPECT_EQ(d[6], '-');
    }
}

}  // namespace
