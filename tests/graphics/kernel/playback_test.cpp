// The playback of kept segments: drawn at their end, not twice, in priority and key order over
// several passes, erased and redrawn, deferred and regenerated, moved by their origin, and an
// undecodable record.
#include <cmath>

#include "pictures_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RecordedCall;
using testing_support::RunToProgramEnd;

// Shows a kept segment (visibility on) through the requests on kept segments, from inside the
// open segment.
void Show(std::int32_t id) {
    // Target must have named the segment first. The words are placed by hand because a free
    // function cannot reach the protected Emit of the fixture.
    RequestArea& a = Requests();
    a.Word(1) = ValueWord(14, id);
    a.Word(2) = 1 + 256;
    a.count = 2;
    GEMIT();
}

TEST_F(KeptPictures, ASegmentDrawnWhileOpenIsNotDrawnAgain) {
    OpenScreen();
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.5f, 0.5f, 1);
    Recorder().calls.clear();
    // The open segment already has a record in the buffer, so it can be made the target before its
    // ENDPIC.
    Target(1);
    Show(1);
    EXPECT_EQ(Replays(), 1);
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), "draw 0.5 0.5 0"), Lines().end());
    Recorder().calls.clear();
    ENDPIC();
    // ENDPIC would replay a kept segment, as the picture code tests show; one already shown while
    // open is left out.
    EXPECT_EQ(Replays(), 0);
}

TEST_F(KeptPictures, SixtySegmentsReplayOnceEachInKeyOrder) {
    OpenScreen();
    // Each line starts at y = 0.01 * id, which lets the replayed move tell which segment it
    // belongs to.
    for (std::int32_t id = 1; id <= 60; ++id) LineSegment(id, 0.0f, 0.01f * static_cast<float>(id), 0.5f, 0.0f);
    // Priorities 0 for the even and 1 for the odd identifiers.
    for (std::int32_t id = 1; id <= 60; id += 2) Word(id, 4) = 1;
    // A further segment is opened so that the requests below have an open one to go through.
    BGNPIC(61);
    Recorder().calls.clear();
    // The first request puts drawing off and the second asks for the update, which plays all sixty
    // segments.
    Emit({RequestWord(8, 10, 2)});
    Emit({RequestWord(8, 10, 0)});
    std::vector<std::int32_t> order;
    const std::vector<RecordedCall>& calls = Recorder().calls;
    // The call after each request 29 is the segment's move, whose third word is y. Rounding is
    // needed because y comes back in steps of 1/8192: 0.01 is kept as 82 steps, or 0.01001, and
    // still gives 1.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (!calls[i].words.empty() && calls[i].words[0] == 29)
            order.push_back(static_cast<std::int32_t>(std::lround(std::bit_cast<float>(calls[i + 1].words[2]) * 100)));
    std::vector<std::int32_t> expected;
    // Lower priorities are drawn first, so the higher ones end up on top; this is the reverse of
    // the hit search. Within a priority the order is by identifier.
    for (std::int32_t id = 2; id <= 60; id += 2) expected.push_back(id);
    for (std::int32_t id = 1; id <= 60; id += 2) expected.push_back(id);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(calls.front().words[0], 13);
    EXPECT_EQ(calls[1].words[0], 301);
    ENDPIC();
}

TEST_F(KeptPictures, ErasingRedrawsTheOthersOrUsesTheEraseMode) {
    for (const std::int32_t second : {0, 32}) {
        // The kernel is restarted in each round, so the segments kept with the other capability
        // word are gone.
        ZOPL();
        OpenScreen(second);
        LineSegment(1, 0.125f, 0.125f, 0.25f, 0.125f);
        LineSegment(2, 0.125f, 0.25f, 0.25f, 0.25f);
        LineSegment(3, 0.125f, 0.375f, 0.25f, 0.375f);
        Recorder().calls.clear();
        const auto end = RunToProgramEnd([&] {
            BGNPIC(2);  // a segment of the same identifier replaces the old one
            // The calls are printed because only the text, and not the recorder's state, comes
            // back from RunToProgramEnd.
            for (const std::string& line : Lines()) std::printf("%s\n", line.c_str());
        });
        ASSERT_TRUE(end.returned) << end.stdout_text;
        const std::string& out = end.stdout_text;
        if (second == 0) {
            // Without the erase mode, request 269 is followed by replays of segments 1 and 3 only,
            // so segment 2 disappears by being left out.
            EXPECT_NE(out.find("req 269\nreq 29\nmove 0.125 0.125 0\ndraw 0.25 0.125 0\nreq 29\nmove 0.125 0.375 0\n"),
                      std::string::npos)
                << out;
        } else {
            // With it, segment 2 itself is replayed between requests 317 and 61, and the other two
            // are not drawn again.
            EXPECT_NE(out.find("req 317\nreq 29\nmove 0.125 0.25 0\ndraw 0.25 0.25 0\nreq 61\ncmd 71"),
                      std::string::npos)
                << out;
        }
    }
}

TEST_F(KeptPictures, DeferredDrawingWaitsForTheUpdate) {
    OpenScreen();
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.5f, 0.5f, 1);
    // Deferral is set inside the segment, ahead of its end, so that ENDPIC keeps the record
    // without playing it.
    Emit({RequestWord(8, 10, 2)});
    Recorder().calls.clear();
    ENDPIC();
    EXPECT_EQ(Replays(), 0);
    // The state reads 3 while a drawing is owed and goes back to 0 once the update below has
    // played it.
    EXPECT_EQ(Store().deferral[0], 3);
    BGNPIC(2);
    Recorder().calls.clear();
    Emit({RequestWord(8, 10, 0)});
    EXPECT_EQ(Replays(), 1);
    EXPECT_EQ(Lines().front(), "req 13");
    EXPECT_EQ(Store().deferral[0], 0);
    ENDPIC();
}

TEST_F(KeptPictures, MovingASegmentErasesAndRedrawsIt) {
    OpenScreen();
    LineSegment(1, 0.25f, 0.5f, 0.75f, 0.5f);
    BGNPIC(2);
    Target(1);
    Recorder().calls.clear();
    Emit({RequestWord(6, 0, 3), 1, Real(0.25f), Real(0.0f)});
    // The new origin is kept in words 5 and 6 in steps of 1/8192, so 0.25 becomes 2048. The replay
    // below is shifted by it: the line from 0.25 to 0.75 now runs from 0.5 to 1.
    EXPECT_EQ(Word(1, 5), 2048);
    EXPECT_EQ(Word(1, 6), 0);
    const std::vector<std::string> lines = Lines();
    // The segment is erased by request 269 before it is replayed at its new place.
    const std::vector<std::string> expected = {"req 301",        "req 269",      "req 301", "req 45",
                                               "req 45",         "cmd 71",       "req 301", "req 29",
                                               "move 0.5 0.5 0", "draw 1 0.5 0", "req 45",  "cmd 71"};
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i].rfind("cmd", 0) != 0) {
            EXPECT_EQ(lines[i], expected[i]) << i;
        }
    EXPECT_NE(static_cast<std::uint32_t>(Word(1, 2)) & (1u << 30), 0u);
    ENDPIC();
}

TEST_F(KeptPictures, PriorityAndAPlantedUndecodableClass) {
    OpenScreen();
    LineSegment(1, 0.25f, 0.5f, 0.75f, 0.5f);
    BGNPIC(2);
    Target(1);
    Emit({15, 7});
    EXPECT_EQ(Word(1, 4), 7);
    // Only the low half of word 7 is replaced, which holds the first request word; the high half
    // with the move's x stays. The class becomes 9, which the replay cannot decode, and the
    // program ends with error 23.
    Word(1, 7) = (Word(1, 7) & ~0xFFFF) | 9;
    const auto end = RunToProgramEnd([&] { Show(1); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{23});
    // A record whose length runs past the buffer is refused the same way.
    Word(1, 7) = (Word(1, 7) & ~0xFFFF) | 21;
    // The good request word 21 is back in place, so only the length can cause the error: 1 << 24
    // is 16777216 words against a buffer of 20000.
    Word(1, 1) = 1 << 24;
    const auto longer = RunToProgramEnd([&] { Show(1); });
    EXPECT_EQ(longer.exit_code, 1);
    EXPECT_EQ(ReportNumbers(longer.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{23});
}

}  // namespace
}  // namespace kalbro::graphics::kernel
