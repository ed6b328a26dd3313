// The module's states and life cycle: every routine refuses the states it must not run in with
// the programming-error message, the start's defaults and refusals, a restart, the banner.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphics/drawing/session_fixture.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing::testing {
namespace {

using LifeCycle = SessionTest;

// Arrange builds each situation by calls on a fresh state, and the later ones contain the earlier:
// kDrawing is kStarted plus DWBDRW, and kDisplayOpen is kDrawing plus one 2D display opened with
// DWBDIS. kNoColours is a started module whose colour count is forced to zero.
enum class Situation { kNotStarted, kStarted, kDrawing, kDisplayOpen, kNoColours };

// One row of the refusal table. The routine is spelt as the first message line prints it, and line
// is the second message, which gives the reason. Some calls capture the test's status and window
// by reference, so a row must not outlive that test body.
struct Refusal {
    Situation situation;
    const char* routine;
    std::function<void()> call;
    const char* line;
};

// Expects Module() to be freshly reset, since it only adds steps and undoes none. The status of
// the steps is not checked here; a step that failed would show up as a wrong message in the
// calling test.
void Arrange(Situation s) {
    std::int32_t st = 0;
    if (s == Situation::kNotStarted) return;
    DWINIT("KALBRO", "4.1-02", "", 18, st);
    // This has to follow DWINIT, because the start fills the colour table and would overwrite an
    // earlier zero.
    if (s == Situation::kNoColours) Module().colourCount = 0;
    if (s == Situation::kDrawing || s == Situation::kDisplayOpen) DWBDRW(st);
    // The display is opened last, as DWBDIS is refused until DWBDRW has been called.
    if (s == Situation::kDisplayOpen) {
        DWNDIS("2D", "PLAN", st);
        DWBDIS("2D", "PLAN", st);
    }
}

TEST_F(LifeCycle, EveryRoutineRefusesTheStatesItMustNotRunIn) {
    std::int32_t st = 0;
    std::array<float, 6> w{};
    // Several routines appear under two situations to pin the reason given for each. DWWPAN, for
    // example, complains of an open display in kDisplayOpen, but of a missing selection in
    // kStarted, where no display has been made yet.
    const std::vector<Refusal> table = {
        {Situation::kNotStarted, "DWBDRW", [&] { DWBDRW(st); }, "Plotra has not been initialized"},
        {Situation::kNotStarted, "DWSDEV", [&] { DWSDEV(90, st); }, "Plotra has not been initialized"},
        {Situation::kNotStarted, "DWEXIT", [] { DWEXIT(); }, "Plotra has not been initialized"},
        {Situation::kDrawing, "DWBDRW", [&] { DWBDRW(st); }, "DWBDRW has already been called"},
        {Situation::kDrawing, "DWSDEV", [&] { DWSDEV(90, st); }, "DWBDRW has already been called"},
        {Situation::kStarted, "DWBDIS", [&] { DWBDIS("GRAPH", "PLOTRA RESERVED", st); }, "DWBDRW has not been called"},
        {Situation::kStarted, "DWEDRW", [&] { DWEDRW(st); }, "DWBDRW has not been called"},
        {Situation::kDisplayOpen, "DWBDIS", [&] { DWBDIS("2D", "PLAN", st); }, "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWEDRW", [&] { DWEDRW(st); }, "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWWPAN", [] { DWWPAN(0.1F, 0.1F, 0.2F, 0.2F); },
         "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWWFRA", [] { DWWFRA(); }, "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWWZOM", [] { DWWZOM(1, 0.1F, 0.1F, 0.5F, 0.5F); },
         "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWWROT", [] { DWWROT(0, 10, 0, 0); }, "A display is currently being drawn"},
        {Situation::kDisplayOpen, "DWWIND", [&] { DWWIND("PUTtemp", w); }, "A display is currently being drawn"},
        {Situation::kDrawing, "DWEDIS", [&] { DWEDIS(st); }, "A display is not being drawn"},
        {Situation::kDrawing, "DWSCHS", [] { DWSCHS("ABSOLUTE", 1.0F); }, "A display is not being drawn"},
        {Situation::kStarted, "DWWPAN", [] { DWWPAN(0.1F, 0.1F, 0.2F, 0.2F); }, "No display is currently selected"},
        {Situation::kStarted, "DWWFRA", [] { DWWFRA(); }, "No display is currently selected"},
        {Situation::kStarted, "DWWZOM", [] { DWWZOM(1, 0.1F, 0.1F, 0.5F, 0.5F); }, "No display is currently selected"},
        {Situation::kStarted, "DWWROT", [] { DWWROT(0, 10, 0, 0); }, "No display is currently selected"},
        {Situation::kStarted, "DWWIND", [&] { DWWIND("GETtemp", w); }, "No display is currently selected"},
        {Situation::kStarted, "DWSPOS", [] { DWSPOS(2, 0, 0, 1); }, "No display is currently selected"},
        {Situation::kNoColours, "DWWCTB", [] { DWWCTB(); }, "The colour table has not been initialized"},
    };
    for (const Refusal& r : table) {
        SCOPED_TRACE(std::string(r.routine) + " " + r.line);
        // Rows must not inherit state: a drawing left open by one row would change the reason for
        // which the next call is refused.
        Module() = DrawingState{};
        Arrange(r.situation);
        // Cleared after Arrange and before the call, so that only lines produced by the refused
        // routine can satisfy the checks.
        Messages::Clear();
        r.call();
        EXPECT_TRUE(Said(std::string("Programming error using Plotra routine: ") + r.routine)) << Text();
        EXPECT_TRUE(Said(r.line)) << Text();
    }
}

// The refused call reports -2 and must leave the state alone. That the drawing can still be ended
// normally afterwards shows that the refusal did not close it.
TEST_F(LifeCycle, ASecondBeginIsRefusedAndLeavesTheDrawingAsItWas) {
    Start();
    std::int32_t st = 0;
    DWNDIS("3D", "MODEL", st);
    DWBDRW(st);
    ASSERT_EQ(st, 0);
    DWBDIS("3D", "MODEL", st);
    ASSERT_EQ(st, 0);
    std::int32_t again = 0;
    // Ending the display first, so that the state is "drawing, no display open".
    DWEDIS(st);
    // A copy, not a reference; otherwise the comparisons below would set the state against itself.
    const DrawingState before = Module();
    DWBDRW(again);
    EXPECT_EQ(again, -2);
    EXPECT_TRUE(Said("Programming error using Plotra routine: DWBDRW"));
    EXPECT_TRUE(Said("DWBDRW has already been called"));
    EXPECT_EQ(Module().drawing, before.drawing);
    EXPECT_EQ(Module().selectedType, before.selectedType);
    EXPECT_EQ(Module().currentViewport, before.currentViewport);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Module().drawing, -1);
}

// The two refusals differ in status: -2 while a display is open, -1 when there is no drawing to
// end. While the display is open, the drawing field holds its type, and the refused DWEDRW must
// not change that. Once DWEDIS has closed the display, the same call succeeds, and a further one
// gives -1.
TEST_F(LifeCycle, EndingTheDrawingWithADisplayOpenIsRefused) {
    Start();
    std::int32_t st = 0;
    DWNDIS("2D", "PLAN", st);
    DWBDRW(st);
    DWBDIS("2D", "PLAN", st);
    Messages::Clear();
    DWEDRW(st);
    EXPECT_EQ(st, -2);
    EXPECT_TRUE(Said("A display is currently being drawn"));
    EXPECT_EQ(Module().drawing, k2DType);
    DWEDIS(st);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
    DWEDRW(st);
    EXPECT_EQ(st, -1);
}

// The second argument of DWWCHK is the value the state is compared with, and the result tells
// whether they agree. The third asks for the programming-error message, and the fourth is the
// routine named in it.
TEST_F(LifeCycle, StateNamesAreMatchedByAbbreviation) {
    Start();
    EXPECT_TRUE(DWWCHK("Initialized", true, false, ""));
    // Comparing the answers for the short and the full name shows that both reach the same state,
    // whatever the letter case.
    EXPECT_EQ(DWWCHK("init", true, false, ""), DWWCHK("Initialized", true, false, ""));
    EXPECT_EQ(DWWCHK("colour", false, false, ""), DWWCHK("Colour Init", false, false, ""));
    // Nothing is selected after Start, so asking whether "SELECTED 3" is true fails, and asking
    // whether it is false succeeds.
    EXPECT_FALSE(DWWCHK("SELECTED 3", true, false, ""));
    EXPECT_TRUE(DWWCHK("selected 3", false, false, ""));
    Messages::Clear();
    // An unknown state name answers true and is reported even though the message argument is
    // false.
    EXPECT_TRUE(DWWCHK("Zoomed", false, false, ""));
    EXPECT_TRUE(Said("Illegal OPTION used in call to DWWCHK: Zoomed")) << Text();
    Messages::Clear();
    // A blank routine name leaves the first line alone.
    EXPECT_TRUE(DWWCHK("Drawing", false, true, " "));
    EXPECT_TRUE(Said("Programming error using Plotra"));
    EXPECT_TRUE(Said("DWBDRW has not been called"));
}

TEST_F(LifeCycle, ThePlotFileUnitMustLieInOneToNinetyNine) {
    // The values just outside the range and the two ends of it: 0 and 100 are refused, 1 and 99
    // accepted.
    for (const std::int32_t unit : {0, 100, 1, 99}) {
        SCOPED_TRACE(unit);
        Module() = DrawingState{};
        Messages::Clear();
        // Starts at 7, which is neither expected result, so a status that DWINIT left untouched
        // would be noticed.
        std::int32_t st = 7;
        DWINIT("KALBRO", "4.1-02", "", unit, st);
        const bool accepted = unit == 1 || unit == 99;
        EXPECT_EQ(st, accepted ? 0 : -1);
        EXPECT_EQ(Module().initialised, accepted);
        EXPECT_EQ(Said("Unit should be in range [1,99]."), !accepted);
        if (!accepted) {
            // The unit is printed right-aligned in three places, hence two blanks before the 0 and
            // none before 100.
            EXPECT_TRUE(Said(std::string("Illegal plot file unit specified : ") + (unit == 0 ? "  0" : "100")));
        }
    }
}

TEST_F(LifeCycle, TheStartSetsTheDefaults) {
    std::int32_t st = 0;
    DWINIT("KALBRO", "4.1-02", "QUELM PROG VERS DATE", 18, st);
    // A reference to the live state, so every check through it has to come before the reset
    // further down.
    const DrawingState& m = Module();
    EXPECT_EQ(m.plotName, "KALBRO");
    EXPECT_EQ(m.workstationWindow, (std::array<std::int32_t, 4>{50, 120, 30, 100}));
    EXPECT_EQ(m.pageSize, 4);
    EXPECT_EQ(m.escape, '@');
    EXPECT_FLOAT_EQ(m.marginX, 1.0F);
    EXPECT_FLOAT_EQ(m.marginY, 0.97F);
    EXPECT_EQ(m.colourCount, 34);
    EXPECT_EQ(m.selectedType, 0);
    // Slot 1 of the graphs is taken by the reserved display, which leaves 2 as the next free one.
    EXPECT_EQ(m.nextFree[kGraphType], 2);
    EXPECT_EQ(support::TrimBlank(DisplayAt(kGraphType, 1).name), "PLOTRA RESERVED");
    EXPECT_EQ(DisplayAt(k3DType, 4).eye, (std::array<float, 3>{0.6F, -1.0F, 0.5F}));
    EXPECT_TRUE(DisplayAt(k2DType, 1).positionPending);
    // The first device is the display default of this machine's catalogue, not a missing driver.
    EXPECT_EQ(m.currentDevice, 1);
    EXPECT_EQ(support::TrimBlank(m.keywords), "QUELM PROG VERS DATE");

    Module() = DrawingState{};
    // With this other program name the plot name falls back to PLOTRA instead of following the
    // argument.
    DWINIT("MY PROGRAM", "1", "", 18, st);
    EXPECT_EQ(Module().plotName, "PLOTRA");
}

// Two graphs move the next free slot from 2 to 4, and the second start must put it back to 2. The
// drawing cycle is then run to its end to show that the new table is usable.
TEST_F(LifeCycle, ARestartBeginsTheDisplayTableAgainAndDrawingGoesOn) {
    Start();
    std::int32_t st = 0;
    DWNDIS("GRAPH", "KALBRO GRAPH", st);
    DWNDIS("GRAPH", "PHASE", st);
    DWBDRW(st);
    DWEDRW(st);
    ASSERT_EQ(st, 0);
    Start();
    EXPECT_EQ(Module().nextFree[kGraphType], 2);
    DWNDIS("GRAPH", "KALBRO GRAPH", st);
    EXPECT_EQ(st, 0);  // the name is free again
    DWNDIS("GRAPH", "PHASE", st);
    EXPECT_EQ(st, 0);
    DWBDRW(st);
    EXPECT_EQ(st, 0);
    DWBDIS("GRAPH", "PHASE", st);
    EXPECT_EQ(st, 0);
    DWEDIS(st);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
}

TEST_F(LifeCycle, TheBannerNamesTheModuleAndItsBuildDate) {
    std::array<char, 40> name{}, subtitle{}, version{}, update{}, remarks{}, date{};
    VERSION_2(name, subtitle, version, update, remarks, date);
    // The view spans all 40 characters rather than stopping at a terminator, and the padding is
    // trimmed afterwards.
    const auto text = [](const std::array<char, 40>& t) {
        return std::string(support::TrimBlank(std::string_view(t.data(), t.size())));
    };
    EXPECT_EQ(text(name), "PLOTRA");
    EXPECT_EQ(text(subtitle), "");
    EXPECT_FALSE(text(version).empty());
    EXPECT_EQ(text(update), "");
    // Eleven characters with dashes at 2 and 6 leave two for the day, three for the month at
    // positions 3 to 5, and four for the year.
    const std::string d = text(date);
    ASSERT_EQ(d.size(), 11U);
    EXPECT_EQ(d[2], '-');
    EXPECT_EQ(d[6], '-');
    EXPECT_NE(std::string("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC").find(d.substr(3, 3)), std::string::npos);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing

namespace kalbro::graphics::drawing::testing {
namespace {

TEST_F(LifeCycle, TheHeadBandTakesAtMostHalfThePage) {
    // The margin factor is the part of the page height left below the band. Equal low and high
    // values demand an exact result.
    struct Case {
        const char* keywords;
        float fontFactor;
        float low, high;  // the y margin factor expected
    };
    // If the band grows with the text, even a band of 0.01 of the page, the least the second row
    // admits, would reach 0.6 at sixty times the size. The third row therefore expects the limit
    // of 0.5.
    const Case cases[] = {
        {"", 1.0F, 1.0F, 1.0F},                       // no band
        {"QUELM PROG VERS DATE", 1.0F, 0.9F, 0.99F},  // the band of one text line
        {"QUELM PROG VERS DATE", 60.0F, 0.5F, 0.5F},  // a huge text size would leave no page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontFactor);
        Module() = DrawingState{};
        Start(c.keywords);
        // Set between the start and DWBDRW: the reset state would lose an earlier value, and the
        // margin is read straight after DWBDRW.
        Module().settings.fontFactor = c.fontFactor;
        std::int32_t st = 0;
        DWNDIS("2D", "PLAN", st);
        DWBDRW(st);
        ASSERT_EQ(st, 0);
        EXPECT_GE(Module().marginY, c.low);
        EXPECT_LE(Module().marginY, c.high);
        DWBDIS("2D", "PLAN", st);
        EXPECT_EQ(st, 0);
        DWEDIS(st);
        DWEDRW(st);
        EXPECT_EQ(st, 0);
    }
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
