// The services table and its line-mode stand-ins.
#include <unistd.h>
#include "support/messages/support_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LineModeServices : public ::testing::Test {
protected:
    void SetUp() override {
        ks::UnitLayerReset();
        ks::InstallSupportServices(ks::LineModeServices());
        // The process id keeps test programs running side by side out of one another's directory.
        dir_ = fs::path(::testing::TempDir()) / ("kalbro_msg_services_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int status = -1;
        ks::UTOPEN(41, dir_.string() + "/", "log", ".MLG", "NEW", "FORMATTED", status);
        ASSERT_EQ(status, 0);
        // Unit 41 becomes the message log once it is open, so lines shown through the services
        // also land in log.MLG.
        ks::MSGINI(41, 5, 2);
    }
    void TearDown() override {
        // The unit is reset before its directory goes, and the message log returns to unit 6 so
        // that later tests do not write to 41.
        ks::UnitLayerReset();
        ks::MSGINI(6, 5, 2);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Log() {
        // Unit 41 is still open here, so its lines are flushed before the file is read.
        ks::UnitFlush(41);
        return ReadFile(dir_ / "log.MLG");
    }
    fs::path dir_;
};

TEST_F(LineModeServices, PendingLinesGoToStandardOutputAndTheLog) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ks::AIMSGS(-1, -1, "   ** FIRST LINE      ");
    // The length 14 takes in 6 blanks, 6 letters and 2 null characters; the nulls are trimmed like
    // trailing blanks. Code -5 then adds nothing, and code 1 shows the two waiting lines.
    ks::AIMSGS(-1, -1, std::string_view("      SECOND\0\0", 14));
    ks::AIMSGS(-5, -1, "IGNORED");
    ks::AIMSGS(1, -1, " ");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "   ** FIRST LINE\n      SECOND\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(Log(), "   ** FIRST LINE\n      SECOND\n");
}

// Codes 2 and 102 send a message to standard error, the other four tried here to standard output.
// The log takes both kinds: two BAD, then four FINE.
TEST_F(LineModeServices, ErrorsGoToStandardError) {
    for (int code : {2, 102}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        ks::AIMSGS(-1, -1, "BAD");
        ks::AIMSGS(code, -1, " ");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "BAD\n") << code;
    }
    for (int code : {0, 100, 101, 110}) {
        ::testing::internal::CaptureStdout();
        ks::AIMSGS(-1, -1, "FINE");
        ks::AIMSGS(code, -1, " ");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "FINE\n") << code;
    }
    EXPECT_EQ(Log(), "BAD\nBAD\nFINE\nFINE\nFINE\nFINE\n");
}

TEST_F(LineModeServices, BannerLinesThroughTheLineEntry) {
    ::testing::internal::CaptureStdout();
    // Here 0 adds a line, 1 ends the message and -1 is ignored, unlike AIMSGS, where -1 is the
    // code that adds.
    ks::AIMSGL(0, "BANNER 1   ");
    ks::AIMSGL(0, "BANNER 2");
    ks::AIMSGL(-1, "IGNORED");
    ks::AIMSGL(1, " ");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "BANNER 1\nBANNER 2\n");
    EXPECT_EQ(Log(), "BANNER 1\nBANNER 2\n");
}

TEST_F(LineModeServices, ShowWithoutPendingLinesShowsNothing) {
    ::testing::internal::CaptureStdout();
    ks::AIMSGS(0, -1, " ");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Log(), "");
}

TEST_F(LineModeServices, PrintWindowAndViewer) {
    ::testing::internal::CaptureStdout();
    ks::AIPRLN("DROPPED LINE");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ks::KxPrintView(), 1);
}

TEST_F(LineModeServices, RegistryKindOfNoRoutine) {
    EXPECT_EQ(ks::KxCbkRoutineKind(ks::CallbackRoutine{}), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ks::KxCbkFindRoutine(nullptr)));
    int status = 5;
    // Number 2 stores the 5, 3 leaves the variable alone and 1 fetches the stored value. The
    // variable is set to 0 in between, so the final 5 must come from the store.
    ks::DPSTAT(2, status);
    status = 0;
    ks::DPSTAT(3, status);
    EXPECT_EQ(status, 0);
    ks::DPSTAT(1, status);
    EXPECT_EQ(status, 5);
}

TEST_F(LineModeServices, CommandWithoutWaitReturnsAtOnce) {
    const fs::path file = dir_ / "later";
    // With 1 the call returns while the shell still sleeps, so the file cannot exist yet; with 0
    // it waits, and the file is there on return.
    const std::string command = "sleep 0.5; touch '" + file.string() + "'";
    ks::KxOsCommand(command.c_str(), 1);
    EXPECT_FALSE(fs::exists(file));
    ks::KxOsCommand(("touch '" + (dir_ / "now").string() + "'").c_str(), 0);
    EXPECT_TRUE(fs::exists(dir_ / "now"));
}

int g_fakeViews = 0;
int FakeView() {
    ++g_fakeViews;
    return 2;
}

TEST(ServicesTable, InstallFillsMissingEntriesWithStandIns) {
    EXPECT_TRUE(ks::ServicesComplete(ks::LineModeServices()));
    EXPECT_FALSE(ks::ServicesComplete(ks::SupportServices{}));
    ks::SupportServices partial;
    partial.KxPrintView = FakeView;
    ks::InstallSupportServices(partial);
    EXPECT_TRUE(ks::ServicesComplete(ks::Services()));
    EXPECT_EQ(ks::KxPrintView(), 2);
    EXPECT_EQ(g_fakeViews, 1);
    ks::InstallSupportServices(ks::LineModeServices());
    EXPECT_EQ(ks::KxPrintView(), 1);
}

}  // namespace
