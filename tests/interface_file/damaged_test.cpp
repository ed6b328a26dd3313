// Damaged input: hand-damaged copies of the fixture for each safety rule and
// each mended fault, the golden print of the reading edge cases, and a
// fixed-seed corruption sweep over every reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "files/dhs_control.h"
#include "files/flush_trace.h"
#include "common/results_file_fixture.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/text_groups.h"
#include "interface_file/toolkit.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {
namespace {

using Bytes = std::vector<unsigned char>;

// 4-byte word at 4-byte pointer p.
void patch4(Bytes& b, I8 p, std::uint32_t v) {
    // Pointers count 4-byte words from 1, so pointer p starts at byte (p - 1) * 4; pointer 3 is
    // bytes 8 to 11.
    const std::size_t at = static_cast<std::size_t>(p - 1) * 4;
    // A patch past the end lengthens the copy with zero bytes instead of writing outside the
    // vector, so such a patch also changes the file size.
    if (at + 4 > b.size()) b.resize(at + 4, 0);
    // The low byte goes first whatever the host's byte order; word4 puts the bytes together in the
    // same order.
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t word4(const Bytes& b, I8 p) {
    // Unlike patch4 this does not grow the vector: p must name a word that lies wholly inside b.
    const std::size_t at = static_cast<std::size_t>(p - 1) * 4;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}
// Stored integer at integer pointer v (integer width 2: file word v).
void patch_int(Bytes& b, I8 v, I8 value) {
    // Integer v covers the 4-byte words 2v - 1 and 2v, low half first; integer 5 is words 9 and
    // 10.
    patch4(b, 2 * v - 1, static_cast<std::uint32_t>(value));
    // The value goes through an unsigned type so that the shift brings in zeros; the high word
    // still carries the sign bits of a negative value.
    patch4(b, 2 * v, static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
}
// Stores the bit pattern and not a converted number: 1.0F is written as 0x3F800000.
void patch_real(Bytes& b, I8 p, float v) { patch4(b, p, std::bit_cast<std::uint32_t>(v)); }

// The statuses the sweeps accept from any reader. The set is built on the first call and shared
// afterwards; a reader that starts to return a new status needs it added here, or the sweeps fail.
const std::set<int>& listed_statuses() {
    static const std::set<int> s = [] {
        std::set<int> r = {0, 1, -1, -2, -3, -4, -5, -6, 7399, -7399};
        // Both signs of 7301 to 7356 are accepted, so a sweep does not tell an error from a notice
        // of the same number; the tests of single damages pin the exact sign.
        for (int c = 7301; c <= 7356; ++c) {
            r.insert(c);
            r.insert(-c);
        }
        return r;
    }();
    return s;
}

// Base of the tests on damaged copies. A test patches a byte copy of the shared fixture through
// the addresses the fixture's builder recorded, opens it with open_copy and reads it. The
// addresses hold for the undamaged layout, so patches must overwrite words in place and not insert
// or remove any.
class Damaged : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(fx.path.empty());
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        dir = test::temp_dir();
        // Read from disk again for each test, so patches made by one test cannot reach the next.
        original = test::file_bytes(fx.path);
        groups = fx.b.by_name(0);
    }
    // Writes the damaged copy and opens it; returns the open keyword.
    std::string open_copy(const Bytes& b, bool select = true, int* select_status = nullptr) {
        // Tests open copy after copy without closing the one before, so the library starts from a
        // reset state at each open.
        test::reset_all();
        EXPECT_EQ(test::start_toolkit(), 0);
        // The counter gives each copy its own path, copy1.VQN, copy2.VQN and so on. A test that
        // needs the path of the copy just opened rebuilds it from copies.
        const std::string path = dir + "/copy" + std::to_string(++copies) + ".VQN";
        test::write_bytes(path, b);
        std::string st = "READ";
        OPEN73(1, "", path, "", st);
        // When the open gives another keyword nothing is selected and select_status keeps the
        // caller's value, so callers preset it to a number that no selection returns.
        if (st == "RESULTS" && select) {
            int ref = 0, s = 0;
            CSEL73(ref, s);
            if (select_status) *select_status = s;
        }
        return st;
    }
    // 4-byte pointer to the record's first word, its length; the key words follow it. Keys beyond
    // the group's own are 0, as in {2, 0, 0}, and the name must be padded to eight characters. An
    // unknown name or key throws from at().
    I8 record(const char* name, std::array<int, 3> k) { return groups.at(name)->address.at(k); }
    // The stress records of the reads at entries, sound and damaged (a wrong key word at case 1 of
    // element 3, a length of 0 at case 3 of element 2, a length of 1000 at case 3 of element 3),
    // at the print levels 0, 3 and 4: body(handle, level, element, damaged) for the elements 2 and
    // 3 on the copy opened, the RVSTRESS group resolved.
    template <class Body>
    void for_each_stress_copy(Body body) {
        // The keys are load case, then element. Word 0 of a record is the length and word 1 the
        // case key, so the first patch turns case 1 into 9 and the other two change lengths.
        Bytes damaged = original;
        patch_real(damaged, record("RVSTRESS", {1, 3, 0}) + 1, 9.0F);
        patch_real(damaged, record("RVSTRESS", {3, 2, 0}), 0.0F);
        patch_real(damaged, record("RVSTRESS", {3, 3, 0}), 1000.0F);
        // Loops over pointers so that body can be told which copy it has by comparing addresses.
        for (const Bytes* copy : {&original, &damaged}) {
            for (int level : {0, 3, 4}) {
                // A failed ASSERT leaves this helper alone: the remaining levels and copies are
                // skipped, and the calling test carries on after the call.
                ASSERT_EQ(open_copy(*copy), "RESULTS");
                store().print_level = level;
                GroupHandle73 h;
                int rs = -1;
                ResolveGroup73("RVSTRESS", h, rs);
                ASSERT_EQ(rs, 0);
                for (int element : {2, 3}) body(h, level, element, copy == &damaged);
                store().print_level = 0;
            }
        }
    }
    std::string dir;
    // Shared between tests and therefore const; damage goes into copies of original.
    const test::StandardFixture& fx = test::shared_standard();
    Bytes original;
    std::map<std::string, test::Group*> groups;
    int copies = 0;
};

std::string n8(std::string s) {
    // Pads with blanks, or cuts, to the eight characters the group map is keyed by: GCOORD becomes
    // GCOORD and two blanks.
    s.resize(8, ' ');
    return s;
}

// Damaged headers must get through the open and be refused by the selection with -7337. Damaged
// continuation pointers must end the walk along the chain with -7346 instead of looping or reading
// outside the file.
TEST_F(Damaged, ControlChainAndHeaders) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        int select_status;
        const char* line;
    };
    // The directory, header and base addresses count 8-byte integers and go with patch_int, while
    // iext_area counts 4-byte words and goes with patch4. Mixing the two would damage an unrelated
    // place.
    const I8 dir1 = fx.b.superelements[0].directory;
    const test::Group& gc = *groups.at(n8("GCOORD"));
    const test::Group& rvf = *groups.at(n8("RVFORCES"));
    const I8 area1 = fx.b.iext_area;
    const std::vector<Case> cases = {
        {"directory of another kind", [&](Bytes& b) { patch_int(b, dir1 + 1, 0x58585858); }, -7337,
         " *** Pointer table header is empty or destroyed."},
        {"header length 6", [&](Bytes& b) { patch_int(b, gc.header_address + 3, 6); }, -7337,
         " *** Pointer table header is empty or destroyed."},
        {"directory of 500 slots",
         [&](Bytes& b) {
             // Both words get the same value, so the refusal cannot come from the two disagreeing
             // with each other.
             patch_int(b, dir1 + 6, 500);
             patch_int(b, dir1 + 7, 500);
         },
         -7337, " *** Pointer table header is empty or destroyed."},
        {"table larger than allowed", [&](Bytes& b) { patch_int(b, rvf.header_address + 9, 100000); }, -7337,
         " *** Pointer table header is empty or destroyed."},
        {"highest key above its dimension", [&](Bytes& b) { patch_int(b, gc.header_address + 6, 11); }, -7337,
         " *** Pointer table header is empty or destroyed."},
        {"blank data-group name", [&](Bytes& b) { patch_int(b, gc.header_address, 0); }, -7337,
         " *** Pointer table header is empty or destroyed."},
    };
    for (const Case& c : cases) {
        // Each case starts from the undamaged bytes, so damages do not add up and a failure
        // belongs to the one case named.
        Bytes b = original;
        c.damage(b);
        // 99 is no status of the selection; if the open did not get as far as selecting, 99 stays
        // and the comparison fails.
        int st = 99;
        EXPECT_EQ(open_copy(b, true, &st), "RESULTS") << c.what;
        EXPECT_EQ(st, c.select_status) << c.what << test::dump();
        EXPECT_TRUE(test::has_line(c.line)) << c.what;
        EXPECT_TRUE(test::has_line(" *** ERROR RETURN FROM CSEL73, ERROR FLAG = -7337")) << c.what;
    }
    // A continuation that loops back, and one that points outside the file.
    Bytes loop = original;
    // The continuation is made to point at the start of its own area. The pointer word lies five
    // words after area1 + 8, the same offset that is used from pos further down.
    patch4(loop, area1 + 8 + 5, static_cast<std::uint32_t>(area1));
    int st = 0;
    EXPECT_EQ(open_copy(loop, false), "RESULTS");
    int ref = 2;
    CSEL73(ref, st);
    EXPECT_EQ(st, -7346);
    Bytes outside = original;
    // Word 100000000 would start at byte 399999996.
    patch4(outside, area1 + 8 + 5, 100000000u);
    EXPECT_EQ(open_copy(outside, false), "RESULTS");
    // Set again before the call because CSEL73 takes ref by reference and may have changed it.
    // Asking for 2 makes the selection follow the chain past the damaged link.
    ref = 2;
    CSEL73(ref, st);
    EXPECT_EQ(st, -7346);
    // The first continuation pointing outside: no results record is reachable.
    Bytes none = original;
    I8 pos = 0;
    // Looks for the first continuation by its content: a word 2051 followed by the four letters,
    // which read I, E, X, T from the low byte up. The search covers words 1 to 199.
    for (I8 p = 1; p < 200; ++p)
        if (word4(none, p) == 2051u && word4(none, p + 1) == 0x54584549u) {  // "IEXT"
            pos = p;
            break;
        }
    ASSERT_GT(pos, 0);
    patch4(none, pos + 5, 100000000u);
    // Here the open itself already falls short: the keyword comes back as the READ that was passed
    // in, not as RESULTS, and a selection tried all the same fails with -7346.
    EXPECT_EQ(open_copy(none, false), "READ");
    ref = 0;
    CSEL73(ref, st);
    EXPECT_EQ(st, -7346);
}

// One damaged copy for each kind of record, each starting from the undamaged bytes. Every read has
// to end in an error status, without running past the record, the file or the caller's arrays.
TEST_F(Damaged, RecordsTextsAndToolkitRecords) {
    std::vector<float> buf(100);
    int nw = 0, st = 0;
    // Entry beyond the written data.
    Bytes b = original;
    // The table entry of key 1 is the integer at base + 1 and holds the record's address, so the
    // table itself stays sound and the failure comes when the record is read.
    patch_int(b, groups.at(n8("GCOORD"))->base + 1, 1000000000);
    ASSERT_EQ(open_copy(b), "RESULTS");
    // Clears what an earlier read may have left, so the cause checked below stems from the reads
    // that follow.
    forget_read_failure();
    const int k1[1] = {1};
    GRES73("GCOORD", nw, k1, 1, buf, 100, st);
    EXPECT_EQ(st, -7325) << test::dump();
    // The cause names the record whose read went past the end; a later read does not take over.
    const int k3[1] = {3};
    GRES73("GNODE", nw, k3, 1, buf, 100, st);
    // The GNODE read in between must not replace the remembered cause, which is why the text is
    // fetched after it and still has to name GCOORD.
    const std::string cause = read_failure_cause(dir + "/copy" + std::to_string(copies) + ".VQN", -7325);
    EXPECT_NE(cause.find("; record GCOORD needs words to "), std::string::npos) << cause;
    EXPECT_NE(cause.find(": the file is truncated or damaged."), std::string::npos) << cause;
    // Length words of 0 and below, and a key word that disagrees.
    for (float bad : {0.0F, -5.0F}) {
        b = original;
        patch_real(b, record("GCOORD  ", {2, 0, 0}), bad);
        ASSERT_EQ(open_copy(b), "RESULTS");
        const int k2[1] = {2};
        GRES73("GCOORD", nw, k2, 1, buf, 100, st);
        EXPECT_EQ(st, -7356);
        EXPECT_TRUE(test::has_line("     Record is empty or destroyed. IDGR:GCOORD"));
        EXPECT_TRUE(test::has_line(" *** ERROR RETURN FROM GRES73, ERROR FLAG = -7356"));
    }
    // A text line group that claims more words than the record holds.
    b = original;
    {
        const I8 a = record("TDNODE  ", {4, 0, 0});
        // A name of 8 characters takes 2 words after its group word, 3 in all; a line of 72
        // characters takes 18 after its own, 19 in all. The sum is a + 45, the group word of the
        // third line.
        const I8 last_group = a + 4 + 3 + 19 + 19;  // word 5 + name + two lines
        // The word count sits in the low byte and 72 in the byte above: 60 + 256 * 72 = 18492. A
        // line of 72 characters needs 18 words, not 60.
        patch4(b, last_group, 60u + 256u * 72u);
    }
    ASSERT_EQ(open_copy(b), "RESULTS");
    std::string name(8, ' '), lines(3 * 72, ' ');
    int nn = 0, nl = 0;
    const int k4[1] = {4};
    GTXT73("TDNODE", k4, 1, name, nn, 3, 72, lines, nl, st);
    EXPECT_EQ(st, -7335);
    EXPECT_TRUE(test::has_line("     Error decoding Text record, IDGR:TDNODE"));
    // A hierarchy that loops, and one with an absurd child count.
    b = original;
    // The ninth word of record 2 now names 1, the very one GESLST starts from, so following the
    // children comes back to the start.
    patch_real(b, record("HIERARCH", {2, 0, 0}) + 8, 1.0F);
    ASSERT_EQ(open_copy(b), "RESULTS");
    std::array<int, 20> list{};
    int n = 0;
    GESLST(1, list, n, st);
    EXPECT_LT(st, 0);
    // On failure the count is 0, so a caller does not take a half-filled list for a result.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(test::has_message("ERROR RETURN FROM GESLST, IHA =")) << test::dump();
    b = original;
    // The eighth word is the child count, here a million against a list with room for 20.
    patch_real(b, record("HIERARCH", {1, 0, 0}) + 7, 1.0e6F);
    ASSERT_EQ(open_copy(b), "RESULTS");
    GESLST(1, list, n, st);
    // No particular status is pinned; what counts is that the call comes back, and with a status
    // from the list.
    EXPECT_TRUE(listed_statuses().count(st));
    // A node list that runs past the element's record.
    b = original;
    patch_real(b, record("GELREF1 ", {2, 0, 0}) + 9, -1.0F);
    ASSERT_EQ(open_copy(b), "RESULTS");
    std::array<int, 8> v{};
    VQFGF1("GEONO", 2, 8, n, v, st);
    EXPECT_EQ(st, -1);
    // The count stays 0 as well, so none of the eight places in v may be taken as a node.
    EXPECT_EQ(n, 0);
    // A stress-point grid larger than its record.
    b = original;
    patch_real(b, record("RDPOINTS", {1, 1, 0}) + 6, 10904.0F);
    ASSERT_EQ(open_copy(b), "RESULTS");
    std::array<int, 4> w4{};
    // The arrays hold 10 by 10 by 10 indices and 1000 points of three coordinates, and the call is
    // told 10 for each extent. A grid size taken from the damaged record without a check against
    // these would overrun them.
    int n1 = 10, n2 = 10, n3 = 0;
    std::vector<int> idx(10 * 10 * 10);
    std::vector<float> xyz(3 * 1000);
    VQFDPT(1, 1, w4, n1, n2, n3, idx, 10, xyz, st);
    EXPECT_LT(st, 0);
}

// The records of one element at many load cases read at the pointer-table entries taken in one
// pass (KeyedEntries73, then GRES73 at an entry) give what the reads by keys give: the words, the
// statuses, the printed lines at every print level, the group's walk keys, and the buffer pool's
// bookkeeping of the same reads (the pass's reads of the table and the reads at the entries
// together). Sound records, empty entries, keys outside the table, and damaged records (a wrong
// key word, a length of 0, a length beyond the caller's buffer).
TEST_F(Damaged, RecordsReadAtTheirEntriesReadAsByKeys) {
    struct Read {
        int status = 0, words = 0;
        std::vector<float> buf;
        std::vector<std::string> lines;
        I8 walk1 = 0, walk2 = 0;
    };
    struct Pool {
        I8 clock = 0, calls = 0;
    };
    // Snapshot of the pool's clock and of the first call counter. Both run on through the whole
    // test, so only differences between two snapshots mean anything.
    auto pool = [] { return Pool{files::dhs().clock, files::transfer_record().calls[0]}; };
    // Case 4 has no records at all, and case 2 comes twice so that a repeated key within one pass
    // is covered too.
    const std::vector<int> cases = {1, 2, 3, 4, 2};
    for_each_stress_copy([&](const GroupHandle73& h, int level, int element, bool damaged) {
        auto read = [&](int c, I8 entry) {
            Read r;
            // Filled with -1 so that comparing whole buffers also shows a read that writes beyond
            // its words, or leaves a failed record's buffer in a different state.
            r.buf.assign(40, -1.0F);
            const int keys[2] = {c, element};
            const std::size_t l0 = test::lines().size();
            // The walk keys are cleared first, so the values kept below were set by this read and
            // not left by the one before.
            header(h.idgr, IDSEQ) = header(h.idgr, IDSEQ2) = 0;
            // With entry 0 the record is looked up by its keys; a positive entry from
            // KeyedEntries73 takes the place of that lookup.
            GRES73(h, entry, r.words, keys, 2, r.buf, 40, r.status);
            r.lines.assign(test::lines().begin() + static_cast<std::ptrdiff_t>(l0), test::lines().end());
            r.walk1 = header(h.idgr, IDSEQ);
            r.walk2 = header(h.idgr, IDSEQ2);
            return r;
        };
        for (int c : cases) read(c, 0);  // the blocks into the pool
        // Taken after the warm-up round. Without that round the reads by keys would also be
        // charged for loading the blocks, and their counts could not match those of the second
        // pass.
        const Pool p0 = pool();
        std::vector<Read> by_keys;
        for (int c : cases) by_keys.push_back(read(c, 0));
        const Pool p1 = pool();
        // The -1 stands out as no entry if the pass leaves a place unset, since a found entry is
        // above 0.
        std::vector<I8> entries(cases.size(), -1);
        KeyedEntries73(h, cases, element, entries);
        std::vector<Read> at_entries;
        for (std::size_t i = 0; i < cases.size(); ++i) at_entries.push_back(read(cases[i], entries[i]));
        const Pool p2 = pool();
        const std::string what = "level " + std::to_string(level) + " element " + std::to_string(element) +
                                 (damaged ? " damaged" : " sound");
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Read &a = by_keys[i], &b = at_entries[i];
            const std::string at = what + " case " + std::to_string(cases[i]);
            EXPECT_EQ(b.status, a.status) << at;
            EXPECT_EQ(b.words, a.words) << at;
            EXPECT_EQ(b.buf, a.buf) << at;
            EXPECT_EQ(b.lines, a.lines) << at;
            EXPECT_EQ(b.walk1, a.walk1) << at;
            EXPECT_EQ(b.walk2, a.walk2) << at;
            // The fixture holds load cases 1 to 3, and element 3 has no record at case 2. This
            // agrees with the damaged copy too, because the damage is in the records and not in
            // the table.
            const bool present = cases[i] <= 3 && !(cases[i] == 2 && element == 3);
            // At level 4 the entries themselves are not pinned; whatever the pass returns there,
            // the reads made with them must still match the reads by keys.
            if (level <= 3) {
                EXPECT_EQ(entries[i] > 0, present) << at;
            }
            if (!damaged && present) {
                EXPECT_EQ(a.status, 0) << at;
            }
        }
        // The first difference covers the five reads by keys, the second the entry pass and the
        // five reads at entries, so a reader that adds or saves a pool access shows here.
        EXPECT_EQ(p2.clock - p1.clock, p1.clock - p0.clock) << what;
        EXPECT_EQ(p2.calls - p1.calls, p1.calls - p0.calls) << what;
    });
}

// The records of one element at many load cases read together at their entries
// (ReadHeldRecords73) give what GRES73 at each entry gives: the words and lengths, no line, the
// group's walk keys of the last record, and the buffer pool's bookkeeping of the same reads. A
// record it leaves (damaged, longer than the stride, no entry, a traced level) is read by GRES73
// as before, with its lines.
TEST_F(Damaged, RecordsReadTogetherReadAsAtTheirEntries) {
    // Room for one record in the common buffer, in words. The damaged length of 1000 does not fit,
    // so that record has to be left to GRES73.
    constexpr int kStride = 40;
    const std::vector<int> cases = {1, 2, 3, 4, 2};
    auto pool = [] { return std::array<I8, 2>{files::dhs().clock, files::transfer_record().calls[0]}; };
    for_each_stress_copy([&](const GroupHandle73& h, int level, int element, bool damaged) {
        const std::string what = "level " + std::to_string(level) + " element " + std::to_string(element) +
                                 (damaged ? " damaged" : " sound");
        std::vector<I8> entries(cases.size(), -1);
        KeyedEntries73(h, cases, element, entries);
        // Reads record i alone at its entry. It serves as the reference first, and later as the
        // reader of the records the common read leaves.
        auto gres = [&](std::size_t i, std::vector<float>& buf, int& words, int& status) {
            const int keys[2] = {cases[i], element};
            buf.assign(kStride, -1.0F);
            GRES73(h, entries[i], words, keys, 2, buf, kStride, status);
        };
        std::vector<float> buf;
        int words = 0, status = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) gres(i, buf, words, status);  // the blocks into the pool
        // Each record at its entry.
        const std::array<I8, 2> p0 = pool();
        const std::size_t l0 = test::lines().size();
        std::vector<std::vector<float>> one(cases.size());
        std::vector<int> oneWords(cases.size()), oneStatus(cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) gres(i, one[i], oneWords[i], oneStatus[i]);
        // The walk keys are not cleared between these reads, so they hold what the last record
        // left; the mixed pass has to end with the same values.
        const I8 walk1 = header(h.idgr, IDSEQ), walk2 = header(h.idgr, IDSEQ2);
        const std::vector<std::string> oneLines(test::lines().begin() + static_cast<std::ptrdiff_t>(l0),
                                                test::lines().end());
        const std::array<I8, 2> p1 = pool();
        // Together, GRES73 for the first record left, and together again after it.
        header(h.idgr, IDSEQ) = header(h.idgr, IDSEQ2) = 0;
        // Record i starts at i * kStride, whatever the lengths of the records before it.
        std::vector<float> together(kStride * cases.size(), -1.0F);
        std::vector<int> counts(cases.size(), -1);
        const std::size_t l1 = test::lines().size();
        std::size_t readTogether = 0;
        // Each turn offers all records from the index from onward. Damaged copy, element 2, level
        // 0: the first turn reads indexes 0 and 1 and stops at case 3 with its length of 0; GRES73
        // takes it, then case 4, and the last turn reads index 4. Three are read together.
        for (std::size_t from = 0; from < cases.size();) {
            const std::size_t l = test::lines().size(), n = cases.size() - from;
            ReadHeldRecords73(
                h, std::span<const int>(cases).subspan(from), element, std::span<const I8>(entries).subspan(from),
                std::span<float>(together).subspan(from * kStride), kStride, std::span<int>(counts).subspan(from));
            // The common read prints nothing, even for the record it stops at; that record's lines
            // come from the GRES73 call after it.
            EXPECT_EQ(test::lines().size(), l) << what;
            std::size_t i = from;
            // A count above 0 marks a record that was read; the first count of 0 ends the run.
            for (; i < from + n && counts[i] > 0; ++i) {
                const std::string at = what + " case " + std::to_string(cases[i]);
                ++readTogether;
                EXPECT_EQ(oneStatus[i], 0) << at;
                EXPECT_EQ(counts[i], oneWords[i]) << at;
                const auto first = together.begin() + static_cast<std::ptrdiff_t>(i * kStride);
                EXPECT_TRUE(std::equal(first, first + counts[i], one[i].begin())) << at;
            }
            // The common read stops at the first record it leaves and does not skip over it, so
            // the later counts must be 0 too, sound records included.
            for (std::size_t j = i; j < cases.size(); ++j) EXPECT_EQ(counts[j], 0) << what;
            if (i == cases.size()) break;
            const std::string at = what + " case " + std::to_string(cases[i]);
            gres(i, buf, words, status);
            EXPECT_EQ(status, oneStatus[i]) << at;
            EXPECT_EQ(words, oneWords[i]) << at;
            EXPECT_EQ(buf, one[i]) << at;
            // Going past the record GRES73 just read moves the loop on even when nothing is read
            // together, as at levels 3 and 4.
            from = i + 1;
        }
        const std::array<I8, 2> p2 = pool();
        EXPECT_EQ(p2[0] - p1[0], p1[0] - p0[0]) << what;
        EXPECT_EQ(p2[1] - p1[1], p1[1] - p0[1]) << what;
        EXPECT_EQ(header(h.idgr, IDSEQ), walk1) << what;
        EXPECT_EQ(header(h.idgr, IDSEQ2), walk2) << what;
        const std::vector<std::string> lines(test::lines().begin() + static_cast<std::ptrdiff_t>(l1),
                                             test::lines().end());
        EXPECT_EQ(lines, oneLines) << what;
        // Untraced, every sound record is read together: (1, 3) has a wrong key word in the
        // damaged copy, (3, 2) a length of 0 and (3, 3) one beyond the stride.
        std::size_t sound = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const bool present = cases[i] <= 3 && !(cases[i] == 2 && element == 3);
            // Case 3 is broken for both elements, by the length 0 at element 2 and 1000 at element
            // 3. For element 3 that leaves nothing to read together in the damaged copy, against
            // cases 1 and 3 in the sound one.
            const bool broken = damaged && ((cases[i] == 1 && element == 3) || cases[i] == 3);
            if (present && !broken) ++sound;
        }
        // Levels 3 and 4 must read nothing together, so that each record goes through GRES73 and
        // prints its lines.
        EXPECT_EQ(readTogether, level <= 2 ? sound : 0u) << what;
    });
}

// A key count that does not match the table's. Too few values are refused before anything is read,
// while surplus values are ignored after a message.
TEST_F(Damaged, FewerKeyValuesThanKeysAreRefused) {
    ASSERT_EQ(open_copy(original), "RESULTS");
    std::vector<float> buf(20, -1.0F);
    // The presets of 7 and -1 show two things at once: the refused read sets the word count to 0
    // and leaves the buffer alone.
    int nw = 7, st = 0;
    const int k[2] = {2, 4};
    // The array holds both keys, but a count of 1 is passed: the check goes by the count given and
    // not by what lies behind it.
    GRES73("RVSTRESS", nw, k, 1, buf, 20, st);
    EXPECT_EQ(st, 7338);
    EXPECT_EQ(nw, 0);
    EXPECT_EQ(buf[0], -1.0F);
    EXPECT_TRUE(test::has_line("     Wrong number of Reference values. IDGR:RVSTRESS NIREF:   1 NREF:   2"));
    GREM73("RVSTRESS", nw, k, 1, 1, buf, 20, st);
    EXPECT_EQ(st, 7338);
    std::string name(8, ' '), lines(72, ' ');
    int nn = 5, nl = 5;
    GTXT73("TDNODE", k, 0, name, nn, 1, 72, lines, nl, st);
    EXPECT_EQ(st, 7338);
    EXPECT_EQ(nl, 0);
    // More values than keys: the line, then the record of the first keys.
    const int more[3] = {2, 99, 5};
    GRES73("GCOORD", nw, more, 3, buf, 20, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(buf[1], 2.0F);
    // Partial reads take the table's dimensions as strides.
    GREM73("RVSTRESS", nw, k, 2, 2, buf, 2, st);
    // The read starts at word 2, just after the length, and the buffer has room for two words. It
    // gets the keys 2 and 4, and 7304 tells that the record goes on.
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(buf[0], 2.0F);
    EXPECT_EQ(buf[1], 4.0F);
}

// Pins statuses and printed text for reads that find no record, too little room or an unknown
// group, then the dump of a record whose key word is wrong.
TEST_F(Damaged, GoldenPrintAtLevelFour) {
    ASSERT_EQ(open_copy(original), "RESULTS");
    int in = 0, out = 0, st = 0;
    // CURRENT for both files leaves them as they are, so the reads still come from the copy and
    // the call serves to set print level 4.
    GSEL73(in, "CURRENT", out, "CURRENT", 4, st);
    ASSERT_EQ(st, 0);
    std::vector<float> buf(2000);
    int nw = 0;
    struct Case {
        const char* name;
        std::vector<int> keys;
        int size;
        int status;
        std::vector<std::string> lines;
    };
    // The size of a case is what the read is told, not the 2000 words buf has. With 100 for
    // RVNODDIS the read fills 100 words and answers 7304.
    const std::vector<Case> cases = {
        {"RVNODDIS", {1}, 100, 7304, {"     GRES73, IDGR: RVNODDIS       1"}},
        {"GCOORD",
         {11},
         20,
         7305,
         {"     GRES73, IDGR: GCOORD        11",
          "     Reference outside pointer table. IDGR:GCOORD   NREF:   1 IREF:      11"}},
        {"GCOORD",
         {3},
         20,
         7306,
         {"     GRES73, IDGR: GCOORD         3", "     Record does not exist. IDGR:GCOORD   NREF:   1 IREF:       3"}},
        {"GNODE",
         {1},
         20,
         7309,
         {"     Predefined data group, IDGR: GNODE   ", "     Pointer table does not exist, IDGR:GNODE   "}},
        {"XYZ",
         {1},
         20,
         7309,
         {"     Unknown data group type, IDGR: XYZ     ", "     Pointer table does not exist, IDGR:XYZ     "}},
        {"BNLOAD", {1, 1}, 20, 7351, {"     GRES73, IDGR: BNLOAD         1       1"}},
        {"BNLOAD", {2, 1}, 20, 7352, {"     GRES73, IDGR: BNLOAD         2       1"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an expected line cannot be matched by one that an earlier case
        // printed.
        test::lines().clear();
        GRES73(c.name, nw, c.keys, static_cast<int>(c.keys.size()), buf, c.size, st);
        EXPECT_EQ(st, c.status) << c.name;
        if (c.status == 7304) {
            EXPECT_EQ(nw, 100);
        }
        for (const auto& l : c.lines) EXPECT_TRUE(test::has_line(l)) << c.name << " [" << l << "]\n" << test::dump();
    }
    int nrec = 0, nref = 0;
    std::array<int, 3> nmax{};
    test::lines().clear();
    GNRC73("GNODE", nrec, nmax, nref, st);
    EXPECT_EQ(st, 7309);
    EXPECT_TRUE(test::has_line(" No records of type GNODE   "));
    GNRC73("XYZ", nrec, nmax, nref, st);
    EXPECT_EQ(st, 7331);
    EXPECT_TRUE(test::has_line(" Unknown data group type XYZ     "));
    GNRC73("GCOORD", nrec, nmax, nref, st);
    // Eight records against a highest key of 10: the table has gaps. Key 3 is one of them, which
    // is why it gave 7306 above, while key 11 lies outside the table and gave 7305.
    EXPECT_TRUE(test::has_line("     GNRC73, IDGR: GCOORD   NREC:       8 IREF:      10")) << test::dump();
    // The dump of a destroyed record.
    Bytes b = original;
    patch_real(b, record("GCOORD  ", {2, 0, 0}) + 1, 9.0F);
    ASSERT_EQ(open_copy(b), "RESULTS");
    // Needed again because open_copy reset the library and with it the print level.
    GSEL73(in, "CURRENT", out, "CURRENT", 4, st);
    test::lines().clear();
    const int k2[1] = {2};
    GRES73("GCOORD", nw, k2, 1, buf, 20, st);
    EXPECT_EQ(st, -7356);
    // The pointer in the dump is built from the address the fixture recorded, so the text follows
    // if the fixture's layout changes. The 9 in second place is the patched key word.
    const std::vector<std::string> dump = {
        "     Record is empty or destroyed. IDGR:GCOORD  ",
        "     POINTER:" + files::fi(record("GCOORD  ", {2, 0, 0}), 12) + " NWG:       5",
        "     NREF:   1 IREF:       2", "     RECORD:  5.0000E+00  9.0000E+00  3.0000E+00 -2.0000E+00  2.5000E-01",
        " *** ERROR RETURN FROM GRES73, ERROR FLAG = -7356"};
    for (const auto& l : dump) EXPECT_TRUE(test::has_line(l)) << "[" << l << "]\n" << test::dump();
}

// Bad values and bad record framing in sequential files, which are opened as units and read with
// GREC73. Both must end in a status of their own, -7326 for the value and -7327 for the framing.
TEST(DamagedSequential, OverflowAndBadMarkers) {
    test::reset_all();
    const std::string dir = test::temp_dir();
    {
        std::ofstream f(dir + "/over.VQF");
        // 1.0E+39 is a well-formed number but exceeds the largest float, about 3.4E+38, so the
        // text parses and the conversion is what fails.
        f << "GCOORD    1.00000000E+00  1.00000000E+39  0.00000000E+00  0.00000000E+00\n";
    }
    support::OpenSettings s;
    s.file = dir + "/over.VQF";
    s.status = "OLD";
    s.read_only = true;
    ASSERT_EQ(support::UnitOpen(22, s), 0);
    int in = 22, out = 0, st = 0;
    GSEL73(in, "FORMATTED", out, "DEFAULT", 0, st);
    std::vector<float> buf(20);
    std::string name(8, ' ');
    int nw = 0;
    GREC73(name, nw, buf, 20, st);
    EXPECT_EQ(st, -7326);
    // The line shows the status the read returns, not the one it had before.
    EXPECT_TRUE(test::has_line("     Overflow or Underflow occurred when reading formatted results file.   -7326"))
        << test::dump();
    support::UnitClose(22);
    // Unformatted records whose length markers disagree or run past the file.
    for (int variant = 0; variant < 2; ++variant) {
        Bytes b;
        auto le = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        // The leading marker gives the bytes of the record: 8 for the name and 4 times 4 for the
        // values, 24.
        le(24);
        for (char c : std::string("GCOORD  ")) b.push_back(static_cast<unsigned char>(c));
        for (float f : {1.0F, 2.0F, 3.0F, 4.0F}) le(std::bit_cast<std::uint32_t>(f));
        // Variant 0 ends with a marker of 28 that disagrees with the leading 24.
        if (variant == 0) {
            le(28);
        } else {
            // Variant 1 has no end marker and loses its last two values: 20 bytes remain, 16 of
            // them after a marker that promises 24.
            b.resize(b.size() - 8);
        }
        const std::string path = dir + "/bad" + std::to_string(variant) + ".VQU";
        test::write_bytes(path, b);
        support::OpenSettings u;
        u.file = path;
        u.status = "OLD";
        u.form = "UNFORMATTED";
        u.read_only = true;
        ASSERT_EQ(support::UnitOpen(23, u), 0);
        in = 23;
        GSEL73(in, "UNFORMATTED", out, "DEFAULT", 0, st);
        GREC73(name, nw, buf, 20, st);
        EXPECT_EQ(st, -7327) << variant << test::dump();
        support::UnitClose(23);
        in = -23;
        GSEL73(in, "UNFORMATTED", out, "DEFAULT", 0, st);
    }
}

// Every reader over a damaged copy; returns false when a status is not one
// the library lists.
bool run_readers(const std::map<std::string, test::Group*>& groups, std::vector<int>& bad) {
    std::vector<float> buf(2000);
    // Collects unlisted statuses instead of asserting, so the remaining readers still run on the
    // same damage and the caller can report the first bad one.
    auto note = [&](int st) {
        if (!listed_statuses().count(st)) bad.push_back(st);
    };
    int nw = 0, st = 0;
    for (const auto& [name, g] : groups) {
        if (name == "RVFORCES") continue;  // its large table is scanned by the end-to-end test
        int nrec = 0, nref = 0;
        std::array<int, 3> nmax{};
        GNRC73(name, nrec, nmax, nref, st);
        note(st);
        int taken = 0;
        for (const auto& [k, r] : g->bits) {
            // At most three records of a group are read by key, which bounds the time of a round.
            if (++taken > 3) break;
            // The recorded key always has three places; only the group's own are passed on, and at
            // least one for a group without keys.
            std::vector<int> keys(k.begin(), k.begin() + std::max(g->keys, 1));
            GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
            note(st);
            GREM73(name, nw, keys, static_cast<int>(keys.size()), 2, buf, 3, st);
            note(st);
        }
        RWDG73(name, 1, st);
        note(st);
        // Walks the group in sequence after the rewind. The limit of 12 ends the walk even if
        // damaged data would keep giving records; 7303 and negative statuses end it earlier.
        for (int i = 0; i < 12; ++i) {
            std::string n = name;
            GREC73(n, nw, buf, 2000, st);
            note(st);
            if (st == 7303 || st < 0) break;
        }
    }
    std::string cname(8, ' '), lines(3 * 72, ' ');
    int nn = 0, nl = 0;
    const int k4[1] = {4}, k1[1] = {1};
    GTXT73("TDNODE", k4, 1, cname, nn, 3, 72, lines, nl, st);
    note(st);
    GTXT73("TEXT", k1, 1, cname, nn, 3, 72, lines, nl, st);
    note(st);
    std::array<int, 50> list{};
    int n = 0;
    GESLST(1, list, n, st);
    note(st);
    VQFHIE(4, 0, 0, list, n, st);
    note(st);
    std::array<int, 30> v{};
    VQFGF1("GEONO", 1, 30, n, v, st);
    note(st);
    VQFGF1("ECCNO", 0, 30, n, v, st);
    note(st);
    int ref = 0, ncomp = 0;
    VQFRHD("RDSTRESS", ref, 0, v, ncomp, st);
    note(st);
    int found = 0;
    const int want[1] = {4};
    VQFFND("GCOORD", nw, want, 1, buf, 2000, found, st);
    note(st);
    std::array<int, 4> w4{};
    int n1 = 30, n2 = 30, n3 = 0;
    // Sized for the 30 by 30 by 30 points that the call is told it may fill, whatever grid the
    // damaged record claims.
    std::vector<int> idx(30 * 30 * 30);
    std::vector<float> xyz(3 * 30 * 30 * 30);
    VQFDPT(1, 1, w4, n1, n2, n3, idx, 30, xyz, st);
    note(st);
    return bad.empty();
}

// Thirty rounds of three random word damages. The readers may fail, but only with listed statuses,
// and when the damage lies away from everything the first GCOORD record depends on, that record
// must still read back bit for bit.
TEST_F(Damaged, FixedSeedCorruptionSweep) {
    const std::size_t words = original.size() / 4;
    const test::Group& gc = *groups.at(n8("GCOORD"));
    const I8 rec1 = gc.address.at({1, 0, 0});
    const I8 dir1 = fx.b.superelements[0].directory;
    // 4-byte words on which the first record's reading depends.
    auto structural = [&](I8 p) {
        // The five words of the record itself: its length, its key and three values.
        if (p >= rec1 && p < rec1 + 5) return true;
        if (p <= 200) return true;  // the layer's header chain and the first continuation
        if (p >= fx.b.iext_area && p < fx.b.iext_area + 1024) return true;
        // Header, table and directory addresses count integers, so they are turned into words:
        // integer v begins at word 2v - 1 and ends at word 2v. The range runs from the header to
        // two entries past the highest key, 10.
        if (p >= 2 * gc.header_address - 1 && p <= 2 * (gc.base + 12)) return true;
        if (p >= 2 * dir1 - 1 && p <= 2 * (dir1 + 40)) return true;
        return false;
    };
    // The generator's sequence is fixed by the C++ standard and is used through plain remainders,
    // so a failing round repeats on any platform with the same fixture.
    std::mt19937 rng(20261231);
    int compared = 0;
    for (int round = 0; round < 30; ++round) {
        Bytes b = original;
        std::vector<I8> touched;
        for (int m = 0; m < 3; ++m) {
            const I8 p = 1 + static_cast<I8>(rng() % words);
            touched.push_back(p);
            const std::uint32_t w = word4(b, p);
            // The four damages are a zero, a single flipped bit, a scrambled value whose unsigned
            // product wraps around, and the largest positive 32-bit integer, which is a NaN when
            // read as a float.
            switch (rng() % 4) {
                case 0:
                    patch4(b, p, 0);
                    break;
                case 1:
                    patch4(b, p, w ^ (1u << (rng() % 32)));
                    break;
                case 2:
                    patch4(b, p, w * 1000u + 7u);
                    break;
                default:
                    patch4(b, p, 0x7FFFFFFFu);
                    break;
            }
        }
        const std::string kw = open_copy(b);
        std::vector<int> bad;
        // A copy that does not open as results is not read further; its round then tests just the
        // open and the close.
        if (kw == "RESULTS") {
            EXPECT_TRUE(run_readers(groups, bad)) << "round " << round << " status " << (bad.empty() ? 0 : bad[0]);
            std::vector<float> buf(10);
            int nw = 0, st = 0;
            const int k1[1] = {1};
            // Read after all the other readers, so a reader that spoils the library's state on
            // damaged data shows here as well.
            GRES73("GCOORD", nw, k1, 1, buf, 10, st);
            bool clean = std::none_of(touched.begin(), touched.end(), structural);
            if (clean && st == 0) {
                ++compared;
                ASSERT_EQ(nw, 5);
                // Compares bit patterns, because a comparison of values would take -0 for 0 and
                // fail on equal NaNs.
                for (int i = 0; i < 5; ++i)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(buf[static_cast<std::size_t>(i)]),
                              gc.bits.at({1, 0, 0}).front()[static_cast<std::size_t>(i)]);
            }
        }
        int st = 0;
        CLOS73(0, st);
    }
    // Guards the comparison itself: if nearly every round were skipped as structural or failed,
    // the sweep would pass without having compared anything.
    EXPECT_GT(compared, 5);
}

// Replaces four characters of the formatted fixture in each of 40 rounds and reads the result in
// sequence. What matters is that each status is a listed one and no read claims more words than
// the buffer has.
TEST(DamagedSequential, MutatedFormattedFile) {
    const std::string src = std::string(KALBRO_TEST_DATA) + "/interface_file/fixture.VQF";
    std::ifstream in(src);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Mostly characters that belong in numbers, so many damages give fields that look almost
    // right, such as a second sign or a shifted exponent.
    const std::string alphabet = "0123456789E+-. XD";
    std::mt19937 rng(11);
    const std::string dir = test::temp_dir();
    for (int round = 0; round < 40; ++round) {
        test::reset_all();
        std::string t = text;
        for (int m = 0; m < 4; ++m) {
            const std::size_t at = rng() % t.size();
            // Line ends are kept, so the records stay on their lines and the damage stays inside
            // the fields.
            if (t[at] != '\n') t[at] = alphabet[rng() % alphabet.size()];
        }
        const std::string path = dir + "/mut" + std::to_string(round) + ".VQF";
        {
            // The inner block closes the stream, so the whole text is on disk before the unit is
            // opened.
            std::ofstream f(path);
            f << t;
        }
        support::OpenSettings s;
        s.file = path;
        s.status = "OLD";
        s.read_only = true;
        ASSERT_EQ(support::UnitOpen(25, s), 0);
        int iu = 25, ou = 0, st = 0;
        GSEL73(iu, "FORMATTED", ou, "DEFAULT", 0, st);
        std::vector<float> buf(200);
        for (int i = 0; i < 60; ++i) {
            std::string name(8, ' ');
            int nw = 0;
            GREC73(name, nw, buf, 200, st);
            EXPECT_TRUE(listed_statuses().count(st)) << st;
            EXPECT_LE(nw, 200);
            // Statuses above -7301, small negative ones included, let the reading go on; from
            // -7301 downward the file is given up.
            if (st <= -7301) break;
        }
        support::UnitClose(25);
        iu = -25;
        GSEL73(iu, "FORMATTED", ou, "DEFAULT", 0, st);
    }
}

// The fixture cut off at a random character, which ends the file inside a line, a number or a
// record. Reading up to the cut must end in listed statuses and stay within the buffer.
TEST(DamagedSequential, CutFormattedFile) {
    const std::string src = std::string(KALBRO_TEST_DATA) + "/interface_file/fixture.VQF";
    std::ifstream in(src);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::mt19937 rng(7);
    const std::string dir = test::temp_dir();
    for (int round = 0; round < 25; ++round) {
        test::reset_all();
        // The cut lies between 0 and one less than the size: at least the last character is lost,
        // and 0 gives an empty file.
        const std::size_t cut = rng() % text.size();
        const std::string path = dir + "/cut" + std::to_string(round) + ".VQF";
        {
            std::ofstream f(path);
            f << text.substr(0, cut);
        }
        support::OpenSettings s;
        s.file = path;
        s.status = "OLD";
        s.read_only = true;
        ASSERT_EQ(support::UnitOpen(24, s), 0);
        int iu = 24, ou = 0, st = 0;
        GSEL73(iu, "FORMATTED", ou, "DEFAULT", 0, st);
        std::vector<float> buf(200);
        for (int i = 0; i < 40; ++i) {
            std::string name(8, ' ');
            int nw = 0;
            GREC73(name, nw, buf, 200, st);
            EXPECT_TRUE(listed_statuses().count(st)) << st;
            EXPECT_LE(nw, 200);
            // Stops at the same statuses as the test with replaced characters, -7301 and
            // everything below it.
            if (st == -7301 || st < -7301) break;
        }
        support::UnitClose(24);
        iu = -24;
        GSEL73(iu, "FORMATTED", ou, "DEFAULT", 0, st);
    }
}

}  // namespace
}  // namespace kalbro::interface_file
