// The standard callback messages, issued through a message module set up as at program start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support {
namespace {

struct Shown {
    int code;
    std::string text;
};
std::vector<Shown>& ShownMessages() {
    static std::vector<Shown> shown;
    return shown;
}
void Sink(int code, int /*kind*/, std::string_view text) {
    std::string line(text);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    ShownMessages().push_back({code, line});
}

class CallbackMessages : public ::testing::Test {
protected:
    void SetUp() override {
        support::UnitLayerReset();
        support::SupportServices services = support::LineModeServices();
        services.AIMSGS = &Sink;
        support::InstallSupportServices(services);
        // As at program start: unit 6, star width 5, highest level 2, default level 2.
        support::MSGINI(6, 5, 2);
        support::MSGDSU(2);
        support::MSGCLR();
        ShownMessages().clear();
    }
    // The shown text of every line with its code, the frame of stars cut.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Shown& s : ShownMessages()) {
            if (s.code == -1) out.push_back(s.text);
        }
        return out;
    }
};

TEST_F(CallbackMessages, CodesGiveTheirLinesAsWarnings) {
    struct Case {
        std::int32_t code;
        const char* action;
        const char* routine;
        std::vector<std::string> lines;
    };
    // Lines as shown: the carriage-control column, the star column of the level (clipped to the
    // highest level 2), then the text, wrapped at the last blank before column 73.
    const std::vector<Case> cases = {
        {1, "  Pri+RSp+Acc   ", "KBPRIF", {"   ** WARNING - This functionality is not implemented ACTION=Pri+RSp+Acc"}},
        {2,
         "Dis+Acc",
         "KBDISP",
         {"   ** WARNING - The database containing the VQN file data has not been opened.",
          "      Use commands FILE OPEN and FILE TRANSFER to read .VQN file."}},
        {3,
         " Set+Xyz+Acc ",
         "  KBSDEF  ",
         {"   ** Callback to S/R KBSDEF is illegal. Action code:", "      Set+Xyz+Acc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ShownMessages().clear();
        KBCBMS(c.code, c.action, c.routine);
        ASSERT_FALSE(ShownMessages().empty());
        std::vector<std::string> lines;
        for (const Shown& s : ShownMessages()) {
            if (s.code == -1) lines.push_back(s.text);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(ShownMessages().back().code, 1) << "shown as a warning";
        EXPECT_EQ(support::MessageBufferState().lineCount, 0);
    }
}

TEST_F(CallbackMessages, IllegalCallbackPutsTheActionOnALineOfItsOwn) {
    KBCBMS(3, "Pri+Mat+AdM+Acc", "KBPRIF");
    std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    const std::string all = texts.size() == 1 ? texts[0] : texts[0] + "\n" + texts[1];
    const auto first = all.find("Callback to S/R KBPRIF is illegal. Action code:");
    ASSERT_NE(first, std::string::npos) << all;
    const auto newline = all.find('\n', first);
    ASSERT_NE(newline, std::string::npos);
    // The line after holds the action text alone.
    std::string second = all.substr(newline + 1);
    const auto end = second.find('\n');
    if (end != std::string::npos) second.resize(end);
    while (!second.empty() && second.front() == ' ') second.erase(second.begin());
    EXPECT_EQ(second, "Pri+Mat+AdM+Acc");
}

TEST_F(CallbackMessages, OtherCodesLeaveTheBufferAsItWas) {
    for (std::int32_t code : {0, 4, -1, 99}) {
        SCOPED_TRACE(code);
        support::MSGCLR();
        support::MSGPUT("pending line");
        KBCBMS(code, "Pri+Sup+Acc", "KBPRIF");
        EXPECT_TRUE(ShownMessages().empty());
        EXPECT_EQ(support::MessageBufferState().lineCount, 1);
        EXPECT_EQ(support::MSGLINE(1), "pending line");
    }
    support::MSGCLR();
}

}  // namespace
}  // namespace kalbro::support
