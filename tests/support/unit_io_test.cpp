/*
 * Drives the numbered-unit record calls against real files and checks statuses, the records read
 * back and, in many tests, the exact bytes on disk. The usual path is to open a unit with
 * OpenSettings, write or read records, close it, then compare the raw file with a hand-built
 * image; files made by hand go the other way, from raw bytes into the reader. Connections are
 * state shared by the whole process, so the fixture resets the layer around each test and gives it
 * a folder of its own. Tests that use up descriptors, drop privileges or need a second lock holder
 * do that part in a forked child.
 */
#include "support/unit_io.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace kalbro::support {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over as stored. A missing file gives an empty string just as an
// empty file does, so tests that must tell the two apart ask fs::exists.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is flushed and closed on return, so a unit opened
// next sees all the bytes.
void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Takes the characters alone, with no terminator: "AB" gives two bytes.
std::vector<std::byte> Bytes(std::string_view text) {
    std::vector<std::byte> out;
    for (char c : text) out.push_back(static_cast<std::byte>(c));
    return out;
}

// Builds a four-byte count, low byte first, by shifting, so the result does not depend on the
// host's byte order. For example 300 is 0x12C and gives 2C 01 00 00.
std::string Count(std::uint32_t n) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return s;
}

// Gives each test a reset unit layer and an empty folder. Tests may therefore reuse unit numbers
// and plain names such as "a.txt" without meeting each other's files.
class UnitIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnitLayerReset();
        // The process id and the test name keep test processes running side by side apart.
        dir_ = fs::temp_directory_path() / ("kalbro_unit_io_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would make the NEW opens fail, so
        // it goes first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The reset comes before the folder is removed, because a test may end with units still
        // connected to files in it, as SequentialRecordLengthLimits does with 17 and 18.
        UnitLayerReset();
        fs::remove_all(dir_);
    }
    // An empty name gives the folder with a trailing slash; the "component too long" case relies
    // on that to append its own file name.
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Sets the four common fields and leaves recl, position and read_only at their defaults, so a
    // test that needs one of those sets it on the returned copy.
    static OpenSettings Settings(const std::string& file, const char* status = "UNKNOWN",
                                 const char* form = "FORMATTED", const char* access = "SEQUENTIAL") {
        OpenSettings s;
        s.file = file;
        s.status = status;
        s.form = form;
        s.access = access;
        return s;
    }
    fs::path dir_;
};

TEST_F(UnitIoTest, FormattedRecordsKeepTrailingBlanksAcrossReopen) {
    const std::string file = Path("a.txt");
    ASSERT_EQ(UnitOpen(10, Settings(file, "NEW")), 0);
    ASSERT_EQ(UnitWriteLine(10, "first   "), 0);
    ASSERT_EQ(UnitWriteLine(10, ""), 0);
    ASSERT_EQ(UnitWriteLine(10, "1third"), 0);
    ASSERT_EQ(UnitClose(10), 0);
    // Each record is its text plus one newline, 9 + 1 + 7 = 17 bytes in all. The blanks are data,
    // the empty record is a bare newline, and the leading '1' is kept as an ordinary character.
    EXPECT_EQ(Slurp(file), "first   \n\n1third\n");

    ASSERT_EQ(UnitOpen(10, Settings(file, "OLD")), 0);
    std::string record;
    ASSERT_EQ(UnitReadLine(10, record), 0);
    EXPECT_EQ(record, "first   ");
    ASSERT_EQ(UnitReadLine(10, record), 0);
    EXPECT_EQ(record, "");
    ASSERT_EQ(UnitReadLine(10, record), 0);
    EXPECT_EQ(record, "1third");
    // The newline after "1third" ends that record and does not begin an empty fourth one.
    EXPECT_EQ(UnitReadLine(10, record), IoStatus::kEndOfFile);
    ASSERT_EQ(UnitClose(10), 0);

    OpenSettings append = Settings(file, "OLD");
    // Lower case on purpose: keyword values are accepted in either case. Without this position the
    // write would fall at the start of the file and cut off what follows.
    append.position = "append";
    ASSERT_EQ(UnitOpen(10, append), 0);
    ASSERT_EQ(UnitWriteLine(10, "fourth"), 0);
    ASSERT_EQ(UnitClose(10), 0);
    EXPECT_EQ(Slurp(file), "first   \n\n1third\nfourth\n");
}

TEST_F(UnitIoTest, RewindBackspaceAndEndfile) {
    const std::string file = Path("b.txt");
    ASSERT_EQ(UnitOpen(11, Settings(file)), 0);
    for (const char* line : {"one", "two", "three"}) ASSERT_EQ(UnitWriteLine(11, line), 0);
    // The unit is not closed between writing and reading, so the rewind must make the three
    // records just written readable.
    ASSERT_EQ(UnitRewind(11), 0);
    std::string record;
    ASSERT_EQ(UnitReadLine(11, record), 0);
    ASSERT_EQ(UnitReadLine(11, record), 0);
    EXPECT_EQ(record, "two");
    // After "two" has been read the unit stands before "three"; one step back puts it before "two"
    // again.
    ASSERT_EQ(UnitBackspace(11), 0);
    ASSERT_EQ(UnitReadLine(11, record), 0);
    EXPECT_EQ(record, "two");
    // Backspace over the end of file reads the last record again.
    ASSERT_EQ(UnitReadLine(11, record), 0);
    ASSERT_EQ(UnitReadLine(11, record), IoStatus::kEndOfFile);
    // Two steps are needed here. The failed read left the unit beyond the end of file, so the
    // first step takes back only that and the second moves in front of "three".
    ASSERT_EQ(UnitBackspace(11), 0);
    ASSERT_EQ(UnitBackspace(11), 0);
    ASSERT_EQ(UnitReadLine(11, record), 0);
    EXPECT_EQ(record, "three");
    // Endfile after the first record cuts the file there.
    ASSERT_EQ(UnitRewind(11), 0);
    ASSERT_EQ(UnitReadLine(11, record), 0);
    ASSERT_EQ(UnitEndfile(11), 0);
    // The unit stands at the new end at once, without a reopen; "two" and "three" can no longer be
    // read.
    EXPECT_EQ(UnitReadLine(11, record), IoStatus::kEndOfFile);
    ASSERT_EQ(UnitClose(11), 0);
    EXPECT_EQ(Slurp(file), "one\n");
    // A write in the middle of a sequential file makes its record the last one.
    Spit(file, "a\nb\nc\n");
    ASSERT_EQ(UnitOpen(11, Settings(file, "OLD")), 0);
    ASSERT_EQ(UnitReadLine(11, record), 0);
    // The unit stands before "b" when "B" is written. Both are one character long, so a plain
    // overwrite would leave "a\nB\nc\n"; the expected image shows that "c" is dropped as well.
    ASSERT_EQ(UnitWriteLine(11, "B"), 0);
    ASSERT_EQ(UnitClose(11), 0);
    EXPECT_EQ(Slurp(file), "a\nB\n");
}

TEST_F(UnitIoTest, CrlfLinesAndVeryLongLinesReadClean) {
    const std::string file = Path("c.txt");
    // Three line endings in one file: a carriage return and newline, the same after two blanks
    // that belong to the record, and a last line that has no newline.
    Spit(file, "alpha\r\nbeta  \r\nlast-without-newline");
    ASSERT_EQ(UnitOpen(12, Settings(file, "OLD")), 0);
    std::string record;
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record, "alpha");
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record, "beta  ");
    // The unfinished last line counts as a whole record, and end of file is reported on the read
    // after it.
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record, "last-without-newline");
    EXPECT_EQ(UnitReadLine(12, record), IoStatus::kEndOfFile);
    ASSERT_EQ(UnitClose(12), 0);

    std::string longline;
    // The running alphabet makes a lost or repeated stretch show up in the comparison, which a
    // line of one repeated letter would show only by its length. The last character, at index
    // 99999, is 'd'.
    for (int i = 0; i < 100000; ++i) longline.push_back(static_cast<char>('a' + i % 26));
    ASSERT_EQ(UnitOpen(12, Settings(Path("long.txt"), "NEW")), 0);
    ASSERT_EQ(UnitWriteLine(12, longline), 0);
    ASSERT_EQ(UnitWriteLine(12, "after"), 0);
    ASSERT_EQ(UnitRewind(12), 0);
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record, longline);
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record, "after");
    // No read has hit the end of file here, so the first step already passes "after" and the
    // second has to find its way back over the whole 100000-character line.
    ASSERT_EQ(UnitBackspace(12), 0);
    ASSERT_EQ(UnitBackspace(12), 0);
    ASSERT_EQ(UnitReadLine(12, record), 0);
    EXPECT_EQ(record.size(), longline.size());
}

TEST_F(UnitIoTest, UnformattedRecordsMatchTheFramedImage) {
    const std::string file = Path("u.bin");
    ASSERT_EQ(UnitOpen(13, Settings(file, "NEW", "UNFORMATTED")), 0);
    const std::vector<std::byte> a = Bytes("HEADER");
    // An empty record is legal and still takes eight bytes on disk, a zero count before and after
    // no data.
    const std::vector<std::byte> b;
    const std::vector<std::byte> c = Bytes(std::string(300, 'z'));
    ASSERT_EQ(UnitWriteRecord(13, a), 0);
    ASSERT_EQ(UnitWriteRecord(13, b), 0);
    ASSERT_EQ(UnitWriteRecord(13, c), 0);
    ASSERT_EQ(UnitClose(13), 0);
    // Each record is framed by its length in front and behind: 14 + 8 + 308 = 330 bytes for the
    // three records.
    const std::string image =
        Count(6) + "HEADER" + Count(6) + Count(0) + Count(0) + Count(300) + std::string(300, 'z') + Count(300);
    EXPECT_EQ(Slurp(file), image);

    ASSERT_EQ(UnitOpen(13, Settings(file, "OLD", "UNFORMATTED")), 0);
    std::vector<std::byte> data;
    ASSERT_EQ(UnitReadRecordAll(13, data), 0);
    EXPECT_EQ(data, a);
    ASSERT_EQ(UnitReadRecordAll(13, data), 0);
    EXPECT_TRUE(data.empty());
    // A buffer shorter than the record is allowed: it receives the first 10 bytes while length
    // reports the full 300. The other 290 are skipped, which is why the next read gives end of
    // file and not the rest of the record.
    std::vector<std::byte> part(10);
    std::int64_t length = 0;
    ASSERT_EQ(UnitReadRecord(13, part, &length), 0);
    EXPECT_EQ(length, 300);
    EXPECT_EQ(part, Bytes("zzzzzzzzzz"));
    EXPECT_EQ(UnitReadRecordAll(13, data), IoStatus::kEndOfFile);
    // Backspace by the trailing counts.
    ASSERT_EQ(UnitBackspace(13), 0);
    // The first of the three steps takes back the end of file, this one passes the 300-byte record
    // and the last one the empty record, so the next read returns no data.
    ASSERT_EQ(UnitBackspace(13), 0);
    ASSERT_EQ(UnitBackspace(13), 0);
    ASSERT_EQ(UnitReadRecordAll(13, data), 0);
    EXPECT_TRUE(data.empty());
    // A read asking for more than the record holds is 67, and the unit moves past it.
    std::vector<std::byte> big(301);
    // One byte more than the 300 stored is enough to be refused.
    EXPECT_EQ(UnitReadRecord(13, big), IoStatus::kTooMuchData);
    EXPECT_EQ(UnitReadRecordAll(13, data), IoStatus::kEndOfFile);
    // The form given at the open holds for the whole connection: a text line is refused on an
    // unformatted unit.
    EXPECT_EQ(UnitWriteLine(13, "text"), IoStatus::kMixedAccess);
}

// Each damaged record follows a good one, so the layer has to read correctly up to the damage and
// report it there, neither earlier nor as an end of file.
TEST_F(UnitIoTest, DamagedUnformattedFramingGives605) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // As a signed number 0xFFFFFFF0 is -16. 0x7FFFFFF0 is positive but asks for about 2 GiB from a
    // file of a few bytes, so it has to be compared with what is left. The last case has two of a
    // count's four bytes; its length is passed explicitly because the literal contains a zero
    // byte.
    const Case cases[] = {
        {"negative count", Count(0xFFFFFFF0U) + "abcd" + Count(0xFFFFFFF0U)},
        {"count past the end", Count(0x7FFFFFF0U) + "abcd"},
        {"trailing count differs", Count(4) + "abcd" + Count(5)},
        {"truncated record", Count(8) + "abcd"},
        {"short count", std::string("\x02\x00", 2)},
    };
    for (const Case& c : cases) {
        const std::string file = Path("bad.bin");
        // Spit replaces the file, so the cases do not add up, and the close at the end of the loop
        // lets the next one open it again.
        Spit(file, Count(2) + "ok" + Count(2) + c.bytes);
        ASSERT_EQ(UnitOpen(14, Settings(file, "OLD", "UNFORMATTED")), 0) << c.name;
        std::vector<std::byte> data;
        ASSERT_EQ(UnitReadRecordAll(14, data), 0) << c.name;
        EXPECT_EQ(data, Bytes("ok"));
        EXPECT_EQ(UnitReadRecordAll(14, data), IoStatus::kUnformattedStructure) << c.name;
        std::vector<std::byte> small(2);
        // Asking again, through the other read call, gives the same status: the damage does not
        // turn into an end of file after the first report.
        EXPECT_EQ(UnitReadRecord(14, small), IoStatus::kUnformattedStructure) << c.name;
        ASSERT_EQ(UnitClose(14), 0);
        // What was written before stays intact.
        EXPECT_EQ(Slurp(file).substr(0, 10), Count(2) + "ok" + Count(2)) << c.name;
    }
    // A backspace onto a damaged trailing count is refused too.
    const std::string file = Path("bad2.bin");
    // Twelve bytes in all, yet the trailing count says 9, and a record of that length would need 9
    // + 8 = 17.
    Spit(file, Count(4) + "abcd" + Count(9));
    OpenSettings at_end = Settings(file, "OLD", "UNFORMATTED");
    // Starting at the end makes the trailing count the first thing the backspace meets, with no
    // earlier read of the leading one.
    at_end.position = "APPEND";
    ASSERT_EQ(UnitOpen(14, at_end), 0);
    EXPECT_EQ(UnitBackspace(14), IoStatus::kUnformattedStructure);
}

TEST_F(UnitIoTest, DirectRecordsByNumber) {
    const std::string file = Path("d.bin");
    OpenSettings s = Settings(file, "NEW", "UNFORMATTED", "DIRECT");
    // The record length counts bytes here: three records make a file of 49152.
    s.recl = 16384;
    ASSERT_EQ(UnitOpen(15, s), 0);
    std::vector<std::byte> record(16384);
    // The value wraps at 256, so neighbouring bytes differ and a shifted record is noticed: byte
    // 36 is 253 and byte 37 is 260 - 256 = 4.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::byte>(i * 7 + 1);
    // Record 3 is written first, into an empty file. Records 1 and 2 come into being with it and
    // read as zeros.
    ASSERT_EQ(UnitWriteDirect(15, 3, record), 0);
    EXPECT_EQ(fs::file_size(file), 3U * 16384U);
    // Filled with 0x55 so that the zeros compared below must have come from the read.
    std::vector<std::byte> back(16384, std::byte{0x55});
    ASSERT_EQ(UnitReadDirect(15, 1, back), 0);
    EXPECT_EQ(back, std::vector<std::byte>(16384));
    // A number past the last record and a number below 1 are different errors. Numbering starts at
    // 1, so 0 and -3 are wrong whatever the file holds.
    EXPECT_EQ(UnitReadDirect(15, 4, back), IoStatus::kNonExistentRecord);
    EXPECT_EQ(UnitReadDirect(15, 0, back), IoStatus::kRecordNumber);
    EXPECT_EQ(UnitWriteDirect(15, 0, record), IoStatus::kRecordNumber);
    EXPECT_EQ(UnitWriteDirect(15, -3, record), IoStatus::kRecordNumber);
    // One byte over the record length. The write and the read refuse it with different statuses.
    std::vector<std::byte> too_long(16385);
    EXPECT_EQ(UnitWriteDirect(15, 1, too_long), IoStatus::kRecordLength);
    EXPECT_EQ(UnitReadDirect(15, 1, too_long), IoStatus::kTooMuchData);
    // A short record is padded with zeros.
    ASSERT_EQ(UnitWriteDirect(15, 2, Bytes("AB")), 0);
    ASSERT_EQ(UnitClose(15), 0);

    // The file exists by now, so a second open with NEW would be refused.
    s.status = "OLD";
    ASSERT_EQ(UnitOpen(15, s), 0);
    ASSERT_EQ(UnitReadDirect(15, 3, back), 0);
    EXPECT_EQ(back, record);
    std::vector<std::byte> four(4, std::byte{0x55});
    // A direct read may ask for less than a record. The two zeros after "AB" are padding from the
    // short write, since the buffer held 0x55 before.
    ASSERT_EQ(UnitReadDirect(15, 2, four), 0);
    EXPECT_EQ(four, (std::vector<std::byte>{std::byte{'A'}, std::byte{'B'}, std::byte{0}, std::byte{0}}));
    std::string line;
    // A unit opened for direct access refuses a sequential read.
    EXPECT_EQ(UnitReadLine(15, line), IoStatus::kMixedAccess);
}

// A run of records written with one call, from one block or gathered from apart, reads back
// record by record as written one at a time; a piece that is not a whole record is refused.
TEST_F(UnitIoTest, RunsOfDirectRecordsWrittenAtOnceReadBackAsSingleWrites) {
    constexpr std::size_t kRecl = 64;
    std::vector<std::byte> block(3 * kRecl);
    // The values run from 1 to 251 and are never zero, so written bytes stand out from unwritten
    // ones. As 251 is no multiple of 64, the three records differ: they begin with 1, 65 and 129.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::byte>(i % 251 + 1);
    const std::vector<std::byte> apart(kRecl, std::byte{0x77});
    for (const bool gathered : {false, true}) {
        // The files have different names because both are opened as NEW.
        const std::string file = Path(gathered ? "gathered.bin" : "block.bin");
        OpenSettings s = Settings(file, "NEW", "UNFORMATTED", "DIRECT");
        s.recl = kRecl;
        ASSERT_EQ(UnitOpen(15, s), 0);
        if (gathered) {
            // The pieces are the first block record, one from other memory, then the third and
            // second block records. Written from 2 on they become records 2 to 5, and the swapped
            // order shows that each piece is taken from its own address.
            const std::array<std::span<const std::byte>, 4> records{
                std::span(block).subspan(0, kRecl), std::span<const std::byte>(apart),
                std::span(block).subspan(2 * kRecl, kRecl), std::span(block).subspan(kRecl, kRecl)};
            ASSERT_EQ(UnitWriteDirectGather(15, 2, records), 0);
            // A piece of 63 bytes is refused, whereas UnitWriteDirect pads a short record with
            // zeros.
            EXPECT_EQ(UnitWriteDirectGather(
                          15, 1, std::array<std::span<const std::byte>, 1>{std::span(block).subspan(0, kRecl - 1)}),
                      IoStatus::kRecordLength);
        } else {
            ASSERT_EQ(UnitWriteDirectRecords(15, 2, block), 0);
            // The block must divide into whole records: 65 bytes are one record and one byte, so
            // nothing is accepted.
            EXPECT_EQ(UnitWriteDirectRecords(15, 1, std::span(block).subspan(0, kRecl + 1)), IoStatus::kRecordLength);
            EXPECT_EQ(UnitWriteDirectRecords(15, 0, block), IoStatus::kRecordNumber);
        }
        ASSERT_EQ(UnitClose(15), 0);
        const std::string bytes = Slurp(file);
        // The unwritten record 1 counts too: 1 + 4 gathered pieces or 1 + 3 records of the block.
        const std::size_t records = gathered ? 5 : 4;
        ASSERT_EQ(bytes.size(), records * kRecl);
        EXPECT_EQ(bytes.substr(0, kRecl), std::string(kRecl, '\0')) << "record 1 was never written";
        // Record numbers start at 1, so record 2 begins at byte 64. The size check above keeps
        // these offsets inside the string.
        auto record = [&](std::size_t r) { return bytes.substr((r - 1) * kRecl, kRecl); };
        auto piece = [&](std::span<const std::byte> p) {
            return std::string(reinterpret_cast<const char*>(p.data()), p.size());
        };
        EXPECT_EQ(record(2), piece(std::span(block).subspan(0, kRecl)));
        EXPECT_EQ(record(3), gathered ? piece(apart) : piece(std::span(block).subspan(kRecl, kRecl)));
        // Holds for both ways of writing: the third block record lands in record 4 either way.
        EXPECT_EQ(record(4), piece(std::span(block).subspan(2 * kRecl, kRecl)));
        if (gathered) {
            EXPECT_EQ(record(5), piece(std::span(block).subspan(kRecl, kRecl)));
        }
    }
}

// Claimed records are zero records that are not written: they read as zeros at once, and the file
// takes their length when it is made durable or closed; the room set aside for them past the
// file's end is given back at the close.
TEST_F(UnitIoTest, ClaimedDirectRecordsReadAsZerosAndTheFileTakesTheirLength) {
    constexpr std::int64_t kRecl = 16384;
    const std::vector<std::byte> pattern(kRecl, std::byte{0x3C});
    // One round makes the file durable before the close and the other only closes it; both must
    // end with the same bytes.
    for (const bool sync : {true, false}) {
        const std::string file = Path(sync ? "synced.bin" : "closed.bin");
        OpenSettings s = Settings(file, "NEW", "UNFORMATTED", "DIRECT");
        s.recl = kRecl;
        ASSERT_EQ(UnitOpen(15, s), 0);
        ASSERT_EQ(UnitWriteDirect(15, 1, pattern), 0);
        EXPECT_EQ(UnitClaimDirect(15, 1, 2), IoStatus::kRecordNumber) << "record 1 is written";
        // The arguments are the first record and the count, so this claims records 2 to 5.
        ASSERT_EQ(UnitClaimDirect(15, 2, 4), 0);
        EXPECT_EQ(UnitWrittenRecords(15), 1);
        UnitInquiry answer;
        ASSERT_EQ(UnitInquire(15, answer), 0);
        // The inquiry counts claimed records, 5 * 16384 = 81920 bytes, while the file itself still
        // has the 16384 of record 1.
        EXPECT_EQ(answer.size, 5 * kRecl);
        EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(kRecl)) << "nothing written for the claim";
        std::vector<std::byte> back(kRecl, std::byte{0x55});
        ASSERT_EQ(UnitReadDirect(15, 4, back), 0);
        EXPECT_EQ(back, std::vector<std::byte>(kRecl));
        // Record 6 is the first one after the claim, so it does not exist.
        EXPECT_EQ(UnitReadDirect(15, 6, back), IoStatus::kNonExistentRecord);
        // A write inside the claim stretches the file just to its own end, three records. Records
        // 4 and 5 remain claimed without being in the file's length.
        ASSERT_EQ(UnitWriteDirect(15, 3, pattern), 0);
        EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(3 * kRecl));
        if (sync) {
            ASSERT_EQ(UnitSync(15), 0);
            EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(5 * kRecl));
        }
        ASSERT_EQ(UnitClose(15), 0);
        EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(5 * kRecl));
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // st_blocks counts units of 512 bytes, so the limit is 160 of them. It may be less, as
        // zero records need not take up disk space.
        EXPECT_LE(info.st_blocks * 512, 5 * kRecl) << "the room past the end is given back";
        const std::string bytes = Slurp(file);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(5 * kRecl));
        for (std::size_t r = 0; r < 5; ++r) {
            // The index starts at 0, so 0 and 2 stand for records 1 and 3, the two that were
            // written with the pattern.
            const char want = r == 0 || r == 2 ? '\x3C' : '\0';
            const std::string_view record = std::string_view(bytes).substr(r * kRecl, kRecl);
            // No position found means the whole record consists of the wanted byte.
            EXPECT_EQ(record.find_first_not_of(want), std::string_view::npos)
                << "record " << r + 1 << (sync ? " synced" : " closed");
        }
    }
}

// A file whose last record is cut short holds that record: it is not claimed, the next one is.
TEST_F(UnitIoTest, ARecordCutShortAtTheEndIsHeldNotClaimed) {
    const std::string file = Path("short.bin");
    // With 64-byte records, 96 bytes are one full record and 32 bytes of a second. The number of
    // written records is rounded up, so record 2 counts as held.
    Spit(file, std::string(96, 'x'));
    OpenSettings s = Settings(file, "OLD", "UNFORMATTED", "DIRECT");
    s.recl = 64;
    ASSERT_EQ(UnitOpen(15, s), 0);
    EXPECT_EQ(UnitWrittenRecords(15), 2);
    EXPECT_EQ(UnitClaimDirect(15, 2, 1), IoStatus::kRecordNumber);
    EXPECT_EQ(UnitClaimDirect(15, 3, 1), 0);
    ASSERT_EQ(UnitClose(15), 0);
    const std::string bytes = Slurp(file);
    // The length becomes 3 * 64 = 192. Of the 96 zeros, 32 fill up record 2 and 64 are the claimed
    // record 3.
    EXPECT_EQ(bytes, std::string(96, 'x') + std::string(96, '\0')) << "the cut record stays, the claimed one is zeros";
}

TEST_F(UnitIoTest, FormattedDirectRecordsAreBlankPadded) {
    OpenSettings s = Settings(Path("fd.txt"), "NEW", "FORMATTED", "DIRECT");
    s.recl = 8;
    ASSERT_EQ(UnitOpen(16, s), 0);
    ASSERT_EQ(UnitWriteDirectText(16, 2, "abc"), 0);
    // Nine characters for a record of eight are refused, not cut to fit.
    EXPECT_EQ(UnitWriteDirectText(16, 1, "123456789"), IoStatus::kRecordLength);
    std::string text;
    ASSERT_EQ(UnitReadDirectText(16, 2, text), 0);
    EXPECT_EQ(text, "abc     ");
    // Record 1 was skipped by the write of record 2, and its own write was refused. On a formatted
    // unit such a record reads as blanks, not as zero bytes.
    ASSERT_EQ(UnitReadDirectText(16, 1, text), 0);
    EXPECT_EQ(text, "        ");
    EXPECT_EQ(UnitReadDirectText(16, 3, text), IoStatus::kNonExistentRecord);
}

TEST_F(UnitIoTest, SequentialRecordLengthLimits) {
    OpenSettings f = Settings(Path("r80.txt"), "NEW");
    f.recl = 80;
    ASSERT_EQ(UnitOpen(17, f), 0);
    // The limit is inclusive and leaves the newline out: 80 characters pass and take 81 bytes on
    // disk.
    ASSERT_EQ(UnitWriteLine(17, std::string(80, 'x')), 0);
    EXPECT_EQ(UnitWriteLine(17, std::string(81, 'y')), IoStatus::kRecordOverflow);
    ASSERT_EQ(UnitClose(17), 0);
    // The refused line left nothing behind, not even its first 80 characters.
    EXPECT_EQ(Slurp(Path("r80.txt")), std::string(80, 'x') + "\n");

    OpenSettings u = Settings(Path("r512.bin"), "NEW", "UNFORMATTED");
    u.recl = 512;
    ASSERT_EQ(UnitOpen(18, u), 0);
    // The limit applies to the data alone. The two counts come on top, which gives the 520 bytes
    // checked below.
    ASSERT_EQ(UnitWriteRecord(18, std::vector<std::byte>(512, std::byte{1})), 0);
    EXPECT_EQ(UnitWriteRecord(18, std::vector<std::byte>(513, std::byte{2})), IoStatus::kRecordLength);
    ASSERT_EQ(UnitClose(18), 0);
    EXPECT_EQ(fs::file_size(Path("r512.bin")), 520U);

    // Without a record length the sizes refused above, 81 characters and 513 bytes, go through.
    ASSERT_EQ(UnitOpen(17, Settings(Path("free.txt"), "NEW")), 0);
    EXPECT_EQ(UnitWriteLine(17, std::string(81, 'y')), 0);
    ASSERT_EQ(UnitOpen(18, Settings(Path("free.bin"), "NEW", "UNFORMATTED")), 0);
    EXPECT_EQ(UnitWriteRecord(18, std::vector<std::byte>(513, std::byte{2})), 0);
}

TEST_F(UnitIoTest, OpenErrorStatuses) {
    Spit(Path("exists.txt"), "x\n");
    struct Case {
        const char* what;
        int unit;
        OpenSettings settings;
        int status;
    };
    OpenSettings old_missing = Settings(Path("missing.txt"), "OLD");
    OpenSettings read_missing = Settings(Path("missing.txt"), "OLD");
    read_missing.read_only = true;
    // UNKNOWN normally creates a missing file, but a read-only open has nothing to read and must
    // not create one.
    OpenSettings unknown_read_missing = Settings(Path("missing.txt"), "UNKNOWN");
    unknown_read_missing.read_only = true;
    OpenSettings append_missing = Settings(Path("missing.txt"), "UNKNOWN");
    append_missing.position = "APPEND";
    // Direct access finds a record by multiplying with its length, so an open that gives none is
    // inconsistent.
    OpenSettings direct_without_recl = Settings(Path("dd.bin"), "UNKNOWN", "UNFORMATTED", "DIRECT");
    OpenSettings bad_position = Settings(Path("x.txt"));
    bad_position.position = "MIDDLE";
    // A name of blanks counts as empty. The two long names are refused for different reasons, one
    // for its whole length and one for a single component of 300 characters, although its folder
    // exists.
    const Case cases[] = {
        {"OLD on a missing file", 20, old_missing, IoStatus::kFileNotFound},
        {"read-only missing", 20, read_missing, IoStatus::kFileNotFound},
        {"read-only unknown missing", 20, unknown_read_missing, IoStatus::kFileNotFound},
        {"APPEND missing", 20, append_missing, IoStatus::kFileNotFound},
        {"NEW on an existing file", 20, Settings(Path("exists.txt"), "NEW"), IoStatus::kFileExists},
        {"unit 100", 100, Settings(Path("x.txt")), IoStatus::kInvalidUnit},
        {"unit 0", 0, Settings(Path("x.txt")), IoStatus::kInvalidUnit},
        {"status word", 20, Settings(Path("x.txt"), "MAYBE"), IoStatus::kKeywordValue},
        {"form word", 20, Settings(Path("x.txt"), "NEW", "BINARY"), IoStatus::kKeywordValue},
        {"access word", 20, Settings(Path("x.txt"), "NEW", "FORMATTED", "KEYED"), IoStatus::kKeywordValue},
        {"position word", 20, bad_position, IoStatus::kKeywordValue},
        {"empty name", 20, Settings("   "), IoStatus::kFileName},
        {"name too long", 20, Settings(std::string(5000, 'n')), IoStatus::kFileName},
        {"component too long", 20, Settings(Path("") + std::string(300, 'n')), IoStatus::kFileName},
        {"missing folder", 20, Settings(Path("no/such/dir.txt")), IoStatus::kFileNotFound},
        {"a folder", 20, Settings(dir_.string(), "OLD"), IoStatus::kOpenFailure},
        {"direct without a record length", 20, direct_without_recl, IoStatus::kInconsistentOpen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitOpen(c.unit, c.settings), c.status) << c.what;
        EXPECT_FALSE(UnitIsConnected(20)) << c.what;
    }
    // Several refused opens named these files; none of them may leave an empty file behind.
    EXPECT_FALSE(fs::exists(Path("x.txt")));
    EXPECT_FALSE(fs::exists(Path("missing.txt")));
}

TEST_F(UnitIoTest, UnconnectedAndReadOnlyUnits) {
    const fs::path saved_cwd = fs::current_path();
    // A file created under a default name would appear in the current folder, so the test moves
    // into its own empty one, where such a file would be seen.
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    EXPECT_EQ(UnitWriteLine(31, "lost"), IoStatus::kNotConnected);
    EXPECT_EQ(UnitWriteRecord(31, Bytes("lost")), IoStatus::kNotConnected);
    std::string record;
    EXPECT_EQ(UnitReadLine(31, record), IoStatus::kNotConnected);
    EXPECT_EQ(UnitWriteLine(100, "x"), IoStatus::kInvalidUnit);
    EXPECT_TRUE(fs::is_empty(dir_));  // no implicit file such as fort.31
    // The current folder belongs to the whole process and TearDown removes dir_, so it is put back
    // first.
    fs::current_path(saved_cwd);

    Spit(Path("ro.txt"), "keep\n");
    OpenSettings ro = Settings(Path("ro.txt"), "OLD");
    ro.read_only = true;
    ASSERT_EQ(UnitOpen(31, ro), 0);
    EXPECT_EQ(UnitWriteLine(31, "no"), IoStatus::kWriteReadOnly);
    // Endfile cuts the file and therefore counts as a write.
    EXPECT_EQ(UnitEndfile(31), IoStatus::kWriteReadOnly);
    ASSERT_EQ(UnitReadLine(31, record), 0);
    EXPECT_EQ(record, "keep");
    ASSERT_EQ(UnitClose(31), 0);
    EXPECT_EQ(Slurp(Path("ro.txt")), "keep\n");
}

TEST_F(UnitIoTest, AFileOpenOnOneUnitIsRefusedOnAnother) {
    const std::string file = Path("shared.txt");
    ASSERT_EQ(UnitOpen(40, Settings(file, "NEW")), 0);
    ASSERT_EQ(UnitWriteLine(40, "line 1"), 0);
    EXPECT_EQ(UnitOpen(41, Settings(file, "OLD")), IoStatus::kOpenFailure);
    // The same file under another spelling of its path.
    EXPECT_EQ(UnitOpen(41, Settings((dir_ / "." / "shared.txt").string(), "OLD")), IoStatus::kOpenFailure);
    EXPECT_FALSE(UnitIsConnected(41));
    // The two refused opens must not disturb unit 40: it goes on writing, and both lines are in
    // the file at the end.
    ASSERT_EQ(UnitWriteLine(40, "line 2"), 0);
    EXPECT_EQ(UnitConnectedTo(file), 40);
    UnitInquiry answer;
    ASSERT_EQ(UnitInquireFile((dir_ / "." / "shared.txt").string(), answer), 0);
    EXPECT_TRUE(answer.exists);
    EXPECT_TRUE(answer.opened);
    EXPECT_EQ(answer.unit, 40);
    ASSERT_EQ(UnitClose(40), 0);
    EXPECT_EQ(Slurp(file), "line 1\nline 2\n");
    // Zero means that no unit holds the file. It cannot be mistaken for a unit, because 0 is not a
    // valid unit number.
    EXPECT_EQ(UnitConnectedTo(file), 0);
    // Asking about a missing file succeeds and answers that it does not exist; an empty name is
    // the error.
    ASSERT_EQ(UnitInquireFile(Path("nothing"), answer), 0);
    EXPECT_FALSE(answer.exists);
    EXPECT_EQ(UnitInquireFile("", answer), IoStatus::kFileName);
}

TEST_F(UnitIoTest, OpenOnAConnectedUnitClosesTheEarlierFile) {
    ASSERT_EQ(UnitOpen(42, Settings(Path("first.txt"), "NEW")), 0);
    ASSERT_EQ(UnitWriteLine(42, "pending"), 0);
    // There is no close in between: this open itself must write out "pending" and let go of the
    // first file.
    ASSERT_EQ(UnitOpen(42, Settings(Path("second.txt"), "NEW")), 0);
    EXPECT_EQ(Slurp(Path("first.txt")), "pending\n");
    EXPECT_EQ(UnitConnectedTo(Path("first.txt")), 0);
    EXPECT_EQ(UnitConnectedTo(Path("second.txt")), 42);
    // A failing open leaves the earlier connection alone.
    EXPECT_EQ(UnitOpen(42, Settings(Path("missing.txt"), "OLD")), IoStatus::kFileNotFound);
    EXPECT_EQ(UnitConnectedTo(Path("second.txt")), 42);
    UnitInquiry answer;
    ASSERT_EQ(UnitInquire(42, answer), 0);
    EXPECT_TRUE(answer.opened);
    EXPECT_EQ(answer.name, Path("second.txt"));
    EXPECT_TRUE(answer.formatted);
    EXPECT_FALSE(answer.direct);
    EXPECT_EQ(UnitInquire(0, answer), IoStatus::kInvalidUnit);
    ASSERT_EQ(UnitClose(42, CloseDisposition::kDelete), 0);
    EXPECT_FALSE(fs::exists(Path("second.txt")));
    // An unconnected unit within the range is no error: the inquiry answers not opened and closing
    // it again gives 0. A number outside the range is refused.
    ASSERT_EQ(UnitInquire(42, answer), 0);
    EXPECT_FALSE(answer.opened);
    EXPECT_EQ(UnitClose(42), 0);
    EXPECT_EQ(UnitClose(100), IoStatus::kInvalidUnit);
}

TEST_F(UnitIoTest, ScratchFilesLiveInTmpdirUntilClose) {
    const char* old = std::getenv("TMPDIR");
    // The value is copied before setenv, which may invalidate the pointer from getenv; afterwards
    // old is only compared with null.
    std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", dir_.c_str(), 1);
    OpenSettings s;
    s.status = "SCRATCH";
    s.form = "UNFORMATTED";
    ASSERT_EQ(UnitOpen(50, s), 0);
    ASSERT_EQ(UnitOpen(51, s), 0);
    // Put back as soon as both units are open, since the temporary folder of later tests is looked
    // up through the same variable.
    if (old != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    UnitInquiry a;
    UnitInquiry b;
    ASSERT_EQ(UnitInquire(50, a), 0);
    ASSERT_EQ(UnitInquire(51, b), 0);
    EXPECT_TRUE(a.scratch);
    EXPECT_NE(a.name, b.name);
    EXPECT_EQ(fs::path(a.name).parent_path(), dir_);
    ASSERT_EQ(UnitWriteRecord(50, Bytes("scratch")), 0);
    ASSERT_EQ(UnitRewind(50), 0);
    std::vector<std::byte> data;
    ASSERT_EQ(UnitReadRecordAll(50, data), 0);
    EXPECT_EQ(data, Bytes("scratch"));
    EXPECT_TRUE(fs::exists(a.name));
    // A scratch file is deleted at the close even when the caller asks to keep it.
    ASSERT_EQ(UnitClose(50, CloseDisposition::kKeep), 0);
    EXPECT_FALSE(fs::exists(a.name));
    UnitCloseAll();
    EXPECT_FALSE(fs::exists(b.name));
}

TEST_F(UnitIoTest, StandardOutputAndInputUnits) {
    ASSERT_TRUE(UnitIsConnected(kStandardOutputUnit));
    ASSERT_TRUE(UnitIsConnected(kStandardInputUnit));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(UnitWriteLine(kStandardOutputUnit, " hello on unit 6  "), 0);
    EXPECT_EQ(UnitWriteLine(kStandardOutputUnit, "second"), 0);
    // Both the leading and the trailing blanks arrive: the first column is printed as text, not
    // taken as carriage control.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " hello on unit 6  \nsecond\n");
    EXPECT_EQ(UnitWriteLine(kStandardInputUnit, "x"), IoStatus::kWriteReadOnly);

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const std::string input = "typed line\r\nnext\n";
    // The input fits into the pipe's buffer, so this write does not block although nobody reads
    // yet. Closing the write end afterwards is what lets the third read report end of file instead
    // of waiting.
    ASSERT_EQ(::write(pipe_fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(pipe_fds[1]);
    // Keeps the real standard input so that it can be put back on descriptor 0 after the reads.
    int saved_stdin = ::dup(0);
    ASSERT_EQ(::dup2(pipe_fds[0], 0), 0);
    ::close(pipe_fds[0]);
    std::string record;
    EXPECT_EQ(UnitReadLine(kStandardInputUnit, record), 0);
    EXPECT_EQ(record, "typed line");
    EXPECT_EQ(UnitReadLine(kStandardInputUnit, record), 0);
    EXPECT_EQ(record, "next");
    EXPECT_EQ(UnitReadLine(kStandardInputUnit, record), IoStatus::kEndOfFile);
    ::dup2(saved_stdin, 0);
    ::close(saved_stdin);

    // Closing unit 6 disconnects it; standard output itself stays open.
    ASSERT_EQ(UnitClose(kStandardOutputUnit), 0);
    EXPECT_FALSE(UnitIsConnected(kStandardOutputUnit));
    EXPECT_EQ(UnitWriteLine(kStandardOutputUnit, "x"), IoStatus::kNotConnected);
    // fcntl gives -1 for a closed descriptor, so any other result shows that descriptor 1 is still
    // open.
    EXPECT_NE(::fcntl(1, F_GETFD), -1);
    // Opening unit 6 on a file sends its records there.
    ASSERT_EQ(UnitOpen(kStandardOutputUnit, Settings(Path("log.txt"), "NEW")), 0);
    ASSERT_EQ(UnitWriteLine(kStandardOutputUnit, "logged"), 0);
    ASSERT_EQ(UnitClose(kStandardOutputUnit), 0);
    EXPECT_EQ(Slurp(Path("log.txt")), "logged\n");
}

TEST_F(UnitIoTest, TooManyOpenFilesGives603) {
    const std::string file = Path("limit.txt");
    Spit(file, "x\n");
    // The limit and the used-up descriptors would stay with the whole process, so a child takes
    // them on and reports through its exit code.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit {};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // Use up every descriptor below a small limit, then ask for one more.
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // Runs until dup fails, when no descriptor below the limit is left for the open to use.
        while (::dup(0) >= 0) {}
        int status = UnitOpen(60, Settings(file, "OLD"));
        ::_exit(status == IoStatus::kTooManyFiles ? 0 : 1);
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), 0);
}

TEST_F(UnitIoTest, NoSpaceLeftGives608) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    // On Linux /dev/full opens normally and fails each write with "no space left", which gives the
    // error without filling a disk.
    ASSERT_EQ(UnitOpen(62, Settings("/dev/full", "OLD")), 0);
    EXPECT_EQ(UnitWriteLine(62, "lost"), IoStatus::kNoSpace);
    // The failure was reported by the write; the close does not report it a second time.
    EXPECT_EQ(UnitClose(62), 0);
}

// Under root, file permissions deny nothing: the open is tried in a child that gives its
// privileges up first (the user and group nobody), so that the check runs wherever the suite does.
TEST_F(UnitIoTest, AccessDeniedGives600) {
    const std::string file = Path("locked.txt");
    Spit(file, "x\n");
    fs::permissions(file, fs::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: changing the groups takes root's privileges, so the user id goes
        // last. Started by an ordinary user, the child skips this step.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        if (::geteuid() == 0) ::_exit(3);
        const int status = UnitOpen(61, Settings(file, "OLD"));
        ::_exit(status == IoStatus::kAccessDenied && !UnitIsConnected(61) ? 0 : 1);
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    // Exit code 3 means that the check could not be made, as distinct from 1, an open with the
    // wrong result.
    ASSERT_NE(WEXITSTATUS(wait_status), 3) << "the child could not give up root's privileges";
    EXPECT_EQ(WEXITSTATUS(wait_status), 0) << "an open without permission did not give 600";
}

// A lock is held by one process at a time, names its holder, and dies with its process.
TEST_F(UnitIoTest, ExclusiveLockNamesItsHolderAndDiesWithIt) {
    const std::string file = Path("model.dat");
    Spit(file, "data");
    // The child says over ready that it has tried to lock; the parent says over release that it
    // may go. Neither side depends on timing.
    int ready[2] = {-1, -1}, release[2] = {-1, -1};
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        long other = 0;
        // A failed open gives -1, so it is reported as 'n' just like a refused lock.
        const int locked = UnitOpen(20, Settings(file, "OLD")) == 0 ? UnitLockExclusive(20, other) : -1;
        const char answer = locked == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has answered, so the checks below run while the lock is held.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    long pid = 0;
    EXPECT_EQ(FileLockedElsewhere(file, pid), kFileInUse);
    EXPECT_EQ(pid, static_cast<long>(holder));
    // The lock does not keep others from opening the file; it is the attempt to lock it that is
    // refused, with the holder's process id.
    ASSERT_EQ(UnitOpen(21, Settings(file, "OLD")), 0);
    pid = 0;
    EXPECT_EQ(UnitLockExclusive(21, pid), kFileInUse);
    EXPECT_EQ(pid, static_cast<long>(holder));
    // A file this process holds is not probed (closing a probe would drop its own lock).
    EXPECT_EQ(FileLockedElsewhere(file, pid), 0);

    (void)!::write(release[1], "x", 1);
    int wstatus = 0;
    ::waitpid(holder, &wstatus, 0);
    // waitpid has returned, so the holder is gone and its lock with it. The same unit can now take
    // the lock without a new open.
    EXPECT_EQ(UnitLockExclusive(21, pid), 0);
    EXPECT_EQ(UnitClose(21), 0);
    EXPECT_EQ(FileLockedElsewhere(file, pid), 0);
    // A missing file counts as not locked, not as an error.
    EXPECT_EQ(FileLockedElsewhere(Path("missing.dat"), pid), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
}  // namespace kalbro::support
