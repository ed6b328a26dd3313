// The rules of the result display: the label formats by the size of a value, the range filter and
// the colour of an element, the value a node shared by several check points shows, the node table
// of the check points, and where Refresh and Plot go after a display of another subsystem.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "application/display/display_command.h"
#include "application/display/display_entries.h"
#include "application/display/results_gathering.h"
#include "application/display/results_on_model.h"
#include "application/display/view_command.h"
#include "application/prints/run_records.h"
#include "application/shell/application_start.h"
#include "application/shell/registration.h"
#include "common/recording_device.h"
#include "database/settings_store.h"
#include "support/callback_registry_list.h"
#include "fatigue/results/result_model.h"
#include "fatigue/results/run_state.h"
#include "graphics/drawing/drawing.h"
#include "application/display/graphics_entries.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/kernel_services.h"
#include "support/messages/element_types.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

namespace et = kalbro::environment::testing;

// Routines here hand back blank-padded, fixed-width text, so the tests compare trimmed copies.
// Checks on the width itself look at the untrimmed text.
std::string Trimmed(const std::string& text) { return std::string(support::TrimBlank(text)); }

// A value written with an edit specification, as the label writes it.
std::string Edited(float v, const char* format) {
    // The field is made as wide as the width passed to the conversion, here four characters, which
    // is what an "(F4.0)" edit fills: 100 takes three digits and the point.
    std::string field(4, ' ');
    int used = 0;
    support::TXFMTR(v, "Left", format, 2, field, 4, used);
    return Trimmed(field);
}

std::string Pretty(float v) {
    // Same conversion with the "Pretty" format in the 16 characters of a label. The expected text
    // comes from the formatter itself, so a case that uses it checks which format was chosen, not
    // which digits that format writes.
    std::string field(16, ' ');
    int used = 0;
    support::TXFMTR(v, "Left", "Pretty", 2, field, 16, used);
    return Trimmed(field);
}

TEST(ResultLabels, EveryValueGetsTheFormatOfItsSizeAndNeverStars) {
    struct Case {
        float value;
        std::string expected;
    };
    // The formats change where the text would outgrow four characters. 9.99 fits with two decimals
    // and 99.9 with one; 99.96 with one decimal would round to "100.0", five characters, so "100."
    // is expected. In the same way 999.7 without decimals would round to "1000.", so it goes to
    // "Pretty" like 1000 itself. Values up to 1, and negative ones, are "Pretty" too.
    const Case cases[] = {
        {1.0f, Pretty(1.0f)},  // the two-decimal range is open at 1
        {9.99f, "9.99"},
        // Just below ten, two decimals would write "10.00" in four places: the value is labelled
        // as the ten it rounds to.
        {9.996f, "10.0"},
        {10.0f, "10.0"},
        {99.9f, "99.9"},
        {99.96f, "100."},
        {100.0f, Edited(100.0f, "(F4.0)")},
        {999.0f, Edited(999.0f, "(F4.0)")},
        {999.7f, Pretty(999.7f)},
        {1000.0f, Pretty(1000.0f)},
        {-5.0f, Pretty(-5.0f)},
        {0.45f, Pretty(0.45f)},
    };
    for (const Case& c : cases) {
        const std::string label = LabelText(c.value);
        // The width is checked before trimming, since trimming would hide a label that is too
        // short or too long.
        ASSERT_EQ(label.size(), 16u);
        EXPECT_EQ(Trimmed(label), c.expected) << c.value;
        // A Fortran-style edit fills its field with stars when the number does not fit, so a star
        // in the label means a format too narrow for the value was picked.
        EXPECT_EQ(label.find('*'), std::string::npos) << c.value << ": " << label;
    }
}

// Both ends of a range are inclusive. The ABOVE and BELOW cases pass 0 as the upper value and
// still pass at 0.8, so these two kinds compare with the first bound alone.
TEST(ResultLabels, TheRangeKeepsValuesOnItsBounds) {
    struct Case {
        const char* range;
        float v, bound, upper;
        bool passes;
    };
    // The cases on a bound use the same float literal for value and bound, so the comparison is
    // exact and does not depend on rounding.
    const Case cases[] = {
        {"ABOVE", 0.8f, 0.8f, 0.0f, true},     {"ABOVE", 0.79f, 0.8f, 0.0f, false},
        {"BELOW", 0.8f, 0.8f, 0.0f, true},     {"BELOW", 0.81f, 0.8f, 0.0f, false},
        {"BETWEEN", 0.3f, 0.3f, 0.6f, true},   {"BETWEEN", 0.6f, 0.3f, 0.6f, true},
        {"BETWEEN", 0.61f, 0.3f, 0.6f, false}, {"BETWEEN", 0.29f, 0.3f, 0.6f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InResultRange(c.range, c.v, c.bound, c.upper), c.passes) << c.range << " " << c.v;
}

// Failure is judged first, then the range, and what is left is green. For codes 0 and 1 a usage
// factor of 1 or more in v0 fails; for code 2 the running value is a life and fails when it is not
// above the design life.
TEST(ResultColours, FailedInRangeAndOutside) {
    struct Case {
        const char* what;
        std::int32_t code;
        float v0, running, life;
        const char* range;
        float bound, upper;
        const char* colour;
    };
    // The rows with code 1 tell the two values apart. With v0 1.0 and running 0.5 the element is
    // red, so v0 decides failure. With v0 0.5 and running 0.2, BELOW 0.2 gives yellow, which v0
    // would not pass, so the range is applied to the running value.
    const Case cases[] = {
        {"usage 1.2 above 0.8", 0, 1.2f, 1.2f, 20.0f, "ABOVE", 0.8f, 0.0f, "RED"},
        {"usage 0.99 above 0.8", 0, 0.99f, 0.99f, 20.0f, "ABOVE", 0.8f, 0.0f, "YELLOW"},
        {"usage 0.3 above 0.8", 0, 0.3f, 0.3f, 20.0f, "ABOVE", 0.8f, 0.0f, "GREEN"},
        {"usage 0.99 above 1.5", 0, 0.99f, 0.99f, 20.0f, "ABOVE", 1.5f, 0.0f, "GREEN"},
        {"usage exactly 1", 1, 1.0f, 0.5f, 20.0f, "ABOVE", 0.8f, 0.0f, "RED"},
        {"on the upper bound", 1, 0.5f, 0.6f, 20.0f, "BETWEEN", 0.3f, 0.6f, "YELLOW"},
        {"below the bound", 1, 0.5f, 0.2f, 20.0f, "BELOW", 0.2f, 0.0f, "YELLOW"},
        // A life at or below the design life fails, whatever the range says of the label.
        {"life at the design life", 2, 0.5f, 20.0f, 20.0f, "ABOVE", 100.0f, 0.0f, "RED"},
        {"life beyond it", 2, 0.5f, 50.0f, 20.0f, "ABOVE", 100.0f, 0.0f, "GREEN"},
        {"long life in range", 2, 0.5f, 150.0f, 20.0f, "ABOVE", 100.0f, 0.0f, "YELLOW"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultColour(c.code, c.v0, c.running, c.life, c.range, c.bound, c.upper), c.colour) << c.what;
    // The life label itself is dropped by that range.
    ResultLabel label;
    // Same life, range and bound as the red case above: 20 is not above 100, so no text is shown
    // although the element is coloured as failed. Colour and label have to be decided separately.
    TakeCheckPointValue(label, 20.0f, 1.0f, "ABOVE", 100.0f, 0.0f);
    EXPECT_FALSE(label.shown);
    EXPECT_EQ(Trimmed(label.text), "");
}

TEST(ResultLabels, ASharedNodeShowsThePointWithTheLargestUsageFactor) {
    // Three check points on one corner: usage factors 0.2, 0.5 and 0.3. The third is compared
    // with the 0.5 the corner took from the second, so the corner keeps the second's value.
    ResultLabel corner;
    // The arguments after the label are the value to show, the usage factor that ranks the point,
    // and the range with its two bounds. With ABOVE 0 these values all pass, so the ranking alone
    // decides.
    TakeCheckPointValue(corner, 2.0f, 0.2f, "ABOVE", 0.0f, 0.0f);
    TakeCheckPointValue(corner, 5.0f, 0.5f, "ABOVE", 0.0f, 0.0f);
    TakeCheckPointValue(corner, 3.0f, 0.3f, "ABOVE", 0.0f, 0.0f);
    EXPECT_TRUE(corner.shown);
    EXPECT_EQ(Trimmed(corner.text), "5.00");
    // Equal usage factors: the earlier point stays.
    ResultLabel equal;
    // Points are offered in order, and a later one must have a strictly larger usage factor to
    // replace the text. 0.4 against 0.4 therefore leaves "2.00" in place.
    TakeCheckPointValue(equal, 2.0f, 0.4f, "ABOVE", 0.0f, 0.0f);
    TakeCheckPointValue(equal, 3.0f, 0.4f, "ABOVE", 0.0f, 0.0f);
    EXPECT_EQ(Trimmed(equal.text), "2.00");
    // A label the range dropped takes the next point's value.
    ResultLabel dropped;
    // The value 2.0 is under the bound 2.5 and is dropped. Its usage factor of 0.9 must not hold
    // the corner, or the next point, with 0.1 and a value of 3.0 inside the range, would stay
    // hidden.
    TakeCheckPointValue(dropped, 2.0f, 0.9f, "ABOVE", 2.5f, 0.0f);
    EXPECT_FALSE(dropped.shown);
    TakeCheckPointValue(dropped, 3.0f, 0.1f, "ABOVE", 2.5f, 0.0f);
    EXPECT_TRUE(dropped.shown);
    EXPECT_EQ(Trimmed(dropped.text), "3.00");
}

TEST(ResultLabels, EveryCheckPointSitsOnANodeOfItsElement) {
    for (std::int32_t type : {20, 21, 24, 25, 26, 28, 30, 31, 32, 33}) {
        std::int32_t nodes = 0, st = 0;
        // The node count from the element type table is the upper limit for the node numbers
        // checked below, so the label table and the element table must agree.
        support::ELNNOD(type, nodes, st);
        ASSERT_EQ(st, 0) << type;
        // LabelNode answers 0 past the last check point, so the points are counted by stepping up
        // from 1 until it does.
        std::int32_t points = 0;
        while (LabelNode(type, points + 1) != 0) ++points;
        // Without a point the loops below would run zero times and the type would pass unchecked.
        ASSERT_GT(points, 0) << type;
        for (std::int32_t p = 1; p <= points; ++p) {
            EXPECT_GE(LabelNode(type, p), 1) << type << " point " << p;
            EXPECT_LE(LabelNode(type, p), nodes) << type << " point " << p;
        }
        // The shells' two surfaces: points p and p + n/2 name the same corner.
        if (type == 24 || type == 25 || type == 26 || type == 28) {
            // With eight points, for example, the pairs are 1 and 5, 2 and 6, 3 and 7, 4 and 8. A
            // corner shared this way gets two values, which the usage factor ranking then settles.
            for (std::int32_t p = 1; p <= points / 2; ++p)
                EXPECT_EQ(LabelNode(type, p), LabelNode(type, p + points / 2)) << type << " point " << p;
        }
    }
    // Zero is the answer both for a type outside the list above and for a point number past the
    // last one of a known type. Callers that step through the points rely on it to stop.
    EXPECT_EQ(LabelNode(15, 1), 0);
    EXPECT_EQ(LabelNode(24, 9), 0);
}

// A limit as the legend writes it: left-adjusted, "Pretty" with three digits.
std::string LegendPretty(float v) {
    // Forty characters is the width of a legend line. Three digits, against two for a label, let a
    // limit such as 1.25 appear in full.
    std::string field(40, ' ');
    int used = 0;
    support::TXFMTR(v, "Left", "Pretty", 3, field, 40, used);
    return Trimmed(field);
}

TEST(ResultLegend, FiveLinesForOneLimitAndSixForARange) {
    struct Case {
        const char* rangeText;
        const char* rangeKind;
        float lower, upper;
        std::vector<std::string> lines;
    };
    // The Below case carries an upper value of 9.0 that must not show up: a one-sided range writes
    // the lower value as "Limit" and stops at five lines. Between replaces that line by "Above"
    // and "Below", which makes six.
    const Case cases[] = {
        {"Above",
         "ABOVE",
         0.5f,
         0.0f,
         {"Model    : MODEL", "Run      : R1", "Parameter: Usage", "Range    : Above", "Limit    : 0.5"}},
        {"Below",
         "BELOW",
         1.25f,
         9.0f,
         {"Model    : MODEL", "Run      : R1", "Parameter: Usage", "Range    : Below", "Limit    : 1.25"}},
        {"Between",
         "BETWEEN",
         0.25f,
         1500.0f,
         {"Model    : MODEL", "Run      : R1", "Parameter: Usage", "Range    : Between", "Above    : 0.25",
          "Below    : " + LegendPretty(1500.0f)}},
    };
    for (const Case& c : cases) {
        ResultDisplayState s;
        // The model line is in the legend before the call and legendLines counts it, so
        // FatigueLegend has to append after it and leave it unchanged.
        s.legend[0] = support::PadBlank("Model    : MODEL", 40);
        s.legendLines = 1;
        // The run name is right-adjusted in its eight characters. The expected "Run      : R1"
        // shows that the leading blanks are removed before the name goes into the legend.
        s.runName = support::PadBlank("      R1", 8);
        s.parameterName = support::PadBlank("Usage", 30);
        s.rangeText = support::PadBlank(c.rangeText, 8);
        s.rangeKind = support::PadBlank(c.rangeKind, 8);
        s.lower = c.lower;
        s.upper = c.upper;
        FatigueLegend(s);
        // An assertion, because the loop below indexes the legend by the expected number of lines
        // and comparing them makes no sense when the counts differ.
        ASSERT_EQ(s.legendLines, static_cast<std::int32_t>(c.lines.size())) << c.rangeText;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Text is compared trimmed, so the fixed width of a legend line needs its own check.
            EXPECT_EQ(s.legend[i].size(), 40u) << c.rangeText << " line " << i + 1;
            EXPECT_EQ(Trimmed(s.legend[i]), c.lines[i]) << c.rangeText << " line " << i + 1;
        }
    }
}

// The replots of other subsystems: a routine standing in for the response statistics' plot
// records what it was handed and answers 1.
std::vector<std::string>& Handed() {
    // One list for the whole program, because the recording routine is a plain function and has no
    // fixture to write to. It outlives a test, so SetUp empties it.
    static std::vector<std::string> texts;
    return texts;
}
void RecordingPlot(std::span<char> text, int& status) {
    // The text is copied into the list, since the span only refers to the caller's buffer.
    Handed().emplace_back(support::TrimBlank(std::string_view(text.data(), text.size())));
    // An answer other than 0 lets a test see that KBDISP passes on the status of the routine it
    // handed the text to.
    status = 1;
}

// A fatigue model with the display settings in place and a recording routine registered as the
// response statistics' plot. Tests set DISPLAY ORIGIN to say who drew last, send an action text
// with Call, and then look at the settings, the messages and Handed().
class Replots : public fatigue::test::ResultModel {
protected:
    void SetUp() override {
        ResultModel::SetUp();
        // The display settings of a model.
        std::int32_t st = 0;
        database::DADETC("DISPLAY ORIGIN", " ", " ", st);
        database::DADETC("DISPLAY ACTION", " ", " ", st);
        database::DADEIC("DISP DESTINA", 1, " ", st);
        database::DADEIC("DISP DEVICE", 1, " ", st);
        // The display state and the recorded texts are shared by the whole program, so both are
        // put back before a test reads them.
        ResetResultDisplay();
        Handed().clear();
        // Registered under "TVPLOT", the name through which the texts reach the response
        // statistics. The routine is looked up there, so no link to the real plot code is needed.
        ui::AIRGCB(1, support::CallbackTextStatus(&RecordingPlot), "TVPLOT");
    }
    static int Call(const std::string& text) {
        // Action texts travel in a field of 40 characters, blank-padded. The status starts at -7,
        // a value no test expects, so a path that leaves it unset is noticed.
        std::string action = support::PadBlank(text, 40);
        int status = -7;
        KBDISP(action, status);
        return status;
    }
    static std::string Origin() {
        std::string origin(20, ' ');
        database::DAGETC("DISPLAY ORIGIN", origin);
        return Trimmed(origin);
    }
    static std::int32_t Destination() {
        std::int32_t d = 0;
        database::DAGEIC("DISP DESTINA", d);
        return d;
    }
};

TEST_F(Replots, AfterAResponseStatisticsGraphRefreshAndPlotGoToItsPlotRoutine) {
    // The origin names the subsystem that drew last, and it alone sends the calls below away from
    // the result display.
    database::DACHTC("DISPLAY ORIGIN", "TAVLUND FREQ");
    const std::int32_t destination = Destination();
    // The five texts match the five expected entries in order. "Plot" is shortened to "Plo+Acc"
    // and "Fil+Plo" gets its missing "+Acc", while "Ref+Acc", "Refresh" and "Dis+Plo" all become
    // "Dis+Ref+Acc". The 1 returned comes from RecordingPlot.
    for (const char* text : {"Plot", "Fil+Plo", "Ref+Acc", "Refresh", "Dis+Plo"}) EXPECT_EQ(Call(text), 1) << text;
    EXPECT_EQ(Handed(),
              (std::vector<std::string>{"Plo+Acc", "Fil+Plo+Acc", "Dis+Ref+Acc", "Dis+Ref+Acc", "Dis+Ref+Acc"}));
    // Passing a text on must leave no trace: the origin, the destination and the last result
    // display stay as they were, so the next Refresh goes to the same place.
    EXPECT_EQ(Origin(), "TAVLUND FREQ");
    EXPECT_EQ(Destination(), destination);
    EXPECT_EQ(TheResultDisplay().lastKind, -1);
}

TEST_F(Replots, AfterAnEnvironmentDisplayRefreshAndPlotGoToItsReplot) {
    database::DACHTC("DISPLAY ORIGIN", "MORSKA");
    et::Messages::Clear();
    EXPECT_EQ(Call("Ref+Acc"), 1);
    EXPECT_EQ(Call("Plot+Acc"), 1);
    // The environment's replot answered both: it has no display to draw again.
    const std::string text = et::Messages::Text();
    const std::string said = "No display has been performed";
    // The second search starts one character after the first hit, so it succeeds only if the
    // message was written twice, once for Refresh and once for Plot.
    const std::size_t first = text.find(said);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(said, first + 1), std::string::npos) << text;
    // The response statistics' routine is registered as well, so an empty list shows that the
    // origin chose between the two.
    EXPECT_TRUE(Handed().empty());
    EXPECT_EQ(Origin(), "MORSKA");
}

TEST_F(Replots, AModelWithoutAnExecutedRunHasNoResultsToShow) {
    et::Messages::Clear();
    // Having no run is reported as a message while the status stays 0. The kind of display asked
    // for is remembered all the same, as lastKind 5.
    EXPECT_EQ(Call("Dis+Fcr+Acc"), 0);
    const std::string text = et::Messages::Text();
    EXPECT_NE(text.find("Display fatigue check results:"), std::string::npos) << text;
    EXPECT_NE(text.find("Run name list is empty"), std::string::npos) << text;
    EXPECT_EQ(TheResultDisplay().lastKind, 5);
}

TEST_F(Replots, StressTransferTextsGoToTheirCommandAndARefreshAfterThemDrawsNothing) {
    // The status of this call is left aside; the test is about what it leaves behind, which is
    // lastKind 6 and this display as the origin. The refresh that follows is answered here with 0
    // and is not passed on.
    Call("Dis+Str+Upd");
    EXPECT_EQ(TheResultDisplay().lastKind, 6);
    EXPECT_EQ(Call("Ref+Acc"), 0);
    EXPECT_EQ(Origin(), "KALBRO");
}

TEST_F(Replots, UnknownTextsAndTheDialogFills) {
    et::Messages::Clear();
    // An unknown middle part is refused with status 1 and a message, unlike the missing run above,
    // which answers 0.
    EXPECT_EQ(Call("Dis+Xyz+Acc"), 1);
    EXPECT_NE(et::Messages::Text().find("KBDISP: Unknown action code :"), std::string::npos) << et::Messages::Text();
    // Opening the Label dialog draws nothing and makes this display the one Refresh redraws.
    database::DACHTC("DISPLAY ORIGIN", "MORSKA");
    EXPECT_EQ(Call("Dis+Lab+Upd"), 0);
    EXPECT_EQ(Origin(), "KALBRO");
    // The label switches and the presentation taken from the dialogs and shown again.
    int st = 0;
    // "Acc" moves values from the dialog fields into the display state and "Upd" moves them from
    // the state into the fields. The three switches are set differently from one another so that a
    // mix-up between them is likely to show.
    ui::XSPLOG("MemFlg", true, st);
    ui::XSPLOG("MatFlg", false, st);
    ui::XSPLOG("NodFlg", true, st);
    EXPECT_EQ(Call("Dis+Lab+Acc"), 0);
    EXPECT_TRUE(TheResultDisplay().elementLabels);
    EXPECT_FALSE(TheResultDisplay().materialLabels);
    EXPECT_TRUE(TheResultDisplay().nodeLabels);
    // The field is changed behind the state's back. After "Upd" it must be true again, which
    // proves the state was written to the field and not read from it.
    ui::XSPLOG("MemFlg", false, st);
    EXPECT_EQ(Call("Dis+Lab+Upd"), 0);
    // Starts as false, so the true expected below has to come from the field.
    bool shown = false;
    ui::XSGLOG("MemFlg", shown, st);
    EXPECT_TRUE(shown);
    ui::XSPALT("PreMod", "Hidden Surface", st);
    ui::XSPREA("Resol", 2.0f, st);
    EXPECT_EQ(Call("Dis+Pre+Acc"), 0);
    EXPECT_EQ(TheResultDisplay().presentation, "Hidden Surface");
    EXPECT_FLOAT_EQ(TheResultDisplay().resolution, 2.0f);
    // Refresh and plot before anything was drawn: nothing, status 0, the destination as it was.
    const std::int32_t destination = Destination();
    EXPECT_EQ(Call("Ref+Acc"), 0);
    EXPECT_EQ(Call("Plot+Acc"), 0);
    EXPECT_EQ(Destination(), destination);
}

// Counts the calls that reach the drawing start standing in for the real one.
int g_starts = 0;
void CountedStart(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) {
    ++g_starts;
    status = 0;
}

// FillDisplayEntries wraps the drawing start it finds in the table. The wrapped start must still
// call the one that was there and must also mark the model extent as pending, so that a newly
// started drawing works the extent out again.
TEST(DisplayEntries, TheRegistryHoldsTheResultDisplayAndEveryDrawingStartTakesTheModelAnew) {
    et::Messages::Install();
    UpperFolderEntries upper;
    // Has to be in the table before FillDisplayEntries runs, since that is when the start to be
    // called onwards is picked up.
    upper.DWINIT = &CountedStart;
    FillDisplayEntries(upper);
    EXPECT_EQ(upper.KBMEXT, &KBMEXT);
    // Cleared first, so the true expected after the call can only come from the start.
    TheResultDisplay().extentPending = false;
    std::int32_t st = -1;
    upper.DWINIT("KALBRO", "4.1-02", " ", 18, st);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(TheResultDisplay().extentPending);
    // The names are looked up after this registration; the loop below depends on it.
    KBRGCB();
    for (auto [name, routine] : {std::pair{"KBDISP", &KBDISP}, std::pair{"KBVIEW", &KBVIEW}})
        EXPECT_EQ(support::CuNameTableFind(name)->routine,
                  support::CallbackRoutine(support::CallbackTextStatus(routine)))
            << name;
}

// Reads the built-in menu as text and gathers the items of the Display menu in order. Their order
// is part of what is checked, so moving an item in the menu means changing the list here.
TEST(DisplayMenu, TheResultDisplayItemsStandBetweenTheGraphsAndTheReplots) {
    std::vector<std::string> items;
    bool inside = false;
    int depth = 0;
    for (const std::string& line : ui::KxBuiltInFrameText()) {
        const std::string t = Trimmed(line);
        // Lines are skipped up to the heading of the Display menu. From there the depth counts
        // open braces, and the walk ends at the brace that closes the menu. Items inside nested
        // braces are gathered too.
        if (!inside) {
            inside = t == "PullDownMenu \"Display\"";
            continue;
        }
        if (t == "{") ++depth;
        if (t == "}" && --depth == 0) break;
        if (t == "Separator") items.push_back("-");
        // rfind with position 0 tests whether the line starts with the text. That text is 12
        // characters long, so the name runs from position 12 to the next quote. Buttons whose
        // state is "NotUsed" are left out.
        if (t.rfind("MenuButton \"", 0) == 0 && t.find("IfState \"NotUsed\"") == std::string::npos)
            items.push_back(t.substr(12, t.find('"', 12) - 12));
    }
    // The graphs of the environment, then those of the response statistics.
    EXPECT_EQ(items, (std::vector<std::string>{"Superelement",
                                               "SN Curve",
                                               "SN Curve Sorted",
                                               "Wave Spreading Function",
                                               "Response Variable",
                                               "Response Spectrum",
                                               "Response Co-Spectrum",
                                               "Short Term Response",
                                               "Speed Reduction Curve",
                                               "Specific Point",
                                               "Added Mass",
                                               "Potential Damping",
                                               "Total Damping",
                                               "Long Term Response",
                                               "Long Term Slamming",
                                               "Long Term Sectional Force",
                                               "Sectional Force Diagram",
                                               "Fatigue Check Results",
                                               "Stress Transfer Function",
                                               "-",
                                               "Label",
                                               "Presentation",
                                               "-",
                                               "Refresh",
                                               "Plot"}));
}

int View(const std::string& text) {
    // The counterpart of Call for the view command, with the same padding to 40 characters and the
    // same impossible starting status.
    std::string action = support::PadBlank(text, 40);
    int status = -7;
    KBVIEW(action, status);
    return status;
}

// A view change works on the display drawn last: the drawing module with a 3D display selected.
void SelectAModelDisplay() {
    namespace dw = graphics::drawing;
    std::int32_t st = 0;
    // The drawing module is started first, then the display is made, then it is selected. The view
    // command works on the selected display, so tests that use it call this before anything else.
    dw::DWINIT("KALBRO", "4.1-02", " ", 18, st);
    dw::DWNDIS("3D", "VIEWED", st);
    dw::DWSDIS("3D", "VIEWED", st);
}

float Shown(const char* ident) {
    // -999 stands for a field that could not be read. The panel test relies on this to find fields
    // that were not filled.
    float value = -999.0f;
    int st = 0;
    ui::XSGREA(ident, value, st);
    return st == 0 ? value : -999.0f;
}

TEST_F(Replots, TheViewRemembersTheAnglesAndRefusesWhatItDoesNotKnow) {
    SelectAModelDisplay();
    // The remembered angles outlive a test. After the reset they hold the starting values expected
    // below, such as 10 for AngleD and -20 for AngleTX.
    ResetViewValues();
    int st = 0;
    ui::XSPREA("AngleU", 30.0f, st);
    EXPECT_EQ(View("ViL+Rot+Up+Acc"), 0) << et::Messages::Text();
    // The field is set to 0 after "Acc" has taken the 30. If "Upd" then shows 30, it came from the
    // remembered value.
    ui::XSPREA("AngleU", 0.0f, st);
    EXPECT_EQ(View("ViL+Rot+Up+Upd"), 0);
    EXPECT_FLOAT_EQ(Shown("AngleU"), 30.0f);
    EXPECT_FLOAT_EQ(Shown("AngleD"), 10.0f);
    EXPECT_FLOAT_EQ(Shown("AngleTX"), -20.0f);
    EXPECT_FLOAT_EQ(Shown("Zpos"), 1.0f);
    // The graphics dialog shares one field for up and down: it shows the later, Rot+Dwn's.
    EXPECT_EQ(View("ViG+Upd"), 0);
    // Up was set to 30 and down is still at its starting 10, so the shared field showing 10 tells
    // which of the two was written last.
    EXPECT_FLOAT_EQ(Shown("AngleUD"), 10.0f);
    // The three texts fail at different places: an unknown first part, an unknown rotation, and a
    // known rotation without the closing "Acc" or "Upd".
    for (const char* text : {"Xyz+Fra+Acc", "ViL+Spin+Acc", "ViL+Rot+Up"}) {
        et::Messages::Clear();
        EXPECT_EQ(View(text), 1) << text;
        EXPECT_NE(et::Messages::Text().find("Action code not recognized:"), std::string::npos) << text;
    }
}

// The lines of one label definition of the built-in menu (its block after "<label>:").
std::vector<std::string> Definition(const std::string& label) {
    // Gives back an empty list when the label is not in the menu, so callers check for that before
    // using the first line.
    std::vector<std::string> lines;
    bool inside = false;
    int depth = 0;
    for (const std::string& line : ui::KxBuiltInFrameText()) {
        const std::string t = Trimmed(line);
        if (!inside) {
            inside = t == label + ":";
            continue;
        }
        // The outermost braces are left out of the result, while nested ones are kept as lines.
        // The depth changes only on a brace, because the second half of the condition is evaluated
        // only then.
        if (t == "{" && ++depth == 1) continue;
        if (t == "}" && --depth == 0) break;
        lines.push_back(t);
    }
    return lines;
}

// The quoted text after `key` in a menu line ("" when there is none).
std::string Quoted(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key + " \"");
    if (at == std::string::npos) return "";
    // Steps over the key, a blank and the opening quote. In a line starting PushButton "Pan" the
    // key is 10 characters long, so the text is read from position 12 up to the closing quote.
    const std::size_t from = at + key.size() + 2;
    return line.substr(from, line.find('"', from) - from);
}

// Reads the panel from the menu text and presses its buttons one after another, so menu and view
// command cannot drift apart: a button whose text KBVIEW does not know, or one that is added,
// removed or moved, makes the test fail.
TEST_F(Replots, EveryButtonOfTheGraphicsViewPanelReachesItsOperation) {
    SelectAModelDisplay();
    ResetViewValues();
    struct Expected {
        const char* button;
        int status;             // 1: the operation asks for points, which the display device cannot give
        const char* remembers;  // the line-mode field that shows the angle typed into the panel
    };
    // In the order of the panel, since the loop pairs buttons and rows by position. For "Rotate
    // To" and "Position" the first of their three fields stands for the group.
    const Expected expected[] = {
        {"Zoom In", 1, nullptr},
        {"Zoom Out", 1, nullptr},
        {"Frame", 0, nullptr},
        {"Pan", 1, nullptr},
        {"Rotate Up", 0, "AngleU"},
        {"Rotate Down", 0, "AngleD"},
        {"Rotate Left", 0, "AngleL"},
        {"Rotate Right", 0, "AngleR"},
        {"Rotate Clockwise", 0, "AngleC"},
        {"Rotate X Axis", 0, "AngleX"},
        {"Rotate Y Axis", 0, "AngleY"},
        {"Rotate Z Axis", 0, "AngleZ"},
        {"Rotate To", 0, "AngleTX"},
        {"Position", 0, "Xpos"},
    };
    const std::vector<std::string> panel = Definition("ViewG");
    ASSERT_FALSE(panel.empty());
    // The first line of the definition carries the prefix that is put before the text of a button
    // further down.
    EXPECT_EQ(Quoted(panel[0], "ActTxt"), "ViG");
    EXPECT_NE(panel[0].find(" Graphics"), std::string::npos) << panel[0];
    // Every field of the panel is filled when it opens, with the values of the view command.
    std::vector<std::string> fields;
    for (const std::string& line : panel)
        if (line.rfind("Real ", 0) == 0) fields.push_back(Quoted(line, "Ident"));
    EXPECT_EQ(fields, (std::vector<std::string>{"AngleUD", "AngleLR", "AngleC", "AngleX", "AngleY", "AngleZ", "AngleTX",
                                                "AngleTY", "AngleTZ", "Xpos", "Ypos", "Zpos"}));
    EXPECT_EQ(View("ViG+Upd"), 0);
    // The panel was opened by "Upd" just before, and a field it does not know would give -999
    // here.
    for (const std::string& f : fields) EXPECT_NE(Shown(f.c_str()), -999.0f) << f;
    std::size_t k = 0;
    int st = 0;
    for (const std::string& line : panel) {
        if (line.rfind("PushButton ", 0) != 0) continue;
        // Stops before reading past the end of the table when the panel has more buttons than
        // expected. The count after the loop catches the opposite case.
        ASSERT_LT(k, std::size(expected)) << line;
        const Expected& e = expected[k++];
        EXPECT_EQ(Quoted(line, "PushButton"), e.button);
        EXPECT_NE(line.find("CbkAcc KBVIEW"), std::string::npos) << line;
        // All fields get 42, so whichever one the button reads, the remembered value must become
        // 42.
        for (const std::string& f : fields) ui::XSPREA(f, 42.0f, st);
        et::Messages::Clear();
        // Prefix, button text and ending are joined as they stand, the way the command expects the
        // whole action text. Nothing is put between the prefix and the button's own text.
        const std::string text = "ViG" + Quoted(line, "ActTxt") + "+Acc";
        EXPECT_EQ(View(text), e.status) << text << "\n" << et::Messages::Text();
        EXPECT_EQ(et::Messages::Text().find("Action code not recognized"), std::string::npos) << text;
        if (e.status == 1) {
            EXPECT_NE(et::Messages::Text().find("Command cancelled within pick sequence."), std::string::npos) << text;
        }
        if (e.remembers != nullptr) {
            // The line-mode field is cleared and then filled again by "Upd", so the 42 has to have
            // passed from the graphics panel through the remembered values that both dialogs
            // share.
            ui::XSPREA(e.remembers, 0.0f, st);
            EXPECT_EQ(View("ViL+Upd"), 0);
            EXPECT_FLOAT_EQ(Shown(e.remembers), 42.0f) << text;
        }
    }
    EXPECT_EQ(k, std::size(expected));
}

// The view of the display "KBDISP" on the recording device, whose waits for a point the test
// answers in order.
class ViewPicks : public Replots {
protected:
    void SetUp() override {
        Replots::SetUp();
        // Kernel services and drawing state belong to the whole program. Both are put back to
        // their defaults before the drawing module is started, so nothing from an earlier test
        // remains.
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        testing_support::Recorder().Reset();
        graphics::drawing::Module() = graphics::drawing::DrawingState{};
        std::int32_t st = 0;
        graphics::drawing::DWINIT("KALBRO", "4.1-02", "", 18, st);
        ASSERT_EQ(st, 0);
        // The recorder takes the place of device 0 before that device is set in the next call. The
        // setting "DISP DEVICE", which the base class made 1, is changed to 0 below to match.
        testing_support::InstallRecorder(0);
        graphics::drawing::DWSDEV(0, st);
        ASSERT_EQ(st, 0);
        database::DACHIC("DISP DEVICE", 0);
        graphics::drawing::DWNDIS("3D", "KBDISP", st);
        ASSERT_EQ(st, 0);
        graphics::drawing::DWSWIN("3D", "KBDISP", kWindow, st);
        ASSERT_EQ(st, 0);
        // A picture drawn before: the view changes the display it drew, on its device.
        graphics::drawing::DWBDRW(st);
        ASSERT_EQ(st, 0);
        graphics::drawing::DWBDIS("3D", "KBDISP", st);
        ASSERT_EQ(st, 0);
        graphics::drawing::DWEDIS(st);
        graphics::drawing::DWEDRW(st);
        // Selected again once the picture is closed, so that the view command finds this display
        // as the current one.
        graphics::drawing::DWSDIS("3D", "KBDISP", st);
        ASSERT_EQ(st, 0);
        et::Messages::Clear();
    }
    void TearDown() override {
        // Takes away what a test installed in the kernel before the base class clears up, so the
        // next test starts with the default services.
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        Replots::TearDown();
    }
    static std::array<float, 6> Window() {
        std::array<float, 6> w{};
        graphics::drawing::DWWIND("GETtemp", w);
        return w;
    }
    static constexpr std::array<float, 6> kWindow{0, 20, 40, 60, -10, 10};
};

TEST_F(ViewPicks, AZoomTakesTwoPointsAndACancelledOneChangesNothing) {
    // A full copy of the drawing state. Putting it back gives each case the same starting window,
    // whatever the case before did.
    const graphics::drawing::DrawingState before = graphics::drawing::Module();
    const std::array<float, 6> start = Window();
    // What the drawing module makes of the zoom between the two points.
    graphics::drawing::DWWZOM(1, 0.2f, 0.3f, 0.5f, 0.6f);
    const std::array<float, 6> zoomed = Window();
    // If this zoom changed nothing, the finished and the cancelled case would expect the same
    // window and could not be told apart.
    ASSERT_NE(zoomed, start);
    graphics::drawing::Module() = before;
    ASSERT_EQ(Window(), start);
    struct Case {
        const char* what;
        std::vector<testing_support::RecordingDevice::Pick> picks;
        int status;
        std::array<float, 6> window;
    };
    // The first number of a pick is the answer of the device: 1 gives a point and -1 cancels. The
    // cancelled case keeps valid coordinates, so the answer alone must stop the zoom.
    const Case cases[] = {
        {"two points", {{1, 0.2f, 0.3f}, {1, 0.5f, 0.6f}}, 0, zoomed},
        {"the second cancelled", {{1, 0.2f, 0.3f}, {-1, 0.5f, 0.6f}}, 1, start},
    };
    for (const Case& c : cases) {
        graphics::drawing::Module() = before;
        testing_support::Recorder().picks = c.picks;
        et::Messages::Clear();
        EXPECT_EQ(View("ViL+Zom+In+Acc"), c.status) << c.what << "\n" << et::Messages::Text();
        const std::string said = et::Messages::Text();
        EXPECT_NE(said.find("Mark point 1 of 2 within graphics display."), std::string::npos) << c.what << said;
        // The second prompt is expected in the cancelled case too, because there the first point
        // is accepted and the cancel comes at the second.
        EXPECT_NE(said.find("Mark point 2 of 2 within graphics display."), std::string::npos) << c.what << said;
        // The message must appear exactly when the status is 1; a finished zoom must not mention a
        // cancel.
        EXPECT_EQ(said.find("Command cancelled within pick sequence.") != std::string::npos, c.status == 1)
            << c.what << said;
        // Both answers must have been used up, which shows that the command waited twice.
        EXPECT_TRUE(testing_support::Recorder().picks.empty()) << c.what;
        EXPECT_EQ(Window(), c.window) << c.what;
    }
}

// One usage-factor record drawn into the display "KBDISP" on the recording device: a hotspot run
// of one hotspot on the members "1", "2" and "3" (the model has no results file, so only what
// the records themselves hold can be drawn: the hotspot, inside the display's window).
float HotspotUsage(std::int32_t, std::int32_t p) { return 0.9f - 0.2f * static_cast<float>(p); }

// Draws single usage-factor records with KBRDSP and decides from the recorded picture requests
// whether something appeared. The base fixture supplies the display and the recording device; this
// one adds the members, the hotspot run and the size of an empty picture.
class RecordDrawing : public ViewPicks {
protected:
    void SetUp() override {
        // The services of the program's start: the hotspot markers reach the drawing module.
        UpperFolderEntries upper;
        application::FillGraphicsEntries(upper);
        // The services are started before the base class sets up the display, whose own set-up
        // then puts the kernel services and drawing state it needs in place.
        KalbroStartServices(upper);
        ViewPicks::SetUp();
        namespace kd = kalbro::database;
        for (const char* name : {"1", "2", "3"}) {
            std::int32_t table = 0, record = kd::JNOADR, st = 0;
            // Field gives the number of a column and also sets the table it belongs to; the calls
            // below need both.
            const std::int32_t key = Field("MEM.NAM", table);
            std::vector<std::int32_t> ids, sizes;
            for (const char* v : {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}) {
                std::int32_t t = 0;
                ids.push_back(Field(v, t));
                // The sizes run parallel to the column numbers. One word for each is enough, as
                // the test needs the member records to exist but not their contents in these
                // columns.
                sizes.push_back(1);
            }
            // The record is made here, and its address comes back in `record`; the name and type
            // can be written only after that.
            kd::DSRECV(table, static_cast<std::int32_t>(ids.size()), sizes, ids, record, st);
            ASSERT_EQ(st, 0);
            std::string text = support::PadBlank(name, 8);
            std::int32_t len = 8;
            kd::DSCHR1(kd::JPUT, table, record, key, text, len);
            std::int32_t type = 24;
            kd::DSINT1(kd::JPUT, table, record, Field("MEM.TYP", table), type);
        }
        // HotspotUsage gives 0.9 - 0.2p, so position 1 has 0.7, position 2 has 0.5 and position 3
        // has 0.3.
        ASSERT_TRUE(program_test::WriteHotspotRun("H1", 1, &HotspotUsage));
        std::int32_t useTable = 0;
        Field("USE.RUN", useTable);
        std::int32_t record = kd::JNOADR;
        // Starts without an address and asks for the next record until the address is no longer
        // positive, which gathers the usage-factor records in table order.
        for (kd::DSADAD(useTable, kd::JALLNX, record); record > 0; kd::DSADAD(useTable, kd::JALLNX, record))
            uses_.push_back(record);
        ASSERT_EQ(uses_.size(), 3u);
        // The run's address is taken from the run state after the run has been written, and must
        // be a real record because KBRDSP reads the run through it.
        run_ = fatigue::TheRunState().RunRecordAddress;
        ASSERT_GT(run_, 0);
        // The requests of a picture with nothing in it (its margin).
        empty_ = Picture([] {});
        et::Messages::Clear();
    }
    // The picture requests of one picture of the display in which `draw` runs.
    static std::size_t Picture(const std::function<void()>& draw) {
        std::int32_t st = 0;
        graphics::drawing::DWBDRW(st);
        graphics::drawing::DWBDIS("3D", "KBDISP", st);
        // Cleared after the picture and display are opened, so the opening requests are not
        // counted. Those made on closing are, in the empty picture as well, which keeps the two
        // counts comparable.
        testing_support::Recorder().calls.clear();
        draw();
        graphics::drawing::DWEDIS(st);
        graphics::drawing::DWEDRW(st);
        return testing_support::Recorder().RequestWords(0).size();
    }
    // Whether the record drew anything; its status.
    bool Drawn(std::int32_t use, std::int32_t code, std::int32_t& status) {
        const std::array<bool, 2> options{false, false};
        status = -7;
        const std::size_t n =
            Picture([&] { KBRDSP(1, use, run_, code, options, false, false, true, "ABOVE", 0.0f, 0.5f, 0, status); });
        // More requests than the empty picture means the record drew something. A plain test for
        // zero would not work, because of the margin.
        return n > empty_;
    }
    static std::string Said() {
        std::string text = et::Messages::Text();
        // A message may be broken over lines, so line ends become blanks and a long sentence can
        // be searched for as one piece.
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    std::size_t empty_ = 0;
    std::vector<std::int32_t> uses_;
    std::int32_t run_ = 0;
};

TEST_F(RecordDrawing, OnlyTheFirstPositionOfAHotspotIsDrawn) {
    namespace kd = kalbro::database;
    std::int32_t table = 0;
    const std::int32_t pos = Field("USE.POS", table);
    struct Case {
        std::int32_t position;
        bool drawn;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        std::int32_t position = c.position;
        // The same record is rewritten for each case, so the position is the only thing that
        // differs between the drawn and the skipped ones.
        kd::DSINT1(kd::JPUT, table, uses_[0], pos, position);
        et::Messages::Clear();
        std::int32_t status = 0;
        // The hotspot's two lines and its markers; nothing at all for a later position.
        EXPECT_EQ(Drawn(uses_[0], 0, status), c.drawn) << c.position << Said();
        EXPECT_EQ(status, 0) << c.position;
        if (!c.drawn) {
            // A later position is passed over silently: status 0 and no message, so it is not
            // mistaken for an error.
            EXPECT_EQ(Said(), "") << c.position;
        }
    }
}

TEST_F(RecordDrawing, ARunOfAnotherCheckTypeIsRefusedForThePartResults) {
    namespace kd = kalbro::database;
    std::int32_t table = 0;
    const std::int32_t cod = Field("RUN.COD", table);
    std::string code = support::PadBlank("TIME HISTORY", 20);
    std::int32_t len = 20;
    // Changes the check type in the stored run itself, after the run was written as a hotspot run.
    // KBRDSP has to read it from there to refuse.
    kd::DSCHR1(kd::JPUT, table, run_, cod, code, len);
    for (std::int32_t parameter : {1, 2, 17}) {
        et::Messages::Clear();
        std::int32_t status = 0;
        EXPECT_FALSE(Drawn(uses_[0], parameter, status)) << parameter;
        // A refusal is -1, with nothing drawn and the stored check type quoted in the message.
        EXPECT_EQ(status, -1) << parameter;
        EXPECT_NE(Said().find("Cannot perform display of fatigue results since fatigue check type has been set to "
                              "TIME HISTORY"),
                  std::string::npos)
            << Said();
    }
    // Its largest usage factor is still shown.
    std::int32_t status = 0;
    // Same record and same changed run, now with parameter 0. This shows the refusal depends on
    // the parameter asked for and not on the run alone.
    EXPECT_TRUE(Drawn(uses_[0], 0, status));
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kalbro::application
