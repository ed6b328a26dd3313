// The interface status word, its reports and the string entries of the message module.
#include "support/messages/message_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;

namespace {

// One message as the recorder saw it: the code of the call that closed it and the lines gathered
// before that call.
struct Shown {
    int code;
    std::vector<std::string> lines;
};
std::vector<std::string> g_pending;
std::vector<Shown> g_shown;

// Takes the place of the AIMSGS service. A call with code -1 adds its line to g_pending; any other
// code closes the message, so the calls -1, -1, 101 give one Shown with two lines and code 101.
// The text of the closing call is not kept.
void RecordAimsgs(int code, int, std::string_view text) {
    // Trailing blanks go, so expected lines need no padding; a line of blanks is kept as an empty
    // string.
    std::string line(text);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (code == -1) {
        g_pending.push_back(line);
        return;
    }
    g_shown.push_back({code, g_pending});
    g_pending.clear();
}

// The status, the trace switch and the installed services outlast a test, so they are set before
// each test and put back after it.
class MessageStatus : public ::testing::Test {
protected:
    void SetUp() override {
        ks::UnitLayerReset();
        ks::SupportServices fake;
        fake.AIMSGS = RecordAimsgs;
        ks::InstallSupportServices(fake);
        g_pending.clear();
        g_shown.clear();
        ks::MSGINI(6, 5, 2);
        ks::MSGDSU(2);
        ks::MSGSTZ();
        ks::MSGSTO("S", 0);
    }
    void TearDown() override {
        ks::MSGCLR();
        ks::MSGSTO("S", 0);
        // Without this, later tests in the same program would still call the recorder.
        ks::InstallSupportServices(ks::LineModeServices());
    }
};

TEST_F(MessageStatus, RecordAndRead) {
    ks::MSGSTR("KXOPEN", "FILE", 17, 2);
    int value = 0;
    int severity = 0;
    ks::MSGSTG(value, severity);
    EXPECT_EQ(value, 17);
    EXPECT_EQ(severity, 2);
    EXPECT_EQ(ks::MSGSTE(), -1);
    // One field is longer than its name and one shorter: KXOPEN is filled with two blanks, FILE is
    // cut to FIL. Neither gets a terminating null, so the strings below are built with a length.
    char routine[8];
    char setter[3];
    ks::MSGSTN(routine, setter);
    EXPECT_EQ(std::string(routine, 8), "KXOPEN  ");
    EXPECT_EQ(std::string(setter, 3), "FIL");
    EXPECT_EQ(ks::MessageBufferState().lineCount, 0);  // tracing is off: no report line
}

TEST_F(MessageStatus, NamesAreCutAtForty) {
    ks::MSGSTR(std::string(50, 'R'), "S", 1, 1);
    // The field has room for all 50 letters, so the cut at 40 comes from the stored name.
    char routine[50];
    char setter[1];
    ks::MSGSTN(routine, setter);
    EXPECT_EQ(std::string(routine, 50), std::string(40, 'R') + std::string(10, ' '));
}

TEST_F(MessageStatus, TracedReports) {
    struct Case {
        std::string routine;
        std::string setter;
        int value;
        int severity;
        std::string line;
    };
    // A blank routine drops the "in" part and a blank setter the "set by" part. Severities 0, 1
    // and 2 have their own word; 7 gives UNKNOWN.
    const std::vector<Case> cases = {
        {" ", " ", 5, 1, "WARNING(status 5)"},
        {"KXLOAD", "READER", -3, 2, "ERROR (status -3) set by READER in KXLOAD"},
        {"KXLOAD", " ", 0, 0, "OK (status 0) in KXLOAD"},
        {" ", "X", 9, 7, "UNKNOWN (status 9) set by X"},
    };
    ks::MSGSTO("set", 1);
    for (const Case& c : cases) {
        ks::MSGCLR();
        ks::MSGSTR(c.routine, c.setter, c.value, c.severity);
        ASSERT_EQ(ks::MessageBufferState().lineCount, 1);
        EXPECT_EQ(std::string(ks::MSGLINE(1)), c.line);
    }
}

TEST_F(MessageStatus, TraceSwitchOptions) {
    int value = -5;
    ks::MSGSTQ("X", value);
    EXPECT_EQ(value, -5);  // other options leave the value
    // An option other than S must not move the switch, which still reads 0 from SetUp.
    ks::MSGSTO("X", 3);
    ks::MSGSTQ("s", value);
    EXPECT_EQ(value, 0);
    ks::MSGSTO("s", 3);
    ks::MSGSTQ("S", value);
    EXPECT_EQ(value, 3);
}

TEST_F(MessageStatus, TraceLine) {
    ks::MSGTRC("R", "S", "ITEM");
    EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
    ks::MSGSTO("S", 1);
    ks::MSGTRC("R", "S", "ITEM");
    ks::MSGTRC(" ", " ", " ");
    ASSERT_EQ(ks::MessageBufferState().lineCount, 2);
    EXPECT_EQ(std::string(ks::MSGLINE(1)), "TRACE: ITEM set by S in R");
    EXPECT_EQ(std::string(ks::MSGLINE(2)), "TRACE:");
}

TEST_F(MessageStatus, IssueBySeverityAndBox) {
    struct Case {
        int severity;
        int box;
        int code;  // -1: nothing shown
        std::string first;
    };
    // The code is 100 higher where the severity reaches the box level: {1, 1} gives 101, {1, 2}
    // gives 1. Severities 1 and 2 carry the asterisks, 0 and 3 do not.
    const std::vector<Case> cases = {
        {2, -1, -1, ""},        {2, 3, 1, "   ** M"},  // level IERR 4 clipped to 2: a warning
        {2, 2, 101, "   ** M"}, {1, 1, 101, "   ** M"}, {1, 2, 1, "   ** M"},
        {0, 0, 100, "      M"}, {0, 1, 0, "      M"},   {3, 0, 100, "      M"},
    };
    for (const Case& c : cases) {
        g_shown.clear();
        ks::MSGSTR("R", "S", 11, c.severity);
        ks::MSGPUT("M");
        ks::MSGSTU(c.box);
        if (c.code < 0) {
            EXPECT_TRUE(g_shown.empty());
        } else {
            ASSERT_EQ(g_shown.size(), 1u) << c.severity << " " << c.box;
            EXPECT_EQ(g_shown[0].code, c.code) << c.severity << " " << c.box;
            EXPECT_EQ(g_shown[0].lines[0], c.first) << c.severity << " " << c.box;
        }
        // Lines and status are used up by the call even when box -1 shows nothing.
        EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
        int value = -1;
        int severity = -1;
        ks::MSGSTG(value, severity);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(severity, 0);
    }
}

TEST_F(MessageStatus, EnvironmentEntries) {
    ks::CuStatusReport(nullptr, "SETTER", 4, 3);
    EXPECT_EQ(ks::CuStatusValue(), 4);
    EXPECT_EQ(ks::CuStatusSeverity(), 3);
    EXPECT_EQ(ks::CuStatusIsBad(), 1);
    EXPECT_EQ(ks::CuStatusIsError(), 0);
    ks::CuStatusReport("R", nullptr, 1, 2);
    EXPECT_EQ(ks::CuStatusIsError(), 1);
    ks::CuStatusReport("R", "S", 0, 0);
    EXPECT_EQ(ks::CuStatusIsBad(), 0);

    ks::CuMsgPut("");
    ks::CuMsgPut(nullptr);
    EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
    ks::CuMsgPut("LINE");
    ks::CuMsgAdd(1, "MORE");
    // An empty addition must not leave a blank behind; MORE and 12 each bring one separating
    // blank.
    ks::CuMsgAdd(1, "");
    ks::CuMsgAddInt(1, 12);
    ASSERT_EQ(ks::MessageBufferState().lineCount, 1);
    EXPECT_EQ(std::string(ks::MSGLINE(1)), "LINE MORE 12");
    ks::CuStatusReport("R", "S", 1, 1);
    ks::CuStatusIssue(-1);
    EXPECT_EQ(ks::MessageBufferState().lineCount, 0);
    EXPECT_EQ(ks::CuStatusSeverity(), 0);
}

}  // namespace
