/*
 * Checks the value lists that KBFENV delivers from the run environment and the stress names that
 * KBFTXT delivers from the run state. A test first writes the shared state it needs, then calls
 * the routine with a chosen capacity and compares the count, the number left out, the values and
 * the messages captured. The environment, the run state, the current wave direction and the
 * message lines are shared objects, so what one call leaves behind is visible to the next one
 * within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/shell/selection/result_value_lists.h"
#include "common/environment_test_support.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

namespace et = kalbro::environment::testing;

// The helpers are static because what they work on lives outside the fixture. SetUp does not fill
// the run environment, so a test that calls Env first calls Environment.
class ResultLists : public ::testing::Test {
protected:
    void SetUp() override {
        support::MSGINI(6, 5, 2);
        et::Messages::Install();
        et::Messages::Clear();
        // The tests overwrite both the run state and the current direction. The last test relies
        // on this reset, as it asks for stress names without choosing an element.
        fatigue::RunStateReset();
        CurrentWaveDirection() = 1;
    }
    // Directions (radians) with their probabilities, frequencies and sea states per direction.
    static void Environment(std::vector<float> angles, std::vector<float> probabilities, std::int32_t frequencies,
                            std::vector<std::int32_t> seaDirections, bool same) {
        fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
        // The sizes are taken here, before the vectors are moved from below; read after the move
        // they would no longer describe the data. The dimensions and the vectors have to agree.
        env.dimensions[fatigue::kEnvDirections] = static_cast<std::int32_t>(angles.size());
        env.dimensions[fatigue::kEnvFrequencies] = frequencies;
        env.dimensions[fatigue::kEnvSeaStates] = static_cast<std::int32_t>(seaDirections.size());
        env.angles = std::move(angles);
        env.probabilities = std::move(probabilities);
        env.frequencies.clear();
        // Frequencies are made up as 0.1, 0.2, 0.3 and so on, so the expected value at index k is
        // 0.1 * (k + 1).
        for (std::int32_t k = 0; k < frequencies; ++k) env.frequencies.push_back(0.1f * static_cast<float>(k + 1));
        env.seaDirections = std::move(seaDirections);
        env.sameStatistics = same;
    }
    // The text has to lie within one captured line. A message broken over several lines is
    // therefore looked for by a fragment of it.
    static bool Shown(const std::string& text) {
        const auto& lines = et::Messages::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    struct Delivered {
        std::int32_t count = -1, ignored = -1;
        std::vector<float> reals;
        std::vector<std::int32_t> integers;
    };
    static Delivered Env(const char* kind, std::int32_t capacity) {
        Delivered d;
        // Filled with -7, which no test expects back, so a zero found after the call was written
        // by KBFENV and is not left over from the setup.
        d.reals.assign(static_cast<std::size_t>(capacity), -7.0f);
        d.integers.assign(static_cast<std::size_t>(capacity), -7);
        KBFENV(kind, capacity, d.count, d.reals, d.integers, d.ignored);
        return d;
    }
};

TEST_F(ResultLists, SeaStatesOfDirectionsWithTheSameStatistics) {
    const std::vector<std::int32_t> twelve = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    Environment({0.0f, 1.0f, 2.0f, 3.0f}, {0.4f, 0.3f, 0.0f, 0.3f}, 5, twelve, true);
    Delivered d = Env("Sea", 13);
    // Three of the four directions have a positive probability, so 12 sea states / 3 directions =
    // 4 per direction. They are numbered from 1, and the place after the last one is zeroed.
    EXPECT_EQ(d.count, 4);
    EXPECT_EQ(std::vector<std::int32_t>(d.integers.begin(), d.integers.begin() + 5),
              (std::vector<std::int32_t>{1, 2, 3, 4, 0}));
    // "SeW" divides by all directions.
    d = Env("SeW", 13);
    // The direction of zero probability counts here: 12 / 4 = 3.
    EXPECT_EQ(d.count, 3);
    // Too small a vector delivers the first values.
    d = Env("Sea", 2);
    EXPECT_EQ(d.count, 2);
    // Four sea states less the two that fit. The count reports what was delivered, not what
    // exists.
    EXPECT_EQ(d.ignored, 2);
    EXPECT_TRUE(Shown("sea states.")) << et::Messages::Text();
}

TEST_F(ResultLists, SeaStatesOfTheCurrentDirectionWhenTheStatisticsDiffer) {
    Environment({0.0f, 1.0f}, {0.5f, 0.5f}, 3, {1, 1, 2, 2, 2}, false);
    CurrentWaveDirection() = 2;
    Delivered d = Env("Sea", 6);
    // With differing statistics the sea states are picked by their direction number. Direction 2
    // stands at places 3, 4 and 5 of the list, and these places, counted from 1, are delivered.
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(std::vector<std::int32_t>(d.integers.begin(), d.integers.begin() + 3),
              (std::vector<std::int32_t>{3, 4, 5}));
    CurrentWaveDirection() = 3;
    d = Env("Sea", 6);
    // No sea state belongs to direction 3. The result is then one entry of zero, not an empty
    // list.
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.integers[0], 0);
}

TEST_F(ResultLists, DirectionsInUseAreDeliveredInDegrees) {
    Environment({0.0f, 1.5707964f, 3.1415927f}, {0.5f, 0.0f, 0.5f}, 4, {1, 3}, true);
    Delivered d = Env("WaU", 4);
    // The middle direction has probability zero and is left out, so pi moves up to index 1 as 180
    // degrees. "Wav" below keeps all three, with 90 degrees at index 1.
    ASSERT_EQ(d.count, 2);
    EXPECT_FLOAT_EQ(d.reals[0], 0.0f);
    EXPECT_NEAR(d.reals[1], 180.0f, 1e-3f);
    EXPECT_EQ(d.reals[2], 0.0f);  // zeroed over the capacity
    d = Env("Wav", 4);
    EXPECT_EQ(d.count, 3);
    EXPECT_NEAR(d.reals[1], 90.0f, 1e-3f);
}

TEST_F(ResultLists, ASmallVectorTakesTheFirstFrequenciesAndTheCountsStay) {
    Environment({0.0f}, {1.0f}, 4, {1}, true);
    const Delivered d = Env("Frq", 2);
    EXPECT_EQ(d.count, 2);
    EXPECT_EQ(d.ignored, 2);
    EXPECT_FLOAT_EQ(d.reals[1], 0.2f);
    EXPECT_TRUE(Shown("Message from subroutine KBFENV. Vector too")) << et::Messages::Text();
    EXPECT_TRUE(Shown("angular frequencies.")) << et::Messages::Text();
    // The cut applies to the one call only. Were the stored dimension lowered to 2, the larger
    // vector below could not get all four frequencies.
    EXPECT_EQ(fatigue::TheRunEnvironment().dimensions[fatigue::kEnvFrequencies], 4);
    EXPECT_EQ(Env("Frq", 8).count, 4);
}

TEST_F(ResultLists, WhatIsMissingIsSaidAndNothingIsDelivered) {
    struct Case {
        const char* kind;
        const char* message;  // empty: nothing said
    };
    Environment({}, {}, 0, {}, true);
    for (const Case& c : {Case{"Wav", "No wave directions found."}, Case{"Frq", "No frequencies found."},
                          Case{"Sea", "No sea state data found."}, Case{"WaU", ""}, Case{"WaR", ""}, Case{"SeW", ""}}) {
        // Cleared for each kind, since the silent kinds require that no line at all was captured
        // and would otherwise see the messages of the kinds before them.
        et::Messages::Clear();
        const Delivered d = Env(c.kind, 3);
        EXPECT_EQ(d.count, 0) << c.kind;
        if (*c.message != '\0') {
            EXPECT_TRUE(Shown(c.message)) << c.kind << et::Messages::Text();
            EXPECT_TRUE(Shown("Make sure that the S1.FEM file (contains")) << c.kind;
        } else {
            EXPECT_TRUE(et::Messages::Lines().empty()) << c.kind << et::Messages::Text();
        }
    }
    // Sea states but no direction of positive probability: "Sea" says so; "SeW" without any
    // direction has nothing to deliver and divides by nothing.
    Environment({0.0f, 1.0f}, {0.0f, 0.0f}, 2, {1, 2}, true);
    et::Messages::Clear();
    EXPECT_EQ(Env("Sea", 3).count, 0);
    EXPECT_TRUE(Shown("No sea state probability data found.")) << et::Messages::Text();
    Environment({}, {}, 2, {1, 2}, true);
    et::Messages::Clear();
    EXPECT_EQ(Env("SeW", 3).count, 0);
    EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
}

TEST_F(ResultLists, TheStressNamesFitTheElementOnDisplay) {
    struct Case {
        std::int32_t mode, type;
        bool full;
        std::size_t count;
    };
    // Each row gives origin, element type, full frame and the expected number of names. The type
    // narrows the list to 15 or 21 names only with origin 0 and the frame off; type 24 gets all 24
    // names once either of them is changed.
    const Case cases[] = {{0, 24, false, 15}, {0, 25, false, 15}, {0, 28, false, 21}, {0, 26, false, 21},
                          {0, 20, false, 24}, {2, 24, false, 24}, {0, 24, true, 24}};
    for (const Case& c : cases) {
        fatigue::TheRunState().StfOrigin = c.mode;
        fatigue::TheRunState().StfElementType = c.type;
        fatigue::TheRunState().StfFrame = c.full ? 1 : 0;
        std::vector<std::string> texts;
        std::int32_t count = 0, ignored = 0;
        KBFTXT("Str", 8, 30, count, texts, ignored);
        EXPECT_EQ(static_cast<std::size_t>(count), c.count) << c.type;
        EXPECT_EQ(ignored, 0);
        // The group chosen is the run state's component table kind.
        EXPECT_EQ(StressComponentNames(StressGroupOfKind(fatigue::TheRunState().StfComponentKind)).size(), c.count);
    }
    // The groups nest in order: flat shell in curved shell in solid.
    auto sub = [](StressGroup small, StressGroup large) {
        // Both lists are walked once and the position in the larger one never moves back, so the
        // same names in another order would fail the check, not just a name that is absent.
        const auto a = StressComponentNames(small), b = StressComponentNames(large);
        std::size_t at = 0;
        for (std::string_view n : a) {
            while (at < b.size() && b[at] != n) ++at;
            if (at == b.size()) return false;
        }
        return true;
    };
    EXPECT_TRUE(sub(StressGroup::FlatShell, StressGroup::CurvedShell));
    EXPECT_TRUE(sub(StressGroup::CurvedShell, StressGroup::Solid));
    // No element on display: the group chosen last, here the flat shell's.
    fatigue::RunStateReset();
    // The first call with type 24 makes the flat shell the group chosen last. Without it the reset
    // state would apply, which gives 24 names and not 15.
    fatigue::TheRunState().StfElementType = 24;
    std::vector<std::string> texts;
    std::int32_t count = 0, ignored = 0;
    KBFTXT("Str", 8, 30, count, texts, ignored);
    fatigue::TheRunState().StfElementType = 0;
    KBFTXT("Str", 8, 30, count, texts, ignored);
    EXPECT_EQ(count, 15);
    KBFTXT("Xyz", 8, 30, count, texts, ignored);
    EXPECT_EQ(count, 0);
}

TEST_F(ResultLists, TooSmallAVectorOrElementLengthIsReported) {
    std::vector<std::string> texts;
    std::int32_t count = 0, ignored = 0;
    KBFTXT("Str", 8, 10, count, texts, ignored);
    EXPECT_EQ(count, 10);
    // The reset run state offers 24 names: 10 fit and 14 are left out.
    EXPECT_EQ(ignored, 14);
    EXPECT_TRUE(Shown("Message from subroutine KBFTXT. Text vector too")) << et::Messages::Text();
    et::Messages::Clear();
    KBFTXT("Str", 5, 24, count, texts, ignored);
    // A short element length cuts the names but drops none, so the count stays at 24 while names
    // such as "SxxRe" end after five characters.
    EXPECT_EQ(count, 24);
    EXPECT_EQ(texts[4], "SxxRe");
    EXPECT_EQ(texts[16], "PhaSp");
    EXPECT_TRUE(Shown("Message from subroutine KBFTXT. Character")) << et::Messages::Text();
    EXPECT_TRUE(Shown("3 characters")) << et::Messages::Text();
}

}  // namespace
}  // namespace kalbro::application
