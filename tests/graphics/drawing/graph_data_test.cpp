/*
 * Tests the store of numbered vectors and the table of curves built on it, through the DW calls
 * and the records that Graphs() gives access to. Both outlive a single test, so the fixture
 * empties them first and ids start at 1 again. Store and Read wrap the calls for real vectors and
 * check their status, which leaves the tests to compare plain float vectors. Refusals are tested
 * on the DW routines directly.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "graphics/drawing/graphs.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::graphics::drawing {
namespace {

using environment::testing::Messages;

class GraphData : public ::testing::Test {
protected:
    void SetUp() override {
        Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        // -1 removes everything and restarts the numbering; without it the ids expected as 1, 2, 3
        // would go on from the test before.
        DWKDAT(-1);
        DWKCUR(-1);
        // Comes after the resets, so that a test expecting no messages cannot fail on a line
        // written during set-up.
        Messages::Clear();
    }

    static std::vector<float> Run(std::int32_t n, float start) {
        std::vector<float> v(static_cast<std::size_t>(n));
        std::iota(v.begin(), v.end(), start);
        return v;
    }

    // n goes in as the room in v and comes back as the count delivered, to which v is then cut.
    // The default of 30000 exceeds the 20000 values a full store holds in the first test, so a
    // plain Read(id) returns the whole vector.
    static std::vector<float> Read(std::int32_t id, std::int32_t first = 1, std::int32_t n = 30000) {
        std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)));
        // -9 is a status no test expects, so a call that leaves status unset fails the check.
        std::int32_t status = -9;
        DWGDAT(id, first, n, v, status);
        EXPECT_EQ(status, 0);
        v.resize(static_cast<std::size_t>(n));
        return v;
    }

    // id is a local copy that DWSDAT overwrites when it makes a new vector, so the caller has to
    // take the return value. -1 asks for a new id; a known id replaces that vector.
    static std::int32_t Store(const std::vector<float>& v, std::int32_t id = -1) {
        std::int32_t status = -9;
        DWSDAT(id, static_cast<std::int32_t>(v.size()), v, status);
        EXPECT_EQ(status, 0);
        return id;
    }
};

// 100 vectors of 200 values fill the table and the pool of 20000 values together. Vector 7 with
// 201 values then fails on the pool alone, the empty vector on the table alone.
TEST_F(GraphData, BothLimitsFillExactlyAndRefuseOneMore) {
    std::vector<std::int32_t> ids;
    for (int k = 0; k < 100; ++k) ids.push_back(Store(Run(200, static_cast<float>(k * 1000))));
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 100);
    struct Case {
        const char* what;
        std::int32_t id;
        std::int32_t n;
        std::int32_t status;
    };
    // The same count needs no further room, so it is accepted even in a full store. It stands last
    // to show that the refusals before it left the store usable.
    const Case cases[] = {
        {"a new vector of one value", -1, 1, 1},   {"a new empty vector (101st)", 0, 0, 1},
        {"one more value in vector 7", 7, 201, 1}, {"an id never stored", 555, 3, 2},
        {"the same count in place", 7, 200, 0},
    };
    const std::vector<float> values = Run(201, -5.0F);
    for (const Case& c : cases) {
        std::int32_t id = c.id;
        std::int32_t status = -9;
        DWSDAT(id, c.n, values, status);
        EXPECT_EQ(status, c.status) << c.what;
    }
    EXPECT_EQ(Read(7), Run(200, -5.0F));
    // Vector 8 was stored with k = 7 and so starts at 7000; a 201st value spilling out of vector 7
    // would show here.
    EXPECT_EQ(Read(8), Run(200, 7000.0F));
    EXPECT_EQ(DWLDAT(100), 200);
}

TEST_F(GraphData, ReplacingAndRemovingKeepEveryOtherVector) {
    const std::int32_t a = Store(Run(5, 0.0F));
    const std::int32_t b = Store(Run(3, 100.0F));
    const std::int32_t c = Store(Run(4, 200.0F));
    // b with another count goes to the end of the pool, under its id.
    EXPECT_EQ(Store(Run(6, 300.0F), b), b);
    EXPECT_EQ(Read(a), Run(5, 0.0F));
    EXPECT_EQ(Read(b), Run(6, 300.0F));
    EXPECT_EQ(Read(c), Run(4, 200.0F));
    EXPECT_EQ(Graphs().store.table.back().id, b);
    // 5 + 4 + 6: the 3 values b held before are given back, not left as a gap.
    EXPECT_EQ(Graphs().store.usedValues, 15);
    // Removing the one in the middle packs the pool.
    DWKDAT(c);
    DWKDAT(999);  // unknown: ignored
    EXPECT_EQ(DWLDAT(c), 0);
    EXPECT_EQ(Read(a), Run(5, 0.0F));
    EXPECT_EQ(Read(b), Run(6, 300.0F));
    EXPECT_EQ(Graphs().store.usedValues, 11);
    // A new id is never one handed out before a full reset.
    EXPECT_EQ(Store(Run(1, 9.0F)), 4);
    DWKDAT(-1);
    EXPECT_EQ(Store(Run(1, 9.0F)), 1);
}

TEST_F(GraphData, ReadingFromAPosition) {
    const std::int32_t id = Store(Run(5, 1.0F));
    struct Case {
        std::int32_t first;
        std::int32_t n;
        std::vector<float> expected;
    };
    // A start below 1 is moved to 1 without shortening the count: {-4, 9} gives all five values,
    // not just the four up to position 4. A start past the end gives no values and still status 0,
    // which Read checks.
    const Case cases[] = {
        {0, 2, {1.0F, 2.0F}}, {-4, 9, {1, 2, 3, 4, 5}}, {4, 9, {4, 5}}, {6, 3, {}}, {50, 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(id, c.first, c.n), c.expected) << c.first;
    std::vector<float> out(3);
    std::int32_t n = 3;
    std::int32_t status = 0;
    // An unknown id, unlike a start past the end, is status 2, and n drops to 0 so that the old
    // count is not taken for data.
    DWGDAT(77, 1, n, out, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(n, 0);
    // A count the caller's values cannot back is refused, never read past them.
    std::int32_t newId = -1;
    DWSDAT(newId, 10, out, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(newId, -1);
}

TEST_F(GraphData, TextVectorsRoundTripAndCut) {
    const std::vector<std::string> labels{"North sea", "Gulf", "A much longer label"};
    std::int32_t id = -1;
    std::int32_t status = -9;
    DWSTXT(id, 3, labels, 20, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(DWLDAT(id), 3);
    std::vector<std::string> out(3);
    std::int32_t n = 3;
    // Texts come back padded with blanks to the width asked for: 19 characters and 41 blanks make
    // 60.
    DWGTXT(id, 1, n, out, status, 60);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out[2], std::string("A much longer label") + std::string(41, ' '));
    n = 5;
    // Two texts remain from position 2, so n drops from 5 to 2. Status 4 goes with the cut to 4
    // characters, and both texts are still delivered.
    DWGTXT(id, 2, n, out, status, 4);
    EXPECT_EQ(status, 4);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0], "Gulf");
    EXPECT_EQ(out[1], "A mu");
    // Text and real vectors share the ids and are told apart by kind.
    const std::int32_t real = Store(Run(2, 0.0F));
    EXPECT_EQ(real, id + 1);
    DWGDAT(id, 1, n, std::span<float>(), status);
    EXPECT_EQ(status, 2);
    DWKDAT(id);
    EXPECT_EQ(Read(real), Run(2, 0.0F));
    EXPECT_TRUE(Graphs().store.texts.empty());
}

TEST_F(GraphData, CurvesAndTheirVectors) {
    const std::int32_t x = Store(Run(3, 0.0F));
    const std::int32_t y = Store(Run(3, 10.0F));
    std::int32_t curve = 0;
    std::int32_t status = -9;
    DWSCRV(x, y, -1, 0, "Weld toe", curve, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(curve, 1);
    struct Case {
        const char* name;
        std::int32_t expected;
    };
    // DWOARR names no curve: it answers for the one DWSCRV has just made. A part without a vector
    // answers -1.
    for (const Case& c : {Case{"X", x}, Case{"y", y}, Case{"Z", -1}, Case{"Label", -1}, Case{"a", -1}}) {
        std::int32_t id = -7;
        DWOARR("Get", c.name, id);
        EXPECT_EQ(id, c.expected) << c.name;
    }
    // A put of an id that was never stored changes nothing and says nothing.
    std::int32_t never = 42;
    DWOARR("put", "Z", never);
    std::int32_t z = 0;
    DWOARR("G", "Z", z);
    EXPECT_EQ(z, -1);
    std::string legend;
    DWOLEG("G", legend);
    EXPECT_EQ(legend, "Weld toe" + std::string(52, ' '));
    EXPECT_TRUE(Messages::Lines().empty());
    DWOARR("Q", "X", z);
    DWOLEG("Q", legend);
    EXPECT_TRUE(Messages::Has("DWOARR called with unimplemented option: Q"));
    EXPECT_TRUE(Messages::Has("DWOLEG called with unimplemented option: Q"));
    // The current curve: an id not yet created is status 1.
    std::int32_t id = 5;
    DWSCUR(id, status);
    EXPECT_EQ(status, 1);
    // The 101st curve after a reset is -1 with status 0.
    DWKCUR(-1);
    for (int k = 0; k < 100; ++k) DWSCRV(x, y, -1, -1, "", curve, status);
    EXPECT_EQ(curve, 100);
    DWSCRV(x, y, -1, -1, "", curve, status);
    // A full table shows in the id alone, so a caller that checks just the status would miss it.
    EXPECT_EQ(curve, -1);
    EXPECT_EQ(status, 0);
    Messages::Clear();
    DWKCUR(3);
    EXPECT_TRUE(Messages::Has("DWKCUR currently only supports an ID input value less than 0"));
    // Neither the refused 101st curve nor DWKCUR(3) moves the counter.
    EXPECT_EQ(Graphs().curveTable.nextCurveId, 101);
}

}  // namespace
}  // namespace kalbro::graphics::drawing
