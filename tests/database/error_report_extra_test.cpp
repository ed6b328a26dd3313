// A programming error (class 4) saves the open directories before it stops: pages changed in
// memory and never saved are on file afterwards, and the file opens again without the
// "unclosed" notice.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;
using testing::TempDir;

constexpr std::int32_t kUnit = 15;
constexpr std::int32_t kPages = 6;
constexpr std::int32_t kPageWords = 32768;  // address units of one virtual page

void StartKernel() {
    testing::FreshKernel();
    Kernel().fixedStamp = "03-MAR-27 12:00:00";
    DSINIT(4, 4, 4, 8, 3, 6, 6, 12 * 4096);
}

void OpenDirectory(std::int32_t mode, std::int32_t& st) {
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 1, mxfld = 1, msdir = 64 * 4096;
    DSDIRO(kUnit, 1, mode, 0, JCOMON, text, mxtab, mxfld, msdir, st);
}

// Child side: a new model whose pages carry a marker, never saved, then a class-4 error.
void FillAndFail() {
    StartKernel();
    std::int32_t mxdir = 4, st = 0;
    DSDBFO(kUnit, JNEW, "S.MOD", mxdir, st);
    if (st != 0) std::_Exit(3);
    OpenDirectory(JNEWRW, st);
    if (st != 0) std::_Exit(3);
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < kPages; ++v) {
        DSINWP(v, 1, position, st);
        if (st != 0) std::_Exit(3);
        SetWord(position, v * kPageWords + 1);
        SetWord(position + 4, 4096);
        SetWord(position + 20, 1000 + v);
        SetWord(position + 4095, v * kPageWords + 1);
    }
    std::int32_t unit = kUnit, iddir = 1;
    DSDIRS(unit, iddir, 4, st);  // mode 4 is a programming error
    std::_Exit(2);               // never reached
}

TEST(FatalSave, ProgrammingErrorLeavesTheChangedPagesOnFile) {
    TempDir dir;
    EXPECT_EXIT(FillAndFail(), ::testing::ExitedWithCode(1), "");

    StartKernel();
    MessageSink::Clear();
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, "S.MOD", mxdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    EXPECT_EQ(mxdir, 4);
    for (const std::string& line : MessageSink::Lines())
        EXPECT_EQ(line.find("closed ="), std::string::npos) << MessageSink::Text();
    OpenDirectory(JOLDRW, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    for (std::int32_t v = 0; v < kPages; ++v) {
        std::int32_t address = v * kPageWords + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Word(p + 20), 1000 + v) << "page " << v;
    }
    std::int32_t closeStatus = 1;
    DSDBFS(0, 0, closeStatus);
    EXPECT_EQ(closeStatus, 0);
}

}  // namespace
}  // namespace kalbro::database
