// Program start-up and stop, the message log, the start banner page, the start-up stores and
// the configuration lines.
#include "support/text_handling.h"
#include "support/messages/program_start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/messages/dates_host.h"
#include "support/messages/configuration_lines.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so existence
// needs a separate fs::exists check.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Removes what an earlier run left, so a log or .bak file found here was made by the running test.
// Names must differ between tests, because a second call with the same name empties the first
// directory.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kalbro_msg_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Text(std::span<const char> s) { return std::string(s.data(), s.size()); }

// A fake environment: records each shown message and logs it, as the real one does.
struct Shown {
    int code;
    std::vector<std::string> lines;
};
std::vector<std::string> g_pending;
std::vector<Shown> g_shown;
std::vector<std::pair<int, std::string>> g_boxes;

// Code -1 adds a line; another code turns the waiting lines into one Shown record, empties the
// list and passes the joined text to MSGLOG. That last step is what puts message text into
// KALBRO.MLG, where the tests look for it.
void FakeAimsgs(int code, int, std::string_view text) {
    if (code == -1) {
        g_pending.emplace_back(ks::TrimBlankRight(std::string(text)));
        return;
    }
    std::string joined;
    for (const std::string& l : g_pending) joined += l + "\n";
    g_shown.push_back({code, g_pending});
    g_pending.clear();
    ks::MSGLOG(joined);
}

// The box is also printed to stderr because a death test runs in a child process: g_boxes filled
// there is lost to the parent, while EXPECT_EXIT can match the stderr text.
void FakeAimsgb(int code, std::string_view text) {
    g_boxes.emplace_back(code, std::string(text));
    std::fprintf(stderr, "BOX %d %.*s\n", code, static_cast<int>(text.size()), text.data());
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The threadsafe style starts the test program afresh for the child and runs the test
        // again up to the EXPECT_EXIT statement, so SetUp and FreshDir run in the child too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        cwd_ = fs::current_path();
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::ProgramStartReset();
        ks::HostInformationReset();
        ks::LineModeOptionsClear();
        // Has to follow ProgramStartReset: after a reset the next lookup reads the file named in
        // the environment, and the empty list set here keeps the machine's own configuration out
        // of the tests.
        ks::UtConfigLinesSet({});
        ks::SupportServices fake;
        fake.AIMSGS = FakeAimsgs;
        fake.AIMSGB = FakeAimsgb;
        ks::InstallSupportServices(fake);
        g_pending.clear();
        g_shown.clear();
        g_boxes.clear();
    }
    void TearDown() override {
        fs::current_path(cwd_);
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::ProgramStartReset();
        ks::HostInformationReset();
        ks::LineModeOptionsClear();
        // The fakes would otherwise stay installed for later tests in this process.
        ks::InstallSupportServices(ks::LineModeServices());
    }
    static void StartKalbro() {
        ks::MSGINI(6, 5, 2);
        ks::MSGDSU(2);
        // Eleven characters hold a date such as 01-JAN-2026 with no room for a terminator, so the
        // string below is built with an explicit length.
        char date[11];
        ks::BannerDate(__DATE__, date);
        int done = 0;
        ks::UTSTRT("KALBRO", "Postprocessor for stochastic fatigue ", "4.1-02", " ", " ", std::string(date, 11),
                   "SHORT", done);
        EXPECT_EQ(done, -1);
    }
    fs::path cwd_;
};

TEST_F(ProgramStart, StartUpLogsBannerAndMessagesAndKeepsThePreviousLog) {
    const fs::path dir = FreshDir("start_end_to_end");
    fs::current_path(dir);
    StartKalbro();
    ASSERT_TRUE(fs::exists(dir / "KALBRO.MLG"));

    // The dollar fields fix the widths. Six places take 1234 as two blanks and four digits; the
    // eleven places around E take 1.5e6 as two blanks and 1.500E+06, whose E falls on the E of the
    // pattern.
    ks::MSGPUT("Element $$$$$$ has stress $$$$$$$E$$$");
    ks::MSGIIN(1234);
    ks::MSGIRE(1.5e6f);
    // Drops whatever start-up itself showed, so the size check below counts this one message.
    g_shown.clear();
    ks::MSGUSE(-1);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].code, 1);
    EXPECT_EQ(g_shown[0].lines, std::vector<std::string>{"   ** Element   1234 has stress   1.500E+06"});
    ks::UTSTOP("KALBRO");

    const std::string first = ReadFile(dir / "KALBRO.MLG");
    EXPECT_THAT(first, HasSubstr("Program id   : 4.1-02"));
    EXPECT_TRUE(
        std::regex_search(first, std::regex("Access time  : [0-9]{2}-[A-Z]{3}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")));
    EXPECT_TRUE(std::regex_search(first, std::regex("CPU id           : [0-9]{10}")));
    EXPECT_THAT(first, HasSubstr("K A L B R O"));
    EXPECT_THAT(first, HasSubstr("\n   ** Element   1234 has stress   1.500E+06\n"));
    EXPECT_FALSE(fs::exists(dir / "KALBRO.MLG.bak"));

    // Drops the unit connections of the first run before the program starts again. The second
    // start must keep the old log byte for byte as the .bak file and begin a new one, so the
    // Element line is absent from the new log.
    ks::UnitLayerReset();
    StartKalbro();
    ks::UTSTOP("KALBRO");
    EXPECT_EQ(ReadFile(dir / "KALBRO.MLG.bak"), first);
    EXPECT_THAT(ReadFile(dir / "KALBRO.MLG"), Not(HasSubstr("Element")));
}

// The option is set inside the death statement and so exists in the child alone. In batch mode the
// failure goes to stderr as plain lines: the path with .MLG added, then a number, a colon and a
// text starting with a capital letter.
TEST_F(ProgramStart, MessageLogInMissingFolderInBatchModeExitsWithText) {
    const fs::path dir = FreshDir("log_missing_folder");
    EXPECT_EXIT(
        {
            ks::LineModeOptionSet("INTERFACE", "LINE");
            ks::UTOMLG((dir / "missing" / "KALBRO").string(), 6);
        },
        ::testing::ExitedWithCode(1), "Error opening .*missing/KALBRO\\.MLG\n +[0-9]+:[A-Z]");
}

// Without the INTERFACE option the same failure goes through AIMSGB as two boxes with code 102,
// first the path and then the error number.
TEST_F(ProgramStart, MessageLogFailureOutsideBatchModeShowsTwoErrorBoxes) {
    const fs::path dir = FreshDir("log_missing_box");
    EXPECT_EXIT(ks::UTOMLG((dir / "missing" / "KALBRO").string(), 6), ::testing::ExitedWithCode(1),
                "BOX 102 Error opening .*KALBRO\\.MLG\nBOX 102 +[0-9]+:");
}

TEST_F(ProgramStart, ConfigurationLookups) {
    // A line that starts with blanks continues the one before it, so LOCAL-ADDRESSES owns four
    // words: Support, desk, phone and 1234. A colon directly after a key marks a tail line, which
    // GET passes over.
    ks::UtConfigLinesSet({"INSTALLATION NORTH YARD", "LOCAL-ADDRESSES Support desk", "  phone 1234",
                          "MSIZE 500000 PC7=800000", "COLOUR:blue green", "COLOUR-MAP: x y", "COLOURS red"});
    // Five rows of 12 characters, handed over as one flat span with the row width and row count.
    // Rows beyond the values found are filled with a comma, so a count of four leaves the comma in
    // values[4].
    char values[5][12];
    int count = -1;
    ks::UTCFGL("GET", "LOCAL-ADDRESSES", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ks::TrimBlankRight(Text(values[0])), "Support");
    EXPECT_EQ(ks::TrimBlankRight(Text(values[2])), "phone");
    EXPECT_EQ(ks::TrimBlankRight(Text(values[3])), "1234");
    EXPECT_EQ(ks::TrimBlankRight(Text(values[4])), ",");

    ks::UTCFGL("GET", "INSTALLATION", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ks::TrimBlankRight(Text(values[2])), ",");

    ks::UTCFGL("GET", "MISSING", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(count, 0);
    for (const auto& v : values) EXPECT_EQ(ks::TrimBlankRight(Text(v)), ",");

    ks::UTCFGL("GET", "COLOUR", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(count, 0);  // "COLOUR:" is a tail line, "COLOURS" another key

    // Two tail forms are checked. Text joined to the colon gives its first word, blue, while a
    // blank after the colon keeps the rest of the line with that blank, as in " x y".
    ks::UTCFGL("GET-TAIL", "COLOUR", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ks::TrimBlankRight(Text(values[0])), "blue");
    EXPECT_EQ(ks::TrimBlankRight(Text(values[1])), ",");
    ks::UTCFGL("GET-TAIL", "COLOUR-MAP", std::span<char>(&values[0][0], sizeof values), 12, 5, count);
    EXPECT_EQ(ks::TrimBlankRight(Text(values[0])), " x y");

    ks::UTCFGL("IDENTS", "COLOUR", std::span<char>(&values[0][0], sizeof values), 12, 2, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ks::TrimBlankRight(Text(values[0])), "COLOUR:blue");
    EXPECT_EQ(ks::TrimBlankRight(Text(values[1])), "COLOUR-MAP:");

    char word[8];
    // Words are counted after the key, so 2 picks TWO, the third word of the line. A number past
    // the last word gives blanks.
    ks::UTWORD("GET", "KEY ONE TWO", 2, word);
    EXPECT_EQ(ks::TrimBlankRight(Text(word)), "TWO");
    ks::UTWORD("GET", "KEY ONE TWO", 3, word);
    EXPECT_EQ(ks::TrimBlankRight(Text(word)), "");
}

TEST_F(ProgramStart, ConfigurationLinesComeFromTheNamedFile) {
    const fs::path dir = FreshDir("config_file");
    {
        // The inner block closes the stream before the lines are read. The first line ends in a
        // carriage return that must not reach the stored value; the second is 6 + 80 = 86
        // characters long and is cut to 70.
        std::ofstream out(dir / "kalbro.cfg");
        out << "INSTALLATION FROM-FILE\r\n"
            << "MSIZE " << std::string(80, '9') << "\n";
    }
    ::setenv(ks::kConfigEnvironmentVariable, (dir / "kalbro.cfg").string().c_str(), 1);
    // The reset makes UtConfigLines go to the file again; otherwise the empty list from SetUp
    // would stay in force.
    ks::ProgramStartReset();
    const auto& lines = ks::UtConfigLines();
    ::unsetenv(ks::kConfigEnvironmentVariable);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "INSTALLATION FROM-FILE");
    EXPECT_EQ(lines[1].size(), 70u);  // lines hold 70 characters
    ks::ProgramStartReset();
    EXPECT_TRUE(ks::UtConfigLines().empty());
}

TEST_F(ProgramStart, ThreeValuesIntoRoomFive) {
    ks::UtConfigLinesSet({"KEY A B C"});
    char values[5][4];
    int count = 0;
    ks::UTCFGL("GET", "KEY", std::span<char>(&values[0][0], sizeof values), 4, 5, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Text(values[2]), "C   ");
    EXPECT_EQ(Text(values[3]), ",   ");
    EXPECT_EQ(Text(values[4]), ",   ");
}

TEST_F(ProgramStart, MemorySizeByComputer) {
    // The name of the running computer decides the size: a NAME=value pair for it beats the plain
    // number ahead of it, so 800000 is expected on PC7 and 500000 elsewhere.
    char computer[80];
    ks::UTCOMP(computer);
    const std::string here(ks::TrimBlankRight(Text(computer)));
    ks::UtConfigLinesSet({"MSIZE 500000 PC7=800000"});
    int size = 0;
    ks::UTMSIZ("DHSBUF  ", size);
    EXPECT_EQ(size, here == "PC7" ? 800000 : 500000);
    ks::UtConfigLinesSet({"MSIZE 500000 " + here + "=800000"});
    ks::UTMSIZ("DHSBUF", size);
    EXPECT_EQ(size, 800000);
    std::string name = "KALBRO";
    ks::UTPNAM("PUT", name);
    // Lookup goes from the most specific key to the general one. MSIZE-KALBRO-DHSBUF gives 0,
    // which counts as no size, and its OTHER pair is for another computer, so MSIZE-KALBRO
    // supplies 300 ahead of plain MSIZE.
    ks::UtConfigLinesSet({"MSIZE 500000", "MSIZE-KALBRO 300", "MSIZE-KALBRO-DHSBUF 0 OTHER=7"});
    ks::UTMSIZ("DHSBUF", size);
    EXPECT_EQ(size, 300);
    ks::UtConfigLinesSet({});
    ks::UTMSIZ("DHSBUF", size);
    EXPECT_EQ(size, 0);
}

TEST_F(ProgramStart, StoredValuesAndProgramName) {
    std::string value(10, '?');
    ks::UTSVAL("GET", "COLOUR", value);
    EXPECT_EQ(value, std::string(10, ' '));
    std::string red = "red";
    ks::UTSVAL("PUT", "COLOUR", red);
    std::string blue = "blue";
    ks::UTSVAL("PUT", "COLOUR", blue);
    ks::UTSVAL("GET", "COLOUR", value);
    EXPECT_EQ(value, "blue      ");
    ks::UTSVAL("GET", "colour", value);
    EXPECT_EQ(value, std::string(10, ' '));
    // COLOUR takes one place and NAME1 to NAME99 take 99, which fills the store at 100 entries.
    // The next key is dropped without a report, so its lookup gives blanks, while NAME99 is still
    // found.
    for (int i = 1; i < 100; ++i) {
        std::string v = std::to_string(i);
        ks::UTSVAL("PUT", "NAME" + std::to_string(i), v);
    }
    std::string late = "late";
    ks::UTSVAL("PUT", "ONE-TOO-MANY", late);
    ks::UTSVAL("GET", "ONE-TOO-MANY", value);
    EXPECT_EQ(value, std::string(10, ' '));
    ks::UTSVAL("GET", "NAME99", value);
    EXPECT_EQ(ks::TrimBlankRight(value), "99");

    std::string name(8, '?');
    ks::UTPNAM("GET", name);
    EXPECT_EQ(name, std::string(8, ' '));
    // A blank name given first must not stand in the way of the real one.
    std::string blank = "   ";
    ks::UTPNAM("P", blank);
    std::string kalbro = "KALBRO";
    ks::UTPNAM("put", kalbro);
    ks::UTPNAM("GET", name);
    EXPECT_EQ(name, "KALBRO  ");
}

TEST_F(ProgramStart, InstallationIsStoredOnlyWhenConfigured) {
    const fs::path dir = FreshDir("installation");
    fs::current_path(dir);
    StartKalbro();
    ks::UTSTOP("KALBRO");
    std::string value(20, '?');
    ks::UTSVAL("GET", "INSTALLATION", value);
    EXPECT_EQ(value, std::string(20, ' '));
    ks::UnitLayerReset();
    ks::UtConfigLinesSet({"INSTALLATION NORTH", " YARD"});
    StartKalbro();
    ks::UTSTOP("KALBRO");
    ks::UTSVAL("GET", "INSTALLATION", value);
    EXPECT_EQ(ks::TrimBlankRight(value), "NORTH YARD");
}

TEST_F(ProgramStart, BannerLayouts) {
    const fs::path dir = FreshDir("banner_layouts");
    ks::UtConfigLinesSet({"LOCAL-ADDRESSES Desk-7"});
    // The file takes its name from the layout, except for NARROW/SMALL, whose slash would be read
    // as a directory.
    for (const std::string layout : {"NONE", "LONG", "SHORT", "NARROW/SMALL", "OTHER"}) {
        int status = -1;
        ks::UTOPEN(33, dir.string() + "/", layout == "NARROW/SMALL" ? "narrow" : layout, ".txt", "NEW", "FORMATTED",
                   status);
        ASSERT_EQ(status, 0);
        ks::UTBANR(33, "KALBRO", "Postprocessor", "4.1-02", "UPD-1", "A special note", "01-JAN-2026", layout);
        ks::UTCLOS(33, status);
    }
    EXPECT_EQ(ReadFile(dir / "NONE.txt"), "");
    const std::string wide = ReadFile(dir / "LONG.txt");
    EXPECT_EQ(wide.substr(0, 2), "1\n");
    EXPECT_THAT(wide, HasSubstr("*  *   *  *   *  *****  ****   *   *   ***   *"));  // block letters
    // Every row of the page, block letters and frame included, is plain printable text.
    EXPECT_EQ(std::count_if(wide.begin(), wide.end(), [](char ch) { return ch != '\n' && (ch < ' ' || ch > '~'); }), 0);
    const std::string shortPage = ReadFile(dir / "SHORT.txt");
    EXPECT_EQ(shortPage.substr(0, 2), " \n");
    EXPECT_THAT(shortPage, HasSubstr("Impl. update     : UPD-1"));
    EXPECT_THAT(shortPage, HasSubstr("Release date : 01-JAN-2026"));
    EXPECT_THAT(shortPage, HasSubstr("Special notes for this program version :\nA special note\n"));
    EXPECT_THAT(shortPage, HasSubstr("\nDesk-7\n"));
    std::istringstream lines(shortPage);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    EXPECT_THAT(ReadFile(dir / "narrow.txt"), HasSubstr("Q  U  E  L  M"));
    EXPECT_EQ(ReadFile(dir / "OTHER.txt").substr(0, 2), " \n");  // not batch: as SHORT
}

TEST_F(ProgramStart, BannerUpperCasedByLetterCase) {
    const fs::path dir = FreshDir("banner_upper");
    ks::UtConfigLinesSet({"LETTER-CASE UPPER"});
    int status = -1;
    ks::UTOPEN(34, dir.string() + "/", "upper", ".txt", "NEW", "FORMATTED", status);
    // Upper-casing covers the fixed labels as well as the text passed in: Program id becomes
    // PROGRAM ID.
    ks::UTBANR(34, "KALBRO", "Postprocessor", "4.1-02", " ", "mixed Case note", "01-JAN-2026", "SHORT");
    ks::UTCLOS(34, status);
    const std::string page = ReadFile(dir / "upper.txt");
    EXPECT_THAT(page, HasSubstr("MIXED CASE NOTE"));
    EXPECT_THAT(page, HasSubstr("PROGRAM ID   : 4.1-02"));
}

// Equal widths line up the values within a column. The label "Program id" has 10 characters, 3
// blanks and the colon with its blank, 15 together; "CPU id" has 6 + 11 + 2 = 19.
TEST_F(ProgramStart, BannerLabelsHaveTheirWidths) {
    const auto first = ks::BannerLabelsFirstColumn();
    const auto second = ks::BannerLabelsSecondColumn();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 5u);
    for (const std::string_view l : first) {
        EXPECT_EQ(l.size(), 15u) << l;
        EXPECT_TRUE(l.ends_with(": ")) << l;
    }
    for (const std::string_view l : second) {
        EXPECT_EQ(l.size(), 19u) << l;
        EXPECT_TRUE(l.ends_with(": ")) << l;
    }
}

TEST_F(ProgramStart, BlockLetters) {
    char a[7][40];
    char b[7][40];
    int wa = 0;
    int wb = 0;
    ks::UTBLKL("AB", '*', std::span<char>(&a[0][0], sizeof a), 40, wa);
    // The hyphen adds no glyph and no gap. The memcmp covers the full 7 by 40 grids, so unused
    // columns must be filled as well.
    ks::UTBLKL("A-B", '*', std::span<char>(&b[0][0], sizeof b), 40, wb);
    EXPECT_EQ(wa, 12);  // two glyphs of 5 and a gap of 2
    EXPECT_EQ(wb, wa);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    EXPECT_EQ(ks::TrimBlankRight(Text(a[0])), " ***   ****");
    EXPECT_EQ(ks::TrimBlankRight(Text(a[3])), "*****  ****");
    int w = 0;
    // Three letters need 3 * 5 + 2 * 2 = 19 columns and 14 are given, so the width stops after two
    // whole glyphs.
    ks::UTBLKL("ABC", '#', std::span<char>(&a[0][0], sizeof a), 14, w);
    EXPECT_EQ(w, 12);  // the C does not fit and is dropped
    char c = 0;
    ks::UTUPC1(c, 'q');
    EXPECT_EQ(c, 'Q');
    ks::UTUPC1(c, '1');
    EXPECT_EQ(c, '1');
}

}  // namespace
