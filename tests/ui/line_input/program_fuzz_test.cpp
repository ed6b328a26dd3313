// Programming mode on random texts: every text ends in values or a reported error, never in a
// crash (the tests are built with the address and undefined-behaviour checks).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/item_tree/tree_test_support.h"
#include "ui/line_input/line_match.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_machine.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {
namespace {

// Runs 20000 random texts through KxProgRunText and checks after each that result 0 comes with a
// reported error and that stack, program and symbols keep to their limits. Count, installed as the
// message display, tallies the errors. Between texts the test resets only that tally and the token
// queue, so a text may meet symbols that earlier ones defined.
int& ErrorsShown() {
    static int count = 0;
    return count;
}

void Count(int code, const MsgBox&, std::string_view) {
    if (code == kMsgError) ++ErrorsShown();
}

// A random text over the scanner's tokens, up to 2000 characters.
std::string RandomText(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "0",    "7",    "12.5", "1e3",  "2.5D-2",   ".5",         "1e400",   "x",         "y",       "a_1",  "pi",
        "e",    "deg",  "sin",  "max",  "mod",      "gamma",      "rand",    "ingamma",   "setseed", "show", "?",
        "+",    "-",    "*",    "/",    "**",       "^",          "=",       ",",         "(",       ")",    "(",
        ")",    "\n",   "\\\n", " ",    "\t",       "\"",         "\"A B\"", "\"1 2 3\"", "#",       "@",    "%",
        "x = ", "y = ", "max(", "sin(", "ingamma(", "normalinv(", "irnd(",   "ab9",       "Z"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 300);
    std::string text;
    const int n = length(random);
    // The size is tested before a piece is added, so the last one can run past 2000 characters;
    // the cut that follows may split it.
    for (int k = 0; k < n && text.size() < 2000; ++k) text += pieces[pick(random)];
    if (text.size() > 2000) text.resize(2000);
    return text;
}

TEST(ProgramFuzz, RandomTextsEndInValuesOrReportedErrors) {
    testing::FreshTree();
    KxProgSymbolsReset();
    ProgMachine() = ProgMachineState{};
    Messages().routed = true;
    Messages().display = Count;
    KxTtyProgInit();
    // The fixed seed lets a failing case number be repeated. Another standard library may give
    // other texts, because the distributions are not specified bit for bit.
    std::mt19937 random(20270101u);
    int failures = 0;
    for (int k = 0; k < 20000; ++k) {
        const std::string text = RandomText(random);
        ErrorsShown() = 0;
        KxTokenQueueClear();
        const int result = KxProgRunText(text);
        ASSERT_TRUE(result == 0 || result == 1) << text;
        if (result == 0) {
            ++failures;
            ASSERT_GT(ErrorsShown(), 0) << "case " << k << ": " << text;
        }
        ASSERT_LE(ProgMachine().stack.size(), static_cast<std::size_t>(kProgStackLimit));
        ASSERT_LE(ProgMachine().program.size(), static_cast<std::size_t>(kProgWordLimit));
        ASSERT_LE(ProgSymbols().entries.size(), static_cast<std::size_t>(kProgSymbolLimit));
        // Has to be back at 0 after failed texts too, or the next text would start inside a
        // string.
        ASSERT_EQ(ProgMachine().stringDepth, 0);
    }
    // The generator reaches both ends.
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 20000);
    KxTokenQueueClear();
    // The message state is shared by the whole process; left in place, it would send the messages
    // of later tests to Count.
    Messages().display = nullptr;
    Messages().routed = false;
    KxProgSymbolsReset();
}

}  // namespace
}  // namespace kalbro::ui
