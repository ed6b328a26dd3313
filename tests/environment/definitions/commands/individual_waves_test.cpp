// Assign Individual Wave at routine level on a deterministic direction made the way FILE
// TRANSFER makes one: the log-linear distribution, the user's table with its checks, the list
// of directions and the row labels, and a direction found by its key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/wave_direction_key.h"
#include "environment/definitions/tables/workers.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using support::PadBlank;
using testing::Messages;

class IndividualWaves : public testing::DefinitionsModel {
protected:
    // A direction of the angle (degrees) with the heights and one occurrence per height.
    std::int32_t AddDeterministic(float degrees, std::vector<float> heights) {
        // All per-height arrays of the record get this length, and the count also limits the
        // number of values a direction accepts later.
        const std::int32_t m = static_cast<std::int32_t>(heights.size());
        std::vector<std::int32_t> fields;
        for (const char* name : {"DWD.HGT", "DWD.PER", "DWD.OCC", "DWD.NST", "DWD.RES", "DWD.DAF", "DWD.OMG"})
            fields.push_back(Field(name));
        // Must stay in the order of the field names above, since the two lists are matched by
        // position: one size per field, m for the arrays per height, 1 for DWD.RES and 0 for
        // DWD.OMG.
        const std::vector<std::int32_t> sizes = {m, m, m, m, 1, m, 0};
        std::int32_t record = JNOADR, st = 0;
        // Creates the record with its array lengths and returns its address, which the writes
        // below need.
        DSRECV(Table(), static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
        EXPECT_EQ(st, 0);
        // The direction is stored twice: as an integer key for searching and as an angle in
        // radians. For -45 degrees the key is 31500, which is 315 * 100.
        std::int32_t key = WaveDirectionKey(degrees);
        DSINT1(JPUT, Table(), record, Field("DWD.DIR"), key);
        float radians = degrees / 57.295776f;
        DSREA1(JPUT, Table(), record, Field("DWD.ANG"), radians);
        // n is set to m again before the second array write, so that write does not rely on what
        // the first left in it.
        std::int32_t n = m;
        DSRAR1(JPUT, Table(), record, Field("DWD.HGT"), heights, m, n);
        std::vector<float> ones(heights.size(), 1.0f);
        n = m;
        DSRAR1(JPUT, Table(), record, Field("DWD.OCC"), ones, m, n);
        std::string dis = PadBlank("PIECEWISE", 72);
        std::int32_t len = 72;
        DSCHR1(JPUT, Table(), record, Field("DWD.DIS"), dis, len);
        return record;
    }
    // Uses the lookup for its side result: the table number comes back through the argument and
    // the field id is dropped. Field does the reverse.
    std::int32_t Table() {
        std::int32_t t = 0;
        LookUpFieldId("DWD.DIR", t);
        return t;
    }
    std::int32_t Field(const std::string& name) {
        std::int32_t t = 0;
        return LookUpFieldId(name, t);
    }
    // Reads into room for 100 values, then cuts to the number obtained. A negative count is
    // treated as 0 to keep the cast from giving a huge size.
    std::vector<float> Occurrences(std::int32_t record) {
        std::vector<float> values(100, 0.0f);
        std::int32_t got = 0;
        DSRAR1(JGET, Table(), record, Field("DWD.OCC"), values, 100, got);
        values.resize(static_cast<std::size_t>(std::max(0, got)));
        return values;
    }
    std::string Distribution(std::int32_t record) {
        std::string text(72, ' ');
        std::int32_t len = 72;
        DSCHR1(JGET, Table(), record, Field("DWD.DIS"), text, len);
        return std::string(support::TrimBlankRight(text));
    }
};

// The action is copied into a string the routine may write to, and -1 marks a status it did not
// set.
int Call(const std::string& text) {
    std::string action = testing::Action(text);
    int status = -1;
    EFAINW(action, status);
    return status;
}

// Starts a dialog from an empty buffer with the direction and the distribution. "Total" or
// "OccVec" must be put after it, as the clear would remove them.
void Choose(float degrees, const std::string& distribution) {
    ui::AICLRB();
    int st = 0;
    ui::XSPREA("WavDir", degrees, st);
    ui::XSPALT("Distr", PadBlank(distribution, 72), st);
}

TEST_F(IndividualWaves, WithoutDeterministicDirectionsEveryActionIsRefused) {
    for (const std::string text :
         {"Ass+IWa+Upd", "Ass+IWa+Dir+Fil", "Ass+IWa+Dir+Upd", "Ass+IWa+Occ+Fil", "Ass+IWa+Acc"}) {
        SCOPED_TRACE(text);
        Messages::Clear();
        EXPECT_EQ(Call(text), 1);
        EXPECT_TRUE(Messages::Has("No deterministic wave directions exist")) << Messages::Text();
    }
    Messages::Clear();
    // The model still has no direction, yet an unknown action is answered as an illegal callback
    // and not with the message about missing directions.
    EXPECT_EQ(Call("Ass+IWa+Pck"), 1);
    EXPECT_NE(Messages::Text().find("Callback to S/R EFAINW is illegal. Action code:"), std::string::npos);
}

// The cases work on one record in turn, so each refused case expects the numbers that the case
// before it stored.
TEST_F(IndividualWaves, TheLinearRuleAndTheUsersTable) {
    const std::int32_t record = AddDeterministic(0.0f, {20, 15, 10, 5});
    struct Case {
        std::string what, distribution;
        float total;
        std::vector<float> table;
        int status;
        std::vector<float> stored;
        std::string message;
    };
    // In the linear case the total 1e8 has the logarithm 8, spread over four heights in steps of
    // 2: the numbers are the total less 1e2, 1e4 and 1e6 after the first. A total below one gives
    // zeros. Equal neighbours are allowed, a rise is not. "fewer" comes last because it leaves the
    // record with two numbers.
    const std::vector<Case> cases = {
        {"linear", "Linear", 1e8f, {}, 0, {1e8f, 1e8f - 1e2f, 1e8f - 1e4f, 1e8f - 1e6f}, "updated"},
        {"linear below one", "Linear", 0.5f, {}, 0, {0, 0, 0, 0}, "updated"},
        {"equal neighbours", "Piecewise", 0, {1000, 1000, 800, 10}, 0, {1000, 1000, 800, 10}, "updated"},
        {"rising",
         "Piecewise",
         0,
         {1000, 1200, 800},
         1,
         {1000, 1000, 800, 10},
         "is NOT updated since occurrences not descending."},
        {"too many",
         "Piecewise",
         0,
         {5, 4, 3, 2, 1},
         1,
         {1000, 1000, 800, 10},
         "has 4 wave heights; 5 numbers were given."},
        // The array write keeps only the numbers given.
        {"fewer", "Piecewise", 0, {7, 6}, 0, {7, 6}, "updated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(0.0f, c.distribution);
        int st = 0;
        // An empty table marks a linear case, which supplies a total; the others supply a list and
        // no total.
        if (c.table.empty()) {
            ui::XSPREA("Total", c.total, st);
        } else {
            int stored = 0;
            ui::XSPRVC("OccVec", c.table, static_cast<int>(c.table.size()), stored, st);
        }
        Messages::Clear();
        EXPECT_EQ(Call("Ass+IWa+Acc"), c.status);
        EXPECT_NE(Messages::Text().find(c.message), std::string::npos) << Messages::Text();
        const std::vector<float> stored = Occurrences(record);
        // The length is checked before the values, because an accepted shorter list also shortens
        // the stored array.
        ASSERT_EQ(stored.size(), c.stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(stored[i], c.stored[i], std::fabs(c.stored[i]) * 1e-6f + 1e-6f) << i;
        // The name is compared after an accepted case alone; it is entered in mixed case and
        // stored in capitals.
        if (c.status == 0) {
            EXPECT_EQ(Distribution(record), c.distribution == "Linear" ? "LINEAR" : "PIECEWISE");
        }
    }
    // A rising table reports each violation with both neighbours.
    Choose(0.0f, "Piecewise");
    // 1200 after 1000 is the one violation; the step down to 800 is in order.
    const std::vector<float> rising = {1000, 1200, 800};
    int stored = 0, st = 0;
    ui::XSPRVC("OccVec", rising, 3, stored, st);
    Messages::Clear();
    EXPECT_EQ(Call("Ass+IWa+Acc"), 1);
    EXPECT_NE(Messages::Text().find("is greater than"), std::string::npos);
    EXPECT_NE(Messages::Text().find("Cumulative distribution must be specified."), std::string::npos);
}

TEST_F(IndividualWaves, DirectionsAreListedFoundByKeyAndShown) {
    // The first direction has a negative angle on purpose: its key is 31500, while the list
    // further down has to show it as -45.
    const std::int32_t minus45 = AddDeterministic(-45.0f, {8, 4});
    AddDeterministic(0.0f, {20, 15});
    EXPECT_EQ(Call("Ass+IWa+Upd"), 0);
    std::int32_t dir = 0;
    DSINT1(JGET, Table(), minus45, Field("DWD.DIR"), dir);
    EXPECT_EQ(dir, 31500);

    ui::AICLRB();
    ASSERT_EQ(Call("Ass+IWa+Dir+Fil"), 0);
    EXPECT_EQ(testing::PutReals("WavDir"), (std::vector<float>{-45.0f, 0.0f}));

    // The direction's stored numbers start at 1: shown as the total and the list.
    Choose(-45.0f, "Piecewise");
    ASSERT_EQ(Call("Ass+IWa+Dir+Upd"), 0);
    // AddDeterministic stored one wave per height, so the list is {1, 1} and the total is its
    // first number.
    EXPECT_EQ(testing::PutReals("Total"), (std::vector<float>{1.0f}));
    EXPECT_EQ(testing::PutReals("OccVec"), (std::vector<float>{1.0f, 1.0f}));
    // The row labels come back under the same key, "OccVec", as the numbers just shown, so the
    // buffer is cleared and the direction chosen again.
    Choose(-45.0f, "Piecewise");
    ASSERT_EQ(Call("Ass+IWa+Occ+Fil"), 0);
    const std::vector<std::string> labels = testing::PutTexts("OccVec", 36);
    ASSERT_EQ(labels.size(), 2u);
    // The 26 characters are the fixed part of the label; the height follows, 8 for the first row.
    EXPECT_EQ(labels[0].substr(0, 26), "Number of waves with H <= ");
    EXPECT_NE(labels[0].find('8'), std::string::npos);

    // A direction of zero waves shows no values.
    int st = 0;
    ui::XSPREA("Total", 0.5f, st);
    ASSERT_EQ(Call("Ass+IWa+Acc"), 1);  // "Piecewise" without a list
    Choose(-45.0f, "Linear");
    // Below one, so the accept stores zeros, as in the "linear below one" case above. The next
    // fill then has to leave "Total" without a value.
    ui::XSPREA("Total", 0.5f, st);
    ASSERT_EQ(Call("Ass+IWa+Acc"), 0);
    Choose(-45.0f, "Linear");
    ASSERT_EQ(Call("Ass+IWa+Dir+Upd"), 0);
    EXPECT_TRUE(testing::PutReals("Total").empty());

    // An angle without a direction.
    Choose(30.0f, "Linear");
    Messages::Clear();
    EXPECT_EQ(Call("Ass+IWa+Dir+Upd"), 1);
    EXPECT_NE(Messages::Text().find("Wave direction"), std::string::npos);
    EXPECT_NE(Messages::Text().find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::environment
