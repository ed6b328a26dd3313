// Error reporter: the catalogue, the framed report lines of every class and the fatal stops.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::database {
namespace {

using testing::FileWord;
using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

// Checks the error reporter from three sides: the catalogue of report texts, the lines
// ComposeReport builds from a status, values and a text, and what DSERRO does beyond reporting. A
// run of dollar signs in a catalogue line is a place for one value, so the runs of an entry must
// equal its declared value count. The fatal cases run in a child process through EXPECT_EXIT, and
// the parent judges them by what the child left on disk. Their fixture opens the message log
// first, then a model file with six filled but unsaved pages.
int DollarRuns(std::string_view text) {
    int runs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run counts once, at the dollar that has no dollar before it, whatever its width: "$$$
        // of $$" gives 2. The test of i comes first so that text[i - 1] is not read at index 0.
        if (text[i] == '$' && (i == 0 || text[i - 1] != '$')) ++runs;
    }
    return runs;
}

TEST(ErrorCatalogue, FieldsMatchValueCountsAndTextsFitTheColumns) {
    std::set<std::int32_t> numbers;
    for (const CatalogueEntry& e : ErrorCatalogue()) {
        // insert gives false in second when the status is already in the set, so two entries
        // sharing a number fail here.
        EXPECT_TRUE(numbers.insert(e.status).second) << e.status;
        EXPECT_GE(e.errorClass, 1);
        EXPECT_LE(e.errorClass, 5);
        int runs = 0;
        for (std::string_view line : e.lines) {
            // The two marker lines are left out of both the field count and the width check.
            if (line == "(text)" || line == "(io)") continue;
            runs += DollarRuns(line);
            // 61 is the room left on a report line: the lines expected below begin with 18 columns
            // of prefix or blanks, and 18 + 61 makes the 79 columns that the report test demands.
            EXPECT_LE(line.size(), 61u) << e.status << ": " << line;
        }
        EXPECT_EQ(runs, e.values) << e.status;
        // These statuses declare no values although a caller may pass one: the case for -11 below
        // passes 29, which comes out in the line "29:FILE NOT FOUND" and not through a dollar
        // field.
        if (e.status <= -11 && e.status >= -15) {
            EXPECT_EQ(e.values, 0);
        }
    }
    // The set holds distinct statuses, so adding or dropping a catalogue entry means changing this
    // figure too.
    EXPECT_EQ(numbers.size(), 89u);
}

// Cuts trailing blanks so that expected lines can be written without their padding. A line of
// blanks becomes an empty string but stays in the result, so the number of lines still takes part
// in the comparison.
std::vector<std::string> Trimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::string l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// One report: status, values and text are handed to ComposeReport as they stand, and lines is what
// must come out after trimming. Cases whose report shows no text pass a single blank.
struct ReportCase {
    std::int32_t status;
    std::vector<std::int32_t> values;
    std::string text;
    std::vector<std::string> lines;
};

class ReportLines : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportLines, AreFramedAndFilled) {
    const ReportCase& c = GetParam();
    EXPECT_EQ(Trimmed(ComposeReport(c.status, "DSTEST", c.values, c.text)), c.lines);
    // Trimming hides the padding, so the untrimmed lines are measured apart: they must be 79
    // columns wide whatever they hold.
    for (const std::string& l : ComposeReport(c.status, "DSTEST", c.values, c.text)) EXPECT_EQ(l.size(), 79u);
}

// Among the edges covered: 123456789 has nine digits and the field eight columns, so it prints as
// eight stars; the dollars in "X$$$.MOD" belong to the caller's text and must come out unfilled;
// -60 puts a value into the heading line itself; -7 yields an internal error report that names the
// number.
INSTANTIATE_TEST_SUITE_P(
    Classes, ReportLines,
    ::testing::Values(ReportCase{-9,
                                 {5000, 4096},
                                 " ",
                                 {"%DS--------INFO:  Failed to ALLOCATE space",
                                  "                  Requested RECORD size =         5000 would exceed",
                                  "                  max. DIRECTORY size MSDIR =         4096 integer words"}},
                      ReportCase{-31,
                                 {49, 48},
                                 " ",
                                 {"%DS--------ERROR: TABLE description ERROR detected in DSTEST",
                                  "                  IDTAB =       49 is out of range 1 to       48"}},
                      ReportCase{-54,
                                 {115, 101, 7},
                                 "KDFLD",
                                 {"%DS--------ERROR: FIELD description ERROR detected in DSTEST",
                                  "                  Illegal value of KDFLD",
                                  "                  New value      115 =/      101 Old value",
                                  "                  IDFLD =        7"}},
                      ReportCase{-24,
                                 {123456789},
                                 " ",
                                 {"%DS--------FATAL: PROGRAMMING ERROR detected in DSTEST",
                                  "                  MCDIR = ******** has to be positive"}},
                      ReportCase{-3,
                                 {-2147483647, 12},
                                 " ",
                                 {"%DS--------FATAL: INTERNAL DS ERROR detected in DSTEST",
                                  "                  Addressing error   -2147483647            12"}},
                      ReportCase{-13,
                                 {-1},
                                 "T.MOD",
                                 {"%DS--------INFO:  Failed to READ from DATABASE file", "                  T.MOD",
                                  "                  DATABASE file is empty or incomplete"}},
                      ReportCase{-11,
                                 {29},
                                 "X$$$.MOD",
                                 {"%DS--------INFO:  Failed to OPEN DATABASE file", "                  X$$$.MOD",
                                  "                      29:FILE NOT FOUND"}},
                      ReportCase{-60,
                                 {3, 12, 1},
                                 " ",
                                 {"%DS--------INFO:       3 TABLE and FIELD description errors detected",
                                  "                  DIRECTORY DBUNI =       12 and IDDIR =        1 CLOSED"}},
                      ReportCase{-7,
                                 {},
                                 " ",
                                 {"%DS--------FATAL: INTERNAL DS ERROR detected in DSTEST",
                                  "                  Illegal error number =   -7"}}));

TEST(ErrorReport, ClassesOneToThreeReturnAndIssueEachLine) {
    testing::FreshKernel();
    const std::int32_t v[2] = {49, 48};
    // DSERRO has to come back to the caller for this status, otherwise the checks below would not
    // run. The blank after the routine name does not show in the issued heading.
    DSERRO(-31, "DSTAB ", v);
    ASSERT_EQ(MessageSink::Lines().size(), 2u);
    EXPECT_EQ(MessageSink::Lines()[0], "%DS--------ERROR: TABLE description ERROR detected in DSTAB");
}

// Death tests: the message log is a file on unit 6, as the program's start-up leaves it.
class FatalStopTest : public ::testing::Test {
protected:
    // A fatal assertion in here or in OpenNew makes the test body be skipped, so the tests can
    // count on an open log and six filled pages. The log unit is opened before MSGINI is given the
    // same unit number.
    void SetUp() override {
        testing::FreshKernel();
        support::InstallSupportServices(support::LineModeServices());
        int st = 0;
        support::UTOPEN(6, "", "run.log", "", "NEW", "FORMATTED", st);
        ASSERT_EQ(st, 0);
        support::MSGINI(6, 0, 0);
        support::MessageLogReset();
        Kernel().fixedStamp = "03-MAR-27 12:00:00";
        DSINIT(4, 4, 4, 8, 3, 6, 6, 12 * 4096);
        std::int32_t mxdir = 4;
        DSDBFO(15, JNEW, "F.MOD", mxdir, st);
        ASSERT_EQ(st, 0);
        OpenNew();
    }
    // Creates directory 1 and fills six new pages without saving them, so that a test can tell
    // from F.MOD whether a fatal stop saved.
    void OpenNew() {
        std::array<char, 72> text{};
        text.fill(' ');
        std::int32_t mxtab = 1, mxfld = 1, msdir = 64 * 4096, st = 0;
        DSDIRO(15, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        std::int64_t position = 0;
        for (std::int32_t v = 0; v < 6; ++v) {
            DSINWP(v, 1, position, st);
            ASSERT_EQ(st, 0);
            // The page describes itself: its own address in the first word and again in the last,
            // and its length of 4096 words. A page spans 32768 address units, so page 2 starts at
            // 65537. The save depends on this head, as the last test shows by spoiling it.
            SetWord(position, v * 32768 + 1);
            SetWord(position + 4, 4096);
            SetWord(position + 20, v);
            SetWord(position + 4095, v * 32768 + 1);
        }
    }
    // Reads the whole log as one string; when run.log cannot be opened the result is empty, and
    // the searches in it then fail.
    static std::string Log() {
        std::ifstream in("run.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempDir dir_;
};

TEST_F(FatalStopTest, ProgrammingErrorDumpsSavesCountsTheCloseAndExits) {
    std::int32_t unit = 15, iddir = 1, st = 0;
    // Mode 4 is not a legal one and raises the programming error. The stop happens in the child,
    // so the parent's own kernel still has the directory open while the files are examined.
    EXPECT_EXIT(DSDIRS(unit, iddir, 4, st), ::testing::ExitedWithCode(1), "");
    const std::string log = Log();
    EXPECT_NE(log.find("%DS--------FATAL: PROGRAMMING ERROR detected in DSDIRS"), std::string::npos) << log;
    EXPECT_NE(log.find("Illegal value of xxSTAT =    4"), std::string::npos);
    EXPECT_NE(log.find("WALKBACK"), std::string::npos);
    std::ifstream dump("dsdump.dmp");
    std::stringstream d;
    d << dump.rdbuf();
    EXPECT_NE(d.str().find("DATA STRUCTURE SYSTEM (DS)"), std::string::npos);
    EXPECT_NE(d.str().find("VIRTUAL DATA ARRAY"), std::string::npos);
    const auto bytes = ReadBytes("F.MOD");
    EXPECT_EQ(FileWord(bytes, 5), 1);
    EXPECT_EQ(FileWord(bytes, 6), 1);
    EXPECT_FALSE(std::filesystem::exists("F.MOD.BIM"));
}

TEST_F(FatalStopTest, InternalErrorLeavesTheFileAsOfItsLastSave) {
    std::int32_t unit = 15, iddir = 1, st = 0;
    // Mode 2 saves the directory; the bytes read next are the state the internal error has to
    // bring back.
    DSDIRS(unit, iddir, 2, st);
    ASSERT_EQ(st, 0);
    const auto saved = ReadBytes("F.MOD");
    // Change every page and evict them with new pages, then hit an internal inconsistency.
    for (std::int32_t v = 0; v < 6; ++v) {
        std::int32_t address = v * 32768 + 1;
        const std::int64_t p = DSIADR(address, 0, 0);
        SetWord(p + 20, -1);
        // Marks the page as changed after the direct SetWord, which goes straight to memory.
        DSPAGE(JPDT, address);
    }
    std::int64_t position = 0;
    for (std::int32_t v = 6; v < 30; ++v) {
        DSINWP(v, 1, position, st);
        ASSERT_EQ(st, 0);
        SetWord(position, v * 32768 + 1);
        SetWord(position + 4, 4096);
        SetWord(position + 4095, v * 32768 + 1);
    }
    // Proves that changed pages have already reached F.MOD, with the BIM file beside it. Without
    // this the comparison after the stop would hold even if nothing were restored.
    ASSERT_NE(ReadBytes("F.MOD"), saved);
    ASSERT_TRUE(std::filesystem::exists("F.MOD.BIM"));
    // Unlike a programming error, which saves the changed pages, an internal error must put the
    // file back to its last save and remove the BIM file.
    EXPECT_EXIT(DSERRO(-2, "DSTEST", {}), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(ReadBytes("F.MOD") == saved);
    EXPECT_FALSE(std::filesystem::exists("F.MOD.BIM"));
    EXPECT_TRUE(std::filesystem::exists("dsdump.dmp"));
    EXPECT_NE(Log().find("%DS--------FATAL: INTERNAL DS ERROR detected in DSTEST"), std::string::npos);
}

TEST_F(FatalStopTest, FatalReportDuringTheFinalSaveEndsAtOnce) {
    // A data page whose area head no longer describes it makes the final save fail.
    std::int32_t address = 1;
    const std::int64_t p = DSIADR(address, 0, 0);
    // Page 0 should hold address 1 in this word and now claims 98305, the start of page 3.
    SetWord(p, 3 * 32768 + 1);
    std::int32_t unit = 15, iddir = 1, st = 0;
    EXPECT_EXIT(DSDIRS(unit, iddir, 4, st), ::testing::ExitedWithCode(1), "");
    const std::string log = Log();
    const auto first = log.find("PROGRAMMING ERROR detected in DSDIRS");
    const auto recursion = log.find("%DS--------FATAL: Recursive CALL DSERRO");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(recursion, std::string::npos) << log;
    // The order matters: the programming error is reported first, its final save then fails and
    // calls the reporter again, and the addressing error is looked for only from the recursion
    // line onwards.
    EXPECT_LT(first, recursion);
    EXPECT_NE(log.find("Addressing error", recursion), std::string::npos);
}

}  // namespace
}  // namespace kalbro::database
