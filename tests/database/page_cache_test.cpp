// Page cache: translation with page-in, eviction of the oldest unpinned run with write-back of
// changed runs, and the choices of the free-page search.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

constexpr std::int32_t kUnit = 14;
constexpr std::int32_t kSpacePages = 64;

// A model file with one small directory (one table slot, one field slot, 64 pages of space).
void MakeDirectory(std::int32_t frames, const std::string& file) {
    testing::FreshKernel();
    Kernel().fixedStamp = "02-FEB-27 11:00:00";
    DSINIT(4, 4, 4, 8, 3, 6, 6, frames * 4096);
    std::int32_t mxdir = 4, st = 1;
    DSDBFO(kUnit, JNEW, file, mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 1, mxfld = 1, msdir = kSpacePages * 4096;
    DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
}

void FillPage(std::int64_t position, std::int32_t v, std::int32_t mark, std::int32_t length = 4096) {
    SetWord(position, v * 32768 + 1);
    SetWord(position + 4, length);
    for (std::int32_t w = 5; w < length - 1; ++w) SetWord(position + w, mark + w);
    SetWord(position + length - 1, v * 32768 + 1);
}

std::int32_t PageOf(std::int64_t position) { return static_cast<std::int32_t>((position - 1) / 4096); }

// Virtual page v made new in memory as a run of `pages` frames holding one record; its position.
std::int64_t NewRecordPage(std::int32_t v, std::int32_t pages = 1) {
    std::int32_t st = 0;
    std::int64_t position = 0;
    DSINWP(v, pages, position, st);
    EXPECT_EQ(st, 0);
    FillPage(position, v, 0, 4096 * pages);
    return position;
}

std::int32_t MappedPage(std::int32_t v) {
    const std::int32_t p = Word(MemoryPositionPosition(v));
    return p == kUndefined ? -1 : PageOf(p);
}

// The same work on a block of 12 frames and on one of 2048 frames.
std::vector<unsigned char> RunWorkload(std::int32_t frames, const std::string& file, std::int32_t& faults) {
    MakeDirectory(frames, file);
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 40; ++v) {
        DSINWP(v, 1, position, st);
        EXPECT_EQ(st, 0);
        FillPage(position, v, 100 * v);
        DSPAGE(JPDT, v * 32768 + 1);
    }
    for (std::int32_t v = 0; v < 40; v += 3) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        SetWord(p + 7, -v);
        DSPAGE(JPDT, address);
    }
    for (std::int32_t v = 0; v < 40; ++v) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Word(p + 7), v % 3 == 0 ? -v : 100 * v + 7) << v;
        EXPECT_EQ(Word(p + 4094), 100 * v + 4094) << v;
        DSPAGE(JPT, address);
    }
    faults = Word(kFLPAG);
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    return ReadBytes(file);
}

class PageCacheTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(PageCacheTest, TinyBlockGivesTheSameFileAsTheFullBlock) {
    std::int32_t tinyFaults = 0, fullFaults = 0;
    const auto tiny = RunWorkload(12, "TINY.MOD", tinyFaults);
    const auto full = RunWorkload(2048, "FULL.MOD", fullFaults);
    EXPECT_GT(tinyFaults, 40);  // every page was evicted and read back at least once
    EXPECT_EQ(fullFaults, 0);
    ASSERT_EQ(tiny.size(), full.size());
    EXPECT_TRUE(tiny == full);
}

TEST_F(PageCacheTest, FreeRunIsPreferredOverEviction) {
    MakeDirectory(16, "A.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 10; ++v) {
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    // Pages 0 (control table), 1 (administration), 2..11 data, 12..15 free.
    SetWord(kRBPAG, 2);
    DSIPAL(1, 2, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(PageOf(position), 12);
    for (std::int32_t v = 0; v < 10; ++v) EXPECT_EQ(MappedPage(v), v + 2);
    EXPECT_EQ(Word(kRBPAG), 14);
}

TEST_F(PageCacheTest, PinnedAndAdministrationPagesSplitCandidateRuns) {
    MakeDirectory(12, "B.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 10; ++v) {
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    // Data pages 2..11 with use stamps: the oldest pair starts at page 3, but page 4 is pinned.
    const std::array<std::int32_t, 10> stamps = {50, 1, 2, 40, 41, 60, 61, 30, 31, 70};
    for (std::int32_t p = 2; p < 12; ++p) SetPageVector(kTMPAG, p, stamps[static_cast<std::size_t>(p - 2)]);
    SetWord(kTIMEC, 100);
    DSPAGE(JPF, 2 * 32768 + 1);  // virtual page 2 lies in page 4
    SetWord(kTIMEC, 100);
    SetWord(kRBPAG, 0);
    DSIPAL(1, 2, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    // Candidates: (2,3) starts at stamp 50; (3,4) is split by the pin; (9,10) at 30 is oldest.
    EXPECT_EQ(PageOf(position), 9);
    EXPECT_EQ(MappedPage(7), -1);
    EXPECT_EQ(MappedPage(8), -1);
    EXPECT_EQ(MappedPage(2), 4);
    // A request larger than any run between barriers fails with the notice.
    MessageSink::Clear();
    DSIPAL(1, 9, 1, 1, 0, position, st);
    EXPECT_EQ(st, -10);
    EXPECT_TRUE(MessageSink::Has("%DS--------INFO:  Failed to ALLOCATE space"));
    EXPECT_TRUE(MessageSink::Has("                  Size of requested area =        36864 integer words"));
    std::remove("dsdump.dmp");
}

TEST_F(PageCacheTest, AdministrationPageSplitsCandidateRuns) {
    MakeDirectory(12, "I.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 3; ++v) {  // pages 2..4
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    // A second directory takes page 5 for its control data.
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 1, mxfld = 1, msdir = 4096;
    DSDIRO(0, 7, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(PageVector(kALPAG, 5), -2);
    DSDIRP(kUnit, 1, st);
    for (std::int32_t v = 3; v < 9; ++v) {  // pages 6..11
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    // Oldest stamps on both sides of the administration page.
    const std::array<std::int32_t, 10> stamps = {40, 41, 1, 0, 50, 51, 52, 53, 54, 55};
    for (std::int32_t p = 2; p < 12; ++p) {
        if (p != 5) SetPageVector(kTMPAG, p, stamps[static_cast<std::size_t>(p - 2)]);
    }
    SetWord(kTIMEC, 100);
    SetWord(kRBPAG, 0);
    DSIPAL(1, 2, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    // Page 4 is the oldest, but (4,5) crosses the administration page: (2,3) is taken.
    EXPECT_EQ(PageOf(position), 2);
    EXPECT_EQ(PageVector(kALPAG, 5), -2);
    EXPECT_EQ(MappedPage(3), 6);
}

TEST_F(PageCacheTest, StaleMultiPageRunLosesItsContinuationPages) {
    MakeDirectory(8, "C.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    DSINWP(0, 2, position, st);  // pages 2 and 3
    ASSERT_EQ(st, 0);
    FillPage(position, 0, 5, 8192);
    DSPAGE(JPDT, 1);
    for (std::int32_t v = 2; v < 6; ++v) {  // pages 4..7
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
        DSPAGE(JPT, v * 32768 + 1);
    }
    EXPECT_EQ(PageVector(kTMPAG, 3), -PageVector(kTMPAG, 2));
    const std::int32_t before = Word(kNOPAG);
    SetWord(kRBPAG, 0);
    DSIPAL(1, 1, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(PageOf(position), 2);
    EXPECT_EQ(PageVector(kALPAG, 3), 0);  // the rest of the run went with it
    EXPECT_EQ(PageVector(kTMPAG, 3), 0);
    EXPECT_EQ(Word(kNOPAG), before - 1);
    DSIPFR(1, 1, position);
    // The whole area was written: reading it back brings both pages again.
    std::int32_t address = 1;
    const std::int64_t p = DSIADR(address, 0, 0);
    EXPECT_EQ(Word(p + 8190), 8195);
    EXPECT_EQ(PageVector(kTMPAG, PageOf(p) + 1), -PageVector(kTMPAG, PageOf(p)));
}

TEST_F(PageCacheTest, UnchangedPagesAreNotWritten) {
    MakeDirectory(5, "D.MOD");  // three data frames
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 4; ++v) {
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
        DSPAGE(JPT, v * 32768 + 1);
    }
    ASSERT_EQ(MappedPage(0), -1);  // written out when page 3 came
    // Read page 0 back, alter it without marking it changed, and let it be evicted again.
    std::int32_t address = 1;
    std::int64_t p = DSIADR(address, 0, 0);
    SetWord(p + 10, 999);
    for (int round = 0; round < 3 && MappedPage(0) != -1; ++round) {
        for (std::int32_t v = 1; v < 4; ++v) {
            address = v * 32768 + 1;
            DSIADR(address, 0, 0);
            DSPAGE(JPT, address);
        }
    }
    ASSERT_EQ(MappedPage(0), -1);
    address = 1;
    p = DSIADR(address, 0, 0);
    EXPECT_EQ(Word(p + 10), 10);
}

TEST_F(PageCacheTest, FreePagesBelowTheSearchStartAreFound) {
    MakeDirectory(16, "E.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 14; ++v) {
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    // Free pages 2..5 lie below the search start; every page from 10 on is pinned.
    for (std::int32_t v = 0; v < 4; ++v) {
        DSIPFR(1, 1, Word(MemoryPositionPosition(v)));
        SetWord(MemoryPositionPosition(v), kUndefined);
    }
    for (std::int32_t v = 8; v < 14; ++v) DSPAGE(JPF, v * 32768 + 1);
    for (std::int32_t v = 4; v < 8; ++v) DSPAGE(JPF, v * 32768 + 1);
    SetWord(kRBPAG, 10);
    DSIPAL(1, 3, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(PageOf(position), 2);
}

TEST_F(PageCacheTest, AgesAreRightAcrossTheClockWrap) {
    MakeDirectory(8, "F.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    for (std::int32_t v = 0; v < 6; ++v) {
        DSINWP(v, 1, position, st);
        FillPage(position, v, 0);
    }
    SetWord(kTIMEC, 2147483646);
    DSPAGE(JPT, 0 * 32768 + 1);  // stamp 2147483647
    DSPAGE(JPT, 1 * 32768 + 1);  // the clock wraps: stamp 1
    EXPECT_EQ(Word(kTIMEC), 1);
    EXPECT_EQ(PageVector(kTMPAG, 3), 1);
    for (std::int32_t v = 2; v < 6; ++v) DSPAGE(JPT, v * 32768 + 1);  // stamps 2..5
    SetWord(kRBPAG, 0);
    DSIPAL(1, 1, 1, 1, 0, position, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(PageOf(position), 2);  // stamped before the wrap: the oldest
}

// The one-frame choice made without the scan is the scan's: random frame states (free, data of a
// directory, pinned, continuation frames, other owners, stamps on both sides of the clock), search
// starts and changes made between the choices.
TEST_F(PageCacheTest, OneFrameChoiceIsTheScansChoice) {
    MakeDirectory(300, "R.MOD");
    std::mt19937 random(43);
    const std::int32_t mxpag = Word(kMXPAG);
    std::int32_t checked = 0, freeChoices = 0, evictions = 0;
    for (std::int32_t round = 0; round < 400; ++round) {
        const bool fresh = round % 40 == 0;
        const std::int32_t changes = fresh ? mxpag : 1 + static_cast<std::int32_t>(random() % 6);
        const std::int32_t freeShare = static_cast<std::int32_t>((round / 40) % 4);  // 0: none free
        for (std::int32_t c = 0; c < changes; ++c) {
            const std::int32_t p = fresh ? c : static_cast<std::int32_t>(random() % mxpag);
            if (p < 2) continue;  // control table and administration
            const std::uint32_t kind = random() % 16;
            const std::int32_t stamp = 1 + static_cast<std::int32_t>(random() % 50);
            std::int32_t owner = 1, pins = 0, time = stamp;
            if (kind < static_cast<std::uint32_t>(freeShare)) {
                owner = 0;
                time = 0;
            } else if (kind == 10) {
                pins = 1;
            } else if (kind == 11) {
                time = -stamp;
            } else if (kind == 12) {
                owner = -2;
            } else if (kind == 13) {
                time = 0;
            }
            SetPageVector(kALPAG, p, owner);
            SetPageVector(kFXPAG, p, pins);
            SetPageVector(kTMPAG, p, time);
        }
        // Mostly a clock above every stamp; now and then one inside them (the ages wrap).
        SetWord(kTIMEC, round % 7 == 3 ? 1 + static_cast<std::int32_t>(random() % 50) : 60);
        SetWord(kRBPAG, static_cast<std::int32_t>(random() % (mxpag + 2)));
        bool treeFree = false, scanFree = false;
        const std::int32_t tree = ChooseFrames(1, false, treeFree);
        const std::int32_t scan = ChooseFrames(1, true, scanFree);
        ASSERT_EQ(tree, scan) << round;
        ASSERT_EQ(treeFree, scanFree) << round;
        ++checked;
        if (scan >= 0) ++(scanFree ? freeChoices : evictions);
    }
    EXPECT_EQ(checked, 400);
    EXPECT_GT(freeChoices, 50);
    EXPECT_GT(evictions, 50);
    // Every frame pinned: no frame at all, by both.
    for (std::int32_t p = 2; p < mxpag; ++p) {
        SetPageVector(kALPAG, p, 1);
        SetPageVector(kFXPAG, p, 1);
    }
    bool treeFree = true, scanFree = true;
    EXPECT_EQ(ChooseFrames(1, false, treeFree), -1);
    EXPECT_EQ(ChooseFrames(1, true, scanFree), -1);
}

TEST_F(PageCacheTest, PinsAreCountedAndStampsAdvance) {
    MakeDirectory(8, "G.MOD");
    std::int32_t st = 0;
    std::int64_t position = 0;
    DSINWP(0, 1, position, st);
    FillPage(position, 0, 0);
    const std::int32_t page = PageOf(position);
    const std::int32_t clock = Word(kTIMEC);
    DSPAGE(JPF, 1);
    DSPAGE(JPF, 1);
    EXPECT_EQ(PageVector(kFXPAG, page), 2);
    EXPECT_EQ(Word(kTIMEC), clock);
    DSPAGE(JPRT, 1);
    EXPECT_EQ(PageVector(kFXPAG, page), 1);
    EXPECT_EQ(PageVector(kTMPAG, page), clock + 1);
    // Used again while it holds the newest stamp, the page keeps it; its pin and mark still change.
    SetPageVector(kCDPAG, page, 1);
    DSPAGE(JPRDT, 1);
    EXPECT_EQ(PageVector(kFXPAG, page), 0);
    EXPECT_EQ(PageVector(kCDPAG, page), -1);
    EXPECT_EQ(Word(kTIMEC), clock + 1);
    EXPECT_EQ(PageVector(kTMPAG, page), clock + 1);

    // Once another page took a stamp, a use stamps the page anew, newer than the other.
    const std::int64_t second = NewRecordPage(1);
    DSPAGE(JPT, 32768 + 1);
    EXPECT_EQ(PageVector(kTMPAG, PageOf(second)), clock + 2);
    DSPAGE(JPT, 1);
    EXPECT_EQ(PageVector(kTMPAG, page), clock + 3);
    DSPAGE(JPT, 1);
    EXPECT_EQ(Word(kTIMEC), clock + 3);
}

// A pinned frame that is a run of its own can be evicted by no choice until its unpin, which
// stamps it as the newest: a use in between takes no stamp. A pinned frame of a longer run, whose
// first frame ages the run, is stamped at every use.
TEST_F(PageCacheTest, APinnedFrameOfItsOwnIsStampedAtItsUnpinOnly) {
    MakeDirectory(8, "Q.MOD");
    const std::int64_t a = NewRecordPage(0), b = NewRecordPage(1), c = NewRecordPage(2, 2);
    DSPAGE(JPF, 1);
    const std::int32_t clock = Word(kTIMEC), pinnedStamp = PageVector(kTMPAG, PageOf(a));
    DSPAGE(JPT, 32768 + 1);
    SetPageVector(kCDPAG, PageOf(a), 1);
    DSPAGE(JPDT, 1);
    EXPECT_EQ(PageVector(kTMPAG, PageOf(a)), pinnedStamp);
    EXPECT_EQ(PageVector(kCDPAG, PageOf(a)), -1);
    EXPECT_EQ(Word(kTIMEC), clock + 1);
    DSPAGE(JPRT, 1);
    EXPECT_EQ(PageVector(kFXPAG, PageOf(a)), 0);
    EXPECT_EQ(PageVector(kTMPAG, PageOf(a)), clock + 2);
    EXPECT_GT(PageVector(kTMPAG, PageOf(a)), PageVector(kTMPAG, PageOf(b)));

    DSPAGE(JPF, 2 * 32768 + 1);
    DSPAGE(JPT, 32768 + 1);
    DSPAGE(JPT, 2 * 32768 + 1);
    EXPECT_EQ(PageVector(kTMPAG, PageOf(c)), Word(kTIMEC));
    EXPECT_EQ(PageVector(kTMPAG, PageOf(c) + 1), -Word(kTIMEC));
    EXPECT_GT(PageVector(kTMPAG, PageOf(c)), PageVector(kTMPAG, PageOf(b)));
}

// A frame given out between two uses of the newest page takes the clock as its stamp: the page's
// second use must still stamp it anew, or the two would stand as equally old.
TEST_F(PageCacheTest, AFrameGivenOutAfterTheNewestStampEndsItsHold) {
    MakeDirectory(8, "P.MOD");
    const std::int64_t position = NewRecordPage(0);
    DSPAGE(JPT, 1);
    const std::int32_t clock = Word(kTIMEC);
    const std::int64_t second = NewRecordPage(1);
    ASSERT_EQ(PageVector(kTMPAG, PageOf(second)), clock);
    DSPAGE(JPT, 1);
    EXPECT_EQ(Word(kTIMEC), clock + 1);
    EXPECT_GT(PageVector(kTMPAG, PageOf(position)), PageVector(kTMPAG, PageOf(second)));
}

TEST_F(PageCacheTest, BadOperationAndAbsentPageAreFatal) {
    MakeDirectory(8, "H.MOD");
    EXPECT_EXIT(DSPAGE(47, 1), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSPAGE(JPT, 5 * 32768 + 1), ::testing::ExitedWithCode(1), "");
    std::int32_t outside = kSpacePages * 32768 + 1;
    EXPECT_EXIT(DSIADR(outside, 0, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(Word(Kernel().sizia + 1), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kalbro::database
