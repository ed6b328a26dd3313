/*
 * Checks the text that KBSPRW prints for a spreading warning against a hand-built run environment.
 * The helper fills the shared run environment with angles, coverage and a 12 by 12 weight matrix,
 * then the test calls KBSPRW and reads back the captured message lines. Most wording is checked by
 * presence alone, while the weight tables are located by line index so that headings, dash lines
 * and rows are checked relative to each other.
 */
#include "fatigue/check/spreading_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/results/run_state.h"

namespace kalbro::fatigue::test {
namespace {

namespace et = kalbro::environment::testing;

// Twelve directions 30 degrees apart; direction 0 is flagged (no +90 neighbour counted), the
// weights hold -1, 0, 1 and a fraction.
void TwelveDirections() {
    RunStateReset();
    RunEnvironment& env = TheRunEnvironment();
    const std::size_t n = 12;
    env.dimensions[kEnvDirections] = 12;
    env.angles.clear();
    // Angles are stored in radians: direction 1 is 30 / 57.295776, about 0.5236, and is expected
    // in print as 30.0.
    for (std::size_t d = 0; d < n; ++d) env.angles.push_back(static_cast<float>(d) * 30.0f / 57.295776f);
    env.coverage.assign(n, {});
    env.coverage[0] = {1, 1, 0, 3, 2};
    env.spreadingMatrix.assign(n * n, 0.0f);
    for (std::size_t j = 0; j < n; ++j) env.spreadingMatrix[j * n + j] = 1.0f;
    // The first index is the main direction, printed as a column, and the second is the printed
    // row, so this weight appears in row 30.0 under column 0.0.
    env.spreadingMatrix[0 * n + 1] = 0.123456f;
    // This must follow the diagonal loop, because it also overwrites the 1 at [11][11]. Column
    // 330.0 then holds only -1, which prints as a dash.
    for (std::size_t i = 0; i < n; ++i) env.spreadingMatrix[11 * n + i] = -1.0f;
}

TEST(SpreadingWarnings, PrintTheReasonsAndTheWeightsInGroupsOfEight) {
    et::FreshProgram();
    et::Messages::Install();
    TwelveDirections();
    // Starting at -1 proves that the call itself sets the status to 0.
    std::int32_t status = -1;
    KBSPRW(12, 12, 11, 12, 1, false, status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string>& lines = et::Messages::Lines();
    auto has = [&](const std::string& line) { return et::Messages::Has(line); };
    EXPECT_TRUE(has("WARNING Regarding Use of Cosine Wave Spreading Function for Current Run!"))
        << et::Messages::Text();
    EXPECT_TRUE(has("========================================================================"));
    EXPECT_TRUE(has("Total number of wave directions .............................: 12"));
    EXPECT_TRUE(has("Wave directions with assigned statistics data................: 11"));
    EXPECT_TRUE(has("- Spacing of the wave directions (0 - 360 deg) is not constant"));
    EXPECT_TRUE(has("* Available wave directions do not cover relative direction +90 deg."));
    EXPECT_FALSE(has("* Available wave directions do not cover relative direction -90 deg."));
    // Two groups: 8 columns, then 4 whose dash line is 39 characters.
    std::vector<std::size_t> heads, dashes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == "           *** Main Wave Direction ***") heads.push_back(k);
        // The length limit keeps longer dash rules out, leaving the table rules: 8 + 8 * 8 - 1 =
        // 71 and 8 + 4 * 8 - 1 = 39.
        if (!lines[k].empty() && lines[k].find_first_not_of('-') == std::string::npos && lines[k].size() < 72)
            dashes.push_back(k);
    }
    // These are assertions because the indexing below needs two entries in each list.
    ASSERT_EQ(heads.size(), 2u);
    ASSERT_EQ(dashes.size(), 2u);
    EXPECT_EQ(lines[dashes[0]].size(), 71u);
    EXPECT_EQ(lines[dashes[1]].size(), 39u);
    EXPECT_EQ(lines[heads[0] + 1], "WaveDir 0.0     30.0    60.0    90.0    120.0   150.0   180.0   210.0");
    EXPECT_EQ(lines[heads[1] + 1], "WaveDir 240.0   270.0   300.0   330.0");
    // Direction 0 under the first group: 1 at itself, .0 elsewhere.
    EXPECT_EQ(lines[dashes[0] + 1], "0.0           1.      .0      .0      .0      .0      .0      .0      .0");
    EXPECT_EQ(lines[dashes[0] + 2], "30.0     .123456      1.      .0      .0      .0      .0      .0      .0");
    EXPECT_EQ(lines[dashes[1] + 1], "0.0           .0      .0      .0       -");
    EXPECT_TRUE(has("-------------------------------------------------------------------------"));
    EXPECT_TRUE(has("The warning concerns the following 1 directions: 0.0 deg."));
}

}  // namespace
}  // namespace kalbro::fatigue::test
