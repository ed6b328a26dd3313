// Lines, markers, attributes, pick names, device options and the inquiries of the current point
// and the device.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// Checks what line, marker and attribute routines send to the device at once, with segment 1 open
// from the start on a device of kind 0. SetUp restarts the kernel first, then opens the device and
// the segment, and clears the recorded calls last, so a test sees only its own output. Cases that
// end the program or report errors run through RunToProgramEnd, which hands back the printed text
// and the exit code; state changed there does not reach the test itself, so such a body prints its
// findings or turns them into an exit code.
class Picture : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Open(0);
        BGNPIC(1);
        Recorder().calls.clear();
    }
};

TEST_F(Picture, LineCodesMoveThenDraw) {
    struct Case {
        std::vector<std::int32_t> codes;
        std::vector<std::string> lines;
    };
    // A move is held back until something is drawn from it, so codes {0, 0} send nothing. A draw
    // as the first line starts from the origin, hence the move to 0 0 0. Code 2 puts request 536,
    // which is 8 + 16 * 1 + 256 * 2, between the move and the draw.
    const Case cases[] = {
        {{0, 1}, {"move 0.25 0.5 0", "draw 0.75 0.5 0"}},
        {{1, 1}, {"move 0 0 0", "draw 0.25 0.5 0", "draw 0.75 0.5 0"}},
        {{0, 2}, {"move 0.25 0.5 0", "req 536", "draw 0.75 0.5 0"}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases) {
        // Closing and reopening the segment puts the current point back to the origin, so no case
        // depends on the one before.
        ENDPIC();
        BGNPIC(1);
        Recorder().calls.clear();
        LINE(0.25f, 0.5f, c.codes[0]);
        LINE(0.75f, 0.5f, c.codes[1]);
        EXPECT_EQ(Lines(), c.lines) << c.codes[0] << " " << c.codes[1];
    }
    // LINER adds to the current point left by the last case: 0.75 - 0.5 = 0.25 and 0.5 + 0.25 =
    // 0.75.
    LINER(-0.5f, 0.25f, 1);
    EXPECT_EQ(Lines().back(), "draw 0.25 0.75 0");
    float x = 0, y = 0, z = 0;
    DATUSR(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    LINE3(0.5f, 0.5f, 0.5f, 1);
    DATUSR(x, y, z);
    EXPECT_FLOAT_EQ(z, 0.5f);
    ENDPIC();
    DATUSR(x, y, z);
    // With no segment open the current point reads as zero in all three coordinates.
    EXPECT_EQ(x + y + z, 0.0f);
}

TEST_F(Picture, ClippedLinesInTheDefaultWindow) {
    CLICTL(1);
    struct Case {
        float x0, y0, x1, y1;
        std::vector<std::string> lines;
    };
    // The window is the unit square. The first line is cut at both ends, the second lies wholly
    // left of it and sends nothing, the third passes unchanged, and the last is cut at y = 1 only.
    const Case cases[] = {
        {-1.0f, 0.5f, 2.0f, 0.5f, {"move 0 0.5 0", "draw 1 0.5 0"}},
        {-1.0f, -1.0f, -0.5f, 2.0f, {}},
        {0.25f, 0.25f, 0.75f, 0.75f, {"move 0.25 0.25 0", "draw 0.75 0.75 0"}},
        {0.5f, 0.5f, 0.5f, 3.0f, {"move 0.5 0.5 0", "draw 0.5 1 0"}},
    };
    for (const Case& c : cases) {
        Recorder().calls.clear();
        LINE(c.x0, c.y0, 0);
        LINE(c.x1, c.y1, 1);
        EXPECT_EQ(Lines(), c.lines) << c.x0 << " " << c.y0;
    }
    // After a cut end the next line starts where the last one left the window.
    Recorder().calls.clear();
    // The kernel's current point is still the uncut end (0.5, 3). Going to (0.25, 0.5), the line
    // reaches y = 1 after 2 / 2.5 = 0.8 of its way, where x = 0.5 - 0.8 * 0.25 = 0.3.
    LINE(0.25f, 0.5f, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"move 0.3 1 0", "draw 0.25 0.5 0"}));
}

TEST_F(Picture, MarkersInsideAndOutsideTheWindow) {
    CLICTL(1);
    MSIZE(0.5f);
    LINE(2.0f, 2.0f, 0);
    MARKER(3);
    // A marker outside the window holds back the new size too; both the size and the move go out
    // with the first visible marker.
    EXPECT_TRUE(Lines().empty());
    LINE(0.5f, 0.25f, 0);
    MARKER(3);
    const std::int32_t half = std::bit_cast<std::int32_t>(0.5f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req 356 " + std::to_string(half), "move 0.5 0.25 0",
                                                 "req " + std::to_string(8 + 256 * 3)}));
    Recorder().calls.clear();
    // Size and position are already known to the device, so only the marker word, with its number
    // times 256, is sent.
    MARKER(4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req " + std::to_string(8 + 256 * 4)}));
    float size = 0.0f;
    DATMAR(size);
    EXPECT_EQ(size, 0.5f);
}

TEST_F(Picture, LineWidthsAndColours) {
    // Widths go out in rounded tenths: 25.46 becomes 255, and DATATR gives back the rounded 25.5
    // and not the value passed in.
    LINWID(25.46f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req " + std::to_string(44 + 256 * 255)}));
    std::int32_t ints[5] = {};
    float reals[2] = {};
    DATATR(ints, 5, reals, 2);
    EXPECT_EQ(ints[4], 1);
    EXPECT_FLOAT_EQ(reals[1], 25.5f);
    Recorder().calls.clear();
    COTIND(12);
    COTIND(3);
    // The index is translated on this device: 12 is sent as value 0 and 3 as value 30. The next
    // test opens the device with flag 1 and gets the index itself as a data word.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req 56", "req " + std::to_string(56 + 256 * 30)}));
    // 25.56 rounds to 256 tenths, one more than the 255 accepted above, and the report carries
    // that rounded value.
    const auto end = RunToProgramEnd([] { LINWID(25.56f); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{256});
}

TEST_F(KernelTest, DirectColourSendsTheIndex) {
    Open(0, 0, 1);
    BGNPIC(1);
    Recorder().calls.clear();
    COTIND(12);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req 267 12"}));
}

TEST_F(Picture, ElevenPickNames) {
    const auto end = RunToProgramEnd([] {
        // The eleventh name is reported with error 21 and not opened, so ENDPIC finds ten open
        // names, reports them with error 16 and closes each by its own request 3 before it ends
        // the segment.
        for (std::int32_t name = 1; name <= 11; ++name) BGNNAM(name);
        Recorder().calls.clear();
        ENDPIC();
        std::vector<std::string> expected(10, "req 3");
        expected.insert(expected.begin(), "cmd 71 → 0");  // the report of the names left open
        expected.push_back("req 10");
        expected.push_back("cmd 66 → 0");
        // A mismatch must leave through an exit code, which makes end.returned false for the check
        // below.
        if (Lines() != expected || Segments().pickDepth != 0) std::_Exit(3);
    });
    ASSERT_TRUE(end.returned) << end.exit_code;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{21, 16}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), (std::vector<std::int32_t>{11, 10}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), (std::vector<std::int32_t>{2, 1}));
    BGNNAM(7);
    ENDNAM();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req " + std::to_string(3 + 16 * 7), "req 3"}));
}

TEST_F(KernelTest, DeviceOptionsAndTexts) {
    const std::int32_t a[3] = {11, 12, 13};
    const std::int32_t b[2] = {21, 22};
    const std::string_view texts[2] = {"plot      ", "Title"};
    DEVOPT(a, 3, b, 2, texts, 2);
    // A negative count sets the one word of that number from the first element, so word 3 becomes
    // 11 and word 2 keeps 12. A count of zero leaves its group alone: options2 still holds 22.
    DEVOPT(a, -3, b, 0, texts, 0);
    AttributeState& at = Attributes();
    EXPECT_EQ(at.options1[0], 11);
    EXPECT_EQ(at.options1[2], 11);  // word 3 only
    EXPECT_EQ(at.options1[1], 12);
    EXPECT_EQ(at.options2[1], 22);
    const std::string long41(41, 'x');
    const std::string_view one[1] = {long41};
    const auto end = RunToProgramEnd([&] {
        DEVOPT(a, 0, b, 0, one, -1);
        // The 41-character text is refused with a report of severity 2 and the program goes on.
        // Exit code 4 says that the earlier text is still there, stored without its trailing
        // blanks.
        std::_Exit(Attributes().deviceTexts[0] == "plot" ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), std::vector<std::int32_t>{2});
    std::int32_t first[20], second[20], lengths[3] = {-1, -1, -1};
    std::string fields(3 * 8, '#');
    GDEVTX(first, second, lengths, fields, 3, 8);
    // Each text is padded with blanks to the field width of 8, while lengths gives the size
    // without padding: 4, 5, and 0 for a text not set.
    EXPECT_EQ(fields.substr(0, 16), "plot    Title   ");
    EXPECT_EQ(lengths[0], 4);
    EXPECT_EQ(lengths[1], 5);
    EXPECT_EQ(lengths[2], 0);
    EXPECT_EQ(first[2], 11);
}

TEST_F(KernelTest, DeviceDataAndTheSeventhReal) {
    Open(0);
    Recorder().integers = {5, 6, 7};
    struct Case {
        float seventh, expected;
    };
    // A seventh real of 1.5 comes back as 5, while 0.99 and 0.5 pass through unchanged.
    const Case cases[] = {{1.5f, 5.0f}, {0.99f, 0.99f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        Recorder().reals = {1, 2, 3, 4, 5, 6, c.seventh};
        std::int32_t ints[3] = {-1, -1, -1};
        float reals[7] = {};
        DATDEV(ints, 3, reals, 7);
        EXPECT_EQ(ints[2], 7);
        EXPECT_EQ(reals[6], c.expected) << c.seventh;
    }
    const auto& call = Recorder().calls.back();
    EXPECT_EQ(call.command, 4 * 256 + 65);
    // The lengths of the caller's two arrays, 3 integers and 7 reals, go out in exchange words 1
    // and 3.
    EXPECT_EQ(call.exchange[0], 3);
    EXPECT_EQ(call.exchange[1], 1);
    EXPECT_EQ(call.exchange[2], 7);
    EXPECT_EQ(call.exchange[3], 81);
}

TEST_F(KernelTest, PlotFileNames) {
    // Units 3 and 8 answer 99 and open no file; for unit 3 the text is kept as the first device
    // text, without trailing blanks.
    EXPECT_EQ(NITTTY(3, "screen title   "), 99);
    EXPECT_EQ(Attributes().deviceTexts[0], "screen title");
    EXPECT_EQ(NITTTY(8, "x"), 99);
    const std::string dir = std::filesystem::temp_directory_path() / ("kalbro_nittty_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/plot.svg";
    // The file name ends at the first blank, so the trailing words are dropped. The handle belongs
    // to the caller, who has to close it.
    const std::int32_t handle = NITTTY(95, path + " trailing words");
    EXPECT_GE(handle, 0);
    if (handle >= 0) close(handle);
    EXPECT_TRUE(std::filesystem::exists(path));
    struct Case {
        std::size_t length;
        bool opened;
    };
    // The limit is on the whole path, directory included: 79 characters open, 80 do not.
    const Case cases[] = {{79, true}, {80, false}, {120, false}};
    for (const Case& c : cases) {
        std::string name = dir + "/";
        // The directory and its slash must be shorter than 79 characters, as the subtraction is
        // unsigned.
        name += std::string(c.length - name.size(), 'p');
        const std::int32_t h = NITTTY(95, name);
        EXPECT_EQ(h >= 0, c.opened) << c.length;
        if (h >= 0) close(h);
    }
    EXPECT_LT(NITTTY(95, "   "), 0);
    EXPECT_LT(NITTTY(95, dir + "/missing/plot.svg"), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
