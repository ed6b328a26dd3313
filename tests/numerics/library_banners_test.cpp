// Banners of the numerical and the mathematical library.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "numerics/library_banners.h"
#include "support/text_handling.h"

namespace kf = kalbro::numerics;

namespace {

// Calls both banner routines through one function pointer type and checks the texts they write
// into caller-supplied buffers. The buffers are fresh and zeroed on each pass, so the second
// library cannot pass on text left by the first.
TEST(LibraryBanners, SixTexts) {
    using Banner =
        void (*)(std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>);
    const std::array<std::pair<Banner, std::string>, 2> banners = {
        {{&kf::VERSION_11, "GORPAL"}, {&kf::VERSION_12, "MATLIB"}}};
    for (const auto& [banner, expected] : banners) {
        std::array<char, 20> name{}, version{}, update{}, date{};
        std::array<char, 255> subtitle{};
        std::array<char, 100> remarks{};
        // The order of the arguments matters: four buffers have the same size, so a swap would
        // still compile.
        banner(name, subtitle, version, update, remarks, date);
        EXPECT_EQ(kalbro::support::TrimBlankRight({name.data(), name.size()}), expected);
        EXPECT_EQ(kalbro::support::TrimBlankRight({version.data(), version.size()}), "4.1");
        EXPECT_FALSE(kalbro::support::TrimBlankRight({subtitle.data(), subtitle.size()}).empty());
        const std::string d(kalbro::support::TrimBlankRight({date.data(), date.size()}));
        // Must stop the test on a wrong length, since d[2] and d[6] are read next.
        ASSERT_EQ(d.size(), 11u) << d;  // DD-MMM-YYYY
        EXPECT_EQ(d[2], '-');
        EXPECT_EQ(d[6], '-');
    }
}

}  // namespace
