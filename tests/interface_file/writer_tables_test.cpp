// Pointer tables, partial record writes, deletion and bad input on a
// direct-access output file.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <set>

#include "files/allocation.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "common/results_file_fixture.h"
#include "interface_file/partial_record_writer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "interface_file/record_writer.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/superelement_output.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {
namespace {

using I8 = std::int64_t;

std::vector<float> rec(std::vector<float> v) {
    v.insert(v.begin(), static_cast<float>(v.size() + 1));
    return v;
}

int put(std::string_view name, std::vector<float> r) {
    int maxw = static_cast<int>(r.size()), st = -1;
    PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    return st;
}

int declare(std::string_view name, std::vector<int> dims, int code) {
    int st = -1;
    PTAB73(name, dims, code, st);
    return st;
}

I8 idgr_of(std::string_view name) {
    I8 idgr = 0, n = 0, t = 0, tmpl = 0;
    int st = 0;
    writer::find_output_group(name, false, idgr, n, t, st, tmpl);
    return idgr;
}

std::vector<I8> table(std::string_view name, I8 count) {
    const I8 idgr = idgr_of(name);
    std::vector<I8> t(static_cast<std::size_t>(count));
    I8 p = header(idgr, IPTAB);
    files::MARI02(header(idgr, IFTAB), p, count, t);
    return t;
}

std::vector<float> record_at(std::string_view name, std::vector<int> keys, int& st) {
    std::vector<float> buf(500);
    int nw = 0;
    GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 500, st);
    buf.resize(static_cast<std::size_t>(std::max(nw, 0)));
    return buf;
}

class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
        std::string status = "NEW";
        OPEN73(1, "", dir + "/t", ".VQN", status);
        ASSERT_NE(status, "ERROR") << test::dump();
        // The output file is also read back while it is written.
        int in = 1, out = 1, st = 0;
        GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    }
    std::string dir;
};

TEST_F(Tables, OneKeyTableCreatedWidenedAndNeverReduced) {
    EXPECT_EQ(declare("RDONE", {10}, 1), 0);
    EXPECT_EQ(table("RDONE", 11), std::vector<I8>(11, 0));
    EXPECT_EQ(declare("RDONE", {10}, 1), 7310);
    for (int k = 1; k <= 7; ++k) ASSERT_EQ(put("RDONE", rec({static_cast<float>(k), 1, 2})), 0);
    const std::vector<I8> before = table("RDONE", 8);
    EXPECT_EQ(declare("RDONE", {20}, 1), 7310);
    EXPECT_EQ(header(idgr_of("RDONE"), NWALL), 20);
    const std::vector<I8> after = table("RDONE", 21);
    EXPECT_EQ(std::vector<I8>(after.begin(), after.begin() + 8), before);
    for (std::size_t i = 8; i < 21; ++i) EXPECT_EQ(after[i], 0) << i;
    EXPECT_EQ(declare("RDONE", {5}, 1), 7333);
    EXPECT_TRUE(test::has_line("Attempt to reduce pointer table size is ignored."));
    int st = 0;
    EXPECT_EQ(record_at("RDONE", {7}, st), rec({7, 1, 2}));
}

// Entries held in memory: records stored under the hold read as stored (a key given twice refused,
// a key past the table widening it with the entries held before); their entries reach the file's
// table when the hold writes them, and a hold dropped writes none.
TEST_F(Tables, EntriesHeldInMemoryReachTheTableWhenWrittenAndNeverWhenDropped) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "written");
        const std::string name = drop ? "RDTWO" : "RDONE";
        writer::hold_entries(1);
        ASSERT_EQ(declare(name, {600}, 1), 0);
        for (int k = 1; k <= 600; ++k) ASSERT_EQ(put(name, rec({static_cast<float>(k), 1, 2})), 0);
        EXPECT_EQ(put(name, rec({7, 9, 9})), kRecordAlreadyEstablished) << test::dump();
        // Still held: the file's table has none of them.
        EXPECT_EQ(table(name, 601), std::vector<I8>(601, 0));
        ASSERT_EQ(put(name, rec({900, 3, 4})), kReferenceOutsideTable) << test::dump();
        // The table widened with the entries held so far, and holds on.
        std::vector<I8> widened = table(name, 901);
        EXPECT_EQ(std::count(widened.begin() + 1, widened.begin() + 601, I8{0}), 0);
        EXPECT_EQ(widened[900], 0);
        int st = 0;
        if (drop) {
            writer::drop_held_entries();
            EXPECT_EQ(table(name, 901)[900], 0);
            continue;
        }
        ASSERT_TRUE(writer::release_held_entries());
        widened = table(name, 901);
        EXPECT_NE(widened[900], 0);
        EXPECT_EQ(record_at(name, {7}, st), rec({7, 1, 2}));
        EXPECT_EQ(record_at(name, {900}, st), rec({900, 3, 4}));
        EXPECT_EQ(record_at(name, {600}, st), rec({600, 1, 2}));
    }
}

// A record's entry is read and then written through its held word; a word given before another run
// was found, or none, is written through the lookup instead, so that the entry reaches its own table.
TEST_F(Tables, AnEntryWrittenThroughItsHeldWordReachesItsTableWhateverRunWasFoundSince) {
    writer::hold_entries(1);
    ASSERT_EQ(declare("RDONE", {600}, 1), 0);
    ASSERT_EQ(declare("RDTWO", {600}, 1), 0);
    const I8 one = idgr_of("RDONE"), two = idgr_of("RDTWO");
    const I8 a = header(one, IPTAB) + 3, b = header(two, IPTAB) + 550, c = header(one, IPTAB) + 590;
    I8 value = -1;
    I8 *held_a = nullptr, *held_b = nullptr, *held_c = nullptr;
    ASSERT_TRUE(writer::get_entry(one, a, value, held_a));
    ASSERT_NE(held_a, nullptr);
    EXPECT_EQ(value, 0);
    // Right after its own read.
    ASSERT_TRUE(writer::get_entry(one, c, value, held_c));
    EXPECT_TRUE(writer::put_held_entry(one, c, 11, held_c));
    // After the other table's run was found.
    ASSERT_TRUE(writer::get_entry(two, b, value, held_b));
    EXPECT_TRUE(writer::put_held_entry(one, a, 777, held_a));
    // Without a held word.
    EXPECT_TRUE(writer::put_held_entry(two, b, 555, nullptr));
    ASSERT_TRUE(writer::get_entry(one, a, value));
    EXPECT_EQ(value, 777);
    ASSERT_TRUE(writer::release_held_entries());
    const std::vector<I8> t1 = table("RDONE", 601), t2 = table("RDTWO", 601);
    EXPECT_EQ(t1[3], 777);
    EXPECT_EQ(t1[590], 11);
    EXPECT_EQ(t2[550], 555);
    EXPECT_EQ(std::count(t1.begin(), t1.end(), I8{0}), 599);
    EXPECT_EQ(std::count(t2.begin(), t2.end(), I8{0}), 600);
}

// Records of a sequential open whose words stay in their source, stored one after another as the
// open stores them (the entries held, the group the same as the record before's): a key given twice
// is refused with its line, a key above the highest stored and a key past the table are stored as
// ever, and every record gets its own entry and its own area, with its words kept.
TEST_F(Tables, RecordsKeptInTheirSourceStoredInTurnGetTheirOwnEntriesAndAreas) {
    const std::string source = dir + "/kept.VQU";
    {
        std::FILE* f = std::fopen(source.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<char> bytes(1 << 16, 0);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ASSERT_TRUE(files::AttachWordSource(1, ::open(source.c_str(), O_RDONLY | O_CLOEXEC), source, 4, 32));
    writer::hold_entries(1);
    ASSERT_EQ(declare("RVKEPT", {3, 600}, 2), 0);
    auto store = [](std::vector<float> r, std::int64_t place) {
        int maxw = static_cast<int>(r.size()), st = -1;
        PRES73("RVKEPT  ", static_cast<int>(r.size()), r, maxw, place, st);
        return st;
    };
    const auto record = [](int a, int b) {
        std::vector<float> r(18, 0.5F);
        r[0] = 18;
        r[1] = static_cast<float>(a);
        r[2] = static_cast<float>(b);
        return r;
    };
    for (int b = 1; b <= 600; ++b) ASSERT_EQ(store(record(1, b), 64 * b), 0) << b << test::dump();
    EXPECT_EQ(store(record(1, 599), 99), kRecordAlreadyEstablished);  // its entry in the run held last
    EXPECT_TRUE(test::has_line("Record is already established. IDGR:RVKEPT"));
    EXPECT_EQ(store(record(2, 1), 100000), 0) << test::dump();  // above the highest first key stored
    for (int b = 2; b <= 600; ++b) ASSERT_EQ(store(record(2, b), 100000 + 64 * b), 0) << b;
    EXPECT_EQ(store(record(2, 700), 200000), kReferenceOutsideTable);
    EXPECT_EQ(store(record(3, 1), 300000), 0);
    ASSERT_TRUE(writer::release_held_entries());
    const I8 idgr = idgr_of("RVKEPT");
    const I8 width = header(idgr, NWALL2);
    EXPECT_EQ(width, 700);
    const std::vector<I8> t = table("RVKEPT", 3 * width + 1);
    std::set<I8> areas;
    for (const auto& [a, b] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 599}, {1, 600}, {2, 1}, {2, 599}, {2, 700}}) {
        const I8 area = t[static_cast<std::size_t>((a - 1) * width + b)];
        EXPECT_GT(area, 0) << a << " " << b;
        EXPECT_TRUE(files::WordsInSource(1, area, area + 17)) << a << " " << b;
        areas.insert(area);
    }
    EXPECT_EQ(areas.size(), 6U);
    // The records of one first key follow each other in its chunk.
    EXPECT_EQ(t[static_cast<std::size_t>(width + 3)], t[static_cast<std::size_t>(width + 2)] + 18);
    EXPECT_EQ(header(idgr, NWTAB), 3);
    files::DetachAllWordSources();
}

// The group of the record before, remembered for the next record of a sequential file, answers as
// the lookup does once a table of the name is made, and once a table made before it is gone.
TEST_F(Tables, RememberedGroupOfTheRecordBeforeAnswersAsTheLookup) {
    auto both = [](std::string_view name) {
        I8 a[3] = {}, b[3] = {};
        int sa = 0, sb = 0;
        find_record_group(name, a[0], a[1], a[2], sa);
        find_group(name, b[0], b[1], b[2], sb);
        EXPECT_EQ(std::vector<I8>(a, a + 3), std::vector<I8>(b, b + 3)) << name;
        EXPECT_EQ(sa, sb) << name;
        return a[0];
    };
    EXPECT_EQ(both("RDNEWONE"), 0);
    EXPECT_EQ(both("RDNEWONE"), 0);
    ASSERT_EQ(declare("RDNEWONE", {10}, 1), 0);
    EXPECT_GT(both("RDNEWONE"), 0);
    EXPECT_GT(both("RDNEWONE"), 0);
    int st = 0;
    CLOS73(0, st);
    EXPECT_EQ(both("RDNEWONE"), 0);
}

TEST_F(Tables, ProductBoundsOfTwoKeyTables) {
    // A small file limit keeps the passing request from filling the disk.
    files::AccountRecord a = files::read_account(1);
    a.IPL2 = a.IPL1 + 100000;
    files::write_account(1, a);
    struct Case {
        int d1, d2;
        bool over;
    };
    for (const Case& c : {Case{21473, 100000, false}, Case{21474, 100000, true}, Case{46339, 46339, true}}) {
        const std::string name = "P" + std::to_string(c.d1);
        const int st = declare(name, {c.d1, c.d2}, 2);
        if (c.over) {
            EXPECT_EQ(st, -7335) << c.d1 << " x " << c.d2;
        } else {
            EXPECT_NE(st, -7335);
            EXPECT_LT(st, 0) << "the table does not fit the small file";
        }
        files::dhs().IERR = 0;
    }
    EXPECT_TRUE(test::has_line("Maximum reference value exceeded."));
}

TEST_F(Tables, TheTwoHundredFirstHeaderIsRefused) {
    int made = store().headers_in_use;
    for (int i = 0; made < kHeaderSlots; ++i, ++made) ASSERT_EQ(declare("G" + std::to_string(i), {1}, 1), 0) << i;
    EXPECT_EQ(declare("ONEMORE", {1}, 1), -7334);
    EXPECT_EQ(store().headers_in_use, kHeaderSlots);
    EXPECT_TRUE(test::has_line("Too many pointer tables."));
}

TEST_F(Tables, TemporaryOneKeyTableBecomesDimensionTwelve) {
    EXPECT_EQ(declare("RDTEMP", {0}, 1), 0);
    EXPECT_EQ(header(idgr_of("RDTEMP"), NWALL), -1);
    for (int k : {5, 12, 1, 3, 2, 4, 6, 7, 8, 9, 10, 11})
        ASSERT_EQ(put("RDTEMP", rec({static_cast<float>(k), k * 2.0F})), 0) << k;
    int st = -1;
    PTCL73("RDTEMP", st);
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_EQ(header(idgr_of("RDTEMP"), NWALL), 12);
    EXPECT_EQ(header(idgr_of("RDTEMP"), IATAB), 0);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(record_at("RDTEMP", {k}, st), rec({static_cast<float>(k), k * 2.0F})) << k;
}

TEST_F(Tables, TwoKeyDuplicatesAtCompletion) {
    EXPECT_EQ(declare("RDTWO", {0, 0}, 22), 0);  // record type 2
    EXPECT_EQ(put("RDTWO", rec({1, 2, 10})), 0);
    EXPECT_EQ(put("RDTWO", rec({1, 2, 20})), 0);
    int st = -1;
    PTCL73("RDTWO", st);
    EXPECT_EQ(st, 7307);
    EXPECT_EQ(record_at("RDTWO", {1, 2}, st), rec({1, 2, 10}));
    EXPECT_EQ(declare("RDFIVE", {0, 0}, 52), 0);  // record type 5: keys in words 2 and 6
    EXPECT_EQ(put("RDFIVE", rec({1, 0, 0, 0, 2, 10})), 0);
    EXPECT_EQ(put("RDFIVE", rec({1, 0, 0, 0, 2, 20})), 0);
    PTCL73("RDFIVE", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(record_at("RDFIVE", {1, 2}, st), rec({1, 0, 0, 0, 2, 10}));
    EXPECT_EQ(st, 7351);
    std::string name = "RDFIVE";
    std::vector<float> buf(50);
    int nw = 0;
    GREC73(name, nw, buf, 50, st);  // the link of the first leads to the second
    buf.resize(static_cast<std::size_t>(nw));
    EXPECT_EQ(buf, rec({1, 0, 0, 0, 2, 20}));
}

TEST_F(Tables, NoFreeScratchSlotCompletesAnotherTable) {
    // Every slot of the registry is taken by someone else.
    for (int i = 0; i < 200; ++i) {
        int slot = 0, st = 0;
        SCAL73("OTHER", "SOMEONE ELSE", slot, st);
        if (st < 0) break;
    }
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back("TMP" + std::to_string(i));
        ASSERT_EQ(declare(names.back(), {0}, 1), 0) << i << test::dump();
        ASSERT_EQ(put(names.back(), rec({1, static_cast<float>(i)})), 0) << i << test::dump();
        int temporary = 0;
        std::set<I8> slots;
        for (const auto& n : names) {
            const I8 g = idgr_of(n);
            if (header(g, NWALL) >= 0) continue;
            ++temporary;
            EXPECT_TRUE(slots.insert(header(g, IATAB)).second) << "two tables in one slot";
        }
        EXPECT_LE(temporary, store().scratch_count) << i;
    }
    EXPECT_EQ(header(idgr_of("TMP0"), NWALL), 1) << "completed to free its slot";
    int st = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record_at(names[static_cast<std::size_t>(i)], {1}, st), rec({1, static_cast<float>(i)})) << i;
}

TEST_F(Tables, PartialWritesOfARecord) {
    ASSERT_EQ(declare("RDPART", {10}, 1), 0);
    std::vector<float> r = rec({4, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(r.size(), 10u);
    ASSERT_EQ(put("RDPART", r), 0);
    const std::vector<float> run = {50, 60, 70, 80, 90, 100, 110, 120};
    struct Case {
        int nwr;
        int status;
        int last_word;  // highest word written
    };
    for (const Case& c : {Case{3, 7304, 7}, Case{6, 0, 10}, Case{20, 0, 10}}) {
        int nwr = c.nwr, st = -1;
        std::vector<float> buf(20, 0);
        std::copy(run.begin(), run.end(), buf.begin());
        PREM73("RDPART", 10, std::vector<int>{4}, 1, 5,
               std::span<const float>(buf.data(), static_cast<std::size_t>(std::min(c.nwr, 20))), nwr, st);
        EXPECT_EQ(st, c.status) << c.nwr;
        std::vector<float> want = r;
        for (int w = 5; w <= c.last_word; ++w)
            want[static_cast<std::size_t>(w - 1)] = buf[static_cast<std::size_t>(w - 5)];
        EXPECT_EQ(record_at("RDPART", {4}, st), want) << c.nwr;
        // Put the record back for the next case.
        int n = 6, s2 = 0;
        PREM73("RDPART", 10, std::vector<int>{4}, 1, 5, std::span<const float>(r.data() + 4, 6), n, s2);
    }
    // Lengthening to 14 words moves the record.
    const I8 old_entry = table("RDPART", 5)[4];
    int nwr = 1, st = -1;
    const std::vector<float> one = {99};
    PREM73("RDPART", 14, std::vector<int>{4}, 1, 14, one, nwr, st);
    EXPECT_EQ(st, 0) << test::dump() << " nwr " << nwr;
    const I8 new_entry = table("RDPART", 5)[4];
    EXPECT_NE(new_entry, old_entry);
    std::vector<float> want = r;
    want[0] = 14;
    want.resize(14, 0.0F);
    want[13] = 99;
    std::vector<float> got = record_at("RDPART", {4}, st);
    ASSERT_EQ(got.size(), 14u);
    for (int w = 1; w <= 10; ++w)
        EXPECT_EQ(got[static_cast<std::size_t>(w - 1)], want[static_cast<std::size_t>(w - 1)]) << w;
    EXPECT_EQ(got[13], 99.0F);
    // IPREC beyond the record.
    nwr = 1;
    PREM73("RDPART", 10, std::vector<int>{4}, 1, 15, one, nwr, st);
    EXPECT_EQ(st, 7332);
    // A key beyond the highest in use of a one-key table.
    PREM73("RDPART", 10, std::vector<int>{12}, 1, 1, one, nwr, st);
    EXPECT_EQ(st, 7305);
    // Two keys: the table is extended and the run written.
    ASSERT_EQ(declare("RDPAIR", {2, 2}, 2), 0);
    std::vector<float> pair = {5, 3, 4, 0, 0};
    nwr = 5;
    PREM73("RDPAIR", 5, std::vector<int>{3, 4}, 2, 1, pair, nwr, st);
    EXPECT_EQ(st, 7305);
    EXPECT_EQ(record_at("RDPAIR", {3, 4}, st), pair);
    // Type 5: lengthening refused, a run that fits written in place.
    ASSERT_EQ(declare("RDCHAIN", {3}, 51), 0);
    ASSERT_EQ(put("RDCHAIN", rec({2, 1, 1})), 0);
    nwr = 1;
    PREM73("RDCHAIN", 8, std::vector<int>{2}, 1, 3, one, nwr, st);
    EXPECT_EQ(st, -7353);
    PREM73("RDCHAIN", 4, std::vector<int>{2}, 1, 3, one, nwr, st);
    EXPECT_EQ(st, 7304) << "one word of the two from word 3 on";
    EXPECT_EQ(record_at("RDCHAIN", {2}, st), rec({2, 99, 1}));
}

TEST_F(Tables, DeletingGroupsAndRecordsReturnsTheirSpace) {
    ASSERT_EQ(declare("RDONE", {3}, 1), 0);
    ASSERT_EQ(put("RDONE", rec({1, 1, 1, 1})), 0);
    ASSERT_EQ(put("RDONE", rec({3, 3, 3, 3})), 0);
    ASSERT_EQ(declare("RDPAIR", {2, 3}, 2), 0);
    ASSERT_EQ(put("RDPAIR", rec({1, 1, 7})), 0);
    ASSERT_EQ(put("RDPAIR", rec({2, 3, 8})), 0);
    ASSERT_EQ(declare("RDCHAIN", {2}, 51), 0);
    for (float v : {1.0F, 2.0F, 3.0F}) ASSERT_EQ(put("RDCHAIN", rec({1, v})), 0);
    ASSERT_EQ(declare("RDKEEP", {2}, 1), 0);
    ASSERT_EQ(put("RDKEEP", rec({1, 42, 43, 44, 45})), 0);
    ASSERT_EQ(put("RDKEEP", rec({2, 46})), 0);
    const auto free_before = files::account_chain(1).size();

    int st = -1;
    DTAB73("RDONE", st);
    EXPECT_EQ(st, 7306) << "key 2 was empty";
    EXPECT_EQ(idgr_of("RDONE"), 0);
    store().print_level = 1;
    DTAB73("RDPAIR", st);
    EXPECT_EQ(st, 7306);
    EXPECT_TRUE(test::has_line("End of data group type."));
    store().print_level = 0;
    I8 nw = 0;
    DREC73("RDCHAIN", nw, std::vector<int>{1}, 1, st);
    EXPECT_EQ(st, 0);
    EXPECT_GT(nw, 0);
    DTAB73("NOSUCH", st);
    EXPECT_EQ(st, 7309);
    DTAB73("HIERARCH", st);
    EXPECT_EQ(st, 7309);  // not on this file
    EXPECT_GT(files::account_chain(1).size() + static_cast<std::size_t>(files::read_account(1).IPSL1 > 0), free_before);

    // New records never overlap the survivors.
    ASSERT_EQ(declare("RDNEW", {40}, 1), 0);
    for (int k = 1; k <= 40; ++k) ASSERT_EQ(put("RDNEW", rec({static_cast<float>(k), -1, -2, -3, -4, -5})), 0);
    EXPECT_EQ(record_at("RDKEEP", {1}, st), rec({1, 42, 43, 44, 45}));
    EXPECT_EQ(record_at("RDKEEP", {2}, st), rec({2, 46}));
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(record_at("RDNEW", {k}, st), rec({static_cast<float>(k), -1, -2, -3, -4, -5}));

    // The record of the highest key lowers the highest key in use.
    for (int k = 3; k <= 5; ++k) ASSERT_GE(put("RDKEEP", rec({static_cast<float>(k), 1})), 0);
    DREC73("RDKEEP", nw, std::vector<int>{5}, 1, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(header(idgr_of("RDKEEP"), NWTAB), 4);
    EXPECT_EQ(header(idgr_of("RDKEEP"), IDSEQ), 4);
    DREC73("RDKEEP", nw, std::vector<int>{6}, 1, st);
    EXPECT_EQ(st, 7305);
    // Too few key values delete nothing.
    ASSERT_EQ(declare("RDPAIR2", {2, 2}, 2), 0);
    ASSERT_EQ(put("RDPAIR2", rec({1, 1, 5})), 0);
    DREC73("RDPAIR2", nw, std::vector<int>{1}, 1, st);
    EXPECT_EQ(st, 7338);
    EXPECT_EQ(record_at("RDPAIR2", {1, 1}, st), rec({1, 1, 5}));
}

TEST_F(Tables, BadInputGetsItsStatusAndLeavesTheFileReadable) {
    ASSERT_EQ(declare("RDGOOD", {2}, 1), 0);
    ASSERT_EQ(put("RDGOOD", rec({1, 5, 6})), 0);
    EXPECT_EQ(put("RDGOOD", rec({0, 5, 6})), -7336);
    EXPECT_TRUE(test::has_line("Reference is zero or negative."));
    // A damaged header.
    ASSERT_EQ(put("IDENT", rec({1, 1, 1})), 0);
    const I8 g = idgr_of("IDENT");
    const I8 keep = header(g, NWALL);
    header(g, NWALL) = 0;
    EXPECT_EQ(put("IDENT", rec({1, 1, 1})), -7337);
    EXPECT_TRUE(test::has_line("Pointer table is empty or corrupted, IDGR:"));
    EXPECT_TRUE(test::has_line("         IPSEQ"));
    header(g, NWALL) = keep;
    // No room on the file.
    files::AccountRecord a = files::read_account(1);
    a.IPL2 = a.IPL1 + 8;
    files::write_account(1, a);
    std::vector<float> big(500, 1.0F);
    big[0] = 500;
    big[1] = 2;
    EXPECT_EQ(put("RDGOOD", big), -7318);
    files::dhs().IERR = 0;
    a.IPL2 = files::read_account(1).IPL1 + 1000000;
    files::write_account(1, a);
    int st = 0;
    PSEL73(1, st);
    CLOS73(0, st);
    // Everything written before is readable after a reopen; a write to a file
    // opened for reading is refused.
    std::string status = "READ";
    OPEN73(1, "", dir + "/t", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    int ref = 1;
    CSEL73(ref, st);
    EXPECT_EQ(record_at("RDGOOD", {1}, st), rec({1, 5, 6}));
    EXPECT_EQ(st, 0);
    int in = 1, out = 1;
    GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    EXPECT_EQ(put("RDGOOD", rec({2, 7, 8})), -7319);
}

}  // namespace
}  // namespace kalbro::interface_file

namespace kalbro::interface_file {
namespace {

TEST_F(Tables, RecordCutToTheCallersBufferKeepsItsRoom) {
    ASSERT_EQ(declare("RDCUT", {2}, 1), 0);
    std::vector<float> r = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int maxw = 10, st = -1;
    PRES73("RDCUT", 12, r, maxw, st);
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(maxw, 10);
    // The area holds the whole length: the last two words can follow.
    const std::vector<float> tail = {11, 12};
    int nwr = 2;
    PREM73("RDCUT", 12, std::vector<int>{1}, 1, 11, tail, nwr, st);
    EXPECT_EQ(st, 0);
    std::vector<float> got = record_at("RDCUT", {1}, st);
    ASSERT_EQ(got.size(), 12u);
    EXPECT_EQ(got[9], 9.0F);
    EXPECT_EQ(got[10], 11.0F);
    EXPECT_EQ(got[11], 12.0F);
}

TEST_F(Tables, ZeroFillAndDirectWriteArguments) {
    std::vector<double> a(6, 7.0);
    ZERW73(a, 3, 0);
    EXPECT_EQ(a, std::vector<double>(6, 7.0));
    ZERW73(a, 2, 2);
    EXPECT_EQ(a, (std::vector<double>{0, 0, 0, 0, 7, 7}));
    I8 ipt = 0;
    MAWT02(1, ipt, 2, a);
    EXPECT_EQ(files::dhs().IERR, -2);
    EXPECT_TRUE(test::has_line("Error in input argument."));
    files::dhs().IERR = 0;
    I8 f = 1;
    I8 at = files::IAMD03(f, 4);
    ASSERT_GT(at, 0);
    const std::vector<double> v = {1.5, -2.5, 3.25, 1.0e100};
    I8 p = at;
    MAWT02(1, p, 4, v);
    EXPECT_EQ(files::dhs().IERR, 0);
    EXPECT_EQ(p, at + 4);
    std::vector<double> back(4);
    I8 q = at;
    files::MARD02(1, q, 4, back);
    EXPECT_EQ(back, v);
}

}  // namespace
}  // namespace kalbro::interface_file

namespace kalbro::interface_file {
namespace {

TEST_F(Tables, ChunksKeepRecordsOfOneFirstKeyTogether) {
    const I8 C = 2 * files::dhs().NWR;
    I8 a3 = 0, a1 = 0, a2 = 0, b3 = 0;
    int st = -1;
    CHNK73("RVSTRESS", std::vector<int>{3, 1}, 2, 1, a3, 10, st);
    ASSERT_EQ(st, 0);
    CHNK73("RVSTRESS", std::vector<int>{1, 1}, 2, 1, a1, 10, st);
    CHNK73("RVSTRESS", std::vector<int>{2, 1}, 2, 1, a2, 7, st);
    CHNK73("RVSTRESS", std::vector<int>{3, 2}, 2, 1, b3, 10, st);
    ASSERT_EQ(st, 0);
    EXPECT_LT(a1, a2);
    EXPECT_LT(a2, a3);
    EXPECT_EQ(b3, a3 + 10) << "records of one first key follow each other";
    EXPECT_LE(a3 - a1, 2 * C) << "chunks 1 to 3 were reserved together";
    // Release returns the unused chunk space.
    const files::AccountRecord before = files::read_account(1);
    I8 none = 0;
    CHNK73("RVSTRESS", std::vector<int>{}, 0, 0, none, 0, st);
    EXPECT_EQ(st, 0);
    const files::AccountRecord after = files::read_account(1);
    EXPECT_TRUE(after.IPL1 < before.IPL1 || files::account_chain(1).size() > 0 || after.IPSL1 > 0);
}

// The chunk of a first key above 50 depends on the highest key met: a key's chunk remembered from
// its records before is found again once a higher key came, so that records of the keys that share
// a chunk then follow each other.
TEST_F(Tables, ChunkOfAKeyIsFoundAgainOnceAHigherKeyCame) {
    I8 first30 = 0, second30 = 0, then31 = 0, none = 0, top = 0;
    int st = -1;
    CHNK73("RVSTRESS", std::vector<int>{60, 1}, 2, 1, top, 10, st);  // keys to 60: key 30 in chunk 25
    ASSERT_EQ(st, 0);
    CHNK73("RVSTRESS", std::vector<int>{30, 1}, 2, 1, first30, 10, st);
    CHNK73("RVSTRESS", std::vector<int>{120, 1}, 2, 1, none, 0, st);  // keys to 120: key 30 in chunk 13
    CHNK73("RVSTRESS", std::vector<int>{30, 2}, 2, 1, second30, 10, st);
    CHNK73("RVSTRESS", std::vector<int>{31, 1}, 2, 1, then31, 10, st);  // chunk 13 too
    ASSERT_EQ(st, 0);
    EXPECT_NE(second30, first30 + 10) << "the chunk of the keys to 60";
    EXPECT_EQ(then31, second30 + 10);
    CHNK73("RVSTRESS", std::vector<int>{}, 0, 0, none, 0, st);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::interface_file

namespace kalbro::interface_file {
namespace {

// A record offered while no results file is selected for output is refused with its status and
// nothing is stored; once a direct file is selected the same record is stored and read back.
TEST(StoringByOutputKind, NoOutputFileRefusesTheRecordADirectOneStoresIt) {
    test::reset_all();
    chunk_table_reset();
    ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
    std::vector<float> r = rec({1, 5, 6});
    EXPECT_EQ(put("RDKIND", r), -kImpossibleFileType);
    EXPECT_TRUE(test::has_line("     Impossible file type."));

    std::string status = "NEW";
    OPEN73(1, "", test::temp_dir() + "/k", ".VQN", status);
    ASSERT_NE(status, "ERROR") << test::dump();
    int in = 1, out = 1, st = 0;
    GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    ASSERT_EQ(put("RDKIND", r), 0) << test::dump();
    EXPECT_EQ(record_at("RDKIND", {1}, st), r);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::interface_file
