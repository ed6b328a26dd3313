// Issuing messages: severities, frame and codes, level switches and the message log.
#include "support/text_handling.h"
#include "support/messages/message_issue.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/program_start.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// One finished message: the code of the closing call and the lines delivered before it.
struct Shown {
    int code;
    std::vector<std::string> lines;
};
// Lines of a message that has not been closed yet; a closing call moves them to g_shown.
std::vector<std::string> g_pending;
std::vector<Shown> g_shown;

// A message arrives as several calls: one with code -1 for each line, then one with the real code
// that closes it. The text of the closing call is not recorded. The kind must be -1 in both.
void RecordAimsgs(int code, int kind, std::string_view text) {
    EXPECT_EQ(kind, -1);
    if (code == -1) {
        // Trailing blanks are removed so that expected lines can be written without padding; a
        // blank line becomes an empty string.
        g_pending.emplace_back(ks::TrimBlankRight(std::string(text)));
        return;
    }
    g_shown.push_back({code, g_pending});
    // Without this the next message would start with the lines of this one.
    g_pending.clear();
}

// Returns an empty string both for an empty file and for one that cannot be opened.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void RedirectStdout(const std::string& path) {
    std::fflush(stdout);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::close(fd);
}

// Deletes what an earlier run left behind, so that opening a file as "NEW" and reading it back do
// not depend on old contents. Each test passes its own name and so shares no directory.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kalbro_msg_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Sends issued messages to RecordAimsgs and starts each test with a maximum and a default severity
// of 2. Tests that log to a file call MSGINI again with their own unit.
class MessageIssue : public ::testing::Test {
protected:
    void SetUp() override {
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::SupportServices fake;
        fake.AIMSGS = RecordAimsgs;
        ks::InstallSupportServices(fake);
        g_pending.clear();
        g_shown.clear();
        ks::MSGINI(6, 5, 2);
        ks::MSGDSU(2);
    }
    void TearDown() override {
        ks::MSGCLR();
        ks::InstallSupportServices(ks::LineModeServices());
    }
};

// Severity 0 has no mark, 1 has one star, and 2 has two stars with code 1. Adding 100 keeps the
// frame and adds 100 to the code: 102 gives 101. The value -1 stands for the default, here 2, and
// 99 is the same with 100 added. Severities above the maximum count as 2: 5 gives code 1 although
// it exceeds the error threshold of 4.
TEST_F(MessageIssue, SeverityGivesFrameAndCode) {
    struct Case {
        int isev;
        std::string first;
        int code;
    };
    const std::vector<Case> cases = {
        {-1, "   ** TEXT", 1},    {0, "      TEXT", 0},      {99, "   ** TEXT", 101},  {100, "      TEXT", 100},
        {7, "   ** TEXT", 1},     {-100, "      TEXT", 110}, {101, "    * TEXT", 100}, {1, "    * TEXT", 0},
        {102, "   ** TEXT", 101}, {3, "   ** TEXT", 1},      {5, "   ** TEXT", 1},     {1000, "   ** TEXT", 101},
    };
    for (const Case& c : cases) {
        g_shown.clear();
        ks::MSGPUT("TEXT");
        ks::MSGUSE(c.isev);
        ASSERT_EQ(g_shown.size(), 1u) << c.isev;
        EXPECT_EQ(g_shown[0].code, c.code) << c.isev;
        ASSERT_EQ(g_shown[0].lines.size(), 1u) << c.isev;
        EXPECT_EQ(g_shown[0].lines[0], c.first) << c.isev;
        // Issuing empties the buffer, so the next case starts with its own single line.
        EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
    }
}

// The message is not dropped: after the report it is issued with the default severity 2, hence two
// stars and code 1.
TEST_F(MessageIssue, IllegalSeverityIsReportedAndUsesTheDefault) {
    ks::MSGPUT("TEXT");
    ::testing::internal::CaptureStdout();
    ks::MSGUSE(-5);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(report, HasSubstr("      SUBROUTINE: MSGUSE"));
    EXPECT_THAT(report, HasSubstr("      ILLEGAL VALUE OF ISEV=       -5"));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].code, 1);
    EXPECT_EQ(g_shown[0].lines[0], "   ** TEXT");
}

TEST_F(MessageIssue, ContinuationLinesAreIndentedBySix) {
    ks::MSGPUT("FIRST");
    ks::MSGPUT("SECOND");
    ks::MSGPUT("");
    ks::MSGUSE(-1);
    ASSERT_EQ(g_shown.size(), 1u);
    // The frame is six characters wide, and further lines get six blanks so that their text lines
    // up. The last line holds only blanks, which the recorder trims away.
    EXPECT_EQ(g_shown[0].lines, (std::vector<std::string>{"   ** FIRST", "      SECOND", ""}));
}

// Not even the closing call is made. The scan position must also be back at 1, ready for the next
// message.
TEST_F(MessageIssue, EmptyBufferShowsNothing) {
    ks::MSGUSE(-1);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(g_pending.empty());
    EXPECT_EQ(ks::MessageBufferState().scan, 1);
}

// OFF calls are counted, so two of them need two ON calls before messages appear again. OFF for
// level 2 also hides the lower severity 0, and a hidden message is still removed from the buffer.
TEST_F(MessageIssue, SwitchedOffLevelDiscardsWholeMessage) {
    ks::MSGLVL("OFF", 2);
    ks::MSGLVL("OFF", 2);
    ks::MSGPUT("HIDDEN");
    ks::MSGUSE(0);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
    ks::MSGLVL("ON", 2);
    ks::MSGPUT("STILL HIDDEN");
    ks::MSGUSE(-1);
    EXPECT_TRUE(g_shown.empty());
    ks::MSGLVL("ON", 2);
    ks::MSGPUT("SHOWN");
    ks::MSGUSE(-1);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].lines[0], "   ** SHOWN");
}

TEST_F(MessageIssue, OnForALevelThatIsNotOffIsReported) {
    ks::MSGLVL("OFF", 0);
    ::testing::internal::CaptureStdout();
    ks::MSGLVL("ON", 1);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(report, HasSubstr("      SUBROUTINE: MSGLVL"));
    EXPECT_THAT(report, HasSubstr("      ILLEGAL \"ON: CALL. LEVEL=        1"));
    // The ON for level 1 is reported, yet it still undoes the OFF of level 0 below it, so the next
    // message of severity 0 is shown.
    EXPECT_EQ(ks::MessageBufferState().levelOff[0], 0);
    ks::MSGPUT("LEVEL ZERO");
    ks::MSGUSE(0);
    EXPECT_EQ(g_shown.size(), 1u);
}

TEST_F(MessageIssue, ResetSwitchesEveryLevelOn) {
    ks::MSGLVL("OFF", 2);
    // RESET frees every level whatever level is passed: 0 is given here, but the OFF was for level
    // 2.
    ks::MSGLVL("RESET", 0);
    for (int level = 0; level <= 2; ++level) {
        ks::MSGPUT("X");
        ks::MSGUSE(level);
    }
    EXPECT_EQ(g_shown.size(), 3u);
}

TEST_F(MessageIssue, DefaultLevelIsClipped) {
    ::testing::internal::CaptureStdout();
    ks::MSGDSU(5);
    const std::string report = ::testing::internal::GetCapturedStdout();
    // The limit is the maximum severity given to MSGINI in SetUp, so 5 is cut to 2.
    EXPECT_EQ(ks::MessageBufferState().lstaru, 2);
    EXPECT_THAT(report, HasSubstr("ILLEGAL VALUE OF LSTARU. USING:        2"));
}

TEST_F(MessageIssue, ThresholdsOutOfOrderAreIgnored) {
    ::testing::internal::CaptureStdout();
    // The error threshold comes first, then the warning threshold. Equal values are refused, and
    // the old error threshold of 4 stays in force.
    ks::MSGSEV(2, 2);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(report, HasSubstr("CALL IGNORED: IWAR MUST BE < IERR. IERR:        2"));
    EXPECT_EQ(ks::MessageBufferState().ierr, 4);
    ks::MSGSEV(2, 1);
    ks::MSGPUT("NOW AN ERROR");
    ks::MSGUSE(2);
    ASSERT_EQ(g_shown.size(), 1u);
    // With the error threshold at 2, severity 2 now gives code 2; under the initial thresholds it
    // gives 1.
    EXPECT_EQ(g_shown[0].code, 2);
}

// Text is split at line feeds. An empty piece becomes a record with one blank, a line feed at the
// end adds no further record, and trailing blanks are dropped: "\nC\n" gives " " and "C".
TEST_F(MessageIssue, LogWritesOneRecordPerPiece) {
    const fs::path dir = FreshDir("log_pieces");
    int status = -1;
    ks::UTOPEN(31, dir.string() + "/", "pieces", ".log", "NEW", "FORMATTED", status);
    ASSERT_EQ(status, 0);
    // The unit is opened before MSGINI names it and before the first MSGLOG, which needs it
    // connected to write anything.
    ks::MSGINI(31, 5, 2);
    ks::MSGLOG("A\n\nB");
    ks::MSGLOG("\nC\n");
    ks::MSGLOG("D   ");
    // Closing comes before reading, so that all records have reached the file.
    ks::UTCLOS(31, status);
    EXPECT_EQ(ReadFile(dir / "pieces.log"), "A\n \nB\n \nC\nD\n");
}

// The first MSGLOG decides: it finds unit 32 unconnected and logging stays off, even when the unit
// is opened later. The second text must therefore not reach the file.
TEST_F(MessageIssue, LogUnitNotConnectedAtFirstMessageDisablesLogging) {
    const fs::path dir = FreshDir("log_disabled");
    ks::MSGINI(32, 5, 2);
    ks::MSGLOG("LOST");
    int status = -1;
    ks::UTOPEN(32, dir.string() + "/", "late", ".log", "NEW", "FORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::MSGLOG("STILL LOST");
    ks::UTCLOS(32, status);
    EXPECT_EQ(ReadFile(dir / "late.log"), "");
}

TEST_F(MessageIssue, UnknownLevelOptionAbortsAndReportsOnLogAndStandardOutput) {
    const fs::path dir = FreshDir("msglvl_abort");
    const std::string out = (dir / "stdout.txt").string();
    // In this style the child repeats the test from its start, SetUp and FreshDir included. That
    // does no harm, because the parent reads the files only after the child has ended.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child changes its directory so that the log is created in the test's own one; the
    // parent's directory is untouched. It also replaces the recorder with the line-mode services
    // before the program start, so that the report really reaches standard output.
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            fs::current_path(dir);
            ks::InstallSupportServices(ks::LineModeServices());
            int done = 0;
            ks::UTSTRT("KALBRO", "Postprocessor for stochastic fatigue", "4.1-02", " ", " ", "01-JAN-2026", "SHORT",
                       done);
            ks::MSGLVL("BOGUS", 0);
        },
        ::testing::ExitedWithCode(1), "");
    const std::string log = ReadFile(dir / "KALBRO.MLG");
    const std::string screen = ReadFile(out);
    // Each text must appear in both places, because the abort writes its report and the walkback
    // to the log as well as to standard output.
    for (const std::string& text :
         {std::string("      SUBROUTINE: MSGLVL"), std::string("      ILLEGAL VALUE OF OPTION = BOGUS"),
          std::string(" %PROGRAM WALKBACK BY VELTOR:WALK:"), std::string(" %NOT IMPLEMENTED")}) {
        EXPECT_THAT(log, HasSubstr(text));
        EXPECT_THAT(screen, HasSubstr(text));
    }
    EXPECT_THAT(log, HasSubstr("Program id   : 4.1-02"));
}

}  // namespace
