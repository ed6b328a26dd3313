// The unit layer's fault seam and the statuses it makes visible: a write, cut, fsync or close that
// fails is answered with its status and its errno kept for the report, and the companion-file
// writes are whole or not there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/unit_faults.h"
#include "support/messages/print_unit.h"
#include "support/unit_io.h"

namespace kalbro::support {
namespace {

namespace fs = std::filesystem;
namespace tf = kalbro::testing_faults;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::byte> Bytes(const std::string& text) {
    std::vector<std::byte> bytes;
    for (char c : text) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

class UnitFaults : public ::testing::Test {
protected:
    void SetUp() override {
        UnitLayerReset();
        char pattern[] = "/tmp/kalbro_unit_faults_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "F.DAT").string();
    }
    void TearDown() override {
        tf::StopPlan();
        UnitLayerReset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    int OpenDirect() {
        OpenSettings s;
        s.file = file_;
        s.access = "DIRECT";
        s.form = "UNFORMATTED";
        s.recl = 16;
        return UnitOpen(20, s);
    }
    fs::path dir_;
    std::string file_;
};

// Each kind of call, failed once with each errno: the status, and the errno kept. A write that
// takes no byte (the system's answer 0) fails at once with an input/output error instead of being
// tried for ever; a read that fails is a read error, never a record of zeros.
TEST_F(UnitFaults, EveryKindOfCallGivesItsFailureAndTheSystemsReason) {
    struct Case {
        const char* name;
        int error;   // the seam's answer
        int status;  // the call's
        int kept;    // the errno kept for the report
        bool read;
        int (*call)();
    };
    const std::vector<std::byte> record(16, std::byte{7});
    static std::vector<std::byte> data, runOfTwo, into;
    data = record;
    runOfTwo.assign(32, std::byte{9});
    into.assign(16, std::byte{5});
    const Case cases[] = {
        {"write ENOSPC", ENOSPC, IoStatus::kNoSpace, ENOSPC, false, [] { return UnitWriteDirect(20, 1, data); }},
        {"write EIO", EIO, IoStatus::kWriteError, EIO, false, [] { return UnitWriteDirect(20, 1, data); }},
        {"write of nothing", kFaultWritesNothing, IoStatus::kWriteError, EIO, false,
         [] { return UnitWriteDirect(20, 1, data); }},
        {"cut ENOSPC", ENOSPC, IoStatus::kNoSpace, ENOSPC, false, [] { return UnitSetLength(20, 64); }},
        {"claim ENOSPC", ENOSPC, IoStatus::kNoSpace, ENOSPC, false, [] { return UnitClaimDirect(20, 2, 4); }},
        {"claim EIO", EIO, IoStatus::kWriteError, EIO, false, [] { return UnitClaimDirect(20, 2, 4); }},
        {"run ENOSPC", ENOSPC, IoStatus::kNoSpace, ENOSPC, false,
         [] { return UnitWriteDirectRecords(20, 1, runOfTwo); }},
        {"run of nothing", kFaultWritesNothing, IoStatus::kWriteError, EIO, false,
         [] { return UnitWriteDirectRecords(20, 1, runOfTwo); }},
        {"gathered EIO", EIO, IoStatus::kWriteError, EIO, false,
         [] {
             return UnitWriteDirectGather(20, 1, std::array<std::span<const std::byte>, 2>{data, data});
         }},
        {"gathered nothing", kFaultWritesNothing, IoStatus::kWriteError, EIO, false,
         [] {
             return UnitWriteDirectGather(20, 1, std::array<std::span<const std::byte>, 2>{data, data});
         }},
        {"fsync EIO", EIO, IoStatus::kWriteError, EIO, false, [] { return UnitSync(20); }},
        {"close EIO", EIO, IoStatus::kWriteError, EIO, false, [] { return UnitClose(20); }},
        {"close ENOSPC", ENOSPC, IoStatus::kNoSpace, ENOSPC, false, [] { return UnitClose(20); }},
        {"read EIO", EIO, IoStatus::kReadError, EIO, true, [] { return UnitReadDirect(20, 1, into); }},
        {"read EBADF", EBADF, IoStatus::kReadError, EBADF, true, [] { return UnitReadDirect(20, 1, into); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(OpenDirect(), 0) << c.name;
        ASSERT_EQ(UnitWriteDirect(20, 1, std::vector<std::byte>(16, std::byte{3})), 0) << c.name;
        into.assign(16, std::byte{5});
        if (c.read) {
            tf::StartReadPlan(file_, 1, c.error);
        } else {
            tf::StartPlan(file_, 1, c.error);
        }
        EXPECT_EQ(c.call(), c.status) << c.name;
        EXPECT_EQ(UnitLastError(), c.kept) << c.name;
        EXPECT_EQ(tf::Plan().calls, 1) << c.name;
        // What a failed read was given stays as it was: no zeros stand in for the record.
        EXPECT_EQ(into, std::vector<std::byte>(16, std::byte{5})) << c.name;
        tf::StopPlan();
        EXPECT_EQ(UnitClose(20), 0) << c.name;
    }
}

// A claim on a file system that sets no room aside (the call unknown, or its keep-size mode
// refused with EINVAL) writes the records as zeros instead; any other answer fails the claim with
// its reason and leaves the file as it was.
TEST_F(UnitFaults, AClaimWithoutRoomSetAsideWritesItsZeros) {
    struct Case {
        int error;
        int status;
    };
    const Case cases[] = {{EINVAL, IoStatus::kOk},
                          {EOPNOTSUPP, IoStatus::kOk},
                          {ENOSPC, IoStatus::kNoSpace},
                          {EIO, IoStatus::kWriteError},
                          {EBADF, IoStatus::kWriteError}};
    for (const Case& c : cases) {
        fs::remove(file_);
        ASSERT_EQ(OpenDirect(), 0) << c.error;
        ASSERT_EQ(UnitWriteDirect(20, 1, std::vector<std::byte>(16, std::byte{3})), 0);
        // Only the call that sets room aside answers the error; the writes of the zeros go on.
        tf::StartPlan(file_, 1, c.error);
        EXPECT_EQ(UnitClaimDirect(20, 2, 3), c.status) << c.error;
        const std::int64_t calls = tf::Plan().calls;
        tf::StopPlan();
        if (c.status == IoStatus::kOk) {
            // The zeros are written at once, one record a write: the file holds them as written.
            EXPECT_EQ(calls, 4) << c.error;
            EXPECT_EQ(UnitWrittenRecords(20), 4) << c.error;
            EXPECT_EQ(fs::file_size(file_), 64U) << c.error;
            std::vector<std::byte> read(16, std::byte{5});
            EXPECT_EQ(UnitReadDirect(20, 4, read), 0) << c.error;
            EXPECT_EQ(read, std::vector<std::byte>(16, std::byte{0})) << c.error;
        } else {
            EXPECT_EQ(UnitLastError(), c.error) << c.error;
            EXPECT_EQ(UnitWrittenRecords(20), 1) << c.error;
            EXPECT_EQ(fs::file_size(file_), 16U) << c.error;
            std::vector<std::byte> read(16);
            EXPECT_EQ(UnitReadDirect(20, 2, read), IoStatus::kNonExistentRecord) << c.error;
        }
        EXPECT_EQ(UnitClose(20), 0) << c.error;
        EXPECT_EQ(fs::file_size(file_), c.status == IoStatus::kOk ? 64U : 16U) << c.error;
    }
}

TEST_F(UnitFaults, TheNthCallFailsAndTheOthersGoOn) {
    ASSERT_EQ(OpenDirect(), 0);
    const std::vector<std::byte> record(16, std::byte{1});
    tf::StartPlan(file_, 3, ENOSPC);
    EXPECT_EQ(UnitWriteDirect(20, 1, record), 0);
    EXPECT_EQ(UnitWriteDirect(20, 2, record), 0);
    EXPECT_EQ(UnitWriteDirect(20, 3, record), IoStatus::kNoSpace);
    EXPECT_EQ(UnitWriteDirect(20, 3, record), 0);
    tf::StopPlan();
    EXPECT_EQ(fs::file_size(file_), 48u);
    // A full disk: every call from the Nth on.
    tf::StartPlan(file_, 2, ENOSPC, true);
    EXPECT_EQ(UnitWriteDirect(20, 4, record), 0);
    EXPECT_EQ(UnitWriteDirect(20, 5, record), IoStatus::kNoSpace);
    EXPECT_EQ(UnitSync(20), IoStatus::kNoSpace);
    EXPECT_EQ(UnitClose(20), IoStatus::kNoSpace);
}

TEST_F(UnitFaults, ACallCanEndTheProcessAsAKillWould) {
    ASSERT_EQ(OpenDirect(), 0);
    const std::vector<std::byte> record(16, std::byte{1});
    EXPECT_EXIT(
        {
            tf::StartPlan(file_, 2, 0);
            UnitWriteDirect(20, 1, record);
            UnitWriteDirect(20, 2, record);
            std::exit(0);
        },
        ::testing::ExitedWithCode(tf::kKilledExit), "");
    EXPECT_EQ(fs::file_size(file_), 16u);
}

TEST_F(UnitFaults, FlushingEveryUnitAndClosingEveryUnitAnswerTheFirstFailure) {
    ASSERT_EQ(OpenDirect(), 0);
    EXPECT_EQ(UnitFlushAll(), 0);
    tf::StartPlan(file_, 1, EIO);
    EXPECT_EQ(UnitCloseAll(), IoStatus::kWriteError);
    EXPECT_FALSE(UnitIsConnected(20));
    tf::StopPlan();
    EXPECT_EQ(UnitCloseAll(), 0);
}

TEST_F(UnitFaults, CompanionFilesAreWholeOrAsBefore) {
    const std::string companion = (dir_ / "F.DAT.BIM").string();
    ASSERT_EQ(FileReplaceSynced(companion, Bytes("head")), 0);
    ASSERT_EQ(FileAppendSynced(companion, Bytes("+one")), 0);
    EXPECT_EQ(Contents(companion), "head+one");
    // A replacement whose write, fsync or close fails leaves the old file and no file beside it.
    for (std::int64_t n = 1; n <= 3; ++n) {
        tf::StartPlan(companion, n, ENOSPC);
        const int st = FileReplaceSynced(companion, Bytes("new"));
        tf::StopPlan();
        EXPECT_NE(st, 0) << "call " << n;
        EXPECT_EQ(Contents(companion), "head+one") << "call " << n;
        EXPECT_FALSE(fs::exists(companion + ".new")) << "call " << n;
    }
    ASSERT_EQ(FileRemoveSynced(companion), 0);
    EXPECT_FALSE(fs::exists(companion));
    EXPECT_EQ(FileRemoveSynced(companion), 0);
}

// A companion held open: made whole, appended to through the one descriptor, opened anew after a
// failed append, and removed.
TEST_F(UnitFaults, AHeldCompanionFileIsOpenedOnceForItsAppends) {
    const std::string companion = (dir_ / "F.DAT.BIM").string();
    SyncedFile file;
    ASSERT_EQ(file.Replace(companion, Bytes("head")), 0);
    ASSERT_EQ(file.Append(companion, Bytes("+one")), 0);
    ASSERT_EQ(file.Append(companion, Bytes("+two")), 0);
    EXPECT_EQ(Contents(companion), "head+one+two");
    EXPECT_FALSE(fs::exists(companion + ".new"));
    EXPECT_EQ(file.Opens(), 1);
    // A failed write or fsync: nothing reported done, and the next append opens the file again.
    for (std::int64_t n = 1; n <= 2; ++n) {
        tf::StartPlan(companion, n, EIO);
        EXPECT_NE(file.Append(companion, Bytes("+bad")), 0) << "call " << n;
        tf::StopPlan();
        EXPECT_FALSE(file.IsOpen()) << "call " << n;
    }
    ASSERT_EQ(file.Append(companion, Bytes("+three")), 0);
    EXPECT_EQ(file.Opens(), 3);
    EXPECT_TRUE(Contents(companion).ends_with("+three"));
    // A replacement that fails leaves the old file, and one that succeeds holds the new one open.
    ASSERT_EQ(file.Close(), 0);
    tf::StartPlan(companion, 1, ENOSPC);
    EXPECT_NE(file.Replace(companion, Bytes("new")), 0);
    tf::StopPlan();
    EXPECT_TRUE(Contents(companion).starts_with("head+one+two"));
    EXPECT_FALSE(fs::exists(companion + ".new"));
    ASSERT_EQ(file.Replace(companion, Bytes("anew")), 0);
    ASSERT_EQ(file.Append(companion, Bytes("+four")), 0);
    EXPECT_EQ(Contents(companion), "anew+four");
    ASSERT_EQ(file.Remove(companion), 0);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(fs::exists(companion));
}

// A print line that cannot be written is kept for the close of the print file to report.
TEST_F(UnitFaults, APrintLineThatCannotBeWrittenIsKept) {
    OpenSettings s;
    s.file = file_;
    ASSERT_EQ(UnitOpen(21, s), 0);
    PSSETU();
    INIUNI(21);
    INIPAG(60, 80, 1, 0);
    std::string text = "a line";
    WRLINE(text);
    EXPECT_EQ(PrintWriteFailure(), 0);
    tf::StartPlan(file_, 1, ENOSPC, true);
    WRLINE(text);
    WRLINE(text);
    // The lines go to the file in a block: its write meets the full disc.
    PrintFlush();
    tf::StopPlan();
    EXPECT_EQ(PrintWriteFailure(), IoStatus::kNoSpace);
    EXPECT_EQ(PrintWriteFailure(), 0);
    print_unit_state() = PrintUnit{};
}

}  // namespace
}  // namespace kalbro::support
