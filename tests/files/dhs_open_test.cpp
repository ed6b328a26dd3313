// Opening of the data handling system, the CD arrays, the flush and trace
// services.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/allocation.h"
#include "files/buffer_pool.h"
#include "files/cd_array.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

// Fills the version fields with fixed text so that the lines printed by OPEN00 can be compared
// word for word. It writes name, version and date; the other three fields keep what the caller put
// there.
void banner(std::span<char> name, std::span<char>, std::span<char> version, std::span<char>, std::span<char>,
            std::span<char> date) {
    auto put = [](std::span<char> f, std::string_view t) {
        for (std::size_t i = 0; i < f.size(); ++i) f[i] = i < t.size() ? t[i] : ' ';
    };
    put(name, "TIRMAXD");
    put(version, "4.1-1");
    put(date, "31-DEC-2026");
}

class OpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_system();
        DhsServices s = Services();
        s.TIRMAXD = &banner;
        InstallDhsServices(s);
        dhs().NWR = 64;
        dhs().LENGT = 5000;
    }
    // OPEN00 takes the block size by reference: 0 goes in and NWR comes back, so nwr_out holds the
    // size in use. mmdfu gives one unit per MD file, with 0 for a file that stays closed, and
    // mcdfu the units of the master file and the CD file.
    void open(I8 ncda, I8 nmdf, std::vector<I8> mmdfu, std::vector<I8> mcdfu, I8 nwr = 0) {
        std::vector<I8> none;
        std::vector<I8> mnws(static_cast<std::size_t>(nmdf), 1);
        nwr_out = nwr;
        OPEN00(ncda, nmdf, 0, nwr_out, none, mnws, mcdfu, mmdfu, none);
    }
    I8 nwr_out = 0;
};

bool prime_by_trial(I8 h) {
    if (h < 2) return false;
    for (I8 d = 2; d * d <= h; ++d)
        if (h % d == 0) return false;
    return true;
}

TEST(HashTableSize, IsTheSmallestPrimeAboveThreeNPlusOne) {
    for (I8 nx : {0, 3, 10}) {
        for (I8 n = 3; n <= 3000; ++n) {
            // 3 * (n + nx) + 1 itself does not count, so the search begins one higher: n = 4 with
            // nx = 0 starts at 14 and ends at 17.
            I8 want = 3 * (n + nx) + 2;
            while (!prime_by_trial(want)) ++want;
            ASSERT_EQ(hash_table_size(n, nx), want) << n << " " << nx;
        }
    }
}

TEST_F(OpeningTest, ControlInformationWithoutCdArrays) {
    dhs().IPSWMD = dhs().IPSWCD = dhs().IPSWSA = -1;
    open(0, 0, {}, {0, 0});
    ASSERT_EQ(dhs().IERR, 0);
    const std::vector<std::string> want = {
        "1    CONTROL INFORMATION FROM TIRMAX DATA HANDLING SYSTEM.",
        "     *****************************************************",
        "",
        "     Subroutine library version : TIRMAX 4.1-1  /31-DEC-2026/DP ",
        "",
        " HASHING TABLE WITH      211 ENTRIES AT INDEX       3",
        " BUFFER AREA=      4781 BUFFER SIZE=    64 NUMBER OF BUFFERS=    66",
    };
    EXPECT_EQ(test::lines_on(6), want);
    // A buffer takes more than its 64 data words: the count fits 72 words each, as 66 * 72 = 4752
    // lies within 4781 and 67 would need 4824.
    EXPECT_EQ(dhs().NBUF, 66);
    EXPECT_EQ(nwr_out, 64);
}

TEST_F(OpeningTest, ControlInformationWithCdArrays) {
    dhs().IPSWMD = dhs().IPSWSA = -1;
    open(30, 0, {}, {10, 11});
    ASSERT_EQ(dhs().IERR, 0);
    // With 30 CD arrays the hashing table begins at index 161 instead of 3. That takes 158 words,
    // the shorter table gives 14 back, and the buffer area shrinks by 144 to 4637, which costs two
    // buffers.
    const std::vector<std::string> want = {
        "1    CONTROL INFORMATION FROM TIRMAX DATA HANDLING SYSTEM.",
        "     *****************************************************",
        "",
        "     Subroutine library version : TIRMAX 4.1-1  /31-DEC-2026/DP ",
        "",
        "     MASTER-FILE AND CD-FILE OPENED ON UNITS  10 AND  11 FOR  30 CD-ARRAYS WITH BLOCKSIZE     64",
        " HASHING TABLE WITH      197 ENTRIES AT INDEX     161",
        " BUFFER AREA=      4637 BUFFER SIZE=    64 NUMBER OF BUFFERS=    64",
        "     ALLOCATION ACCOUNT OPENED FOR  30 CD-ARRAYS",
        "",
        "",
    };
    EXPECT_EQ(test::lines_on(6), want);
    // Later lines go to unit 7.
    I8 seven = 7;
    IDHS00("IW", seven, 1);
    test::capture_lines();
    open(0, 0, {}, {0, 0});
    EXPECT_TRUE(test::lines_on(6).empty());
    EXPECT_EQ(test::lines_on(7).size(), 7u);
}

TEST_F(OpeningTest, ArgumentChecks) {
    // 201 is one above the largest number of CD arrays. IERR is not cleared between these calls,
    // so an opening that succeeds after a failure must set it to 0 itself.
    open(201, 0, {}, {0, 0});
    EXPECT_EQ(dhs().IERR, -2);
    EXPECT_TRUE(test::has_line(" *** ERROR RETURN FROM OPEN00 ***"));
    EXPECT_TRUE(test::has_line("ERROR FLAG =    -2"));
    EXPECT_TRUE(test::has_line("ENTERING OPEN00 : NCDA= 201"));
    dhs().LENGT = 40000;
    open(200, 0, {}, {0, 0});
    EXPECT_EQ(dhs().IERR, 0);
    dhs().IPSWAL = dhs().IPSWMD = dhs().IPSWCD = -1;
    // With an MD file, 9 CD arrays are refused and 10 accepted; 0 passes too, as a later call
    // shows.
    open(9, 1, {12}, {10, 11});
    EXPECT_EQ(dhs().IERR, -2);
    open(10, 1, {12}, {10, 11});
    EXPECT_EQ(dhs().IERR, 0);
    open(0, 26, std::vector<I8>(26, 0), {0, 0});
    EXPECT_EQ(dhs().IERR, -3);
    open(10, 0, {}, {-1, 11});
    EXPECT_EQ(dhs().IERR, -8);
    dhs().NWR = 1024;
    dhs().LENGT = 1000000;
    open(0, 1, {0}, {0, 0}, 1);
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_EQ(nwr_out, 1024);
    dhs().LENGT = 300;
    dhs().NWR = 64;
    open(0, 1, {0}, {0, 0});
    EXPECT_EQ(dhs().IERR, -1);  // too few buffers: the step fails
    dhs().LENGT = I8{1} << 61;  // no buffer area of that size: a failure, no crash
    open(0, 1, {0}, {0, 0});
    EXPECT_EQ(dhs().IERR, -1);
}

TEST_F(OpeningTest, PacketsAndQueries) {
    dhs().IPSWAL = dhs().IPSWMD = dhs().IPSWCD = -1;
    dhs().LENGT = 20000;
    open(10, 2, {12, 0}, {10, 11});
    ASSERT_EQ(dhs().IERR, 0);
    const I8 H1 = packet_head(1), H2 = packet_head(2);
    // 2001 joins integer width 2 and precision 1 as 1000 * 2 + 1, the values MDIP02 and MDPR02
    // return. The word at -4 is the file limit, which is 0 for the closed file 2.
    EXPECT_EQ(dhs().W(H1 - 6), 2001);
    EXPECT_EQ(dhs().W(H1 - 5), 1);
    EXPECT_EQ(dhs().W(H1 - 4), 137438952960);
    EXPECT_EQ(dhs().W(H1 - 3), 1);
    EXPECT_EQ(dhs().W(H1), 0);
    EXPECT_EQ(dhs().W(H2 - 8), -1);
    EXPECT_EQ(dhs().W(H2 - 6), 1);
    EXPECT_EQ(dhs().W(H2 - 4), 0);
    EXPECT_EQ(NWSI02(1), 1);
    EXPECT_EQ(NWSI02(2), 0);
    EXPECT_EQ(MDPR02(1), 1);
    EXPECT_EQ(MDIP02(1), 2);
    EXPECT_EQ(NWSI02(3), 0);
    EXPECT_EQ(dhs().IERR, -1);
    dhs().IERR = 0;
    // The work file carries its identification records.
    HeaderRecord rec;
    // W(H1) is the last written word, still 0. It is raised to one block for the two record reads
    // and then put back.
    dhs().W(H1) = 64;
    ASSERT_EQ(read_header_record(1, 1, rec), 0);
    EXPECT_EQ(rec.name, "SCRATCH");
    ASSERT_EQ(read_header_record(1, 11, rec), 0);
    EXPECT_EQ(rec.name, "ALLOCATE");
    dhs().W(H1) = 0;
    // MDCI02 fills integers.
    I8 nws = 1;
    std::string status = "NEW";
    MAOP02(1, nws, 12, test::temp_dir() + "/ci.dat", status);
    ASSERT_EQ(dhs().IERR, 0);
    I8 ip = 200;
    MDCI02(1, ip, 2500, 7);
    EXPECT_EQ(ip, 2700);
    std::vector<I8> back(2500);
    ip = 200;
    MARI02(1, ip, 2500, back);
    EXPECT_EQ(std::count(back.begin(), back.end(), 7), 2500);
}

TEST_F(OpeningTest, CdArrays) {
    dhs().IPSWAL = dhs().IPSWMD = dhs().IPSWCD = -1;
    dhs().LENGT = 20000;
    open(12, 0, {}, {10, 11});
    ASSERT_EQ(dhs().IERR, 0);
    const I8 per = 64 - 3;
    // Across a block boundary.
    const I8 vals[3] = {1, 2, 3};
    // A block holds 61 elements, so 60 and 61 fill the first one and 62 opens the second; ip ends
    // at 63.
    I8 ip = per - 1;
    NCDW01(3, ip, 3, vals);
    EXPECT_EQ(ip, per + 2);
    I8 back[3] = {};
    ip = per - 1;
    NCDR01(3, ip, 3, back);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(ICDR00(3, per + 1), 3);
    // Reading past the written extent fails, writing there works.
    ip = per + 2;
    NCDR01(3, ip, 1, back);
    EXPECT_EQ(dhs().IERR, -3);
    EXPECT_TRUE(test::has_line("*** Attempt to read outside written data."));
    dhs().IERR = 0;
    ip = per + 2;
    NCDW01(3, ip, 1, vals);
    EXPECT_EQ(dhs().IERR, 0);
    ip = 5;
    NCDR01(3, ip, 0, back);
    EXPECT_EQ(ip, 5);
    // CDAC01 writes in pieces of 300.
    dhs().IPSWCD = 2;
    test::capture_lines();
    ip = 1;
    CDAC01(4, ip, 301, 9);
    EXPECT_EQ(ip, 302);
    EXPECT_EQ(test::count_lines("ENTERING NCDW01"), 2);
    dhs().IPSWCD = -1;
    EXPECT_EQ(ICDR00(4, 301), 9);
    // RECD03 moves the first free element back only for the top record.
    I8 a = IACD03(5, 10), b = IACD03(5, 20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 11);
    RECD03(5, a, 10);
    EXPECT_EQ(IACD03(5, 0), 31);
    RECD03(5, b, 20);
    EXPECT_EQ(IACD03(5, 0), 11);
    RECD03(5, b, 25);
    EXPECT_EQ(dhs().IERR, -3);
    EXPECT_TRUE(test::has_line("FIRST FREE ELEMENT IN CD-ARRAY:"));
    dhs().IERR = 0;
    EXPECT_GT(CDSP03(5, 1), 1000000);
    NCDR01(13, ip, 1, back);
    EXPECT_EQ(dhs().IERR, -2);
}

TEST_F(OpeningTest, FlushAndTrace) {
    dhs().IPSWAL = dhs().IPSWMD = dhs().IPSWCD = -1;
    dhs().LENGT = 20000;
    open(10, 1, {12}, {10, 11});
    FLSH02(0);
    EXPECT_EQ(dhs().IERR, -1);
    dhs().IERR = 0;
    FLSH02(2);
    EXPECT_EQ(dhs().IERR, -1);
    dhs().IERR = 0;
    // The trace heading comes before lines 1, 26, 51.
    dhs().IPSWMD = 3;
    test::capture_lines();
    // IOTR02 takes what it prints from the shared transfer record, so the test fills it by hand.
    // Sixty lines and three headings make 63, and the second heading has index 26, after one
    // heading and 25 lines.
    transfer_record().operation = 2;
    transfer_record().INDX = packet_head(1);
    for (int i = 0; i < 60; ++i) IOTR02(1);
    EXPECT_EQ(test::count_lines(" TEXT OP UNIT INDX"), 3);
    EXPECT_EQ(test::captured().size(), 63u);
    EXPECT_EQ(test::captured()[26].text.substr(0, 10), " TEXT OP U");
    // At level 2 the tallies grow, no line is written.
    dhs().IPSWMD = 2;
    test::capture_lines();
    const I8 before = transfer_record().calls[1];
    IOTR02(1);
    EXPECT_TRUE(test::captured().empty());
    EXPECT_EQ(transfer_record().calls[1], before + 1);
}

TEST_F(OpeningTest, FlushKeepsTheChainOrder) {
    dhs().IPSWAL = dhs().IPSWMD = dhs().IPSWCD = -1;
    dhs().LENGT = 20000;
    open(10, 1, {12}, {10, 11});
    I8 nws = 1;
    std::string status = "NEW";
    MAOP02(1, nws, 12, test::temp_dir() + "/f.dat", status);
    std::vector<std::int32_t> w(400, 3);
    // Pointer 129 counts 4-byte words and means file word 65. The 400 values fill words 65 to 264,
    // which touch four blocks of 64, so the chain has several buffers to keep in order.
    I8 p = 129;
    MAWS02(1, p, 400, w);
    const I8 H = packet_head(1);
    std::vector<I8> order;
    // The chain is a ring through the packet head: it ends where it began, and a head linked to
    // itself means an empty chain.
    for (I8 n = link_fwd(H); n != H; n = link_fwd(n)) order.push_back(n);
    FLSH02(1);
    ASSERT_EQ(dhs().IERR, 0);
    std::vector<I8> after;
    for (I8 n = link_fwd(H); n != H; n = link_fwd(n)) {
        after.push_back(n);
        // Flushed buffers stay in the chain, marked by a negative word n + 1; CLOS02 below then
        // empties chain and hash table.
        EXPECT_LT(dhs().W(n + 1), 0);
    }
    EXPECT_EQ(after, order);
    CLOS02();
    EXPECT_EQ(link_fwd(H), H);
    EXPECT_EQ(dhs().clock, 1);
    for (I8 e = 0; e < hash_count(); ++e) EXPECT_EQ(hash_entry(e), 0);
}

}  // namespace
}  // namespace kalbro::files
