// The one SN-curve record writer on the library of a new model: every curve read back through
// the record reader is the curve the library composes, all ten parameters and both options.
#include <gtest/gtest.h>

#include <string>

#include "support/text_handling.h"
#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "environment/sn_curve_record.h"
#include "environment/sn_library.h"

namespace kalbro::environment {
namespace {

using support::PadBlank;

class SnCurveRecordModel : public ::testing::Test {
protected:
    // CreateModel is called without options, which leaves the curve library installed; the first
    // test depends on that.
    void SetUp() override { ASSERT_EQ(testing::CreateModel(dir_.File("SNC.MOD")), 0); }
    void TearDown() override { testing::CloseModel(); }
    testing::TempDir dir_;
};

// Text is compared at its stored widths, blanks included: 16 for the name, 72 for text and type,
// 20 for each option. Numbers are compared exactly, since storing and reading back should not
// change a float. A curve that is not found ends this helper but not the caller's loop, so the
// remaining curves are still checked.
void ExpectStoredAsComposed(const SnCurveFields& fields, const LibraryCurve& composed) {
    SCOPED_TRACE(std::string(composed.name));
    const std::int32_t record = FindSnCurve(fields, composed.name);
    ASSERT_NE(record, database::JNOADR);
    SnCurveRecord stored;
    ReadSnCurve(fields, record, stored);
    EXPECT_EQ(stored.name, PadBlank(std::string(composed.name), 16));
    EXPECT_EQ(stored.text, PadBlank(std::string(composed.text), 72));
    EXPECT_EQ(stored.type, PadBlank(std::string(composed.type), 72));
    EXPECT_EQ(stored.options[0], PadBlank(std::string(composed.option), 20));
    EXPECT_EQ(stored.options[1], PadBlank(std::string(kAlignedWithSecond), 20));
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(stored.par[i], composed.par[i]) << "parameter " << i;
    EXPECT_EQ(stored.thi, composed.thi);
    EXPECT_EQ(stored.slk, composed.slk);
}

TEST_F(SnCurveRecordModel, EveryLibraryCurveReadsBackAsComposed) {
    SnCurveFields fields;
    ASSERT_TRUE(LookUpSnCurveFields(fields));
    EXPECT_TRUE(fields.hasSlk);
    int checked = 0;
    for (const InterceptCurve& c : CCurves()) {
        // The InterceptSet passed here has to be the one the library was stored with: kFlagged for
        // this list and the Cn2010 one, kBySlope for Rp2010.
        ExpectStoredAsComposed(fields, ComposeIntercept(c, InterceptSet::kFlagged));
        ++checked;
    }
    for (const PointCurve& c : LedgerCurves()) {
        ExpectStoredAsComposed(fields, ComposePoint(c));
        ++checked;
    }
    for (const InterceptCurve& c : Cn2010Curves()) {
        ExpectStoredAsComposed(fields, ComposeIntercept(c, InterceptSet::kFlagged));
        ++checked;
    }
    for (const InterceptCurve& c : Rp2010Curves()) {
        ExpectStoredAsComposed(fields, ComposeIntercept(c, InterceptSet::kBySlope));
        ++checked;
    }
    // Guards against a list that comes back short or empty, which the loops alone would pass. The
    // number has to follow when curves are added or removed.
    EXPECT_EQ(checked, 201);
}

TEST_F(SnCurveRecordModel, AWrittenRecordReadsBackAndKeepsItsThicknessWhenAsked) {
    SnCurveFields fields;
    ASSERT_TRUE(LookUpSnCurveFields(fields));
    std::int32_t record = database::JNOADR, status = -1;
    // The record must exist before WriteSnCurve, which fills the record it is given.
    database::DSRECN(fields.table, record, status);
    ASSERT_EQ(status, 0);
    SnCurveRecord curve;
    curve.name = PadBlank("MINE", 16);
    curve.text = PadBlank("a curve of the user's", 72);
    curve.type = PadBlank("USER", 72);
    curve.options = {PadBlank(std::string(kArbitraryTail), 20), PadBlank(std::string(kHorizontalTail), 20)};
    curve.par = {3.0f, 60.0f, 7.0f, 12.3f, 5.0f, 40.0f, 8.0f, 15.9f, 0.0f, 0.0f};
    curve.thi = {25.0f, 25.0f, 0.25f};
    curve.slk = 0.2f;
    WriteSnCurve(fields, record, curve, true);
    // The name is looked up without padding although it was stored padded to 16.
    ASSERT_EQ(FindSnCurve(fields, "MINE"), record);
    SnCurveRecord back;
    ReadSnCurve(fields, record, back);
    EXPECT_EQ(back, curve);

    // Without the thickness the stored triple stays.
    SnCurveRecord changed = curve;
    // Both the thickness and one parameter differ from the stored curve. The parameter reading 4
    // proves that the write took place, so the old triple was kept on purpose and not because
    // nothing was written.
    changed.thi = {1.0f, 2.0f, 3.0f};
    changed.par[0] = 4.0f;
    WriteSnCurve(fields, record, changed, false);
    ReadSnCurve(fields, record, back);
    EXPECT_EQ(back.par[0], 4.0f);
    EXPECT_EQ(back.thi, curve.thi);
    EXPECT_EQ(FindSnCurve(fields, "NOSUCH"), database::JNOADR);
}

TEST(SnArithmetic, TheSharedRelationsAndTheTypeRule) {
    // The intercept is log N + m log10(S): 7 + 3 * 2 = 13. The next line goes the other way: 10 to
    // the power (12.164 - 7) / 3 is about 52.6.
    EXPECT_FLOAT_EQ(SnLogIntercept(3.0f, 100.0f, 7.0f), 13.0f);
    EXPECT_NEAR(SnStressAt(12.164f, 7.0f, 3.0f), 52.6f, 0.05f);
    // The second slope, 5, starts at the first knee, stress 100 at log N 7, so its intercept is 7
    // + 5 * 2 = 17. At log N 8 the stress is 10 to the power (17 - 8) / 5 = 1.8, about 63.0957.
    // The third slope, 7, starts there: 8 + 7 * 1.8 = 20.6.
    std::array<float, 10> par = {3.0f, 100.0f, 7.0f, 13.0f, 5.0f, 0.0f, 8.0f, 0.0f, 7.0f, 0.0f};
    SnDeriveTail(par);
    EXPECT_FLOAT_EQ(par[7], 17.0f);
    EXPECT_NEAR(par[5], 63.0957f, 1e-3f);
    EXPECT_NEAR(par[9], 20.6f, 1e-4f);
    // With the tail slopes at 0 the derived places are cleared; the 9s are there to show that old
    // values do not survive.
    std::array<float, 10> noTail = {3.0f, 100.0f, 7.0f, 13.0f, 0.0f, 9.0f, 0.0f, 9.0f, 0.0f, 9.0f};
    SnDeriveTail(noTail);
    EXPECT_EQ(noTail[5], 0.0f);
    EXPECT_EQ(noTail[7], 0.0f);
    EXPECT_EQ(noTail[9], 0.0f);
    EXPECT_TRUE(IsLibrarySnType("LIBRARY-HWQRPC203-2010"));
    EXPECT_TRUE(IsLibrarySnType("LIBRARY"));
    // The rule is a case-sensitive match on the leading word "LIBRARY": a suffix is accepted, a
    // shortened or lower-case word is not.
    EXPECT_FALSE(IsLibrarySnType("LIBRAR"));
    EXPECT_FALSE(IsLibrarySnType("USER"));
    EXPECT_FALSE(IsLibrarySnType("library"));
}

}  // namespace
}  // namespace kalbro::environment
