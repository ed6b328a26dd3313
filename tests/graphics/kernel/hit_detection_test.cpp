// Software hit detection on a device that cannot find the hit parts itself: priorities and the
// resumed search, pick names, lines, markers, filled polygons, texts and detectability.
#include "pictures_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// Draws kept segments on the recording device and samples them with SMPHIT, while the driver's
// tool answer is set to -1 so that the kernel searches its own picture code. An answer is the
// segment identifier followed by the pick names around the hit part. The search has state that
// outlives a call: after a hit, the next sample goes on behind it, and only a miss sends it back
// to the top. Tests that want independent samples therefore put a sure miss at (0, 0) between
// them.
class Hits : public KeptPictures {
protected:
    // A sample at (x, y) with a pick box of the width and height: the identifiers answered.
    std::vector<std::int32_t> Sample(float x, float y, float size = 0.02f) {
        // The -1 makes the kernel do the search; with identifiers here SMPHIT would hand those
        // back, as the last test shows.
        Recorder().toolIntegers = {-1};
        Recorder().toolReals = {x, y, size, size};
        std::array<std::int32_t, 10> ids{};
        std::int32_t count = 0;
        SMPHIT(3, 10, ids, count);
        // Only the first count entries are kept, so an empty vector means a miss.
        return std::vector<std::int32_t>(ids.begin(), ids.begin() + count);
    }
    void Named(std::int32_t id, std::int32_t name, float y, std::int32_t priority) {
        BGNPIC(id);
        BGNNAM(name);
        LINE(0.2f, y, 0);
        LINE(0.8f, y, 1);
        ENDNAM();
        ENDPIC();
        // The priority is written straight into the kept record, which is why this comes after
        // ENDPIC and not through a request. LPSPIC(id, 1) then makes the segment detectable.
        Word(id, 4) = priority;
        LPSPIC(id, 1);
    }
};

TEST_F(Hits, OverlappingSegmentsFromTheHighestPriorityDown) {
    OpenScreen();
    Named(1, 11, 0.5f, 5);
    Named(2, 22, 0.5f, 7);
    // Four equal samples walk the resumed search: priority 7, then priority 5, then a miss as
    // nothing is left, then priority 7 again.
    EXPECT_EQ(Sample(0.5f, 0.5f), (std::vector<std::int32_t>{2, 22}));
    EXPECT_EQ(Sample(0.5f, 0.5f), (std::vector<std::int32_t>{1, 11}));
    EXPECT_TRUE(Sample(0.5f, 0.5f).empty());
    EXPECT_EQ(Sample(0.5f, 0.5f), (std::vector<std::int32_t>{2, 22}));
    // Elsewhere nothing; a box below -10 wide selects the polygon modes, which find nothing.
    EXPECT_TRUE(Sample(0.5f, 0.9f).empty());
    EXPECT_TRUE(Sample(0.5f, 0.5f, -20.0f).empty());
}

TEST_F(Hits, DetectabilityNamesAndMarkers) {
    OpenScreen();
    Named(1, 11, 0.5f, 0);
    LPSPIC(1, 0);
    EXPECT_TRUE(Sample(0.5f, 0.5f).empty());
    BGNPIC(2);
    LINE(0.3f, 0.3f, 0);
    // Segment 2 is detectable and its marker lies in the box, but no pick name is open around it,
    // so it is not answered.
    MARKER(1);
    ENDPIC();
    LPSPIC(2, 1);
    EXPECT_TRUE(Sample(0.3f, 0.3f).empty());
    // Names nested twelve deep: nine in the answer, the ninth the innermost.
    BGNPIC(3);
    // The raw name words go past BGNNAM, which reports an eleventh open name. With room for ten
    // entries, the answer is the segment, names 101 to 108 and the innermost 112, so 109 to 111
    // drop out.
    for (std::int32_t name = 1; name <= 12; ++name) Emit({ValueWord(3, 100 + name)});
    LINE(0.7f, 0.7f, 0);
    MARKER(1);
    for (int i = 0; i < 12; ++i) Emit({ValueWord(3, 0)});
    ENDPIC();
    LPSPIC(3, 1);
    EXPECT_EQ(Sample(0.7f, 0.7f), (std::vector<std::int32_t>{3, 101, 102, 103, 104, 105, 106, 107, 108, 112}));
}

TEST_F(Hits, LinesThroughTheBox) {
    OpenScreen();
    BGNPIC(1);
    BGNNAM(5);
    LINE(0.1f, 0.1f, 0);
    LINE(0.9f, 0.9f, 1);
    ENDNAM();
    ENDPIC();
    LPSPIC(1, 1);
    struct Case {
        float x, y;
        bool hit;
    };
    // The box is 0.02 wide, so it reaches 0.01 to each side. Around (0.5, 0.505) it covers y from
    // 0.495 to 0.515 and still meets the diagonal; around (0.05, 0.05) it ends at 0.06, short of
    // the line's start at 0.1.
    const Case cases[] = {{0.5f, 0.5f, true}, {0.5f, 0.505f, true}, {0.5f, 0.6f, false}, {0.05f, 0.05f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(!Sample(c.x, c.y).empty(), c.hit) << c.x << " " << c.y;
        Sample(0.0f, 0.0f);  // a miss starts the next search anew
    }
}

TEST_F(Hits, InsideAHatchedPolygonButNotASolidOne) {
    OpenScreen(0, 0x10);
    const float x[4] = {0.2f, 0.8f, 0.8f, 0.2f}, y[4] = {0.2f, 0.2f, 0.8f, 0.8f};
    // Segment, name and fill share one number, so a hit inside the polygon of fill 3 reads {3, 3}.
    // Fill 2 answers on its edge only.
    for (const std::int32_t fill : {3, 2}) {
        BGNPIC(fill);
        BGNNAM(fill);
        POLY(4, x, y, fill);
        ENDNAM();
        ENDPIC();
        LPSPIC(fill, 1);
        const std::vector<std::int32_t> inside =
            fill == 3 ? std::vector<std::int32_t>{3, 3} : std::vector<std::int32_t>{};
        EXPECT_EQ(Sample(0.5f, 0.5f), inside);
        Sample(0.0f, 0.0f);
        EXPECT_EQ(Sample(0.8f, 0.5f).size(), 2u) << fill;  // on an edge
        Sample(0.0f, 0.0f);
        // Both polygons cover the same square, so the first must stop being detectable before the
        // second is sampled.
        LPSPIC(fill, 0);
    }
}

TEST_F(Hits, TextsInsideTheAnsweredParallelogram) {
    OpenScreen();
    BGNPIC(1);
    SOFCHA(0);
    BGNNAM(9);
    LINE(0.25f, 0.5f, 0);
    CHARC("ABC");
    ENDNAM();
    ENDPIC();
    LPSPIC(1, 1);
    // The answer gives a base vector (0.125, 0) and an up vector (0, 0.0625). From the text's
    // start at (0.25, 0.5) the box of the text runs to (0.375, 0.5625), so x = 0.4 and y = 0.57
    // fall outside.
    Recorder().extent = {0.125f, 0.0f, 0.0f, 0.0625f};
    EXPECT_EQ(Sample(0.3f, 0.52f, 0.001f), (std::vector<std::int32_t>{1, 9}));
    Sample(0.0f, 0.0f);
    EXPECT_TRUE(Sample(0.4f, 0.52f, 0.001f).empty());
    EXPECT_TRUE(Sample(0.3f, 0.57f, 0.001f).empty());
    // The extent is asked with the text's base line and up vectors.
    const testing_support::RecordedCall* ask = nullptr;
    // The loop keeps the last matching call. The pointer leads into the call list, so it is read
    // before the next sample adds calls.
    for (const auto& c : Recorder().calls)
        if (c.function == 4 && c.command % 256 == 74) ask = &c;
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->exchange[0], 3);
    EXPECT_NEAR(std::bit_cast<float>(ask->exchange[1]), 3 * 0.0125f, 1.0f / 8192.0f);
    EXPECT_NEAR(std::bit_cast<float>(ask->exchange[4]), 0.025f, 1.0f / 8192.0f);
    // A zero-length answer hits nothing.
    Recorder().extent = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(Sample(0.25f, 0.5f, 0.001f).empty());
}

TEST_F(Hits, ArcsCounterClockwiseOrSwapped) {
    OpenScreen();
    for (const std::int32_t swapped : {0, 1}) {
        const std::int32_t id = 1 + swapped;
        BGNPIC(id);
        BGNNAM(7);
        // The three points are the start (0.75, 0.5), the end (0.5, 0.75) and the centre (0.5,
        // 0.5), giving a radius of 0.25. Unswapped, the arc is the quarter through 45 degrees, at
        // 0.5 + 0.25 * 0.7071 = 0.6768; swapped, it is the other three quarters, through (0.25,
        // 0.5). The start belongs to both, the centre to neither.
        Emit({RequestWord(5, 1, 0), Real(0.75f), Real(0.5f), Real(0.0f)});
        Emit({RequestWord(5, 5, 0), Real(0.5f), Real(0.75f), Real(0.0f)});
        Emit({RequestWord(5, 9, 0), Real(0.5f), Real(0.5f), Real(0.0f)});
        Emit({RequestWord(8, 8, swapped)});
        ENDNAM();
        ENDPIC();
        LPSPIC(id, 1);
        struct Case {
            float x, y;
            bool hit;
        };
        const Case cases[] = {
            {0.6768f, 0.6768f, swapped == 0}, {0.25f, 0.5f, swapped == 1}, {0.5f, 0.5f, false}, {0.75f, 0.5f, true}};
        for (const Case& c : cases) {
            const std::vector<std::int32_t> want =
                c.hit ? std::vector<std::int32_t>{id, 7} : std::vector<std::int32_t>{};
            EXPECT_EQ(Sample(c.x, c.y, 0.01f), want) << swapped << " " << c.x << " " << c.y;
            Sample(0.0f, 0.0f);
        }
        LPSPIC(id, 0);
    }
}

TEST_F(Hits, ADeviceThatFindsTheHitItself) {
    OpenScreen();
    Named(1, 11, 0.5f, 0);
    // The driver's list ends at the zero. Segment 1 is detectable, yet 4 and 44 are answered and
    // not 1 and 11, so the kernel's own search is not used.
    Recorder().toolIntegers = {4, 44, 0};
    std::array<std::int32_t, 10> ids{};
    std::int32_t count = 0;
    SMPHIT(3, 10, ids, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[1], 44);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
