// Directories: creation defaults and limits, queries, the current-directory helpers and the
// save and release modes of DSDIRS with the directory entry on file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

using testing::FileWord;
using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

constexpr std::int32_t kUnit = 16;

// Blank-pads a title to the 72 characters DSDIRO takes. The title must not be longer than that,
// since the copy is bounded by the source alone.
std::array<char, 72> Text(const std::string& t) {
    std::array<char, 72> text{};
    text.fill(' ');
    std::copy(t.begin(), t.end(), text.begin());
    return text;
}

// Starts each test with a reset kernel in its own working directory, so relative names such as
// D.MOD never meet a file of another test.
class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshKernel();
        // A fixed stamp lets the tests compare dates and whole file images exactly.
        Kernel().fixedStamp = "04-APR-27 13:00:00";
        DSINIT(4, 4, 4, 8, 3, 6, 6, 12 * 4096);
    }
    void NewFile() {
        std::int32_t mxdir = 4, st = 1;
        DSDBFO(kUnit, JNEW, "D.MOD", mxdir, st);
        ASSERT_EQ(st, 0);
    }
    // Creates a directory with a space limit of 64 pages of 4096 words. The new directory becomes
    // the current one, which Pages and the slot queries then work on.
    void NewDirectory(std::int32_t unit, std::int32_t iddir, const std::string& text) {
        auto t = Text(text);
        std::int32_t mxtab = 1, mxfld = 1, msdir = 64 * 4096, st = 1;
        DSDIRO(unit, iddir, JNEWRW, 0, JCOMON, t, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
    }
    // Creates the virtual pages from up to but not including to. Page v has the base address v *
    // 32768 + 1, stored in its first and last word; word 9 carries the test's own value, mark + v,
    // by which a page is recognised later.
    void Pages(std::int32_t from, std::int32_t to, std::int32_t mark) {
        std::int64_t position = 0;
        std::int32_t st = 0;
        for (std::int32_t v = from; v < to; ++v) {
            DSINWP(v, 1, position, st);
            ASSERT_EQ(st, 0);
            SetWord(position, v * 32768 + 1);
            SetWord(position + 4, 4096);
            SetWord(position + 9, mark + v);
            SetWord(position + 4095, v * 32768 + 1);
        }
    }
    TempDir dir_;
};

TEST_F(DirectoryTest, CreationDefaultsAndSpaceLimits) {
    struct Case {
        std::int32_t msdir;
        std::int32_t expected;
    };
    // Zero selects the default limit, 5000 is rounded up to two pages of 4096 words, 4096 is
    // already whole, and 268435456 is the largest value accepted.
    const std::array<Case, 4> cases = {{{0, 16777216}, {5000, 8192}, {268435456, 268435456}, {4096, 4096}}};
    DSINIT(4, 4, 4, 8, 3, 6, 6, 64 * 4096);
    std::int32_t iddir = 1;
    for (const Case& c : cases) {
        auto t = Text("memory");
        // The zero case also passes zero table and field limits, so that DSDIRO has to put its
        // defaults, 48 and 144, into the arguments.
        std::int32_t mxtab = c.msdir == 0 ? 0 : 1, mxfld = c.msdir == 0 ? 0 : 1, msdir = c.msdir, st = 1;
        DSDIRO(0, iddir, JNEWRW, 0, JCOMON, t, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0) << c.msdir << MessageSink::Text();
        EXPECT_EQ(msdir, c.expected);
        if (c.msdir == 0) {
            EXPECT_EQ(mxtab, 48);
            EXPECT_EQ(mxfld, 144);
            EXPECT_EQ(SlotWord(kSZDDT, CurrentSlot()), 6366);
        }
        EXPECT_EQ(SlotWord(kDBDIR, CurrentSlot()), 0);
        std::array<char, 80> name{};
        std::array<char, 20> t1{}, t2{}, t3{}, t4{};
        std::int32_t a = 0, b = 0, m = 0, w5 = 0, w7 = 0, w8 = 0;
        DSDIRQ(name, t1, t2, t3, t4, a, b, m, w5, w7, w8);
        EXPECT_EQ(std::string(t1.data(), 20), std::string(20, ' '));  // memory only: no dates
        EXPECT_EQ(m, c.expected);
        std::int32_t unit = 0, dir = iddir;
        // Mode 3 releases the directory without saving it, before the next case opens another
        // number.
        DSDIRS(unit, dir, 3, st);
        EXPECT_EQ(st, 0);
        ++iddir;
    }
    auto t = Text("too big");
    std::int32_t mxtab = 1, mxfld = 1, msdir = 268435457, st = 1;
    // One word above the limit ends the program. EXPECT_EXIT runs the call in a child process, so
    // the exit does not stop the test run.
    EXPECT_EXIT(DSDIRO(0, 9, JNEWRW, 0, JCOMON, t, mxtab, mxfld, msdir, st), ::testing::ExitedWithCode(1), "");
}

TEST_F(DirectoryTest, QueriesAndCurrentDirectoryHelpers) {
    NewFile();
    SetModelDatabaseUnit(kUnit);
    NewDirectory(kUnit, 1, "Directory 1 for Common Data");
    NewDirectory(kUnit, 2, "Second");
    std::int32_t dir = -1;
    // The directory created last is the current one.
    GETDIR(dir);
    EXPECT_EQ(dir, 2);
    std::int32_t st = 1;
    SETDIR(0, st);  // restoring "none" does nothing
    EXPECT_EQ(st, 0);
    GETDIR(dir);
    EXPECT_EQ(dir, 2);
    SETDIR(1, st);
    EXPECT_EQ(st, 0);
    GETDIR(dir);
    EXPECT_EQ(dir, 1);
    std::array<char, 80> name{};
    // Start values of -1 show that the query really writes zeros for a slot number without a
    // directory.
    std::int32_t unit = -1, iddir = -1;
    for (std::int32_t slot : {0, 5}) {
        DSDIRN(slot, unit, iddir, name);
        EXPECT_EQ(unit, 0);
        EXPECT_EQ(iddir, 0);
        EXPECT_EQ(std::string(name.data(), 80), std::string(80, ' '));
    }
    DSDIRN(1, unit, iddir, name);
    EXPECT_EQ(unit, kUnit);
    EXPECT_EQ(iddir, 1);
    EXPECT_EQ(support::TrimBlankRight(std::string_view(name.data(), 80)), "Directory 1 for Common Data");
    std::array<char, 20> t1{}, t2{}, t3{}, t4{};
    std::int32_t a = 0, b = 0, m = 0, w5 = 0, w7 = 0, w8 = 0;
    DSDIRQ(name, t1, t2, t3, t4, a, b, m, w5, w7, w8);
    // The stamp has 18 characters and the field 20, hence the two trailing blanks.
    EXPECT_EQ(std::string(t1.data(), 20), "04-APR-27 13:00:00  ");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(w5, 0);
    std::int32_t u = 0, d = 0;
    DSDIRG(u, d);
    EXPECT_EQ(u, kUnit);
    EXPECT_EQ(d, 1);
    // After the current directory is set to none and DSDBFS has run with zeros, DSDIRG must report
    // directory 0.
    DSDIRP(0, 0, st);
    EXPECT_EQ(st, 0);
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    DSDIRG(u, d);
    EXPECT_EQ(d, 0);
    DSDBFS(0, 0, st);  // nothing open: nothing to do
    EXPECT_EQ(st, 0);
    // Unit 7 was never opened, and directory 3 was never created on the open unit; both calls must
    // exit with code 1.
    EXPECT_EXIT(DSDBFS(7, 1, st), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSDIRP(kUnit, 3, st), ::testing::ExitedWithCode(1), "");
}

// What DSDIRS must leave behind in one mode, for a directory that was saved before and changed
// since.
struct ModeCase {
    std::int32_t mode;
    bool open;      // still open afterwards
    bool unitKept;  // the slot keeps its unit
    int entry;      // 0 unchanged, 1 rewritten, 2 blank
};

class SaveModes : public DirectoryTest, public ::testing::WithParamInterface<ModeCase> {};

// Reads a directory's 23-word entry from the file image. The entries follow 28 leading words, so
// directory 1 starts at word 29 and directory 2 at word 52.
std::array<std::int32_t, 23> Entry(const std::vector<unsigned char>& bytes, std::int32_t iddir) {
    std::array<std::int32_t, 23> e{};
    for (int w = 0; w < 23; ++w) e[static_cast<std::size_t>(w)] = FileWord(bytes, 28 + 23 * (iddir - 1) + 1 + w);
    return e;
}

// Saves a directory once with mode 2, changes and extends it, then applies the mode under test and
// compares slot, file entry and stored pages with that first save.
TEST_P(SaveModes, SaveAndReleaseAsTheModeSays) {
    const ModeCase& c = GetParam();
    NewFile();
    NewDirectory(kUnit, 1, "Saved once");
    // Word 9 of page 2 becomes 102 here; the last check of the test looks for it.
    Pages(0, 8, 100);
    std::int32_t unit = kUnit, iddir = 1, st = 1;
    DSDIRS(unit, iddir, 2, st);
    ASSERT_EQ(st, 0);
    const auto saved = ReadBytes("D.MOD");
    const auto savedEntry = Entry(saved, 1);
    EXPECT_EQ(savedEntry[0], 2);
    EXPECT_EQ(savedEntry[1], 30 + 39 + 31);
    EXPECT_EQ(savedEntry[2], 64 * 4096);
    // Change the saved pages (evicting them) and add new ones.
    for (std::int32_t v = 0; v < 8; ++v) {
        std::int32_t address = v * 32768 + 1;
        // The position is asked for anew for each page, because a page has no fixed place in
        // memory. Page 2 changes from 102 to -2.
        const std::int64_t p = DSIADR(address, 0, 0);
        SetWord(p + 9, -v);
        DSPAGE(JPDT, address);
    }
    Pages(8, 20, 500);
    int evicted = 0;
    // A page without a memory position has been evicted. Requiring at least one makes sure the
    // mode is tried on a directory that is partly out of memory.
    for (std::int32_t v = 0; v < 8; ++v) evicted += Word(MemoryPositionPosition(v)) == kUndefined ? 1 : 0;
    ASSERT_GT(evicted, 0);
    // Taken before the call, since a closing mode leaves no current directory to find the slot by.
    const std::int32_t slot = CurrentSlot();
    // DSDIRS takes both by reference; they are set again here and must come back unchanged.
    unit = kUnit;
    iddir = 1;
    DSDIRS(unit, iddir, c.mode, st);
    EXPECT_EQ(st, 0);
    // Writes of a step that has not ended (the deletion's) may be held for the group of their
    // before-images: they reach the file with the group.
    EXPECT_EQ(GuardFlush(kUnit), 0);
    EXPECT_EQ(unit, kUnit);
    EXPECT_EQ(iddir, 1);
    EXPECT_EQ(SlotWord(kIDDIR, slot) != 0, c.open);
    EXPECT_EQ(SlotWord(kUNDIR, slot) == kUnit, c.unitKept);
    const auto after = ReadBytes("D.MOD");
    const auto entry = Entry(after, 1);
    if (c.entry == 0) {
        EXPECT_EQ(entry, savedEntry);
    }
    if (c.entry == 1) {
        EXPECT_EQ(entry, savedEntry);  // same place, length and space; rewritten
        EXPECT_GT(after.size(), saved.size());
        // A page is 4096 words of 4 bytes, 16384 bytes, so word 28 must hold the file length in
        // pages.
        EXPECT_EQ(FileWord(after, 28), static_cast<std::int32_t>(after.size() / 16384));
    }
    if (c.entry == 2) {
        EXPECT_EQ(entry[0], 0);
        EXPECT_EQ(entry[1], 0);
        EXPECT_EQ(entry[2], 0);
        // Four ASCII blanks: the text part of a deleted entry is blanked, while the numbers before
        // it are zeroed.
        EXPECT_EQ(entry[3], 0x20202020);
    }
    if (c.mode == 3) {
        // The whole image is compared, so pages evicted before the release must leave no trace
        // either.
        EXPECT_TRUE(after == saved);  // released without writing: as of the save
    }
    if (!c.open) {
        std::int32_t u = 0, d = 0;
        DSDIRG(u, d);
        EXPECT_EQ(d, 0);
    }
    // Mode 2 leaves the directory open and mode 5 deletes it, so neither can be opened again here.
    if (c.mode == 0 || c.mode == 1 || c.mode == 3) {
        // The saved content is what an open finds.
        auto t = Text("");
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
        DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, t, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        std::int32_t address = 2 * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        // Modes 0 and 1 saved the change to page 2; mode 3 dropped it, leaving the value of the
        // first save.
        EXPECT_EQ(Word(p + 9), c.mode == 3 ? 102 : -2);
    }
    DSDBFS(0, 0, st);
}

// Mode 4 is missing because it ends the program; ModeFourAndBadUnitsAreFatal covers it.
INSTANTIATE_TEST_SUITE_P(Modes, SaveModes,
                         ::testing::Values(ModeCase{0, false, true, 1}, ModeCase{1, false, false, 1},
                                           ModeCase{2, true, true, 1}, ModeCase{3, false, false, 0},
                                           ModeCase{5, false, false, 2}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(DirectoryTest, ScratchFileHoldsADirectoryAndGoesAway) {
    std::int32_t mxdir = 3, st = 1;
    DSDBFO(kUnit, JSCR, "S.MOD", mxdir, st);
    ASSERT_EQ(st, 0);
    NewDirectory(kUnit, 2, "scratch");
    Pages(0, 20, 3);  // more pages than frames: evictions go to the scratch file
    std::int32_t address = 1;
    const std::int64_t p = DSIADR(address, 0, 0);
    // Page 0 was written first, with 3 + 0 in word 9, and must still read so after the later
    // pages.
    EXPECT_EQ(Word(p + 9), 3);
    DSDBFS(kUnit, 5, st);
    EXPECT_EQ(st, 0);
    std::int32_t u = 0, d = 0;
    DSDIRG(u, d);
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(std::filesystem::exists("S.MOD"));
}

// Each exit happens in a child process, so directory 1 stays open here for the checks that follow.
TEST_F(DirectoryTest, ModeFourAndBadUnitsAreFatal) {
    NewFile();
    NewDirectory(kUnit, 1, "x");
    std::int32_t unit = kUnit, iddir = 1, st = 0;
    EXPECT_EXIT(DSDIRS(unit, iddir, 4, st), ::testing::ExitedWithCode(1), "");
    unit = 0;
    EXPECT_EXIT(DSDIRS(unit, iddir, 2, st), ::testing::ExitedWithCode(1), "");
    auto t = Text("");
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    // The file was made for 4 directories, so number 9 cannot exist; the next call fails because
    // directory 1 already does.
    EXPECT_EXIT(DSDIRO(kUnit, 9, JOLDRW, 0, JCOMON, t, mxtab, mxfld, msdir, st), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, t, mxtab, mxfld, msdir, st), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kalbro::database
