// The head band, the frame and the logo: the texts the margin keywords ask for on a fixed clock,
// the logo box of each corner and size kind, and the refusals.
#include <ctime>

#include "common/program_end.h"
#include "drawing_fixture.h"
#include "graphics/drawing/depth_store.h"
#include "support/messages/dates_host.h"

namespace kalbro::graphics::drawing {
namespace {

// Pins the clock for the date texts and releases it afterwards, since the setting outlives the
// fixture and later tests would otherwise inherit it.
class HeadBandTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        std::tm fixed{};
        // std::tm counts years from 1900 and months from 0, so a month of 2 is the MAR expected
        // below.
        fixed.tm_year = 2026 - 1900;
        fixed.tm_mon = 2;
        fixed.tm_mday = 5;
        fixed.tm_hour = 14;
        fixed.tm_min = 7;
        fixed.tm_sec = 33;
        // -1 lets mktime work out daylight saving itself; a wrong flag could shift the hour away
        // from the expected 14:07.
        fixed.tm_isdst = -1;
        support::SetFixedClock(std::mktime(&fixed));
    }
    void TearDown() override {
        support::SetFixedClock(std::nullopt);
        DrawingTest::TearDown();
    }
};

TEST_F(HeadBandTest, TextsOfTheMarginKeywords) {
    struct Case {
        const char* keywords;
        const char* left;
        const char* date;
    };
    // The left text joins its parts with one blank and the date stays separate. TIME brings the
    // date along even without DATE, and HWQ adds no text of its own.
    const Case cases[] = {
        {"QUELM PROG VERS DATE", "QUELM KALBRO 7.2", "05 MAR 2026"},
        {"PROG TIME", "KALBRO", "05 MAR 2026 14:07"},
        {"HWQ VERS", "7.2", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Module().keywords = support::PadBlank(c.keywords, 60);
        std::string left, date;
        MarginTexts(left, date);
        EXPECT_EQ(left, c.left) << c.keywords;
        EXPECT_EQ(date, c.date) << c.keywords;
    }
}

TEST_F(HeadBandTest, NoKeywordsAndNoCompanyLeaveNoMargin) {
    Module().keywords = support::PadBlank("", 60);
    Module().companyName = support::PadBlank("", 60);
    std::int32_t status = 0;
    DWBDRW(status);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(Module().marginY, 1.0F);
    // Cleared after the opening so that just the strokes made by DWEDRW are counted.
    Recorder().calls.clear();
    DWEDRW(status);
    EXPECT_EQ(status, 0);
    // Only the frame of the reserved display: one move and four draws, no rule.
    const std::vector<std::string> strokes = Strokes();
    EXPECT_EQ(std::count_if(strokes.begin(), strokes.end(), [](const std::string& s) { return s[0] == 'm'; }), 1);
    EXPECT_EQ(strokes.size(), 5U);
}

TEST(LogoBox, CornersAndSizeKinds) {
    const float w = 376.0F / 588.0F;
    struct Case {
        const char* corner;
        const char* kind;
        float size;
        std::array<float, 4> box;
    };
    // A box is x from, x to, y from, y to, around a reference point at 0, 0. UL puts the logo
    // right of and below that point: x 0 to about 0.639, y -1 to 0. Kind H gives the height and W
    // the width, the other side following from 376 to 588. C with height 2 reaches 1 up and 1
    // down.
    const Case cases[] = {
        {"UL", "H", 1.0F, {0, w, -1, 0}},      {"ur", "h", 1.0F, {-w, 0, -1, 0}},
        {"LL", "W", 376.0F, {0, 376, 0, 588}}, {"LR", "w", 1.0F, {-1, 0, 0, 588.0F / 376.0F}},
        {"C", "H", 2.0F, {-w, w, -1, 1}},
    };
    for (const Case& c : cases) {
        std::array<float, 4> box{};
        HWQSIZ(c.corner, 0.0F, 0.0F, c.kind, c.size, box);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-5F) << c.corner << " " << i;
    }
}

TEST(LogoBox, AWrongCornerOrKindStopsTheProgram) {
    // Each pair has one wrong argument and one that is accepted above, so either error must stop
    // the program by itself.
    for (const auto& [corner, kind] : {std::pair{"UL", "X"}, std::pair{"MID", "H"}}) {
        const auto end = testing_support::RunToProgramEnd([&] {
            std::array<float, 4> box{};
            HWQSIZ(corner, 0, 0, kind, 1, box);
        });
        EXPECT_EQ(end.exit_code, 1) << corner << kind;
    }
}

TEST_F(HeadBandTest, LogoNeedsADisplayBeingDrawn) {
    std::array<float, 4> box{};
    std::int32_t status = 0;
    // No drawing is open yet, so the call answers -1; the same routine succeeds after Begin.
    DWDHWQ("UL", 0, 1, "H", 0.1F, box, status);
    EXPECT_EQ(status, -1);
    Begin("2D");
    DWDHWQ("UL", 1, 9, "H", 2.0F, box, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(box[1] - box[0], 2.0F * 376.0F / 588.0F, 1e-5F);
    EXPECT_FALSE(Strokes().empty()) << "the logo's parts are filled";
    End();
}

}  // namespace
}  // namespace kalbro::graphics::drawing
