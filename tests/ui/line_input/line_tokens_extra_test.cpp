// Command-file paths that hold "..": bare they are range words, quoted they are file names.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ui/item_tree/tree_test_support.h"
#include "ui/line_input/line_match.h"

namespace kalbro::ui {
namespace {

// Checks how two points in a path change the reading of a line that starts with @. LineTokens
// clears the tree and the OS commands, tokenizes one line with its output captured and pops the
// queue until it is empty, so the result holds that line's tokens alone. The bare path goes to
// KxTtyToken directly, since its first token settles the question.
std::vector<Token> LineTokens(const std::string& line) {
    testing::FreshTree();
    KxTokenOsCommands().clear();
    ::testing::internal::CaptureStdout();
    KxTtyTokenizeLine(line);
    ::testing::internal::GetCapturedStdout();
    std::vector<Token> tokens;
    while (auto t = KxTokenQueuePop()) tokens.push_back(*t);
    return tokens;
}

TEST(CommandFileTokens, BarePathWithTwoPointsIsNotACommandFile) {
    std::string rest;
    ::testing::internal::CaptureStdout();
    const Token t = KxTtyToken("@../cmds/run", rest);
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(t.kind, kTokCommandFile);
    EXPECT_TRUE(t.kind == kTokAtRange || t.kind == kTokRange) << t.kind;
}

TEST(CommandFileTokens, QuotedPathWithTwoPointsIsReadAsTheFileName) {
    const std::vector<Token> tokens = LineTokens("@ '../cmds/run'");
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, kTokCommandFile);
    EXPECT_EQ(tokens[1].kind, kTokQuoted);
    EXPECT_EQ(tokens[1].text, "../cmds/run");
}

TEST(CommandFileTokens, QuotedPathWithTwoPointsTakesALineCount) {
    const std::vector<Token> tokens = LineTokens("@ '../cmds/run' 3");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, kTokCommandFile);
    EXPECT_EQ(tokens[1].kind, kTokQuoted);
    EXPECT_EQ(tokens[1].text, "../cmds/run");
    EXPECT_EQ(tokens[2].kind, kTokInteger);
    // The count is a token of its own, with the number already converted in intValue.
    EXPECT_EQ(tokens[2].intValue, 3);
}

}  // namespace
}  // namespace kalbro::ui
