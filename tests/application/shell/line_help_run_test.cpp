// The help of line mode at a prompt of alternatives, as a user types it into `kalbro -L`: "?"
// lists the alternatives the prompt accepts, and "??" lists all of them too (the prompt of a
// command word has no help text of its own), with a text in front only those that match it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

// The words of PRINT that a listing must name, and one word of another command that it must not.
const std::vector<std::string> kPrintWords = {"FATIGUE-CHECK-RESULTS", "RUN",      "RUN-OVERVIEW",
                                              "SUPERELEMENT",          "SN-CURVE", "WAVE-STATISTICS"};

TEST(LineHelpRun, BothQuestionMarksListThePrintAlternatives) {
    RunFolder folder("line_help");
    struct Case {
        std::string typed;
        std::vector<std::string> listed, notListed;
    };
    const std::vector<Case> cases = {
        {"PRINT ?", kPrintWords, {"TRANSFER"}},
        {"PRINT ??", kPrintWords, {"TRANSFER"}},
        {"PRINT SN??", {"SN-CURVE", "SN-CURVE-SORTED"}, {"RUN-OVERVIEW", "WAVE-STATISTICS"}},
    };
    for (const Case& c : cases) {
        // The command is then abandoned with "..", so the session ends with EXIT as usual.
        const ProgramResult r = RunCommands(folder.Path(), "HELP", "NEW", c.typed + "\n..\nEXIT\n");
        EXPECT_EQ(r.status, 0) << c.typed << r.out << r.err;
        const std::size_t from = r.out.find(c.typed);
        ASSERT_NE(from, std::string::npos) << c.typed << r.out;
        const std::string after = r.out.substr(from + c.typed.size());
        for (const std::string& w : c.listed)
            EXPECT_NE(after.find(" " + w + " "), std::string::npos) << c.typed << ": " << w << "\n" << after;
        for (const std::string& w : c.notListed)
            EXPECT_EQ(after.find(" " + w + " "), std::string::npos) << c.typed << ": " << w << "\n" << after;
        std::filesystem::remove(folder.File("HELP.MOD"));
        std::filesystem::remove(folder.File("HELP.JNL"));
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
