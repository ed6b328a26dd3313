// The layer as the program runs it: the toolkit opening, a results file
// written in one process and read back in the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <fstream>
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

constexpr I8 kNwr = 64;

// The sizes must be set between the reset and the opening, because the opening reads them. Blocks
// of 64 words let a few elements cross a block boundary.
void open_system() {
    test::reset_system();
    dhs().NWR = kNwr;
    dhs().LENGT = 20000;
    test::open_toolkit_system();
}

// The header chain of a new file, laid out word by word.
std::vector<std::uint32_t> expected_header(const std::string& path, const AccountRecord& acc, I8 last_written) {
    std::vector<std::uint32_t> w;
    // A text record starts with a count word, nw + 256 * chars, where nw includes that word. Eight
    // characters give nw = 7 / 4 + 2 = 3, so 2051, then two words of text. An empty text would
    // wrap the unsigned subtraction, so s needs at least one character.
    auto text = [&](std::string_view s) {
        std::string t(s);
        const std::uint32_t chars = static_cast<std::uint32_t>(t.size());
        const std::uint32_t nw = (chars - 1) / 4 + 2;
        w.push_back(nw + 256 * chars);
        t.resize(4 * (nw - 1), ' ');
        for (std::size_t i = 0; i < t.size(); i += 4) {
            std::vector<unsigned char> b;
            test::put_text(b, t.substr(i, 4));
            w.push_back(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
        }
    };
    text("TIRMAX  ");
    // 7 counts the data words including itself; the last written word follows as low half and high
    // half.
    for (std::uint32_t v : {7u, 0u, 2u, 1u, static_cast<std::uint32_t>(last_written),
                            static_cast<std::uint32_t>(static_cast<std::uint64_t>(last_written) >> 32), 0u})
        w.push_back(v);
    text("FILENAME");
    text(path);
    text("ALLOCATE");
    // 21 is this word plus ten 8-byte entries of two words each.
    w.push_back(21);
    const I8 e[10] = {acc.flag, acc.ISAV, acc.IPSL1, acc.IPSL2, acc.IPL1, acc.IPL2, acc.IPLU, acc.IPRFI, 0, 0};
    for (I8 v : e) {
        w.push_back(static_cast<std::uint32_t>(v));
        w.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    text("IEND    ");
    for (std::uint32_t v : {5u, 0u, 0u, 0u, 0u}) w.push_back(v);
    return w;
}

std::vector<std::int32_t> halves(int n, int seed) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    // Each value depends on seed and position, so a shifted or swapped read shows up: seed 1 gives
    // 997, 1004, 1011.
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = seed * 1000 + i * 7 - 3;
    return v;
}

TEST(EndToEnd, WriteInOneProcessReadInTheNext) {
    const std::string dir = test::temp_dir();
    const std::string path = dir + "/model.VQN";
    const std::string facts = dir + "/facts.txt";

    // The writer runs in a child so that the parent, which has not opened the system yet, can get
    // the data from the file alone. A failed gtest check in the child would not reach the parent,
    // so the child counts failures and hands the count over.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        auto check = [&](bool ok) { failures += ok ? 0 : 1; };
        open_system();
        check(dhs().IERR == 0);
        I8 nws = 1;
        std::string status = "NEW";
        MAOP02(1, nws, 12, path, status);
        // A new file answers EMPTY, and the request 1 comes back as the block size 64.
        check(dhs().IERR == 0 && status == "EMPTY" && nws == kNwr);
        // The header must leave the buffers before the file's bytes are compared.
        FLSH02(1);
        check(dhs().IERR == 0);
        // 1. The bytes of the header chain.
        const auto bytes = test::file_bytes(path);
        const auto want = expected_header(path, read_account(1), dhs().W(packet_head(1)));
        check(bytes.size() >= 4 * want.size());
        for (std::size_t i = 0; i < want.size() && 4 * i + 3 < bytes.size(); ++i) {
            const std::uint32_t got = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                                      (static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24);
            check(got == want[i]);
        }
        // 2. Reservations and writes of each kind.
        I8 f = 1;
        // The start pointers are kept apart from p, which a transfer moves past its data; the
        // reading process needs them.
        const I8 ps = IAMS03(f, 11);
        const auto a = halves(11, 1);
        I8 p = ps;
        MAWS02(1, p, 11, a);
        f = 1;
        const I8 pd = IAMD03(f, 5);
        const double d[5] = {1.5, -2.25, 3.0e10, 0.0, 7.125};
        p = pd;
        MAWD02(1, p, 5, d);
        f = 1;
        const I8 pi = IAMI03(f, 7);
        // Values beyond 32 bits and the largest 64-bit integer show that both halves are stored.
        const I8 ints[7] = {1, -1, 1LL << 40, -(1LL << 40), 0, 42, 9223372036854775807LL};
        p = pi;
        MAWI02(1, p, 7, ints);
        const I8 cd[3] = {101, 102, 103};
        // Elements 60 and 61 end the first block of 61 and 62 starts the second, hence two block
        // addresses.
        I8 e = kNwr - 4;
        NCDW01(5, e, 3, cd);
        I8 back[3] = {};
        e = kNwr - 4;
        NCDR01(5, e, 3, back);
        check(back[0] == 101 && back[1] == 102 && back[2] == 103);
        check(cd_block_address(5, 0) >= 0 && cd_block_address(5, 1) >= 0 &&
              cd_block_address(5, 0) != cd_block_address(5, 1));
        FLSH02(1);
        check(dhs().IERR == 0);
        const AccountRecord acc = read_account(1);
        std::ofstream out(facts);
        out << ps << ' ' << pd << ' ' << pi << ' ' << acc.IPL1 << ' ' << acc.IPSL1 << ' ' << acc.IPSL2 << ' '
            << MDPR02(1) << ' ' << MDIP02(1) << ' ' << failures << '\n';
        // _exit does not flush C++ streams, so the facts must be closed before it; likewise FLSH02
        // above has to write the buffers, as CLOS02 is not called.
        out.close();
        // 3. The process ends without CLOS02.
        ::_exit(failures == 0 ? 0 : 1);
    }
    int wstatus = 0;
    ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFEXITED(wstatus));
    std::ifstream in(facts);
    // If the file is missing, the extraction leaves the variables alone, so failures stays -1 and
    // the check below stops the test.
    I8 ps = 0, pd = 0, pi = 0, ipl1 = 0, ipsl1 = 0, ipsl2 = 0, prec = 0, width = 0, failures = -1;
    in >> ps >> pd >> pi >> ipl1 >> ipsl1 >> ipsl2 >> prec >> width >> failures;
    ASSERT_EQ(failures, 0) << "checks failed in the writing process";
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    EXPECT_EQ(prec, 1);
    EXPECT_EQ(width, 2);

    // 4. A new process opens the system and the file OLD.
    open_system();
    ASSERT_EQ(dhs().IERR, 0);
    I8 nws = 1;
    std::string status = "OLD";
    MAOP02(1, nws, 12, path, status);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(status, "OLD");
    EXPECT_EQ(MDPR02(1), prec);
    EXPECT_EQ(MDIP02(1), width);
    std::vector<std::int32_t> a(11);
    I8 p = ps;
    MARS02(1, p, 11, a);
    EXPECT_EQ(a, halves(11, 1));
    EXPECT_EQ(p, ps + 11);
    double d[5] = {};
    p = pd;
    MARD02(1, p, 5, d);
    EXPECT_EQ(d[0], 1.5);
    EXPECT_EQ(d[1], -2.25);
    EXPECT_EQ(d[2], 3.0e10);
    EXPECT_EQ(d[4], 7.125);
    I8 ints[7] = {};
    p = pi;
    MARI02(1, p, 7, ints);
    EXPECT_EQ(ints[2], 1LL << 40);
    EXPECT_EQ(ints[3], -(1LL << 40));
    EXPECT_EQ(ints[6], 9223372036854775807LL);
    const AccountRecord acc = read_account(1);
    EXPECT_EQ(acc.IPL1, ipl1);
    EXPECT_EQ(acc.IPSL1, ipsl1);
    EXPECT_EQ(acc.IPSL2, ipsl2);
    // A new reservation lies above the old data.
    I8 f = 1;
    const I8 fresh = IAMS03(f, 4);
    EXPECT_EQ(dhs().IERR, 0);
    // IAMS03 counts in 4-byte words and IPL1 in 8-byte words; (fresh + 1) / 2 converts, as
    // pointers 129 and 130 both lie in word 65.
    EXPECT_GE((fresh + 1) / 2, ipl1);

    // 5. READ refuses reservations and writes; a second open of a number fails.
    nws = 1;
    status = "READ";
    MAOP02(2, nws, 13, path, status);
    ASSERT_EQ(dhs().IERR, 0);
    f = 2;
    EXPECT_EQ(IAMS03(f, 4), 0);
    EXPECT_EQ(dhs().IERR, -319);
    dhs().IERR = 0;
    p = ps;
    MAWS02(2, p, 2, a);
    EXPECT_EQ(dhs().IERR, -219);
    dhs().IERR = 0;
    p = ps;
    MARS02(2, p, 11, a);
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_EQ(a, halves(11, 1));
    // Number 1 is still open from step 4, so the same call fails now.
    nws = 1;
    status = "OLD";
    MAOP02(1, nws, 12, path, status);
    EXPECT_EQ(dhs().IERR, -208);
    if (HasFailure()) test::dump_lines();
}

TEST(EndToEnd, NewCloseOldKeepsPrecisionWords) {
    open_system();
    const std::string path = test::temp_dir() + "/p.VQN";
    for (I8 niprl : {1, 2}) {
        // NIPRL becomes the precision of the new file, so it is set before MAOP02; the integer
        // width stays 2 in both rounds.
        dhs().NIPRL = niprl;
        I8 nws = 1;
        std::string status = "NEW";
        std::remove(path.c_str());
        MAOP02(3, nws, 14, path, status);
        ASSERT_EQ(dhs().IERR, 0);
        const I8 prec = MDPR02(3), width = MDIP02(3);
        EXPECT_EQ(prec, niprl);
        EXPECT_EQ(width, 2);
        MDCL02(3);
        ASSERT_EQ(dhs().IERR, 0);
        EXPECT_EQ(dhs().W(packet_head(3) - 4), 0);
        status = "OLD";
        MAOP02(3, nws, 14, path, status);
        ASSERT_EQ(dhs().IERR, 0);
        // No data was written, so even OLD answers EMPTY.
        EXPECT_EQ(status, "EMPTY");
        EXPECT_EQ(MDPR02(3), prec);
        EXPECT_EQ(MDIP02(3), width);
        MDCL02(3);
    }
}

}  // namespace
}  // namespace kalbro::files
