// Windows, rotations and views: the points the modelling transformation makes of them, the
// window's checks and the character sizes that follow the window.
#include <string>

#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

struct Mapped {
    float x, y, z;
};

Mapped Through(float x, float y, float z) {
    Mapped m{};
    USRWIN(x, y, z, m.x, m.y, m.z);
    return m;
}

TEST_F(KernelTest, RotationsAndConcatenationOrder) {
    struct Case {
        std::int32_t mode;
        bool translateFirst;
        Mapped from, to;
    };
    // A quarter turn about z takes (1, 0, 0) to (0, 1, 0). In mode 1 the origin is shifted to (1,
    // 0, 0) and then turned; in mode 0 the turn acts first and leaves the origin alone, so only
    // the shift shows.
    const Case cases[] = {
        {0, false, {1, 0, 0}, {0, 1, 0}},
        {1, true, {0, 0, 0}, {0, 1, 0}},
        {0, true, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        IDEN();
        MODTRN(c.mode);
        if (c.translateFirst) XLAT3(1, 0, 0);
        ROTAD(90, 3);
        const Mapped m = Through(c.from.x, c.from.y, c.from.z);
        EXPECT_NEAR(m.x, c.to.x, 1e-6) << c.mode;
        EXPECT_NEAR(m.y, c.to.y, 1e-6) << c.mode;
        EXPECT_NEAR(m.z, c.to.z, 1e-6) << c.mode;
    }
    // About x and y, the right-handed turn.
    IDEN();
    ROTAD(90, 1);
    EXPECT_NEAR(Through(0, 1, 0).z, 1.0f, 1e-6);
    IDEN();
    ROTAD(90, 2);
    EXPECT_NEAR(Through(0, 0, 1).x, 1.0f, 1e-6);
}

TEST_F(KernelTest, ParallelAndPerspectiveViews) {
    AXON(0, 0, 1);
    Mapped m = Through(0.3f, 0.7f, 0.2f);
    EXPECT_NEAR(m.x, 0.3f, 1e-6);
    EXPECT_NEAR(m.y, 0.7f, 1e-6);
    IDEN();
    AXON(0, 1, 0);  // straight down the y axis
    // The view runs along y, so y becomes depth and world z points down the picture: (1, 2, 3)
    // gives (1, -3, 2).
    m = Through(1, 2, 3);
    EXPECT_NEAR(m.x, 1.0f, 1e-6);
    EXPECT_NEAR(m.y, -3.0f, 1e-6);
    EXPECT_NEAR(m.z, 2.0f, 1e-6);
    IDEN();
    AXON(1, 0, 0);  // the world's y stays up
    m = Through(0, 1, 0);
    EXPECT_NEAR(m.y, 1.0f, 1e-6);
    IDEN();
    // The eye stands 10 from the origin, so x grows by 10 / (10 - z): 1 at z = 0, 2 at z = 5.
    PERS(0, 0, 10);
    EXPECT_NEAR(Through(1, 0, 0).x, 1.0f, 1e-6);
    EXPECT_NEAR(Through(1, 0, 5).x, 2.0f, 1e-6);
}

TEST_F(KernelTest, ViewAndRotationArgumentsEndTheProgram) {
    const auto axis = RunToProgramEnd([] { ROTAD(90, 4); });
    EXPECT_EQ(axis.exit_code, 1);
    EXPECT_EQ(ReportNumbers(axis.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11});
    // An eye at the origin gives no direction to look in; the error is the same as for axis 4.
    const auto direction = RunToProgramEnd([] { PERS(0, 0, 0); });
    EXPECT_EQ(direction.exit_code, 1);
    EXPECT_EQ(ReportNumbers(direction.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11});
}

TEST_F(KernelTest, AnEmptyWindowAxisKeepsTheLimitsButNotTheDimension) {
    const auto end = RunToProgramEnd([] {
        // Equal limits are refused with error 15 at argument 1, yet the dimension becomes 2 and x
        // stays 0 to 1. A reversed z interval is refused likewise at argument 5, and the dimension
        // becomes 3.
        WINDW(0.5f, 0.5f, 0.0f, 2.0f);
        std::array<float, 6> limits{};
        DATWIN(limits);
        std::printf("dimension %d x %g %g\n", Transform().windowDimension, limits[0], limits[1]);
        WINDW3(0.0f, 2.0f, 0.0f, 2.0f, 1.0f, 0.0f);
        DATWIN(limits);
        std::printf("dimension %d y %g %g\n", Transform().windowDimension, limits[2], limits[3]);
    });
    // Unlike a wrong axis, a wrong window lets the program go on.
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{15, 15}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* ARGUMENT NO. "), (std::vector<std::int32_t>{1, 5}));
    EXPECT_NE(end.stdout_text.find("dimension 2 x 0 1"), std::string::npos) << end.stdout_text;
    EXPECT_NE(end.stdout_text.find("dimension 3 y 0 2"), std::string::npos) << end.stdout_text;
}

TEST_F(KernelTest, CharacterSizesFollowTheWindowUntilSet) {
    std::array<float, 2> sizes{};
    const auto read = [&] {
        std::array<std::int32_t, 1> ints{};
        DATCHR(ints, 0, sizes, 2);
    };
    read();
    EXPECT_FLOAT_EQ(sizes[0], 0.0125f);
    EXPECT_FLOAT_EQ(sizes[1], 0.025f);
    WINDW(0, 100, 0, 50);
    read();
    // The defaults scale with the window: 0.0125 * 100 for the first and 0.025 * 50 for the
    // second.
    EXPECT_FLOAT_EQ(sizes[0], 1.25f);
    EXPECT_FLOAT_EQ(sizes[1], 1.25f);
    CSIZES(0.5f, 0.75f);
    // Sizes set by CSIZES are kept; following this window would give 0.125 and 0.25.
    WINDW(0, 10, 0, 10);
    read();
    EXPECT_FLOAT_EQ(sizes[0], 0.5f);
    EXPECT_FLOAT_EQ(sizes[1], 0.75f);
}

TEST_F(KernelTest, AWindowInsideAPictureIsSentToTheDevice) {
    Open(0);
    WINDW(0, 4, 0, 2);
    EXPECT_TRUE(Lines().empty());
    BGNPIC(1);
    // Drops what was recorded up to BGNPIC, so the single word found below belongs to WINDW.
    Recorder().calls.clear();
    WINDW(0, 2, 1, 2);
    const std::vector<std::int32_t> words = Recorder().RequestWords();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], RequestWord(4, 11, 6));
    const std::vector<std::int32_t>& w = Recorder().calls.back().words;
    // Size and centre alternate by axis: 2 and 1 for x, 1 and 1.5 for y, 1 and 0.5 for the
    // untouched z. The words hold float bit patterns and start after the request word, hence i +
    // 1.
    const float expected[6] = {2.0f, 1.0f, 1.0f, 1.5f, 1.0f, 0.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(std::bit_cast<float>(w[static_cast<std::size_t>(i + 1)]), expected[i]);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
