// The printed superelement and data-set table on the screen (79 columns: a "Sup" row folds, its
// text moving to a second line).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/prints/superelement_print.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"
#include "support/tables/table_printer.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
using testing::PrintedLines;

// Every test starts from a new SUP.MOD whose superelement table has one row, COMMON, so expected
// output lists COMMON plus whatever rows the test adds itself.
class SuperelementPrint : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("SUP.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        // Gives the setting a value that names no superelement row. Later tests change it with
        // DACHTC; until they do, the footer of the "Sup" table names COMMON.
        DADETC("SUPERELEMENT", "$NONE", " ", st);
        AddSup("COMMON", 0, 0, "Directory 1 for Common Data", 1);
        testing::UseScreen();
        // Messages and page answers live in storage shared by all tests, so an answer or message
        // left by an earlier test would otherwise be taken for one of this test's.
        testing::MessageLines().clear();
        testing::PageAnswers().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    // Returns void because ASSERT_EQ needs that. A failed store ends this helper but not the
    // calling test, which then goes on with the row missing.
    static void AddSup(const std::string& name, std::int32_t type, std::int32_t index, const std::string& text,
                       std::int32_t dds) {
        std::int32_t st = 0;
        environment::SUPADD(name, type, index, text, 0, dds, " ", 0, st);
        ASSERT_EQ(st, 0);
    }
    // As a member it is destroyed after TearDown has run, so the model is closed before the folder
    // object goes away.
    testing::ScratchFolder folder_;
};

// Four lines, so the first row of a "Sup" table is at index 4 and its folded text at index 5. The
// rule is 50 dashes, the width to which texts are cut.
const std::vector<std::string> kHeading = {
    "",
    "                Name                 Type    Index",
    "Text",
    "--------------------------------------------------",
};

// Puts the heading before the lines a test expects, so a test spells out just its rows, the blank
// line and the footer.
std::vector<std::string> With(std::vector<std::string> tail) {
    std::vector<std::string> all = kHeading;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

TEST_F(SuperelementPrint, NewModelPrintsTheCommonRow) {
    EXPECT_EQ(RSSUPP("Sup"), 0);
    EXPECT_EQ(PrintedLines(), With({"                COMMON                  0        0", "Directory 1 for Common Data",
                                    "", "Current super element is : COMMON"}));
}

TEST_F(SuperelementPrint, AfterATransferTheSuperelementIsNamed) {
    AddSup("MODEL", 3, 1, "NONE", 2);
    DACHTC("SUPERELEMENT", "MODEL");
    EXPECT_EQ(RSSUPP("Sup"), 0);
    EXPECT_EQ(PrintedLines(), With({"                COMMON                  0        0", "Directory 1 for Common Data",
                                    "                MODEL                   3        1", "NONE", "",
                                    "Current super element is : MODEL"}));
    // A "SUPERELEMENT" that names no record falls back to "BODY NAME".
    DACHTC("SUPERELEMENT", "GHOST");
    // Drops the first table so the lines checked next come from the second call; the footer is the
    // last line printed.
    PrintedLines().clear();
    EXPECT_EQ(RSSUPP("Sup"), 0);
    EXPECT_EQ(PrintedLines().back(), "Current super element is : COMMON");
}

TEST_F(SuperelementPrint, LongNamesPrintWholeAndTextsAreCut) {
    // 72 characters against a text column of 50: the last 22 must be missing from the printed
    // line.
    const std::string text72(72, 'T');
    AddSup("ABCDEFGHIJKLMNOP", 1, 2, text72, 2);
    EXPECT_EQ(RSSUPP("Sup"), 0);
    // Four heading lines and two rows of two lines each make 8, which also guards the indexing
    // below.
    ASSERT_GE(PrintedLines().size(), 8u);
    // In name order the long name comes first.
    EXPECT_EQ(PrintedLines()[4], "                ABCDEFGHIJKLMNOP        1        2");
    // The name of 16 characters fills its column completely, and the text continues at the start
    // of the next line.
    EXPECT_EQ(PrintedLines()[5], std::string(50, 'T'));
}

TEST_F(SuperelementPrint, DataSetsInTheCommonDirectoryPrintNoBodyLines) {
    EXPECT_EQ(RSSUPP("Dat"), 0);
    // The data-set table fits on one line per row: 16 for the name, a blank and 50 for the text
    // give the 67 dashes.
    EXPECT_EQ(PrintedLines(), (std::vector<std::string>{"", "Name             Text", std::string(67, '-'),
                                                        "COMMON           Directory 1 for Common Data", "",
                                                        "Current data set is : COMMON"}));
}

TEST_F(SuperelementPrint, DataSetPrintsBodyTextAndDateLines) {
    AddSup("HULL", 0, 0, "Hull body", 2);
    // Makes directory 2 the current one; the last check relies on it.
    testing::CreateDataSetDirectory(2);
    std::int32_t bod = 0, nam = 0, tex = 0, dat = 0, kind = 0, st = 0;
    // The three lookups return the same table number in bod and a separate column number for name,
    // text and date.
    DSIDNM("BOD.NAM", bod, nam, kind, st);
    DSIDNM("BOD.TEX", bod, tex, kind, st);
    DSIDNM("BOD.DAT", bod, dat, kind, st);
    std::int32_t record = 0;
    // Supplies the one record that all three writes below share, so name, text and date belong to
    // the same body.
    DSRECN(bod, record, st);
    ASSERT_EQ(st, 0);
    std::string name = "HULL";
    // Character columns are written at full width, so the name is filled with blanks to the 16
    // characters passed as its length.
    name.resize(16, ' ');
    std::int32_t len = 16;
    DSCHR1(JPUT, bod, record, nam, name, len);
    // Builds the flat block a text array needs: each line is padded to 72 characters, then the
    // block to ten lines. One date line thus becomes 720 characters, the last nine lines blank.
    auto lines = [](std::vector<std::string> v) {
        std::string chars;
        for (std::string& l : v) {
            l.resize(72, ' ');
            chars += l;
        }
        chars.resize(72 * 10, ' ');
        return chars;
    };
    // The third line is blank on purpose: the text is printed up to there and "after the blank"
    // must not appear.
    std::string t = lines({"First text line", "Second text line", "", "after the blank"});
    std::string d = lines({"Date 31-DEC-2026"});
    std::int32_t n = 10, elen = 72;
    DSCAR1(JPUT, bod, record, tex, TextArray{t, 72}, n, n, elen);
    // Set again so the second write does not depend on what the first call left in n.
    n = 10;
    DSCAR1(JPUT, bod, record, dat, TextArray{d, 72}, n, n, elen);
    DACHTC("BODY NAME", "HULL");
    EXPECT_EQ(RSSUPP("Dat"), 0);
    const auto& p = PrintedLines();
    // Without five lines, p.end() - 5 would point before the start of the vector.
    ASSERT_GE(p.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(p.end() - 5, p.end()),
              (std::vector<std::string>{"Current data set is : HULL", "First text line", "Second text line", "",
                                        "Date 31-DEC-2026"}));
    // The print must leave the caller's directory current, here 2.
    std::int32_t now = 0;
    GETDIR(now);
    EXPECT_EQ(now, 2);
}

TEST_F(SuperelementPrint, StoppedAtThePageEnd) {
    // Numbering from 100 keeps the names equally long, SE100 to SE139. With COMMON that is 41 rows
    // of two lines each, far more than one page.
    for (int i = 0; i < 40; ++i) AddSup("SE" + std::to_string(100 + i), i, i, "row", 2);
    std::int32_t st = 0;
    // A current directory other than the common one shows that the early way out restores it too.
    testing::CreateDataSetDirectory(3);
    testing::UseScreen();
    testing::PageAnswers() = {2};  // stop at the first page end
    EXPECT_EQ(RSSUPP("Sup"), 0);
    EXPECT_GT(PrintedLines().size(), 4u);
    // 41 folded rows would need 82 lines, so fewer than 40 proves that the print stopped. The
    // status is still 0: stopping at a page end is no error.
    EXPECT_LT(PrintedLines().size(), 40u);
    // The footer follows the last row, so a stopped table must not have it.
    for (const std::string& l : PrintedLines()) EXPECT_EQ(l.find("Current super element"), std::string::npos);
    std::int32_t now = 0;
    GETDIR(now);
    EXPECT_EQ(now, 3);
    SETDIR(1, st);
}

TEST_F(SuperelementPrint, EmptyTableAndNarrowDevice) {
    std::int32_t sup = 0, nam = 0, kind = 0, st = 0;
    DSIDNM("SUP", sup, nam, kind, st);
    // Starting from JNOADR, the step to the next record yields the first one. COMMON is the sole
    // row, so deleting it empties the table.
    std::int32_t record = JNOADR;
    DSADAD(sup, JALLNX, record);
    DSRECD(sup, record, st);
    EXPECT_EQ(RSSUPP("Sup"), 0);
    // The heading and the footer are printed even without rows, and the footer names COMMON
    // although its record is gone.
    EXPECT_EQ(PrintedLines(), With({"", "Current super element is : COMMON"}));
    // 40 columns cannot hold the rule of 50 dashes. The print is refused with status 1 and one
    // message before any line is written.
    testing::UseScreen(40);
    EXPECT_EQ(RSSUPP("Sup"), 1);
    EXPECT_TRUE(PrintedLines().empty());
    ASSERT_EQ(testing::MessageLines().size(), 1u);
}

TEST_F(SuperelementPrint, WithoutTheSuperelementTableNothingIsPrinted) {
    // The fixture's model has to be closed before another one takes its place; TearDown then
    // closes this second model.
    testing::CloseModel();
    testing::CreateCommonDirectory(folder_.File("NOSUP.MOD"), false);
    testing::UseScreen();
    testing::MessageLines().clear();
    for (const char* kind : {"Sup", "Dat"}) {
        EXPECT_EQ(RSSUPP(kind), 1);
        EXPECT_TRUE(PrintedLines().empty());
        ASSERT_EQ(testing::MessageLines().size(), 1u);
        EXPECT_NE(testing::MessageLines()[0].find("Superelement table SUP is not defined"), std::string::npos);
        // Cleared for each kind, so the size check counts the messages of a single call.
        testing::MessageLines().clear();
    }
}

TEST_F(SuperelementPrint, ListFileRowIsOneLine) {
    AddSup("MODEL", 3, 1, "NONE", 2);
    std::int32_t st = 0, device = 0;
    support::PTDDEV("FILE", 4, 0, device, st);
    ASSERT_EQ(st, 0);
    support::PTADEV("FILE", device, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(RSSUPP("Sup"), 0);
    support::PTCDEV(1, 0, st);
    std::vector<std::string> lines;
    std::ifstream in("TABLOX.LIS");
    // Lines lose their trailing blanks here, which is why the text column can later be compared up
    // to the end of the line.
    for (std::string line; std::getline(in, line);) lines.emplace_back(support::TrimBlankRight(line));
    // Column c of the printed line is index c (the carriage-control column leads).
    auto find = [&](std::string_view text) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return i;
        }
        // The number of lines stands for "not found"; the comparisons with lines.size() below
        // depend on it.
        return lines.size();
    };
    const std::size_t heading = find(" Name ");
    ASSERT_LT(heading + 2, lines.size());
    const std::string& h = lines[heading];
    EXPECT_EQ(h.substr(1, 4), "Name");
    // Headings of number columns are right-aligned with their numbers: Type ends in column 25 and
    // Index in column 34.
    EXPECT_EQ(h.substr(22, 4), "Type");
    EXPECT_EQ(h.substr(30, 5), "Index");
    EXPECT_EQ(h.substr(36, 4), "Text");
    // 16 + 1 + 8 + 1 + 8 + 1 + 50 = 85 dashes, after the carriage-control column.
    EXPECT_EQ(lines[heading + 1], " " + std::string(85, '-'));
    const std::size_t row = find("MODEL ");
    ASSERT_LT(row, lines.size());
    const std::string& r = lines[row];
    EXPECT_EQ(r.substr(1, 16), "MODEL           ");
    EXPECT_EQ(r.substr(18, 8), "       3");
    EXPECT_EQ(r.substr(27, 8), "       1");
    EXPECT_EQ(r.substr(36), "NONE");
    EXPECT_NE(find("Current super element is : COMMON"), lines.size());
}

TEST_F(SuperelementPrint, SameLinesAfterReopening) {
    AddSup("MODEL", 3, 1, "NONE", 2);
    DACHTC("SUPERELEMENT", "MODEL");
    ASSERT_EQ(RSSUPP("Sup"), 0);
    // A copy, because PrintedLines() hands out the shared list that the second print fills again.
    const std::vector<std::string> first = PrintedLines();
    testing::CloseModel();
    testing::ReopenCommonDirectory(folder_.File("SUP.MOD"));
    testing::UseScreen();
    ASSERT_EQ(RSSUPP("Sup"), 0);
    // The first print shows the MODEL row and names MODEL in the footer, so equality requires both
    // the row and the setting to come back from the file.
    EXPECT_EQ(PrintedLines(), first);
}

}  // namespace
}  // namespace kalbro::response_statistics
