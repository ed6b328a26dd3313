// The README's runnable command blocks (the fenced blocks after the marker "<!-- runnable -->"),
// run one by one in a shell at the top of a fresh clone of the checkout, as a newcomer copies
// them: each ends with status 0 and the demo's files are where the README says. The clone takes
// the committed state; its Release build runs with JOBS=4 unless JOBS is set.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/markdown_pages.h"

namespace kalbro::layout_test {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReadmeFreshClone, TheRunnableBlocksWorkOneByOne) {
    const std::string source = KALBRO_SOURCE_DIR;
    if (Shell("git -C '" + source + "' rev-parse --is-inside-work-tree >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the source is no git checkout";
    const std::vector<FencedBlock> all = FencedBlocks(ReadText(fs::path(source) / "README.md"));
    std::vector<FencedBlock> runnable;
    for (const FencedBlock& b : all)
        if (b.runnable) runnable.push_back(b);
    ASSERT_GE(runnable.size(), 2u);
    EXPECT_NE(runnable.front().text.find("make demo"), std::string::npos);

    const fs::path clone = fs::path(KALBRO_BINARY_DIR) / "readme_clone";
    fs::remove_all(clone);
    ASSERT_EQ(Shell("git clone --quiet '" + source + "' '" + clone.string() + "'"), 0);
    const std::string jobs = std::getenv("JOBS") != nullptr ? std::getenv("JOBS") : "4";
    for (std::size_t i = 0; i < runnable.size(); ++i) {
        const fs::path script = clone / ("readme_block_" + std::to_string(i + 1) + ".sh");
        std::ofstream(script) << "set -e\n" << runnable[i].text;
        const fs::path log = clone / ("readme_block_" + std::to_string(i + 1) + ".log");
        const int status = Shell("cd '" + clone.string() + "' && JOBS=" + jobs + " bash '" + script.string() + "' >'" +
                                 log.string() + "' 2>&1");
        const std::string out = ReadText(log);
        EXPECT_EQ(status, 0) << "block " << i + 1 << ":\n"
                             << runnable[i].text << "\n"
                             << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
        if (status != 0) return;
    }
    for (const char* f : {"DEMO.LIS", "SNCURVES.PS", "SNCURVES.svg", "RESULTS.svg", "DEMO.vtf", "DEMO.MOD", "DEMO.JNL"})
        EXPECT_TRUE(fs::exists(clone / "build" / "demo" / f)) << f;
    // The batch block's refused command printed its exit status.
    const std::string batch = ReadText(clone / ("readme_block_" + std::to_string(runnable.size()) + ".log"));
    EXPECT_NE(batch.find("exit status 1"), std::string::npos) << batch;
}

}  // namespace
}  // namespace kalbro::layout_test
