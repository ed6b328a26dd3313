// Opening MD files: byte-swapped results files, damaged header chains,
// refused extension names and the other damaged-input cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/allocation.h"
#include "files/cio.h"
#include "files/dhs_open.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

constexpr I8 kNwr = 64;

class OpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_system();
        dhs().NWR = kNwr;
        dhs().LENGT = 30000;
        test::open_toolkit_system();
        ASSERT_EQ(dhs().IERR, 0);
        dir = test::temp_dir();
    }
    // File f goes on unit 11 + f, so 1 and 2 use units 12 and 13. MAOP02 writes the outcome into
    // status, so callers set the keyword again before another open; nws is a copy, and a changed
    // value is lost here.
    I8 open(I8 f, const std::string& path, std::string& status, I8 nws = 1) {
        MAOP02(f, nws, 11 + f, path, status);
        return dhs().IERR;
    }
    std::string dir;
};

using Bytes = std::vector<unsigned char>;

// A header record in 4-byte words; numbers big-endian when `swapped`.
void record(Bytes& b, std::string_view name8, const std::vector<std::uint32_t>& data, bool swapped) {
    // Numbers are swapped but text is not: the bytes of a name keep their order in both forms. The
    // count word is 3 + 256 * 8 = 2051, three words including itself and eight characters, so
    // name8 must be padded to eight.
    auto num = [&](std::uint32_t v) { swapped ? test::put_be32(b, v) : test::put_le32(b, v); };
    num(3 + 256 * 8);
    test::put_text(b, name8.substr(0, 4));
    test::put_text(b, name8.substr(4, 4));
    for (std::uint32_t v : data) num(v);
}

Bytes results_file(bool swapped, std::uint32_t last_written) {
    Bytes b;
    // The two records take 10 and 8 words of 4 bytes, and the padding fills the header's block up
    // to 512 bytes. Data then starts at file word 65.
    record(b, "TIRMAX  ", {7, 0, 2, 1, last_written, 0, 0}, swapped);
    record(b, "IEND    ", {5, 0, 0, 0, 0}, swapped);
    b.resize(8 * 64, 0);
    // 4-byte words from pointer 129 (file word 65), then an 8-byte value at file word 70.
    for (std::uint32_t v : {11u, 0xFFFFFFFEu, 0x01020304u}) swapped ? test::put_be32(b, v) : test::put_le32(b, v);
    // Words 1 to 69 are filled, so the 8-byte value becomes word 70; it is pushed highest byte
    // first when swapped.
    b.resize(8 * 69, 0);
    const std::uint64_t value = std::bit_cast<std::uint64_t>(-1234.5e-3);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(value >> (8 * (swapped ? 7 - i : i))));
    b.resize(8 * last_written, 0);
    return b;
}

TEST_F(OpenTest, SwappedResultsFileIsReadOnly) {
    const std::string path = dir + "/swapped.VQN";
    test::write_bytes(path, results_file(true, 80));
    std::string status = "OLD";
    test::capture_lines();
    ASSERT_EQ(open(1, path, status), 0);
    EXPECT_TRUE(test::has_line(" File is swapped, only read access is allowed."));
    EXPECT_TRUE(test::has_line("Only Reading is allowed from existing file"));
    // The sign of the file limit marks the mode: negative for a swapped file, positive for a
    // native one. SWAPMD with 0 reports the same as 2 or -2.
    EXPECT_LT(dhs().W(packet_head(1) - 4), 0);
    EXPECT_EQ(SWAPMD(0, packet_head(1) - 18), 2);
    EXPECT_EQ(MDPR02(1), 1);
    EXPECT_EQ(MDIP02(1), 2);
    EXPECT_EQ(dhs().W(packet_head(1)), 80);
    std::int32_t w[3] = {};
    // MARS02 counts in 4-byte words, so 129 is file word 65; MARD02 below counts in 8-byte words
    // and takes 70 directly.
    I8 p = 129;
    MARS02(1, p, 3, w);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(w[0], 11);
    EXPECT_EQ(w[1], -2);
    EXPECT_EQ(w[2], 0x01020304);
    double d = 0;
    p = 70;
    MARD02(1, p, 1, std::span<double>(&d, 1));
    EXPECT_EQ(d, -1234.5e-3);
    p = 129;
    MAWS02(1, p, 1, w);
    EXPECT_EQ(dhs().IERR, -219);
    dhs().IERR = 0;
    I8 f = 1;
    EXPECT_EQ(IAMS03(f, 2), 0);
    EXPECT_NE(dhs().IERR, 0);
}

TEST_F(OpenTest, NativeResultsFileReadsTheSame) {
    const std::string path = dir + "/native.VQN";
    test::write_bytes(path, results_file(false, 80));
    std::string status = "OLD";
    ASSERT_EQ(open(1, path, status), 0);
    EXPECT_EQ(SWAPMD(0, packet_head(1) - 18), -2);
    EXPECT_GT(dhs().W(packet_head(1) - 4), 0);
    std::int32_t w[3] = {};
    I8 p = 129;
    MARS02(1, p, 3, w);
    EXPECT_EQ(w[1], -2);
    double d = 0;
    p = 70;
    MARD02(1, p, 1, std::span<double>(&d, 1));
    EXPECT_EQ(d, -1234.5e-3);
}

TEST_F(OpenTest, EightByteHeaderFormIsDetected) {
    const std::string path = dir + "/eight.VQN";
    Bytes b;
    // The bytes 00 00 00 00 00 00 08 03 are the count 2051 as a big-endian 8-byte number, so the
    // name begins at byte 8 instead of byte 4.
    for (int i = 0; i < 6; ++i) b.push_back(0);
    b.push_back(0x08);
    b.push_back(0x03);
    test::put_text(b, "TIRM");
    test::put_text(b, "    ");
    b.resize(8 * 64, 0);
    test::write_bytes(path, b);
    std::string status = "OLD";
    test::capture_lines();
    ASSERT_EQ(open(1, path, status), 0);
    EXPECT_TRUE(test::has_line(" File is swapped, only read access is allowed."));
    EXPECT_LT(dhs().W(packet_head(1) - 4), 0);
    // READ asks for no writing anyway, so the second open finds the same swapped mode but prints
    // no message.
    MDCL02(1);
    status = "READ";
    test::capture_lines();
    ASSERT_EQ(open(1, path, status), 0);
    EXPECT_FALSE(test::has_line("only read access"));
    EXPECT_EQ(SWAPMD(0, packet_head(1) - 18), 2);
}

TEST_F(OpenTest, ThresholdBetweenNativeAndSwapped) {
    struct Case {
        bool eight;
        std::uint64_t first;
        I8 mode;
    };
    // A first number of 65535 still counts as native and 65536 as swapped, in both the 4-byte and
    // the 8-byte form. A native count word is small, 2051 for an eight-character name, while the
    // same four bytes reversed give 50855936.
    const Case cases[] = {{false, 65535, -2}, {false, 65536, 2}, {true, 65535, -2}, {true, 65536, 2}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = dir + "/t" + std::to_string(n++) + ".vqn";
        Bytes b;
        if (c.eight) {
            for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(c.first >> (8 * i)));
            test::put_text(b, "TIRM");
            test::put_text(b, "    ");
        } else {
            test::put_le32(b, static_cast<std::uint32_t>(c.first));
            test::put_text(b, "TIRM");
            test::put_text(b, "AX  ");
            test::put_le32(b, 0);
        }
        test::write_bytes(path, b);
        I8 maxlen = 0, istat = 6;
        ASSERT_EQ(ICAT00(1, 8, maxlen, 3, path, istat, 2), 0);
        EXPECT_EQ(SWAPMD(0, 1), c.mode) << n;
        EXPECT_EQ(istat, 3);  // READ keeps its status
        CIOCLS(1);
        istat = 2;
        ASSERT_EQ(ICAT00(1, 8, maxlen, 3, path, istat, 2), 0);
        EXPECT_EQ(istat, c.mode == 2 ? 6 : 3) << n;  // OLD of a swapped file
        CIOCLS(1);
    }
    // A name that is only ".VQN" is not tested.
    const auto cwd = std::filesystem::current_path();
    // The name passed must be exactly .VQN, so the test works inside the directory. The content
    // would count as swapped under a longer name, and -2 shows that it was not looked at. The
    // working directory belongs to the whole process and is put back at the end.
    std::filesystem::current_path(dir);
    Bytes b;
    test::put_le32(b, 65536);
    test::put_text(b, "TIRM");
    test::put_text(b, "AX  ");
    test::write_bytes(".VQN", b);
    I8 maxlen = 0, istat = 6;
    ASSERT_EQ(ICAT00(1, 8, maxlen, 3, ".VQN", istat, 2), 0);
    EXPECT_EQ(SWAPMD(0, 1), -2);
    CIOCLS(1);
    std::filesystem::current_path(cwd);
}

TEST_F(OpenTest, DamagedHeaderChainsEndTheOpen) {
    // A good file stays usable through every failure.
    const std::string good = dir + "/good.VQN";
    std::string status = "NEW";
    ASSERT_EQ(open(1, good, status), 0);
    I8 f = 1;
    const I8 p0 = IAMS03(f, 4);
    const std::int32_t data[4] = {9, 8, 7, 6};
    I8 p = p0;
    MAWS02(1, p, 4, data);
    ASSERT_EQ(dhs().IERR, 0);

    struct Case {
        const char* what;
        std::vector<std::uint32_t> ident;
        std::uint32_t second_lc;
    };
    // The first three cases break the count of the first record: 0 would not advance, 0xFFFFFFFF
    // is -1 as a signed number, and 1000000000 leaps far past the file. secondbig does it one
    // record later. In past the last written word is 6, which is 12 words of 4 bytes, while the
    // second record runs from 11 to 18.
    const Case cases[] = {
        {"lc0", {0}, 5},
        {"lcneg", {0xFFFFFFFFu}, 5},
        {"lcbig", {1000000000u}, 5},
        {"secondbig", {7, 0, 2, 1, 64, 0, 0}, 1000000000u},
        {"past", {7, 0, 2, 1, 6, 0, 0}, 5},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.what + ".dat";
        Bytes b;
        record(b, "TIRMAX  ", c.ident, false);
        record(b, "RESULTS ", {c.second_lc, 0, 0, 0, 0}, false);
        record(b, "IEND    ", {5, 0, 0, 0, 0}, false);
        b.resize(8 * 64, 0);
        test::write_bytes(path, b);
        status = "OLD";
        test::capture_lines();
        EXPECT_LT(open(2, path, status), 0) << c.what;
        EXPECT_EQ(status, "ERROR") << c.what;
        EXPECT_TRUE(test::has_line("is damaged at word")) << c.what;
        EXPECT_TRUE(test::has_line(" *** ERROR RETURN FROM MAOP02 ***"));
        dhs().IERR = 0;
        MDCL02(2);
        dhs().IERR = 0;
        std::int32_t back[4] = {};
        p = p0;
        MARS02(1, p, 4, back);
        ASSERT_EQ(dhs().IERR, 0) << c.what;
        EXPECT_EQ(back[3], 6);
    }
}

TEST_F(OpenTest, ExtensionNamesFromTheFileAreChecked) {
    // An absolute path, a climb to the parent directory and a subdirectory are all refused with
    // -7.
    for (const char* name : {"/etc/x", "../x", "sub/x"}) {
        const std::string path = dir + "/ext.dat";
        Bytes b;
        record(b, "TIRMAX  ", {7, 0, 2, 1, 64, 0, 0}, false);
        std::string n = name;
        const std::uint32_t chars = static_cast<std::uint32_t>(n.size());
        const std::uint32_t nw = (chars - 1) / 4 + 2;
        // d begins with its own length 3 + nw. The 6 characters of /etc/x give nw = 3, so length
        // 6, count word 3 + 1536 = 1539 and two words of text.
        std::vector<std::uint32_t> d = {3 + nw, 100, 0, nw + 256 * chars};
        n.resize(4 * (nw - 1), ' ');
        Bytes t;
        for (std::size_t i = 0; i < n.size(); i += 4) test::put_text(t, n.substr(i, 4));
        for (std::size_t i = 0; i < t.size(); i += 4)
            d.push_back(t[i] | (t[i + 1] << 8) | (t[i + 2] << 16) | (static_cast<std::uint32_t>(t[i + 3]) << 24));
        record(b, "EXTEND  ", d, false);
        record(b, "IEND    ", {5, 0, 0, 0, 0}, false);
        b.resize(8 * 64, 0);
        test::write_bytes(path, b);
        std::string status = "READ";
        test::capture_lines();
        EXPECT_EQ(open(2, path, status), -7) << name;
        EXPECT_TRUE(test::has_line("Extension file name refused: " + std::string(name)));
        EXPECT_EQ(status, "ERROR");
        dhs().IERR = 0;
        MDCL02(2);
        dhs().IERR = 0;
    }
}

TEST_F(OpenTest, OtherDamagedInput) {
    // A missing file opened OLD.
    std::string status = "OLD";
    dhs().IPSWMD = 0;
    test::capture_lines();
    EXPECT_LT(open(1, dir + "/nothing.VQN", status), 0);
    EXPECT_EQ(status, "ERROR");
    EXPECT_TRUE(test::has_line(" NOT OPENED. UNIT"));
    EXPECT_EQ(dhs().W(packet_head(1) - 4), 0);
    dhs().IERR = 0;
    // An unknown keyword opens nothing.
    status = "RESULTS";
    EXPECT_EQ(open(1, dir + "/r.VQN", status), -2);
    EXPECT_TRUE(test::has_line("UNKNOWN FILE STATUS KEYWORD: RESULTS"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/r.VQN"));
    dhs().IERR = 0;
    // A write past the limit.
    status = "NEW";
    dhs().IPSWMD = -1;
    ASSERT_EQ(open(1, dir + "/limit.VQN", status), 0) << status;
    dhs().W(packet_head(1) - 4) = 100;
    const std::int32_t w[2] = {1, 2};
    // The limit is 100 words of 8 bytes, or 200 of 4 bytes. Pointer 199 with two values fills the
    // last word, 201 is the first one outside, and a refused write leaves p where it was.
    I8 p = 2 * 100 - 1;
    MAWS02(1, p, 2, w);
    EXPECT_EQ(dhs().IERR, 0);
    p = 2 * 100 + 1;
    test::capture_lines();
    MAWS02(1, p, 2, w);
    EXPECT_EQ(dhs().IERR, -4);
    EXPECT_TRUE(test::has_line("Attempt to write outside file limit."));
    EXPECT_EQ(p, 201);
    dhs().IERR = 0;
    // 1025 integers on integer width 1.
    dhs().W(packet_head(1) - 4) = kDirectFileLimit;
    // 1001 is integer width 1 with precision 1. At this width 1024 integers pass in one call, and
    // a read of 1025 is refused with -9.
    dhs().W(packet_head(1) - 6) = 1001;
    std::vector<I8> ints(1025, 3);
    p = 2 * kNwr + 1;
    MAWI02(1, p, 1024, ints);
    EXPECT_EQ(dhs().IERR, 0);
    p = 2 * kNwr + 1;
    MARI02(1, p, 1024, ints);
    EXPECT_EQ(dhs().IERR, 0);
    p = 2 * kNwr + 1;
    MARI02(1, p, 1025, ints);
    EXPECT_EQ(dhs().IERR, -9);
    dhs().IERR = 0;
    // A misaligned direct transfer.
    status = "NEW";
    // A negative nws asks for direct transfers, in sectors of 8 words here. 33 values need 17
    // words, which round up to three sectors, so p moves on to word 25, pointer 49.
    I8 nws = -8;
    MAOP02(2, nws, 13, dir + "/direct.dat", status);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(nws, -8);
    std::vector<std::int32_t> buf(40, 5);
    p = 1;
    MAWS02(2, p, 33, buf);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(p, 2 * 24 + 1);  // the next sector start
    p = 2 * 8 + 1;
    MARS02(2, p, 4, buf);
    EXPECT_EQ(dhs().IERR, 0);
    // Pointer 17 starts word 9, the second sector. 18 is the second half of that word and 19 lies
    // in word 10, so neither starts a sector, and p stays put.
    for (I8 bad : {2 * 8 + 2, 2 * 8 + 3}) {
        p = bad;
        MARS02(2, p, 4, buf);
        EXPECT_EQ(dhs().IERR, -5) << bad;
        EXPECT_EQ(p, bad);
        dhs().IERR = 0;
    }
}

TEST_F(OpenTest, TransfersContinueInTheExtensionFile) {
    std::string status = "NEW";
    ASSERT_EQ(open(1, dir + "/main.dat", status), 0);
    status = "NEW";
    ASSERT_EQ(open(2, dir + "/ext.dat", status), 0);
    const I8 H1 = packet_head(1);
    // Packet word -10 names the packet of the extension file, and the limit is lowered to 200 so
    // that the main file fills up soon.
    dhs().W(H1 - 10) = packet_head(2);
    dhs().W(H1 - 4) = 200;
    std::vector<std::int32_t> w(20);
    for (int i = 0; i < 20; ++i) w[static_cast<std::size_t>(i)] = 500 + i;
    // Pointer 389 is word 195. Twenty values take words 195 to 204: the first 12 end the main file
    // at word 200, the other 8 go to the extension, where tail starts with 500 + 12 = 512. They
    // begin at word 65 there, since the first block holds the header.
    I8 p = 2 * 195 - 1;
    MAWS02(1, p, 20, w);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(p, 2 * 195 - 1 + 20);
    // The first word beyond the full file lands on word NWR+1 of its extension.
    std::vector<std::int32_t> tail(8);
    p = 2 * (kNwr + 1) - 1;
    MARS02(2, p, 8, tail);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(tail[0], 512);
    EXPECT_EQ(tail[7], 519);
    std::vector<std::int32_t> back(20);
    p = 2 * 195 - 1;
    MARS02(1, p, 20, back);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_EQ(back, w);
    // Without the link the same write has nowhere to continue and hits the limit.
    dhs().W(H1 - 10) = 0;
    p = 2 * 195 - 1;
    MAWS02(1, p, 20, w);
    EXPECT_EQ(dhs().IERR, -4);
}

TEST_F(OpenTest, EveryListedOpenStatusHasOneLine) {
    const I8 listed[] = {-7, -10, -11, -12, -13, -14, -15, -16, -17, -18};
    std::vector<std::string> lines;
    for (I8 s : listed) {
        const auto l = open_failure_line(s);
        EXPECT_FALSE(l.empty()) << s;
        // Each line must differ from those before it, so that a printed message identifies its
        // status.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(l)), 0) << s;
        lines.emplace_back(l);
    }
    for (I8 s : {-1, -2, -8, -9, -19, 0}) EXPECT_TRUE(open_failure_line(s).empty()) << s;
    EXPECT_EQ(open_failure_line(-17), "     File name too long.");
}

TEST_F(OpenTest, ScratchAndAnyKeywords) {
    std::string status = "SCRATCH";
    ASSERT_EQ(open(1, dir + "/s.dat", status), 0);
    EXPECT_EQ(status, "EMPTY");
    HeaderRecord rec;
    ASSERT_EQ(read_header_record(1, 1, rec), 0);
    EXPECT_EQ(rec.name, "SCRATCH");
    // The first record takes 3 words of name and 7 of data, so the next begins at word 11.
    ASSERT_EQ(read_header_record(1, 11, rec), 0);
    EXPECT_EQ(rec.name, "ALLOCATE");
    MDCL02(1);
    status = "ANY";
    ASSERT_EQ(open(1, dir + "/s.dat", status), 0);
    EXPECT_EQ(status, "ANY");
    MDCL02(1);
    status = "NEW";
    I8 nws = 0;
    MAOP02(1, nws, 12, dir + "/z.dat", status);
    EXPECT_EQ(dhs().IERR, -206);
    dhs().IERR = 0;
    status = "NEW";
    nws = 1;
    // 1073741825 is 2^30 + 1, and the file opens as number 1: packet 1 then has a limit that is
    // not 0.
    MAOP02(1073741825, nws, 12, dir + "/big.dat", status);
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_NE(dhs().W(packet_head(1) - 4), 0);
}

}  // namespace
}  // namespace kalbro::files
