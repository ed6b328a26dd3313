// Database files end to end: creation, description of the common directory, save, reopen with
// the same and with a changed description, crafted damaged files, and an unclosed file left by a
// killed run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/unit_faults.h"
#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"
#include "support/checksum.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

using testing::FileWord;
using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

constexpr std::int32_t kUnit = 12;
const std::string kCommonText = support::PadBlank("Directory 1 for Common Data", 72);

// Describes tables that use every field kind; `changeKind` turns one field into another kind.
void DescribeTables(bool changeKind = false) {
    std::int32_t t = 0, f = 0, k = 0;
    DSTAB(t, "ALPHA", JINIT, "Table of every fixed kind");
    const std::array<std::int32_t, 9> plain = {JIVAR, JAVAR, JRVAR, JDVAR, JIARD, JAARD, JRARD, JDARD, 0};
    int n = 0;
    for (std::int32_t kind : plain) {
        if (kind == 0) break;
        f = 0;
        k = IsDynamicKind(kind) ? 0 : JNONE;
        const std::int32_t lblck = IsDynamicKind(kind) ? 100 : JNONE;
        ++n;
        DSFLD(f, "ALPHA.F" + std::to_string(n), changeKind && n == 1 ? JRVAR : kind, k, lblck, JNONE, JNONE,
              "plain field");
    }
    const std::array<std::int32_t, 6> arrays = {JIARF, JAARF, JRARF, JDARF, JCVAF, JCAFF};
    for (std::int32_t kind : arrays) {
        f = 0;
        k = JNONE;
        const std::int32_t lafld = kind == JCVAF ? JNONE : 3;
        const std::int32_t lsfld = IsFixedCharacterKind(kind) ? 10 : JNONE;
        DSFLD(f, "ALPHA.F" + std::to_string(++n), kind, k, JNONE, lafld, lsfld, "array field");
    }
    t = 0;
    DSTAB(t, "KEYS", JNONE, "Table of keys");
    const std::array<std::int32_t, 7> keys = {JIKEY, JIAKY, JIAK2, JAKEY, JAAKY, JAAK2, JCKEY};
    for (std::int32_t kind : keys) {
        f = 0;
        k = 0;
        const std::int32_t lafld = IsFixedArrayKind(kind) ? 2 : JNONE;
        const std::int32_t lsfld = kind == JCKEY ? 16 : JNONE;
        DSFLD(f, "KEYS.K" + std::to_string(++n), kind, k, 100, lafld, lsfld, "key field");
    }
    f = 0;
    DEDYFD(f, "KEYS.DYN", JIARD, "dynamic integers");
    t = 0;
    DSTAB(t, "VARY", JNONE, "Table of variable kinds");
    const std::array<std::int32_t, 5> variable = {JIARV, JAARV, JRARV, JDARV, JCVAV};
    for (std::int32_t kind : variable) {
        f = 0;
        k = JNONE;
        DSFLD(f, "VARY.V" + std::to_string(++n), kind, k, JNONE, JNONE, JNONE, "variable field");
    }
    f = 0;
    k = JNONE;
    DSFLD(f, "VARY.CAVF", JCAVF, k, JNONE, JNONE, 8, "variable character array");
}

class DatabaseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshKernel();
        Kernel().fixedStamp = "01-JAN-27 10:00:00";
        DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    }
    void CreateModel() {
        std::int32_t mxdir = 40, st = 1;
        DSDBFO(kUnit, JNEW, file_, mxdir, st);
        ASSERT_EQ(st, 0);
        std::array<char, 72> text{};
        std::copy(kCommonText.begin(), kCommonText.end(), text.begin());
        std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
        DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        DescribeTables();
        DSDIRU(kUnit, 1, 0, " ", st);
        ASSERT_EQ(st, 0) << MessageSink::Text();
        DSDBFS(0, 0, st);
        ASSERT_EQ(st, 0);
    }
    TempDir dir_;
    std::string file_ = "T.MOD";
};

TEST_F(DatabaseFileTest, CreatedFileHasTheHeaderLayout) {
    CreateModel();
    const auto bytes = ReadBytes(file_);
    const std::array<std::int32_t, 28> expected = {-13579, 941101, 28, 23, 1,  1,  4096, 0,  0,  0,  4, 4, 8,  2,
                                                   3,      4096,   30, 16, 72, 29, 16,   72, 31, 10, 5, 1, 40, 0};
    // NREC for 40 directories is 1; the directory took its records behind it.
    const std::int32_t nrec = (23 * 40 + 27) / 4096 + 1;
    EXPECT_EQ(nrec, 1);
    for (int w = 1; w <= 27; ++w) EXPECT_EQ(FileWord(bytes, w), expected[static_cast<std::size_t>(w - 1)]) << w;
    const std::int32_t controlLength = 30 + 39 * 96 + 31 * 288;
    const std::int32_t records = (controlLength + 65535) / 4096 + 1;
    EXPECT_EQ(FileWord(bytes, 28), nrec + records);
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), static_cast<std::int64_t>(nrec + records) * 16384);
    // Entry 1: first record, control length, MSDIR.
    EXPECT_EQ(FileWord(bytes, 29), nrec + 1);
    EXPECT_EQ(FileWord(bytes, 30), controlLength);
    EXPECT_EQ(FileWord(bytes, 31), 268435456);
    EXPECT_EQ(FileWord(bytes, 32), ('D' << 24) | ('i' << 16) | ('r' << 8) | 'e');
}

TEST_F(DatabaseFileTest, ReopenWithTheSameDescriptionAccepts) {
    CreateModel();
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(mxdir, 40);
    std::array<char, 72> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(mxtab, 96);
    EXPECT_EQ(mxfld, 288);
    EXPECT_EQ(msdir, 268435456);
    EXPECT_EQ(std::string(text.data(), text.size()), kCommonText);
    MessageSink::Clear();
    DescribeTables();
    EXPECT_TRUE(MessageSink::Lines().empty()) << MessageSink::Text();
    DSDIRU(kUnit, 1, 0, " ", st);
    EXPECT_EQ(st, 0);
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    const auto bytes = ReadBytes(file_);
    EXPECT_EQ(FileWord(bytes, 5), 2);
    EXPECT_EQ(FileWord(bytes, 6), 2);
}

TEST_F(DatabaseFileTest, ChangedFieldKindIsRejectedAndTheDirectoryClosed) {
    CreateModel();
    const auto before = ReadBytes(file_);
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    std::array<char, 72> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    MessageSink::Clear();
    DescribeTables(true);
    EXPECT_TRUE(MessageSink::Has("%DS--------ERROR: FIELD description ERROR detected in DSFLD")) << MessageSink::Text();
    EXPECT_TRUE(MessageSink::Has("                  Illegal value of KDFLD"));
    EXPECT_TRUE(MessageSink::Has("                  New value      115 =/      101 Old value"));
    DSDIRU(kUnit, 1, 0, " ", st);
    EXPECT_EQ(st, -60);
    EXPECT_TRUE(MessageSink::Has("%DS--------INFO:       1 TABLE and FIELD description errors detected"))
        << MessageSink::Text();
    EXPECT_TRUE(MessageSink::Has("                  DIRECTORY DBUNI =       12 and IDDIR =        1 CLOSED"));
    std::int32_t unit = -1, iddir = -1;
    DSDIRG(unit, iddir);
    EXPECT_EQ(iddir, 0);
    std::array<char, 80> name{};
    DSDIRN(1, unit, iddir, name);
    EXPECT_EQ(iddir, 0);
    DSDBFS(0, 0, st);
    // Only the open and close counts and the last-open stamp of the directory differ.
    const auto after = ReadBytes(file_);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(FileWord(after, 5), 2);
    EXPECT_EQ(FileWord(after, 6), 2);
}

struct CraftedCase {
    const char* name;
    std::int64_t word;  // file word to change (0: none)
    std::int32_t value;
    std::int64_t truncateTo;  // bytes (-1: keep)
    std::int32_t status;
    std::vector<std::string> lines;
};

class CraftedFileTest : public DatabaseFileTest, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(CraftedFileTest, GivesItsLinesAndLeavesTheFileUnchanged) {
    CreateModel();
    const CraftedCase& c = GetParam();
    auto bytes = ReadBytes(file_);
    if (c.word > 0) testing::SetFileWord(bytes, c.word, c.value);
    if (c.truncateTo >= 0) bytes.resize(static_cast<std::size_t>(c.truncateTo));
    testing::WriteBytes(file_, bytes);
    MessageSink::Clear();
    std::int32_t mxdir = 99, st = 0;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    if (st == 0) {
        std::array<char, 72> text{};
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
        DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        std::int32_t closeStatus = 0;
        DSDBFS(0, 0, closeStatus);
        // The open counted once; put the counts back to compare the rest.
        auto after = ReadBytes(file_);
        testing::SetFileWord(after, 5, testing::FileWord(bytes, 5));
        testing::SetFileWord(after, 6, testing::FileWord(bytes, 6));
        EXPECT_EQ(after, bytes);
    } else {
        EXPECT_EQ(mxdir, 0);
        EXPECT_EQ(ReadBytes(file_), bytes);
    }
    EXPECT_EQ(st, c.status);
    for (const std::string& line : c.lines) EXPECT_TRUE(MessageSink::Has(line)) << line << "\n" << MessageSink::Text();
}

const std::string kFileLine = "                  T.MOD";
INSTANTIATE_TEST_SUITE_P(
    Files, CraftedFileTest,
    ::testing::Values(
        CraftedCase{"WrongMagic",
                    1,
                    12345,
                    -1,
                    -16,
                    {"%DS--------INFO:  Failed to OPEN DATABASE file", kFileLine,
                     "                  File is not a DATABASE file created by DS"}},
        CraftedCase{
            "OldVersion",
            2,
            870122,
            -1,
            -17,
            {"%DS--------INFO:  Failed to OPEN DATABASE file", "                  DATABASE file has to be converted",
             "                  DATABASE file version = 870122  DS version = 941101"}},
        CraftedCase{"OldestVersionOpens", 2, 870123, -1, 0, {}},
        CraftedCase{"DoubleOfFourBytes",
                    13,
                    4,
                    -1,
                    -18,
                    {"                  Illegal parameter value in DATABASE file",
                     "                  Parameter:  NBYIN  NBYRE  NBYDP  NALLO  NGBTS  LNPAG",
                     "                  DATABASE:       4      4      4      2      3   4096",
                     "                  Required:       4      4      8      2      3   4096"}},
        CraftedCase{"EmptyFile",
                    0,
                    0,
                    0,
                    -13,
                    {"%DS--------INFO:  Failed to READ from DATABASE file", kFileLine,
                     "                  DATABASE file is empty or incomplete"}},
        CraftedCase{"TruncatedFile", 0, 0, 16384 * 3, -13, {"%DS--------INFO:  Failed to READ from DATABASE file"}},
        CraftedCase{"NoDirectories", 27, 0, -1, -13, {"                  DATABASE file is empty or incomplete"}},
        CraftedCase{"DamagedEntry", 29, 1, -1, -13, {"%DS--------INFO:  Failed to READ from DATABASE file"}},
        CraftedCase{
            "DamagedControlLength", 30, 12701, -1, -13, {"%DS--------INFO:  Failed to READ from DATABASE file"}},
        CraftedCase{"DamagedMsdir", 31, 5000, -1, -13, {"%DS--------INFO:  Failed to READ from DATABASE file"}},
        CraftedCase{"DamagedPageMap",
                    4096 + 30 + 39 * 96 + 31 * 288 + 1,
                    7777777,
                    -1,
                    -13,
                    {"%DS--------INFO:  Failed to READ from DATABASE file"}}),
    [](const ::testing::TestParamInfo<CraftedCase>& info) { return std::string(info.param.name); });

// Opens the model file and its common directory (sizes of the block: `frames` page frames).
void OpenModel(const std::string& file, std::int32_t frames) {
    testing::FreshKernel();
    Kernel().fixedStamp = "01-JAN-27 10:00:00";
    DSINIT(40, 4, 4, 8, 3, 6, 6, frames * 4096);
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file, mxdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    std::array<char, 72> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
}

// One data page of virtual page v: an area of 4096 words with a recognisable body.
void FillPage(std::int64_t position, std::int32_t v, std::int32_t mark) {
    SetWord(position, v * 32768 + 1);
    SetWord(position + 4, 4096);
    for (std::int32_t w = 5; w < 4095; ++w) SetWord(position + w, mark + w);
    SetWord(position + 4095, v * 32768 + 1);
}

// The model opened with 80 page frames, `pages` data pages made and saved; the saved file's bytes.
std::vector<unsigned char> SaveDataPages(const std::string& file, std::int32_t pages) {
    OpenModel(file, 80);
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < pages && st == 0; ++v) {
        DSINWP(v, 1, position, st);
        if (st == 0) FillPage(position, v, 1000 * v);
    }
    EXPECT_EQ(st, 0);
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    return ReadBytes(file);
}

// The file as saved apart from the open and close counts and the save time of the reopen.
bool AsSavedButTheCounts(std::vector<unsigned char> now, const std::vector<unsigned char>& saved) {
    if (now.size() != saved.size()) return false;
    for (std::int64_t w : {5, 6}) testing::SetFileWord(now, w, FileWord(saved, w));
    const std::int64_t rtime = (static_cast<std::int64_t>(FileWord(saved, 29)) - 1) * 4096 + 26;
    for (std::int64_t w = rtime; w < rtime + 5; ++w) testing::SetFileWord(now, w, FileWord(saved, w));
    return now == saved;
}

TEST_F(DatabaseFileTest, UnclosedFileIsReportedAndRepaired) {
    CreateModel();
    // A saved state with ten data pages.
    const auto saved = SaveDataPages(file_, 10);
    std::int32_t st = 0;
    std::int64_t position = 0;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run that changes the saved pages, evicts them with new ones and dies unclosed.
        OpenModel(file_, 80);
        for (std::int32_t v = 0; v < 10; ++v) {
            std::int32_t address = v * 32768 + 1;
            const std::int64_t p = DSIADR(address, 0, 0);
            SetWord(p + 100, -5);
            DSPAGE(JPDT, address);
        }
        std::int32_t s = 0;
        for (std::int32_t v = 10; v < 120 && s == 0; ++v) {
            DSINWP(v, 1, position, s);
            if (s == 0) FillPage(position, v, 7);
        }
        ::_exit(s == 0 && Word(kFLPAG) == 10 ? 0 : 3);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    const auto killed = ReadBytes(file_);
    EXPECT_GT(killed.size(), saved.size());
    EXPECT_NE(killed, saved);

    testing::FreshKernel();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 80 * 4096);
    std::int32_t mxdir = 0;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(MessageSink::Has("%DS--------INFO:  DATABASE file")) << MessageSink::Text();
    EXPECT_TRUE(MessageSink::Has("                  has previously NOT BEEN CLOSED properly"));
    EXPECT_TRUE(MessageSink::Has("                  No. times opened =      3 and closed =      2"));
    // The file is back as of its last clean point: the saved pages, no records of the dead run.
    const auto now = ReadBytes(file_);
    ASSERT_EQ(now.size(), saved.size());
    EXPECT_EQ(FileWord(now, 28), static_cast<std::int32_t>(saved.size() / 16384));
    EXPECT_TRUE(AsSavedButTheCounts(now, saved));
    std::array<char, 72> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    EXPECT_EQ(st, 0);
    MessageSink::Clear();
    DescribeTables();
    DSDIRU(kUnit, 1, 0, " ", st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    std::int32_t address = 3 * 32768 + 1;
    const std::int64_t p = DSIADR(address, 0, 0);
    EXPECT_EQ(Word(p + 100), 3100);
    DSDBFS(0, 0, st);

    // Closed cleanly once, the file opens again without the report of the dead run.
    MessageSink::Clear();
    testing::FreshKernel();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 80 * 4096);
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(MessageSink::Has("                  has previously NOT BEEN CLOSED properly")) << MessageSink::Text();
    DSDBFS(0, 0, st);
}

// A run that changes more saved pages than one group of before-images holds: every page reads
// back as changed while the run goes on (the writes held for a group included), and killed
// after the first group was made durable, the file opens again as it was saved.
TEST_F(DatabaseFileTest, ARunKilledAfterAGroupOfImagesIsPutBack) {
    constexpr std::int32_t kPages = 400;
    CreateModel();
    const auto saved = SaveDataPages(file_, kPages);
    std::int32_t st = 0;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OpenModel(file_, 80);
        auto change = [](std::int32_t v, std::int32_t mark) {
            std::int32_t address = v * 32768 + 1;
            const std::int64_t p = DSIADR(address, 0, 0);
            const bool was = Word(p + 100) == (mark == -5 ? 1000 * v + 100 : -5);
            SetWord(p + 100, mark);
            DSPAGE(JPDT, address);
            return was;
        };
        bool ok = true;
        for (std::int32_t v = 0; v < kPages; ++v) ok = change(v, -5) && ok;
        // Every page again: the evicted ones come back from the file or from the held writes.
        for (std::int32_t v = 0; v < kPages; ++v) ok = change(v, -7) && ok;
        ::_exit(ok && std::filesystem::exists(file_ + ".BIM") ? 0 : 3);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    ASSERT_NE(ReadBytes(file_), saved);

    testing::FreshKernel();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 80 * 4096);
    std::int32_t mxdir = 0;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(AsSavedButTheCounts(ReadBytes(file_), saved));
    DSDBFS(0, 0, st);
}

// A step whose images fill several groups opens the before-image file once: each later group is
// written and made durable through the descriptor kept from its making.
TEST_F(DatabaseFileTest, TheBeforeImageFileIsOpenedOnceForAStepOfSeveralGroups) {
    constexpr std::int32_t kPages = 700;  // the images of more than two groups
    CreateModel();
    SaveDataPages(file_, kPages);
    OpenModel(file_, 80);
    const BeforeImageFile& g = Kernel().guards.at(kUnit);
    const long opened = g.companion.Opens();  // the open's own step
    for (std::int32_t v = 0; v < kPages; ++v) {
        std::int32_t address = v * 32768 + 1;
        SetWord(DSIADR(address, 0, 0) + 100, -5);
        DSPAGE(JPDT, address);
    }
    ASSERT_TRUE(std::filesystem::exists(file_ + ".BIM"));
    EXPECT_GE(std::filesystem::file_size(file_ + ".BIM"), 2 * 256 * (2 + 4096) * 4u);
    EXPECT_TRUE(g.companion.IsOpen());
    EXPECT_EQ(g.companion.Opens() - opened, 1);
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(std::filesystem::exists(file_ + ".BIM"));
}

TEST_F(DatabaseFileTest, BeforeImageFileOfAnotherStateIsLeftUnused) {
    CreateModel();
    const auto saved = ReadBytes(file_);
    // A companion whose header words do not match the file.
    std::vector<unsigned char> companion(4 * (3 + 28 + 2 + 4096), 0);
    testing::SetFileWord(companion, 1, -24680);
    testing::SetFileWord(companion, 2, 1);
    testing::SetFileWord(companion, 3, 1);
    testing::SetFileWord(companion, 4, -13579);
    testing::SetFileWord(companion, 32, 1);
    testing::SetFileWord(companion, 33, 2);
    testing::WriteBytes(file_ + ".BIM", companion);
    MessageSink::Clear();
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(MessageSink::Has("%DS--------INFO:   Before-image file does not match the DATABASE file"))
        << MessageSink::Text();
    EXPECT_EQ(ReadBytes(file_ + ".BIM"), companion);
    DSDBFS(0, 0, st);
    auto now = ReadBytes(file_);
    testing::SetFileWord(now, 5, FileWord(saved, 5));
    testing::SetFileWord(now, 6, FileWord(saved, 6));
    EXPECT_TRUE(now == saved);
    EXPECT_TRUE(std::filesystem::exists(file_ + ".BIM"));
}

TEST_F(DatabaseFileTest, DirectoryTableRecordCount) {
    const std::array<std::pair<std::int32_t, std::int32_t>, 3> cases = {{{40, 1}, {176, 1}, {177, 2}}};
    int unit = 20;
    for (const auto& [mxdir, nrec] : cases) {
        std::int32_t m = mxdir, st = 1;
        const std::string name = "N" + std::to_string(mxdir) + ".MOD";
        DSDBFO(unit, JNEW, name, m, st);
        ASSERT_EQ(st, 0);
        DSDBFS(0, 0, st);
        const auto bytes = ReadBytes(name);
        EXPECT_EQ(FileWord(bytes, 28), nrec) << mxdir;
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(nrec) * 16384) << mxdir;
        ++unit;
    }
}

TEST_F(DatabaseFileTest, SecondOpenWithoutCloseReportsTheCounts) {
    CreateModel();
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    ASSERT_EQ(st, 0);
    // The run writes (the open is counted with its first write): one record more.
    DSIFA1(kUnit, 4096, FileRecordCount(kUnit) + 1, 1, st);
    ASSERT_EQ(st, 0);
    std::int32_t st2 = 1;
    // Forget the file without closing it, as a crash would.
    DSIFCL(kUnit, 4096, 0, "keep", st2);
    MessageSink::Clear();
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(MessageSink::Has("                  No. times opened =      2 and closed =      1"))
        << MessageSink::Text();
    DSDBFS(0, 0, st);
}

TEST_F(DatabaseFileTest, AnOpenThatWritesNothingLeavesTheFileAsItWas) {
    CreateModel();
    const auto before = ReadBytes(file_);
    for (bool close : {false, true}) {
        std::int32_t mxdir = 0, st = 1;
        DSDBFO(kUnit, JOLD, file_, mxdir, st);
        ASSERT_EQ(st, 0);
        if (close) {
            DSDBFS(0, 0, st);
            EXPECT_EQ(st, 0);
        } else {
            DSIFCL(kUnit, 4096, 0, "keep", st);
            Kernel().guards.clear();
        }
        EXPECT_TRUE(ReadBytes(file_) == before) << (close ? "closed" : "left open");
        EXPECT_FALSE(std::filesystem::exists(file_ + ".BIM"));
    }
}

// Writes (write and pwrite calls) counted per file through the unit layer's fault seam.
struct WriteCount {
    static WriteCount& Of() {
        static WriteCount c;
        return c;
    }
    std::string model;
    long modelWrites = 0, otherWrites = 0;
    static int Hook(support::UnitCall call, std::string_view file) {
        WriteCount& c = Of();
        if (call == support::UnitCall::kWrite) ++(file == c.model ? c.modelWrites : c.otherWrites);
        return 0;
    }
};

// The new pages of a save that follow one another in memory and on file reach the file as runs
// (one write each) and read back as written one by one.
TEST_F(DatabaseFileTest, ASaveWritesItsNewPagesAsRunsThatReadBack) {
    constexpr std::int32_t kPages = 40;
    CreateModel();
    WriteCount::Of() = WriteCount{file_, 0, 0};
    support::SetUnitFaultHook(&WriteCount::Hook);
    SaveDataPages(file_, kPages);
    support::SetUnitFaultHook(nullptr);
    EXPECT_LT(WriteCount::Of().modelWrites, kPages / 2) << "pages written one by one";
    OpenModel(file_, 80);
    for (std::int32_t v = 0; v < kPages; ++v) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        for (std::int32_t w : {5, 100, 4094}) EXPECT_EQ(Word(p + w), 1000 * v + w) << "page " << v << " word " << w;
    }
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
}

// Saves of a directory kept open: what a save put on file is not written again by the next save
// while nothing marks it changed, and a page changed after a save, and marked, is written by the
// next one. The file read back holds every change in its page.
TEST_F(DatabaseFileTest, SavesOfAnOpenDirectoryWriteThePagesChangedSinceTheLastSave) {
    constexpr std::int32_t kPages = 12;
    CreateModel();
    SaveDataPages(file_, kPages);
    OpenModel(file_, 80);
    auto change = [](std::int32_t v, std::int32_t value) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        SetWord(p + 100, value);
        DSPAGE(JPDT, address);
    };
    auto save = [&]() {
        WriteCount::Of() = WriteCount{file_, 0, 0};
        support::SetUnitFaultHook(&WriteCount::Hook);
        std::int32_t unit = kUnit, dir = 1, st = 0;
        DSDIRS(unit, dir, 2, st);
        support::SetUnitFaultHook(nullptr);
        EXPECT_EQ(st, 0) << MessageSink::Text();
        return WriteCount::Of().modelWrites;
    };
    change(3, -31);
    const long first = save();
    const long again = save();
    change(7, -71);
    const long afterChange = save();
    change(3, -32);
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_LT(again, first) << "the second save wrote the unchanged page again";
    EXPECT_GT(afterChange, again) << "the page changed after a save was not written";
    OpenModel(file_, 80);
    for (std::int32_t v = 0; v < kPages; ++v) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Word(p + 100), v == 3 ? -32 : v == 7 ? -71 : 1000 * v + 100) << v;
        EXPECT_EQ(Word(p + 101), 1000 * v + 101) << v;
    }
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
}

// A save writes every page changed since the directory was opened. A page whose record on file
// already holds its words is left alone, with no before-image: of ten saved pages read again and
// marked changed, a save writes just the one whose words differ, and a second save none of them.
// The file reads back with the change, and the record left alone as it was.
TEST_F(DatabaseFileTest, ASaveLeavesARecordThatHoldsItsWordsAndImagesOnlyTheChangedOnes) {
    constexpr std::int32_t kPages = 10;
    CreateModel();
    SaveDataPages(file_, kPages);
    // Per round of 0, 1 and 2 changed pages: the writes of the model file and of the others
    // (its before-image file) in the first save and in a second one with nothing changed since.
    std::array<long, 3> first{}, firstOther{}, second{}, secondOther{};
    for (std::size_t changed : {0u, 1u, 2u}) {
        OpenModel(file_, 80);
        std::int32_t st = 0;
        auto save = [&](long& model, long& other) {
            WriteCount::Of() = WriteCount{file_, 0, 0};
            support::SetUnitFaultHook(&WriteCount::Hook);
            std::int32_t unit = kUnit, dir = 1;
            DSDIRS(unit, dir, 2, st);
            support::SetUnitFaultHook(nullptr);
            EXPECT_EQ(st, 0) << MessageSink::Text();
            model = WriteCount::Of().modelWrites;
            other = WriteCount::Of().otherWrites;
        };
        for (std::int32_t v = 0; v < kPages; ++v) {
            std::int32_t address = v * 32768 + 1;
            const std::int64_t p = DSIADR(address, 0, 0);
            if ((changed >= 1 && v == 3) || (changed == 2 && v == 7))
                SetWord(p + 100, -4 - static_cast<std::int32_t>(changed));
            DSPAGE(JPDT, address);
        }
        save(first[changed], firstOther[changed]);
        save(second[changed], secondOther[changed]);
        DSDBFS(0, 0, st);
        ASSERT_EQ(st, 0);
        EXPECT_FALSE(std::filesystem::exists(file_ + ".BIM"));
    }
    EXPECT_EQ(firstOther[0], 0) << "no before-image for records that hold their words";
    EXPECT_GT(firstOther[1], 0);
    EXPECT_EQ(first[1], first[0] + 1);
    EXPECT_EQ(first[2], first[0] + 2);
    for (std::size_t changed : {0u, 1u, 2u}) {
        EXPECT_EQ(second[changed], first[0]) << changed;
        EXPECT_EQ(secondOther[changed], 0) << changed;
    }
    OpenModel(file_, 80);
    for (std::int32_t v = 0; v < kPages; ++v) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Word(p + 100), v == 3 || v == 7 ? -6 : 1000 * v + 100) << v;
        EXPECT_EQ(Word(p + 101), 1000 * v + 101) << v;
    }
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
}

// A run that found an unused companion file keeps its images in ".BIM1"; killed, it is
// recovered from there.
TEST_F(DatabaseFileTest, ARunKilledBesideAnUnusedCompanionIsRecoveredFromItsOwn) {
    CreateModel();
    std::vector<unsigned char> stale(4 * (3 + 28), 0);
    testing::SetFileWord(stale, 1, -24680);
    testing::SetFileWord(stale, 2, 1);
    testing::SetFileWord(stale, 3, 1);
    testing::WriteBytes(file_ + ".BIM", stale);
    const auto saved = ReadBytes(file_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::int32_t mxdir = 0, s = 0;
        DSDBFO(kUnit, JOLD, file_, mxdir, s);
        // Record 2 overwritten (its image made durable and the record written, as a full group
        // does), then the run dies.
        std::vector<std::int32_t> words(4096, 99);
        if (s == 0) WriteFileWords(kUnit, 4096 + 1, words, s);
        if (s == 0) s = GuardFlush(kUnit);
        ::_exit(s == 0 && std::filesystem::exists(file_ + ".BIM1") ? 0 : 3);
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    ASSERT_EQ(WEXITSTATUS(wstatus), 0);
    ASSERT_NE(ReadBytes(file_), saved);
    std::int32_t mxdir = 0, st = 1;
    DSDBFO(kUnit, JOLD, file_, mxdir, st);
    EXPECT_EQ(st, 0);
    auto now = ReadBytes(file_);
    for (std::int64_t w : {5, 6}) testing::SetFileWord(now, w, FileWord(saved, w));
    EXPECT_TRUE(now == saved);
    EXPECT_FALSE(std::filesystem::exists(file_ + ".BIM1"));
    EXPECT_TRUE(std::filesystem::exists(file_ + ".BIM"));
    DSDBFS(0, 0, st);
}

}  // namespace
}  // namespace kalbro::database

namespace kalbro::database {
namespace {

namespace tf = kalbro::testing_faults;

// A write of a few words into the middle of a record reads the record first. A read that fails
// fails the write with the file's name and the system's reason, and the file keeps every byte;
// only a record that is not on file yet reads as zeros around the new words.
TEST_F(DatabaseFileTest, AWordWriteWhoseReadFailsFailsAndZeroesNothing) {
    CreateModel();
    SaveDataPages(file_, 4);
    OpenModel(file_, 80);
    const auto before = ReadBytes(file_);
    const std::int64_t records = static_cast<std::int64_t>(before.size()) / 16384;
    struct Case {
        const char* name;
        std::int64_t record;  // the record written into (1-based)
        bool readFails;
    };
    const Case cases[] = {{"a record on file whose read fails", records - 1, true},
                          {"a record not on file yet", records + 2, false}};
    for (const Case& c : cases) {
        MessageSink::Clear();
        const std::array<std::int32_t, 3> words = {11, 22, 33};
        const std::int64_t first = (c.record - 1) * 4096 + 100;
        std::int32_t st = 0;
        if (c.readFails) tf::StartReadPlan(file_, 1, EIO);
        WriteFileWords(kUnit, first, words, st);
        const std::int64_t reads = tf::Plan().calls;
        tf::StopPlan();
        if (c.readFails) {
            EXPECT_NE(st, 0) << c.name;
            EXPECT_EQ(reads, 1) << c.name;
            EXPECT_NE(MessageSink::Text().find("Failed to read from T.MOD"), std::string::npos) << MessageSink::Text();
            EXPECT_NE(MessageSink::Text().find("Input/output error"), std::string::npos) << MessageSink::Text();
            EXPECT_TRUE(ReadBytes(file_) == before) << c.name << ": the file was written";
            continue;
        }
        ASSERT_EQ(st, 0) << c.name << MessageSink::Text();
        std::array<std::int32_t, 4096> record{};
        ReadFileWords(kUnit, (c.record - 1) * 4096 + 1, record, st);
        ASSERT_EQ(st, 0) << c.name;
        for (std::size_t w = 0; w < record.size(); ++w) {
            const std::int32_t expected = w >= 99 && w < 102 ? words[w - 99] : 0;
            ASSERT_EQ(record[w], expected) << c.name << " word " << w + 1;
        }
    }
    std::int32_t st = 0;
    DSIFCL(kUnit, 4096, 0, "keep", st);
    Kernel().guards.clear();
}

// A before-image file as a power loss can leave it: an entry whose fsync never returned, at its
// full length with one 4 KiB piece of it lost (zeros), while its record in the model file was
// never written over. The torn entry is not applied, whichever piece was lost (the one with the
// record number, one in the middle, the one with the check); a whole entry before it is. The
// model opens with every page as saved.
TEST_F(DatabaseFileTest, ATornBeforeImageIsNotAppliedAndTheModelOpensAsSaved) {
    CreateModel();
    const auto saved = SaveDataPages(file_, 6);
    const std::int64_t records = static_cast<std::int64_t>(saved.size()) / 16384;
    const std::string bim = file_ + ".BIM";
    // The record of the whole entry (written over after its image was durable) and of the torn one.
    const std::int64_t whole = records - 2, torn = records - 1;
    auto word = [](std::vector<std::int32_t>& to, const std::vector<unsigned char>& bytes, std::int64_t record) {
        for (std::int64_t w = 1; w <= 4096; ++w) to.push_back(FileWord(bytes, (record - 1) * 4096 + w));
    };
    auto seal = [](std::vector<std::int32_t>& words, std::size_t from) {
        const auto part = std::span(words).subspan(from);
        words.push_back(static_cast<std::int32_t>(support::Crc32c(std::as_bytes(part))));
    };
    std::vector<std::int32_t> companion = {-24680, 2, static_cast<std::int32_t>(records)};
    for (std::int64_t w = 1; w <= 28; ++w) companion.push_back(FileWord(saved, w));
    seal(companion, 0);
    for (const std::int64_t r : {whole, torn}) {
        const std::size_t from = companion.size();
        companion.push_back(2);
        companion.push_back(static_cast<std::int32_t>(r));
        word(companion, saved, r);
        seal(companion, from);
    }
    const std::size_t tornAt = (32 + 4099) * 4;  // the byte where the torn entry starts
    struct Case {
        const char* name;
        std::size_t piece;  // the 4 KiB piece of the companion file lost
    };
    const Case cases[] = {{"the piece with its record number", tornAt / 4096},
                          {"a middle piece", (tornAt + 8192) / 4096},
                          {"the piece with its check", (tornAt + 4099 * 4 - 1) / 4096}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(companion.size() * 4);
        std::memcpy(bytes.data(), companion.data(), bytes.size());
        // The piece is lost back to what it held at the last fsync: zeros after the whole entry.
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(std::max(tornAt, c.piece * 4096)),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), (c.piece + 1) * 4096)), 0);
        testing::WriteBytes(bim, bytes);
        // The model file: the whole entry's record written over (its image was durable first).
        auto model = saved;
        for (std::int64_t w = 1; w <= 4096; ++w) testing::SetFileWord(model, (whole - 1) * 4096 + w, -1);
        testing::WriteBytes(file_, model);
        MessageSink::Clear();
        testing::FreshKernel();
        Kernel().fixedStamp = "01-JAN-27 10:00:00";
        DSINIT(40, 4, 4, 8, 3, 6, 6, 80 * 4096);
        std::int32_t mxdir = 0, st = 1;
        DSDBFO(kUnit, JOLD, file_, mxdir, st);
        ASSERT_EQ(st, 0) << c.name << "\n" << MessageSink::Text();
        EXPECT_FALSE(std::filesystem::exists(bim)) << c.name;
        std::array<char, 72> text{};
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
        DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0) << c.name << "\n" << MessageSink::Text();
        for (std::int32_t v = 0; v < 6; ++v) {
            std::int32_t address = v * 32768 + 1;
            const std::int64_t p = DSIADR(address, 0, 0);
            for (std::int32_t w : {5, 100, 4094}) ASSERT_EQ(Word(p + w), 1000 * v + w) << c.name << " page " << v;
        }
        DSDBFS(0, 0, st);
        ASSERT_EQ(st, 0) << c.name;
    }
}

}  // namespace
}  // namespace kalbro::database

namespace kalbro::database {
namespace {

// A step that is given up gives back the records it took: in a save group, a new directory takes
// records between two new pages of the common directory; once it is released, the common
// directory's two pages (one saved, one changed in memory after the save) move down to follow the
// step's start, the file is cut after them, and the model closes and reopens with every page as it
// was last written, at the length of a step that made the two pages alone.
TEST_F(DatabaseFileTest, AStepGivenUpGivesBackTheRecordsItTookAndKeepsThePagesStillHeld) {
    CreateModel();
    SaveDataPages(file_, 4);
    OpenModel(file_, 80);
    BeginSaveGroup(kUnit);
    const std::int32_t before = GuardStepRecords(kUnit);
    ASSERT_GT(before, 0);
    std::int32_t st = 0;
    std::int64_t position = 0;
    auto page = [&](std::int32_t v, std::int32_t mark) {
        DSINWP(v, 1, position, st);
        ASSERT_EQ(st, 0) << MessageSink::Text();
        FillPage(position, v, mark);
    };
    // The new directory's pages lie before, between and after those of the common directory.
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 8, mxfld = 16, msdir = 1048576;
    DSDIRO(kUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    for (std::int32_t v = 0; v < 3; ++v) ASSERT_NO_FATAL_FAILURE(page(v, 70000 + 1000 * v));
    DSDIRP(kUnit, 1, st);
    ASSERT_NO_FATAL_FAILURE(page(4, 4000));
    DSDIRP(kUnit, 2, st);
    for (std::int32_t v = 3; v < 6; ++v) ASSERT_NO_FATAL_FAILURE(page(v, 70000 + 1000 * v));
    DSDIRP(kUnit, 1, st);
    ASSERT_NO_FATAL_FAILURE(page(5, 5000));
    std::int32_t unit = kUnit, dir = 1;
    DSDIRS(unit, dir, 2, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    // Page 5 changed in memory after the save.
    std::int32_t address = 5 * 32768 + 1;
    SetWord(DSIADR(address, 0, 0) + 100, -5);
    DSPAGE(JPDT, address);
    unit = kUnit;
    dir = 2;
    DSDIRS(unit, dir, 5, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    const std::int32_t grown = FileRecordCount(kUnit);
    ASSERT_GT(grown, before + 2);
    GiveBackStepRoom(kUnit, st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    EXPECT_EQ(FileRecordCount(kUnit), before + 2) << "grown to " << grown;
    EndSaveGroup(kUnit, false, st);
    DSDBFS(0, 0, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file_)), (before + 2) * 16384LL);
    OpenModel(file_, 80);
    for (std::int32_t v = 0; v < 6; ++v) {
        address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Word(p + 100), v == 5 ? -5 : 1000 * v + 100) << "page " << v;
        EXPECT_EQ(Word(p + 4094), 1000 * v + 4094) << "page " << v;
    }
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::database
