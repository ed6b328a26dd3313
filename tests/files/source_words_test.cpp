// Words of an MD file kept in the file they were read from: reads take them from there, writes and
// 8-byte reads put them into the MD file first, and a source changed after the attach fails the
// read with its name instead of giving other words.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/allocation.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

constexpr I8 kArea = 40;   // words of the area
constexpr I8 kKeptAt = 9;  // the kept words start at word 10 of the area ...
constexpr I8 kKept = 18;   // ... and are 18: four and a half cards

// Word k (from 0) of the source's cards and of the MD file's own words.
std::int32_t source_word(I8 k) { return 7000 + static_cast<std::int32_t>(k); }
std::int32_t own_word(I8 k) { return -100 - static_cast<std::int32_t>(k); }

// Descriptors of this process open on the file at PATH.
int descriptors_on(const std::string& path) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(e.path(), ec);
        n += !ec && target == std::filesystem::path(path);
    }
    return n;
}

// A source of CARDS cards of a blank name and four 4-byte words, each framed by its count of 24:
// word k of card c is 4c + k.
void write_numbered_cards(const std::string& path, std::int64_t cards) {
    std::vector<unsigned char> b;
    b.reserve(static_cast<std::size_t>(cards) * 32);
    for (std::int64_t card = 0; card < cards; ++card) {
        test::put_le32(b, 24);
        test::put_text(b, "    ");
        test::put_text(b, "    ");
        for (int k = 0; k < 4; ++k) test::put_le32(b, static_cast<std::uint32_t>(4 * card + k));
        test::put_le32(b, 24);
    }
    test::write_bytes(path, b);
}

class SourceWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_system();
        dhs().NWR = 64;
        dhs().LENGT = 30000;
        test::open_toolkit_system();
        ASSERT_EQ(dhs().IERR, 0);
        dir = test::temp_dir();
        std::string status = "SCRATCH";
        I8 nws = 1;
        MAOP02(1, nws, 12, dir + "/scratch.dat", status);
        ASSERT_EQ(dhs().IERR, 0);
        I8 f = 1;
        area = IAMS03(f, kArea);
        ASSERT_GT(area, 0);
        std::vector<std::int32_t> own(kArea);
        for (I8 k = 0; k < kArea; ++k) own[static_cast<std::size_t>(k)] = own_word(k);
        I8 p = area;
        MAWS02(1, p, kArea, own);
        ASSERT_EQ(dhs().IERR, 0);
        // The source: a leading record of 8 bytes, then cards of a name and four 4-byte words,
        // each framed by its count of 24.
        source = dir + "/cards.VQU";
        std::vector<unsigned char> b;
        test::put_le32(b, 8);
        for (int i = 0; i < 8; ++i) b.push_back('x');
        test::put_le32(b, 8);
        first_card = static_cast<std::int64_t>(b.size());
        for (I8 card = 0; card < 6; ++card) {
            test::put_le32(b, 24);
            test::put_text(b, card == 0 ? "RVST" : "    ");
            test::put_text(b, card == 0 ? "RESS" : "    ");
            for (I8 k = 0; k < 4; ++k) test::put_le32(b, static_cast<std::uint32_t>(source_word(4 * card + k)));
            test::put_le32(b, 24);
        }
        test::write_bytes(source, b);
        ASSERT_TRUE(AttachWordSource(1, ::open(source.c_str(), O_RDONLY | O_CLOEXEC), source, 4, 32));
        ASSERT_TRUE(KeepWordsInSource(1, area + kKeptAt, kKept, first_card + 12));
        test::capture_lines();
    }
    void TearDown() override { DetachAllWordSources(); }
    // The words the area should read as: its own, the kept ones over them.
    std::vector<std::int32_t> expected() const {
        std::vector<std::int32_t> w(kArea);
        for (I8 k = 0; k < kArea; ++k)
            w[static_cast<std::size_t>(k)] =
                k >= kKeptAt && k < kKeptAt + kKept ? source_word(k - kKeptAt) : own_word(k);
        return w;
    }
    std::vector<std::int32_t> read(I8 from, I8 n) {
        std::vector<std::int32_t> w(static_cast<std::size_t>(n), 0);
        I8 p = area + from;
        MARS02(1, p, n, w);
        if (dhs().IERR >= 0) {
            EXPECT_EQ(p, area + from + n);
        }
        return w;
    }
    std::string dir, source;
    std::int64_t first_card = 0;
    I8 area = 0;
};

TEST_F(SourceWordsTest, ReadsTakeTheKeptWordsFromTheSourceAndTheOthersFromTheFile) {
    // Windows on either side of the kept words, across their edges, inside one card and across cards.
    const struct {
        I8 from, n;
    } windows[] = {{0, kArea},       {kKeptAt, kKept}, {kKeptAt - 1, 2}, {kKeptAt + kKept - 1, 2}, {12, 3},
                   {kKeptAt + 4, 4}, {0, 5},           {30, 10},         {kKeptAt + 17, 1},        {1, 1}};
    const std::vector<std::int32_t> all = expected();
    for (const auto& w : windows) {
        SCOPED_TRACE("words " + std::to_string(w.from + 1) + " to " + std::to_string(w.from + w.n));
        const std::vector<std::int32_t> got = read(w.from, w.n);
        ASSERT_EQ(dhs().IERR, 0) << (test::dump_lines(), "");
        EXPECT_EQ(got, std::vector<std::int32_t>(all.begin() + w.from, all.begin() + w.from + w.n));
    }
    EXPECT_TRUE(WordsInSource(1, area + kKeptAt, area + kKeptAt));
    EXPECT_FALSE(WordsInSource(1, area, area + kKeptAt - 1));
}

TEST_F(SourceWordsTest, AWriteOverKeptWordsPutsThemIntoTheFileFirst) {
    const std::vector<std::int32_t> mine{55, 66};
    I8 p = area + kKeptAt + 5;
    MAWS02(1, p, 2, mine);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_FALSE(WordsInSource(1, area, area + kArea - 1));
    std::vector<std::int32_t> want = expected();
    want[static_cast<std::size_t>(kKeptAt + 5)] = 55;
    want[static_cast<std::size_t>(kKeptAt + 6)] = 66;
    // The words are the file's own now: a source cut short afterwards changes nothing.
    ASSERT_EQ(::truncate(source.c_str(), 10), 0);
    EXPECT_EQ(read(0, kArea), want);
    EXPECT_EQ(dhs().IERR, 0);
}

TEST_F(SourceWordsTest, EightByteReadsOfKeptWordsReadThemFromTheFile) {
    // File word (p + 1) / 2 holds 4-byte words p and p + 1 (p odd): low half first.
    const I8 inside = area + kKeptAt + 1;
    const I8 first = inside % 2 == 1 ? inside : inside + 1;  // an odd pointer among the kept words
    std::vector<double> values(2);
    I8 v = (first + 1) / 2;
    MARD02(1, v, 2, values);
    ASSERT_EQ(dhs().IERR, 0);
    const std::vector<std::int32_t> all = expected();
    for (I8 i = 0; i < 2; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]);
        EXPECT_EQ(static_cast<std::int32_t>(bits & 0xFFFFFFFFu), all[static_cast<std::size_t>(first - area + 2 * i)]);
        EXPECT_EQ(static_cast<std::int32_t>(bits >> 32), all[static_cast<std::size_t>(first - area + 2 * i + 1)]);
    }
    EXPECT_FALSE(WordsInSource(1, first, first + 3));
}

TEST_F(SourceWordsTest, ASourceChangedAfterTheAttachFailsTheReadWithItsName) {
    const struct {
        const char* change;
        const char* words;
    } cases[] = {
        {"cut short", "has changed since it was opened: it had 208 bytes, it has 100 now. Open it again."},
        {"grown", "has changed since it was opened: it had 208 bytes, it has 220 now. Open it again."},
        {"written over", "has changed since it was opened: it was written to after the open. Open it again."},
        {"removed", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SetUp();
        const std::string what = c.change;
        if (what == "cut short") {
            ASSERT_EQ(::truncate(source.c_str(), 100), 0);
        }
        if (what == "grown") {
            ASSERT_EQ(::truncate(source.c_str(), 220), 0);
        }
        if (what == "written over") {
            // The same bytes written again, as an editor saving the file would: only its time changes.
            const std::vector<unsigned char> same = test::file_bytes(source);
            const int fd = ::open(source.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::pwrite(fd, same.data(), same.size(), 0), static_cast<ssize_t>(same.size()));
            const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
            ASSERT_EQ(::futimens(fd, later), 0);
            ::close(fd);
        }
        if (what == "removed") {
            ASSERT_EQ(::unlink(source.c_str()), 0);
        }
        LastSourceFailure().clear();
        const std::vector<std::int32_t> got = read(0, kArea);
        if (std::string(c.words).empty()) {
            // The file as opened is still read through its descriptor.
            EXPECT_EQ(dhs().IERR, 0);
            EXPECT_EQ(got, expected());
        } else {
            EXPECT_EQ(dhs().IERR, -6);
            EXPECT_EQ(LastSourceFailure(), c.words);
            EXPECT_TRUE(test::has_line("     Results file " + source + " " + c.words)) << (test::dump_lines(), "");
            EXPECT_TRUE(test::has_line("*** ERROR RETURN FROM MARS02 ***"));
            // The file's own words still read.
            dhs().IERR = 0;
            const std::vector<std::int32_t> all = expected();
            EXPECT_EQ(read(0, kKeptAt), std::vector<std::int32_t>(all.begin(), all.begin() + kKeptAt));
            EXPECT_EQ(dhs().IERR, 0);
        }
        DetachAllWordSources();
        dhs().IERR = 0;
    }
}

// A source of more blocks than are held, read from many places in turn (as a check reads the
// records of its load cases): blocks are read again after they made room, and a record across
// two blocks reads whole.
TEST_F(SourceWordsTest, ManyPlacesReadInTurnGiveTheirWordsWhateverTheBlocksHeld) {
    DetachAllWordSources();
    constexpr std::int64_t kCards = 150 * 2048 + 3;  // 150 blocks of 64 KiB, and a little
    const std::string big = dir + "/big.VQU";
    write_numbered_cards(big, kCards);
    ASSERT_TRUE(AttachWordSource(1, ::open(big.c_str(), O_RDONLY | O_CLOEXEC), big, 4, 32));
    // Records of 10 words (three cards) from cards 2048 k - 1: each across a block's end.
    constexpr I8 kRecords = 149, kWords = 10;
    I8 f = 1;
    const I8 first = IAMS03(f, kRecords * kWords);
    ASSERT_GT(first, 0);
    for (I8 r = 0; r < kRecords; ++r)
        ASSERT_TRUE(KeepWordsInSource(1, first + r * kWords, kWords, (2048 * (r + 1) - 1) * 32 + 12));
    for (int pass = 0; pass < 2; ++pass) {
        for (I8 step = 0; step < kRecords; ++step) {
            const I8 r = (step * 37) % kRecords;  // all of them, out of order
            std::vector<std::int32_t> got(kWords);
            I8 p = first + r * kWords;
            MARS02(1, p, kWords, got);
            ASSERT_EQ(dhs().IERR, 0) << "record " << r << (test::dump_lines(), "");
            for (I8 k = 0; k < kWords; ++k)
                ASSERT_EQ(got[static_cast<std::size_t>(k)], 4 * (2048 * (r + 1) - 1) + k)
                    << "record " << r << " word " << k;
        }
    }
}

// Records kept in interleaved runs of rising pointers (as the chunks of an open place them), some
// of them only after reads have begun, one written over before any read: reads in turn, backwards,
// scattered and across records give every record's words, wherever the reads go first.
TEST_F(SourceWordsTest, RecordsKeptInRunsOutOfOrderReadAsKeptWhereverTheReadsGo) {
    DetachAllWordSources();
    constexpr I8 kRecords = 40000, kWords = 8, kRuns = 5;  // 320 000 words: several reaches of a read
    const std::string big = dir + "/runs.VQU";
    write_numbered_cards(big, 2 * kRecords);
    ASSERT_TRUE(AttachWordSource(1, ::open(big.c_str(), O_RDONLY | O_CLOEXEC), big, 4, 32));
    I8 f = 1;
    const I8 first = IAMS03(f, kRecords * kWords);
    ASSERT_GT(first, 0);
    {
        std::vector<std::int32_t> own(static_cast<std::size_t>(kRecords * kWords));
        for (std::size_t k = 0; k < own.size(); ++k) own[k] = -1 - static_cast<std::int32_t>(k);
        I8 p = first;
        MAWS02(1, p, kRecords * kWords, own);
        ASSERT_EQ(dhs().IERR, 0);
    }
    // Record r: the two cards from card 2r; every 97th is kept only after the first reads.
    auto keep = [&](I8 r) { return KeepWordsInSource(1, first + r * kWords, kWords, 2 * r * 32 + 12); };
    auto late = [](I8 r) { return r % 97 == 0; };
    for (I8 run = 0; run < kRuns; ++run)
        for (I8 r = run; r < kRecords; r += kRuns)
            if (!late(r)) {
                ASSERT_TRUE(keep(r)) << "record " << r;
            }
    // A record written over while its part of the index still waits (after the first reads).
    constexpr I8 kWritten = 3 * kRecords / 4 + 1;
    const std::vector<std::int32_t> mine(kWords, 4242);
    auto word = [&](I8 r, I8 k, bool late_kept) -> std::int32_t {
        if (r == kWritten) return 4242;
        if (late(r) && !late_kept) return -1 - static_cast<std::int32_t>(r * kWords + k);
        return static_cast<std::int32_t>(8 * r + k);
    };
    auto check = [&](const char* order, I8 step, I8 r, I8 from, I8 n, bool late_kept) {
        std::vector<std::int32_t> got(static_cast<std::size_t>(n));
        I8 p = first + r * kWords + from;
        MARS02(1, p, n, got);
        ASSERT_EQ(dhs().IERR, 0) << order << " read " << step << (test::dump_lines(), "");
        for (I8 k = 0; k < n; ++k) {
            const I8 at = r * kWords + from + k;
            ASSERT_EQ(got[static_cast<std::size_t>(k)], word(at / kWords, at % kWords, late_kept))
                << order << " read " << step << ", record " << at / kWords << " word " << at % kWords;
        }
    };
    // The first half in turn (its part of the index taken as the reads reach it).
    for (I8 r = 0; r < kRecords / 2; ++r) check("in turn", r, r, 0, kWords, false);
    {
        I8 p = first + kWritten * kWords;
        MAWS02(1, p, kWords, mine);
        ASSERT_EQ(dhs().IERR, 0);
    }
    // The late ones: below the records read already and among those waiting.
    for (I8 r = 0; r < kRecords; ++r) {
        if (late(r)) {
            ASSERT_TRUE(keep(r)) << "record " << r;
        }
    }
    check("far", 0, kRecords - 3, 0, kWords, true);
    for (I8 r = kRecords - 1; r >= 0; --r) check("backwards", r, r, 0, kWords, true);
    for (I8 step = 0; step < kRecords; ++step) check("scattered", step, (step * 7919) % kRecords, 0, kWords, true);
    // Across records: from the middle of one over the two after it.
    for (I8 r = 0; r + 3 < kRecords; r += 1231) check("across", r, r, 3, 2 * kWords + 2, true);
}

// Records kept at even steps of their pointers and places (as a file's records come by the
// million), unevenly, adjacent and out of order: every word reads as kept or as the file's own,
// in turn, across records, backwards and scattered, also after a write over one record of a run at
// even steps that the index has not reached yet.
TEST_F(SourceWordsTest, RecordsKeptAtEvenStepsOrUnevenlyReadAsKeptWhereverTheReadsGo) {
    DetachAllWordSources();
    struct Kept {
        I8 at, nw;     // from the first word of the area, and how many
        I8 card;       // the first card of its words
        bool written;  // written over after the first reads
    };
    std::vector<Kept> records;
    I8 card = 1;              // card 0: the words of the record kept first, after all the others
    constexpr I8 kLow = 200;  // words left for the records kept last, below all others
    I8 at = kLow;
    // At even steps: 9 words (three cards, the last one holding one) and one word of the file's own.
    for (int r = 0; r < 3000; ++r, at += 10, card += 3) records.push_back({at, 9, card, r == 2222});
    // At even steps of their pointers, but not of their places.
    for (int r = 0; r < 100; ++r, at += 8) {
        records.push_back({at, 5, card, false});
        card += 2 + r % 2;
    }
    // Unevenly: 5 words, then 1, 2 or 3 of the file's own.
    for (int r = 0; r < 200; ++r, card += 2) {
        records.push_back({at, 5, card, false});
        at += 5 + 1 + r % 3;
    }
    // Adjacent, of whole cards; then a run of two and one alone.
    for (int r = 0; r < 500; ++r, at += 4, card += 1) records.push_back({at, 4, card, false});
    records.push_back({at + 3, 6, card, false});
    records.push_back({at + 12, 6, card + 2, false});
    records.push_back({at + 40, 7, card + 9, false});
    card += 11;
    const I8 total = at + 60;
    records.insert(records.begin(), Kept{total - 4, 4, 0, false});
    // Kept last: below everything kept before, at even steps again.
    for (int r = 0; r < 20; ++r, card += 2) records.push_back({10 * r, 8, card, false});
    const std::string big = dir + "/steps.VQU";
    write_numbered_cards(big, card + 1);
    ASSERT_TRUE(AttachWordSource(1, ::open(big.c_str(), O_RDONLY | O_CLOEXEC), big, 4, 32));
    I8 f = 1;
    const I8 first = IAMS03(f, total);
    ASSERT_GT(first, 0);
    {
        std::vector<std::int32_t> own(static_cast<std::size_t>(total));
        for (std::size_t k = 0; k < own.size(); ++k) own[k] = own_word(static_cast<I8>(k));
        I8 p = first;
        MAWS02(1, p, total, own);
        ASSERT_EQ(dhs().IERR, 0);
    }
    std::vector<std::int32_t> want(static_cast<std::size_t>(total));
    for (I8 k = 0; k < total; ++k) want[static_cast<std::size_t>(k)] = own_word(k);
    for (const Kept& r : records) {
        ASSERT_TRUE(KeepWordsInSource(1, first + r.at, r.nw, 32 * r.card + 12)) << r.at;
        // Word j of the record is word j mod 4 of card `card` + j div 4: 4 card + j.
        for (I8 j = 0; j < r.nw; ++j)
            want[static_cast<std::size_t>(r.at + j)] = static_cast<std::int32_t>(4 * r.card + j);
    }
    auto check = [&](const char* order, I8 from, I8 n) {
        std::vector<std::int32_t> got(static_cast<std::size_t>(n));
        I8 p = first + from;
        MARS02(1, p, n, got);
        ASSERT_EQ(dhs().IERR, 0) << order << " from " << from << (test::dump_lines(), "");
        for (I8 k = 0; k < n; ++k)
            ASSERT_EQ(got[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(from + k)])
                << order << ", word " << from + k;
    };
    // The first part in turn, 37 words at a time across records and the file's own words between.
    for (I8 k = 0; k + 37 <= total / 3; k += 37) check("in turn", k, 37);
    for (const Kept& r : records)
        if (r.written) {
            std::vector<std::int32_t> mine(static_cast<std::size_t>(r.nw), 4242);
            I8 p = first + r.at;
            MAWS02(1, p, r.nw, mine);
            ASSERT_EQ(dhs().IERR, 0);
            std::fill_n(want.begin() + r.at, r.nw, 4242);
        }
    for (auto r = records.rbegin(); r != records.rend(); ++r) check("backwards", r->at, r->nw);
    for (std::size_t step = 0; step < records.size(); ++step) {
        const Kept& r = records[(step * 7919) % records.size()];
        const I8 from = std::max<I8>(r.at - 1, 0);
        check("scattered", from, std::min(r.at + r.nw + 1, total) - from);
    }
    check("whole", 0, total);
}

// The straight reads of a file whose words partly stay in their source: its own words come from
// the pool's held buffers, kept words from the source as MARS02 reads them (never from the pool,
// where only the file's older words lie), and a read over both is left to MARS02.
TEST_F(SourceWordsTest, HeldReadsTakeOwnWordsFromThePoolAndKeptOnesFromTheSource) {
    const std::vector<std::int32_t> all = expected();
    auto kept = [&](I8 from, I8 n) { return from + n > kKeptAt && from < kKeptAt + kKept; };
    auto inside = [&](I8 from, I8 n) { return from >= kKeptAt && from + n <= kKeptAt + kKept; };
    int held_own = 0, held_kept = 0;
    for (I8 from = 0; from < kArea; ++from) {
        for (I8 n = 1; from + n <= kArea; ++n) {
            SCOPED_TRACE("words " + std::to_string(from + 1) + " to " + std::to_string(from + n));
            std::vector<std::int32_t> got(static_cast<std::size_t>(n), 0);
            const bool held = MARS02Held(1, area + from, n, got);
            // Kept words of the one record always read straight; own and kept ones together never.
            if (inside(from, n)) {
                EXPECT_TRUE(held);
            } else if (kept(from, n)) {
                EXPECT_FALSE(held);
            }
            if (held) {
                held_own += !kept(from, n);
                held_kept += kept(from, n);
                EXPECT_EQ(got, std::vector<std::int32_t>(all.begin() + from, all.begin() + from + n));
            }
        }
        HeldWords words;
        if (words.find(1, area + from)) {
            // The words up to the first of the other kind: own ones up to the kept, kept ones up to
            // their record's end.
            const I8 n = std::min<I8>(words.words, kArea - from);
            if (from < kKeptAt) {
                EXPECT_LE(from + n, kKeptAt) << "word " << from + 1;
            } else if (from < kKeptAt + kKept) {
                EXPECT_EQ(from + n, kKeptAt + kKept) << "word " << from + 1;
            }
            for (I8 k = 0; k < n; ++k)
                EXPECT_EQ(std::memcmp(words.bytes + 4 * k, &all[static_cast<std::size_t>(from + k)], 4), 0)
                    << "word " << from + k + 1;
        } else {
            EXPECT_FALSE(kept(from, 1)) << "word " << from + 1;
        }
        // 8-byte values of kept words are put into the file by MARI02: never read straight.
        if ((area + from) % 2 == 1) {
            std::vector<I8> value(1);
            if (MARI02Held(1, (area + from + 1) / 2, 1, value)) {
                EXPECT_FALSE(kept(from, 2)) << "word " << from + 1;
            }
        }
    }
    // Own words on either side come from the pool (the area was just written), kept ones straight.
    EXPECT_GT(held_own, 0);
    EXPECT_GT(held_kept, 0);
    std::vector<std::int32_t> before(static_cast<std::size_t>(kKeptAt));
    EXPECT_TRUE(MARS02Held(1, area, kKeptAt, before));
    EXPECT_EQ(read(0, kArea), all);
    EXPECT_TRUE(WordsInSource(1, area + kKeptAt, area + kKeptAt + kKept - 1));
    EXPECT_EQ(dhs().IERR, 0);
}

// A straight read of kept words from a source changed before its block was read declines and
// reports nothing; MARS02 then fails the read with the change named.
TEST_F(SourceWordsTest, AStraightReadOfAChangedSourceLeavesTheFailureToMars02) {
    ASSERT_EQ(::truncate(source.c_str(), 100), 0);
    LastSourceFailure().clear();
    std::vector<std::int32_t> got(4, 0);
    EXPECT_FALSE(MARS02Held(1, area + kKeptAt, 4, got));
    HeldWords words;
    EXPECT_FALSE(words.find(1, area + kKeptAt));
    EXPECT_EQ(dhs().IERR, 0);
    EXPECT_TRUE(LastSourceFailure().empty());
    EXPECT_TRUE(test::captured().empty()) << (test::dump_lines(), "");
    read(kKeptAt, 4);
    EXPECT_EQ(dhs().IERR, -6);
    EXPECT_EQ(LastSourceFailure(), "has changed since it was opened: it had 208 bytes, it has 100 now. Open it again.");
    EXPECT_TRUE(test::has_line("*** ERROR RETURN FROM MARS02 ***"));
    dhs().IERR = 0;
}

// Records kept wherever they fall in the 64-bit words of the kept bits (a whole word, inside one,
// across two, across three): each record over a kept word is refused and marks nothing, each other
// is kept, and exactly the kept words read as kept.
TEST_F(SourceWordsTest, KeepingRefusesEveryOverlapAndMarksExactlyTheKeptWordsWhereverTheyFall) {
    constexpr I8 kBase = 64 * 1000 + 1;  // bit 0 of a word of the bits
    // First a record further on, so that the bits of the others lie in the room already made.
    ASSERT_TRUE(KeepWordsInSource(1, kBase + 4000, 4, first_card + 12));
    std::vector<bool> kept(600, false);  // words kBase - 100 ... kBase + 499
    auto at = [](I8 p) { return static_cast<std::size_t>(p - kBase + 100); };
    for (I8 p = kBase + 4000; p < kBase + 4004; ++p)
        if (p < kBase + 500) kept[at(p)] = true;
    const struct {
        I8 from, n;
    } cases[] = {{0, 64},  {64 + 10, 11}, {128 + 60, 11}, {192 + 63, 65}, {320, 130}, {63, 1}, {64 + 20, 2},
                 {73, 1},  {64 + 21, 43}, {128 + 59, 2},  {128 + 71, 1},  {256, 63},  {-1, 1}, {-3, 3},
                 {449, 2}, {450, 1},      {-40, 39},      {64, 10},       {300, 20},  {319, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("words " + std::to_string(c.from) + " to " + std::to_string(c.from + c.n - 1));
        bool overlaps = false;
        for (I8 p = kBase + c.from; p < kBase + c.from + c.n; ++p) overlaps = overlaps || kept[at(p)];
        EXPECT_EQ(KeepWordsInSource(1, kBase + c.from, c.n, first_card + 12), !overlaps);
        if (!overlaps)
            for (I8 p = kBase + c.from; p < kBase + c.from + c.n; ++p) kept[at(p)] = true;
    }
    for (I8 p = kBase - 100; p < kBase + 500; ++p)
        EXPECT_EQ(WordsInSource(1, p, p), kept[at(p)]) << "word " << p - kBase;
    EXPECT_EQ(UnkeptWords(1, kBase - 100, 100), 60);
}

TEST_F(SourceWordsTest, ClosingTheFileLetsItsSourceGo) {
    EXPECT_TRUE(HasWordSource(1));
    // A second source for the same file, or kept words over kept ones, are refused.
    EXPECT_FALSE(AttachWordSource(1, ::open(source.c_str(), O_RDONLY | O_CLOEXEC), source, 4, 32));
    EXPECT_FALSE(KeepWordsInSource(1, area + kKeptAt + 3, 2, first_card + 12));
    EXPECT_EQ(descriptors_on(source), 1);
    MDCL02(1);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_FALSE(HasWordSource(1));
    EXPECT_FALSE(SourceWordsHeld());
    EXPECT_EQ(descriptors_on(source), 0);
    // The file opened anew under the same number has none of the old kept words.
    std::string status = "SCRATCH";
    I8 nws = 1;
    MAOP02(1, nws, 12, dir + "/again.dat", status);
    ASSERT_EQ(dhs().IERR, 0);
    EXPECT_FALSE(WordsInSource(1, area, area + kArea - 1));
    MDCL02(1);
}

}  // namespace
}  // namespace kalbro::files
