// Page cache eviction with multi-page areas on small blocks: a run of frames that begins on a
// free frame and continues over unpinned data frames is a candidate, the oldest data is still
// evicted first, and random access to areas of 2 and 3 pages keeps every word right.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

constexpr std::int32_t kUnit = 15;
constexpr std::int32_t kSpacePages = 64;

void OpenSmallModel(std::int32_t frames, const std::string& file) {
    testing::FreshKernel();
    Kernel().fixedStamp = "03-MAR-27 09:30:00";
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

std::int32_t AddressOf(std::int32_t virtualPage) { return virtualPage * 32768 + 1; }

std::int32_t FrameOf(std::int64_t position) { return static_cast<std::int32_t>((position - 1) / 4096); }

std::int32_t MappedFrame(std::int32_t virtualPage) {
    const std::int32_t p = Word(MemoryPositionPosition(virtualPage));
    return p == kUndefined ? -1 : FrameOf(p);
}

// The words of an area at a virtual page: head, four control words, data, tail.
std::vector<std::int32_t> AreaWords(std::int32_t virtualPage, std::int32_t length, std::int32_t mark) {
    std::vector<std::int32_t> words(static_cast<std::size_t>(length));
    for (std::int32_t w = 0; w < length; ++w) words[static_cast<std::size_t>(w)] = mark + w;
    words[0] = AddressOf(virtualPage);
    words[4] = length;
    words[static_cast<std::size_t>(length - 1)] = AddressOf(virtualPage);
    return words;
}

// Creates an area of `pages` pages at the virtual page and stores its words.
void CreateArea(std::int32_t virtualPage, std::int32_t pages, const std::vector<std::int32_t>& words) {
    std::int64_t position = 0;
    std::int32_t st = 0;
    DSINWP(virtualPage, pages, position, st);
    ASSERT_EQ(st, 0);
    auto span = WordSpan(position, static_cast<std::int64_t>(pages) * 4096);
    std::copy(words.begin(), words.end(), span.begin());
    DSPAGE(JPDT, AddressOf(virtualPage));
}

// Number of words of the area in memory that differ from the expected words.
std::int64_t Mismatches(std::int64_t position, const std::vector<std::int32_t>& expected) {
    const auto span = WordSpan(position, static_cast<std::int64_t>(expected.size()));
    std::int64_t bad = 0;
    for (std::size_t w = 0; w < expected.size(); ++w) bad += span[w] != expected[w] ? 1 : 0;
    return bad;
}

class PageCacheEvictionTest : public ::testing::Test {
protected:
    TempDir dir_;
};

// Block of 10 frames: frame 0 the control table, frame 1 the directory's administration, frames
// 2..9 one-page data areas of virtual pages 0..7.
void EightDataFrames(const std::string& file) {
    OpenSmallModel(10, file);
    for (std::int32_t v = 0; v < 8; ++v) CreateArea(v, 1, AreaWords(v, 4096, 1000 * v));
    for (std::int32_t v = 0; v < 8; ++v) ASSERT_EQ(MappedFrame(v), v + 2);
}

// Frees the frame of a virtual page (it stays on file).
void DropFromMemory(std::int32_t virtualPage) {
    std::int32_t address = AddressOf(virtualPage);
    DSPAGE(JPT, address);
    const std::int64_t position = Word(MemoryPositionPosition(virtualPage));
    // Write it back first so that it can be read again.
    std::int32_t st = 0;
    DSIWRP(kUnit, 4096, Word(FileRecordPosition(virtualPage)), 1, position, st);
    ASSERT_EQ(st, 0);
    DSIPFR(1, 1, position);
    SetWord(MemoryPositionPosition(virtualPage), kUndefined);
}

TEST_F(PageCacheEvictionTest, RunThatBeginsOnAFreeFrameIsTaken) {
    EightDataFrames("A.MOD");
    // Frame 2 free, frames 3 and 4 unpinned data, frames 5..9 pinned.
    DropFromMemory(0);
    for (std::int32_t v = 3; v < 8; ++v) DSPAGE(JPF, AddressOf(v));
    SetWord(kRBPAG, 0);
    MessageSink::Clear();
    std::int64_t position = 0;
    std::int32_t st = 0;
    DSIPAL(1, 3, 1, 1, 0, position, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    EXPECT_EQ(FrameOf(position), 2);
    EXPECT_EQ(MappedFrame(1), -1);
    EXPECT_EQ(MappedFrame(2), -1);
    for (std::int32_t v = 3; v < 8; ++v) EXPECT_EQ(MappedFrame(v), v + 2);
    EXPECT_EQ(Word(kRBPAG), 5);
    EXPECT_EQ(PageVector(kTMPAG, 3), -PageVector(kTMPAG, 2));
    EXPECT_EQ(PageVector(kTMPAG, 4), -PageVector(kTMPAG, 2));
    DSIPFR(3, 1, position);
    // The evicted pages were written and come back with their words.
    for (std::int32_t v : {1, 2}) {
        std::int32_t address = AddressOf(v);
        const std::int64_t p = DSIADR(address, 0, 0);
        EXPECT_EQ(Mismatches(p, AreaWords(v, 4096, 1000 * v)), 0) << v;
        DSPAGE(JPT, address);
    }
    std::remove("dsdump.dmp");
}

// Choice among candidates on the layout of EightDataFrames: stamps of frames 2..9 (0 = free
// frame), pinned frames, request size and the first frame taken.
struct ChoiceCase {
    const char* name;
    std::array<std::int32_t, 8> stamps;
    std::array<bool, 8> pinned;
    std::int32_t pages;
    std::int32_t taken;
    std::int32_t searchStart = 0;
};

const ChoiceCase kChoices[] = {
    // The run from the free frame starts its data at stamp 50; the pair (5,6) is older.
    {"older run elsewhere", {0, 50, 60, 10, 11, 70, 71, 72}, {}, 2, 5},
    // The oldest data (frame 3) cannot pair with pinned frame 4: only the run over the free
    // frame reaches it.
    {"oldest data behind a free frame", {0, 5, 60, 61, 62, 63, 64, 65}, {false, false, true}, 2, 2},
    // Equal age of (2,3) and (3,4): the first found is taken and frame 4 keeps its data.
    {"equal age, first found", {0, 5, 60, 61, 62, 63, 64, 65}, {}, 2, 2},
    // Two free frames and one data frame make a run of three.
    {"two free frames", {0, 0, 30, 40, 41, 42, 43, 44}, {false, false, false, false, false, true, true, true}, 3, 2},
    // Search from frame 5: frames 5,6 lie between RBPAG and pinned frame 7, frames 3,4 between
    // pinned frame 2 and RBPAG; only runs across the search start hold three pages.
    {"run across the search start",
     {20, 21, 30, 40, 50, 60, 70, 80},
     {true, false, false, false, false, true},
     3,
     3,
     5},
};

TEST_F(PageCacheEvictionTest, OldestDataIsStillChosenFirst) {
    int n = 0;
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        EightDataFrames("B" + std::to_string(++n) + ".MOD");
        for (std::int32_t i = 0; i < 8; ++i) {
            if (c.stamps[static_cast<std::size_t>(i)] == 0) DropFromMemory(i);
        }
        for (std::int32_t i = 0; i < 8; ++i) {
            const std::int32_t stamp = c.stamps[static_cast<std::size_t>(i)];
            if (stamp > 0) SetPageVector(kTMPAG, i + 2, stamp);
            if (c.pinned[static_cast<std::size_t>(i)]) DSPAGE(JPF, AddressOf(i));
        }
        SetWord(kTIMEC, 100);
        SetWord(kRBPAG, c.searchStart);
        std::int64_t position = 0;
        std::int32_t st = 0;
        DSIPAL(1, c.pages, 1, 1, 0, position, st);
        ASSERT_EQ(st, 0) << MessageSink::Text();
        EXPECT_EQ(FrameOf(position), c.taken);
        // Exactly the data frames inside the taken range lost their pages.
        for (std::int32_t i = 0; i < 8; ++i) {
            const bool inside = i + 2 >= c.taken && i + 2 < c.taken + c.pages;
            const bool wasMapped = c.stamps[static_cast<std::size_t>(i)] > 0;
            EXPECT_EQ(MappedFrame(i), wasMapped && !inside ? i + 2 : -1) << "virtual page " << i;
        }
        std::remove("dsdump.dmp");
    }
}

// Every mapped area's frames form one run: its first frame starts it, the next ones continue it.
std::int32_t BrokenRuns(std::int32_t areas) {
    std::int32_t broken = 0;
    for (std::int32_t i = 0; i < areas; ++i) {
        const std::int32_t frame = MappedFrame(3 * i);
        if (frame < 0) continue;
        const std::int32_t stamp = PageVector(kTMPAG, frame);
        bool good = stamp > 0;
        for (std::int32_t k = 0; k < 2 + i % 2; ++k) {
            good = good && PageVector(kALPAG, frame + k) == 1 && (k == 0 || PageVector(kTMPAG, frame + k) == -stamp);
        }
        broken += good ? 0 : 1;
    }
    return broken;
}

// Areas of 2 and 3 pages at every third virtual page, created on the block and then read and
// changed in a fixed random order. With `pin` set, each step pins one area while it works on a
// second, as the record routines do when they link records. Every access checks every word of
// the area; the file after a save is returned.
std::vector<unsigned char> RandomAreaWork(std::int32_t frames, bool pin, std::uint32_t seed, const std::string& file,
                                          std::int32_t& faults) {
    OpenSmallModel(frames, file);
    constexpr std::int32_t kAreas = 14;
    std::vector<std::vector<std::int32_t>> expected;
    for (std::int32_t i = 0; i < kAreas; ++i) {
        const std::int32_t pages = 2 + i % 2;
        expected.push_back(AreaWords(3 * i, pages * 4096, 100000 * (i + 1)));
        CreateArea(3 * i, pages, expected.back());
    }
    std::mt19937 random(seed);
    const auto visit = [&](std::int32_t i, int step) {
        auto& words = expected[static_cast<std::size_t>(i)];
        std::int32_t address = AddressOf(3 * i);
        const std::int64_t position = DSIADR(address, 0, 0);
        EXPECT_EQ(Mismatches(position, words), 0) << "step " << step << " area " << i;
        if (random() % 2 == 0) {
            const auto length = static_cast<std::uint32_t>(words.size());
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t w = 5 + random() % (length - 6);
                const auto value = static_cast<std::int32_t>(random() & 0x7fffffffu);
                words[w] = value;
                SetWord(position + w, value);
            }
            DSPAGE(JPDT, address);
        } else {
            DSPAGE(JPT, address);
        }
    };
    for (int step = 0; step < 400; ++step) {
        const auto i = static_cast<std::int32_t>(random() % kAreas);
        if (!pin) {
            visit(i, step);
            EXPECT_EQ(BrokenRuns(kAreas), 0) << "step " << step;
            continue;
        }
        const auto j = static_cast<std::int32_t>((i + 1 + random() % (kAreas - 1)) % kAreas);
        std::int32_t address = AddressOf(3 * i);
        const std::int64_t position = DSIADR(address, 0, 0);
        DSPAGE(JPF, address);
        visit(j, step);
        EXPECT_EQ(Mismatches(position, expected[static_cast<std::size_t>(i)]), 0) << "pinned area " << i;
        DSPAGE(JPRT, address);
        EXPECT_EQ(BrokenRuns(kAreas), 0) << "step " << step;
    }
    for (std::int32_t i = 0; i < kAreas; ++i) {
        std::int32_t address = AddressOf(3 * i);
        const std::int64_t position = DSIADR(address, 0, 0);
        EXPECT_EQ(Mismatches(position, expected[static_cast<std::size_t>(i)]), 0) << "area " << i;
        DSPAGE(JPT, address);
    }
    faults = Word(kFLPAG);
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
    return ReadBytes(file);
}

TEST_F(PageCacheEvictionTest, RandomAccessToMultiPageAreasOnSmallBlocks) {
    // Pinning one area of up to 3 pages leaves room for a second one from 10 frames on. The
    // seeds give orders in which a request once found only runs that begin on a free frame or
    // straddle the search start.
    const struct {
        std::int32_t frames;
        bool pin;
        std::uint32_t seed;
    } cases[] = {{8, false, 1}, {10, true, 1}, {11, true, 8}, {12, true, 3}, {12, true, 1}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.frames) + (c.pin ? "P" : "") + std::to_string(c.seed);
        SCOPED_TRACE(name);
        std::int32_t faults = 0;
        const auto reference = RandomAreaWork(2048, c.pin, c.seed, "F" + name + ".MOD", faults);
        EXPECT_EQ(faults, 0);
        const auto small = RandomAreaWork(c.frames, c.pin, c.seed, "S" + name + ".MOD", faults);
        EXPECT_GT(faults, 100);  // most accesses found their area evicted
        ASSERT_EQ(small.size(), reference.size());
        EXPECT_TRUE(small == reference);
    }
}

}  // namespace
}  // namespace kalbro::database
