// The display table: slots and names, windows and viewports, the fitting of a window to its
// viewport, and the windows of flat models.
#include <array>
#include <string>

#include "graphics/drawing/session_fixture.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drawing::testing {
namespace {

using Displays = SessionTest;

TEST_F(Displays, EachTypeHasItsSlotsAndTheReservedGraphCounts) {
    Start();
    struct Case {
        const char* type;
        int free;  // displays that can still be made
    };
    for (const Case c : {Case{"GRAPH", 5}, Case{"2D", 4}, Case{"3D", 4}}) {
        SCOPED_TRACE(c.type);
        std::int32_t st = 0;
        // Each display gets its own name, since a repeated one would be refused for the name and
        // not for want of a slot.
        for (int i = 1; i <= c.free; ++i) {
            DWNDIS(c.type, "D" + std::to_string(i), st);
            EXPECT_EQ(st, 0);
        }
        Messages::Clear();
        DWNDIS(c.type, "ONE TOO MANY", st);
        EXPECT_EQ(st, 1);
        EXPECT_TRUE(Said(std::string("No more ") + c.type + " displays available. Cannot initialize new display."))
            << Text();
    }
}

TEST_F(Displays, NamesAreKeptPerTypeAndIllegalTypesAreRefused) {
    Start();
    std::int32_t st = 0;
    DWNDIS("2D", "MODEL", st);
    EXPECT_EQ(st, 0);
    DWNDIS("3D", "MODEL", st);
    EXPECT_EQ(st, 0);  // another type: another display
    Messages::Clear();
    DWNDIS("2D", "MODEL", st);
    // The statuses keep the causes apart: 6 for a name already used within the type, 4 for a type
    // that does not exist, and 2 for selecting a display that was never made.
    EXPECT_EQ(st, 6);
    EXPECT_TRUE(Said("Cannot initialize new 2D display with name: MODEL"));
    EXPECT_TRUE(Said("There is another display with the same name."));
    DWNDIS("4D", "MODEL", st);
    EXPECT_EQ(st, 4);
    EXPECT_TRUE(Said("ERROR: DWNDIS called with illegal display type: 4D"));
    DWSDIS("2D", "PLAN", st);
    EXPECT_EQ(st, 2);
    EXPECT_TRUE(Said("Please call DWNDIS before DWSDIS."));
}

TEST_F(Displays, AWindowIsStoredOrderedWithItsCentre) {
    Start();
    std::int32_t st = 0;
    DWNDIS("3D", "MODEL", st);
    // Each pair is given high value first. It is stored low to high, 2 and 1 as 1 and 2, and the
    // centre is the middle of each pair: 1.5, 4 and 0.5.
    DWSWIN("3D", "MODEL", std::array<float, 6>{2, 1, 5, 3, 1, 0}, st);
    ASSERT_EQ(st, 0);
    const Display& d = DisplayAt(k3DType, 1);
    EXPECT_EQ(d.frame, (std::array<float, 6>{1, 2, 3, 5, 0, 1}));
    EXPECT_EQ(d.temporary, d.frame);
    EXPECT_EQ(d.centre, (std::array<float, 3>{1.5F, 4.0F, 0.5F}));
    EXPECT_TRUE(d.positionPending);
    // Selected, the window cannot change.
    DWSDIS("3D", "MODEL", st);
    Messages::Clear();
    DWSWIN("3D", "MODEL", std::array<float, 6>{0, 1, 0, 1, 0, 1}, st);
    EXPECT_EQ(st, 3);
    EXPECT_TRUE(Said("Illegal attempt to change the window of 3D display with ID 1")) << Text();
}

TEST_F(Displays, AFlatPairIsWidenedSoThatTheDisplayCanBeDrawn) {
    Start();
    struct Case {
        std::array<float, 6> given;
        std::array<float, 6> stored;
    };
    // A pair without extent is widened on both sides by half the largest extent of the window, or
    // by 0.5 when all are zero. In the last case the largest is 10, so 2 becomes -3..7 and 0
    // becomes -5..5. Pairs that have an extent are kept.
    const Case cases[] = {
        {{3, 3, 0, 4, 0, 2}, {1, 5, 0, 4, 0, 2}},                    // h = 4 / 2
        {{7, 7, 7, 7, 7, 7}, {6.5F, 7.5F, 6.5F, 7.5F, 6.5F, 7.5F}},  // a one-node model
        {{0, 10, 2, 2, 0, 0}, {0, 10, -3, 7, -5, 5}},                // a graph of equal values
    };
    std::int32_t st = 0;
    DWNDIS("2D", "FLAT", st);
    for (const Case& c : cases) {
        DWSWIN("2D", "FLAT", c.given, st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(DisplayAt(k2DType, 1).frame, c.stored);
    }
    // Drawn, the display now fits its window to the viewport instead of stopping the program.
    DWBDRW(st);
    DWBDIS("2D", "FLAT", st);
    EXPECT_EQ(st, 0);
    DWEDIS(st);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
    // The same through the window access of the selected display.
    DWSDIS("2D", "FLAT", st);
    // The largest extent is 2, so the flat x pair at 1 is widened by 1 each way and reads back as
    // 0..2.
    std::array<float, 6> put{1, 1, 0, 2, 0, 2};
    DWWIND("PUTtemp", put);
    std::array<float, 6> got{};
    DWWIND("GETtemp", got);
    EXPECT_EQ(got, (std::array<float, 6>{0, 2, 0, 2, 0, 2}));
}

TEST_F(Displays, AViewportMustHaveWidthAndHeight) {
    Start();
    std::int32_t st = 0;
    DWNDIS("2D", "PLAN", st);
    DWSVPT("2D", "PLAN", std::array<float, 4>{0.1F, 0.6F, 0.2F, 0.9F}, st);
    EXPECT_EQ(st, 0);
    // No width, no height, and a y pair in reverse order. Unlike a window, a viewport is neither
    // widened nor put in order but refused.
    for (const auto& v : {std::array<float, 4>{0.5F, 0.5F, 0, 1}, std::array<float, 4>{0, 1, 0.4F, 0.4F},
                          std::array<float, 4>{0, 1, 0.6F, 0.4F}}) {
        Messages::Clear();
        DWSVPT("2D", "PLAN", v, st);
        EXPECT_EQ(st, 5);
        EXPECT_TRUE(Said("Attempt to set viewport with illegal coordinates:")) << Text();
        EXPECT_EQ(Messages::Lines().size(), 5U);
        // The viewport accepted first must survive every refusal.
        EXPECT_EQ(DisplayAt(k2DType, 1).viewport, (std::array<float, 4>{0.1F, 0.6F, 0.2F, 0.9F}));
    }
}

TEST_F(Displays, AWideWindowOnASquareViewportIsWidenedInY) {
    std::array<float, 6> w{0, 2, 0, 1, 0, 1};
    // The x direction needs 2 units of window for 1 of viewport, y only 1. The larger scale wins,
    // so y grows to 2 about its centre 0.5, giving -0.5..1.5, and z is given the same extent of 2.
    DWWSWI(std::array<float, 4>{0, 1, 0, 1}, w);
    EXPECT_FLOAT_EQ(w[0], 0.0F);
    EXPECT_FLOAT_EQ(w[1], 2.0F);
    EXPECT_FLOAT_EQ(w[2], -0.5F);
    EXPECT_FLOAT_EQ(w[3], 1.5F);
    EXPECT_FLOAT_EQ(w[5] - w[4], 2.0F);
    EXPECT_FLOAT_EQ((w[1] - w[0]) / 1.0F, (w[3] - w[2]) / 1.0F);  // equal scales
    std::array<float, 6> tall{0, 1, 0, 4, 0, 1};
    // Here y decides: 4 units over a viewport height of 2 give a scale of 2, so x is widened from
    // 1 to 2 for its viewport width of 1.
    DWWSWI(std::array<float, 4>{0, 1, 0, 2}, tall);
    EXPECT_FLOAT_EQ(tall[1] - tall[0], 2.0F);
    EXPECT_FLOAT_EQ(tall[3] - tall[2], 4.0F);
}

TEST_F(Displays, TheSelectionIsKeptAcrossInitialisingAnother) {
    Start();
    std::int32_t st = 0;
    DWNDIS("3D", "A", st);
    EXPECT_EQ(Module().selectedType, 0);  // a new display leaves nothing selected
    DWSDIS("3D", "A", st);
    // Making or initialising another display must put the earlier selection back, both type and
    // slot, or the caller would go on in the wrong display.
    DWNDIS("2D", "B", st);
    EXPECT_EQ(Module().selectedType, k3DType);
    EXPECT_EQ(Module().selectedSlot, 1);
    DWIDIS("2D", "B", st);
    EXPECT_EQ(Module().selectedType, k3DType);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing

namespace kalbro::graphics::drawing::testing {
namespace {

using DisplaysDeathTest = SessionTest;

// Widens nothing: the window has no height.
void FitAFlatWindow() {
    // The message has to reach standard error, because that is the output the exit check compares.
    Messages::ToStderr();
    std::array<float, 6> w{0, 1, 2, 2, 0, 1};
    const std::array<float, 4> viewport{0, 1, 0, 1};
    DWWSWI(viewport, w);
}

TEST_F(DisplaysDeathTest, AnEmptyWindowLeftToTheFittingIsAProgrammingError) {
    // The fitting does not widen a flat window as DWSWIN does when it stores one; it ends the
    // program with code 1. The call therefore runs in a child process, and the test process goes
    // on.
    EXPECT_EXIT(FitAFlatWindow(), ::testing::ExitedWithCode(1), "DWWSWI called with illegal window or viewport");
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
