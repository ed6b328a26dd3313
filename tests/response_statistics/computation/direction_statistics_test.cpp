// The statistics of one sea state per main direction: the directions a spreading function lets
// contribute, the significant value and period over them, the same at a reduced speed, the
// speed-reduction curve store, and the helpers they share (the scatter-diagram table, the
// transfer-function preparation, the group sort and the spectrum description).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/computation/direction_statistics.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// Checks the sea state statistics per direction on a small model built anew for each test, against
// values worked out by hand. Functions and curves are looked up by name, so each test first stores
// what it needs: the helpers put spectra and spreading functions in directory 1, and transfer
// functions in the current data set directory 2. RSSPRD forms the set of contributing directions
// that RSDIRS then sums over. For reduced speeds a curve must be stored with RSSPDA and tied to
// its directions with RSSPCP before RSSPDF or RSREDS can use it. The tests on plain arrays need no
// model.
class DirectionStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("DIR.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-made model.
        ASSERT_EQ(st, 0);
        testing::CreateDataSetDirectory(2);
        // Cleared last, so that tests expecting an empty list, or a given first message, see only
        // what they caused themselves.
        testing::MessageLines().clear();
    }
    // The folder is a member and outlives this call, so the model is closed while its folder still
    // exists.
    void TearDown() override { testing::CloseModel(); }

    // A function record of the common directory, with points when given.
    static void Function(const std::string& name, const std::string& type, std::vector<float> parameters,
                         const std::vector<float>& x = {}, const std::vector<float>& y = {}) {
        std::int32_t saved = 0, st = 0;
        // The caller's directory is remembered and set again at the end, because tests go on to
        // store transfer functions in the data set directory.
        GETDIR(saved);
        SETDIR(1, st);
        // The accessor takes fixed-width text: the type padded to 16 characters and three
        // descriptions of 72 in one string of 216 blanks.
        std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{1, 1};
        std::int32_t count = static_cast<std::int32_t>(parameters.size());
        environment::EFFUNA("PUT", support::PadBlank(name, 8), t, texts, 72, scales, count, parameters, st);
        ASSERT_EQ(st, 0) << name;
        if (!x.empty()) {
            // The points are added under the name alone, without a type, so the function record is
            // put first.
            fatigue::WVFUNN(name, static_cast<std::int32_t>(x.size()), x, y, st);
            ASSERT_EQ(st, 0) << name;
        }
        SETDIR(saved, st);
    }
    // A constant first-order transfer function |H| = amplitude at the listed directions.
    static void Transfer(const std::string& name, const std::vector<float>& directions, float froude,
                         const std::vector<float>& amplitudes) {
        TransferControl c;
        c.type = "RIGID-MOTION";
        std::int32_t st = 0;
        // The control data are stored once per name, before the points that follow for each
        // direction.
        RSTRCC("PUT", name, c, st);
        ASSERT_EQ(st, 0);
        const std::vector<float> f{0.2f, 0.6f, 1.0f, 1.4f, 1.8f, 2.2f};
        for (std::size_t d = 0; d < directions.size(); ++d) {
            // The imaginary part is zero, so |H| is the amplitude itself at every frequency. The
            // amplitudes run parallel to the directions and must be at least as many.
            const std::vector<float> re(f.size(), amplitudes[d]), im(f.size(), 0.0f);
            std::int32_t n = static_cast<std::int32_t>(f.size());
            RSTRDP(name, directions[d], froude, n, f, re, im, st);
            ASSERT_EQ(st, 0);
        }
    }
    // A flat tabulated spectrum of density 1 from 0.5 to 1.5 rad/s.
    static void FlatSpectrum(const std::string& name) {
        // The area under the density is 1, so m0 of a response is simply |H| squared. The transfer
        // functions span 0.2 to 2.2 rad/s and cover this range entirely.
        Function(name, "WAV-SPC-USER", {2.0f}, {0.5f, 1.5f}, {1.0f, 1.0f});
    }
    testing::ScratchFolder folder_;
};

// m0 and m2 of |H|^2 times the flat spectrum: |H|^2 and |H|^2 (1.5^3 - 0.5^3) / 3.
constexpr float kFlatM2 = (1.5f * 1.5f * 1.5f - 0.5f * 0.5f * 0.5f) / 3.0f;

TEST_F(DirectionStatistics, SpeedReductionCurvesAreStoredAndReadBack) {
    std::array<std::string, 3> text{"Service speed 15 knots", "", ""};
    std::vector<float> hs{1, 2, 3, 4, 5}, froude{0.30f, 0.28f, 0.25f, 0.2f, 0.1f};
    // The status starts at 9, so a call that leaves it unset does not pass for a success.
    std::int32_t n = 5, st = 9;
    RSSPDA("PUT", "C1", text, n, hs, froude, st);
    ASSERT_EQ(st, 0);
    // A second write of three pairs replaces the first three and keeps the rest.
    std::vector<float> hs2{1.5f, 2.5f, 3.5f}, froude2{0.29f, 0.27f, 0.24f};
    text[0] = "Revised";
    n = 3;
    RSSPDA("PUT", "C1", text, n, hs2, froude2, st);
    ASSERT_EQ(st, 0);
    EXPECT_TRUE(testing::MessageLines().empty()) << testing::MessageLines().front();
    // A curve of one pair written again.
    std::vector<float> one{2.0f}, oneFroude{0.2f};
    std::array<std::string, 3> oneText{"one", "", ""};
    n = 1;
    RSSPDA("PUT", "C9", oneText, n, one, oneFroude, st);
    one[0] = 4.0f;
    // Only the absence of messages is checked: rewriting a record of a single pair must go through
    // as quietly as rewriting a longer one.
    RSSPDA("PUT", "C9", oneText, n, one, oneFroude, st);
    EXPECT_TRUE(testing::MessageLines().empty()) << testing::MessageLines().front();
    std::array<std::string, 3> back;
    std::vector<float> hsBack, froudeBack;
    n = 0;
    RSSPDA("GET", "C1", back, n, hsBack, froudeBack, st);
    ASSERT_EQ(st, 0);
    // The count goes in as 0 and the vectors go in empty; the call sets all three. Pairs 4 and 5
    // still come from the first write, as the second held three.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(hsBack, (std::vector<float>{1.5f, 2.5f, 3.5f, 4, 5}));
    EXPECT_EQ(froudeBack, (std::vector<float>{0.29f, 0.27f, 0.24f, 0.2f, 0.1f}));
    EXPECT_EQ(support::TrimBlankRight(back[0]), "Revised");
    // A write that claims more pairs than it gives writes nothing.
    n = 4;
    RSSPDA("PUT", "C2", text, n, hs2, froude2, st);
    // Four pairs are claimed while the vectors hold three. The read of C2 below then finds no
    // record, which shows that the refusal came before anything was stored.
    EXPECT_EQ(st, -3);
    // The caller's directory (the data set's) stays current, also after the message.
    testing::MessageLines().clear();
    n = 7;
    RSSPDA("GET", "C2", back, n, hsBack, froudeBack, st);
    EXPECT_EQ(st, -1);
    // A failed read leaves the caller's count alone.
    EXPECT_EQ(n, 7);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Speed-reduction curve named C2       does not exist",
                                                                 "No speed reduction data returned"}));
    std::int32_t current = 0;
    GETDIR(current);
    EXPECT_EQ(current, 2);
}

TEST_F(DirectionStatistics, CosineSpreadingOverAHalfCircleAddsTheOpposites) {
    Function("COS2", "WAV-SPR-COS", {2.0f});
    const std::vector<float> listed{0, 30, 60, 90, 120, 150, 180};
    struct Case {
        float main;
        std::vector<float> directions;
        // The positions in listedOf count from 1. A 1 in opposite marks a member standing half a
        // circle from its listed direction: for main 0 the member at 300 has position 5, which is
        // 120, and 120 + 180 = 300.
        std::vector<std::int32_t> listedOf, opposite;
    };
    // Main 0: 0..90 themselves, 120 and 150 by their opposites, 180's opposite (0) is listed.
    // Main 300: the window closes over 360, so 0 and 30 take part themselves.
    const std::vector<Case> cases{
        {0.0f, {0, 30, 60, 90, 300, 330}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 1, 1}},
        {90.0f, {0, 30, 60, 90, 120, 150, 180}, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0}},
        {300.0f, {0, 30, 240, 270, 300, 330}, {1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        ContributingDirections set;
        std::int32_t st = 9;
        RSSPRD(c.main, static_cast<std::int32_t>(listed.size()), listed, "BODY1", "COS2", set, st);
        ASSERT_EQ(st, 0) << c.main;
        ASSERT_EQ(set.directions.size(), c.directions.size()) << c.main;
        for (std::size_t j = 0; j < c.directions.size(); ++j)
            EXPECT_NEAR(set.directions[j], c.directions[j], 1e-3f) << c.main << " member " << j;
        EXPECT_EQ(set.listed, c.listedOf) << c.main;
        EXPECT_EQ(set.opposite, c.opposite) << c.main;
        // cos^2 weights: largest at the main direction, sum 1.
        const float sum = std::accumulate(set.weights.begin(), set.weights.end(), 0.0f);
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << c.main;
        for (std::size_t j = 0; j < set.directions.size(); ++j) {
            // The remainder folds the difference into -180 to 180, so directions on either side of
            // 360 compare correctly: 0 against a main direction of 300 gives 60, not -300.
            const float apart = std::fabs(std::remainder(set.directions[j] - c.main, 360.0f));
            if (apart < 1e-3f) {
                EXPECT_EQ(set.weights[j], *std::max_element(set.weights.begin(), set.weights.end()));
            }
        }
    }
    // Main 0: the members at 30 and 330 weigh the same.
    ContributingDirections set;
    std::int32_t st = 0;
    RSSPRD(0.0f, 7, listed, "BODY1", "COS2", set, st);
    // The member at 330 is the opposite of 150 and yet weighs as much as the listed 30, since both
    // lie 30 degrees from the main direction.
    EXPECT_NEAR(set.weights[1], set.weights[5], 1e-6f);
    // One entry per listed direction gives its place in the set, counted from 1. The 0 belongs to
    // 180, which takes no part.
    EXPECT_EQ(set.setNumbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 0}));

    testing::MessageLines().clear();
    RSSPRD(0.0f, 7, listed, "BODY1", "NOSUCH", set, st);
    EXPECT_EQ(st, -1);
    // The function accessor's own lines come first.
    const std::vector<std::string> last(
        testing::MessageLines().end() - std::min<std::ptrdiff_t>(2, testing::MessageLines().size()),
        testing::MessageLines().end());
    // The start of this range is limited by the size of the list, because stepping back two from
    // the end of a shorter list would leave it.
    EXPECT_EQ(last, (std::vector<std::string>{"Cannot find wave spreading function: NOSUCH",
                                              "Spreading of data set BODY1 not formed"}));
}

TEST_F(DirectionStatistics, OneSeaStateLongAndShortCrested) {
    FlatSpectrum("FLAT");
    Transfer("HEAVE", {0, 30, 60, 90, 120, 150, 180}, 0.0f, {3, 2.5f, 2, 1.5f, 1, 0.5f, 0.25f});
    const std::vector<float> listed{0, 30, 60, 90, 120, 150, 180};
    ContributingDirections none;
    SeaStateResponse r;
    std::int32_t st = 9;
    // Long-crested: |H| = 3 at the main direction; mode 1 gives 2 m0.
    RSDIRS("HEAVE", 0.0f, 0.0f, listed, "NONE", none, "FLAT", 2, r, st);
    ASSERT_EQ(st, 0);
    // m0 is 9 times the unit area, so the result is 4 sqrt(9) = 12.
    EXPECT_NEAR(r.significant, 4.0f * std::sqrt(9.0f), 1e-3f);
    // |H| squared stands in both moments and cancels: with m2 of the flat spectrum at 3.25 / 3 =
    // 1.083 the period is about 6.04 s whatever the amplitude.
    EXPECT_NEAR(r.period, 6.2831855f * std::sqrt(1.0f / kFlatM2), 1e-3f);
    RSDIRS("HEAVE", 0.0f, 0.0f, listed, "NONE", none, "FLAT", 1, r, st);
    EXPECT_NEAR(r.significant, 18.0f, 1e-3f);

    // Short-crested: the moments summed with the weights; an opposite member uses the transfer
    // function of its listed direction (300 degrees that of 120, 330 that of 150).
    Function("COS2", "WAV-SPR-COS", {2.0f});
    ContributingDirections set;
    // The set holds positions in the list, so RSDIRS below must be given the same list in the same
    // order.
    RSSPRD(0.0f, 7, listed, "BODY1", "COS2", set, st);
    ASSERT_EQ(st, 0);
    const std::array<float, 7> amplitude{3, 2.5f, 2, 1.5f, 1, 0.5f, 0.25f};
    double m0 = 0.0;
    for (std::size_t j = 0; j < set.weights.size(); ++j) {
        // Positions count from 1, hence the subtraction: the member at 300 has position 5 and
        // takes amplitude[4] = 1.
        const float a = amplitude[static_cast<std::size_t>(set.listed[j] - 1)];
        m0 += set.weights[j] * a * a;
    }
    RSDIRS("HEAVE", 0.0f, 0.0f, listed, "COS2", set, "FLAT", 2, r, st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(r.significant, 4.0 * std::sqrt(m0), 1e-3);
    // The weights sum to 1 and no other amplitude reaches the 3 of the main direction, so
    // spreading can only lower the long-crested 12.
    EXPECT_LT(r.significant, 12.0f);
    EXPECT_NEAR(r.period, 6.2831855f * std::sqrt(1.0f / kFlatM2), 1e-3f);

    // Failures: a spectrum not stored, a response not stored.
    testing::MessageLines().clear();
    RSDIRS("HEAVE", 0.0f, 0.0f, listed, "NONE", none, "NOSUCH", 2, r, st);
    EXPECT_EQ(st, -1);
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_EQ(testing::MessageLines().back(), "Cannot find wavespectrum: NOSUCH");
    // No transfer function named PITCH was stored, while the spectrum exists, so the status comes
    // from the response alone.
    RSDIRS("PITCH", 0.0f, 0.0f, listed, "NONE", none, "FLAT", 2, r, st);
    EXPECT_EQ(st, -1);
}

TEST_F(DirectionStatistics, AGeneralGammaSeaStateWithoutResponseGivesZeros) {
    Function("GG1", "WAV-SPC-GAMMA", {1.0f, 4.0f, 8.0f, 0.0f, 5.0f, 4.0f});
    Transfer("ZERO", {0}, 0.0f, {0.0f});
    Transfer("ONE", {0}, 0.0f, {1.0f});
    const std::vector<float> listed{0};
    ContributingDirections none;
    // The fields start at 5 so that the zeros below must have been written by the call. With m0
    // and m2 both zero the period would be 0 / 0; the expected answer is zero with status 0.
    SeaStateResponse r{5.0f, 5.0f};
    std::int32_t st = 9;
    RSDIRS("ZERO", 0.0f, 0.0f, listed, "NONE", none, "GG1", 2, r, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(r.significant, 0.0f);
    EXPECT_EQ(r.period, 0.0f);
    // A unit response over the sea's range gives about the sea's own Hs and Tz.
    RSDIRS("ONE", 0.0f, 0.0f, listed, "NONE", none, "GG1", 2, r, st);
    EXPECT_EQ(st, 0);
    EXPECT_GT(r.significant, 2.0f);
    EXPECT_LT(r.significant, 4.5f);
    EXPECT_GT(r.period, 5.0f);
}

TEST_F(DirectionStatistics, ReducedSpeedsBracketTheCurvesFroudeNumber) {
    std::array<std::string, 3> text{};
    // The Froude number falls as Hs rises, so a higher sea means a slower ship.
    std::vector<float> hs{1, 3, 5}, froude{0.3f, 0.2f, 0.1f};
    std::int32_t n = 3, st = 0;
    RSSPDA("PUT", "C1", text, n, hs, froude, st);
    const std::vector<float> directions{0, 30};
    // Ties the curve to directions 0 and 30. Direction 90 is left out on purpose of the last case,
    // which expects flag -1.
    RSSPCP("C1", directions, st);
    ASSERT_EQ(st, 0);
    const std::vector<float> list{0.0f, 0.1f, 0.2f, 0.3f};
    struct Case {
        float direction, hs;
        // Both count from 1 in the list of Froude numbers; 0 means no bracket.
        std::int32_t first, second;
        // The share given to the second speed. Hs 2 lies midway between 1 and 3, so the curve
        // gives 0.25, which is halfway from 0.2 (position 3) to 0.3 (position 4): factor 0.5.
        float factor;
        // 0 when a bracket was found, 1 when Hs lies beyond the curve, -1 when no curve covers the
        // direction.
        std::int32_t flag;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 2.0f, 3, 4, 0.5f, 0},     // 0.25 between 0.2 and 0.3
                                           {30.0f, 4.0f, 2, 3, 0.5f, 0},    // 0.15
                                           {0.0f, 0.5f, 3, 4, 1.0f, 0},     // below the first Hs: its Froude number 0.3
                                           {0.0f, 6.0f, 0, 0, 0.0f, 1},     // beyond the last Hs
                                           {90.0f, 2.0f, 0, 0, 0.0f, -1}})  // no curve set holds 90 degrees
    {
        SpeedBracket b;
        RSSPDF(c.direction, c.hs, list, 4, b);
        EXPECT_EQ(b.flag, c.flag) << c.direction << " " << c.hs;
        EXPECT_EQ(b.first, c.first) << c.direction << " " << c.hs;
        EXPECT_EQ(b.second, c.second) << c.direction << " " << c.hs;
        EXPECT_NEAR(b.factor, c.factor, 1e-5f) << c.direction << " " << c.hs;
    }

    FlatSpectrum("FLAT");
    Transfer("HEAVE", {0}, 0.2f, {2.0f});
    std::int32_t ts = 0;
    std::vector<float> f{0.2f, 0.6f, 1.0f, 1.4f, 1.8f, 2.2f}, re(6, 4.0f), im(6, 0.0f);
    std::int32_t count = 6;
    // Adds a second speed, 0.3, to the function stored at 0.2, so that the bracket for Hs 2 has
    // values at both ends.
    RSTRDP("HEAVE", 0.0f, 0.3f, count, f, re, im, ts);
    ASSERT_EQ(ts, 0);
    const std::vector<float> listed{0};
    ContributingDirections none;
    SeaStateResponse r;
    // Halfway between 8 (|H| = 2 at Froude 0.2) and 16 (|H| = 4 at 0.3).
    RSREDS("HEAVE", 0.0f, 2.0f, list, listed, "NONE", none, "FLAT", 2, r, st);
    ASSERT_EQ(st, 0);
    // 8 + 0.5 (16 - 8) = 12: the significant values are interpolated between the speeds.
    EXPECT_NEAR(r.significant, 12.0f, 1e-3f);
    RSREDS("HEAVE", 0.0f, 6.0f, list, listed, "NONE", none, "FLAT", 2, r, st);
    EXPECT_EQ(st, 0);
    // A sea beyond the curve counts as no response and is not an error, unlike the direction
    // without a curve below.
    EXPECT_EQ(r.significant, 0.0f);
    EXPECT_EQ(r.period, 0.0f);
    testing::MessageLines().clear();
    RSREDS("HEAVE", 90.0f, 2.0f, list, listed, "NONE", none, "FLAT", 2, r, st);
    EXPECT_EQ(st, -1);
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_EQ(testing::MessageLines()[0].rfind("No speed-reduction curve holds the wave direction", 0), 0U);
}

TEST_F(DirectionStatistics, AScatterDiagramAsATable) {
    std::int32_t st = 0;
    // The diagram is stored in directory 1, and the current directory goes back to 2 before the
    // read, so WSTGRD has to find it from the data set directory.
    SETDIR(1, st);
    std::int32_t table = 0, nam = 0, par = 0, hsi = 0, tzi = 0, prb = 0;
    ASSERT_TRUE(LookUpField("WST.NAM", table, nam));
    ASSERT_TRUE(LookUpField("WST.PAR", table, par));
    ASSERT_TRUE(LookUpField("WST.HSI", table, hsi));
    ASSERT_TRUE(LookUpField("WST.TZI", table, tzi));
    ASSERT_TRUE(LookUpField("WST.PRB", table, prb));
    std::int32_t record = JNOADR;
    const std::array<std::int32_t, 1> sizes{1}, fields{par};
    DEDYRV(table, 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    std::string key = support::PadBlank("NSEA", 8);
    std::int32_t len = 8;
    DSCHR1(JPUT, table, record, nam, key, len);
    // Two cells whose Hs differ by less than the tolerance share a row; Tz listed descending.
    std::vector<float> h{3.0f, 1.0f, 1.04f, 3.0f}, t{7.0f, 7.0f, 5.0f, 5.0f}, p{0.1f, 0.2f, 0.3f, 0.4f};
    // The three arrays run parallel: cell i has Hs h[i], Tz t[i] and probability p[i]. Pointers in
    // the list avoid copying the vectors.
    for (auto [field, values] : {std::pair{hsi, &h}, std::pair{tzi, &t}, std::pair{prb, &p}}) {
        std::int32_t n = 4;
        DEDYAR(JPUT, table, record, field, 1, n, *values);
    }
    SETDIR(2, st);
    ScatterTable grid;
    WSTGRD("NSEA", 0.1f, 0.1f, grid, st);
    ASSERT_EQ(st, 0);
    // 1.0 and 1.04 differ by 0.04, under the tolerance of 0.1, and share the row labelled 1.0.
    EXPECT_EQ(grid.hs, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(grid.tz, (std::vector<float>{5.0f, 7.0f}));
    // Row 0, column 0 is Hs 1 and Tz 5, which is the third cell: its Hs of 1.04 was merged and its
    // probability kept.
    EXPECT_EQ(grid.At(0, 0), 0.3f);
    EXPECT_EQ(grid.At(0, 1), 0.2f);
    EXPECT_EQ(grid.At(1, 0), 0.4f);
    EXPECT_EQ(grid.At(1, 1), 0.1f);
    std::int32_t current = 0;
    GETDIR(current);
    EXPECT_EQ(current, 2);
    testing::MessageLines().clear();
    WSTGRD("NONE", 0.1f, 0.1f, grid, st);
    EXPECT_EQ(st, -1);
    // An unknown diagram gives the status without a message, so reporting it is left to the
    // caller.
    EXPECT_TRUE(testing::MessageLines().empty());
}

TEST(SpectrumHelpersOnGrids, TransferFunctionsArePreparedForASpectrum) {
    // Descending frequencies come back reversed; outside the table the values are 0.
    const std::vector<float> f{2.0f, 1.0f}, re{3.0f, 1.0f}, im{4.0f, 0.0f};
    const std::vector<float> grid{0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    PreparedTransfer p;
    RSTFSQ(f, re, im, TransferForm::Squared, false, grid, p);
    // The squares are interpolated, not the parts: at 1.5 the mean of 1 and 25 is 13, while the
    // interpolated parts 2 and 2 would give 8.
    EXPECT_EQ(p.values, (std::vector<float>{0.0f, 1.0f, 13.0f, 25.0f, 0.0f}));
    RSTFSQ(f, re, im, TransferForm::Amplitude, false, grid, p);
    // Here the amplitudes 1 and 5 are interpolated to 3, so the chosen form decides the value
    // between the points.
    EXPECT_EQ(p.values, (std::vector<float>{0.0f, 1.0f, 3.0f, 5.0f, 0.0f}));
    RSTFSQ(f, re, im, TransferForm::Parts, false, grid, p);
    EXPECT_EQ(p.real, (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(p.imaginary, (std::vector<float>{0.0f, 0.0f, 2.0f, 4.0f, 0.0f}));
    // The same object is used throughout, so the values of the earlier forms must be emptied when
    // the parts are asked for.
    EXPECT_TRUE(p.values.empty());
    // Values already on the grid are taken as they are.
    const std::vector<float> own{1.0f, 2.0f};
    RSTFSQ(own, re, im, TransferForm::Squared, true, own, p);
    // The values keep their order here and are not reversed: 9 + 16 = 25 belongs to the first
    // frequency, 1 to the second.
    EXPECT_EQ(p.values, (std::vector<float>{25.0f, 1.0f}));
}

TEST(SpectrumHelpersOnGrids, GroupsSortedAfterTheirKeys) {
    std::vector<float> keys{2.0f, 1.0f, 2.05f, 1.0f}, values{5.0f, 3.0f, 1.0f, 4.0f};
    std::vector<std::int32_t> index(4);
    GRPSR3(1, 0.1f, 4, keys, values, index);
    // Keys 2.0 and 2.05 lie within 0.1 and form one group. Groups go by rising key and values rise
    // inside each: 3, 4 for key 1, then 1, 5 for key 2.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f, 1.0f, 5.0f}));
    // The original positions, counted from 1: the value 1 that now stands third came from position
    // 3, the 5 from position 1.
    EXPECT_EQ(index, (std::vector<std::int32_t>{2, 4, 3, 1}));
    EXPECT_EQ(keys[0], 1.0f);
    EXPECT_EQ(keys[1], 1.0f);
}

TEST_F(DirectionStatistics, TheDescriptionOfACreatedSpectrum) {
    struct Case {
        std::string name, variable2, spreading;
        bool speeds;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"JS1", " ", "COS2", false, "RSP-JS1  Dir=90.0    HEAVE  COS2"},
             {" ", "HEAVE", "NONE", false, "RSP  Dir=90.0    HEAVE"},
             {"JS1", "PITCH", "NONE", true, "RSP-JS1  Dir=90.0    Fro=0.15    HEAVE-PITCH"},
         }) {
        std::array<std::int32_t, 2> speeds{-1, c.speeds ? 2 : -1};
        std::int32_t st = 0;
        // The setting must be written before the text is formed: 0.15 is passed in all three
        // cases, but it is printed only where the setting holds a speed.
        DACHIA("FORWARD SPEED", 2, speeds, 1, st);
        // A blank name or second variable and a spreading of NONE each drop their part, together
        // with its hyphen or gap.
        const std::string text = RSDTXT("RSP", c.name, 90.0f, 0.15f, "HEAVE", c.variable2, c.spreading);
        // The text has a fixed width and is filled with blanks, so it is trimmed before the
        // comparison.
        EXPECT_EQ(text.size(), 46U);
        EXPECT_EQ(support::TrimBlankRight(text), c.expected);
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
