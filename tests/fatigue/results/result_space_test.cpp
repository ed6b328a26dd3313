/*
 * Compares the space forecast of KBDSSZ with what a run needs in result directories 3 to 5.
 * Forecast reads the present capacity and use of the three directories, and KBDSSZ then adds the
 * predicted use and the number of objects that fit. The objects come from the run's member list,
 * from the element selection or from the hotspot table, and there is a test for each source. The
 * first test also stores all the results and measures again, so the prediction is held against
 * real use.
 */
#include <gtest/gtest.h>

#include "database/named_sets.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/result_space.h"
#include "result_model.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// Builds the members and runs that a forecast counts. The helpers look up their fields in the
// current directory, which the base set-up leaves at 2.
class ResultSpace : public ResultModel {
protected:
    // A MEM record with its number of result points and element type.
    static std::int32_t Member(std::int32_t points, std::int32_t type) {
        std::int32_t table = 0, st = 0, record = kd::JNOADR;
        const std::int32_t nsp = Field("MEM.NSP", table), typ = Field("MEM.TYP", table);
        std::vector<std::int32_t> ids, sizes;
        // The record is created with its five variable fields at one element each; the point count
        // and type are put in afterwards.
        for (const char* v : {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}) {
            std::int32_t t = 0;
            ids.push_back(Field(v, t));
            sizes.push_back(1);
        }
        kd::DSRECV(table, 5, sizes, ids, record, st);
        kd::DSINT1(kd::JPUT, table, record, nsp, points);
        kd::DSINT1(kd::JPUT, table, record, typ, type);
        return record;
    }
    // A RUN record whose member list is `members`.
    static std::int32_t Run(std::vector<std::int32_t> members) {
        std::int32_t table = 0, st = 0, record = kd::JNOADR;
        const std::array<std::int32_t, 1> sizes{451};
        const std::array<std::int32_t, 1> ids{Field("RUN.IRS", table)};
        kd::DEDYRV(table, 1, sizes, ids, record, st);
        std::int32_t n = static_cast<std::int32_t>(members.size());
        kd::DEDYIA(5, table, record, Field("RUN.MEM", table), 1, n, members);
        return record;
    }
    static std::array<DirectoryForecast, 3> Forecast() {
        // Value initialization sets every count of fitting objects to 0, and the loop fills only
        // capacity and use. Entry k belongs to directory 3 + k.
        std::array<DirectoryForecast, 3> f{};
        for (std::int32_t k = 0; k < 3; ++k) {
            std::int32_t total = 0, used = 0, free = 0, st = 0;
            KBDSFS(3 + k, total, used, free, st);
            f[static_cast<std::size_t>(k)].capacity = total;
            f[static_cast<std::size_t>(k)].used = used;
        }
        return f;
    }
};

TEST_F(ResultSpace, ThePredictedUseIsNeverBelowTheUseOfTheStoredRecords) {
    Environment(6, 4, 20, 40);
    std::vector<std::int32_t> members, points;
    for (std::int32_t m = 0; m < 500; ++m) {
        // Every fifth member gets type 24, so 100 of the 500 have it and 400 have type 28. All are
        // given four points in the member record, but those of type 24 store results for only two.
        const std::int32_t type = m % 5 == 0 ? 24 : 28;
        members.push_back(Member(4, type));
        points.push_back(type == 24 ? 2 : 4);
    }
    RunState& rs = TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.RunRecordAddress = Run(members);
    // The capacity of 1000 exceeds the highest element counter, 500, so the stores below run
    // without a space check.
    rs.RunObjectCapacity = 1000;
    std::array<DirectoryForecast, 3> forecast = Forecast();
    std::int32_t st = 0;
    KBDSSZ(forecast, st);
    EXPECT_EQ(st, 0);
    for (const DirectoryForecast& f : forecast) EXPECT_EQ(f.fits, 500);
    // The arrays are made for the largest point count. The loop lowers the count to 2 for some
    // members, which still fits, whereas raising it after allocation would be refused.
    rs.CheckPointCount = 4;
    KBALL2(st);
    KBALL4(st);
    ASSERT_EQ(st, 0);
    for (std::size_t m = 0; m < members.size(); ++m) {
        rs.ObjectRecord = members[m];
        // Object numbers count from 1 and also serve as the element counter.
        rs.ObjectNumber = static_cast<std::int32_t>(m) + 1;
        rs.ElementCounter = rs.ObjectNumber;
        rs.CheckPointCount = points[m];
        KBDSPG("PUT", st);
        ASSERT_EQ(st, 0) << m;
    }
    // The forecast never touched the directories, so reading their figures again gives the use of
    // the records just stored.
    const std::array<DirectoryForecast, 3> actual = Forecast();
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_GE(forecast[k].used, actual[k].used)
            << "directory " << k + 3 << " predicted " << forecast[k].used << " stored " << actual[k].used;
}

TEST_F(ResultSpace, ARunWithoutAMemberListWalksTheElementSelection) {
    Environment(2, 2, 10, 20);
    for (int m = 0; m < 10; ++m) Member(4, 28);
    TheRunState().CheckKind = "ELEMENT ";
    // There is no member list here, so the selection and its cursor are set up before KBDSSZ walks
    // them, and GSMEND closes the walk afterwards.
    kd::MemberSelectionSet(0);
    kd::MemberSelectionCursor(-1);
    kd::MemberSelectionLoop(true);
    std::array<DirectoryForecast, 3> forecast = Forecast();
    const std::int64_t before = forecast[2].used;
    std::int32_t st = 0;
    KBDSSZ(forecast, st);
    kd::GSMEND();
    EXPECT_EQ(st, 0);
    for (const DirectoryForecast& f : forecast) EXPECT_EQ(f.fits, 10);
    // The lower bound is one word for each of 10 elements, 4 points and 20 sea states, 800 in all.
    EXPECT_GE(forecast[2].used - before, 10 * 4 * 20);
}

TEST_F(ResultSpace, AHotspotRunCountsTheActiveHotspotsOnly) {
    Environment(2, 2, 10, 20);
    std::int32_t table = 0;
    const std::int32_t sta = Field("HOT.STA", table), nme = Field("HOT.NME", table);
    std::int32_t n = 0;
    for (const char* status : {"ACTIVE", "INACTIVE", "ACTIVE", "ACTIVE", "INACTIVE"}) {
        std::int32_t record = kd::JNOADR, st = 0;
        kd::DSRECN(table, record, st);
        // The counter is raised before use, giving the names H1 to H5. Name and status are padded
        // to 15 characters to match the length passed with them.
        std::string name = "H" + std::to_string(++n), text = status;
        name.resize(15, ' ');
        text.resize(15, ' ');
        std::int32_t len = 15;
        kd::DSCHR1(kd::JPUT, table, record, nme, name, len);
        kd::DSCHR1(kd::JPUT, table, record, sta, text, len);
    }
    TheRunState().CheckKind = "HOTSPOT ";
    std::array<DirectoryForecast, 3> forecast = Forecast();
    const std::int64_t before = forecast[2].used;
    std::int32_t st = 0;
    KBDSSZ(forecast, st);
    EXPECT_EQ(st, 0);
    // Three of the five hotspots are ACTIVE. Counting the table's records instead would give 5.
    for (const DirectoryForecast& f : forecast) EXPECT_EQ(f.fits, 3);
    EXPECT_GE(forecast[2].used - before, 9 * 20);
    // A directory too small for the third hotspot: the first two fit.
    forecast = Forecast();
    // The forecast is taken afresh because the last call had raised its use. One unit above the
    // present use has no room for even the first hotspot, so directory 3 fits 0 and the status
    // becomes 1.
    forecast[0].capacity = forecast[0].used + 1;
    KBDSSZ(forecast, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(forecast[0].fits, 0);
}

}  // namespace
}  // namespace kalbro::fatigue::test
