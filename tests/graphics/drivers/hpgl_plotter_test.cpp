// The HP-GL pen plotters through their entry: the offline set-up, lines, pens, line types,
// markers and the end of plot as golden byte strings; the translated national characters; a
// scripted plotter on the read hook, one that never answers and a silent line, each of which stops
// the plot with a message instead of waiting for good; and hp2xx reading a plot.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/hpgl_plotter.h"
#include "graphics/kernel/kernel_services.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;

// Option words 1 to 6: the handle (the harness's file), -, offline, paper or sheet, model, unscaled.
std::vector<std::int32_t> Offline(std::int32_t paper = 0, std::int32_t model = 0, std::int32_t unscaled = 0) {
    // Offline(3) gives {0, 0, 1, 3, 0, 0}: word 3 set to 1 is what keeps the driver from asking
    // the plotter for replies, and the online tests pass 0 there.
    return {0, 0, 1, paper, model, unscaled};
}

// Other tests cut the output at the size of this string to look at what follows the set-up, so a
// change to the set-up bytes shifts their results too. BEL after DT is the label terminator that
// ends the LB texts below. A hex escape swallows any hex digits that follow it, which is why the
// letter after \x07 matters when this is edited.
const std::string kSetUp7550 = "\x1b.(\x1b.I30;;17:\x1b.N;19;:\x1b.M;0;10:DFAP7CA5DT\x07VS;CV0;";

struct Waits {
    // A function-local static, because the sleep hook is a plain function pointer and has no
    // object in which to keep the sum.
    static std::int64_t& Total() {
        static std::int64_t total = 0;
        return total;
    }
    // Adds the requested time instead of spending it, so the tests of time limits finish at once
    // and can compare the waiting exactly.
    static void Sleep(std::int64_t ms) { Total() += ms; }
};

// The hooks and the peer limits are shared by the whole process. The fixture therefore sets them
// before a test and restores them after it, whatever the test changed in between.
class Plotter : public ::testing::Test {
protected:
    void SetUp() override {
        Waits::Total() = 0;
        files::byte_stream_hooks().sleep_ms = &Waits::Sleep;
        // Default limits come first; a test that needs shorter ones changes them in its body,
        // before it opens the plotter.
        PlotterLimits() = PlotterPeerLimits{};
    }
    // A hook left behind would point the next test at a script or a failing write, so the three
    // hooks go back to null even where the test did not set them.
    void TearDown() override {
        files::byte_stream_hooks().sleep_ms = nullptr;
        files::byte_stream_hooks().read = nullptr;
        files::byte_stream_hooks().write = nullptr;
        files::CioReadReset();
        PlotterLimits() = PlotterPeerLimits{};
    }
    // The entry takes its request code by reference, so the code needs a named variable. Code 3
    // ends the plot.
    static void EndPlot() {
        std::int32_t end = 3;
        HPGDRV(end);
    }
};

// Moves and draws in plotter units on a plotter whose base is `base`.
void Move(Driver& d, float base, float x, float y) { d.MoveTo((x + 0.2f) / base, (y + 0.2f) / base); }
// The 0.2 keeps the coordinate off the edge of a whole unit: 100 / base * base may come out as
// 99.99999 in float, while 100.2 gives 100 whether it is cut or rounded.
void Draw(Driver& d, float base, float x, float y) { d.LineTo((x + 0.2f) / base, (y + 0.2f) / base); }

// No sleep is requested offline, and the limits in the description are then the driver's own
// figures.
TEST_F(Plotter, OfflineSetUpOfThe7550) {
    Driver d(&HPGDRV, "setup7550.hpgl", Offline(3));
    d.Open(80);
    EXPECT_EQ(d.Output(), kSetUp7550);
    EXPECT_EQ(Waits::Total(), 0);
    kernel::RequestArea& a = d.Inquiry(1, {24, 0, 6});
    // The shorter side is the unit of length, so x runs to 15970 / 10870, about 1.469, and y to 1.
    EXPECT_FLOAT_EQ(a.RealReply(1), 15970.0f / 10870.0f);
    EXPECT_FLOAT_EQ(a.RealReply(2), 1.0f);
    // A plotter unit is 0.025 mm, so the shorter side is 10870 * 2.5e-5 = 0.27175 m; the next
    // value is one plotter unit as a fraction of that side.
    EXPECT_FLOAT_EQ(a.RealReply(4), 10870.0f * 2.5e-5f);
    EXPECT_FLOAT_EQ(a.RealReply(5), 1.0f / 10870.0f);
    EXPECT_EQ(a.Word(18), 8);
    EXPECT_EQ(a.Word(15), 1);
}

TEST_F(Plotter, ALineOnThe7550) {
    Driver d(&HPGDRV, "line7550.hpgl", Offline(3));
    d.Open(80);
    // The set-up is already written at this point, so the offset leaves just the drawing in the
    // comparison.
    const std::size_t at = d.Output().size();
    const float base = 10870.0f;
    d.Begin();
    d.Request(11, 0, 0, {2});
    Move(d, base, 100.0f, 200.0f);
    Draw(d, base, 110.0f, 200.0f);
    Draw(d, base, 110.0f, 190.0f);
    d.End();
    d.Inquiry(7);
    // The first point is absolute and the following ones are differences: 110 - 100 and 200 - 200
    // give 10,0, then 110 - 110 and 190 - 200 give 0,-10. The coordinate list stays open until the
    // pen is lifted.
    EXPECT_EQ(d.Output().substr(at), "SP2PA100,200LTPDPR10,0,0,-10PU;");
}

TEST_F(Plotter, APenLiftInsideAnOpenListAndTheEndOfPlot) {
    Driver d(&HPGDRV, "lift7550.hpgl", Offline(3));
    d.Open(80);
    const float base = 10870.0f;
    d.Begin();
    Move(d, base, 100.0f, 200.0f);
    Draw(d, base, 110.0f, 200.0f);
    // With line type 2 the next stroke is made with the pen up. PU goes into the running relative
    // list, and the step from 110,200 to 115,205 follows as 5,5 without a new PR.
    d.Request(8, 1, 2);
    Draw(d, base, 115.0f, 205.0f);
    EndPlot();
    EXPECT_EQ(d.Output().substr(kSetUp7550.size()), "SP1PA100,200LTPDPR10,0PU,5,5SPPG;\x1b.)");
}

// The 7440 gets neither the switch-on sequence ESC .( nor the switch-off ESC .), at the start or
// at the end.
TEST_F(Plotter, The7440SendsNoSwitchSequences) {
    Driver d(&HPGDRV, "setup7440.hpgl", Offline());
    d.Open(83);
    d.Begin();
    Move(d, 7649.0f, 10.0f, 10.0f);
    Draw(d, 7649.0f, 20.0f, 10.0f);
    EndPlot();
    const std::string out = d.Output();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(out.rfind("\x1b.I30;;17:\x1b.N;19;:\x1b.M;0;10:DFDT\x07VS;", 0), 0u) << out;
    EXPECT_EQ(out.find("\x1b.("), std::string::npos);
    EXPECT_EQ(out.find("\x1b.)"), std::string::npos);
    // The pen stands at 20,10 and is sent home by the relative move -20,-10. The expected tail is
    // 14 characters long, which is the count cut off here.
    EXPECT_EQ(out.substr(out.size() - 14), "SPPUPR-20,-10;") << out;
}

TEST_F(Plotter, LineTypes) {
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> options;
        std::int32_t lineType;
        std::string expected;
    };
    // LT without numbers means a solid line, so "LTPD" also proves that type 9 leaves no pattern
    // number behind. The second number is the pattern length, and the two cases with the unscaled
    // word set run on the same model.
    const std::vector<Case> cases = {{4, Offline(), 45, "LT5,4.0PD"},
                                     {80, Offline(3, 0, 1), 105, "LT-5,2.0PD"},
                                     {80, Offline(3), 9, "LTPD"},
                                     {80, Offline(3, 0, 1), 3, "LT1,1.0PD"}};
    for (const Case& c : cases) {
        // The line type is part of the file name, so the four plots do not overwrite one another.
        Driver d(&HPGDRV, "lt" + std::to_string(c.lineType) + ".hpgl", c.options);
        d.Open(c.type);
        d.Begin();
        d.Request(8, 1, c.lineType);
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.2f, 0.1f);
        d.Inquiry(7);
        // Only the line type command is looked for, because the coordinates around it depend on
        // the model.
        EXPECT_NE(d.Output().find(c.expected), std::string::npos) << c.lineType << ": " << d.Output();
    }
}

TEST_F(Plotter, ASymbolMarkerOnThe7550) {
    Driver d(&HPGDRV, "marker7550.hpgl", Offline(3));
    d.Open(80);
    d.Begin();
    d.MoveTo(0.1f, 0.1f);
    // The offset is taken after the move, yet the expected string holds SP1 and PA1087,1087: pen
    // and position are held back until something is drawn.
    const std::size_t at = d.Output().size();
    d.Request(8, 0, 3);
    d.Request(8, 0, 3);
    d.Inquiry(7);
    const std::string out = d.Output().substr(at);
    // 0.1 * 10870 gives 1087. The second marker repeats neither the symbol set nor size and
    // direction, which are still in force; it sends a zero move and its label.
    EXPECT_EQ(out, "SP1PA1087,1087SASI.3,.4DI20.0,.0LBD\x07PR0,0LBD\x07") << out;
}

TEST_F(Plotter, ALabelAndAnArcOnThe7550) {
    Driver d(&HPGDRV, "label7550.hpgl", Offline(3));
    d.Open(80);
    const float base = 10870.0f;
    d.Begin();
    Move(d, base, 1000.0f, 1000.0f);
    // For a text, point 5 is the end of the baseline and point 9 gives the height. Here that is
    // 200 units along x and 600 units up; 600 units are 1.5 cm, and the SI height of .75 is half
    // of it.
    d.Point5(1200.2f / base, 1000.2f / base);
    d.Point9(1000.2f / base, 1600.2f / base);
    d.Text("abc");
    Move(d, base, 1000.0f, 2000.0f);
    // For an arc the same two points change their meaning: point 9 is the centre and point 5 the
    // end. From 1000 over the centre 1500 to 2000 is a half turn, hence 180.0 in AA.
    d.Point9(1500.2f / base, 2000.2f / base);
    d.Point5(2000.2f / base, 2000.2f / base);
    d.Request(8, 8, 0);
    d.Inquiry(7);
    EXPECT_EQ(d.Output().substr(kSetUp7550.size()),
              "SP1CS32PA1000,1000SI.112,.75DI127.0,.0ES-.005,.0LBabc\x07PA1000,2000LTPDAA1500,2000,180.0,5.0");
}

// The points describe a half circle as in the test before. Without AA the request draws nothing at
// all: the missing PD shows that no chain of strokes takes its place.
TEST_F(Plotter, NoArcOnThe7470) {
    Driver d(&HPGDRV, "arc7470.hpgl", Offline());
    d.Open(9);
    d.Begin();
    d.MoveTo(0.1f, 0.1f);
    d.Point9(0.2f, 0.1f);
    d.Point5(0.3f, 0.1f);
    d.Request(8, 8, 0);
    d.Inquiry(7);
    EXPECT_EQ(d.Output().find("AA"), std::string::npos);
    EXPECT_EQ(d.Output().find("PD"), std::string::npos);
}

TEST_F(Plotter, EndOfPlotOnA9001WithPaperLoaded) {
    // A lambda without captures converts to the hook's function pointer but cannot reach a local,
    // so the buffer is static. It is cleared first because it outlives one run of the test.
    static std::string written;
    written.clear();
    files::byte_stream_hooks().write = [](int fd, const void* data, unsigned long n) -> long {
        if (fd == 1) written.append(static_cast<const char*>(data), n);
        // Reporting the full count tells the caller that nothing is left to write again.
        return static_cast<long>(n);
    };
    Driver d(&HPGDRV, "unused9001.hpgl", {0, 0, 1, 0, 9001}, false);
    d.Open(18);
    // The set-up leaves the plotter switched off, so the end of plot has to switch it on again
    // before SPAH and off after it.
    EXPECT_EQ(written.substr(written.size() - 3), "\x1b.)");
    written.clear();
    EndPlot();
    EXPECT_EQ(written, "\x1b.(SPAH;\x1b.)");
}

// A text of every national position, '#' and '_' on the two-pen 7470 in each national variant:
// every byte of its label is printable.
TEST_F(Plotter, TranslatedNationalCharactersArePrintable) {
    for (std::int32_t k = 1; k <= 11; ++k) {
        Driver d(&HPGDRV, "national" + std::to_string(k) + ".hpgl", Offline());
        d.Open(9);
        d.Begin();
        d.Request(8, 12, k);
        d.MoveTo(0.1f, 0.1f);
        d.Point5(0.8f, 0.1f);
        d.Point9(0.1f, 0.2f);
        // Fourteen characters, since the doubled backslash is one. The label may grow in
        // translation but must not lose a position, hence the lower bound below.
        d.Text("'@[\\]^`{|}~#_A");
        d.Inquiry(7);
        const std::string out = d.Output();
        // The last LB starts the label. The terminator is searched from there, because the set-up
        // already contains a BEL after DT.
        const std::size_t lb = out.rfind("LB");
        ASSERT_NE(lb, std::string::npos) << k;
        const std::size_t bel = out.find('\x07', lb);
        ASSERT_NE(bel, std::string::npos) << k;
        const std::string label = out.substr(lb + 2, bel - lb - 2);
        EXPECT_GE(label.size(), 14u) << k;
        // Where char is signed, a byte above 127 is negative and fails the lower bound; where it
        // is unsigned, it fails the upper one.
        for (const char c : label) EXPECT_TRUE(c >= 32 && c <= 126) << k << ": " << static_cast<int>(c);
        if (k == 8) {
            // In variant 8 two blanks stand before the underscore and the A, which come through
            // unchanged.
            EXPECT_EQ(label.substr(label.size() - 4), "  _A") << label;
        }
    }
}

// A scripted plotter: each read gives the next reply line.
std::deque<std::string>& Script() {
    // Tests assign the whole queue, which drops replies left over from an earlier one. An empty
    // queue afterwards proves that the driver read as often as expected.
    static std::deque<std::string> lines;
    return lines;
}

// One call hands over one line with its newline. The line leaves the queue before it is copied, so
// whatever exceeds n is lost; the replies must fit the reader's buffer.
long ScriptedRead(int, void* data, unsigned long n) {
    if (Script().empty()) return 0;
    std::string line = Script().front() + "\n";
    Script().pop_front();
    const unsigned long k = std::min<unsigned long>(n, line.size());
    std::copy_n(line.data(), k, static_cast<char*>(data));
    return static_cast<long>(k);
}

TEST_F(Plotter, OnlineSetUpReadsTheLimitsFromThePlotter) {
    // The replies pair up with the queries in the output: two for ESC .L, "0" and "8" for the two
    // ESC .O, and the limits for OH. The status "0" is not ready yet, so it is asked again, and
    // "8" ends the loop.
    Script() = {"", "", "0", "8", "0,0,16000,11000"};
    files::byte_stream_hooks().read = &ScriptedRead;
    Driver d(&HPGDRV, "online7550.hpgl", {0, 0, 0, 3});
    d.Open(80);
    EXPECT_TRUE(Script().empty());
    EXPECT_EQ(d.Output(),
              "\x1b.(\x1b.I30;;17:\x1b.N;19;:\x1b.M;0;10:\x1b.T;;;;1000:\x1b.LDFAP7CA5DT\x07VS;CV0;\x1b.L"
              "\x1b.O\x1b.OOH;");
    EXPECT_EQ(Waits::Total(), 3 * 500 + 500);
    kernel::RequestArea& a = d.Inquiry(1, {0, 0, 2});
    // The limits read by OH replace the built-in 15970 by 10870 of the offline set-up.
    EXPECT_FLOAT_EQ(a.RealReply(1), 16000.0f / 11000.0f);
    EXPECT_EQ(d.Status(), 0);
}

// The operator's page change and a digitised point on an online 7475.
TEST_F(Plotter, TheDigitiserAnswersThePointThePlotterRead) {
    // The first line answers the set-up, the other five the OS and OD queries below. Status 4
    // means a point is waiting: "1,2,0" is taken and followed by a new DP, the status "0" makes
    // the driver ask again, and "100,200,1" is the point that is answered.
    Script() = {"0,0,11040,7721", "4", "1,2,0", "0", "4", "100,200,1"};
    files::byte_stream_hooks().read = &ScriptedRead;
    Driver d(&HPGDRV, "digitise7475.hpgl", {0, 0, 0, 3});
    d.Open(4);
    const std::size_t at = d.Output().size();
    kernel::Requests().Word(1) = 513;
    EXPECT_EQ(d.Inquiry(6, {0, 1}).Exchange(3), 1);
    EXPECT_TRUE(Script().empty());
    EXPECT_EQ(d.Output().substr(at), "PA0,0DP;OS;OD;DP;OS;OS;OD;");
    kernel::RequestArea& a = d.Inquiry(8, {513});
    EXPECT_EQ(a.Word(1), 1);
    // Plotter units are divided by the shorter side read at the start, so 100 becomes 100 / 7721,
    // about 0.013.
    EXPECT_FLOAT_EQ(a.RealReply(1), 100.0f / 7721.0f);
    EXPECT_FLOAT_EQ(a.RealReply(2), 200.0f / 7721.0f);
    EXPECT_EQ(d.Status(), 0);
}

class PlotterMessages : public Plotter {
protected:
    void SetUp() override {
        // The base set-up runs first, so that hooks and limits have their defaults before unit 6
        // is turned into a file.
        Plotter::SetUp();
        path_ = testing::TempFolder() + "/plotter_messages_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        support::OpenSettings text;
        text.file = path_;
        text.status = "REPLACE";
        ASSERT_EQ(support::UnitOpen(6, text), 0);
    }
    void TearDown() override {
        support::UnitLayerReset();
        Plotter::TearDown();
    }
    std::string Messages() {
        // The unit is still open, so its buffered text has to reach the file before it is read.
        support::UnitFlush(6);
        return testing::ReadFile(path_);
    }
    std::string path_;
};

// Every reply is empty: the ready bit never comes, the status loop ends at its limit.
TEST_F(PlotterMessages, APlotterThatNeverAnswersStopsThePlot) {
    files::byte_stream_hooks().read = [](int, void*, unsigned long) -> long { return 0; };
    // These are counted milliseconds from the sleep hook, so the limit is reached without a real
    // delay.
    PlotterLimits().pollMs = 5000;
    Driver d(&HPGDRV, "silent7550.hpgl", {0, 0, 0, 3});
    d.Open(80);
    EXPECT_LE(Waits::Total(), 5000 + 3 * 500 + 500);
    EXPECT_EQ(Messages(), " The HP-GL plotter 7550 does not answer (status): the plot is stopped\n");
    // The size after the failed set-up is the reference: drawing, an inquiry and the end of plot
    // must add no byte to a stopped plot.
    const std::size_t size = d.Output().size();
    d.Begin();
    d.MoveTo(0.1f, 0.1f);
    d.LineTo(0.2f, 0.2f);
    d.Inquiry(6, {0, 1});
    EndPlot();
    EXPECT_EQ(d.Output().size(), size);
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    // Reading the status clears it, so the error is reported once.
    EXPECT_EQ(d.Status(), 0);
}

// A line that stays silent: the reply read waits no longer than its limit.
TEST_F(PlotterMessages, ASilentLineEndsTheReplyWait) {
    int pair[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // The driver's end of the pair is made known to the stream layer before its number is passed
    // as the handle.
    files::CioAcceptDescriptor(pair[0]);
    // No read hook is set here and the far end sends nothing, so a short limit keeps the test
    // quick.
    PlotterLimits().replyMs = 50;
    Driver d(&HPGDRV, "unusedline.hpgl", {pair[0], 0, 0, 3}, false);
    d.Open(80);
    EXPECT_EQ(Messages(), " The HP-GL plotter 7550 does not answer (no reply): the plot is stopped\n");
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    char sent[256] = {};
    const long n = ::read(pair[1], sent, sizeof sent);
    // The maximum keeps a failed read of -1 from turning into a huge length. The text ends at the
    // first ESC .L, so nothing is sent after the unanswered query.
    EXPECT_EQ(std::string(sent, static_cast<std::size_t>(std::max(n, 0L))),
              "\x1b.(\x1b.I30;;17:\x1b.N;19;:\x1b.M;0;10:\x1b.T;;;;1000:\x1b.L");
    // The accepted end is closed through the stream layer, the other end directly, as it was never
    // handed over.
    files::CioCloseFd(pair[0]);
    ::close(pair[1]);
}

// On standard output the plotter would answer on standard input, which in line mode carries the
// commands: no reply is read from it then.
TEST_F(PlotterMessages, NoReplyIsReadFromACommandStream) {
    if (::isatty(STDIN_FILENO) == 1) GTEST_SKIP() << "standard input is a terminal here";
    // The commands are swallowed here, since they would otherwise land in the test's own output.
    files::byte_stream_hooks().write = [](int, const void*, unsigned long n) -> long { return static_cast<long>(n); };
    Driver d(&HPGDRV, "unusedstdout.hpgl", {0, 0, 0, 3}, false);
    d.Open(80);
    EXPECT_EQ(Messages(),
              " The HP-GL plotter 7550 does not answer (standard input is no terminal): the plot is stopped\n");
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
}

TEST_F(Plotter, AFailedWriteIsAnsweredInTheStatus) {
    // The hook is in place before the plotter is opened, so the very first write fails. The error
    // is kept until the status is asked for.
    files::byte_stream_hooks().write = [](int, const void*, unsigned long) -> long {
        errno = EIO;
        return -1;
    };
    Driver d(&HPGDRV, "failed.hpgl", Offline(3));
    d.Open(80);
    files::byte_stream_hooks().write = nullptr;
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    EXPECT_EQ(d.Output(), "");
}

TEST_F(Plotter, EntriesAreInstalledForTheFiveTypes) {
    InstallDriverEntries();
    for (const std::int32_t type : {4, 9, 18, 80, 83}) EXPECT_EQ(kernel::DriverEntryOf(type), &HPGDRV) << type;
}

TEST_F(Plotter, Hp2xxReadsAPlot) {
    if (!testing_support::NeedReader("hp2xx")) return;
    Driver d(&HPGDRV, "read7550.hpgl", Offline(3));
    d.Open(80);
    const float base = 10870.0f;
    d.Begin();
    Move(d, base, 100.0f, 200.0f);
    Draw(d, base, 110.0f, 200.0f);
    Draw(d, base, 110.0f, 190.0f);
    d.End();
    EndPlot();
    const std::string png = d.Path() + ".png";
    const auto run = testing::RunTool("hp2xx -m png -f '" + png + "' '" + d.Path() + "'");
    // The extremes of the three points are x 100 to 110 and y 190 to 200. Both output streams are
    // searched, so it does not matter which one carries the line.
    EXPECT_NE((run.out + run.err).find("Coordinate range: (100, 190) ... (110, 200"), std::string::npos)
        << run.out << run.err;
    EXPECT_TRUE(testing::Exists(png));
}

}  // namespace
}  // namespace kalbro::graphics::drivers
