// CIO catalogue and transfers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/cio.h"
#include "files/dhs_services.h"
#include "test_fixture.h"
#include "support/unit_io.h"

namespace kalbro::files {
namespace {

namespace fs = std::filesystem;

// Gives each test a cleared system, a 400-word area for catalogue entries and three paths: a file
// with data, an empty one and one that does not exist. An entry is addressed by the index of its
// first word in that area, such as 1 or 20.
class CioTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_system();
        dhs().area.assign(400);
        dir = test::temp_dir();
        with_data = dir + "/data.bin";
        empty = dir + "/empty.bin";
        missing = dir + "/missing.bin";
        // 43 bytes are five whole words and three spare bytes; the open reports 5 as the end of
        // data, so the incomplete word is not counted.
        test::write_bytes(with_data, std::vector<unsigned char>(8 * 5 + 3, 1));
        test::write_bytes(empty, {});
    }
    std::string dir, with_data, empty, missing;
};

TEST_F(CioTest, StatusMatrixOfDirectFiles) {
    struct Case {
        I8 istat;
        int file;  // 0 with data, 1 empty, 2 missing
        I8 status;
        I8 istat_out;
        I8 eod;
    };
    // Status 1 demands a file that does not exist yet, so even an empty one fails. Statuses 2 and
    // 6 demand an existing file, and 3 takes either. On return istat is 3 for a file with data and
    // 4 for a new one; an empty file gives 0 with end of data -1 under 2 and 6, but 4 with end of
    // data 0 under 3.
    const Case cases[] = {
        {1, 0, -1, 0, 0}, {1, 1, -1, 0, 0}, {1, 2, 0, 4, 0}, {2, 0, 0, 3, 5}, {2, 1, 0, 0, -1}, {2, 2, -1, 0, 0},
        {3, 0, 0, 3, 5},  {3, 1, 0, 4, 0},  {3, 2, 0, 4, 0}, {6, 0, 0, 3, 5}, {6, 1, 0, 0, -1}, {6, 2, -1, 0, 0},
    };
    for (const auto& c : cases) {
        // Rebuilds the files for each case, because 1/2 creates the missing file that 2/2 must
        // again find missing.
        SetUp();
        const std::string names[] = {with_data, empty, missing};
        I8 maxlen = 0;
        I8 istat = c.istat;
        dhs().W(1) = 999;  // an entry that a failed open leaves alone
        const I8 st = ICAT00(1, 64, maxlen, 12, names[c.file], istat, 2);
        EXPECT_EQ(st, c.status) << c.istat << "/" << c.file;
        if (st == 0) {
            EXPECT_EQ(istat, c.istat_out) << c.istat << "/" << c.file;
            EXPECT_EQ(dhs().W(1), c.eod) << c.istat << "/" << c.file;
            EXPECT_EQ(maxlen, kDirectFileLimit);
            EXPECT_EQ(dhs().W(3), 12);
            EXPECT_EQ(dhs().W(4), 64);
            EXPECT_EQ(dhs().W(5), 2);
            // Minus one means that no transfers are being counted yet.
            EXPECT_EQ(dhs().W(6), -1);
            EXPECT_TRUE(cio_entry_open(1));
            CIOCLS(1);
            EXPECT_FALSE(cio_entry_open(1));
        } else {
            EXPECT_EQ(dhs().W(1), 999);
            EXPECT_TRUE(test::has_line(" *** ERROR ***, ICAT00 has detected CIO I/O  error:"));
            EXPECT_TRUE(test::has_line("     Direct access CIO OPEN failed, IOSTAT = "));
        }
    }
}

TEST_F(CioTest, NewFilesTakeTheUmaskPermissions) {
    // A fixed mask makes the expected mode certain: 0666 without the bits of 022 is 0644.
    const mode_t old = ::umask(022);
    I8 maxlen = 0, istat = 1;
    ASSERT_EQ(ICAT00(1, 8, maxlen, 3, missing, istat, 2), 0);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(missing.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    CIOCLS(1);
}

TEST_F(CioTest, DefaultNamesAndScratchFiles) {
    const fs::path cwd = fs::current_path();
    // An empty name is replaced by a relative one built from the unit number, DHS0007 for unit 7,
    // so the working directory decides where the file appears.
    fs::current_path(dir);
    I8 maxlen = 0, istat = 3;
    ASSERT_EQ(ICAT00(1, 8, maxlen, 7, "", istat, 2), 0);
    EXPECT_TRUE(fs::exists(dir + "/DHS0007"));
    CIOCLS(1);
    istat = 5;
    ASSERT_EQ(ICAT00(20, 8, maxlen, 7, "", istat, 2), 0);
    EXPECT_EQ(istat, 5);
    const std::string tmp = std::getenv("TMPDIR");
    EXPECT_FALSE(fs::exists(tmp + "/SCR0007"));  // removed right after creation
    EXPECT_FALSE(fs::exists(dir + "/SCR0007"));
    // The scratch file still works.
    std::vector<I8> w = {1, 2, 3, 4, 5, 6, 7, 8};
    // The name is gone but the open descriptor keeps the data reachable until the entry is closed.
    EXPECT_EQ(IOUT00(20, 8, w, 0, 20), 8);
    std::vector<I8> r(8);
    EXPECT_EQ(IINP00(20, 8, r, 0, 20), 8);
    EXPECT_EQ(r, w);
    CIOCLS(20);
    fs::current_path(cwd);

    // A scratch name with a directory part keeps its name.
    istat = 5;
    ASSERT_EQ(ICAT00(1, 8, maxlen, 7, dir + "/x", istat, 2), 0);
    EXPECT_FALSE(fs::exists(dir + "/x"));
    CIOCLS(1);

    // A scratch name that is taken is refused, and the file of that name is left as it was.
    std::ofstream(dir + "/taken") << "kept";
    istat = 5;
    EXPECT_LT(ICAT00(1, 8, maxlen, 7, dir + "/taken", istat, 2), 0);
    std::ifstream taken(dir + "/taken");
    std::string kept;
    taken >> kept;
    EXPECT_EQ(kept, "kept");

    // The generated name with the session number when the option bit is set.
    {
        DhsServices s = Services();
        s.VQFOPT = [] { return I8{1}; };
        s.VQFSNO = [] { return I8{42}; };
        InstallDhsServices(s);
    }
    dhs().IPSWMD = 0;
    // The scratch file is removed at once, so its name can only be checked in the printed lines:
    // unit 9 as 0009, then session 42.
    test::capture_lines();
    istat = 5;
    ASSERT_EQ(ICAT00(1, 8, maxlen, 9, "", istat, 2), 0);
    EXPECT_TRUE(test::has_line("SCR000942"));
    CIOCLS(1);
}

TEST_F(CioTest, RenameToBackupCopy) {
    EXPECT_EQ(DAOP00(with_data, 1), 0);
    EXPECT_FALSE(fs::exists(with_data));
    EXPECT_TRUE(fs::exists(with_data + ".bak"));
    // A missing file counts as success, since there is nothing to move out of the way. Mode 2
    // leaves the file where it is.
    EXPECT_EQ(DAOP00(missing, 1), 0);
    EXPECT_EQ(DAOP00(empty, 2), 0);
    EXPECT_TRUE(fs::exists(empty));
    int e = 0, st = 0;
    // A name of 600 characters is refused with -17, the same status ICAT00 gives for one.
    CioRename(std::string(600, 'a'), "b", e, st);
    EXPECT_EQ(st, -17);
}

TEST_F(CioTest, ArgumentErrorsGiveTheirLines) {
    struct Case {
        I8 indu, nws, istat, iorg, iu, status;
        const char* line;
    };
    // Each row breaks one argument and keeps the others valid, so the status identifies the check
    // that fired. The blanks before the number belong to the expected text.
    const Case cases[] = {
        {0, 8, 2, 2, 1, -1, "     INDU less equal 0          0"},
        {1, 0, 2, 2, 1, -2, "     NWS less equal 0          0"},
        {1, 8, 4, 2, 1, -3, "     Illegal ISTAT :         4"},
        {1, 8, 2, 3, 1, -4, "     Illegal IORG :          3"},
        {1, 8, 2, 2, -1, -5, "     Negative unit number :        -1"},
    };
    for (const auto& c : cases) {
        test::capture_lines();
        I8 maxlen = 0, istat = c.istat;
        EXPECT_EQ(ICAT00(c.indu, c.nws, maxlen, c.iu, with_data, istat, c.iorg), c.status);
        EXPECT_TRUE(test::has_line(" ** ERROR **, ICAT00 has detected an error ")) << c.status;
        EXPECT_TRUE(test::has_line(c.line)) << c.line;
        EXPECT_TRUE(test::has_line(" ROUTINE CMSG00 CALLED:"));
    }
    test::capture_lines();
    I8 maxlen = 0, istat = 2;
    EXPECT_EQ(ICAT00(1, 8, maxlen, 1, std::string(600, 'n'), istat, 2), -17);
    EXPECT_NE(::access(std::string(600, 'n').c_str(), F_OK), 0);
}

TEST_F(CioTest, WritesPadTheLastSectorWithZeros) {
    I8 maxlen = 0, istat = 1;
    ASSERT_EQ(ICAT00(1, 64, maxlen, 3, missing, istat, 2), 0);
    // The words after the hundredth show whether padding was written into the caller's memory, or
    // whether the write read past the span it was given.
    std::vector<I8> memory(200, 0x5A5A5A5A5A5A5A5ALL);  // guard words beyond word 100
    for (int i = 0; i < 100; ++i) memory[static_cast<std::size_t>(i)] = i + 1;
    // 100 words need two sectors of 64, so the result is 128 words, padding included, and the file
    // has 1024 bytes.
    EXPECT_EQ(IOUT00(1, 100, std::span<I8>(memory.data(), 100), 0, 1), 128);
    CIOCLS(1);
    const auto bytes = test::file_bytes(missing);
    ASSERT_EQ(bytes.size(), 1024u);
    // The first byte of the hundredth word holds 100 because the low byte is stored first.
    EXPECT_EQ(bytes[8 * 99], 100);
    for (std::size_t b = 800; b < 1024; ++b) ASSERT_EQ(bytes[b], 0) << b;
    EXPECT_EQ(memory[100], 0x5A5A5A5A5A5A5A5ALL);
}

TEST_F(CioTest, ReadsStopAtTheEndOfData) {
    I8 maxlen = 0, istat = 1;
    ASSERT_EQ(ICAT00(1, 4, maxlen, 3, missing, istat, 2), 0);
    std::vector<I8> w(8, 9);
    ASSERT_EQ(IOUT00(1, 8, w, 0, 1), 8);
    EXPECT_EQ(dhs().W(1), 8);
    std::vector<I8> r(8);
    test::capture_lines();
    EXPECT_EQ(IINP00(1, 4, r, 8, 1), -3);  // exactly at the end: no message
    EXPECT_TRUE(test::captured().empty());
    // The address is a word offset from 0: of the eight words asked for at offset 4, only four lie
    // before the end of data at 8.
    EXPECT_EQ(IINP00(1, 8, r, 4, 1), 4);   // overlaps the end
    EXPECT_EQ(IOUT00(1, 4, w, 2, 1), -1);  // not at a sector start
    EXPECT_TRUE(test::has_line("Transfer address not at start of sector :"));
    // The transfer word counts only while it is not negative.
    ICLR00(1);
    // Earlier reads left no count because the word was still -1 after the open. ICLR00 sets it to
    // zero, so this read brings it to 4.
    EXPECT_EQ(IINP00(1, 4, r, 0, 1), 4);
    // Returns the count and sets it back to zero, so a second call would not see the same words
    // again.
    EXPECT_EQ(ICHK00(1, 1), 4);
    EXPECT_EQ(dhs().W(6), 0);
    IWAT00(1);
    EXPECT_EQ(ICHK00(1, 1), 0);
    CIOCLS(1);
}

TEST_F(CioTest, SequentialScratchUnit) {
    // The entry is placed at the next free word, and its index comes back in iu, replacing the -12
    // passed in.
    dhs().NEXT = 20;
    I8 iu = -12, maxlen = 0;
    ASSERT_EQ(ISCR00(iu, 3, maxlen), 0);
    EXPECT_EQ(iu, 20);
    EXPECT_EQ(maxlen, kSequentialFileLimit);
    // The fifth word of the entry holds the organisation: 1 here for sequential, where the direct
    // files above have 2.
    EXPECT_EQ(dhs().W(20 + 4), 1);
    std::vector<I8> a = {1, 2, 3}, b = {4, 5, 6}, r(3);
    EXPECT_EQ(ITPO00(20, a), 3);
    EXPECT_EQ(ITPO00(20, b), 3);
    // Six words are written, so the next one would be word 7.
    EXPECT_EQ(dhs().W(20 + 1), 7);
    // Steps back over one record, so the next read gives the second record again; ITPR00 below
    // goes back to the first.
    EXPECT_EQ(ITPB00(20), 0);
    EXPECT_EQ(ITPI00(20, r), 3);
    EXPECT_EQ(r, b);
    EXPECT_EQ(ITPR00(20), 0);
    EXPECT_EQ(ITPI00(20, r), 3);
    EXPECT_EQ(r, a);
    CIOCLS(20);
}

TEST_F(CioTest, NumberedRecords) {
    support::OpenSettings o;
    o.file = dir + "/numbered.dat";
    o.status = "NEW";
    o.form = "UNFORMATTED";
    o.access = "DIRECT";
    // 32 bytes hold exactly the four 8-byte words of one record.
    o.recl = 32;
    ASSERT_EQ(support::UnitOpen(44, o), 0);
    // The negative value and the one above 32 bits show that whole 64-bit words survive the round
    // trip.
    std::vector<I8> w = {1, -2, 3, 1LL << 50}, r(4);
    EXPECT_EQ(IREC00(44, 1, 2, 4, w), 4);
    EXPECT_EQ(IREC00(44, 2, 2, 4, r), 4);
    EXPECT_EQ(r, w);
    // Record 3 was never written and lies past the end, which gives -3; the operation code 3 below
    // is neither write (1) nor read (2) and gives -999.
    EXPECT_EQ(IREC00(44, 2, 3, 4, r), -3);
    EXPECT_EQ(IREC00(44, 3, 1, 4, r), -999);
    support::UnitClose(44);
}

// The integer is reinterpreted, not converted: 2.5 has the bits 0x4004000000000000, which as a
// number would be about 4.6e18.
TEST_F(CioTest, DoubleValueKeepsItsBits) { EXPECT_EQ(DBLV73(std::bit_cast<I8>(2.5)), 2.5); }

}  // namespace
}  // namespace kalbro::files
