// The frame of the diagram routines: the keyword matcher, the level stack with its "Called by"
// trace and call number, the stack limits, and the routine numbers against the kernel's table.
#include <cstdlib>

#include "diagram_fixture.h"
#include "graphics/kernel/routine_table.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

// GKWMAT returns the 1-based position of the keyword in its table, or 0 when none fits. Letter
// case does not count, and an option may run on past its keyword: "BOXDIST" gives 4 although its
// sixth character already goes beyond BOXDI. An option cut shorter than the keyword does not fit,
// so "BO" and "BOX" give 0.
TEST(KeywordMatch, SignificantCharactersBothPasses) {
    static const char* const kAnnotation[] = {"BOT", "LAS", "FIR", "NON", "CEN"};
    // The position in this table is the result under test, so a keyword inserted in the middle
    // shifts the expected numbers after it. The length 28 is repeated by hand in the call below.
    static const char* const kPie[] = {"INS",    "ROT",    "EXP",    "BOXDI",  "ARROW",  "ANG",    "JUS",
                                       "DAT",    "PER",    "PRE",    "TEXTCO", "BOXCO",  "FRAMEC", "TEXTBO",
                                       "FRAMEB", "SUM",    "OUTLIN", "PIEDI",  "ARRCOL", "SEGBLA", "DFORM",
                                       "PFORM",  "TEXTJU", "DEF",    "ARRLEN", "ARRSIZ", "BOXWI",  "BOXPOS"};
    struct Case {
        const char* option;
        bool pie;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"BOT", false, 1},    {"bot", false, 1},   {"BOTTOM", false, 1},  {"BO", false, 0},     {"BOX", false, 0},
        {"CENTRE", false, 5}, {"non", false, 4},   {"BOXDIST", true, 4},  {"BOXDI", true, 4},   {"BOX", true, 0},
        {"PER pct", true, 9}, {"boxwi", true, 27}, {"DEFAULT", true, 24}, {"ARRSIZ", true, 26}, {"", false, 0},
    };
    for (const Case& c : cases) {
        const std::int32_t got = c.pie ? GKWMAT(kPie, 28, 6, c.option) : GKWMAT(kAnnotation, 5, 3, c.option);
        EXPECT_EQ(got, c.expected) << c.option;
    }
}

TEST(RoutineNumbers, EveryNumberNamesItsRoutineInTheKernelTable) {
    struct Row {
        std::int32_t number;
        const char* name;
    };
    const Row rows[] = {
        {kDEFPAG, "DEFPAG"}, {kDEFAX, "DEFAX"},   {kSELAX, "SELAX"},   {kAXANOT, "AXANOT"}, {kAXIS, "AXIS"},
        {kAXLAB, "AXLAB"},   {kAXGLAB, "AXGLAB"}, {kAXTIT, "AXTIT"},   {kAXGRD, "AXGRD"},   {kAXGGRD, "AXGGRD"},
        {kPLOTAB, "PLOTAB"}, {kPLOMAR, "PLOMAR"}, {kPLOBAR, "PLOBAR"}, {kHACBAR, "HACBAR"}, {kTABLEG, "TABLEG"},
        {kBARLEG, "BARLEG"}, {kFILLEG, "FILLEG"}, {kMIMATB, "MIMATB"}, {kNICLAB, "NICLAB"}, {kNIGLAB, "NIGLAB"},
        {kNICFMT, "NICFMT"}, {kNIGFMT, "NIGFMT"}, {kUNDEF, "UNDEF"},   {kPLOPAG, "PLOPAG"}, {kPAGPLO, "PAGPLO"},
        {kDEFAXA, "DEFAXA"}, {kDEFAXX, "DEFAXX"}, {kAXALAB, "AXALAB"}, {kAXXLAB, "AXXLAB"}, {kPLOREC, "PLOREC"},
        {kFILBAR, "FILBAR"}, {kHACREP, "HACREP"}, {kMMLENG, "MMLENG"},
    };
    for (const Row& r : rows) {
        // The name is copied into a string of its own so that leading blanks can be cut off. An
        // all-blank name becomes empty and fails the comparison; without the npos case, substr
        // would throw.
        std::string name(kernel::NameOfRoutine(r.number));
        const std::size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first);
        EXPECT_EQ(name, r.name) << r.number;
    }
}

// The innermost level, 644, is the reporting routine, so only the level above it, 672, gets a
// "Called by" line. The last count, without a number, rules out a second such line.
TEST_F(DiagramTest, AnErrorUnderNestedRoutinesNamesTheCallersOnce) {
    const auto end = RunToProgramEnd([] {
        GLVENT(kAXALAB);
        GLVENT(kNICFMT);
        RaiseError(682, -1);  // a severity-2 error in the inner routine
        // One exit for each GLVENT, inner level first.
        GLVEXI();
        GLVEXI();
    });
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* ROUTINE NO.      644"), 1) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* Called by    672\n"), 1) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* Called by"), 1);
}

// Here the error comes from a kernel routine and not from the top level itself, so the single open
// level, AXIS, is already a caller and has to be named.
TEST_F(DiagramTest, AKernelErrorUnderAxisNamesAxisOnce) {
    const auto end = RunToProgramEnd([] {
        GLVENT(kAXIS);
        kernel::MSIZE(-1.0f);  // outside the kernel's range, reported by the kernel routine
        GLVEXI();
    });
    EXPECT_EQ(Count(end.stdout_text, "* Called by    610\n"), 1) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* Called by"), 1);
}

TEST_F(DiagramTest, EveryErrorOfOneOuterCallHasItsCallNumber) {
    const auto end = RunToProgramEnd([] {
        // A known start value: the outer GLVENT makes it 41, and that number has to hold for the
        // three errors below whatever is called in between.
        kernel::Entry().callCounter = 40;
        GLVENT(kAXIS);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        kernel::DATUSR(x, y, z);  // kernel calls count on
        RaiseError(642, 1);
        kernel::DATUSR(x, y, z);
        GLVENT(kAXLAB);
        RaiseError(682, -1);
        GLVEXI();
        RaiseError(642, 2);
        GLVEXI();
        // The counter and the depth live in the child process, so they are judged there and sent
        // back as the exit code: 7 if the number is still 41 and the levels are balanced, 8
        // otherwise.
        std::_Exit(kernel::Entry().callCounter == 41 && kernel::Entry().levels.depth == 0 ? 7 : 8);
    });
    EXPECT_EQ(end.exit_code, 7) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* CALL NO.          41\n"), 3) << end.stdout_text;
}

TEST_F(DiagramTest, ASixthLevelReportsTheStackErrorAndKeepsFive) {
    const auto end = RunToProgramEnd([] {
        // Five entries fill the stack; the sixth raises error 16 with severity 3, which ends the
        // program with exit code 1.
        for (int i = 0; i < 6; ++i) GLVENT(kDEFPAG);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        16"), 1) << end.stdout_text;
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           3"), 1);
    EXPECT_EQ(Count(end.stdout_text, "* VALUE              5"), 1);
    // The report runs in the child; the depth it saw is checked there.
    const auto seen = RunToProgramEnd([] {
        // This hook replaces the trace for the second run: it still calls GCALBY, then leaves with
        // the depth as exit code, so 5 shows that the refused level was not counted. The plus sign
        // turns the lambda into a plain function pointer.
        kernel::InstallErrorTrace(+[](kernel::ErrorRecord& record) {
            GCALBY(record);
            std::_Exit(kernel::Entry().levels.depth);
        });
        for (int i = 0; i < 6; ++i) GLVENT(kDEFPAG);
    });
    EXPECT_EQ(seen.exit_code, 5);
}

TEST_F(DiagramTest, AnExitWithoutEntryReportsTheStackErrorAndStaysEmpty) {
    const auto seen = RunToProgramEnd([] {
        kernel::InstallErrorTrace(+[](kernel::ErrorRecord& record) {
            GCALBY(record);
            // Exit code 10 means the expected error and a depth of 0; a depth that had dropped to
            // -1 would give 9, and a different error or severity gives 30.
            std::_Exit(record[0] == 16 && record[3] == 3 ? 10 + kernel::Entry().levels.depth : 30);
        });
        GLVEXI();
    });
    EXPECT_EQ(seen.exit_code, 10) << seen.stdout_text;
}

TEST_F(DiagramTest, TheLongReportNamesTheCallers) {
    const auto end = RunToProgramEnd([] {
        // Switches to the long report, which gives the caller by name where the short one gives
        // its number.
        kernel::GRPFRM(1);
        GLVENT(kAXALAB);
        GLVENT(kNICFMT);
        RaiseError(682, -1);
    });
    EXPECT_EQ(Count(end.stdout_text, "* Called by routine    : AXALAB"), 1) << end.stdout_text;
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
