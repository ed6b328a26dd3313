// The accessors of first- and second-order transfer functions: control data, values by wave
// direction and Froude number, single values by frequency, and the handles of directories whose
// tables stand in a different order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// Exercises the transfer function accessors against a model built anew for each test. SetUp
// creates a common directory and has RSKEYS define the keys before a test stores anything. Create
// writes control data under a name, Store adds values for a direction and Froude number, and the
// tests read them back with the accessors or, through Stored, straight from the table's lists.
// Control data come first, because RSTRDP refuses a name that has none. Messages collect in one
// shared list, so tests clear it before they compare its whole content.
class TransferAccess : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("TRF.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        testing::MessageLines().clear();
    }
    // Runs before the fixture's members are destroyed, so the model is closed while folder_ still
    // exists.
    void TearDown() override { testing::CloseModel(); }

    // Goes through the first-order accessor, in whichever directory is current. The status starts
    // at 9 so that the expected 0 has to come from the call. A failed assertion here leaves this
    // helper but not the calling test.
    static void Create(const std::string& name) {
        TransferControl c;
        c.type = "RIGID-MOTION";
        c.text = {"Heave of the body", "second line", ""};
        c.complex = 1;
        c.depth = 150.0f;
        std::int32_t st = 9;
        RSTRCC("PUT", name, c, st);
        ASSERT_EQ(st, 0);
    }
    // The count is a named variable because RSTRDP also writes to it: a refused store sets it to
    // 0. It is taken from f, so re and im must be at least as long. Direction is in degrees.
    static void Store(const std::string& name, float direction, float froude, std::vector<float> f,
                      std::vector<float> re, std::vector<float> im, std::int32_t expected = 0) {
        std::int32_t n = static_cast<std::int32_t>(f.size()), st = 9;
        RSTRDP(name, direction, froude, n, f, re, im, st);
        EXPECT_EQ(st, expected);
    }
    // Reads a list past the accessors, so a test sees what the record holds. The second look-up
    // overwrites t, so the field must belong to the same table as TRC.NAM. The name key is
    // searched padded to 8 characters.
    static std::vector<float> Stored(const std::string& field, const std::string& name) {
        std::int32_t t = 0, f = 0, nam = 0;
        LookUpField(field, t, f);
        LookUpField("TRC.NAM", t, nam);
        std::int32_t pos = 0, record = JNOADR;
        DSKEYC(t, nam, support::PadBlank(name, 8), pos, record);
        std::int32_t n = 0;
        DEDYNE(t, record, f, n);
        std::vector<float> v(static_cast<std::size_t>(n));
        // A record without entries has no elements to read; the empty vector then stands for an
        // empty list.
        if (n > 0) DEDYAR(JGET, t, record, f, 1, n, v);
        return v;
    }
    testing::ScratchFolder folder_;
};

TEST_F(TransferAccess, ControlDataRoundTripAndMissingName) {
    Create("HEAVE");
    TransferControl back;
    std::int32_t st = 9;
    RSTRCC("GET", "HEAVE", back, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(back.type), "RIGID-MOTION");
    EXPECT_EQ(support::TrimBlankRight(back.text[0]), "Heave of the body");
    EXPECT_EQ(support::TrimBlankRight(back.text[1]), "second line");
    EXPECT_EQ(back.complex, 1);
    EXPECT_EQ(back.depth, 150.0f);
    EXPECT_TRUE(testing::MessageLines().empty());

    // The first-order message prints the name padded to 8 characters, hence the four blanks after
    // SURGE, while the second-order message below prints QTF1 without padding.
    RSTRCC("GET", "SURGE", back, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Transfer function named SURGE    does not exist",
                                                                 "No transfer function control data returned"}));
    testing::MessageLines().clear();
    RS2TCC("GET", "QTF1", back, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Second order transfer function named QTF1 does not exist.",
                                        "No transfer function control data returned"}));
    // The second-order table is a table of its own.
    TransferControl second;
    second.type = "QTF-SUM-GENERAL";
    RS2TCC("PUT", "QTF1", second, st);
    EXPECT_EQ(st, 0);
    RS2TCC("GET", "QTF1", back, st);
    EXPECT_EQ(support::TrimBlankRight(back.type), "QTF-SUM-GENERAL");
    // QTF1 now exists as a second-order function, yet the first-order accessor must still miss it:
    // the same name in one table does not answer for the other.
    RSTRCC("GET", "QTF1", back, st);
    EXPECT_EQ(st, -1);
}

TEST_F(TransferAccess, EntriesMatchByDirectionAndFroudeNumber) {
    Create("HEAVE");
    Store("HEAVE", 0.0f, 0.0f, {0.1f, 0.2f, 0.3f}, {1.0f, 2.0f, 3.0f}, {0.0f, 0.5f, 0.0f});
    Store("HEAVE", 90.0f, 0.1f, {0.1f, 0.2f}, {7.0f, 8.0f}, {0.0f, 0.0f});
    // Directions are kept in radians, Froude numbers as they are.
    const std::vector<float> dirs = Stored("TRC.DIR", "HEAVE");
    ASSERT_EQ(dirs.size(), 2u);
    // The factor is pi / 180, so 90 degrees is stored as about 1.5708. Code that reads TRC.DIR
    // directly must convert before it compares with degrees.
    EXPECT_FLOAT_EQ(dirs[1], 90.0f * 0.017453292f);
    EXPECT_EQ(Stored("TRC.FWS", "HEAVE"), (std::vector<float>{0.0f, 0.1f}));

    struct Case {
        float direction, froude;
        std::vector<float> real;  // empty: no entry matches
    };
    // Direction tolerance in degrees, inclusive: 0.005 still matches the entry at 0, 0.006 does
    // not. Differences are not wrapped round the circle, so 359.999 misses that entry although it
    // lies 0.001 degrees away. The Froude number has to match as well: 0.1004 finds the entry at
    // 0.1, while direction 90 with Froude number 0 finds nothing.
    const float tol = 0.005f;
    const std::vector<Case> cases = {
        {0.0f, 0.0f, {1.0f, 2.0f, 3.0f}},
        {tol, 0.0f, {1.0f, 2.0f, 3.0f}},  // exactly at the tolerance
        {0.006f, 0.0f, {}},
        {360.0f, 0.0f, {}},  // 0 and 360 differ
        {90.0f, 0.1f, {7.0f, 8.0f}},
        {90.0f, 0.1f + 0.0004f, {7.0f, 8.0f}},
        {90.0f, 0.0f, {}},
        {359.999f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.froude));
        testing::MessageLines().clear();
        TransferValues v;
        std::int32_t st = 9;
        RSTRDG("HEAVE", c.direction, c.froude, v, st);
        if (c.real.empty()) {
            EXPECT_EQ(st, -1);
            EXPECT_TRUE(v.frequency.empty());
            ASSERT_EQ(testing::MessageLines().size(), 3u);
            // The first 47 characters end just before the direction is printed, so the check
            // covers the padded name but not the number's format.
            EXPECT_EQ(testing::MessageLines()[0].substr(0, 47), "Transfer function HEAVE   , for wave direction ");
            EXPECT_EQ(testing::MessageLines()[1].substr(0, 18), "and Froude number ");
            EXPECT_EQ(testing::MessageLines()[2], "No transfer function data returned");
        } else {
            EXPECT_EQ(st, 0);
            EXPECT_EQ(v.real, c.real);
            EXPECT_EQ(v.frequency.size(), c.real.size());
        }
    }
}

TEST_F(TransferAccess, FirstStoredMatchWinsAndFewerValuesReplaceAll) {
    Create("PITCH");
    Store("PITCH", 10.0f, 0.0f, {0.1f, 0.2f, 0.3f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    Store("PITCH", 10.8f, 0.0f, {0.1f}, {3.0f}, {0.0f});
    Store("PITCH", 20.0f, 0.0f, {0.1f}, {2.0f}, {0.0f});
    // With a wider tolerance 10.5 lies within it of the first two entries: the first is used.
    DACHRC("TOLER DIR DEG", 1.0f);
    TransferValues v;
    std::int32_t st = 9;
    RSTRDG("PITCH", 10.5f, 0.0f, v, st);
    EXPECT_EQ(v.real, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // Storing at a matching entry with fewer values leaves exactly those.
    Store("PITCH", 10.2f, 0.0f, {0.5f, 0.6f}, {4.0f, 5.0f}, {0.1f, 0.2f});
    EXPECT_EQ(Stored("TRC.DIR", "PITCH").size(), 3u) << "no entry appended";
    RSTRDG("PITCH", 10.0f, 0.0f, v, st);
    EXPECT_EQ(v.frequency, (std::vector<float>{0.5f, 0.6f}));
    EXPECT_EQ(v.real, (std::vector<float>{4.0f, 5.0f}));
    EXPECT_EQ(v.imaginary, (std::vector<float>{0.1f, 0.2f}));
    // A long record is returned whole.
    std::vector<float> f(250), re(250), im(250, 0.0f);
    for (int i = 0; i < 250; ++i) f[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i + 1);
    re = f;
    // Replaces a one-value entry with 250 values, the growing counterpart of the shrinking store
    // above. Real parts equal the frequencies, so the last one, about 2.5, shows that the tail
    // arrived.
    Store("PITCH", 20.0f, 0.0f, f, re, im);
    RSTRDG("PITCH", 20.0f, 0.0f, v, st);
    EXPECT_EQ(v.frequency.size(), 250u);
    EXPECT_EQ(v.real.back(), re.back());
}

TEST_F(TransferAccess, ValueAtOneFrequency) {
    Create("ROLL");
    Store("ROLL", 45.0f, 0.0f, {0.5f, 1.0f}, {3.0f, 4.0f}, {-1.0f, -2.0f});
    float re = 0.0f, im = 0.0f;
    std::int32_t st = 9;
    // The stored frequency 1.0 is met within a tolerance, here at a distance of 0.0005.
    RSTRFV("ROLL", 45.0f, 0.0f, 1.0005f, re, im, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(re, 4.0f);
    EXPECT_EQ(im, -2.0f);
    re = 99.0f;
    // 0.7 lies between the stored 0.5 and 1.0 and is not interpolated. The status is -2 without a
    // message, and re keeps the 99 put there beforehand, so a caller has to test the status before
    // using the values.
    RSTRFV("ROLL", 45.0f, 0.0f, 0.7f, re, im, st);
    EXPECT_EQ(st, -2);
    EXPECT_EQ(re, 99.0f);
    EXPECT_TRUE(testing::MessageLines().empty());
    RSTRFV("YAW", 45.0f, 0.0f, 0.7f, re, im, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Transfer function named YAW      does not exist",
                                                                 "No transfer function data returned"}));
}

TEST_F(TransferAccess, StoringUnderAMissingNameOrBeyondTheListsIsRefused) {
    std::vector<float> f = {0.1f}, re = {1.0f}, im = {0.0f};
    std::int32_t n = 1, st = 9;
    RSTRDP("SWAY", 0.0f, 0.0f, n, f, re, im, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Transfer function named SWAY     does not exist",
                                                                 "No transfer function data stored"}));
    Create("SWAY");
    // The refused call set n to 0, so it is given anew. It now claims two values while the lists
    // hold one; -3 is returned before an entry is added, as the empty direction list shows.
    n = 2;
    RSTRDP("SWAY", 0.0f, 0.0f, n, f, re, im, st);
    EXPECT_EQ(st, -3);
    EXPECT_TRUE(Stored("TRC.DIR", "SWAY").empty());
}

TEST_F(TransferAccess, HandlesFollowTheCurrentDirectory) {
    // A data-set directory defines the tables in another order than the common directory.
    Create("HEAVE");
    Store("HEAVE", 0.0f, 0.0f, {0.1f}, {1.0f}, {0.0f});
    testing::CreateDataSetDirectory(2);
    Create("HEAVE");
    Store("HEAVE", 0.0f, 0.0f, {0.1f, 0.2f}, {2.0f, 2.0f}, {0.0f, 0.0f});
    // Directory d holds d values, all equal to d, so the loop variable is also the expected
    // result. Alternating makes each read follow a change of directory, where a table handle kept
    // from the directory before would address the wrong table.
    for (std::int32_t d : {1, 2, 1, 2}) {
        std::int32_t st = 0;
        SETDIR(d, st);
        TransferValues v;
        RSTRDG("HEAVE", 0.0f, 0.0f, v, st);
        ASSERT_EQ(st, 0) << d;
        EXPECT_EQ(v.real.size(), static_cast<std::size_t>(d)) << d;
        EXPECT_EQ(v.real[0], static_cast<float>(d)) << d;
    }
}

TEST_F(TransferAccess, SecondOrderEntriesMatchBothDirections) {
    TransferControl c;
    c.type = "QTF-SUM-GENERAL";
    std::int32_t st = 9;
    RS2TCC("PUT", "QSUM", c, st);
    std::int32_t t = 0, nam = 0, pos = 0, record = JNOADR;
    LookUpField("2TC.NAM", t, nam);
    DSKEYC(t, nam, support::PadBlank("QSUM", 8), pos, record);
    const std::int32_t data = LookUpTable("2TD");
    std::int32_t entry = JNOADR;
    // The values live in a 2TD record of their own; the control record in 2TC refers to it by
    // address.
    DEDYRN(data, entry, st);
    const float rad = 0.017453292f;
    testing::PutDynamicReals("2TC.DI1", record, {0.0f, 0.0f});
    // Entry 1 is the heading pair (0, 90) and entry 2 is (0, 0). They are written straight into
    // the lists, so they must already be in radians, while RS2TDG is asked in degrees.
    testing::PutDynamicReals("2TC.DI2", record, {90.0f * rad, 0.0f});
    testing::PutDynamicReals("2TC.FWS", record, {0.0f, 0.0f});
    std::int32_t t2 = 0, tfd = 0;
    LookUpField("2TC.TFD", t2, tfd);
    // Both entries share one data record, so this test tells a match from a miss but not the two
    // entries from each other.
    std::vector<std::int32_t> addresses = {entry, entry};
    std::int32_t n = 2;
    DEDYIA(JPUT, t, record, tfd, 1, n, addresses);
    testing::PutDynamicReals("2TD.FR1", entry, {0.3f});
    testing::PutDynamicReals("2TD.FR2", entry, {0.4f});
    testing::PutDynamicReals("2TD.REA", entry, {5.0f});
    testing::PutDynamicReals("2TD.IMA", entry, {6.0f});

    SecondOrderValues v;
    RS2TDG("QSUM", 0.0f, 90.0f, 0.0f, v, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(v.frequency1, (std::vector<float>{0.3f}));
    EXPECT_EQ(v.frequency2, (std::vector<float>{0.4f}));
    EXPECT_EQ(v.real, (std::vector<float>{5.0f}));
    EXPECT_EQ(v.imaginary, (std::vector<float>{6.0f}));
    testing::MessageLines().clear();
    // The swapped pair (90, 0) is not taken for (0, 90). The same v held one value from the call
    // before, so its being empty shows that a failed read clears old results.
    RS2TDG("QSUM", 90.0f, 0.0f, 0.0f, v, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(v.real.empty());
    ASSERT_EQ(testing::MessageLines().size(), 3u);
    EXPECT_EQ(testing::MessageLines()[0].substr(0, 40), "Second order transfer function QSUM     ");
    EXPECT_EQ(testing::MessageLines()[2], "No transfer function data returned");
    testing::MessageLines().clear();
    RS2TDG("QDIF", 0.0f, 0.0f, 0.0f, v, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Second order transfer function named QDIF does not exist.",
                                        "No transfer function data returned"}));
}

}  // namespace
}  // namespace kalbro::response_statistics
