// System errors, misuse reports, the walkback, the windup guard and the abort path.
#include "support/messages/system_error.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/messages/walkback.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Works on descriptor 1, so output is caught however it is written. The flush sends text already
// buffered to the old target. Nothing restores the descriptor, so calls belong inside a death
// statement, where the child ends.
void RedirectStdout(const std::string& path) {
    std::fflush(stdout);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::close(fd);
}

// In a threadsafe death test this runs again in the child, which empties the directory before
// writing to it; the parent reads afterwards.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kalbro_msg_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Compared as one block, so the lines of eight blanks count too.
const std::string kWalkback =
    "        \n        \n %PROGRAM WALKBACK BY VELTOR:WALK:\n _________________________________\n"
    "        \n %NOT IMPLEMENTED\n";

class SystemError : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::InstallSupportServices(ks::LineModeServices());
        // A guard left set would make the first WINDUP of the next test end the program.
        ks::UTWDGC();
        ks::MSGINI(6, 5, 2);
        ks::MSGDSU(2);
    }
    // Lines left in the message buffer would otherwise turn up in the next test's first message.
    void TearDown() override { ks::MSGCLR(); }
};

// EXPECT_EXIT matches stderr alone, where the error and the buffered line go. Windup and walkback
// text goes to stdout, so the child sends that to a file which the parent reads after the exit.
TEST_F(SystemError, SystemErrorShowsErrorWindsUpWalksBackAndExits) {
    const fs::path dir = FreshDir("msgsys");
    const std::string out = (dir / "stdout.txt").string();
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            ks::MSGPUT("BUFFER LINE");
            ks::MSGSYS("KBTEST");
        },
        ::testing::ExitedWithCode(1),
        "\\*\\*\\*\\*\\* SYSTEM ERROR IN ROUTINE: KBTEST \\*\\*\\*\\*\\*\n      BUFFER LINE\n\n");
    const std::string screen = ReadFile(out);
    EXPECT_THAT(screen, HasSubstr(" ***** WINDUP ROUTINE FOR VQFTOOL CALLED\n"));
    EXPECT_THAT(screen, HasSubstr(" Vqftool files saved by \"Vqftool:WINDUP\"\n"));
    EXPECT_THAT(screen, HasSubstr(kWalkback));
}

// Unit 6 is connected to RUN.MLG here, and the walkback must be found both there and on standard
// output. Exit code 3 tells a failed open from the expected stop with 1.
TEST_F(SystemError, SystemErrorOnTheLogUnitAlsoReachesStandardOutput) {
    const fs::path dir = FreshDir("msgsys_log");
    const std::string out = (dir / "stdout.txt").string();
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            int status = -1;
            ks::UTOPEN(6, dir.string() + "/", "RUN", ".MLG", "NEW", "FORMATTED", status);
            if (status != 0) std::_Exit(3);
            ks::MSGINI(6, 5, 2);
            ks::MSGSYS("KBTEST");
        },
        ::testing::ExitedWithCode(1), "SYSTEM ERROR IN ROUTINE: KBTEST");
    const std::string log = ReadFile(dir / "RUN.MLG");
    EXPECT_THAT(log, HasSubstr("***** SYSTEM ERROR IN ROUTINE: KBTEST *****"));
    EXPECT_THAT(log, HasSubstr(kWalkback));
    EXPECT_THAT(ReadFile(out), HasSubstr(kWalkback));
}

// Prints its arguments to stderr, where the parent can match them; the brackets make padding
// visible.
void CodePrintingAimsgs(int code, int kind, std::string_view text) {
    std::fprintf(stderr, "CODE %d KIND %d [%.*s]\n", code, kind, static_cast<int>(text.size()), text.data());
}

// Two lines are handed over with -1, the padded error line and a blank one, and 102 then closes
// the message.
TEST_F(SystemError, SystemErrorHandsTheLinesOverWithCode102) {
    EXPECT_EXIT(
        {
            ks::SupportServices fake;
            fake.AIMSGS = CodePrintingAimsgs;
            ks::InstallSupportServices(fake);
            ks::MSGLVL("OFF", 2);  // switched-off levels do not hide a system error
            ks::MSGSYS("KBTEST");
        },
        ::testing::ExitedWithCode(1),
        "CODE -1 KIND -1 \\[\\*\\*\\*\\*\\* SYSTEM ERROR IN ROUTINE: KBTEST \\*\\*\\*\\*\\* +\\]\n"
        "CODE -1 KIND -1 \\[ \\]\nCODE 102 KIND -1 \\[ \\]\n");
}

TEST_F(SystemError, NoStarsGivesBareLine) {
    // The zeros given to MSGINI remove the stars and leave one blank before the text.
    EXPECT_EXIT(
        {
            ks::MSGINI(6, 0, 0);
            ks::MSGPUT("X");
            ks::MSGSYS("R");
        },
        ::testing::ExitedWithCode(1), "(^|\n) SYSTEM ERROR IN ROUTINE: R\n X\n\n");
}

TEST_F(SystemError, NoAbortReportReturnsAndTheNextOneAborts) {
    ::testing::internal::CaptureStdout();
    // This call is a switch and prints no report: it lets the next report return. That report arms
    // the abort again, so the third call ends the program. The child of the death test repeats the
    // first two calls before it gets there.
    ks::MSGILL("NO ABORT", " ", 0);
    ks::MSGILL("MSGPUT", "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", 24);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report,
              "***** ILLEGAL USE OF \"MESSAG\" MODULE *****\n"
              "      SUBROUTINE: MSGPUT\n"
              "      CLEARING BUFFER: TOO MANY LINES IN BUFFER:       24\n"
              "      MESSAGE BUFFER IS EMPTY.\n"
              " \n");
    EXPECT_TRUE(ks::MessageBufferState().abortFlag);
    EXPECT_EXIT(ks::MSGILL("MSGPUT", "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", 24), ::testing::ExitedWithCode(1),
                "");
}

TEST_F(SystemError, ReportListsTheBufferUnchanged) {
    ks::MSGPUT("ONE");
    // An empty line counts as a line: it is printed as one blank and brings the count to 2. The
    // report lists the buffer without clearing it.
    ks::MSGPUT("");
    ::testing::internal::CaptureStdout();
    ks::MSGILL("NO ABORT", " ", 0);
    ks::MSGILL("TESTER", "SOMETHING", -3);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(report, HasSubstr("      CONTENTS OF MESSAGE BUFFER:\n      ONE\n \n \n"));
    EXPECT_EQ(ks::MessageBufferState().lineCount, 2);
}

TEST_F(SystemError, SecondWindupEndsTheProgram) {
    const fs::path dir = FreshDir("windup");
    const std::string out = (dir / "stdout.txt").string();
    // The first call returns with the guard set; the second finds it set and stops with code 1.
    EXPECT_EXIT(
        {
            RedirectStdout(out);
            ks::WINDUP();
            ks::WINDUP();
        },
        ::testing::ExitedWithCode(1), "");
    const std::string screen = ReadFile(out);
    EXPECT_THAT(screen, HasSubstr(" ***** ERROR WHEN SAVING MODEL FILE\n       Terminated by Vqftool:WINDUP\n"));
}

TEST_F(SystemError, WindupGuard) {
    // 7 is neither answer, so the 0 and -1 below must have been written by UTWDGG.
    int flag = 7;
    ks::UTWDGG(flag);
    EXPECT_EQ(flag, 0);
    ks::UTWDGS();
    ks::UTWDGG(flag);
    EXPECT_EQ(flag, -1);
    ks::UTWDGC();
    ks::UTWDGG(flag);
    EXPECT_EQ(flag, 0);
}

TEST_F(SystemError, ScreenHeightIsUnknown) {
    int lines = 99;
    ks::UTSCRH(lines);
    EXPECT_EQ(lines, 0);
}

TEST_F(SystemError, RecordWrittenBeforeAbortIsInItsFile) {
    const fs::path dir = FreshDir("abort_flush");
    // The test neither flushes nor closes the unit, so UTABRT itself has to bring the record to
    // the file before the exit.
    EXPECT_EXIT(
        {
            int status = -1;
            ks::UTOPEN(40, dir.string() + "/", "last", ".txt", "NEW", "FORMATTED", status);
            ks::UnitWriteLine(40, "LAST RECORD");
            ks::UTABRT(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadFile(dir / "last.txt"), "LAST RECORD\n");
}

TEST_F(SystemError, IdentificationQueryGivesUserAndBatchFlag) {
    ks::UTIDNT("PUT-IDENT", "TABLOX-DUMP", " ", " ");  // a hook without effect
    char user[20];
    int batch = 5;
    ks::UTIDNT(user, batch);
    EXPECT_EQ(batch, 0);
    ks::LineModeOptionSet("INTERFACE", "line");
    // The batch flag is asked for again after the option is set and the file layer reset, and is
    // then -1. Both are put back at the end because TearDown does not do it.
    ks::FileLayerReset();
    ks::UTIDNT(user, batch);
    EXPECT_EQ(batch, -1);
    ks::LineModeOptionsClear();
    ks::FileLayerReset();
}

}  // namespace

namespace {

// Every services table answers a called empty entry through the same stop, naming the table and
// the entry.
TEST_F(SystemError, AnEmptyServiceEntryEndsTheProgramNamingTheEntry) {
    struct Case {
        const char* table;
        const char* entry;
        const char* stop;
    };
    for (const Case& c :
         {Case{"geometry", "KBCTRD", "GEOSRV"}, Case{"model directory", "SuperelementChanged", "SUPDIR"}}) {
        // The stop name appears as the routine in the error line. The message is broken over lines
        // with padding, hence the blank-and-star parts of the pattern. The entry name is added to
        // a failure to tell which case it was.
        EXPECT_EXIT(ks::ServiceEntryMissing(c.table, c.entry, c.stop), ::testing::ExitedWithCode(1),
                    "SYSTEM ERROR IN ROUTINE: " + std::string(c.stop) + "[^\n]*\n *Programming error: the " + c.table +
                        " service " + c.entry + " *is not\n *installed\\.")
            << c.entry;
    }
}

}  // namespace
