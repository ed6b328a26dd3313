/*
 * Checks that printed lines are captured into pages and that the page viewer answers its prompt
 * correctly. AIPRLN writes a line to standard output and keeps it in Printing(); KxPrintView then
 * asks about the current page and reads answers until one continues or ends the printing. The
 * tests supply those answers through a temporary file and compare the whole dialogue, prompts
 * included. The last test has the table printer do the printing, so the viewer is reached from
 * inside it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "support/unit_io.h"
#include "ui/session/print_view.h"
#include "ui_test_helpers.h"

namespace kalbro::ui {
namespace {

constexpr const char* kPrompt1 = "End of page 1. Give print option? /CONTINUE-PRINT/ ";

class PrintViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ResetUi replaces the whole print state, so printing is started and the terminal flag set
        // after it.
        testing::ResetUi();
        KxPrintStart("KALBRO", 0);
        // The viewer's questions as at a terminal; the answers come from the scripted input.
        Printing().atTerminal = true;
    }
    void TearDown() override {
        if (input_ != nullptr) std::fclose(input_);
        // The print state outlives the test and must not keep a pointer to the closed file.
        Printing().input = nullptr;
    }
    // Scripted answers on the viewer's input.
    void Answers(const std::string& text) {
        // A new script replaces the one before. The file must be rewound, since writing leaves its
        // position at the end, where the viewer would find no answers.
        if (input_ != nullptr) std::fclose(input_);
        input_ = std::tmpfile();
        std::fputs(text.c_str(), input_);
        std::rewind(input_);
        Printing().input = input_;
    }
    // Returns the dialogue as printed. The result is 1 when printing goes on and 2 when it is to
    // stop.
    std::string View(int& result) {
        ::testing::internal::CaptureStdout();
        result = KxPrintView();
        return ::testing::internal::GetCapturedStdout();
    }
    void PrintLines(const std::vector<std::string>& lines) {
        ::testing::internal::CaptureStdout();
        // The three blanks added to each line must be gone again in whatever the viewer reprints.
        for (const auto& l : lines) AIPRLN(l + "   ");
        ::testing::internal::GetCapturedStdout();
    }
    std::FILE* input_ = nullptr;
};

TEST_F(PrintViewTest, PrintedLinesGoToStandardOutputTrimmed) {
    ::testing::internal::CaptureStdout();
    AIPRLN("first   ");
    // Tabs, carriage returns and newlines at the end are trimmed like blanks, and one newline is
    // written per line.
    AIPRLN("second\t \r\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "first\nsecond\n");
    ASSERT_EQ(Printing().pages.size(), 1u);
    EXPECT_EQ(Printing().lines, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(WiPrintText("x"), 0);  // no print window
    EXPECT_EQ(WiPrintPoll(), 0);
    EXPECT_EQ(WiPrintReset(), 1);
}

TEST_F(PrintViewTest, FirstPageOffersNoFirstAndAnEmptyLineContinues) {
    PrintLines({"a", "b"});
    // On page 1 there is no earlier page, so FIRST is not understood and the question comes again.
    // The empty line after it takes the default, CONTINUE-PRINT.
    Answers("FIRST\n\n");
    int result = 0;
    std::string out = View(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out, std::string(kPrompt1) + "Cannot understand: FIRST\n" + kPrompt1);
    EXPECT_EQ(Printing().pages.size(), 2u);  // continuing starts a new page
}

TEST_F(PrintViewTest, PageNumberWarningAndReprint) {
    PrintLines({"a", "b"});
    // With one page, 0 and 7 are out of range and give a warning. "this" and 1 both reprint page
    // 1, and END stops with 2. Five answers make five prompts.
    Answers("0\n7\nthis\n1\nEND\n");
    int result = 0;
    std::string out = View(result);
    EXPECT_EQ(result, 2);
    std::string warning = "Please specify a valid page number from 1 to 1\n";
    EXPECT_EQ(out, std::string(kPrompt1) + warning + kPrompt1 + warning + kPrompt1 + "a\nb\n" + kPrompt1 + "a\nb\n" +
                       kPrompt1);
}

TEST_F(PrintViewTest, ClosedInputContinuesAndReturns) {
    PrintLines({"a"});
    // The end of input counts as continuing, and a newline closes the prompt line. Asking again
    // would never end.
    Answers("");
    int result = 0;
    std::string out = View(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out, std::string(kPrompt1) + "\n");
}

TEST_F(PrintViewTest, PagingBackAndForth) {
    PrintLines({"p1-a", "p1-b"});
    Answers("\n");
    int result = 0;
    View(result);
    PrintLines({"p2-a"});
    // The answers go to page 1, on to 2, back to 1 and to the last page, 2, before ".." stops. The
    // prompt gives the number of pages printed only while an earlier page than the last is shown.
    Answers("1\nNEXT\nprev\nL\n..\n");
    std::string out = View(result);
    EXPECT_EQ(result, 2);
    std::string p2 = "End of page 2. Give print option? /CONTINUE-PRINT/ ";
    std::string p1 = "End of page 1 (2 pages printed). Give print option? /CONTINUE-PRINT/ ";
    EXPECT_EQ(out, p2 + "p1-a\np1-b\n" + p1 + "p2-a\n" + p2 + "p1-a\np1-b\n" + p1 + "p2-a\n" + p2);
}

TEST_F(PrintViewTest, HelpAndRefusals) {
    PrintLines({"a"});
    Answers("?\nC??\n# PRINT\n% note\n$ a=1 $\n! ls\n\n");
    int result = 0;
    std::string out = View(result);
    EXPECT_EQ(result, 1);
    EXPECT_NE(out.find("     THIS-PRINTED-PAGE   CONTINUE-PRINT      END              \n"
                       "     <PAGE NUMBER>       \n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("CONTINUE-PRINT         Continue printing another page.\n"), std::string::npos);
    EXPECT_EQ(out.find("END                    Abort the printing."), std::string::npos);
    EXPECT_NE(out.find("You cannot insert a command \n"), std::string::npos);
    EXPECT_NE(out.find("Comments mode cannot be used \n"), std::string::npos);
    EXPECT_NE(out.find("Programming mode cannot be used \n"), std::string::npos);
    EXPECT_NE(out.find("! ls cannot be used with \n"), std::string::npos);
}

TEST_F(PrintViewTest, NothingCapturedOrInterrupted) {
    int result = 0;
    EXPECT_EQ(View(result), "");
    EXPECT_EQ(result, 1);
    PrintLines({"a"});
    // An interrupted print returns 2 without a question, although a page is there to show. With
    // nothing captured the result is 1.
    Printing().interrupted = true;
    EXPECT_EQ(View(result), "");
    EXPECT_EQ(result, 2);
    Printing().interrupted = false;
    KxPrintReset();
    EXPECT_TRUE(Printing().pages.empty());
}

// Without a terminal at both ends the viewer prints through: no question, no answer read.
TEST_F(PrintViewTest, NoQuestionWithoutTerminals) {
    PrintLines({"a", "b"});
    Printing().atTerminal = false;
    Answers("END\n");
    int result = 0;
    EXPECT_EQ(View(result), "");
    EXPECT_EQ(result, 1);
    // Reading the first letter of the script shows that the viewer took nothing from it.
    EXPECT_EQ(std::fgetc(input_), 'E');  // the answer is still unread
}

// A table printed on the screen device reaches standard output line by line and the viewer
// reprints the captured page.
TEST_F(PrintViewTest, TablePrinterScreenOutputIsCapturedAndReprinted) {
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(testing::TempDir());
    support::UnitLayerReset();
    int status = 0, device = 0, table = 0, exists = 0;
    support::PSSETU();
    support::PTINIT(9, status);
    ASSERT_EQ(status, 0);
    support::PTPRID("KALBRO", "KALBRO", "Postprocessor", "4.1-02", "", "", "31-DEC-2026", 0, {}, status);
    support::PTDDEV("SCREEN", 6, 1, device, status);
    ASSERT_EQ(status, 0);
    support::PTADEV("SCREEN", device, status);
    support::PTBEGN();
    support::PTDEFT("VIEW", 3, table, exists, status);
    support::PTTITL(table, "Check points", status);
    support::PTBREC(table, status);
    support::PTDEFF(table, 1, 1, "Point", "Check point number", "I", status);
    support::PTFWID(table, 1, 1, 8, 0, status);
    support::PTDEFF(table, 1, 2, "Name", "Name of the point", "A", status);
    support::PTFWID(table, 1, 2, 12, 0, status);
    support::PTEREC(table, status);
    support::PTENDT(table, status);
    ASSERT_EQ(status, 0);

    // The first answer reprints page 1 and the empty one continues. The script is then at its end,
    // which continues as well, so a later page cannot hold up the test.
    Answers("THIS\n\n");
    ::testing::internal::CaptureStdout();
    support::PTOPEN("VIEW", table, status);
    // A failed call or a stop requested in the viewer ends the table early.
    for (int row = 1; row <= 30 && status == 0; ++row) {
        support::PTPUTI(table, 1, 1, row, status);
        support::PTPUTT(table, 1, 2, "P" + std::to_string(row), status);
        support::PTWREC(table, status);
        if (support::PTSTOP()) break;
    }
    std::string out = ::testing::internal::GetCapturedStdout();
    // Restored before the checks below, because a failing ASSERT leaves the test at once.
    std::filesystem::current_path(previous);
    ASSERT_EQ(status, 0);

    ASSERT_GE(Printing().pages.size(), 2u);
    const PrintPage first = Printing().pages[0];
    std::string page;
    // A page holds the indexes of its first and last line, both included, into the list of lines
    // shared by all pages.
    for (int i = first.first; i <= first.last; ++i) page += Printing().lines[static_cast<std::size_t>(i)] + "\n";
    EXPECT_NE(page.find("       1 P1\n"), std::string::npos) << page;
    for (const auto& l : Printing().lines) EXPECT_TRUE(l.empty() || l.back() != ' ') << l;
    // Standard output: the first page, the prompt, the same page again, the prompt, the rest.
    std::size_t prompt = out.find(kPrompt1);
    ASSERT_NE(prompt, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, prompt), page);
    // What follows the prompt must equal the page again, character for character.
    EXPECT_EQ(out.substr(prompt + std::string(kPrompt1).size(), page.size()), page);
    EXPECT_NE(out.find("      30 P30\n"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::ui
