// The workstation window, the page size, the option words and the colour tables.
#include <array>
#include <set>
#include <string>

#include "graphics/drawing/session_fixture.h"

namespace kalbro::graphics::drawing::testing {
namespace {

using DeviceOptions = SessionTest;

// Each refused case breaks one rule and has its own status. Statuses -1 to -4 give the position of
// the word out of range, so 130 in the second place answers -2 and 101 in the fourth answers -4.
// Statuses -5 and -6 stand for an x pair or a y pair without extent. The largest window accepted
// here is 0..120 by 0..100.
TEST_F(DeviceOptions, TheWorkstationWindowIsCheckedBeforeItIsStored) {
    Start();
    struct Case {
        std::array<std::int32_t, 4> window;
        std::int32_t status;
    };
    const Case cases[] = {
        {{10, 10, 20, 30}, -5}, {{0, 130, 0, 100}, -2},  {{0, 120, 0, 100}, 0},   {{0, 120, 50, 50}, -6},
        {{0, 120, 0, 101}, -4}, {{-1, 120, 0, 100}, -1}, {{0, 120, -5, 100}, -3},
    };
    // The window a fresh session holds. Only an accepted case replaces it, so the read after every
    // put also shows that a refused window left the stored one alone.
    std::array<std::int32_t, 4> expected{50, 120, 30, 100};
    for (const Case& c : cases) {
        std::array<std::int32_t, 4> w = c.window;
        std::int32_t st = 9;
        DWOWWS("PUT", w, st);
        EXPECT_EQ(st, c.status) << c.window[0] << " " << c.window[1] << " " << c.window[2] << " " << c.window[3];
        if (c.status == 0) expected = c.window;
        std::array<std::int32_t, 4> now{};
        DWOWWS("G", now, st);
        EXPECT_EQ(now, expected);
    }
    // The one accepted window must still be there after the four refusals that follow it in the
    // table.
    std::array<std::int32_t, 4> now{};
    std::int32_t st = 0;
    DWOWWS("GET", now, st);
    EXPECT_EQ(now, (std::array<std::int32_t, 4>{0, 120, 0, 100}));
    Messages::Clear();
    DWOWWS("X", now, st);
    EXPECT_TRUE(Said("DWOWWS called with unimplemented option: X"));
}

TEST_F(DeviceOptions, ThePageSize) {
    Start();
    std::int32_t size = 2;
    DWOPSC("P", size);
    // A put of 0 reads back as 4. The 2 put before it makes sure that the 4 comes from this call
    // and is not a setting nobody touched.
    size = 0;
    DWOPSC("PUT", size);
    DWOPSC("GET", size);
    EXPECT_EQ(size, 4);
    size = 6;
    DWOPSC("PUT", size);
    EXPECT_TRUE(Said("DWOPSC called with illegal plot scale: 6"));
    // The variable still holds the refused 6 here, so reading 4 proves that the get fills it from
    // the stored value.
    DWOPSC("GET", size);
    EXPECT_EQ(size, 4);
}

TEST_F(DeviceOptions, TheOptionWordsOfEachDeviceType) {
    Start();
    Module().settings.plotColour = 1;
    struct Case {
        std::int32_t device;
        std::vector<std::int32_t> words;
    };
    // Some words come from the settings. Device 72 carries the workstation window 50, 120, 30, 100
    // in its third to sixth words, and 90, 93 and 95 carry the page of 297 by 210 in their sixth
    // and seventh. Device 1 has no words at all.
    const Case cases[] = {
        {13, {-1}},
        {87, {-1, 0, 1}},
        {80, {-1, 0, 1, 4}},
        {72, {0, 0, 50, 120, 30, 100, 0, 1, 0, 15}},
        {335, {-1, 1, 3, 0, 0, 29, 21, 1}},
        {35, {-1, 1, 2, 0, 0, 29, 21, 1}},
        {90, {-1, 0, 1, 0, 0, 297, 210}},
        {93, {-1, 0, 0, 0, 1, 297, 210, 0}},
        {95, {0, 0, 1, 0, 0, 297, 210}},
        {1, {}},
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, 10> words{};
        std::int32_t count = 0;
        DWWOPT(c.device, 10, words, count);
        // Only the first count words are compared, so a wrong count fails as surely as a wrong
        // word.
        EXPECT_EQ(std::vector<std::int32_t>(words.begin(), words.begin() + count), c.words) << c.device;
    }
    std::array<std::int32_t, 10> words{};
    std::int32_t count = 0;
    // Device 72 has ten words, as the table shows. With room for three the count answered is the
    // three that fit, not the ten there are.
    DWWOPT(72, 3, words, count);
    EXPECT_EQ(count, 3);
}

TEST_F(DeviceOptions, TheDefaultColourTable) {
    DWSCTB("Default", 0, {}, {});
    const DrawingState& m = Module();
    ASSERT_EQ(m.colourCount, 34);
    EXPECT_EQ(m.extraIndex1, 35);
    EXPECT_EQ(m.extraIndex2, 36);
    // Compares the colour values without the names, since the pairs checked below are one colour
    // under two names.
    const auto same = [](const ColourEntry& a, const ColourEntry& b) {
        return a.hue == b.hue && a.lightness == b.lightness && a.saturation == b.saturation;
    };
    EXPECT_TRUE(same(m.colours[ColourIndexOf("BLACK")], m.colours[ColourIndexOf("BACKGROUND")]));
    EXPECT_TRUE(same(m.colours[ColourIndexOf("WHITE")], m.colours[ColourIndexOf("ANTI-BACKGROUND")]));
    std::set<std::string> names;
    for (const ColourEntry& c : m.colours) {
        // The insertion reports false for a name already in the set, so a duplicate name is caught
        // at its second entry.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        // The hue is checked only for colours with some saturation, because a grey has no
        // meaningful hue.
        if (c.saturation > 0) {
            EXPECT_EQ(static_cast<int>(c.hue) % 30, 0) << c.name;
        }
    }
    // The lookup ignores case, and a name that is not in the table answers -1.
    EXPECT_EQ(ColourIndexOf("red"), 2);
    EXPECT_EQ(ColourIndexOf("PURPLE"), 13);
    EXPECT_EQ(ColourIndexOf("PINK"), -1);
}

TEST_F(DeviceOptions, AMonochromeRampAndAnUnknownTable) {
    DWSCTB("Mono-Grey", 3, {}, {});
    const DrawingState& m = Module();
    // Two entries stand before the ramp, so three shades make a count of 5 and the ramp begins at
    // index 2. Its lightness falls in equal steps of 36: 86, 50, 14.
    ASSERT_EQ(m.colourCount, 5);
    EXPECT_FLOAT_EQ(m.colours[2].lightness, 86);
    EXPECT_FLOAT_EQ(m.colours[3].lightness, 50);
    EXPECT_FLOAT_EQ(m.colours[4].lightness, 14);
    EXPECT_FLOAT_EQ(m.colours[2].saturation, 0);
    DWSCTB("Mono-Red", 2, {}, {});
    EXPECT_FLOAT_EQ(Module().colours[3].hue, 120);
    EXPECT_FLOAT_EQ(Module().colours[3].saturation, 100);
    // An accepted table of five would give a count of 7. The count stays at the 4 of the red ramp,
    // so an unknown table name leaves the table in force.
    DWSCTB("Rainbow", 5, {}, {});
    EXPECT_EQ(Module().colourCount, 4);  // unchanged
    const std::array<std::string_view, 1> names{"sea"};
    // Three values belong to each name, in the order hue, lightness, saturation. The single colour
    // lands at index 2, behind the two fixed entries.
    const std::array<float, 3> hls{300, 40, 80};
    DWSCTB("Specified", 1, names, hls);
    EXPECT_EQ(Module().colourCount, 3);
    EXPECT_EQ(ColourIndexOf("SEA"), 2);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
