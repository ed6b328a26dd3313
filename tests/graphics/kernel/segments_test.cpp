// Picture segments kept in the caller's buffers: the layout of a new buffer, create, close,
// delete, release and compaction, the checks of the buffer's own words, and the identification
// texts of the drivers.
#include <ctime>

#include "files/byte_stream.h"
#include "graphics/kernel/picture_buffer.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// Word k (1-based) of a buffer.
std::int32_t& W(std::vector<std::int32_t>& b, std::int32_t k) { return b[static_cast<std::size_t>(k - 1)]; }

// Stores one empty segment on the given device. The device stays selected afterwards, which the
// tests on the current device rely on.
void Picture(std::int32_t type, std::int32_t id) {
    SELDEV(type);
    BGNPIC(id);
    ENDPIC();
}

TEST_F(KernelTest, ANewBufferHoldsOneEmptyLeafAndTheFreeBlock) {
    // The length 499 is one word short of the least accepted. The second buffer is filled with -7,
    // so the zeros checked below must have been written by NITBUF.
    std::vector<std::int32_t> small(499), buffer(500, -7);
    const auto end = RunToProgramEnd([&] { NITBUF(small, 499); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11});
    NITBUF(buffer, 500);
    EXPECT_EQ(W(buffer, 1), 0);
    EXPECT_EQ(W(buffer, 2), 9);
    EXPECT_EQ(W(buffer, 3), 500);
    // The free block starts at word 9 and has 424 words, so it ends at 432; the index takes the
    // rest, from word 433 = 500 - 67 up to the check value in word 500. Word 9 repeats the length
    // as the block's own first word.
    EXPECT_EQ(W(buffer, 4), 424);
    EXPECT_EQ(W(buffer, 5), 0);
    EXPECT_EQ(W(buffer, 9), 424);
    EXPECT_EQ(W(buffer, 500), 12345);
    EXPECT_EQ(W(buffer, 499), 1);           // its handle
    EXPECT_EQ(W(buffer, 496), 10);          // descriptor block
    EXPECT_EQ(W(buffer, 498), 10 + 53);     // one leaf below it
    EXPECT_EQ(W(buffer, 500 - 67 + 2), 1);  // a leaf
    EXPECT_EQ(W(buffer, 500 - 67 + 3), 0);  // holding nothing
    EXPECT_EQ(Segments().storageMode, 1);
}

TEST_F(KernelTest, BufferRegistrationErrors) {
    std::vector<std::vector<std::int32_t>> buffers(11, std::vector<std::int32_t>(500));
    const auto end = RunToProgramEnd([&] {
        // Ten buffers can be registered at once, so the eleventh gives error 21. The three errors
        // 2 come from registering a buffer twice, releasing an unknown one, and releasing
        // buffers[9] a second time; its first release is silent.
        for (auto& b : buffers) NITBUF(b, 500);
        NITBUF(buffers[0], 500);
        std::vector<std::int32_t> other(500);
        RLSBUF(other);
        RLSBUF(buffers[9]);
        RLSBUF(buffers[9]);
    });
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{21, 2, 2, 2}));
}

TEST_F(KernelTest, SameIdentifierTwiceOnOneDeviceKeepsTheSecond) {
    std::vector<std::int32_t> buffer(1000);
    const auto end = RunToProgramEnd([&] {
        Open(0, 1);
        Open(72, 1);
        NITBUF(buffer, 1000);
        Picture(0, 7);
        Recorder().calls.clear();
        Picture(0, 7);
        Picture(72, 7);
        // Records are two words here, so the three pictures lie at 9, 11 and 13. Deleting the
        // first clears its key in word 10 and adds its two words to the count of dead words in
        // word 5. The record of the same number on device 72 has another key and is not touched.
        const bool second = FindRecord(1, SegmentKey(1, 7)) == 11 && W(buffer, 10) == 0;
        const bool other = FindRecord(1, SegmentKey(2, 7)) == 13;
        const auto& deleted = Recorder().RequestWords(0);
        const bool told = std::find(deleted.begin(), deleted.end(), 9 + 16 * 7) != deleted.end();
        // The body runs in a process of its own, so what it does to the buffer or the recorder is
        // not seen outside. It therefore judges the result itself and passes it out as exit code 4
        // for right and 5 for wrong.
        std::_Exit(second && other && told && W(buffer, 5) == 2 ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{10});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{7});
}

TEST_F(KernelTest, EndOfPictureClosesOpenPickNames) {
    Open(0);
    BGNPIC(3);
    BGNNAM(1);
    BGNNAM(2);
    Recorder().calls.clear();
    const auto end = RunToProgramEnd([] {
        ENDPIC();
        const std::vector<std::int32_t> words = Recorder().RequestWords();
        // Each of the two open names gets its own closing word 3, and both come before the word 10
        // that ends the picture.
        std::_Exit(words == std::vector<std::int32_t>{3, 3, 10} ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4);
}

TEST_F(KernelTest, ReleaseTellsEachOwnerToDeleteItsSegments) {
    std::vector<std::int32_t> buffer(1000);
    Open(0, 1);
    Open(72, 1);
    NITBUF(buffer, 1000);
    Picture(0, 1);
    Picture(0, 2);
    Picture(72, 3);
    Recorder().calls.clear();
    RLSBUF(buffer);
    // The word that deletes a segment is 9 + 16 * number. Numbers 1 and 2 go to device 0 and
    // number 3 to device 72, so the release has to select the owner of each record, and it leaves
    // device 72 current as it was before.
    EXPECT_EQ(Recorder().RequestWords(0), (std::vector<std::int32_t>{9 + 16, 9 + 32}));
    EXPECT_EQ(Recorder().RequestWords(72), (std::vector<std::int32_t>{9 + 48}));
    EXPECT_EQ(Lines(72).front(), "cmd 68 → 0");
    EXPECT_EQ(Segments().storageMode, 0);
    EXPECT_EQ(CurrentDriverType(), 72);
}

TEST_F(KernelTest, ARecordOfAReleasedDeviceIsDroppedSilently) {
    std::vector<std::int32_t> buffer(1000);
    Open(0, 1);
    Open(72, 1);
    NITBUF(buffer, 1000);
    Picture(0, 1);
    Picture(72, 2);
    RLSDEV(72);  // deletes its own segment through the clear
    Picture(0, 3);
    // The released device's record made live again, as a buffer written by an older run may hold.
    W(buffer, 12) = static_cast<std::int32_t>(SegmentKey(2, 2) | (1u << 30));
    Recorder().calls.clear();
    RLSBUF(buffer);
    // Segment 2 belongs to key 2, whose device is gone. The release must pass over it without a
    // message and still reach segment 3, which lies behind it in the buffer.
    EXPECT_EQ(Recorder().RequestWords(0), (std::vector<std::int32_t>{9 + 16, 9 + 48}));
}

TEST_F(KernelTest, CompactionMovesLiveRecordsDown) {
    std::vector<std::int32_t> buffer(500);
    Open(0, 1);
    Open(72, 1);
    NITBUF(buffer, 500);
    Recorder().keptLength = 50;
    // Odd numbers go to device 0 and even ones to device 72. With 50 words each the records start
    // at 9, 59, 109, 159, 209 and 259, and the free position ends at 309.
    for (std::int32_t id = 1; id <= 6; ++id) Picture(id % 2 == 1 ? 0 : 72, id);
    EXPECT_EQ(W(buffer, 2), 9 + 6 * 50);
    W(buffer, 159 + 10) = 4444;  // a word of segment 4
    CLRDEV(0, 0);                // deletes 1, 3 and 5: 150 words, more than the 124 free
    EXPECT_EQ(W(buffer, 5), 150);
    Recorder().calls.clear();
    // This picture sets off the compaction. The dead records at 9, 109 and 209 are squeezed out,
    // 2, 4 and 6 slide down to 9, 59 and 109, and the new segment follows them at 159.
    Picture(72, 8);
    struct Case {
        std::int32_t id, position;
    };
    const Case cases[] = {{2, 9}, {4, 59}, {6, 109}, {8, 159}, {1, 0}, {3, 0}};
    for (const Case& c : cases) EXPECT_EQ(FindRecord(1, SegmentKey(c.id % 2 == 1 ? 1 : 2, c.id)), c.position) << c.id;
    // The marked word was the tenth after the start of segment 4 and must still be so after the
    // move from 159 to 59, which shows that the contents move along with the record and not only
    // its entry in the index.
    EXPECT_EQ(W(buffer, 59 + 10), 4444);
    EXPECT_EQ(W(buffer, 5), 0);
    EXPECT_EQ(W(buffer, 2), 209);
    std::vector<std::int32_t> modes, positions;
    // For each moved record the device is called twice with command 68, in mode 1 with the old
    // position and in mode 2 with the new one: 59 to 9, 159 to 59, 259 to 109. Going upwards
    // through the buffer keeps a move from overwriting a live record not yet moved.
    for (const auto& c : Recorder().calls)
        if (c.function == 4 && c.command % 256 == 68)
            modes.push_back(c.exchange[0]), positions.push_back(c.exchange[2]);
    EXPECT_EQ(modes, (std::vector<std::int32_t>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(positions, (std::vector<std::int32_t>{59, 9, 159, 59, 259, 109}));
}

TEST_F(KernelTest, TheIndexTreeGrowsAndShrinksByLevels) {
    const std::int32_t n = 6000;
    std::vector<std::int32_t> buffer(static_cast<std::size_t>(n));
    Open(0, 1);
    NITBUF(buffer, n);
    struct Case {
        std::int32_t segments, height, nodes;
    };
    // 24 keys to a node: 24 fit one leaf, 25 need a root over two leaves, 577 a third level.
    const Case cases[] = {{24, 1, 1}, {25, 2, 3}, {60, 2, 4}, {577, 3, 28}, {601, 3, 29}};
    std::int32_t made = 0;
    for (const Case& c : cases) {
        for (; made < c.segments; ++made) {
            BGNPIC(made + 1);
            ENDPIC();
        }
        EXPECT_EQ(W(buffer, n - 13), c.height) << c.segments;
        EXPECT_EQ(W(buffer, n - 12), c.segments);
        EXPECT_EQ(W(buffer, n - 11), c.nodes) << c.segments;
        // The look-ups take the first key, the last key of the first leaf, one from the middle and
        // the newest, so a key lost when a node is split shows up here.
        for (const std::int32_t id : {1, 24, c.segments / 2 + 1, c.segments})
            EXPECT_EQ(FindRecord(1, SegmentKey(1, id)), 9 + 2 * (id - 1)) << id;
    }
    const std::int32_t lowest = W(buffer, n - 2);
    CLRDEV(0, 0);
    EXPECT_EQ(W(buffer, n - 13), 1);
    EXPECT_EQ(W(buffer, n - 11), 1);
    EXPECT_EQ(W(buffer, n - 2), lowest);  // the blocks stay with the tree, on its free list
    EXPECT_EQ(FindRecord(1, SegmentKey(1, 300)), 0);
    BGNPIC(7);
    ENDPIC();
    // The space of the 601 deleted records is not used again at once: the new record goes behind
    // them, at 9 + 2 * 601 = 1211, even though its number was in use before.
    EXPECT_EQ(FindRecord(1, SegmentKey(1, 7)), 9 + 2 * 601);
}

TEST_F(KernelTest, AFullBufferEndsTheProgram) {
    std::vector<std::int32_t> buffer(500);
    const auto end = RunToProgramEnd([&] {
        Open(0, 1);
        NITBUF(buffer, 500);
        // The free block has 424 words, so four records of 100 fit and the fifth runs out of room,
        // which is error 1. Starting a stored picture with no buffer registered is a different
        // case and gives error 5.
        Recorder().keptLength = 100;
        for (std::int32_t id = 1; id <= 5; ++id) Picture(0, id);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{1});
    const auto none = RunToProgramEnd([] {
        Open(0, 1);
        BGNPIC(1);
    });
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(ReportNumbers(none.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{5});
}

TEST_F(KernelTest, DamagedBufferWordsEndTheProgram) {
    struct Case {
        std::int32_t word, value, error;
        bool release;  // found by the release, else by the next segment's look-up
    };
    const Case cases[] = {
        {500, 0, 19, true},             // check value
        {500, 0, 19, false},            //
        {9, 10000, 27, true},           // record length past the buffer
        {2, 600, 27, true},             // free position past the buffer
        {500 - 67 + 3, 25, 27, false},  // leaf holding more than a leaf can
        {496, 1000, 27, false},         // tree descriptor outside the buffer
        {500 - 67 + 1, 2, 27, false},   // next leaf inside the tree's header
        {499, 5, 27, true},             // another buffer's handle
    };
    // Every case starts from a fresh buffer with one stored segment, so that exactly one word is
    // wrong when the buffer is next used. By then word 9 is the length of that first record. Both
    // ways of finding the damage must end the program with severity 4 and a single report.
    for (const Case& c : cases) {
        std::vector<std::int32_t> buffer(500);
        const auto end = RunToProgramEnd([&] {
            Open(0, 1);
            NITBUF(buffer, 500);
            Picture(0, 1);
            W(buffer, c.word) = c.value;
            if (c.release)
                RLSBUF(buffer);
            else
                Picture(0, 2);
        });
        EXPECT_EQ(end.exit_code, 1) << c.word;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{c.error}) << c.word;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), std::vector<std::int32_t>{4}) << c.word;
    }
}

TEST_F(KernelTest, PickSensitivityOfAStoredSegment) {
    std::vector<std::int32_t> buffer(600);
    Open(0, 1);
    NITBUF(buffer, 600);
    Picture(0, 4);
    Recorder().calls.clear();
    LPSPIC(4, 1);
    // Word 10 is the key of the first record, and the pick flag is its top bit, so as a signed
    // number the key turns negative. Switching the flag off has to give back the positive key.
    EXPECT_LT(W(buffer, 10), 0);  // bit 31
    ASSERT_EQ(Recorder().calls.size(), 1u);
    EXPECT_EQ(Recorder().calls[0].words, (std::vector<std::int32_t>{14 + 16 * 4, 2 + 512}));
    LPSPIC(4, 0);
    EXPECT_GT(W(buffer, 10), 0);
    const auto end = RunToProgramEnd([] { LPSPIC(5, 1); });
    EXPECT_TRUE(end.returned);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{9});
}

TEST(KernelIdentification, TextsOfEachKind) {
    // A fixed clock keeps texts made from the time independent of when the test runs. The hook is
    // shared by the whole program, so it is cleared again at the end.
    files::byte_stream_hooks().clock = [] { return static_cast<std::time_t>(86400 * 365); };
    struct Case {
        std::int32_t kind;
        std::int32_t length;
        const char* text;
    };
    // A null text means that only the length is compared. A kind that is not known gives a single
    // question mark.
    const Case cases[] = {{1, 13, "QUELM(ZOPL-F)"}, {2, 1, "?"}, {3, 15, nullptr}, {4, 8, nullptr},
                          {5, 24, nullptr},         {6, 1, "?"}, {0, 1, "?"}};
    for (const Case& c : cases) {
        std::string text(40, '#');
        std::int32_t length = 0;
        GPRDID(c.kind, text, length);
        EXPECT_EQ(length, c.length) << c.kind;
        if (c.text != nullptr) {
            EXPECT_EQ(text.substr(0, static_cast<std::size_t>(length)), c.text);
        }
        // The '#' filling shows that the rest of the caller's string is overwritten with blanks up
        // to its full length.
        EXPECT_EQ(text.substr(static_cast<std::size_t>(length)),
                  std::string(40 - static_cast<std::size_t>(length), ' '));
    }
    files::byte_stream_hooks().clock = nullptr;
}

}  // namespace
}  // namespace kalbro::graphics::kernel
