// The file as laid out by the writer, checked by a walker over the raw bytes
// that shares nothing with the library: type-5 link words on every
// precision and integer width, the control chain with its continuation
// areas, the superelement directories; and a file written in one process
// and read in another.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "files/flush_trace.h"
#include "common/results_file_fixture.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {
namespace {

using I8 = std::int64_t;

// Raw view of a results file: 4-byte words from 1, file words (8 bytes) from 1.
struct Raw {
    std::string bytes;
    // The file is copied into memory once, so a Raw has to be built after CLOS73 and does not see
    // later writes. A file that cannot be opened leaves bytes empty, and the readers below then
    // give 0.
    explicit Raw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    // Word p covers bytes 4(p-1) to 4p-1, so word 3 starts at byte 8. A position outside the file
    // reads as 0, so a wrong pointer fails an expectation instead of reading past the buffer.
    std::int32_t w4(I8 p) const {
        std::int32_t v = 0;
        if (p >= 1 && static_cast<std::size_t>(4 * p) <= bytes.size()) std::memcpy(&v, bytes.data() + 4 * (p - 1), 4);
        return v;
    }
    // File word v covers the 4-byte words 2v-1 and 2v: file word 3 is words 5 and 6.
    I8 w8(I8 v) const {
        I8 x = 0;
        if (v >= 1 && static_cast<std::size_t>(8 * v) <= bytes.size()) std::memcpy(&x, bytes.data() + 8 * (v - 1), 8);
        return x;
    }
    float f4(I8 p) const { return std::bit_cast<float>(w4(p)); }
    double f8(I8 v) const { return std::bit_cast<double>(w8(v)); }
    // A stored integer at an integer pointer.
    I8 integer(I8 p, int width) const { return width == 1 ? w4(p) : w8(p); }
    // Text words at a 4-byte pointer, or stored one to an integer at an
    // integer pointer of width 2.
    std::string text(I8 p, int width = 1) const {
        // With width 2 each text word fills the low half of its own 8-byte integer, so q steps in
        // integers there and in 4-byte words otherwise.
        auto word = [&](I8 q) { return width == 1 ? w4(q) : static_cast<std::int32_t>(w8(q)); };
        // The first word packs the word count, itself included, into its low byte and the
        // character count above it. 0x0703 gives nw 3 and n 7: two text words, eight characters,
        // cut to seven.
        const std::int32_t first = word(p);
        const int nw = first & 0xFF, n = first >> 8;
        std::string t;
        for (int i = 1; i < nw; ++i) {
            const std::int32_t w = word(p + i);
            for (int k = 0; k < 4; ++k) t += static_cast<char>((w >> (8 * k)) & 0xFF);
        }
        // Clamping n to what was read keeps a negative or oversized count, met at a wrong
        // position, from breaking the resize or padding the text.
        t.resize(static_cast<std::size_t>(std::max(0, std::min<int>(n, static_cast<int>(t.size())))));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

// pos counts 4-byte words. The unit of address depends on the kind: IEXT gives a 4-byte word
// position, RESULTS a position in integers of the file's width.
struct ControlRecord {
    std::string kind;
    I8 pos = 0;
    I8 ref = 0;
    I8 address = 0;
};

// The control chain from word 1.
std::vector<ControlRecord> chain(const Raw& r, int precision) {
    std::vector<ControlRecord> out;
    I8 pos = 1;
    // The bound ends the walk should IEXT records lead back to an area already visited.
    for (int guard = 0; guard < 10000; ++guard) {
        // A record is its text words, a count word, a reference and an address. The count includes
        // itself but not the text: with nw 3 and lc 5 the next record starts 8 words on.
        const int nw = r.w4(pos) & 0xFF;
        const std::string kind = r.text(pos);
        I8 lc = r.w4(pos + nw);
        // Only the low byte is the length in this record; the whole word would send pos far beyond
        // the next record.
        if (kind == "FILENAME") lc = lc & 0xFF;
        // Going through the unsigned type keeps an address of 2^31 or more positive.
        ControlRecord c{kind, pos, r.w4(pos + nw + 1), static_cast<std::uint32_t>(r.w4(pos + nw + 2))};
        // Precision 2 keeps the upper 32 bits of a RESULTS address in the word after the lower
        // ones, so a 1 there adds 4294967296.
        if (precision == 2 && kind == "RESULTS")
            c.address |=
                static_cast<I8>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w4(pos + nw + 3))) << 32);
        // Stored before the tests for the end, so that IEXT and IEND records are in the result
        // too; the tests count the first and expect the second at the back.
        out.push_back(c);
        if (kind == "IEND") break;
        if (kind == "IEXT") {
            pos = c.address;
            continue;
        }
        // A count below 1 cannot lead to a next record. The walk stops, and the missing IEND at
        // the back shows it.
        if (lc < 1) break;
        pos += nw + lc;
    }
    return out;
}

// Puts the record length, itself included, in front: rec({1, 10, 11}) is {4, 1, 10, 11}.
std::vector<float> rec(std::vector<float> v) {
    v.insert(v.begin(), static_cast<float>(v.size() + 1));
    return v;
}

// st starts at -1 so that a status left unset does not pass for success. maxw is the full length,
// as a smaller one would cut the record.
int put(std::string_view name, std::vector<float> r) {
    int maxw = static_cast<int>(r.size()), st = -1;
    PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    return st;
}

// Turns a new, empty file of integer width 2 into one of width 1: the
// identification record's width word and the allocation account in the
// width-1 stored form (positions in 4-byte words).
void narrow_integers(const std::string& path) {
    Raw raw(path);
    I8 account = 0;
    // The account's entries follow the three text words of ALLOCATE and its count word.
    for (const auto& c : chain(raw, 1))
        if (c.kind == "ALLOCATE") account = c.pos + 3 + 1;
    ASSERT_GT(account, 0);
    // Ten 8-byte entries are joined from pairs of 4-byte words, lower half first. w8 would not do,
    // since it reaches only pairs that begin at an odd word.
    std::array<I8, 10> e{};
    for (int k = 0; k < 10; ++k)
        e[static_cast<std::size_t>(k)] = static_cast<I8>(static_cast<std::uint32_t>(raw.w4(account + 2 * k))) |
                                         (static_cast<I8>(raw.w4(account + 2 * k + 1)) << 32);
    // Twenty words cover the whole area of the ten old entries; the second half is written as
    // zeros.
    std::array<std::int32_t, 20> w{};
    for (int k = 0; k < 10; ++k)
        w[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(e[static_cast<std::size_t>(k)]);
    // File word v begins at 4-byte word 2v-1, and the word before it is 2(v-1). For v = 10 these
    // are 19 and 18; entries 2 and 4 take the second form, entries 3, 5 and 6 the first.
    w[2] = static_cast<std::int32_t>(2 * (e[2] - 1));
    w[3] = static_cast<std::int32_t>(2 * e[3] - 1);
    w[4] = static_cast<std::int32_t>(2 * (e[4] - 1));
    w[5] = static_cast<std::int32_t>(2 * e[5] - 1);
    w[6] = static_cast<std::int32_t>(2 * e[6] - 1);
    // Opening for both input and output changes the words in place; output alone would empty the
    // file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::int32_t one = 1;
    // Byte 20 is where 4-byte word 6 starts.
    f.seekp(4 * 5);
    f.write(reinterpret_cast<const char*>(&one), 4);
    f.seekp(4 * (account - 1));
    f.write(reinterpret_cast<const char*>(w.data()), sizeof w);
}

class Layout : public ::testing::Test {
protected:
    // The library's state outlives a single test, so it is reset before the toolkit starts. A
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    std::string dir;
};

TEST_F(Layout, TypeFiveLinksOnEveryPrecisionAndWidth) {
    for (int width : {2, 1}) {
        SCOPED_TRACE("integer width " + std::to_string(width));
        const std::string stem = dir + "/links" + std::to_string(width);
        std::string status = "NEW";
        OPEN73(1, "", stem, ".VQN", status);
        ASSERT_NE(status, "ERROR");
        int st = 0;
        // The empty file must be closed before its bytes are changed, and opened again as OLD so
        // that the library takes the width from the file.
        CLOS73(0, st);
        if (width == 1) narrow_integers(stem + ".VQN");
        status = "OLD";
        OPEN73(1, "", stem, ".VQN", status);
        ASSERT_NE(status, "ERROR") << test::dump();
        int in = 0, out = 1;
        GSEL73(in, "DEFAULT", out, "TIRMAX", 0, st);
        // Confirms that the width really is the one under test; without it a narrowing that had no
        // effect would test width 2 twice.
        ASSERT_EQ(files::MDIP02(1), width);
        struct Group {
            const char* name;
            int code;
            int precision;
        };
        std::map<std::string, std::pair<I8, I8>> tables;  // name -> (base, file)
        // The digits of the code are precision, record type and number of keys: 251 is precision
        // 2, type 5, one key. 51 leaves the precision at 1.
        for (const Group& g : {Group{"RVCHAIN1", 51, 1}, Group{"RVCHAIN2", 251, 2}}) {
            int ps = 0;
            PTAB73(g.name, std::vector<int>{2}, g.code, ps);
            ASSERT_EQ(ps, 0) << test::dump();
            // Three records under key 1 make a chain of three; the record under key 2 must stay
            // out of it.
            for (float v : {10.0F, 20.0F, 30.0F}) ASSERT_EQ(put(g.name, rec({1, v, v + 1})), 0) << test::dump();
            ASSERT_EQ(put(g.name, rec({2, 5})), 0);
            I8 idgr = 0, n = 0, t = 0, tmpl = 0;
            int s2 = 0;
            writer::find_output_group(g.name, false, idgr, n, t, s2, tmpl);
            // The base is taken from the header in memory now, because closing the file drops its
            // groups. From here on the walk uses raw bytes only.
            tables[g.name] = {header(idgr, IPTAB), width};
        }
        PSEL73(1, st);
        ASSERT_EQ(st, 0) << test::dump();
        CLOS73(0, st);
        Raw raw(stem + ".VQN");
        for (const Group& g : {Group{"RVCHAIN1", 51, 1}, Group{"RVCHAIN2", 251, 2}}) {
            SCOPED_TRACE(g.name);
            const I8 base = tables[g.name].first;
            // The entry of key k is at base + k, counted in integers, and names the first record
            // stored under that key.
            I8 a = raw.integer(base + 1, width);
            for (float v : {10.0F, 20.0F, 30.0F}) {
                ASSERT_GT(a, 0);
                I8 link = 0;
                // With precision 2 the address counts 8-byte words and the link is the one word
                // before the record.
                if (g.precision == 2) {
                    EXPECT_EQ(raw.f8(a), 4.0);
                    EXPECT_EQ(raw.f8(a + 2), v);
                    link = raw.w8(a - 1);
                } else {
                    EXPECT_EQ(raw.f4(a), 4.0F);
                    EXPECT_EQ(raw.f4(a + 2), v);
                    // With precision 1 the address counts 4-byte words. The link takes one word
                    // before the record at width 1, and at width 2 two words with the lower half
                    // first.
                    link = width == 1 ? raw.w4(a - 1)
                                      : static_cast<I8>(static_cast<std::uint32_t>(raw.w4(a - 2))) |
                                            (static_cast<I8>(raw.w4(a - 1)) << 32);
                }
                // Just the last record has link 0; an earlier zero is caught by the check of a in
                // the next round.
                if (v == 30.0F) {
                    EXPECT_EQ(link, 0);
                }
                a = link;
            }
        }
        // The readers follow the same chains.
        status = "READ";
        OPEN73(1, "", stem, ".VQN", status);
        ASSERT_EQ(status, "RESULTS");
        int ref = 1;
        CSEL73(ref, st);
        for (const char* name : {"RVCHAIN1", "RVCHAIN2"}) {
            std::vector<float> buf(20);
            int nw = 0;
            GRES73(name, nw, std::vector<int>{1}, 1, buf, 20, st);
            // 7351 tells that more records follow in the chain, 7352 that this was the last.
            // GREC73 takes no key and goes on from the record read before, so the order of these
            // calls matters.
            EXPECT_EQ(st, 7351);
            EXPECT_EQ(buf[2], 10.0F);
            std::string n = name;
            GREC73(n, nw, buf, 20, st);
            EXPECT_EQ(st, 7351);
            EXPECT_EQ(buf[2], 20.0F);
            GREC73(n, nw, buf, 20, st);
            EXPECT_EQ(st, 7352);
            EXPECT_EQ(buf[2], 30.0F);
        }
        CLOS73(0, st);
    }
}

TEST_F(Layout, ControlChainContinuesAndDirectoriesListTheGroups) {
    const std::string stem = dir + "/many";
    std::string status = "NEW";
    OPEN73(1, "", stem, ".VQN", status);
    ASSERT_NE(status, "ERROR");
    // 70 records of 8 words need 560 words, which forces at least one continuation.
    const int count = 70;
    int st = 0;
    for (int s = 1; s <= count; ++s) {
        // The third word carries the reference, so that a record read back shows which
        // superelement it came from. Key 1 is free again each time because PSEL73 ended the
        // superelement before.
        ASSERT_EQ(put("GCOORD", rec({1, static_cast<float>(s), 0, 0})), 0) << s << test::dump();
        PSEL73(s, st);
        ASSERT_EQ(st, 0) << s << test::dump();
    }
    // Reference 1 is stored a second time, with -1 as its mark; 7342 reports the repeated
    // reference.
    ASSERT_EQ(put("GCOORD", rec({1, -1, 0, 0})), 0);
    PSEL73(1, st);
    EXPECT_EQ(st, 7342);
    ASSERT_EQ(put("GNODE", rec({7, 1, 6})), 0);
    PSEL73(0, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(test::has_line("  ** Superelement reference   0 should not be used."));
    EXPECT_TRUE(test::has_line("     it may not be uniquely restored."));
    CLOS73(0, st);

    Raw raw(stem + ".VQN");
    const auto c = chain(raw, 1);
    std::map<I8, int> results;
    int continuations = 0;
    for (const auto& r : c) {
        if (r.kind == "RESULTS") ++results[r.ref];
        if (r.kind == "IEXT") ++continuations;
    }
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back().kind, "IEND");
    EXPECT_GE(continuations, 1) << "70 records of 8 words do not fit one 512-word area";
    // References 1 to 70 and 0. The repeated reference 1 must not have added a second RESULTS
    // record.
    EXPECT_EQ(results.size(), static_cast<std::size_t>(count + 1));
    for (const auto& [ref, n] : results) EXPECT_EQ(n, 1) << ref;
    // Each directory: the "PTAB" header record, its base word the reference,
    // its entries the header records of the superelement's groups.
    const int width = 2;
    for (const auto& r : c) {
        if (r.kind != "RESULTS") continue;
        SCOPED_TRACE("reference " + std::to_string(r.ref));
        ASSERT_EQ(raw.text(r.address, width), "PTAB");
        const I8 nw = raw.integer(r.address, width) & 0xFF;
        EXPECT_EQ(raw.integer(r.address + nw, width), 5) << "header length";
        const I8 base = raw.integer(r.address + nw + 2, width);
        // The slot count is the remainder by 8192 of its word.
        const I8 slots = raw.integer(r.address + nw + 3, width) % 8192;
        EXPECT_EQ(raw.integer(base, width), r.ref);
        std::vector<std::string> names;
        for (I8 i = 1; i <= slots; ++i) {
            const I8 e = raw.integer(base + i, width);
            // Empty slots are skipped; a filled one points to a group header, whose text is the
            // group name.
            if (e > 0) names.push_back(raw.text(e, width));
        }
        if (r.ref == 0) {
            EXPECT_EQ(names, std::vector<std::string>{"GNODE"});
        } else {
            EXPECT_EQ(names, std::vector<std::string>{"GCOORD"});
        }
    }
    // And the readers agree.
    status = "READ";
    OPEN73(1, "", stem, ".VQN", status);
    ASSERT_EQ(status, "RESULTS");
    // The replaced superelement, one left alone, and the last, whose RESULTS record lies beyond
    // the first area.
    for (int s : {1, 2, count}) {
        int ref = s;
        CSEL73(ref, st);
        ASSERT_EQ(st, 0) << s << test::dump();
        std::vector<float> buf(10);
        int nw = 0;
        GRES73("GCOORD", nw, std::vector<int>{1}, 1, buf, 10, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(buf[2], s == 1 ? -1.0F : static_cast<float>(s));
    }
}

TEST_F(Layout, WrittenInOneProcessReadInAnother) {
    const std::string stem = dir + "/shared";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // An assertion failing in the child would be lost with its memory, so the child reports
    // through its exit code. _exit leaves out the exit handlers and buffered output inherited from
    // the parent.
    if (child == 0) {
        std::string status = "NEW";
        OPEN73(1, "", stem, ".VQN", status);
        int st = 0, ps = 0;
        PTAB73("RDRESREF", std::vector<int>{3}, 1, ps);
        const bool ok = status != "ERROR" && ps == 0 && put("RDRESREF", rec({2, 0.5F, 0.25F})) == 0 &&
                        put("TEXT", rec({0, 0, 0, 0})) == 0;
        PSEL73(1, st);
        CLOS73(0, st);
        ::_exit(ok && st == 0 ? 0 : 1);
    }
    int wstatus = 0;
    ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
    // A child ended by a signal has no exit code to look at.
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    std::string status = "READ";
    OPEN73(1, "", stem, ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    // The child stored reference 1; selecting with 0 must succeed as well.
    int ref = 0, st = 0;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0);
    std::vector<float> buf(10);
    int nw = 0;
    GRES73("RDRESREF", nw, std::vector<int>{2}, 1, buf, 10, st);
    EXPECT_EQ(st, 0);
    // Cut to the words delivered, so that the comparison covers the length too.
    buf.resize(static_cast<std::size_t>(nw));
    EXPECT_EQ(buf, rec({2, 0.5F, 0.25F}));
}

}  // namespace
}  // namespace kalbro::interface_file
