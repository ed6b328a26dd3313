// Page writer: page ejects, headings, over-long lines, spacing, screen lines
// and the misuse reports.
#include "support/messages/print_unit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/print_test_helpers.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/program_start.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support {
namespace {

using print_test::PrintWindow;
using print_test::read_lines;

constexpr int kUnit = 4;

class PrintUnitTest : public print_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        OpenSettings settings;
        settings.file = "print.lis";
        settings.status = "REPLACE";
        ASSERT_EQ(UnitOpen(kUnit, settings), 0);
    }
    // Set-up as the model initiation does it, then the unit of the test file.
    void set_up(int lines = 60, int width = 132, int spacing = 1, int unit = kUnit) {
        PSSETU();
        print_unit_state().width_class = width > 132 ? 3 : (width < 81 ? 2 : 1);
        INIUNI(unit);
        MAIHDG({}, 0, -1);
        SUBHDG({}, 0, -1);
        TABHDG({}, 0);
        INIPAG(lines, width, spacing, -1);
    }
    // The file as the program closes it (the lines held for a block written first).
    std::vector<std::string> records() {
        int closed = -1;
        UTCLOS(kUnit, closed);
        EXPECT_EQ(closed, 0);
        return read_lines("print.lis");
    }
    static void write(std::string text) { WRLINE(std::span<char>(text.data(), text.size())); }
};

std::string column_range(const std::string& record, int first, int last) {
    // Columns of the heading line; the record has a carriage-control blank in front.
    if (static_cast<int>(record.size()) < last + 1) return "<short record>";
    return record.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

TEST_F(PrintUnitTest, FirstLineStartsAPageWithTheHeadings) {
    set_up();
    const std::string_view main[] = {"KALBRO TEST RUN"};
    const std::string_view sub[] = {"Fatigue summary"};
    const std::string_view table[] = {"  ELEMENT   STRESS", "  -------   ------"};
    MAIHDG(main, 1, -1);
    SUBHDG(sub, 1, -1);
    TABHDG(table, 2);
    write("first line");
    const auto r = records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], "\f");
    EXPECT_EQ(r[1].size(), 132u);  // blank + 131 characters, trailing blanks kept
    EXPECT_EQ(column_range(r[1], 1, 6), "DATE: ");
    EXPECT_EQ(r[1][9], '-');  // DD-MMM-YYYY in columns 7-17
    EXPECT_EQ(r[1][13], '-');
    EXPECT_EQ(column_range(r[1], 19, 24), "TIME: ");
    EXPECT_EQ(r[1][27], ':');
    EXPECT_EQ(r[1][30], ':');
    EXPECT_EQ(column_range(r[1], 36, 50), "KALBRO TEST RUN");
    EXPECT_EQ(column_range(r[1], 121, 131), "PAGE:     1");
    EXPECT_EQ(column_range(r[2], 36, 50), "Fatigue summary");
    EXPECT_EQ(column_range(r[2], 117, 131), "SUB PAGE:     1");
    EXPECT_EQ(r[3].substr(0, 19), "   ELEMENT   STRESS");
    EXPECT_EQ(r[5], " first line");
}

TEST_F(PrintUnitTest, NoPagingStillWritesTheFirstPageEject) {
    LineModeOptionSet("PRINT-PAGESIZE", "0");
    PSSETU();
    EXPECT_EQ(PSGPSZ(), kPrintNoPaging);
    INIUNI(kUnit);
    MAIHDG({}, 0, -1);
    SUBHDG({}, 0, -1);
    TABHDG({}, 0);
    for (int i = 0; i < 70; ++i) write("line " + std::to_string(i));
    const auto r = records();
    ASSERT_EQ(r.size(), 71u);
    EXPECT_EQ(r[0], "\f");
    EXPECT_EQ(r[70], " line 69");
}

TEST_F(PrintUnitTest, PageSizeOptionAndPageBreaks) {
    LineModeOptionSet("PRINT-PAGESIZE", "5");
    PSSETU();
    EXPECT_EQ(PSGPSZ(), 5);
    INIUNI(kUnit);
    const std::string_view table[] = {"HEAD"};
    MAIHDG({}, 0, -1);
    SUBHDG({}, 0, -1);
    TABHDG(table, 1);
    for (int i = 1; i <= 6; ++i) write("L" + std::to_string(i));
    const auto r = records();
    // Headings of a WRLINE page keep their trailing blanks (131 characters).
    const std::string head = " HEAD" + std::string(127, ' ');
    const std::vector<std::string> expected = {"\f", head, " L1", " L2", " L3", " L4", "\f", head, " L5", " L6"};
    EXPECT_EQ(r, expected);
}

TEST_F(PrintUnitTest, LineLengthLimitAndTruncationWarning) {
    set_up();
    write(std::string(132, 'x'));
    write(std::string(133, 'y'));
    const auto r = records();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[1], " " + std::string(131, 'x'));
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(r[3], "");
    EXPECT_EQ(r[4], "");
    EXPECT_EQ(r[5], "  ***WARNING*** FROM PRINT MODULE. ");
    EXPECT_EQ(r[6], " NEXT LINE HAS  133 CHARACTERS - TRUNCATED TO 132");
    EXPECT_EQ(r[7], " " + std::string(131, 'y'));
}

TEST_F(PrintUnitTest, TextIsBlankedAfterWriting) {
    set_up();
    std::string text = "keep me?";
    WRLINE(std::span<char>(text.data(), text.size()));
    EXPECT_EQ(text, "        ");
    INIPAG(60, 132, 1, 0);
    text = "kept";
    WRLINE(std::span<char>(text.data(), text.size()));
    EXPECT_EQ(text, "kept");
}

TEST_F(PrintUnitTest, LineSpacingTwo) {
    LineModeOptionSet("PRINT-PAGESIZE", "8");
    PSSETU();
    INIUNI(kUnit);
    MAIHDG({}, 0, -1);
    SUBHDG({}, 0, -1);
    TABHDG({}, 0);
    INIPAG(8, 132, 2, -1);
    for (int i = 1; i <= 3; ++i) write("L" + std::to_string(i));
    // Room test counts two lines per asked line: 2 * 2 + 6 = 10 does not fit in 8.
    CHGPAG(2);
    write("L4");
    const auto r = records();
    const std::vector<std::string> expected = {"\f", " L1", " ", " L2", " ", " L3", " ", "\f", " L4", " "};
    EXPECT_EQ(r, expected);
}

// The print file's lines are held and written in blocks: the file holds none of a short print
// until the lines are flushed (at the end of a command, another unit, the unit's close), a long
// print goes out block by block as it is written, and what the file holds in the end is every
// line in its order, the same records as one write a line gave.
TEST_F(PrintUnitTest, LinesReachTheFileInBlocksAndAllOfThemInTheEnd) {
    set_up(kPrintNoPaging - 1, 132, 1);
    for (int i = 1; i <= 3; ++i) write("short " + std::to_string(i));
    EXPECT_TRUE(read_lines("print.lis").empty());
    PrintFlush();
    const std::vector<std::string> short_print = {"\f", " short 1", " short 2", " short 3"};
    EXPECT_EQ(read_lines("print.lis"), short_print);
    // 4000 lines of 100 characters: several blocks of 64 KiB reach the file while it is written.
    std::vector<std::string> expected = short_print;
    bool seen_during = false;
    for (int i = 1; i <= 4000; ++i) {
        std::string text = "row " + std::to_string(i);
        text.resize(100, '.');
        write(text);
        expected.push_back(" " + text);
        if (i == 2000) seen_during = read_lines("print.lis").size() > short_print.size() + 1000;
    }
    EXPECT_TRUE(seen_during);
    EXPECT_LT(read_lines("print.lis").size(), expected.size());
    EXPECT_EQ(records(), expected);
}

// Another unit set for the print takes the lines held for the one before with it.
TEST_F(PrintUnitTest, LinesHeldGoOutWhenAnotherUnitIsSet) {
    set_up();
    write("to the first file");
    OpenSettings settings;
    settings.file = "second.lis";
    settings.status = "REPLACE";
    ASSERT_EQ(UnitOpen(kUnit + 1, settings), 0);
    INIUNI(kUnit + 1);
    EXPECT_EQ(read_lines("print.lis"), (std::vector<std::string>{"\f", " to the first file"}));
    write("to the second file");
    int closed = -1;
    UTCLOS(kUnit + 1, closed);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(read_lines("second.lis"), (std::vector<std::string>{" to the second file"}));
}

// The lines held for a block are in the file when the program ends on an abort: the abort and
// the exit of the file layer, and a misuse report of the page writer, which ends the program
// through the abort.
TEST_F(PrintUnitTest, LinesHeldReachTheFileWhenTheProgramEnds) {
    struct Case {
        const char* name;
        void (*end)();
    };
    const Case cases[] = {
        {"UTABRT", [] { UTABRT(1); }},
        {"CuExit", [] { CuExit(1); }},
        {"PSILLU", [] { PSILLU("WRLINE", "IMPERMISSIBLE FORTRAN UNIT NO.", 0); }},
    };
    int unit = kUnit + 10;
    for (const Case& c : cases) {
        const std::string file = std::string("ended_by_") + c.name + ".lis";
        OpenSettings settings;
        settings.file = file;
        settings.status = "REPLACE";
        ASSERT_EQ(UnitOpen(++unit, settings), 0);
        EXPECT_EXIT(
            {
                set_up(60, 132, 1, unit);
                write("first line");
                write("last line");
                if (!read_lines(file).empty()) std::_Exit(3);  // the lines must be held until the end
                c.end();
            },
            ::testing::ExitedWithCode(1), "")
            << c.name;
        EXPECT_EQ(read_lines(file), (std::vector<std::string>{"\f", " first line", " last line"})) << c.name;
    }
}

TEST_F(PrintUnitTest, RoomTestKeepsThePageWhenLinesFit) {
    set_up(10);
    write("a");
    CHGPAG(3);  // 3 + 2 < 10
    write("b");
    NEWPAG(8, 0);  // 8 + 2 >= 10: new page
    write("c");
    const auto r = records();
    const std::vector<std::string> expected = {"\f", " a", " b", "\f", " c"};
    EXPECT_EQ(r, expected);
}

TEST_F(PrintUnitTest, NarrowFileHeadingLayout) {
    PSSETU();
    print_unit_state().width_class = 2;
    INIUNI(kUnit);
    SUBHDG({}, 0, -1);
    TABHDG({}, 0);
    INIPAG(60, 79, 1, -1);
    const std::string_view main[] = {"NARROW HEADING"};
    MAIHDG(main, 1, -1);
    NEWPAG(0, 1);
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "\f");
    const std::string& h = r[1];
    EXPECT_EQ(h[3], '-');  // date in columns 1-11
    EXPECT_EQ(h[7], '-');
    EXPECT_EQ(h[15], ':');  // time HH:MM in columns 13-17
    EXPECT_EQ(h[12], ' ');
    EXPECT_EQ(h[18], ' ');  // no seconds
    EXPECT_EQ(h.find("DATE:"), std::string::npos);
    EXPECT_EQ(h.find("TIME:"), std::string::npos);
    EXPECT_EQ(column_range(h, 19, 32), "NARROW HEADING");
    EXPECT_EQ(column_range(h, 68, 78), "PAGE:     1");
    EXPECT_EQ(h.size(), 79u);  // written without trailing blanks
    EXPECT_EQ(r[2], " ");      // blank line after the main heading
}

TEST_F(PrintUnitTest, PageNumbersCountAndReset) {
    set_up(4);
    const std::string_view main[] = {"T"};
    MAIHDG(main, 1, -1);
    NEWPAG(0, 0);
    NEWPAG(0, 0);
    MAIHDG(main, 1, 0);  // no reset: the number runs on
    NEWPAG(0, 0);
    MAIHDG(main, 1, -1);
    NEWPAG(0, 0);
    const auto r = records();
    std::vector<std::string> numbers;
    for (const auto& record : r)
        if (record.find("PAGE:") != std::string::npos) numbers.push_back(record.substr(record.size() - 6));
    EXPECT_EQ(numbers, (std::vector<std::string>{"     1", "     2", "     3", "     1"}));
}

TEST_F(PrintUnitTest, FortranFormFeedOption) {
    struct Case {
        const char* value;
        char eject;
    } cases[] = {{"fortran", '1'}, {"FORTRAN", '1'}, {"ascii", '\f'}, {"other", '\f'}};
    for (const auto& c : cases) {
        LineModeOptionSet("PRINT-FORMFEED", c.value);
        PSSETU();
        EXPECT_EQ(print_unit_state().page_eject, c.eject) << c.value;
    }
    LineModeOptionSet("PRINT-FORMFEED", "Fortran");
    set_up();
    write("x");
    const auto r = records();
    ASSERT_GE(r.size(), 1u);
    EXPECT_EQ(r[0], "1");
}

TEST_F(PrintUnitTest, MainHeadingOf82CharactersFits) {
    set_up();
    const std::string text(82, 'M');
    const std::string_view main[] = {text};
    MAIHDG(main, 1, -1);
    write("x");
    const auto r = records();
    EXPECT_EQ(column_range(r[1], 36, 117), text);
    EXPECT_EQ(column_range(r[1], 118, 126), "   PAGE: ");
}

TEST_F(PrintUnitTest, WideClassPageChangeStaysInsideTheHeading) {
    PSSETU();
    print_unit_state().width_class = 3;
    INIUNI(kUnit);
    SUBHDG({}, 0, -1);
    TABHDG({}, 0);
    INIPAG(60, 1310, 1, -1);
    const std::string_view main[] = {"WIDE"};
    MAIHDG(main, 1, -1);
    write(std::string(1310, 'w'));
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].size(), 132u);
    EXPECT_EQ(column_range(r[1], 120, 130), "PAGE:     1");
    EXPECT_EQ(r[2].size(), 1311u);
}

TEST_F(PrintUnitTest, ScreenLinesGoToThePrintWindow) {
    PrintWindow::install();
    PSSETU();
    print_unit_state().width_class = 2;
    INIUNI(6);
    MAIHDG({}, 0, -1);
    SUBHDG({}, 0, -1);
    const std::string_view table[] = {"COLUMNS"};
    TABHDG(table, 1);
    INIPAG(4, 10, 1, -1);
    for (const char* text : {"one", "two", "three", "four"}) {
        std::string line = text;
        WRSCR(std::span<char>(line.data(), line.size()));
    }
    std::string wide(12, 'z');
    WRSCR(std::span<char>(wide.data(), wide.size()));
    // The warning asks for 5 lines on a page of 4: a new page before the warning
    // and another before the cut line.
    const std::vector<std::string> expected = {
        "COLUMNS", "one",       "two", "three", "COLUMNS", "four", "COLUMNS", "** Print WARNING: Next line truncated",
        "COLUMNS", "zzzzzzzzzz"};
    EXPECT_EQ(PrintWindow::lines(), expected);
}

TEST_F(PrintUnitTest, ScreenPageChangeWithHeadingMode) {
    PrintWindow::install();
    PSSETU();
    print_unit_state().width_class = 2;
    INIUNI(6);
    MAIHDG({}, 0, -1);
    SUBHDG({}, 0, -1);
    const std::string_view table[] = {"H1", "H2"};
    TABHDG(table, 2);
    INIPAG(24, 79, 1, -1);
    NEWSCR(0, 0);  // new page without heading
    NEWSCR(1, 2);  // room left: heading sent anyway
    NEWSCR(0, 1);
    const std::vector<std::string> expected = {"H1", "H2", "H1", "H2"};
    EXPECT_EQ(PrintWindow::lines(), expected);
    EXPECT_EQ(PSGLIN(), 2);
}

// Misuse ends the program; the report is written to standard output.
class PrintUnitDeathTest : public PrintUnitTest {};

TEST_F(PrintUnitDeathTest, MisuseEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "fast");
    set_up();
    const std::string long_text(83, 'M');
    const std::string_view too_long[] = {long_text};
    const std::string_view six[] = {"1", "2", "3", "4", "5", "6"};
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(MAIHDG(too_long, 1, -1)), testing::ExitedWithCode(1),
                "ILLEGAL USE OF \"TABLOS\" MODULE(.|\n)*SUBROUTINE: MAIHDG(.|\n)*MAIN HEADING LINE TOO LONG 83");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(MAIHDG(six, 6, -1)), testing::ExitedWithCode(1),
                "TOO MANY LINES IN MAIN HEADING 6");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(INIUNI(100)), testing::ExitedWithCode(1),
                "SUBROUTINE: INIUNI(.|\n)*IMPERMISSIBLE FORTRAN UNIT NO. 100");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(INIPAG(60, 200, 1, -1)), testing::ExitedWithCode(1),
                "TOO MANY CHARACTERS PER LINE 200");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(INIPAG(60, 132, 60, -1)), testing::ExitedWithCode(1),
                "IMPERMISSIBLE NO. OF LINFEEDS 60");
    const std::string_view sub[] = {std::string_view("S")};
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(INIPAG(2, 132, 1, -1); MAIHDG(sub, 1, 0); SUBHDG(sub, 1, 0)),
                testing::ExitedWithCode(1), "PAGE SIZE LESS THAN HEADING SIZE");
    const std::string table_text(133, 'T');
    const std::string_view table[] = {table_text};
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(TABHDG(table, 1)), testing::ExitedWithCode(1),
                "TABLE HEADING LINE TOO LONG 133");
}

TEST_F(PrintUnitDeathTest, UnitNeverSetEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(print_unit_state().unit = 0; std::string t = "x";
                                        WRLINE(std::span<char>(t.data(), t.size()))),
                testing::ExitedWithCode(1), "SUBROUTINE: WRLINE(.|\n)*IMPERMISSIBLE FORTRAN UNIT NO. 0");
}

TEST_F(PrintUnitDeathTest, MisuseReportAlsoGoesToTheMessageLog) {
    GTEST_FLAG_SET(death_test_style, "fast");
    set_up();
    const std::string_view six[] = {"1", "2", "3", "4", "5", "6"};
    EXPECT_EXIT(
        {
            MSGINI(6, 5, 2);
            UTOMLG("PRTEST", 6);
            KALBRO_STDOUT_TO_STDERR(MAIHDG(six, 6, -1));
        },
        testing::ExitedWithCode(1), "ILLEGAL USE OF \"TABLOS\" MODULE(.|\n)*TOO MANY LINES IN MAIN HEADING 6");
    const std::string log = print_test::read_all("PRTEST.MLG");
    EXPECT_NE(log.find("***** ILLEGAL USE OF \"TABLOS\" MODULE *****"), std::string::npos) << log;
    EXPECT_NE(log.find("      SUBROUTINE: MAIHDG"), std::string::npos);
    EXPECT_NE(log.find("     TOO MANY LINES IN MAIN HEADING 6"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::support
