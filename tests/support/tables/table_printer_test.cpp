// Table printer: set-up as the model initiation does it, table definitions,
// list file / screen / semicolon-file output, folding, statuses, wrapped texts
// and the dump.
#include "support/tables/table_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/print_test_helpers.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer_state.h"

namespace kalbro::support {
namespace {

using print_test::PrintWindow;
using print_test::read_all;
using print_test::read_lines;

// PTPFTX fills the string it is given at that string's own length, so 60 characters are set aside,
// the longest text StatusTexts allows. For a text that is all blanks find_last_not_of returns
// npos; adding 1 wraps it to 0 and the result is an empty string, which is how status 48 reads as
// "".
std::string status_text(int status) {
    std::string text(60, '?');
    PTPFTX(status, text);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The expected value comes first here, but the actual status is handed to gtest first. The message
// text is built only when the comparison fails. The ASSERT form returns from the enclosing
// function, so it can stand only in functions returning void, and inside a helper it ends the
// helper, not the test that called it.
#define EXPECT_STATUS(expected, status) EXPECT_EQ(status, expected) << status_text(status)
#define ASSERT_STATUS(expected, status) ASSERT_EQ(status, expected) << status_text(status)

// Fixture with three devices ready but none of them active and no table defined. A test first
// picks a device with use(), then defines and opens its table. FILE and CSVFILE are given the same
// unit 4 on purpose, because SemicolonFileAndSharedUnit depends on one taking the unit from the
// other.
class TablePrinterTest : public print_test::TempFolderTest {
protected:
    // The base set-up runs first, since the tests read their output files by bare name from the
    // current folder. PTINIT must come before the device definitions because it clears the device
    // list, as DeviceStatuses shows. A failed ASSERT in here makes gtest skip the test body.
    void SetUp() override {
        TempFolderTest::SetUp();
        PrintWindow::install();
        MSGINI(6, 5, 2);
        int status = 0;
        PSSETU();
        PTINIT(9, status);
        ASSERT_STATUS(0, status);
        // These texts come back in the page heading, where two tests compare a 47-character
        // stretch of it. A change of name, version or date here must be repeated in
        // ListFileEndToEnd and NarrowListFileAndLongTitles.
        PTPRID("KALBRO", "KALBRO", "Spectral fatigue postprocessor", "4.1-02", "", "", "31-DEC-2026", 0, {}, status);
        ASSERT_STATUS(0, status);
        // The third argument is the kind of output: 0 a list file, 1 the screen, 2 a semicolon
        // file. The order of the three definitions fixes their numbers as 1, 2 and 3; the dump
        // test expects the list file as device 1, and DeviceStatuses finds its second extra device
        // at index 4.
        PTDDEV("FILE", 4, 0, file_, status);
        ASSERT_STATUS(0, status);
        PTDDEV("SCREEN", 6, 1, screen_, status);
        ASSERT_STATUS(0, status);
        PTDDEV("CSVFILE", 4, 2, csv_, status);
        ASSERT_STATUS(0, status);
    }
    // Closes whatever a test left open before the base class tears down. The status is not looked
    // at, because a test may already have closed its devices or cleared the device list with
    // PTINIT.
    void TearDown() override {
        int status = 0;
        PTCDEV(1, 0, status);
        TempFolderTest::TearDown();
    }
    // Makes a device the active one and then starts the print with PTBEGN. PTOPEN depends on this:
    // with no device defined it answers 116. The tables themselves can be defined before or
    // without it.
    void use(std::string_view device) {
        int number = 0, status = 0;
        PTADEV(device, number, status);
        ASSERT_STATUS(0, status);
        PTBEGN();
    }
    // Table "DEMO": Element I8, Stress F6.2, Range E10.3, Name A12.
    void define_demo() {
        // Follows the order the definition routines insist on: name, titles, PTBREC, fields,
        // PTEREC, PTENDT. A field before PTBREC gives status 35 and a PTENDT with the record still
        // open gives 74. The finished record is 8 + 6 + 10 + 12 columns plus three separators, 39
        // in all, which is the length of the underline other tests expect.
        int table = 0, exists = 0, status = 0;
        PTDEFT("DEMO", 3, table, exists, status);
        ASSERT_STATUS(0, status);
        // An already known name would come back with exists = -1 and no open definition, so this
        // helper can run once per test unless the table is deleted in between.
        ASSERT_EQ(exists, 0);
        PTTITL(table, "Demonstration table", status);
        ASSERT_STATUS(0, status);
        PTTITL(table, "Second title line", status);
        ASSERT_STATUS(0, status);
        PTBREC(table, status);
        ASSERT_STATUS(0, status);
        struct Field {
            const char *name, *explanation, *type;
            int width, decimals;
        } fields[] = {{"Element", "Element number of the check point", "I", 8, 0},
                      {"Stress", "Stress range in MPa", "F", 6, 2},
                      {"Range", "Number of cycles to failure", "E", 10, 3},
                      {"Name", "Name of the joint", "A", 12, 0}};
        int sequence = 0;
        for (const auto& f : fields) {
            // Sequence numbers start at 1 and must rise by one; a gap is refused with status 43.
            ++sequence;
            PTDEFF(table, 1, sequence, f.name, f.explanation, f.type, status);
            ASSERT_STATUS(0, status);
            // The width can be given only after PTDEFF has created the field, otherwise the status
            // is 45.
            PTFWID(table, 1, sequence, f.width, f.decimals, status);
            ASSERT_STATUS(0, status);
        }
        PTEREC(table, status);
        ASSERT_STATUS(0, status);
        PTENDT(table, status);
        ASSERT_STATUS(0, status);
        // Table numbers count from 1, so demo_ is 1 when this is the first definition of a test,
        // and its entry in the state is at demo_ - 1.
        demo_ = table;
    }
    // Fills the four fields of one record without writing it; PTWREC does that. Two rows carry
    // limit values: row 10 puts 1000.0 in F6.2, where "1000.00" needs seven columns and turns into
    // six stars, and row 45 puts 99999999 in I8, which fits exactly. Other rows follow the pattern
    // row, 1.5 * row, so row 23 shows 34.50.
    void put_row(int table, int row) {
        int status = 0;
        PTPUTI(table, 1, 1, row == 45 ? 99999999 : row, status);
        EXPECT_STATUS(0, status);
        PTPUTR(table, 1, 2, row == 10 ? 1000.0f : 1.5f * static_cast<float>(row), status);
        EXPECT_STATUS(0, status);
        PTPUTR(table, 1, 3, 1234.56f, status);
        EXPECT_STATUS(0, status);
        PTPUTT(table, 1, 4, "JOINT-" + std::to_string(row), status);
        EXPECT_STATUS(0, status);
    }
    // Opens DEMO afresh on the active device and writes rows 1 to rows. define_demo and use must
    // have run before.
    void print_demo(int rows, bool nomenclature = true) {
        int table = 0, status = 0;
        PTOPEN("DEMO", table, status);
        ASSERT_STATUS(0, status);
        for (int row = 1; row <= rows; ++row) {
            put_row(table, row);
            PTWREC(table, status);
            ASSERT_STATUS(0, status);
            // A stop asked for at a page end reaches the caller only through PTSTOP, since PTWREC
            // itself still returns 0.
            if (PTSTOP()) break;
        }
        if (nomenclature) {
            PTNOMN(table, status);
            ASSERT_STATUS(0, status);
        }
    }
    // Same call as in TearDown, but with its status checked. Tests use it before reading a file
    // back, so that the file is complete. The next print on the list file then opens a new one and
    // keeps the old one as a .bak file.
    void close_all() {
        int status = 0;
        PTCDEV(1, 0, status);
        ASSERT_STATUS(0, status);
    }
    // Numbers handed out by the printer, counted from 1. The vectors in the printer state count
    // from 0, hence the "- 1" wherever a test looks into them.
    int file_ = 0, screen_ = 0, csv_ = 0, demo_ = 0;
};

// Returns the index of the first record at or after from that contains the text anywhere, or npos.
// It matches parts of records, so leading blanks in the search text matter: they are what pins a
// value to its column.
std::size_t find_record(const std::vector<std::string>& records, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < records.size(); ++i)
        if (records[i].find(text) != std::string::npos) return i;
    return std::string::npos;
}

TEST_F(TablePrinterTest, ListFileEndToEnd) {
    int status = 0;
    // Twenty lines a page force several page changes. The 0 leaves the line length at its default
    // of 131, which the heading check relies on, as its page number ends in column 130.
    PTSDEV(file_, 20, 0, status);
    ASSERT_STATUS(0, status);
    use("FILE");
    define_demo();
    print_demo(45);
    close_all();
    const auto r = read_lines("TABLOX.LIS");
    // Holds with room to spare: 45 rows plus at least four headings of 8 lines make 77 records.
    ASSERT_GT(r.size(), 60u);
    // Banner page first, then the page eject of the first table page.
    EXPECT_EQ(r[0].substr(0, 1), "1");
    const std::size_t eject = find_record(r, "\f");
    ASSERT_NE(eject, std::string::npos);
    EXPECT_EQ(r[eject], "\f");
    const std::string& h = r[eject + 1];
    // Guards the substr calls below, which throw when they start beyond the end of the record. The
    // last of them covers columns 120 to 130.
    ASSERT_GE(h.size(), 131u);
    EXPECT_EQ(h.substr(1, 6), "DATE: ");
    EXPECT_EQ(h[9], '-');  // the date in columns 7-17 (index = column: a blank leads)
    EXPECT_EQ(h[13], '-');
    EXPECT_EQ(h.substr(19, 6), "TIME: ");
    EXPECT_EQ(h[27], ':');
    EXPECT_EQ(h[30], ':');
    // Starts in column 36, the same column in which the title lines further down begin.
    EXPECT_EQ(h.substr(36, 47), "PROGRAM: KALBRO   KALBRO    4.1-02  31-DEC-2026");
    EXPECT_EQ(h.substr(120, 11), "PAGE:     1");  // page number ends in column 130
    EXPECT_EQ(r[eject + 2], "  ");                // blank identification line 2 (one character)
    EXPECT_EQ(r[eject + 3], " ");                 // blank after the main heading
    EXPECT_EQ(r[eject + 4], std::string(36, ' ') + "Demonstration table");
    EXPECT_EQ(r[eject + 5].substr(0, 53), std::string(36, ' ') + "Second title line");
    // The sub page number stands on the last title line. Its 15 characters from column 116 end in
    // column 130, right under the page number of the main heading.
    EXPECT_EQ(r[eject + 5].substr(116), "SUB PAGE:     1");
    EXPECT_EQ(r[eject + 6], " ");
    // List file records carry one blank in front of what the screen shows for the same line;
    // ScreenAnswersGoOnSuppressAndIllegal expects this heading without it.
    EXPECT_EQ(r[eject + 7], "  Element Stress   Range    Name");
    // One leading blank and then the record width: 8 + 6 + 10 + 12 and three separators.
    EXPECT_EQ(r[eject + 8], " " + std::string(39, '-'));
    EXPECT_EQ(r[eject + 9], "        1   1.50  1.235E+03 JOINT-1");
    // Every page repeats the headings, with the page number counting up.
    std::vector<std::string> pages;
    for (const auto& record : r)
        if (record.substr(0, 6) == " DATE:") pages.push_back(record.substr(120, 11));
    // A page has at most 20 lines and its headings take 8, so at most 12 rows fit and 45 rows need
    // at least four pages.
    ASSERT_GE(pages.size(), 4u);
    // The page number is right-adjusted in six columns after "PAGE:". For page 4 the formula gives
    // 5 - 1 + 1 = 5 blanks and the digit, for page 10 it gives 4 blanks and two digits.
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], "PAGE:" + std::string(5 - std::to_string(i + 1).size() + 1, ' ') + std::to_string(i + 1));
    std::size_t names = 0;
    // Adds 1 for each record equal to the column heading. Equality is needed here, as a search for
    // part of the text could also match other lines that mention the field names.
    for (const auto& record : r) names += record == "  Element Stress   Range    Name";
    EXPECT_EQ(names, pages.size());
    // Fit limits: 1000.0 in F6.2 and 99999999 in I8.
    EXPECT_NE(find_record(r, "       10 ******  1.235E+03 JOINT-10"), std::string::npos);
    // Eight digits fill I8 exactly, so no stars appear; the stress of row 45 is 1.5 * 45 = 67.50.
    EXPECT_NE(find_record(r, " 99999999  67.50  1.235E+03 JOINT-45"), std::string::npos);
    // Nomenclature with every field and its explanation from column 12.
    const std::size_t nomenclature = find_record(r, "NOMENCLATURE:");
    ASSERT_NE(nomenclature, std::string::npos);
    EXPECT_EQ(r[nomenclature], " NOMENCLATURE:");
    // The blank lines around the nomenclature title are two characters long, unlike the
    // one-character blanks of the page heading, and the comparison is exact.
    EXPECT_EQ(r[nomenclature - 1], "  ");
    EXPECT_EQ(r[nomenclature - 2], "  ");
    EXPECT_EQ(r[nomenclature + 1], "  ");
    EXPECT_EQ(r[nomenclature + 2], " Element    Element number of the check point");
    EXPECT_EQ(r[nomenclature + 3], " Stress     Stress range in MPa");
    EXPECT_EQ(r[nomenclature + 4], " Range      Number of cycles to failure");
    EXPECT_EQ(r[nomenclature + 5], " Name       Name of the joint");
    // No record exceeds the page: at most 20 lines between page ejects.
    std::size_t lines = 0;
    // Counting starts after the first eject, which leaves out the banner page. The eject record
    // itself is not counted, and a page's total is compared when the next eject is met.
    for (std::size_t i = eject + 1; i < r.size(); ++i) {
        if (r[i] == "\f") {
            EXPECT_LE(lines, 20u);
            lines = 0;
        } else {
            ++lines;
        }
    }
}

TEST_F(TablePrinterTest, NarrowListFileAndLongTitles) {
    int status = 0;
    // A page length of 0 keeps the default; only the line length changes. The 79 columns put the
    // device in width class 2, which selects the narrow heading.
    PTSDEV(file_, 0, 79, status);
    use("FILE");
    EXPECT_EQ(print_unit_state().width_class, 2);
    int table = 0, exists = 0;
    PTDEFT("LONG", 3, table, exists, status);
    // 65 characters, well beyond what the narrow sub heading shows. The definition accepts it in
    // full, and the cut is made when the heading is printed.
    PTTITL(table, std::string(60, 'T') + " tail", status);
    ASSERT_STATUS(0, status);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "Value", "", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    PTOPEN("LONG", table, status);
    ASSERT_STATUS(0, status);
    PTPUTI(table, 1, 1, 42, status);
    PTWREC(table, status);
    ASSERT_STATUS(0, status);
    close_all();
    const auto r = read_lines("TABLOX.LIS");
    const std::size_t eject = find_record(r, "\f");
    ASSERT_NE(eject, std::string::npos);
    const std::string& h = r[eject + 1];
    EXPECT_EQ(h.find("DATE:"), std::string::npos);  // narrow layout: date in 1-11, time HH:MM
    EXPECT_EQ(h[3], '-');
    EXPECT_EQ(h[15], ':');
    EXPECT_EQ(h.substr(19, 47), "PROGRAM: KALBRO   KALBRO    4.1-02  31-DEC-2026");
    // Without a length the substr runs to the end of the record, so this also checks that the
    // heading ends right after the page number: 68 + 11 = 79 characters.
    EXPECT_EQ(h.substr(68), "PAGE:     1");
    // The title is cut to the 44 columns a narrow sub heading holds.
    EXPECT_EQ(r[eject + 4].substr(0, 63), std::string(19, ' ') + std::string(44, 'T'));
    // The field was given no width, so the predefined integer width of 8 applies: six blanks and
    // "42".
    EXPECT_NE(find_record(r, "      42"), std::string::npos);
}

// The heading size is kept in the print unit state and outlives the table it was worked out for.
// The test leaves a heading of 10 lines behind and then cuts the page to 10 lines: opening DEMO
// must be judged by its own 6 lines, not by the 10 left over.
TEST_F(TablePrinterTest, HeadingsOfTheLastTableDoNotLimitTheNextDevice) {
    use("FILE");
    int table = 0, exists = 0, status = 0;
    PTDEFT("BIG", 3, table, exists, status);
    for (int i = 1; i <= 5; ++i) PTTITL(table, "Title " + std::to_string(i), status);
    PTBREC(table, status);
    PTRECL(table, 2, status);
    PTDEFF(table, 1, 1, "A", "", "I", status);
    PTDEFF(table, 2, 1, "B", "", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    ASSERT_STATUS(0, status);
    PTOPEN("BIG", table, status);  // heading size 2 + 5 + 3 = 10
    ASSERT_STATUS(0, status);
    // The 2 are the program heading lines, the 5 the titles, and the 3 the two record lines of
    // column names with their underline.
    EXPECT_EQ(print_unit_state().heading_size, 10);
    define_demo();
    // Must come after BIG was opened, otherwise BIG itself would meet the short page and no large
    // heading size would be left over.
    PTSDEV(file_, 10, 0, status);
    PTOPEN("DEMO", table, status);  // 2 + 2 + 2 = 6 fits a page of 10
    EXPECT_STATUS(0, status);
    EXPECT_EQ(print_unit_state().heading_size, 6);
    EXPECT_EQ(PSGPSZ(), 10);
}

// Closing and printing again must start a new list file and move the old one aside. The backup has
// to equal the first file in full, and the second must not contain JOINT-3, which would show that
// it was appended to.
TEST_F(TablePrinterTest, SecondPrintAfterCloseKeepsTheFirstFileAsBackup) {
    use("FILE");
    define_demo();
    print_demo(3);
    close_all();
    const std::string first = read_all("TABLOX.LIS");
    ASSERT_NE(first.find("JOINT-3"), std::string::npos);
    // The device is made active again after closing. The table definition survives the close, so
    // DEMO is not defined a second time.
    use("FILE");
    print_demo(1);
    close_all();
    EXPECT_EQ(read_all("TABLOX.LIS.bak"), first);
    const std::string second = read_all("TABLOX.LIS");
    EXPECT_NE(second.find("JOINT-1"), std::string::npos);
    EXPECT_EQ(second.find("JOINT-3"), std::string::npos);
}

TEST_F(TablePrinterTest, SemicolonFileAndSharedUnit) {
    use("FILE");
    define_demo();
    print_demo(2, false);
    // A reference, so the later checks see the current device states. State 1 means open, 0 not
    // open.
    auto& devices = table_printer_detail::state().devices;
    EXPECT_EQ(devices[static_cast<std::size_t>(file_ - 1)].state, 1);
    // Read while the list file is still open. More may be written to it before it is closed, so
    // the backup is later compared only over this length.
    const std::string first_list = read_all("TABLOX.LIS");
    int status = 0;
    // The name is given without an extension; the file is read back as TABLOX.csv in the current
    // folder.
    PTFDEV("CSVFILE", "[]", "TABLOX", status);
    ASSERT_STATUS(0, status);
    use("CSVFILE");
    print_demo(3, false);
    // The semicolon file took over unit 4: the list file is no longer open.
    EXPECT_EQ(devices[static_cast<std::size_t>(file_ - 1)].state, 0);
    EXPECT_EQ(devices[static_cast<std::size_t>(csv_ - 1)].state, 1);
    use("FILE");
    print_demo(1, false);  // opens the list file anew
    EXPECT_EQ(devices[static_cast<std::size_t>(csv_ - 1)].state, 0);
    close_all();
    EXPECT_EQ(read_all("TABLOX.LIS.bak").substr(0, first_list.size()), first_list);
    EXPECT_NE(read_all("TABLOX.LIS").find("JOINT-1"), std::string::npos);
    const auto r = read_lines("TABLOX.csv");
    std::vector<std::vector<std::string>> rows;
    for (const auto& record : r) {
        // Headings and other lines are passed over; only data rows contain "JOINT-".
        if (record.find("JOINT-") == std::string::npos) continue;
        std::vector<std::string> values;
        std::stringstream in(record);
        // Splits the record at the semicolons. The values keep their padding blanks, which stoi
        // and stof skip at the front.
        for (std::string value; std::getline(in, value, ';');) values.push_back(value);
        rows.push_back(values);
    }
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 4u);
        EXPECT_EQ(std::stoi(rows[i][0]), static_cast<int>(i + 1));
        EXPECT_FLOAT_EQ(std::stof(rows[i][1]), 1.5f * static_cast<float>(i + 1));
        // The value put was 1234.56, but E10.3 writes 1.235E+03, so reading the file gives 1235.
        EXPECT_FLOAT_EQ(std::stof(rows[i][2]), 1235.0f);
        // The name is padded to its 12 columns, so only the first seven characters are compared.
        EXPECT_EQ(rows[i][3].substr(0, 7), "JOINT-" + std::to_string(i + 1));
    }
    EXPECT_NE(find_record(r, " Element;Stress;  Range   ;Name"), std::string::npos);
}

TEST_F(TablePrinterTest, ScreenStopAtThePageEnd) {
    use("SCREEN");
    define_demo();
    // One scripted answer for the question asked at the page end; 2 means stop.
    PrintWindow::answers() = {2};
    int table = 0, status = 0, written = 0;
    PTOPEN("DEMO", table, status);
    ASSERT_STATUS(0, status);
    for (int row = 1; row <= 100; ++row) {
        put_row(table, row);
        PTWREC(table, status);
        ASSERT_STATUS(0, status);
        // Leaves the loop before written is raised, so the refused row 24 is not counted and
        // written stays at 23.
        if (PTSTOP()) break;
        ++written;
    }
    EXPECT_EQ(PrintWindow::asked(), 1);
    EXPECT_EQ(written, 23);  // 24 lines a screen page: the 24th asked and was not written
    // Exactly the 23 records: writing records on the screen prints no column heading by itself.
    // PTHEAD does that.
    ASSERT_EQ(PrintWindow::lines().size(), 23u);
    EXPECT_EQ(PrintWindow::lines().back(), "      23  34.50  1.235E+03 JOINT-23");
    // The caller's next record is not written either.
    put_row(table, 99);
    PTWREC(table, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(PrintWindow::lines().size(), 23u);
    // After answer 2 the stop stays set however often it is asked for. After answer 0, in the next
    // test, PTSTOP returns false.
    EXPECT_TRUE(PTSTOP());
    // The nomenclature is never printed on the screen.
    PTNOMN(table, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(PrintWindow::lines().size(), 23u);
}

// Walks through the page-end answers in order. PTHEAD uses up 1 (go on), the first PTLINE 0
// (suppress), the second PTLINE 7 (not allowed), and PTSEND finds the list empty and gets 1. The
// number of window lines stays at 2 from the heading until output is resumed.
TEST_F(TablePrinterTest, ScreenAnswersGoOnSuppressAndIllegal) {
    use("SCREEN");
    define_demo();
    int table = 0, status = 0;
    PTOPEN("DEMO", table, status);
    PrintWindow::answers() = {1, 0, 7};
    int option = 1;
    PTHEAD(table, option, status);  // forces a page end: answer 1, heading shown
    EXPECT_STATUS(0, status);
    const std::vector<std::string> heading = {" Element Stress   Range    Name", std::string(39, '-')};
    EXPECT_EQ(PrintWindow::lines(), heading);
    PTLINE(table, 0, 1, status);  // answer 0: output suppressed, stop pending
    EXPECT_STATUS(0, status);
    PTTEXT(table, "not shown", status);
    // While the stop is pending, output is refused with a status. Once PTSTOP has been asked, the
    // same call returns 0 but still shows nothing, so a caller can run on without special
    // handling.
    EXPECT_STATUS(-8, status);
    EXPECT_FALSE(PTSTOP());  // clears stop pending
    PTTEXT(table, "still suppressed", status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(PrintWindow::lines().size(), 2u);
    PTLINE(table, 0, 1, status);  // answer 7: illegal
    EXPECT_STATUS(100, status);
    // A new page end is what lifts the suppression: its answer 1 makes the next text appear again.
    PTSEND(status);  // no more scripted answers: 1
    EXPECT_STATUS(0, status);
    PTTEXT(table, "shown again", status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(PrintWindow::lines().back(), "shown again");
}

TEST_F(TablePrinterTest, WideDevicePrintsWideTablesWhole) {
    int status = 0;
    PTSDEV(file_, 0, 2000, status);
    ASSERT_STATUS(0, status);
    // The 2000 columns asked for are accepted with status 0 but cut to 1310, the longest line a
    // device can have.
    EXPECT_EQ(table_printer_detail::state().devices[static_cast<std::size_t>(file_ - 1)].line_length, 1310);
    use("FILE");
    EXPECT_EQ(print_unit_state().width_class, 3);
    int table = 0, exists = 0;
    PTDEFT("WIDE", 3, table, exists, status);
    PTBREC(table, status);
    // 36 is the highest sequence number a line can hold; 37 is refused with status 40. With 30
    // columns each and 35 separators the record is 1115 wide, which still fits on one line of
    // 1310.
    for (int i = 1; i <= 36; ++i) {
        PTDEFF(table, 1, i, "F" + std::to_string(i), "", "A", status);
        ASSERT_STATUS(0, status);
        PTFWID(table, 1, i, 30, 0, status);
        ASSERT_STATUS(0, status);
    }
    PTEREC(table, status);
    ASSERT_STATUS(0, status);
    PTENDT(table, status);
    ASSERT_STATUS(0, status);
    EXPECT_EQ(table_printer_detail::state().tables[static_cast<std::size_t>(table - 1)].width, 36 * 31 - 1);
    PTOPEN("WIDE", table, status);
    ASSERT_STATUS(0, status);
    // The letter is 'A' + i % 26, so field 1 holds B, field 26 holds A and field 36 holds K.
    // Fields 1 and 27 share a letter, but both lie in the same record, so the search for B still
    // finds the one data row.
    for (int i = 1; i <= 36; ++i) PTPUTT(table, 1, i, std::string(30, char('A' + i % 26)), status);
    PTWREC(table, status);
    ASSERT_STATUS(0, status);
    close_all();
    const auto r = read_lines("TABLOX.LIS");
    const std::size_t row = find_record(r, std::string(30, 'B'));
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(r[row].size(), 1115u + 1u);                                // 36 fields of 30 and their separators
    EXPECT_EQ(r[row].substr(r[row].size() - 30), std::string(30, 'K'));  // field 36
    EXPECT_EQ(r[row - 1], " " + std::string(1115, '-'));                 // underline of the whole width
}

// Two record lines on a screen of 79 columns; line 1 keeps its folded lines
// (wrap mode 1), line 2 is moved right (wrap mode 2, the default).
TEST_F(TablePrinterTest, FoldDirectionOfRecordLines) {
    use("SCREEN");
    int table = 0, exists = 0, status = 0;
    PTDEFT("FOLD", 3, table, exists, status);
    PTBREC(table, status);
    PTRECL(table, 2, status);
    ASSERT_STATUS(0, status);
    PTLMOD(table, 1, 1, status);
    ASSERT_STATUS(0, status);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        PTDEFF(table, 1, i + 1, names[i], "", "A", status);
        PTFWID(table, 1, i + 1, 30, 0, status);
        ASSERT_STATUS(0, status);
    }
    PTDEFF(table, 2, 1, "D", "", "A", status);
    PTFWID(table, 2, 1, 20, 0, status);
    PTDEFF(table, 2, 2, "E", "", "A", status);
    PTFWID(table, 2, 2, 20, 0, status);
    PTEREC(table, status);
    ASSERT_STATUS(0, status);
    PTENDT(table, status);
    PTOPEN("FOLD", table, status);
    ASSERT_STATUS(0, status);
    for (int i = 1; i <= 3; ++i) PTPUTT(table, 1, i, std::string(30, char('a' + i - 1)), status);
    PTPUTT(table, 2, 1, std::string(20, 'd'), status);
    PTPUTT(table, 2, 2, std::string(20, 'e'), status);
    PTWREC(table, status);
    ASSERT_STATUS(0, status);
    // Golden lines: line 1 folds after B (C would end in column 92); its
    // continuation starts in column 1.  Line 2 folds after D; both of its output
    // lines are moved right to end in column 61, the widest output line.
    const std::vector<std::string> expected = {
        std::string(30, 'a') + " " + std::string(30, 'b'),
        std::string(30, 'c'),
        std::string(41, ' ') + std::string(20, 'd'),
        std::string(41, ' ') + std::string(20, 'e'),
    };
    EXPECT_EQ(PrintWindow::lines(), expected);
    // The column heading follows the same layout.
    PrintWindow::lines().clear();
    int option = 1;
    PTHEAD(table, option, status);
    const std::vector<std::string> heading = {"A" + std::string(30, ' ') + "B", "C", std::string(41, ' ') + "D",
                                              std::string(41, ' ') + "E", std::string(61, '-')};
    // The underline is 61 long, the width of the widest output line (30 + 1 + 30), not the width
    // of the unfolded record.
    EXPECT_EQ(PrintWindow::lines(), heading);
}

TEST_F(TablePrinterTest, FieldWiderThanTheDevice) {
    use("SCREEN");
    int table = 0, exists = 0, status = 0;
    PTDEFT("HUGE", 3, table, exists, status);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "Small", "", "I", status);
    PTDEFF(table, 1, 2, "Huge", "", "A", status);
    PTFWID(table, 1, 2, 72, 0, status);
    PTDEFF(table, 1, 3, "Other", "", "A", status);
    PTFWID(table, 1, 3, 10, 0, status);
    PTEREC(table, status);
    PTENDT(table, status);
    ASSERT_STATUS(0, status);
    int screen = 0;
    PTADEV("SCREEN", screen, status);
    PTSDEV(screen, 0, 60, status);
    PTOPEN("HUGE", table, status);
    // Folding breaks a line between fields, never inside one, so a field of 72 columns cannot be
    // placed on 60. The definition was accepted, since the width of the device counts only when
    // the table is opened.
    EXPECT_STATUS(90, status);
}

TEST_F(TablePrinterTest, TheOpeningModeWordGivesTheNextTableItsMode) {
    use("SCREEN");
    define_demo();
    struct Case {
        int word, opened, after;
    };
    // 0 and 1 stay as set; 2 and 3 apply once and then turn into the other.
    const std::vector<Case> cases = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Sets the word anew for each case, so nothing is carried over from the case before.
        PTSOMD(c.word);
        int table = 0, status = 0;
        PTOPEN("DEMO", table, status);
        ASSERT_STATUS(0, status);
        // Option 2 reads back the mode the opened table was given. For word 2 the first opening
        // gets 0 and leaves the word at 1, and the second opening then gets 1.
        EXPECT_EQ(PTGOPT(table, 2, status), c.opened);
        EXPECT_STATUS(0, status);
        EXPECT_EQ(PTGOMD(), c.after);
        PTOPEN("DEMO", table, status);
        EXPECT_EQ(PTGOPT(table, 2, status), c.after) << "the next opening reads the word as it was left";
    }
    int status = 0;
    // Option 4 is refused, and so is a table number that was never defined. Both give -1 with
    // status 15.
    EXPECT_EQ(PTGOPT(demo_, 4, status), -1);
    EXPECT_STATUS(15, status);
    EXPECT_EQ(PTGOPT(demo_ + 1, 1, status), -1);
    EXPECT_STATUS(15, status);
}

// There are five table slots. T6 goes to slot 1 and T7 to slot 2, replacing the tables there. T8
// would be next in slot 3, but deleting T4 has freed slot 4, and a free slot goes before replacing
// a table. Each definition is finished with PTENDT, because a second one cannot be opened while
// the first is under way.
TEST_F(TablePrinterTest, DefinitionStatuses) {
    int table = 0, exists = 0, status = 0;
    // Slot cycling after five tables.
    for (int i = 1; i <= 5; ++i) {
        PTDEFT("T" + std::to_string(i), 3, table, exists, status);
        ASSERT_STATUS(0, status);
        EXPECT_EQ(table, i);
        PTBREC(table, status);
        PTDEFF(table, 1, 1, "X", "", "I", status);
        PTEREC(table, status);
        PTENDT(table, status);
        ASSERT_STATUS(0, status);
    }
    PTDEFT("T6", 3, table, exists, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(table, 1);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "X", "", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    PTDEFT("T7", 3, table, exists, status);
    EXPECT_EQ(table, 2);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "X", "", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    PTDELT("T4", status);
    EXPECT_STATUS(0, status);
    PTDEFT("T8", 3, table, exists, status);
    EXPECT_EQ(table, 4);  // the deleted slot goes to the next new name
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "X", "", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    ASSERT_STATUS(0, status);
    // An existing name: no definition opened.
    PTDEFT("T6", 3, table, exists, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(exists, -1);
    EXPECT_EQ(table, 1);
    // No definition is open at this point, although the table exists, so a title is refused with
    // status 8.
    PTTITL(table, "title", status);
    EXPECT_STATUS(8, status);
    PTDELT("NONE", status);
    EXPECT_STATUS(121, status);
    // Slot 3 still holds T3. Slot 4 is empty once T8 is deleted, so the same call there gives 15.
    PTSOPT(3, 5, status);
    EXPECT_STATUS(0, status);
    PTDELT("T8", status);
    PTSOPT(4, 5, status);
    EXPECT_STATUS(15, status);
}

// A single chain of calls on one table: each call meets the state the earlier ones left, so the
// order of the steps is part of the test. The refused calls must leave the definition untouched,
// or a later step would show another status. The statuses are gathered and compared at once, so a
// failure shows the whole sequence.
TEST_F(TablePrinterTest, FieldAndTitleStatuses) {
    int table = 0, exists = 0, status = 0;
    struct Case {
        const char* what;
        int expected;
    };
    std::vector<std::pair<std::string, int>> results;
    PTDEFT("", 3, table, exists, status);
    results.push_back({"empty name", status});
    PTDEFT("ELEVENCHARS", 3, table, exists, status);
    results.push_back({"long name", status});
    PTDEFT("    ", 3, table, exists, status);
    results.push_back({"blank name", status});
    PTDEFT("K", 5, table, exists, status);
    results.push_back({"kind", status});
    PTDEFT("CHECKS", 3, table, exists, status);
    results.push_back({"define", status});
    // Passes exists for the table number too, so that table keeps the number of CHECKS for the
    // steps that follow.
    PTDEFT("OTHER", 3, exists, exists, status);
    results.push_back({"second definition", status});
    PTTITL(table + 1, "x", status);
    results.push_back({"not current", status});
    PTTITL(table, "", status);
    results.push_back({"empty title", status});
    PTTITL(table, "   ", status);
    results.push_back({"blank title", status});
    // One character more than the 1310 allowed.
    PTTITL(table, std::string(1311, 't'), status);
    results.push_back({"title 1311", status});
    // 262 is 2 * 131, so the title fills exactly two text slots, which is checked at the end.
    PTTITL(table, std::string(262, 't'), status);
    results.push_back({"title 262", status});
    PTDEFF(table, 1, 1, "X", "", "I", status);
    results.push_back({"field before record", status});
    PTBREC(table, status);
    results.push_back({"record", status});
    PTBREC(table, status);
    results.push_back({"record again", status});
    PTRECL(table, 9, status);
    results.push_back({"nine lines", status});
    PTLMOD(table, 1, 3, status);
    results.push_back({"wrap mode 3", status});
    PTLMOD(table, 2, 1, status);
    results.push_back({"wrap line 2", status});
    PTDEFF(table, 2, 1, "X", "", "I", status);
    results.push_back({"line 2", status});
    PTDEFF(table, 1, 37, "X", "", "I", status);
    results.push_back({"sequence 37", status});
    PTDEFF(table, 1, 0, "X", "", "I", status);
    results.push_back({"sequence 0", status});
    PTDEFF(table, 1, 1, "X", "", "Q", status);
    results.push_back({"type Q", status});
    PTDEFF(table, 1, 1, std::string(61, 'n'), "", "I", status);
    results.push_back({"name 61", status});
    PTDEFF(table, 1, 1, "X", std::string(1311, 'e'), "I", status);
    results.push_back({"explanation 1311", status});
    PTDEFF(table, 1, 1, "X", "", "I", status);
    results.push_back({"field 1", status});
    // The next field must be numbered one above the last: after 1 a 3 is too high (43), and after
    // 2 a 1 is too low (42).
    PTDEFF(table, 1, 3, "Y", "", "F", status);
    results.push_back({"sequence 3 after 1", status});
    PTDEFF(table, 1, 2, "Y", "", "F", status);
    results.push_back({"field 2", status});
    PTDEFF(table, 1, 1, "Z", "", "A", status);
    results.push_back({"sequence 1 after 2", status});
    PTFWID(table, 1, 3, 5, 0, status);
    results.push_back({"width of missing field", status});
    PTFWID(table, 1, 1, 21, 0, status);
    results.push_back({"integer width 21", status});
    // Five decimals and the point use up all six columns and leave none for a digit before the
    // point.
    PTFWID(table, 1, 2, 6, 5, status);
    results.push_back({"F6.5", status});
    PTFWID(table, 1, 2, 2, 0, status);
    results.push_back({"F2.0", status});
    PTFWID(table, 1, 2, 6, 2, status);
    results.push_back({"F6.2", status});
    // The arguments are line and sequence of the field, the relation code, then line and sequence
    // of the field it refers to. The cases cover a first field with nothing before it, a code out
    // of range, a reference to a field not yet defined and a reference within the same line.
    PTFREL(table, 1, 1, 3, 1, 2, status);
    results.push_back({"relation of the first field", status});
    PTFREL(table, 1, 2, 6, 1, 1, status);
    results.push_back({"relation 6", status});
    PTFREL(table, 1, 2, 5, 1, 3, status);
    results.push_back({"relation 5 to the next", status});
    PTFREL(table, 1, 2, 1, 1, 1, status);
    results.push_back({"relation on the same line", status});
    // The refusal does not end the definition: PTEREC and a second PTENDT succeed right after it.
    PTENDT(table, status);
    results.push_back({"end table with record open", status});
    PTEREC(table, status);
    results.push_back({"end record", status});
    PTENDT(table, status);
    results.push_back({"end table", status});
    PTOPEN("MISSING", table, status);
    results.push_back({"open missing", status});
    const std::vector<std::pair<std::string, int>> expected = {
        {"empty name", 4},
        {"long name", 4},
        {"blank name", 6},
        {"kind", 5},
        {"define", 0},
        {"second definition", 7},
        {"not current", 17},
        {"empty title", 6},
        {"blank title", 87},
        {"title 1311", 10},
        {"title 262", 0},
        {"field before record", 35},
        {"record", 0},
        {"record again", 28},
        {"nine lines", 30},
        {"wrap mode 3", 36},
        {"wrap line 2", 37},
        {"line 2", 39},
        {"sequence 37", 40},
        {"sequence 0", 41},
        {"type Q", 26},
        {"name 61", 47},
        {"explanation 1311", 53},
        {"field 1", 0},
        {"sequence 3 after 1", 43},
        {"field 2", 0},
        {"sequence 1 after 2", 42},
        {"width of missing field", 45},
        {"integer width 21", 31},
        {"F6.5", 67},
        {"F2.0", 33},
        {"F6.2", 0},
        {"relation of the first field", 66},
        {"relation 6", 54},
        {"relation 5 to the next", 61},
        {"relation on the same line", 59},
        {"end table with record open", 74},
        {"end record", 0},
        {"end table", 0},
        {"open missing", 88},
    };
    EXPECT_EQ(results, expected);
    // The title of 262 characters took two text slots.
    const auto& s = table_printer_detail::state();
    // Only the accepted title took slots. The titles and the explanation that were refused left
    // none behind, and empty explanations need none.
    EXPECT_EQ(s.texts_high, 2);
    // Slot 1 points to slot 2, which holds the rest of the same title.
    EXPECT_EQ(s.text_next[1], 2);
}

// Long texts are cut into pieces of 131 characters, one to a slot, with the slots chained. The
// test makes sure a blank piece in the middle is not taken for the end of a text, and that a
// deleted table gives its slots back.
TEST_F(TablePrinterTest, TextSlotsAreReusedAndBlankPiecesKept) {
    int table = 0, exists = 0, status = 0;
    PTDEFT("TEXTS", 3, table, exists, status);
    // A title whose second piece is all blanks keeps all three pieces.
    const std::string title = std::string(131, 'a') + std::string(131, ' ') + "end";
    PTTITL(table, title, status);
    ASSERT_STATUS(0, status);
    PTTITL(table, "second", status);
    ASSERT_STATUS(0, status);
    const auto& s = table_printer_detail::state();
    // Three slots for the 265-character title (131 + 131 + 3) and one for "second".
    EXPECT_EQ(s.texts_high, 4);
    EXPECT_EQ(table_printer_detail::chain_text(s.tables[0].titles[0]), title);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "X", "explained", "I", status);
    PTEREC(table, status);
    PTENDT(table, status);
    PTDELT("TEXTS", status);
    ASSERT_STATUS(0, status);
    // Deleting the table frees its slots: the next table takes the lowest ones.
    PTDEFT("AGAIN", 3, table, exists, status);
    PTTITL(table, "reuse", status);
    EXPECT_EQ(s.tables[static_cast<std::size_t>(table - 1)].titles[0], 1);
    // The explanation of field X had taken slot 5. The highest slot in use is not lowered by the
    // deletion, though the new title went back to slot 1.
    EXPECT_EQ(s.texts_high, 5);
}

TEST_F(TablePrinterTest, FieldPlacementInTheColumns) {
    int table = 0, exists = 0, status = 0;
    PTDEFT("PLACE", 3, table, exists, status);
    PTBREC(table, status);
    PTRECL(table, 2, status);
    PTDEFF(table, 1, 1, "Fatigue load", "", "A", status);
    PTFWID(table, 1, 1, 4, 0, status);
    PTDEFF(table, 1, 2, "Two", "", "I", status);
    PTDEFF(table, 1, 3, "Three", "", "I", status);
    PTDEFF(table, 2, 1, "Fatigue load", "", "A", status);
    PTFWID(table, 2, 1, 4, 0, status);
    PTFREL(table, 2, 1, 2, 1, 1, status);
    ASSERT_STATUS(0, status);
    PTDEFF(table, 2, 2, "Last", "", "I", status);
    PTEREC(table, status);
    ASSERT_STATUS(0, status);
    const auto& s = table_printer_detail::state();
    const auto& t = s.tables[static_cast<std::size_t>(table - 1)];
    // Looks up the slot of a field by line and sequence and reads one of its attributes through
    // PTGFPR. In the checks below attribute 9 is the column where the name part begins, 8 the
    // column where the value begins and 4 the value width.
    auto attribute = [&](int line, int seq, int a) {
        return PTGFPR(table, t.fields[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(seq - 1)], a);
    };
    // Line 1: "Fatigue load" A4 occupies 12 columns, its value 8 to the right.
    EXPECT_EQ(attribute(1, 1, 9), 1);
    // The name is 12 wide and the value 4, so a right-adjusted value starts 12 - 4 = 8 columns
    // after column 1.
    EXPECT_EQ(attribute(1, 1, 8), 9);
    // Line 2 (two fields) sits under fields 2 and 3 of line 1.
    EXPECT_EQ(attribute(1, 2, 9), 16);  // centred in its column of 12
    EXPECT_EQ(attribute(2, 1, 9), 14);
    // Column 14 plus (12 - 4) / 2 = 4.
    EXPECT_EQ(attribute(2, 1, 8), 18);  // relation code 2: half the difference
    EXPECT_EQ(attribute(1, 3, 9), 27);
    EXPECT_EQ(attribute(2, 2, 9), 27);
    EXPECT_EQ(attribute(1, 2, 4), 8);  // the predefined integer width was stored
    // The last column starts at 27, after the one from 14 to 25 and a separator, and its 8 columns
    // end at 34.
    EXPECT_EQ(t.width, 34);
}

TEST_F(TablePrinterTest, PutRoutineLimitsAndStatuses) {
    use("FILE");
    int table = 0, exists = 0, status = 0;
    PTDEFT("PUTS", 3, table, exists, status);
    PTBREC(table, status);
    PTDEFF(table, 1, 1, "I3", "", "I", status);
    PTFWID(table, 1, 1, 3, 0, status);
    PTDEFF(table, 1, 2, "F62", "", "F", status);
    PTFWID(table, 1, 2, 6, 2, status);
    PTDEFF(table, 1, 3, "E103", "", "E", status);
    PTFWID(table, 1, 3, 10, 3, status);
    PTDEFF(table, 1, 4, "A4", "", "A", status);
    PTFWID(table, 1, 4, 4, 0, status);
    PTDEFF(table, 1, 5, "I1", "", "I", status);
    PTFWID(table, 1, 5, 1, 0, status);
    PTEREC(table, status);
    PTENDT(table, status);
    ASSERT_STATUS(0, status);
    PTPUTI(table, 1, 1, 5, status);
    // A finished definition is not enough: values can be put only into a table that PTOPEN has
    // made active.
    EXPECT_STATUS(101, status);  // not active yet
    PTOPEN("PUTS", table, status);
    ASSERT_STATUS(0, status);
    const auto& a = table_printer_detail::state().active;
    // Cuts the text of a field out of the output buffer. Start columns count from 1, and the full
    // width is taken, so padding blanks are part of the comparison.
    auto field_text = [&](int sequence) {
        const auto& f = a.lines[0].fields[static_cast<std::size_t>(sequence - 1)];
        return a.buffers[0].substr(static_cast<std::size_t>(f.start - 1), static_cast<std::size_t>(f.width));
    };
    struct IntCase {
        int sequence, value;
        const char* shown;
    } ints[] = {{1, 999, "999"}, {1, 1000, "***"}, {1, -99, "-99"}, {1, -100, "***"},
                {5, 0, "0"},     {5, 10, "*"},     {5, -1, "*"},    {1, -2147483647 - 1, "***"}};
    // A value that does not fit turns the field into stars and the status stays 0. The sign takes
    // a column: -99 fits I3, -100 does not, and I1 cannot hold -1. The smallest int is written as
    // -2147483647 - 1 because 2147483648 itself is too large for an int.
    for (const auto& c : ints) {
        PTPUTI(table, 1, c.sequence, c.value, status);
        EXPECT_STATUS(0, status);
        EXPECT_EQ(field_text(c.sequence), c.shown) << c.value;
    }
    struct RealCase {
        int sequence;
        float value;
        const char* shown;
    } reals[] = {{2, 999.99f, "999.99"},    {2, 1000.0f, "******"},      {2, -99.99f, "-99.99"},
                 {2, -100.0f, "******"},    {3, 1234.56f, " 1.235E+03"}, {3, -0.5f, "-5.000E-01"},
                 {3, 3.0e20f, " 3.000E+20"}};
    // In F6.2 the limits are 999.99 and -99.99, both six characters long. In E10.3 the number
    // -5.000E-01 uses all ten columns, while a positive one leaves the sign column blank.
    for (const auto& c : reals) {
        PTPUTR(table, 1, c.sequence, c.value, status);
        EXPECT_STATUS(0, status);
        EXPECT_EQ(field_text(c.sequence), c.shown) << c.value;
    }
    // One exponent digit: magnitudes above 10^10 do not fit.
    auto& fields = table_printer_detail::state().field;
    // Sets the number of exponent digits straight in the field table, at attribute 7 of the third
    // field. With one digit 2.0e10 cannot be written and gives stars, while 5.0e9 gives
    // "5.000E+9", right-adjusted in ten columns.
    fields[static_cast<std::size_t>(a.lines[0].fields[2].slot)][7] = 1;
    PTPUTR(table, 1, 3, 2.0e10f, status);
    EXPECT_EQ(field_text(3), "**********");
    PTPUTR(table, 1, 3, 5.0e9f, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(field_text(3), "  5.000E+9");
    // Wrong field types.
    PTPUTI(table, 1, 2, 1, status);
    EXPECT_STATUS(107, status);
    PTPUTR(table, 1, 1, 1.0f, status);
    EXPECT_STATUS(113, status);
    PTPUTT(table, 1, 1, "x", status);
    EXPECT_STATUS(114, status);
    PTPUTT(table, 2, 1, "x", status);
    EXPECT_STATUS(39, status);
    PTPUTT(table, 1, 6, "x", status);
    EXPECT_STATUS(45, status);
    PTPUTT(table, 1, 4, "", status);  // empty text: nothing, status 0
    EXPECT_STATUS(0, status);
    PTPUTT(table, 1, 4, "ABCDEFG", status);
    EXPECT_EQ(field_text(4), "ABCD");
    PTPUTT(table, 1, 4, "XY", status);
    // A short text is padded to the field width, so nothing of the earlier "ABCD" remains behind
    // it.
    EXPECT_EQ(field_text(4), "XY  ");
    // Adjustment: 3 behaves as 1 and is written back; 2 runs on over later fields.
    int adjustment = 3;
    PTPUTA(table, 1, 4, "PQRSTUVWXYZ", adjustment, status);
    EXPECT_STATUS(0, status);
    // The adjustment is passed by reference and corrected in place, so it has to be set again
    // before a call that wants another mode.
    EXPECT_EQ(adjustment, 1);
    EXPECT_EQ(field_text(4), "PQRS");
    // Still the star from the last integer case, -1 in I1.
    EXPECT_EQ(field_text(5), "*");  // the next field is untouched
    adjustment = 2;
    PTPUTA(table, 1, 4, "PQRSTUVWXYZ", adjustment, status);
    const auto& f4 = a.lines[0].fields[3];
    EXPECT_EQ(a.buffers[0].substr(static_cast<std::size_t>(f4.start - 1), 11), "PQRSTUV" + std::string(4, ' '));
    // The field starts in column 23 and the record is 29 wide: the two-letter name "I1" makes the
    // last column 2 wide. That leaves room for seven of the eleven characters, "PQRSTUV".
    EXPECT_EQ(a.lines[0].end_column, f4.start + 6);  // cut at the end of the output line
    adjustment = 1;
    PTPUTA(table, 1, 4, "   ", adjustment, status);
    EXPECT_STATUS(0, status);
}

TEST_F(TablePrinterTest, DeviceStatuses) {
    int number = 0, status = 0;
    PTDDEV("FILE", 7, 0, number, status);
    EXPECT_STATUS(95, status);
    // The number of the existing device is returned along with the status.
    EXPECT_EQ(number, file_);
    PTDDEV("", 7, 0, number, status);
    EXPECT_STATUS(92, status);
    PTDDEV("ELEVENCHARS", 7, 0, number, status);
    EXPECT_STATUS(93, status);
    PTDDEV("   ", 7, 0, number, status);
    EXPECT_STATUS(94, status);
    PTDDEV("BAD", 7, 3, number, status);
    EXPECT_STATUS(62, status);
    PTDDEV("D4", 7, 0, number, status);
    EXPECT_STATUS(0, status);
    PTDDEV("D5", 8, 2, number, status);
    EXPECT_STATUS(0, status);
    // Five devices are the limit: three from SetUp plus D4 and D5.
    PTDDEV("D6", 9, 0, number, status);
    EXPECT_STATUS(1, status);
    PTADEV("NOWHERE", number, status);
    EXPECT_STATUS(89, status);
    PTSDEV(6, 10, 10, status);
    EXPECT_STATUS(2, status);
    PTFDEV("SCREEN", "", "x", status);
    EXPECT_STATUS(118, status);
    PTFDEV("FILE", "", "   ", status);
    EXPECT_STATUS(117, status);
    PTFDEV("NOWHERE", "", "x", status);
    EXPECT_STATUS(89, status);
    // Leading blanks of folder and name are dropped, and the extension .csv follows from D5 being
    // a semicolon file. The name is stored padded with blanks, hence the blank after "results".
    PTFDEV("D5", "  []", "  results", status);
    EXPECT_STATUS(0, status);
    const auto& d5 = table_printer_detail::state().devices[4];
    EXPECT_EQ(d5.extension, ".csv");
    EXPECT_EQ(d5.file.substr(0, 8), "results ");
    int unit = 0;
    PTDUNI("CSVFILE", unit, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(unit, 4);
    PTDUNI("NOWHERE", unit, status);
    EXPECT_STATUS(125, status);
    PTDUNI("", unit, status);
    EXPECT_STATUS(92, status);
    // Clears the device list, so even FILE is unknown afterwards. Tables can still be defined, but
    // PTOPEN has no device to print on and answers 116.
    PTINIT(9, status);
    PTDUNI("FILE", unit, status);
    EXPECT_STATUS(126, status);
    int table = 0;
    define_demo();
    PTOPEN("DEMO", table, status);
    EXPECT_STATUS(116, status);
}

TEST_F(TablePrinterTest, StatusTexts) {
    EXPECT_EQ(status_text(-8), "PTPEND has not been called since last output of data");
    EXPECT_EQ(status_text(1), "Number of logical devices req. exceed number of available");
    EXPECT_EQ(status_text(126), "No logical device names exist");
    EXPECT_EQ(status_text(48), "");
    // There is no text for 0, the status of success. The number is right-adjusted in ten columns.
    EXPECT_EQ(status_text(0), "MESSAGE OUT OF RANGE, REQUESTED NR =         0");
    EXPECT_EQ(status_text(127), "MESSAGE OUT OF RANGE, REQUESTED NR =       127");
    EXPECT_EQ(status_text(-10), "MESSAGE OUT OF RANGE, REQUESTED NR =       -10");
    std::string short_text(10, '?');
    // The string keeps its length of 10 and the text is cut to fit.
    PTPFTX(88, short_text);
    EXPECT_EQ(short_text, "Specified ");
    // The table: -9..-1 and 1..126, at most 60 characters, exactly four blank.
    const auto texts = table_print_status_texts();
    ASSERT_EQ(texts.size(), 135u);
    std::vector<int> blank;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_LE(texts[i].size(), 60u) << i;
        // Turns an index into its status, leaving out 0: index 0 is -9, index 8 is -1 and index 9
        // is 1. The nine negative and 126 positive statuses make up the 135 texts.
        const int status = i < 9 ? static_cast<int>(i) - 9 : static_cast<int>(i) - 8;
        if (texts[i].empty()) blank.push_back(status);
    }
    EXPECT_EQ(blank, (std::vector<int>{48, 50, 51, 52}));
    EXPECT_EQ(texts[0], "TABLOX module ERROR detected in routine PTPFTX");  // -9
    EXPECT_EQ(texts[8], "Data base application is not implemented.");       // -1
}

// Leaves DEMO open on the 79-column screen. PTWTXT works on the open table and answers 101 for
// another number; the fields of DEMO play no part in the wrapped texts.
class WrappedTextTest : public TablePrinterTest {
protected:
    void SetUp() override {
        TablePrinterTest::SetUp();
        use("SCREEN");
        define_demo();
        int status = 0;
        PTOPEN("DEMO", table_, status);
        ASSERT_STATUS(0, status);
    }
    int table_ = 0;
};

TEST_F(WrappedTextTest, MarkupAndWrapping) {
    int indent = 0, status = 0;
    // The markup is taken out of the text: .BR. starts a new line, and .sp. also leaves an empty
    // line between the two parts.
    PTWTXT(table_, "", "first.BR.second", indent, 1, 0, status);
    EXPECT_STATUS(0, status);
    PTWTXT(table_, "", "alpha.sp.beta", indent, 1, 0, status);
    EXPECT_STATUS(0, status);
    // With the label the line is 75 characters long up to "thirteen". Adding " fourteen" would
    // make 84, more than 79, so the word moves to a second line, which starts in column 1 without
    // the label.
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    PTWTXT(table_, "LBL", words, indent, 1, 0, status);
    EXPECT_STATUS(0, status);
    // Text column 71 is limited to half the width (39); a line holds 41 characters.
    PTWTXT(table_, "", std::string(35, 'a') + " well-known fatigue", indent, 71, 0, status);
    // The text starts in column 39, leaving 79 - 38 = 41 characters. 35 letters, a blank and
    // "well-" fill them exactly, so the line can be broken at the hyphen.
    EXPECT_STATUS(0, status);
    const std::vector<std::string> expected = {
        "first",
        "second",
        "alpha",
        "",
        "beta",
        "LBL one two three four five six seven eight nine ten eleven twelve thirteen",
        "fourteen",
        std::string(38, ' ') + std::string(35, 'a') + " well-",
        std::string(38, ' ') + "known fatigue",
    };
    EXPECT_EQ(PrintWindow::lines(), expected);
}

TEST_F(WrappedTextTest, LabelAndTextColumn) {
    // A negative indent is not refused but set to 0 and handed back.
    int indent = -3, status = 0;
    const std::string text(150, 'w');
    std::string spaced;
    // Words of eight letters and a blank. From column 10 a line has room for 70 characters; seven
    // words need 62 and eight would need 71, so the text must wrap.
    for (int i = 0; i < 20; ++i) spaced += "abcdefgh ";
    PTWTXT(table_, "NAME", spaced, indent, 10, 0, status);
    EXPECT_STATUS(0, status);
    EXPECT_EQ(indent, 0);
    const auto& lines = PrintWindow::lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 13), "NAME     abcd");
    // Later lines begin with nine blanks in place of the label, so the text stays in column 10,
    // and a line starts with a whole word.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 10), "         a") << i;
    for (const auto& line : lines) EXPECT_LE(line.size(), 79u);
}

TEST_F(WrappedTextTest, Failures) {
    int indent = 0, status = 0;
    // A word of 100 letters without a break cannot fit on a line of 79. The words before it have
    // already been written when the failure is found.
    PTWTXT(table_, "", "short " + std::string(100, 'x'), indent, 1, 0, status);
    EXPECT_STATUS(103, status);
    EXPECT_EQ(PrintWindow::lines(), (std::vector<std::string>{"short"}));  // lines before the failure
    indent = 40;
    PTWTXT(table_, "", "text", indent, 1, 0, status);
    EXPECT_STATUS(104, status);
    // Still the line from the first call: a refused indent writes nothing.
    EXPECT_EQ(PrintWindow::lines().size(), 1u);
    indent = 0;
    // The label alone, at 80 characters, is wider than the screen.
    PTWTXT(table_, std::string(80, 'L'), "text", indent, 1, 0, status);
    EXPECT_STATUS(102, status);
    PTWTXT(table_ + 1, "", "text", indent, 1, 0, status);
    EXPECT_STATUS(101, status);
}

TEST_F(TablePrinterTest, DumpWritesTheStateWithItsLabels) {
    define_demo();
    // No table has to be open: the dump shows the definitions and devices as they stand. The
    // device line repeats what SetUp gave, unit 4 and kind 0, with the default 131 columns and 60
    // lines.
    PTDUMP();
    const auto r = read_lines("PTDUMP.DMP");
    ASSERT_FALSE(r.empty());
    const std::string expected_labels[] = {
        " Number of tables                          :       1",
        " Number of defined logical devices         :       3",
        " Number of lines in program heading print  :       2",
        " The following devices have been defined:",
        "     Device  1:   0   4   0 131  60",
        "Wrap mode for lines (l/r):  2",
        " The following table names have been specified:",
        "     DEMO",
        "     Element",
        " The following text strings have been specified:",
    };
    for (const auto& label : expected_labels) EXPECT_NE(find_record(r, label), std::string::npos) << label;
    EXPECT_NE(find_record(r, "Stress range in MPa"), std::string::npos);
}

using TablePrinterDeathTest = TablePrinterTest;

// A bad field slot ends the program with exit code 1 instead of returning a status. The calls are
// tried just above the range and at 0, as slots count from 1.
TEST_F(TablePrinterDeathTest, FieldSlotOutOfRangeEndsTheProgram) {
    // In this style the child process is forked from the running test, so it has the DEMO table
    // and the current folder without setting them up again.
    GTEST_FLAG_SET(death_test_style, "fast");
    define_demo();
    // EXPECT_EXIT compares only what the child writes to stderr, so standard output is sent there.
    // The (.|\n)* lets the routine name and the message stand on different lines.
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(PTGFPR(demo_, 201, 4)), testing::ExitedWithCode(1),
                "SUBROUTINE: PTGFPR(.|\n)*Pointer to ITFLD is out of range 201");
    EXPECT_EXIT(KALBRO_STDOUT_TO_STDERR(PTGFPR(demo_, 0, 4)), testing::ExitedWithCode(1),
                "Pointer to ITFLD is out of range 0");
    // The dump was written by the child process before it ended. Its memory is gone, but the file
    // remains in the shared folder, and nothing in this process calls PTDUMP.
    EXPECT_TRUE(std::filesystem::exists("PTDUMP.DMP"));
}

}  // namespace
}  // namespace kalbro::support
