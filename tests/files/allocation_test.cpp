// Allocation accounts: a model-based run against interval sets, the edge
// cases of reservation, release and opening, and the shared-block and
// reopened-file regressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/dhs_open.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

// The sector length in file words. The first reservation of a new file starts in the word after
// its first sector, so the tests below expect file word 65, which is 4-byte pointer 129.
constexpr I8 kNwr = 64;

class AccountTest : public ::testing::Test {
protected:
    // NWR and LENGT go in after the reset and before the system is opened, because the opening
    // builds the account array from them: its first word is then the sector length of 64.
    void SetUp() override {
        test::reset_system();
        dhs().NWR = kNwr;
        dhs().LENGT = 30000;
        test::open_toolkit_system();
        ASSERT_EQ(dhs().IERR, 0);
        dir = test::temp_dir();
    }
    // The reopening test builds the same path and unit by hand, acc1.VQN and 12 for file 1, so a
    // change of the naming here must be made there too.
    void open_new(I8 f) {
        I8 nws = 1;
        std::string status = "NEW";
        MAOP02(f, nws, 11 + f, dir + "/acc" + std::to_string(f) + ".VQN", status);
        ASSERT_EQ(dhs().IERR, 0);
    }
    std::string dir;
};

using Area = std::pair<I8, I8>;

// Areas are half-open, so {65, 70} and {70, 75} may touch while {65, 71} and {70, 75} overlap.
// Once they are sorted, comparing neighbours is enough.
bool disjoint(std::vector<Area> v) {
    std::sort(v.begin(), v.end());
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i].first < v[i - 1].second) return false;
    return true;
}

I8 total(const std::vector<Area>& v) {
    I8 t = 0;
    for (const auto& a : v) t += a.second - a.first;
    return t;
}

// Checks an account against the test's own list of reservations. Reserved areas, free areas and
// the untouched tail from IPL1 to IPL2 may not overlap, and the reserved and free words together
// must fill IPLU to IPL1 exactly, so a lost or doubly counted word shows at once.
void check_invariants(I8 f, const std::map<I8, Area>& reserved, int step) {
    const AccountRecord a = read_account(f);
    std::vector<Area> res;
    for (const auto& [p, area] : reserved) res.push_back(area);
    std::vector<Area> free_areas = account_chain(f);
    // The current free area is held in the account itself and not in the chain, so it is added
    // here; an empty one is left out.
    if (a.IPSL1 > 0 && a.IPSL2 > a.IPSL1) free_areas.emplace_back(a.IPSL1, a.IPSL2);
    std::vector<Area> all = res;
    all.insert(all.end(), free_areas.begin(), free_areas.end());
    all.emplace_back(a.IPL1, a.IPL2);
    ASSERT_TRUE(disjoint(all)) << "overlap at step " << step;
    for (const auto& r : res) ASSERT_GE(r.first, a.IPLU) << step;
    ASSERT_EQ(total(res) + total(free_areas), a.IPL1 - a.IPLU) << "words lost at step " << step;
}

TEST_F(AccountTest, RandomReservationsAndReleasesKeepTheInvariants) {
    open_new(1);
    // The fixed seed repeats the same sequence in every run, so the step number in a failure
    // message is enough to find the case again.
    std::mt19937_64 rng(4242);
    std::map<I8, Area> reserved;             // by 4-byte / value pointer -> file words
    std::map<I8, std::pair<int, I8>> kinds;  // pointer -> (kind, NW)
    for (int step = 0; step < 700; ++step) {
        const bool release = !reserved.empty() && rng() % 5 < 2;
        if (!release) {
            const int kind = static_cast<int>(rng() % 3);
            const I8 nw = 1 + static_cast<I8>(rng() % 40);
            I8 f = 1;
            const I8 p = kind == 0 ? IAMS03(f, nw) : (kind == 1 ? IAMD03(f, nw) : IAMI03(f, nw));
            ASSERT_EQ(dhs().IERR, 0) << step;
            ASSERT_GT(p, 0);
            // A 4-byte pointer is turned into file words so that all kinds share one map: pointer
            // 129 with 5 words becomes start 65 and 3 file words, the odd half being rounded up.
            const I8 start = kind == 0 ? (p + 1) / 2 : p;
            const I8 words = kind == 0 ? (nw + 1) / 2 : nw;
            reserved[start] = {start, start + words};
            kinds[start] = {kind, nw};
        } else {
            auto it = reserved.begin();
            std::advance(it, static_cast<long>(rng() % reserved.size()));
            const I8 start = it->first;
            const auto [kind, nw] = kinds[start];
            // The inverse of the conversion at reservation: file word 65 gives back pointer 129.
            const I8 ptr = kind == 0 ? 2 * start - 1 : start;
            if (kind == 0)
                REMS03(1, ptr, nw);
            else
                REMI03(1, ptr, nw);
            ASSERT_EQ(dhs().IERR, 0) << step;
            reserved.erase(it);
            kinds.erase(start);
            if (rng() % 4 == 0) {  // a second release of the same area is refused
                const AccountRecord before = read_account(1);
                const auto chain_before = account_chain(1);
                if (kind == 0)
                    REMS03(1, ptr, nw);
                else
                    REMI03(1, ptr, nw);
                ASSERT_EQ(dhs().IERR, 1) << step;
                // The error code is cleared by hand, since the refusal was expected and the checks
                // of the later steps want 0.
                dhs().IERR = 0;
                const AccountRecord after = read_account(1);
                ASSERT_EQ(after.IPSL1, before.IPSL1);
                ASSERT_EQ(after.IPL1, before.IPL1);
                ASSERT_EQ(account_chain(1), chain_before);
            }
        }
        check_invariants(1, reserved, step);
        // A failed ASSERT in check_invariants returns from that helper alone, so the loop has to
        // stop itself.
        if (HasFatalFailure()) return;
    }
}

TEST_F(AccountTest, HeaderOfTheAccountArray) {
    const I8 B = ICDR00(10, 2);
    const I8 L = ICDR00(10, 10);
    EXPECT_EQ(ICDR00(10, 1), kNwr);
    EXPECT_EQ(B, kNwr - 3);
    EXPECT_EQ(L, 10 * 4 + 11);
    // With B = 61 and L = 51, K is 79 / 61 = 1 and F0 is 61 * 2 + 1 = 123. The four accounts then
    // own the blocks at 123, 184, 245 and 306, and word L + 9 = 60 holds the next one, 367.
    const I8 K = (L + 30 - 2) / B;
    const I8 F0 = B * (K + 1) + 1;
    for (I8 i = 1; i <= 4; ++i) {
        EXPECT_EQ(ICDR00(10, 10 * i + 1), 1);
        EXPECT_EQ(ICDR00(10, 10 * i + 8), F0 + (i - 1) * B) << i;
    }
    EXPECT_EQ(ICDR00(10, L + 9), F0 + 4 * B);
    for (I8 ia = 1; ia <= 30; ++ia) {
        // Word L + 9 belongs to array 10 itself and was checked above with its own value.
        if (ia != 10) {
            EXPECT_EQ(ICDR00(10, L + ia - 1), 1);
        }
    }
}

TEST_F(AccountTest, ReservationEdgeCases) {
    open_new(1);
    I8 f = 1;
    // One 4-byte word takes one sector and an odd pointer.
    const I8 p = IAMS03(f, 1);
    EXPECT_EQ(p % 2, 1);
    EXPECT_EQ((p + 1) / 2, kNwr + 1);
    REMS03(1, p, 1);
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_EQ(read_account(1).IPL1, kNwr + 1);  // releasing the last area lowers IPL1
    REMS03(1, p, 1);
    EXPECT_EQ(dhs().IERR, 1);
    dhs().IERR = 0;

    // The current free area of exactly S words is taken whole, then refilled
    // from the highest chain pair.
    I8 a[6];
    for (auto& v : a) {
        f = 1;
        v = IAMD03(f, 10);
    }
    REMI03(1, a[1], 10);  // current free area
    REMI03(1, a[3], 10);  // into the chain (current already holds one)
    ASSERT_EQ(dhs().IERR, 0);
    // After both releases the area at a[3] is the current one and the pair of a[1] stands in the
    // chain.
    AccountRecord acc = read_account(1);
    EXPECT_EQ(acc.IPSL1, a[3]);
    EXPECT_EQ(account_chain(1), (std::vector<Area>{{a[1], a[1] + 10}}));
    f = 1;
    EXPECT_EQ(IAMD03(f, 10), a[3]);
    acc = read_account(1);
    EXPECT_EQ(acc.IPSL1, a[1]);
    EXPECT_EQ(acc.IPSL2, a[1] + 10);
    EXPECT_TRUE(account_chain(1).empty());

    // With IPL1 below IPLU the first reservation returns IPLU and leaves the
    // gap as the current free area.
    acc = read_account(2);
    acc.flag = 1;
    acc.IPSL1 = acc.IPSL2 = 0;
    acc.IPL1 = 10;
    acc.IPLU = 65;
    acc.IPL2 = 5000;
    write_account(2, acc);
    f = 2;
    EXPECT_EQ(IAMD03(f, 4), 65);
    acc = read_account(2);
    EXPECT_EQ(acc.IPSL1, 10);
    EXPECT_EQ(acc.IPSL2, 65);
    EXPECT_EQ(acc.IPL1, 69);

    // A negative IFILE moves on at 80 % of the limit.
    acc = read_account(1);
    // The 20 four-byte words need 10 file words and 20 are left, so it is the threshold and not a
    // lack of room that moves the request to file 2.
    acc.IPL2 = acc.IPL1 + 20;
    acc.IPSL1 = acc.IPSL2 = 0;
    write_account(1, acc);
    f = -1;
    const I8 moved = IAMS03(f, 2 * 10);
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_EQ(f, 2);  // the next file of the same sector length takes it
    EXPECT_GT(moved, 0);

    // No room at all gives -3 with the limit message.
    test::capture_lines();
    dhs().IPSWAL = 0;
    // A positive number keeps the request to file 1: it fails there although file 2 still has room
    // for 1000 words.
    f = 1;
    EXPECT_EQ(IAMD03(f, 1000), 0);
    EXPECT_EQ(dhs().IERR, -3);
    EXPECT_TRUE(test::has_line(" *** Error in DHS file area allocation."));
    EXPECT_TRUE(test::has_line("Dump of allocation account of file"));
    dhs().IERR = 0;
    I8 bad = 9;
    EXPECT_EQ(IAMD03(bad, 1), 0);
    EXPECT_EQ(dhs().IERR, -2);
}

TEST_F(AccountTest, OpeningEdgeCases) {
    open_new(2);
    I8 len = 1000;
    I8 ip = 2 * kNwr - 40;
    ALMD03(2, kNwr, 1, len, "NEW", ip);
    ASSERT_EQ(dhs().IERR, 0);
    AccountRecord a = read_account(2);
    EXPECT_EQ(a.flag, 1);
    EXPECT_EQ(a.IPL1, kNwr + 1);
    EXPECT_EQ(a.IPLU, kNwr + 1);
    // IPL2 is exclusive, one past the length of 1000 words.
    EXPECT_EQ(a.IPL2, 1001);

    ip = 1;
    // A refused status must leave the account as it was, so its values are kept for comparison.
    const AccountRecord before = read_account(2);
    ALMD03(2, kNwr, 1, len, "OLDD", ip);
    EXPECT_EQ(dhs().IERR, -2);
    EXPECT_TRUE(test::has_line("UNKNOWN FILE STATUS KEYWORD:"));
    dhs().IERR = 0;
    EXPECT_EQ(read_account(2).IPRFI, before.IPRFI);
    EXPECT_EQ(read_account(2).IPL2, before.IPL2);

    // SCRATCH at pointer 1 writes its record behind an identification record.
    open_new(3);
    ip = 1;
    len = 5000;
    ALMD03(3, kNwr, 1, len, "SCRATCH", ip);
    ASSERT_EQ(dhs().IERR, 0);
    HeaderRecord rec;
    // The identification record takes ten 4-byte words, so the next record starts at pointer 11,
    // which the account keeps in ISAV.
    ASSERT_EQ(read_header_record(3, 11, rec), 0);
    EXPECT_EQ(rec.name, "ALLOCATE");
    EXPECT_EQ(read_account(3).flag, 2);
    EXPECT_EQ(read_account(3).ISAV, 11);

    // An old file without "ALLOCATE" record has no account.
    const std::string plain = dir + "/plain.dat";
    {
        std::vector<unsigned char> b;
        test::put_le32(b, 2051);
        test::put_text(b, "TIRM");
        test::put_text(b, "AX  ");
        for (std::uint32_t v : {7u, 0u, 2u, 1u, static_cast<std::uint32_t>(kNwr + 10), 0u, 0u}) test::put_le32(b, v);
        test::put_le32(b, 2051);
        test::put_text(b, "IEND");
        test::put_text(b, "    ");
        for (int i = 0; i < 5; ++i) test::put_le32(b, i == 0 ? 5 : 0);
        // Pads the file to the 74 words, kNwr + 10, that its first record also carries.
        b.resize(8 * (kNwr + 10), 0);
        test::write_bytes(plain, b);
    }
    I8 nws = 1;
    std::string status = "OLD";
    MAOP02(4, nws, 15, plain, status);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(read_account(4).flag, 0);
    I8 f = 4;
    EXPECT_EQ(IAMD03(f, 1), 0);
    EXPECT_EQ(dhs().IERR, -3);
}

// Collects the block positions of a file's chain: IPRFI gives the first, and the first word of
// each block in array 10 gives the next, until a link is 0 or less.
std::set<I8> chain_blocks(I8 f) {
    std::set<I8> blocks;
    I8 b = read_account(f).IPRFI;
    while (b > 0 && blocks.size() < 100) {
        blocks.insert(b);
        b = ICDR00(10, b);
    }
    return blocks;
}

TEST_F(AccountTest, ChainsOfTwoFilesNeverShareABlock) {
    open_new(1);
    open_new(2);
    std::vector<I8> p1, p2;
    // Reserving and releasing in turn on both files makes their chains grow side by side in the
    // same array.
    for (int i = 0; i < 140; ++i) {
        I8 f = 1;
        p1.push_back(IAMD03(f, 1));
        f = 2;
        p2.push_back(IAMD03(f, 1));
    }
    // Only every second word is released, so each free area lies between reserved ones and cannot
    // merge. That gives 69 areas per file: one is current and 68 are in the chain, too many for
    // one block of 61 words.
    for (int i = 0; i < 138; i += 2) {
        REMI03(1, p1[static_cast<std::size_t>(i)], 1);
        REMI03(2, p2[static_cast<std::size_t>(i)], 1);
        ASSERT_EQ(dhs().IERR, 0);
    }
    const auto b1 = chain_blocks(1), b2 = chain_blocks(2);
    EXPECT_GE(b1.size(), 2u);
    EXPECT_GE(b2.size(), 2u);
    const I8 B = ICDR00(10, 2);
    for (I8 x : b1)
        for (I8 y : b2) EXPECT_TRUE(x + B <= y || y + B <= x) << x << " " << y;
    EXPECT_EQ(account_chain(1).size(), 68u);
}

TEST_F(AccountTest, ReopenedFileReservesAboveItsData) {
    open_new(1);
    I8 f = 1;
    const I8 p = IAMD03(f, 300);
    std::vector<I8> data(300, 77);
    // The transfers get a working copy of the pointer, so p still names the start of the data for
    // the later checks.
    I8 q = p;
    MAWI02(1, q, 300, data);
    ASSERT_EQ(dhs().IERR, 0);
    MDCL02(1);
    ASSERT_EQ(dhs().IERR, 0);
    I8 nws = 1;
    std::string status = "OLD";
    MAOP02(1, nws, 12, dir + "/acc1.VQN", status);
    ASSERT_EQ(dhs().IERR, 0);
    f = 1;
    const I8 fresh = IAMD03(f, 10);
    // The reopened account must count the 300 stored words as taken; a lower pointer would let new
    // data overwrite them.
    EXPECT_GE(fresh, p + 300);
    std::vector<I8> back(300);
    q = p;
    MARI02(1, q, 300, back);
    EXPECT_EQ(back, data);
}

TEST_F(AccountTest, DumpListsTheFreeAreas) {
    open_new(1);
    I8 a[4];
    for (auto& v : a) {
        I8 f = 1;
        v = IAMD03(f, 5);
    }
    // The areas at a[1] and a[3] stay reserved, so the two released ones cannot join each other or
    // the tail, and the dump has separate free areas to list.
    REMI03(1, a[0], 5);
    REMI03(1, a[2], 5);
    test::capture_lines();
    DHSDMP(1);
    EXPECT_TRUE(test::has_line("Dump of allocation account of file   1"));
    EXPECT_TRUE(test::has_line("Internal free areas:   START      LENGTH    DISTANCE"));
    EXPECT_TRUE(test::has_line("Internal free areas total length:"));
    // Starts a fresh capture, so that the lines of the first dump cannot satisfy the check of the
    // second.
    test::capture_lines();
    DHSDMP(3);
    EXPECT_TRUE(test::has_line("Main parameters:"));
}

}  // namespace
}  // namespace kalbro::files
