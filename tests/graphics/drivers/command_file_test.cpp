// The graphics command file through its entry: requests word for word in tagged 280-word
// records, coordinate requests without their z, a full record at the 279th word and a last record
// that is zero after its last request, the name rule in line mode, a failed write in the request
// status, and gfortran reading the records back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "driver_harness.h"
#include "graphics/drivers/command_file.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;

// The records of a command file: each 1120 bytes between its two counts, "QZPL" first.
std::vector<std::vector<std::int32_t>> Records(const std::string& bytes) {
    std::vector<std::vector<std::int32_t>> records;
    // Builds a word from its lowest byte up, so the result doesn't depend on the byte order of the
    // machine running the test. Bytes 60 04 00 00 give 0x460, which is 1120. The cast through
    // unsigned char keeps bytes of 0x80 and above from being sign-extended over the higher bits.
    const auto word = [&](std::size_t p) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[p + i])) << (8 * i);
        return v;
    };
    // One step is a whole record: 4 bytes of leading count, 1120 of data and 4 of trailing count
    // make 1128. The trailing count therefore sits at offset 1124.
    for (std::size_t at = 0; at < bytes.size(); at += 1128) {
        EXPECT_LE(at + 1128, bytes.size());
        // The EXPECT above only records a failure and carries on. The break keeps the reads below
        // from running past the end of a file cut short inside a record.
        if (at + 1128 > bytes.size()) break;
        EXPECT_EQ(word(at), 1120u);
        EXPECT_EQ(word(at + 1124), 1120u);
        EXPECT_EQ(bytes.substr(at + 4, 4), "QZPL");
        std::vector<std::int32_t> r;
        // Starts at 1 because word 0 is the tag, so a returned record holds 279 request words and
        // r[0] is the second word of the data.
        for (std::size_t i = 1; i < 280; ++i) r.push_back(static_cast<std::int32_t>(word(at + 4 + 4 * i)));
        records.push_back(r);
    }
    return records;
}

// The folder member is built before SetUp and destroyed after TearDown. File names in the tests
// are therefore relative to the temporary folder for as long as unit 8 can be open.
class CommandFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::int32_t load = 1;
        CMFDRV(load);
    }
    // The fault hook is removed first, so the failure a test installed can't reach the close or a
    // later test. Closing unit 8 here also covers tests that return early from an ASSERT or never
    // call End.
    void TearDown() override {
        support::SetUnitFaultHook(nullptr);
        support::UnitClose(8);
    }
    // Call kind 3 writes out a record that is only partly filled. A test that reads its file back
    // has to call this first, unless it looks only at records already full.
    static void End() {
        std::int32_t end = 3;
        CMFDRV(end);
    }
    testing::InFolder here_{testing::TempFolder()};
};

TEST_F(CommandFileTest, CoordinatesLoseTheirZUnlessThreeDimensional) {
    const std::int32_t move = kernel::RequestWord(5, 1, 0);
    for (const bool three : {false, true}) {
        std::int32_t load = 1;
        CMFDRV(load);
        const std::string name = three ? "cmf3.zpl" : "cmf2.zpl";
        // The file name reaches the driver as a device text, because useDescriptor is false and no
        // descriptor is opened. The third option word selects whether z is kept.
        Driver d(&CMFDRV, name, {0, 0, three ? 1 : 0}, false, {name});
        d.Open(8);
        EXPECT_EQ(d.Status(), 0);
        d.Request(5, 1, 0, {0.25f, 0.5f, 0.75f});
        // This word already carries 0x400 and has just two coordinates, so it must come through
        // unchanged in both modes.
        d.RawRequest(move | 0x400, {7, 8});
        d.Request(8, 1, 3);
        End();
        const auto records = Records(testing::ReadFile(name));
        ASSERT_EQ(records.size(), 1u);
        const std::vector<std::int32_t>& r = records[0];
        // Without z the driver sets 0x400 in the operation word and drops the third coordinate:
        // move | 0x400, 0.25, 0.5. With z the word stays as sent and 0.75 follows. The whole
        // sequence is then 7 words in the first case and 8 in the second, and the rest of the
        // record must be zero.
        std::vector<std::int32_t> want = {move | (three ? 0 : 0x400), testing::W(0.25f).word, testing::W(0.5f).word};
        if (three) want.push_back(testing::W(0.75f).word);
        want.insert(want.end(), {move | 0x400, 7, 8, kernel::RequestWord(8, 1, 3)});
        EXPECT_EQ(std::vector<std::int32_t>(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
        for (std::size_t i = want.size(); i < r.size(); ++i) ASSERT_EQ(r[i], 0) << i;
    }
}

// 279 words fill the first record; the end writes a second one that holds no stale words.
TEST_F(CommandFileTest, AFullRecordAndALastRecordWithoutStaleWords) {
    Driver d(&CMFDRV, "full.zpl", {}, false, {"full.zpl"});
    d.Open(8);
    // Each request takes 3 words, the operation word and two more, so 93 of them give exactly 279.
    for (int i = 0; i < 93; ++i) d.RawRequest(kernel::RequestWord(11, 0, 0), {100 + i, 200 + i});
    // Checked before End: the record must reach the file when its last word is filled, not when
    // the next request arrives.
    EXPECT_EQ(Records(testing::ReadFile("full.zpl")).size(), 1u);
    d.RawRequest(kernel::RequestWord(8, 1, 4));
    End();
    const auto records = Records(testing::ReadFile("full.zpl"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], kernel::RequestWord(11, 0, 0));
    // Index 278 is the last word of the record, the second value of the request with i = 92.
    EXPECT_EQ(records[0][278], 200 + 92);
    EXPECT_EQ(records[1][0], kernel::RequestWord(8, 1, 4));
    // The first record left nonzero values in these positions, so zeros here show that the driver
    // doesn't carry them into the second.
    for (std::size_t i = 1; i < 279; ++i) ASSERT_EQ(records[1][i], 0) << i;
}

// In line mode standard input is the command stream: without a name the open fails.
TEST_F(CommandFileTest, NoNameInLineModeIsAnOpenFailure) {
    // On a terminal the driver would ask for a name and wait for an answer, which is the case the
    // next test covers.
    if (::isatty(STDIN_FILENO) == 1) GTEST_SKIP() << "standard input is a terminal here";
    const std::string messages = testing::TempFolder() + "/cmf_messages.txt";
    support::OpenSettings text;
    text.file = messages;
    text.status = "REPLACE";
    ASSERT_EQ(support::UnitOpen(6, text), 0);
    // No device text is given, so the driver never learns "unnamed.zpl"; that name only sets the
    // path kept in the harness.
    Driver d(&CMFDRV, "unnamed.zpl", {}, false);
    d.Open(8);
    support::UnitLayerReset();
    EXPECT_EQ(testing::ReadFile(messages), "Error when opening file\n");
    // The first inquiry returns the error and the second must return 0, so asking for the status
    // also clears it. Swapping or adding a Status call changes what these lines see.
    EXPECT_EQ(d.Status(), 133);
    EXPECT_EQ(d.Status(), 0);
}

// With a terminal on standard input the driver asks for the name and reads it there.
TEST_F(CommandFileTest, ATerminalIsAskedForTheName) {
    // The slave end of a pseudo-terminal stands in for standard input, so isatty holds there while
    // the test types on the master end.
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal here";
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(slave, STDIN_FILENO), STDIN_FILENO);
    const std::string answer = "asked.zpl\n";
    // The answer is written before Open because test and driver share one thread: a read with
    // nothing waiting would block for good. The terminal buffers the line until it is read, and
    // the newline completes it.
    ASSERT_EQ(::write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    const std::string messages = testing::TempFolder() + "/cmf_prompt.txt";
    support::OpenSettings text;
    text.file = messages;
    text.status = "REPLACE";
    ASSERT_EQ(support::UnitOpen(6, text), 0);
    Driver d(&CMFDRV, "asked.zpl", {}, false);
    d.Open(8);
    // Kept in a variable so that standard input is put back before the checks below run.
    const std::int32_t status = d.Status();
    d.RawRequest(kernel::RequestWord(8, 1, 3));
    End();
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(slave);
    ::close(master);
    support::UnitLayerReset();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::ReadFile(messages), "Name of file where ZOPL-F commands are to be stored:\n");
    const auto records = Records(testing::ReadFile("asked.zpl"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][0], kernel::RequestWord(8, 1, 3));
}

// Returning 0 lets a call proceed and a nonzero errno value makes it fail, so opening and closing
// the unit still work.
int FailWrites(support::UnitCall call, std::string_view) { return call == support::UnitCall::kWrite ? EIO : 0; }

TEST_F(CommandFileTest, AFailedRecordWriteSetsTheRequestStatus) {
    Driver d(&CMFDRV, "failed.zpl", {}, false, {"failed.zpl"});
    d.Open(8);
    support::SetUnitFaultHook(&FailWrites);
    // 92 requests of 3 words fill 276 of the 279, so nothing is written yet and the status stays
    // 0. The next request completes the record and meets the failing write. RawRequest zeroes the
    // status before calling the driver, so the -1 comes from that last request alone.
    for (int i = 0; i < 92; ++i) d.RawRequest(kernel::RequestWord(11, 0, 0), {i, i});
    EXPECT_EQ(kernel::Requests().status, 0);
    d.RawRequest(kernel::RequestWord(11, 0, 0), {1, 2});
    EXPECT_EQ(kernel::Requests().status, -1);
}

TEST_F(CommandFileTest, TheDescriptionAndTheEntry) {
    Driver d(&CMFDRV, "describe.zpl", {}, false, {"describe.zpl"});
    d.Open(8);
    // Open zeroes this exchange word before the call, so the 9 is the driver's own reply.
    EXPECT_EQ(kernel::Requests().Exchange(6), 9);
    // Asks for no integers and six reals.
    kernel::RequestArea& a = d.Inquiry(1, {0, 0, 6});
    const float reals[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.001956564f, 0.001f};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(a.RealReply(i), reals[i - 1]);
    InstallDriverEntries();
    EXPECT_EQ(kernel::DriverEntryOf(8), &CMFDRV);
}

TEST_F(CommandFileTest, GfortranReadsEveryRecord) {
    if (!testing_support::NeedReader("gfortran")) return;
    Driver d(&CMFDRV, "read.zpl", {}, false, {"read.zpl"});
    d.Open(8);
    // 150 requests of 3 words are 450, which is one full record of 279 and a second with 171 words
    // and zeros after them.
    for (int i = 0; i < 150; ++i) d.RawRequest(kernel::RequestWord(11, 0, 0), {i, -i});
    End();
    const std::string folder = testing::TempFolder();
    // The Fortran runtime handles the counts around each record itself, so a successful read
    // confirms the framing independently of Records. The tag and 279 four-byte integers add up to
    // the 1120 bytes.
    testing::WriteFile(folder + "/zpl_reader.f90",
                       "program reader\n"
                       "  character(len=4) :: tag\n"
                       "  integer(4) :: w(279)\n"
                       "  integer :: ios, n\n"
                       "  open(10, file='read.zpl', form='unformatted', access='sequential', status='old')\n"
                       "  n = 0\n"
                       "  do\n"
                       "    read(10, iostat=ios) tag, w\n"
                       "    if (ios /= 0) exit\n"
                       "    n = n + 1\n"
                       "    write(*, '(A)') tag\n"
                       "    write(*, '(I0)') w\n"
                       "  end do\n"
                       "  write(*, '(A,I0)') 'records ', n\n"
                       "end program reader\n");
    const auto build = testing::RunTool("gfortran -o '" + folder + "/zpl_reader' '" + folder + "/zpl_reader.f90'");
    ASSERT_EQ(build.status, 0) << build.err;
    const auto run = testing::RunTool("'" + folder + "/zpl_reader'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = Records(testing::ReadFile("read.zpl"));
    ASSERT_EQ(records.size(), 2u);
    std::istringstream in(run.out);
    for (const auto& r : records) {
        std::string tag;
        in >> tag;
        EXPECT_EQ(tag, "QZPL");
        for (const std::int32_t w : r) {
            std::int64_t v = 0;
            // Stops at the first missing number, since later comparisons would only repeat the
            // failure.
            ASSERT_TRUE(in >> v);
            EXPECT_EQ(v, w);
        }
    }
    std::string word, count;
    in >> word >> count;
    EXPECT_EQ(word + " " + count, "records 2");
}

}  // namespace
}  // namespace kalbro::graphics::drivers
