// The neutral plot file device through its entry: the triples of lines, dashes, points, pens,
// markers and texts, the record framing and its end records, a second plot on the same unit, a
// later plot file on the unit, the dash scale of the escape, failed writes answered in the status,
// and a gfortran program reading the file back record by record.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver_harness.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/hpgl_numbers.h"
#include "graphics/drivers/neutral_plot_file.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;
using Triple = std::array<float, 3>;

// The unit number is also the second word of the header triple: {0, 13, 6} here and {0, 14, 6} for
// unit 14.
constexpr int kUnit = 13;

// The records of a file of 800-byte unformatted records; a framing fault fails the test.
std::vector<std::vector<float>> Records(const std::string& bytes) {
    std::vector<std::vector<float>> records;
    std::size_t at = 0;
    // Puts the four bytes together with the lowest first, so the result does not depend on the
    // byte order of the machine running the test.
    const auto count = [&](std::size_t p) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[p + i])) << (8 * i);
        return v;
    };
    while (at < bytes.size()) {
        EXPECT_LE(at + 808, bytes.size()) << "a record cut short at byte " << at;
        // The expectation above does not stop the function, so the loop has to leave before it
        // reads past the end. A full record is 4 + 800 + 4 = 808 bytes.
        if (at + 808 > bytes.size()) break;
        EXPECT_EQ(count(at), 800u);
        EXPECT_EQ(count(at + 804), 800u);
        std::vector<float> words(200);
        // The data words begin behind the leading count, and their bits are taken over as floats
        // without conversion.
        for (std::size_t i = 0; i < 200; ++i) words[i] = std::bit_cast<float>(count(at + 4 + 4 * i));
        records.push_back(words);
        at += 808;
    }
    return records;
}

// An end record holds -1, -2 and so on to -200. Whole numbers of this size are exact in float, so
// plain comparison is enough.
bool IsEndRecord(const std::vector<float>& r) {
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i] != -static_cast<float>(i + 1)) return false;
    return true;
}

// The triples of the data records (end records left out), up to the end-of-plot triple.
std::vector<Triple> Triples(const std::string& bytes) {
    // The records are joined before they are cut into triples, because 200 is no multiple of 3:
    // the first record holds 66 triples and the first two words of the next one.
    std::vector<float> words;
    for (const auto& r : Records(bytes))
        if (!IsEndRecord(r)) words.insert(words.end(), r.begin(), r.end());
    std::vector<Triple> triples;
    for (std::size_t i = 0; i + 2 < words.size(); i += 3) {
        triples.push_back({words[i], words[i + 1], words[i + 2]});
        // Stops at the end of the first plot, so padding zeros are not taken for triples. A second
        // plot in the same file has to be read from its record.
        if (words[i + 2] == 999.0f) break;
    }
    return triples;
}

std::string Show(const std::vector<Triple>& t) {
    std::ostringstream s;
    for (const Triple& x : t) s << "(" << x[0] << ", " << x[1] << ", " << x[2] << ") ";
    return s.str();
}

void ExpectTriples(const std::vector<Triple>& got, const std::vector<Triple>& want) {
    // The sizes must agree before the loop indexes both lists. A failure here leaves this helper
    // but not the test that called it.
    ASSERT_EQ(got.size(), want.size()) << Show(got);
    for (std::size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5f) << "triple " << i << ": " << Show(got);
}

// A plot file on unit 13 and the device on it, with the window in plotter units (80 by 80).
class NeutralPlot : public ::testing::Test {
protected:
    void SetUp() override {
        // The device remembers its plot between calls. Forgetting it first makes the plot of this
        // test begin with a header.
        PLOTRS();
        std::int32_t load = 1;
        NEUDRV(load);
        support::OpenSettings settings;
        settings.file = d_.Path();
        settings.status = "REPLACE";
        // Unformatted sequential records carry the byte counts before and after the data that
        // Records checks.
        settings.form = "UNFORMATTED";
        ASSERT_EQ(support::UnitOpen(kUnit, settings), 0);
    }
    void TearDown() override {
        // The fault hook goes first, so that closing the unit is not hit by a failure meant for
        // the test.
        support::SetUnitFaultHook(nullptr);
        support::UnitClose(kUnit);
        PLOTRS();
    }
    void Start() {
        d_.Open(13);
        // With this window the coordinates passed in come out unchanged in the triples, so 8, 8 is
        // written as 8, 8.
        d_.Request(4, 10, 0, {80.0f, 40.0f, 80.0f, 40.0f});
        d_.Begin();
    }
    void Finish() {
        std::int32_t end = 3;
        NEUDRV(end);
        // The tests read the file while the unit is still open, so its buffer must be written out
        // first.
        support::UnitFlush(kUnit);
    }
    // This ends the plot, so a test calls it once, after its last drawing request.
    std::vector<Triple> Drawn() {
        Finish();
        return Triples(d_.Output());
    }

    // The device exists before SetUp runs, which needs its path to open the unit. The file is
    // named after the test, so tests do not share one.
    Driver d_{&NEUDRV,
              std::string("plot_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plo",
              {},
              false};
};

TEST_F(NeutralPlot, OneLineWithItsHeaderPenAndEndRecords) {
    Start();
    d_.MoveTo(8.0f, 8.0f);
    d_.LineTo(40.0f, 8.0f);
    Finish();
    const auto records = Records(d_.Output());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(IsEndRecord(records[1]));
    EXPECT_TRUE(IsEndRecord(records[2]));
    // The third word tells the kind of a triple: 6 header, 12 pen, 3 move, 2 draw and 999 the end
    // of plot.
    ExpectTriples(Triples(d_.Output()), {{0, 13, 6}, {1, 0, 12}, {8, 8, 3}, {40, 8, 2}, {0, 0, 999}});
    // Five triples fill words 0 to 14; the rest of the record must be zero.
    for (std::size_t i = 15; i < 200; ++i) EXPECT_EQ(records[0][i], 0.0f) << "padding word " << i;
}

TEST_F(NeutralPlot, DashesContinueAcrossVerticesAndRestartOnANewType) {
    Start();
    d_.MoveTo(8.0f, 8.0f);
    // Type 4 alternates strokes and gaps of 0.25, so the first line ends just as a new stroke
    // begins. That stroke has no length at 9, 8, runs 0.1 to the next vertex and 0.15 beyond it to
    // 8.25, where the gap starts.
    d_.Request(8, 1, 4);
    d_.LineTo(9.0f, 8.0f);
    d_.LineTo(9.0f, 8.1f);
    d_.LineTo(9.0f, 8.1f);  // zero length: nothing, the pattern goes on
    d_.LineTo(9.0f, 8.3f);
    // The new type begins with a fresh stroke instead of the rest of the gap: 0.02 drawn, 0.25
    // skipped, from 8.3 to 8.32, 8.57, 8.59 and the end at 8.6.
    d_.Request(8, 1, 3);
    d_.LineTo(9.0f, 8.6f);
    ExpectTriples(Drawn(), {{0, 13, 6},
                            {1, 0, 12},
                            {8, 8, 3},
                            {8.25f, 8, 2},
                            {8.5f, 8, 3},
                            {8.75f, 8, 2},
                            {9, 8, 3},
                            {9, 8, 2},
                            {9, 8.1f, 2},
                            {9, 8.25f, 2},
                            {9, 8.3f, 3},
                            {9, 8.32f, 2},
                            {9, 8.57f, 3},
                            {9, 8.59f, 2},
                            {9, 8.6f, 3},
                            {0, 0, 999}});
}

TEST_F(NeutralPlot, PointsPensAndClipping) {
    Start();
    d_.Request(8, 1, 2);
    d_.MoveTo(10.0f, 10.0f);
    // With type 2 just the end point is marked, as a move and a draw to the same place. Its y of
    // 90 is held at the limit 80.
    d_.LineTo(12.0f, 90.0f);
    d_.Request(11, 0, 0, {9});  // above 7: pen 1, already selected
    d_.Request(8, 1, 1);
    // Each coordinate is limited by itself, so -5, 20 becomes 0, 20. Cutting the line at the edge
    // would give a y of about 37.6 there.
    d_.LineTo(-5.0f, 20.0f);
    // The change of pen does not interrupt the line: the next stroke follows the pen triple
    // without a new move.
    d_.Request(11, 0, 0, {3});
    d_.LineTo(200.0f, 20.0f);
    ExpectTriples(Drawn(), {{0, 13, 6},
                            {1, 0, 12},
                            {12, 80, 3},
                            {12, 80, 2},
                            {12, 80, 3},
                            {0, 20, 2},
                            {3, 0, 12},
                            {160, 20, 2},
                            {0, 0, 999}});
}

TEST_F(NeutralPlot, MarkersAndNewFrames) {
    Start();
    d_.MoveTo(20.0f, 20.0f);
    // A solid line of no length still gives a draw triple, which leaves a dot.
    d_.LineTo(20.0f, 20.0f);
    d_.Request(4, 6, 0, {0.05f});
    // With size 0.05 the arms reach 2 units from the centre, from 18 to 22 in both directions.
    d_.Request(8, 0, 3);
    // The new frame writes {0, 0, 16}. The line after it starts with a move back to 20, 20, since
    // the marker left the pen elsewhere.
    d_.Request(8, 4, 0);
    d_.Request(8, 4, 255);  // the final frame marks nothing
    d_.LineTo(30.0f, 20.0f);
    ExpectTriples(Drawn(), {{0, 13, 6},
                            {1, 0, 12},
                            {20, 20, 3},
                            {20, 20, 2},
                            {20, 18, 3},
                            {20, 22, 2},
                            {18, 20, 3},
                            {22, 20, 2},
                            {0, 0, 16},
                            {20, 20, 3},
                            {30, 20, 2},
                            {0, 0, 999}});
}

// A text drawn along x and the same text along y: each point of the second is the first turned
// by a quarter about the start.
TEST_F(NeutralPlot, TextTurnsWithItsBaseline) {
    Start();
    // Baseline end and height point are given relative to the start at 40, 40, so one call with
    // turned vectors repeats the text at another angle.
    const auto text = [&](float ex, float ey, float ux, float uy) {
        d_.MoveTo(40.0f, 40.0f);
        d_.Point5(40.0f + ex, 40.0f + ey);
        d_.Point9(40.0f + ux, 40.0f + uy);
        d_.Text("KB4");
    };
    text(12.0f, 0.0f, 0.0f, 6.0f);
    // A quarter turn takes (12, 0) to (0, 12) and (0, 6) to (-6, 0).
    text(0.0f, 12.0f, -6.0f, 0.0f);
    d_.MoveTo(40.0f, 40.0f);
    d_.Point5(40.005f, 40.0f);
    d_.Text("K");  // a baseline shorter than 0.01: nothing drawn, the pen at the second point
    d_.LineTo(50.0f, 50.0f);
    const auto t = Drawn();
    ASSERT_GT(t.size(), 8u);
    // Besides the two texts there are five triples: header and pen in front, the last move, draw
    // and end of plot behind. The check after it catches an odd remainder that the division would
    // hide.
    const std::size_t n = (t.size() - 5) / 2;
    ASSERT_EQ(t.size(), 2 * n + 5) << Show(t);
    float right = 0.0f, top = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Triple& a = t[2 + i];
        const Triple& b = t[2 + n + i];
        EXPECT_EQ(a[2], b[2]);
        // Relative to the start, the turn sends (x, y) to (-y, x).
        EXPECT_NEAR(b[0], 40.0f - (a[1] - 40.0f), 1e-4f) << i;
        EXPECT_NEAR(b[1], 40.0f + (a[0] - 40.0f), 1e-4f) << i;
        EXPECT_GE(a[0], 40.0f - 1e-4f);
        EXPECT_GE(a[1], 40.0f - 1e-4f);
        right = std::max(right, a[0]);
        top = std::max(top, a[1]);
    }
    EXPECT_LE(right, 52.0f);
    // Each character has 12 / 3 = 4 units, so the third begins at 48 and something beyond it must
    // be drawn.
    EXPECT_GT(right, 48.0f);  // three characters over 12 units
    // Capitals and digits reach half the given height: 3 of 6 units, so up to 43.
    EXPECT_LE(top, 40.0f + 6.0f * 0.5f + 1e-4f);
    ExpectTriples({t.end() - 3, t.end()}, {{40.005f, 40, 3}, {50, 50, 2}, {0, 0, 999}});
}

TEST_F(NeutralPlot, APlotEndingOnARecordBoundaryHasNoPaddingRecord) {
    Start();
    d_.MoveTo(1.0f, 1.0f);
    // Two leading triples, the move, 196 draws and the end make 200 triples, or 600 words, which
    // is exactly three records. The alternating x keeps the strokes from having no length.
    for (int i = 0; i <= 195; ++i) d_.LineTo(static_cast<float>(i % 2), 2.0f);
    Finish();
    const auto records = Records(d_.Output());
    ASSERT_EQ(records.size(), 5u);
    // The end code is the last word of the third record, and the end records follow at once.
    EXPECT_EQ(records[2][199], 999.0f);
    EXPECT_FALSE(IsEndRecord(records[2]));
    EXPECT_TRUE(IsEndRecord(records[3]) && IsEndRecord(records[4]));
}

TEST_F(NeutralPlot, ASecondPlotOnTheUnitReplacesTheSecondEndRecord) {
    Start();
    d_.MoveTo(8.0f, 8.0f);
    d_.LineTo(40.0f, 8.0f);
    Finish();
    // The unit stays open and PLOTRS is not called, so the device continues the same file. Five
    // records remain: data, end, data, end, end.
    d_.Open(13);
    d_.Begin();
    d_.MoveTo(1.0f, 2.0f);
    d_.LineTo(3.0f, 4.0f);
    Finish();
    const auto records = Records(d_.Output());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_TRUE(IsEndRecord(records[1]));
    EXPECT_FALSE(IsEndRecord(records[2]));
    EXPECT_TRUE(IsEndRecord(records[3]) && IsEndRecord(records[4]));
    // Triples would stop at the end of the first plot, so the second is read from its own record.
    const std::vector<float>& r = records[2];
    // The second plot writes neither a header nor a pen triple, and its window is still the one
    // from Start. The zeros after 999 are padding.
    ExpectTriples({{r[0], r[1], r[2]}, {r[3], r[4], r[5]}, {r[6], r[7], r[8]}, {r[9], r[10], r[11]}},
                  {{1, 2, 3}, {3, 4, 2}, {0, 0, 999}, {0, 0, 0}});
}

// The plot-file close forgets the plot, so that the next file on the unit starts with its header.
TEST_F(NeutralPlot, TheNextPlotFileOfTheSessionHasItsHeader) {
    Start();
    d_.MoveTo(8.0f, 8.0f);
    d_.LineTo(40.0f, 8.0f);
    Finish();
    // Zero says that no write of the plot failed. The call is made before the unit is closed.
    EXPECT_EQ(PLOTRS(), 0);
    support::UnitClose(kUnit);
    Driver next(&NEUDRV, "plot_next.plo", {}, false);
    support::OpenSettings settings;
    settings.file = next.Path();
    settings.status = "REPLACE";
    settings.form = "UNFORMATTED";
    ASSERT_EQ(support::UnitOpen(kUnit, settings), 0);
    std::int32_t load = 1;
    // The device is loaded again for the new file, as in the fixture.
    NEUDRV(load);
    next.Open(13);
    next.Begin();
    next.MoveTo(0.5f, 0.5f);
    std::int32_t end = 3;
    NEUDRV(end);
    support::UnitFlush(kUnit);
    // The single move leaves no triple, because a move is written only when a stroke follows.
    ExpectTriples(Triples(next.Output()), {{0, 13, 6}, {1, 0, 12}, {0, 0, 999}});
}

TEST_F(NeutralPlot, TheEscapeSetsTheDashScaleAndIgnoresZeroOrBelow) {
    Start();
    const auto scale = [&](float v) {
        // The value goes into the request area first, since the escape inquiry picks it up there.
        kernel::Requests().SetRealWord(81, v);
        d_.Inquiry(9, {9 * 256 + 13, 0, 0, 1});
    };
    scale(0.0f);
    scale(-1.0f);
    // The two refused values leave the scale at 1, so strokes are 0.25 long. After the value 2
    // they are 0.5: from 8 to 8.5, then a gap to 9.
    d_.Request(8, 1, 4);
    d_.MoveTo(8.0f, 8.0f);
    d_.LineTo(8.5f, 8.0f);
    scale(2.0f);
    d_.MoveTo(8.0f, 9.0f);
    d_.LineTo(9.0f, 9.0f);
    ExpectTriples(Drawn(), {{0, 13, 6},
                            {1, 0, 12},
                            {8, 8, 3},
                            {8.25f, 8, 2},
                            {8.5f, 8, 3},
                            {8.5f, 8, 2},
                            {8, 9, 3},
                            {8.5f, 9, 2},
                            {9, 9, 3},
                            {9, 9, 2},
                            {0, 0, 999}});
}

TEST_F(NeutralPlot, TheDescription) {
    d_.Open(13);
    kernel::RequestArea& a = d_.Inquiry(1, {30, 0, 6});
    for (int i = 1; i <= 24; ++i) {
        // Word 13 is 33, words 14 and 16 are 1, word 18 is 7 and the others are 0. The 7 agrees
        // with the highest pen number accepted in the pen test.
        const int want = i == 13 ? 33 : i == 14 || i == 16 ? 1 : i == 18 ? 7 : 0;
        EXPECT_EQ(a.Word(i), want) << i;
    }
    const float reals[6] = {45.0f, 1.0f, 10000.0f, 0.8f, 0.0000625f, 1.0f};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(a.RealReply(i), reals[i - 1]) << i;
    EXPECT_EQ(d_.Status(), 0);
}

// Zero lets a call proceed, so opening and closing still work while writes report a full disk.
int FailWrites(support::UnitCall call, std::string_view) { return call == support::UnitCall::kWrite ? ENOSPC : 0; }

TEST_F(NeutralPlot, AFailedWriteIsAnsweredOnceAndKeptForTheClose) {
    // The fixture has opened the file already, so what fails is the first record.
    support::SetUnitFaultHook(&FailWrites);
    Start();
    d_.MoveTo(8.0f, 8.0f);
    d_.LineTo(40.0f, 8.0f);
    Finish();
    EXPECT_EQ(d_.Status(), DriverErrorWord(23, 2));
    // The status forgets the error once it is read, while PLOTRS still returns the cause for the
    // code that closes the file.
    EXPECT_EQ(d_.Status(), 0);
    EXPECT_EQ(PLOTRS(), support::IoStatus::kNoSpace);
    support::SetUnitFaultHook(nullptr);
    EXPECT_EQ(d_.Output().size(), 0u);
}

// Option word 1 names a unit that the plot-file routine did not open.
TEST_F(NeutralPlot, AUnitThatIsNotOpenIsAFailure) {
    // Unit 21 was not opened by anyone in this test. The device reports that as a failure and does
    // not create a file of its own.
    Driver other(&NEUDRV, "plot_other.plo", {21}, false);
    other.Open(13);
    other.Begin();
    other.MoveTo(0.5f, 0.5f);
    other.LineTo(0.6f, 0.5f);
    std::int32_t end = 3;
    NEUDRV(end);
    EXPECT_EQ(other.Status(), DriverErrorWord(23, 2));
    EXPECT_NE(PLOTRS(), 0);
    EXPECT_FALSE(testing::Exists(other.Path()));
}

TEST_F(NeutralPlot, AnOpenOnAnotherUnitEndsThePlotWithAMessage) {
    const std::string messages = testing::TempFolder() + "/plot_messages.txt";
    support::OpenSettings text;
    text.file = messages;
    text.status = "REPLACE";
    ASSERT_EQ(support::UnitOpen(6, text), 0);
    Driver other(&NEUDRV, "plot_unit14.plo", {14}, false);
    support::OpenSettings settings;
    settings.file = other.Path();
    settings.status = "REPLACE";
    settings.form = "UNFORMATTED";
    ASSERT_EQ(support::UnitOpen(14, settings), 0);
    // This starts a plot on unit 13. Opening the device for unit 14 while it is running ends it,
    // so both files get a header and an end although the end request is given once.
    Start();
    other.Open(13);
    std::int32_t end = 3;
    NEUDRV(end);
    support::UnitClose(14);
    // Resetting the unit layer comes before the message file is read, so that its text is on disk.
    support::UnitLayerReset();
    EXPECT_EQ(testing::ReadFile(messages), " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:   14\n");
    ExpectTriples(Triples(d_.Output()), {{0, 13, 6}, {0, 0, 999}});
    ExpectTriples(Triples(other.Output()), {{0, 14, 6}, {0, 0, 999}});
}

// The stroke bytes, decoded, are the HP-GL markers 0 to 7 stroke for stroke.
TEST(NeutralMarkers, TheStrokeBytesAreTheHpglMarkers) {
    const auto bytes = NeutralMarkerStrokes();
    const auto starts = NeutralMarkerStarts();
    for (int m = 0; m < 8; ++m) {
        std::string strokes;
        // The starts count from 1 and have one entry more than there are markers: marker m runs
        // from starts[m] up to, but not including, starts[m + 1].
        for (std::int32_t i = starts[static_cast<std::size_t>(m)]; i < starts[static_cast<std::size_t>(m) + 1]; ++i) {
            const int b = bytes[static_cast<std::size_t>(i - 1)];
            // Bit 64 tells draw from move, the next three bits are x and the lowest three y. For
            // instance 85 = 64 + 2 * 8 + 5 reads D25.
            strokes += (b & 64) != 0 ? 'D' : 'M';
            strokes += static_cast<char>('0' + ((b >> 3) & 7));
            strokes += static_cast<char>('0' + (b & 7));
        }
        EXPECT_EQ(strokes, kHpglMarkerStrokes[m]) << m;
    }
    // The last start lies one past the final stroke and closes marker 7.
    EXPECT_EQ(starts[8], 41);
}

TEST_F(NeutralPlot, TheEntryIsInstalledForType13) {
    InstallDriverEntries();
    EXPECT_EQ(kernel::DriverEntryOf(13), &NEUDRV);
}

// An independent reader: a Fortran program reads every unformatted record and prints its words.
TEST_F(NeutralPlot, GfortranReadsEveryRecord) {
    if (!testing_support::NeedReader("gfortran")) return;
    Start();
    d_.MoveTo(8.0f, 8.0f);
    // A dashed line and a marker give the reader plenty of triples to compare.
    d_.Request(8, 1, 5);
    d_.LineTo(40.0f, 12.5f);
    d_.Request(4, 6, 0, {0.05f});
    d_.Request(8, 0, 8);
    Finish();
    const std::string folder = testing::TempFolder();
    // The Fortran runtime checks the counts around each record itself, so a framing error ends its
    // loop early and shows in the printed number of records.
    testing::WriteFile(folder + "/plo_reader.f90",
                       "program reader\n"
                       "  real :: w(200)\n"
                       "  integer :: ios, n\n"
                       "  character(len=512) :: name\n"
                       "  call get_command_argument(1, name)\n"
                       "  open(10, file=trim(name), form='unformatted', access='sequential', status='old')\n"
                       "  n = 0\n"
                       "  do\n"
                       "    read(10, iostat=ios) w\n"
                       "    if (ios /= 0) exit\n"
                       "    n = n + 1\n"
                       "    write(*, '(ES16.8)') w\n"
                       "  end do\n"
                       "  write(*, '(A,I0)') 'records ', n\n"
                       "end program reader\n");
    const auto build = testing::RunTool("gfortran -o '" + folder + "/plo_reader' '" + folder + "/plo_reader.f90'");
    ASSERT_EQ(build.status, 0) << build.err;
    const auto run = testing::RunTool("'" + folder + "/plo_reader' '" + d_.Path() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = Records(d_.Output());
    std::istringstream in(run.out);
    for (std::size_t r = 0; r < records.size(); ++r)
        for (std::size_t i = 0; i < 200; ++i) {
            float v = 0.0f;
            ASSERT_TRUE(in >> v) << "record " << r << " word " << i;
            // ES16.8 prints nine significant digits, enough to recover a float; the tolerance
            // grows with the value because its rounding error does.
            EXPECT_NEAR(v, records[r][i], 1e-6f * std::max(1.0f, std::fabs(v)));
        }
    std::string word;
    std::string count;
    in >> word >> count;
    EXPECT_EQ(word + " " + count, "records " + std::to_string(records.size()));
    // Guards against a comparison that would pass on a nearly empty plot.
    EXPECT_GT(Triples(d_.Output()).size(), 10u);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
