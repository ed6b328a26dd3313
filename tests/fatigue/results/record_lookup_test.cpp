/*
 * Checks name lookup by kind, the switching of key sorting, and the count of a dynamic list
 * against a real model database built by the ResultModel fixture. Each test first stores its own
 * records through the kd calls, then calls the routine under test and compares the results it
 * hands back. The fixture leaves directory 2 current, so field names resolve there unless a test
 * changes the directory and sets it back. The unknown-kind case ends the process and therefore
 * runs as a death test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fatigue/results/record_lookup.h"
#include "result_model.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

class RecordLookup : public ResultModel {
protected:
    // A record of the table of `keyField` with that name, its variable fields one element long.
    static std::int32_t Named(const char* keyField, const char* name, std::initializer_list<const char*> variable) {
        std::int32_t table = 0, st = 0, record = kd::JNOADR;
        const std::int32_t key = Field(keyField, table);
        std::vector<std::int32_t> ids, sizes;
        for (const char* v : variable) {
            std::int32_t t = 0;
            ids.push_back(Field(v, t));
            // One size goes in for each id, so the two vectors stay parallel for DSRECV.
            sizes.push_back(1);
        }
        if (ids.empty())
            kd::DSRECN(table, record, st);
        else
            kd::DSRECV(table, static_cast<std::int32_t>(ids.size()), sizes, ids, record, st);
        std::string text(name);
        std::int32_t len = static_cast<std::int32_t>(text.size());
        kd::DSCHR1(kd::JPUT, table, record, key, text, len);
        return record;
    }
};

TEST_F(RecordLookup, NamesAreFoundWhereTheirKindLives) {
    std::int32_t st = 0;
    const std::int32_t member = Named("MEM.NAM", "B1", {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"});
    const std::int32_t hidden = Named("MAT.NAM", "STEEL", {"MAT.PRO"});
    std::int32_t table = 0, visible = 1;
    kd::DSINT1(kd::JPUT, table, hidden, Field("MAT.VIS", table), visible);
    // The SNC record is made while directory 1 is current. Directory 2 is set again before the
    // lookups, because every one of them is expected to leave 2 current.
    kd::SETDIR(1, st);
    const std::int32_t curve = Named("SNC.NAM", "T-CURVE", {});
    kd::SETDIR(2, st);
    struct Case {
        const char* kind;
        const char* name;
        std::int32_t status, directory, address;
    };
    // Status 0 is a hit in directory 2 and 1 a hit in directory 1. A record with MAT.VIS set to 1
    // gives -1 but still returns its address. A miss gives -2 with JNOADR, also when the name
    // exists under another kind, as B1 does for JNT.
    const Case cases[] = {
        {"MEM", "B1", 0, 2, member},        {"MAT", "STEEL", -1, 2, hidden},  {"SNC", "T-CURVE", 1, 1, curve},
        {"SNC", "NONE", -2, 2, kd::JNOADR}, {"JNT", "B1", -2, 2, kd::JNOADR}, {"MEM", "T-CURVE", -2, 2, kd::JNOADR},
        {"MAT", "ALU", -2, 2, kd::JNOADR},
    };
    for (const Case& c : cases) {
        // Status starts at 9, which no case expects, so a lookup that leaves it unset fails.
        std::int32_t directory = 0, address = 0, status = 9;
        GNCADR(c.kind, c.name, directory, address, status);
        EXPECT_EQ(status, c.status) << c.kind << " " << c.name;
        EXPECT_EQ(directory, c.directory) << c.kind << " " << c.name;
        EXPECT_EQ(address, c.address) << c.kind << " " << c.name;
        std::int32_t current = 0;
        kd::GETDIR(current);
        EXPECT_EQ(current, 2) << c.kind << " " << c.name;
    }
}

// Asks for a record of an unknown kind.
void UnknownKind() {
    // The death test matches its pattern against the child's stderr, so the messages must be sent
    // there before the call.
    et::Messages::ToStderr();
    std::int32_t directory = 0, address = 0, status = 0;
    GNCADR("XYZ", "B1", directory, address, status);
}

TEST_F(RecordLookup, AnUnknownKindIsAProgrammingError) {
    EXPECT_EXIT(UnknownKind(), ::testing::ExitedWithCode(1), "Routine GNCADR with a XYZ argument");
}

TEST_F(RecordLookup, KeySortingIsSwitchedOffAndOnOverTablesThatExist) {
    std::int32_t table = 0;
    const std::int32_t key = Field("USE.INT", table);
    for (const char* kind : {"MEMBER", "HOTSPOT"}) {
        // Messages are cleared per kind, so the emptiness check below covers only this pass.
        et::Messages::Clear();
        GCSORT(kind, "OFF");
        // The values go in out of order while sorting is off. Finding 10 as the first record by
        // key afterwards shows that switching on has ordered them; insertion order would give 30.
        for (std::int32_t value : {30, 10, 20}) {
            std::int32_t record = kd::JNOADR, st = 0, v = value;
            kd::DSRECN(table, record, st);
            kd::DSINT1(kd::JPUT, table, record, key, v);
        }
        GCSORT(kind, "ON");
        // The code-check tables are not in this model: nothing is reported for them.
        EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
        std::int32_t first = kd::JNOADR, value = 0;
        kd::DSADIX(table, key, kd::JNONE, 1, first);
        kd::DSINT1(kd::JGET, table, first, key, value);
        EXPECT_EQ(value, 10) << kind;
    }
}

TEST_F(RecordLookup, ADynamicListCountsWhatItHolds) {
    // A run record as the run writes it: its dynamic lists are made with it.
    std::int32_t table = 0, run = kd::JNOADR, st = 0;
    const std::int32_t hot = Field("RUN.HOT", table);
    const std::array<std::int32_t, 1> sizes{1}, ids{Field("RUN.IRS", table)};
    kd::DEDYRV(table, 1, sizes, ids, run, st);
    ASSERT_EQ(st, 0);
    // A count is never negative, so -7 shows whether the routine wrote its result.
    std::int32_t count = -7;
    // Never stored: none.
    KBDYNL(table, run, hot, count);
    EXPECT_EQ(count, 0);
    std::vector<std::int32_t> hotspots = {11, 12, 13};
    std::int32_t n = 3;
    kd::DEDYIA(kd::JPUT, table, run, hot, 1, n, hotspots);
    ASSERT_EQ(n, 3) << et::Messages::Text();
    KBDYNL(table, run, hot, count);
    EXPECT_EQ(count, 3);
    // No record or no field: none, and nothing is read.
    for (auto [t, r, f] : {std::array{table, kd::JNOADR, hot}, std::array{table, run, 0}, std::array{0, run, hot}}) {
        // The three triples lack the record, the field and the table in turn. The count is reset
        // each time, so a 0 left from the round before cannot pass.
        count = -7;
        KBDYNL(t, r, f, count);
        EXPECT_EQ(count, 0) << t << " " << r << " " << f;
    }
}

}  // namespace
}  // namespace kalbro::fatigue::test
