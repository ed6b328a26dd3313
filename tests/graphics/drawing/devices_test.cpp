// The device catalogue of this machine, the devices used, and the plot files the drawings go to.
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drawing/session_fixture.h"
#include "graphics/kernel/routines.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing::testing {
namespace {

namespace fs = std::filesystem;
using Devices = SessionTest;

// The entries of one answer: names and numbers run in parallel, and the first element is present
// even when the count is 0.
struct Answer {
    std::vector<std::string> names;
    std::vector<std::int32_t> numbers;
    std::int32_t count = 0;
    std::int32_t status = 0;
};

// Sends a request with room for size entries and collects those the count reports. The buffers
// hold at least one entry whatever the size, because the number asked for is passed in the first
// element.
Answer Ask(std::string_view request, std::int32_t number, std::int32_t size) {
    std::vector<char> names(static_cast<std::size_t>(std::max(size, 1)) * 20, '#');
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(std::max(size, 1)), 0);
    numbers[0] = number;
    Answer a;
    DWDEVL(request, names, 20, numbers, size, a.count, a.status);
    // At least one entry is read even for a count of 0, so that the tables can check that the name
    // field was left untouched.
    for (std::int32_t i = 0; i < std::max(a.count, 1); ++i) {
        a.names.emplace_back(support::TrimBlank(std::string_view(names.data() + 20 * i, 20)));
        a.numbers.push_back(numbers[static_cast<std::size_t>(i)]);
    }
    return a;
}

// Reads in binary so that the bytes arrive as written. A file that cannot be opened gives an empty
// text, which fails the searches made in it.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts whole lines equal to the text, which lets a test prove that a message came once and not
// merely that it came.
int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : Messages::Lines())
        if (l == line) ++n;
    return n;
}

TEST_F(Devices, TheCatalogueHoldsTheDriversOfThisMachine) {
    // Before the start, as model initiation asks it first.
    const Answer hardcopy = Ask("HARDCOPY-LIST", 0, 10);
    EXPECT_EQ(hardcopy.names,
              (std::vector<std::string>{"QUELM-NEUTRAL", "POSTSCRIPT", "HPGL-7550", "HPGL-2", "CGM-BINARY", "SVG"}));
    EXPECT_EQ(hardcopy.numbers, (std::vector<std::int32_t>{13, 90, 80, 93, 335, 95}));
    EXPECT_EQ(hardcopy.status, 1);  // the neutral file, the default, is the first entry
    struct Case {
        const char* request;
        std::int32_t number;
        std::int32_t size;
        const char* name;
        std::int32_t outNumber;
        std::int32_t count;
        std::int32_t status;
    };
    // For a device name the status tells the kind: 1 for the display, 2 for a hardcopy device, -3
    // for a number not in the catalogue. A list that does not fit answers -1 but still fills the
    // room it has, here three of the six hardcopy entries.
    const Case cases[] = {
        {"DISPLAY-LIST", 0, 5, "DUMMY", 1, 1, 1},
        {"DISPLAY-DEFAULT", 0, 1, "DUMMY", 1, 1, 0},
        {"HARDCOPY-DEFAULT", 0, 1, "QUELM-NEUTRAL", 13, 1, 0},
        {"DEVICE-NAME", 335, 1, "CGM-BINARY", 335, 1, 2},
        {"DEVICE-NAME", 95, 1, "SVG", 95, 1, 2},
        {"DEVICE-NAME", 1, 1, "DUMMY", 1, 1, 1},
        {"DEVICE-NAME", 55, 1, "UNKNOWN", 55, 1, -3},
        {"DEVICE-NAME", 72, 1, "UNKNOWN", 72, 1, -3},  // no screen driver here
        {"DEVICE-NAME", 6, 1, "UNKNOWN", 6, 1, -3},
        {"HARDCOPY-LIST", 0, 3, "QUELM-NEUTRAL", 13, 3, -1},
        {"PLOT-LIST", 0, 1, "####################", 0, 0, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + std::to_string(c.number));
        const Answer a = Ask(c.request, c.number, c.size);
        EXPECT_EQ(a.names[0], c.name);
        EXPECT_EQ(a.numbers[0], c.outNumber);
        EXPECT_EQ(a.count, c.count);
        EXPECT_EQ(a.status, c.status);
    }
    EXPECT_EQ(Ask("HARDCOPY-LIST", 0, 3).names.size(), 3U);
    // A default chosen from the list moves the position the list answers.
    Ask("HARDCOPY-DEFAULT", 95, 1);
    // SVG, number 95, is the sixth entry of the list, so the status moves from 1 to 6.
    EXPECT_EQ(Ask("HARDCOPY-LIST", 0, 10).status, 6);
}

TEST_F(Devices, TheEleventhDeviceTakesTheTenthEntryAndItsPlotFileIsFinishedFirst) {
    environment::testing::TempDir dir;
    Start();
    std::int32_t st = 0;
    // Eight devices bring the count to 9, because the session already has one entered when it
    // starts.
    for (std::int32_t d : {201, 301, 401, 501, 601, 701, 801, 901}) DWSDEV(d, st);  // variants of the dummy
    EXPECT_EQ(Module().usedCount, 9);
    DWSDEV(90, st);  // the tenth
    EXPECT_EQ(Module().usedCount, 10);
    Module().plotName = "TENTH";
    DWBDRW(st);
    ASSERT_EQ(st, 0);
    // Ending the drawing leaves the plot file open. The replacement of the device below therefore
    // has a file to finish.
    DWEDRW(st);
    EXPECT_TRUE(Said("Opened plot file: TENTH.PS"));
    // Cleared so that the closing message checked below can only come from the selection of device
    // 93.
    Messages::Clear();
    DWSDEV(93, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Module().usedCount, 10);
    EXPECT_EQ(Module().usedDevices[9], 93);
    // The entry is taken over from device 90, which was drawn with. The flag has to be reset, or
    // device 93 would pass as initialised without having been so.
    EXPECT_FALSE(Module().usedInitialised[9]);
    EXPECT_TRUE(Said("Closed plot file: TENTH.PS")) << Text();
    EXPECT_TRUE(Module().plotFile.name.empty());
    EXPECT_EQ(Module().currentDevice, 93);
    // The trailer is looked for before DWEXIT runs, so it must have been written when the entry
    // was taken over.
    const std::string ps = Read("TENTH.PS");
    EXPECT_NE(ps.find("%%Trailer"), std::string::npos);
    DWEXIT();
}

TEST_F(Devices, TwoDrawingsToPostScriptGoToOneFileClosedAtTheEnd) {
    environment::testing::TempDir dir;
    Start();
    Module().plotName = "MODEL";
    std::int32_t st = 0;
    DWNDIS("2D", "PLAN", st);
    DWSDEV(90, st);
    EXPECT_TRUE(Module().hardcopy);
    // The file is opened by the first drawing and stays open between the two. One opening message,
    // no closing message before DWEXIT and a page count of 2 together show that both went into it.
    for (int drawing = 0; drawing < 2; ++drawing) {
        DWBDRW(st);
        ASSERT_EQ(st, 0);
        DWBDIS("2D", "PLAN", st);
        kernel::LINE3(-0.5F, -0.5F, 0.0F, 0);
        kernel::LINE3(0.5F, 0.5F, 0.0F, 1);
        DWEDIS(st);
        DWEDRW(st);
        ASSERT_EQ(st, 0);
    }
    EXPECT_EQ(Count("Opened plot file: MODEL.PS"), 1) << Text();
    EXPECT_FALSE(Said("Closed plot file: MODEL.PS"));
    DWEXIT();
    EXPECT_TRUE(Said("Closed plot file: MODEL.PS"));
    const std::string ps = Read("MODEL.PS");
    // A reverse search from position 0 can match only at the very start, so this tests that the
    // file begins with the PostScript mark.
    EXPECT_EQ(ps.rfind("%!PS", 0), 0U);
    EXPECT_NE(ps.find("%%Trailer"), std::string::npos);
    EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);
    // The screen device has no plot file.
    DWSDEV(1, st);
    DWOFIL("O", st);
    EXPECT_EQ(st, 1);
}

TEST_F(Devices, ASecondSvgDrawingGoesToTheSuccessorFile) {
    environment::testing::TempDir dir;
    Start();
    Module().plotName = "SNCURVES";
    std::int32_t st = 0;
    DWNDIS("GRAPH", "CURVES", st);
    DWSDEV(95, st);
    // An SVG file holds one drawing, so the second needs a file of its own. Its name is the first
    // one with the last letter moved on by one: SNCURVES becomes SNCURVET.
    for (int drawing = 0; drawing < 2; ++drawing) {
        DWBDRW(st);
        ASSERT_EQ(st, 0);
        DWBDIS("GRAPH", "CURVES", st);
        kernel::LINE3(0.1F, 0.1F, 0.0F, 0);
        kernel::LINE3(0.9F, 0.8F, 0.0F, 1);
        DWEDIS(st);
        DWEDRW(st);
    }
    DWEXIT();
    EXPECT_EQ(Count("Opened plot file: SNCURVES.svg"), 1) << Text();
    EXPECT_TRUE(Said("Closed plot file: SNCURVES.svg"));
    // Both files must have their closing tag, the first although another drawing followed it and
    // the second because the session was ended.
    for (const char* file : {"SNCURVES.svg", "SNCURVET.svg"}) {
        SCOPED_TRACE(file);
        const std::string svg = Read(file);
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        EXPECT_NE(svg.find("KALBRO 4.1-02"), std::string::npos);  // the title
    }
}

TEST_F(Devices, PlotFileNamesThatWouldBeWrittenElsewhereAreRefused) {
    environment::testing::TempDir dir;
    struct Case {
        std::int32_t device;
        std::string prefix;
        std::string name;
        const char* reason;  // the last line, empty when accepted
        std::string written;
    };
    // The limits count prefix and name together without the extension. For SVG, 4 characters of
    // prefix and 37 of name make 41 and are refused, while 4 and 36 make exactly 40 and are
    // accepted, although the file written has a longer name. For PostScript 80 characters are one
    // too many.
    const std::vector<Case> cases = {
        {90, "", "my plot", "File name longer than 79 characters or holding a blank.", ""},
        {90, "", std::string(80, 'P'), "File name longer than 79 characters or holding a blank.", ""},
        {95, "sub/", std::string(37, 'S'), "File name longer than 40 characters.", ""},
        {95, "sub/", std::string(36, 'S'), "", "sub/" + std::string(36, 'S') + ".svg"},
        {90, "nowhere/", "PLOT", "Error from ZOPL:NITTTY =", ""},
    };
    // Only this folder is made. The prefix of the last case names a folder that does not exist, so
    // that refusal comes from the attempt to open the file.
    fs::create_directory("sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix + c.name);
        // Every case gets a fresh module before the start, so that neither a refused drawing nor
        // an open file carries over to the next.
        Module() = DrawingState{};
        Start();
        Module().plotPrefix = c.prefix;
        Module().plotName = c.name;
        std::int32_t st = 0;
        DWSDEV(c.device, st);
        Messages::Clear();
        // Counts everything below the folder before the attempt. An equal count afterwards shows
        // that a refused name left no file anywhere, whatever it might have been called.
        const auto filesBefore =
            std::distance(fs::recursive_directory_iterator("."), fs::recursive_directory_iterator());
        DWBDRW(st);
        if (*c.reason != '\0') {
            EXPECT_EQ(st, -2);
            const std::vector<std::string>& lines = Messages::Lines();
            ASSERT_GE(lines.size(), 3U) << Text();
            EXPECT_EQ(lines.front(), "Plotra error: Cannot open plot file (C/IO):");
            // The name is compared only when the message has three lines: heading, name and
            // reason. A message with more lines does not have the whole name on its second line
            // for certain. PostScript shows the name with its extension, SVG without.
            if (lines.size() == 3) {
                EXPECT_EQ(lines[1], c.prefix + c.name + (c.device == 90 ? ".PS" : ""));
            }
            // Only the beginning of the last line is compared, since the text after the equals
            // sign of an opening error depends on the system.
            EXPECT_EQ(lines.back().rfind(c.reason, 0), 0U) << lines.back();
            EXPECT_EQ(Module().drawing, -1);
            EXPECT_TRUE(Module().plotFile.name.empty());
            const auto filesAfter =
                std::distance(fs::recursive_directory_iterator("."), fs::recursive_directory_iterator());
            EXPECT_EQ(filesAfter, filesBefore);
            // A refused opening must leave no file behind in the module either: asking for the
            // open one then answers -3.
            std::int32_t fileStatus = 0;
            DWOFIL("O", fileStatus);
            EXPECT_EQ(fileStatus, -3);
        } else {
            EXPECT_EQ(st, 0);
            DWEDRW(st);
            DWEXIT();
            EXPECT_TRUE(fs::exists(c.written));
        }
    }
}

TEST_F(Devices, APlotOnEveryPageSizeLiesInsideTheSheet) {
    Start();
    std::int32_t st = 0;
    DWSDEV(90, st);
    for (std::int32_t size = 1; size <= 5; ++size) {
        SCOPED_TRACE(size);
        DWOPSC("PUT", size);
        std::array<std::int32_t, 10> words{};
        std::int32_t count = 0;
        DWWOPT(90, 10, words, count);
        // The count is asserted first because the sixth and seventh words, the page width and
        // height, are read next.
        ASSERT_EQ(count, 7);
        const PageMillimetres page = PageSizeWords(size);
        EXPECT_EQ(words[5], static_cast<std::int32_t>(page.width));
        EXPECT_EQ(words[6], static_cast<std::int32_t>(page.height));
        EXPECT_GT(page.width, page.height);  // landscape
    }
    EXPECT_EQ(PageSizeWords(4).width, 297.0F);
    EXPECT_EQ(PageSizeWords(5).width, 297.0F);  // sizes above 4 take size 4's words
    EXPECT_EQ(PageSizeWords(1).width, 841.0F);
    // The device area of the opened PostScript page lies within its sheet.
    environment::testing::TempDir dir;
    Module().plotName = "SHEET";
    // The widest sheet, 841, and the sheet of 297 are each opened as a real page, because the
    // device area and the extent below are asked from the device while its drawing is open.
    for (std::int32_t size : {1, 4}) {
        DWOPSC("PUT", size);
        DWBDRW(st);
        ASSERT_EQ(st, 0);
        std::array<float, 4> area{};
        DWWDAR(90, area);
        std::array<std::int32_t, 1> none{};
        std::array<float, 2> extent{};
        kernel::DATDEV(none, 0, extent, 2);
        // The area is held as low and high x, then low and high y. Each low value is compared with
        // 0 and each high value with the extent of the sheet in that direction.
        EXPECT_GE(area[0], 0.0F);
        EXPECT_LE(area[1], extent[0]);
        EXPECT_GE(area[2], 0.0F);
        EXPECT_LE(area[3], extent[1]);
        DWEDRW(st);
        DWEXIT();
        // The next size begins with an empty plot file record, so it opens its file as a first
        // drawing does.
        Module().plotFile = PlotFile{};
    }
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing

namespace kalbro::graphics::drawing::testing {
namespace {

TEST_F(Devices, ADeviceWithoutDriverIsRefusedBeforeAnythingIsOpened) {
    environment::testing::TempDir dir;
    Start();
    Module().plotName = "NEUTRAL";
    std::int32_t st = 0;
    // The screen (72) and the printer (6) have no driver in line mode.
    for (const std::int32_t device : {72, 6}) {
        SCOPED_TRACE(device);
        DWSDEV(device, st);
        Messages::Clear();
        DWBDRW(st);
        EXPECT_EQ(st, -2);
        // The number is set to the right in five places, which is why the two texts carry
        // different numbers of blanks.
        EXPECT_TRUE(Said("Plotra error: There is no driver for the graphics device " +
                         std::string(device == 72 ? "   72" : "    6")))
            << Text();
        EXPECT_EQ(Module().drawing, -1);
        EXPECT_FALSE(fs::exists("NEUTRAL.PLO"));
    }
    // After two refusals the session must still be usable: the dummy device can be selected and
    // drawn to.
    DWSDEV(1, st);
    DWBDRW(st);
    EXPECT_EQ(st, 0);
    DWEDRW(st);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
