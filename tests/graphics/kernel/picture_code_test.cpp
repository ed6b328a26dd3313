// The picture code of kept segments: the half-words stored for moves and draws in their short and
// long forms, texts, marker sizes and the padding half, and what the replay makes of them.
#include "pictures_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RecordedCall;

TEST_F(KeptPictures, OneMoveAndOneDraw) {
    OpenScreen();
    // The window set here shows up as request 1716 at the head of the replay; the other tests set
    // none and start with request 29.
    WINDW(0, 1, 0, 1);
    BGNPIC(1);
    Recorder().calls.clear();
    LINE(0.25f, 0.5f, 0);
    LINE(1.0f, 1.0f, 1);
    // On this device nothing is sent while the segment is open; ENDPIC stores the record and then
    // replays it.
    EXPECT_TRUE(Lines().empty());
    ENDPIC();
    // Coordinates are kept in steps of 1/8192: 0.25 gives 2048, 0.5 gives 4096 and 1 gives 8192.
    // The six half-words fill words 7 to 9, so the record length in word 1 is 9, and each word
    // holds the earlier half-word in its low half.
    EXPECT_EQ(Code(1), (std::vector<std::int32_t>{21, 2048, 4096, 53, 8192, 8192}));
    EXPECT_EQ(Word(1, 1), 9);
    EXPECT_EQ(Word(1, 7), 21 + 65536 * 2048);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].rfind("req 1716 ", 0), 0u);
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 1, lines.end())),
              (std::vector<std::string>{"req 29", "move 0.25 0.5 0", "draw 1 1 0", "cmd 71 → 1", "cmd 69 → 9",
                                        "cmd 66 → 0"}));
}

TEST_F(KeptPictures, LongFormsAndPointsLeftOfTheSquare) {
    OpenScreen();
    BGNPIC(1);
    LINE(4.5f, 0.5f, 0);
    LINE(-0.1f, 0.5f, 1);
    Recorder().calls.clear();
    ENDPIC();
    // A point out of the short range adds 1024 to its request word and spends two half-words on
    // each coordinate, the first counting 16384 steps. So 4.5 is 2 * 16384 + 4096 = 36864 steps,
    // and -0.1 is -819 steps, stored as -1 (65535) and 16384 - 819. The 0.5 beside them takes the
    // long form as well.
    EXPECT_EQ(Code(1),
              (std::vector<std::int32_t>{21 + 1024, 2, 4096, 0, 4096, 53 + 1024, 65535, 16384 - 819, 0, 4096}));
    const std::vector<RecordedCall>& calls = Recorder().calls;
    ASSERT_GE(calls.size(), 3u);
    // The replay turns both forms into the same request words, 21 and 53, with real coordinates;
    // calls[0] is the request 29 that starts it.
    EXPECT_EQ(calls[1].words[0], 21);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(calls[1].words[1]), 4.5f);
    EXPECT_EQ(calls[2].words[0], 53);
    EXPECT_NEAR(std::bit_cast<float>(calls[2].words[1]), -0.1f, 0.5f / 8192.0f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(calls[2].words[2]), 0.5f);
}

TEST_F(KeptPictures, TextsMarkerSizesAndThePaddingHalf) {
    OpenScreen();
    BGNPIC(1);
    SOFCHA(0);
    LINE(0.25f, 0.5f, 0);
    CHARC("ABC");
    MSIZE(0.0125f);
    MARKER(3);
    Recorder().calls.clear();
    ENDPIC();
    const std::vector<std::int32_t> code = Code(1);
    const std::int32_t text = RequestWord(7, 1, 3);
    const auto at = std::find(code.begin(), code.end(), text);
    ASSERT_NE(at, code.end());
    // Characters are packed two to a half-word, the first in the high byte; an odd last one has
    // zero below it.
    EXPECT_EQ(*(at + 1), 'A' * 256 + 'B');
    EXPECT_EQ(*(at + 2), 'C' * 256);
    const auto size = std::find(code.begin(), code.end(), RequestWord(4, 6, 1));
    ASSERT_NE(size, code.end());
    // 0.0125 * 8192 = 102.4 is kept as 102, so the replay gives 102 / 8192 = 0.012451171875
    // exactly and not the size that was set.
    EXPECT_EQ(*(size + 1), 102);
    bool textSeen = false, sizeSeen = false;
    for (const RecordedCall& c : Recorder().calls) {
        if (c.words.empty() || c.function != 2) continue;
        if (c.words[0] == text) {
            EXPECT_EQ(c.words, (std::vector<std::int32_t>{text, 'A' * 256 + 'B', 'C' * 256}));
            textSeen = true;
        }
        if (c.words[0] == RequestWord(4, 6, 1)) {
            EXPECT_EQ(std::bit_cast<float>(c.words[1]), 0.012451171875f);
            sizeSeen = true;
        }
        // A zero half-word that only fills up the last word must not reach the device as a
        // request.
        EXPECT_NE(c.words[0], 0);
    }
    EXPECT_TRUE(textSeen);
    EXPECT_TRUE(sizeSeen);
    // The marker is the last request, but a padding zero may follow it, depending on how many
    // half-words came before.
    EXPECT_EQ(code.back() == 0 ? code[code.size() - 2] : code.back(), RequestWord(8, 0, 3));
}

TEST_F(KeptPictures, AnOddHalfWordCountEndsInASkippedZero) {
    OpenScreen();
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.5f, 0.5f, 2);
    Recorder().calls.clear();
    ENDPIC();
    // Three half-words for the move, one for the line code and three for the draw make seven; the
    // zero fills the fourth word, so the record length is 6 + 4 = 10.
    EXPECT_EQ(Code(1), (std::vector<std::int32_t>{21, 2048, 4096, RequestWord(8, 1, 2), 53, 4096, 4096, 0}));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"req 29", "move 0.25 0.5 0", "req " + std::to_string(RequestWord(8, 1, 2)),
                                        "draw 0.5 0.5 0", "cmd 71 → 1", "cmd 69 → 10", "cmd 66 → 0"}));
}

}  // namespace
}  // namespace kalbro::graphics::kernel
