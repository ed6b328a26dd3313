// The hierarchy data group survives every deletion request on the output
// file, while an ordinary group next to it is deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "files/allocation.h"
#include "common/results_file_fixture.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {
namespace {

// Writes small record groups to a new file, deletes some of them, and checks what can still be
// read and how the freed space is accounted for. A record is built by rec, stored by put and read
// back by key through record_at, so a test can compare whole vectors. The open file and the
// toolkit are state shared between calls: each test resets them, opens the file and calls GSEL73
// before the first write, and ends with CLOS73.
std::vector<float> rec(std::vector<float> v) {
    // The first word of a record is its length including that word itself, so rec({1, 5}) gives
    // {3, 1, 5}. The size is taken before the insertion, hence the + 1.
    v.insert(v.begin(), static_cast<float>(v.size() + 1));
    return v;
}

int put(std::string_view name, std::vector<float> r) {
    // Starting st at -1 makes a status that was not set differ from the 0 the tests expect.
    int maxw = static_cast<int>(r.size()), st = -1;
    PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    return st;
}

std::vector<float> record_at(std::string_view name, std::vector<int> keys, int& st) {
    std::vector<float> buf(100);
    int nw = 0;
    GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 100, st);
    // A negative count is raised to 0 first, since converted to size_t it would ask for an
    // enormous vector.
    buf.resize(static_cast<std::size_t>(std::max(nw, 0)));
    return buf;
}

TEST(DeletionExtra, HierarchyIsNeverDeleted) {
    test::reset_all();
    chunk_table_reset();
    ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
    const std::string dir = test::temp_dir();
    std::string status = "NEW";
    OPEN73(1, "", dir + "/h", ".VQN", status);
    ASSERT_NE(status, "ERROR") << test::dump();
    int in = 1, out = 1, st = -1;
    GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    ASSERT_GE(st, 0) << test::dump();

    const std::vector<float> h1 = rec({1, 0, 0, 1, 0, 0, 1, 3});
    const std::vector<float> h3 = rec({3, 0, 0, 1, 0, 1, 0});
    ASSERT_EQ(put("HIERARCH", h1), 0) << test::dump();
    ASSERT_EQ(put("HIERARCH", h3), 0) << test::dump();
    PTAB73("RDOTHER", std::vector<int>{2}, 1, st);
    ASSERT_EQ(st, 0) << test::dump();
    ASSERT_EQ(put("RDOTHER", rec({1, 5})), 0) << test::dump();

    I8 nw = 0;
    // Both requests on HIERARCH, one for a single key and one for the whole group, must return a
    // status that is not negative. The status therefore does not show that the data stayed; the
    // reads below do.
    DREC73("HIERARCH", nw, std::vector<int>{1}, 1, st);
    EXPECT_GE(st, 0) << test::dump();
    DTAB73("HIERARCH", st);
    EXPECT_GE(st, 0) << test::dump();
    DTAB73("RDOTHER", st);
    EXPECT_GE(st, 0) << test::dump();

    EXPECT_EQ(record_at("HIERARCH", {1}, st), h1);
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_EQ(record_at("HIERARCH", {3}, st), h3);
    EXPECT_EQ(st, 0) << test::dump();
    record_at("RDOTHER", {1}, st);
    EXPECT_EQ(st, 7309) << "the ordinary group is gone";
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
}

TEST(DeletionExtra, FreedNeighbouringAreasAreMerged) {
    test::reset_all();
    chunk_table_reset();
    ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
    const std::string dir = test::temp_dir();
    std::string status = "NEW";
    OPEN73(1, "", dir + "/m", ".VQN", status);
    ASSERT_NE(status, "ERROR") << test::dump();
    int in = 1, out = 1, st = -1;
    GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    // Two groups written one after the other, then a survivor behind them.
    for (std::string_view name : {"RDFIRST", "RDSECOND"}) {
        PTAB73(name, std::vector<int>{3}, 1, st);
        ASSERT_EQ(st, 0) << test::dump();
        for (int k = 1; k <= 3; ++k) ASSERT_EQ(put(name, rec({static_cast<float>(k), 1, 2, 3})), 0) << test::dump();
    }
    PTAB73("RDKEEP", std::vector<int>{1}, 1, st);
    ASSERT_EQ(put("RDKEEP", rec({1, 42, 43})), 0) << test::dump();
    // Deleting in the order of writing means the second area is released right behind one that is
    // already free.
    DTAB73("RDFIRST", st);
    EXPECT_GE(st, 0) << test::dump();
    DTAB73("RDSECOND", st);
    EXPECT_GE(st, 0) << test::dump();

    std::vector<std::pair<I8, I8>> areas = files::account_chain(1);
    const files::AccountRecord a = files::read_account(1);
    // The range held in the account record itself counts as a free area too, but is added only
    // when it is set and not empty.
    if (a.IPSL1 > 0 && a.IPSL2 > a.IPSL1) areas.emplace_back(a.IPSL1, a.IPSL2);
    ASSERT_FALSE(areas.empty());
    std::sort(areas.begin(), areas.end());
    // After sorting by start, comparing neighbours is enough. The test is strict, so (10, 20) and
    // (20, 30) would fail as unmerged.
    for (std::size_t i = 1; i < areas.size(); ++i)
        EXPECT_LT(areas[i - 1].second, areas[i].first) << "free areas " << i - 1 << " and " << i << " touch or overlap";
    test::lines().clear();
    files::DHSDMP(1);
    // The two deleted groups lay side by side: their space is one free area.
    ASSERT_EQ(areas.size(), 1U) << test::dump();
    // The start of the area is expected right-aligned in 12 columns after 24 blanks, so 345 would
    // have 9 more blanks before it.
    EXPECT_EQ(
        test::count_lines("                        " + std::string(12 - std::to_string(areas[0].first).size(), ' ') +
                          std::to_string(areas[0].first)),
        1)
        << test::dump();
    EXPECT_EQ(record_at("RDKEEP", {1}, st), rec({1, 42, 43}));
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
}

}  // namespace
}  // namespace kalbro::interface_file
