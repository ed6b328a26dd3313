// Each print, display and file command acts on its own lists only, through the built program: on
// a small panel with element and hotspot runs that kept their long-term results, every row gives
// its command twice, the second time with other items picked in each list or fewer rows, and
// reads what the second command wrote: the print on the screen, the file it names, or the plot of
// the last display (the plot drawn after both displays is the plot of the second display alone).
// What the first command picked must not be in it, and the session's journal holds the second
// command as it was given. The rows of an area run in one session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/list_start_names.h"
#include "common/program_run.h"
#include "list_start_panel.h"

namespace kalbro::application::program_test {
namespace {

// On the panel of the list tests: two element runs, two hotspot runs, long-term stresses at probability levels and return
// periods, and three user SN curves.
const std::string kModel =
    kListStartPanel +
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HA HOTSPOT NODE NODE 7 ELEMENT 1 NODE NODE 8 ELEMENT 2 "
    "NODE NODE 9 ELEMENT 3 SKIP INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HB HOTSPOT NODE NODE 8 ELEMENT 2 NODE NODE 9 ELEMENT 3 "
    "NODE NODE 10 ELEMENT 4 SKIP INCLUDE ;\n"
    "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX SEQ ) ;\n"
    "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 ) ;\n"
    "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 1000 ) ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "RUN FATIGUE-CHECK NAME R1 TEXT 'one' EXECUTE ELEMENT-FATIGUE-CHECK ;\n"
    "RUN FATIGUE-CHECK NAME R2 TEXT 'two' EXECUTE ELEMENT-FATIGUE-CHECK ;\n"
    "RUN FATIGUE-CHECK NAME H1 TEXT 'hot' EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
    "RUN FATIGUE-CHECK NAME H2 TEXT 'hot2' EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
    "CREATE SN-CURVE NAME UA CURVE-TYPE LOGA DESCRIPTION 'a' M0 3 LOGA0 12.164 LOGN0 7.0 SECOND-SEGMENT "
    "ARBITRARY-TAIL M1 5 ;\n"
    "CREATE SN-CURVE NAME UB CURVE-TYPE LOGA DESCRIPTION 'b' M0 3 LOGA0 12.2 LOGN0 7.0 SECOND-SEGMENT "
    "ARBITRARY-TAIL M1 5 ;\n"
    "CREATE SN-CURVE NAME UC CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12.3 LOGN0 7.0 SECOND-SEGMENT "
    "ARBITRARY-TAIL M1 5 ;\n";

// Check runs the rows of one area in one session, so an area needs both rows in Cases and a TEST_F
// that passes it to Check. Rows of an area without such a test would still be counted by the list
// name test but would not be run.
enum class Area { SortedCurvePrint, SortedCurveDisplay, LongTermPrint, VtfPrint, DumpPrint, TransferDisplay, Hidden };
// Selects where Check looks for the second command's result: Screen cuts a stretch out of the
// program's output, File reads the named file, and Plot compares three plotted SVG files instead
// of looking for texts.
enum class Effect { Screen, File, Plot };

// Rows are filled by position, so the order of the fields matters. The last two have defaults and
// may be left out. Each command text must end in " ;\n": the commands are joined without
// separators, LastCommand counts on the final newline, and Check cuts two characters off the
// second command before it looks in the journal.
struct Case {
    // Ties the row to print_display_file.txt through the name test below and names the row in the
    // trace of a failure, so the spelling has to follow the list file.
    const char* list;  // as the list files name it
    Area area;
    // Either text may have several lines, and the last one is the command under test. The dump row
    // puts a DEFINE ahead of its first print, and the earthquake rows put two CREATE commands
    // ahead of their first delete.
    std::string first, second;
    Effect effect;
    // Looked up in the session's own folder. It carries the ending the program gives the file:
    // FILE-NAME L2 is read as L2.lis, 'E2' as E2.vtf, and the dump name 'D1' as D1Dmp.lis. Screen
    // and Plot rows leave it empty.
    const char* file;                  // the file the second command writes (Effect::File)
    // Plain substrings, matched with their case and blanks. Plot rows leave this and the next list
    // empty, because their check compares whole files.
    std::vector<const char*> held;     // what the second command's print or file holds
    // A closing blank or a leading newline keeps a short name from matching inside a longer one.
    // "HWQC-I " has its blank because a bare HWQC-I would be found in HWQC-IV, which the second
    // command does print.
    std::vector<const char*> notHeld;  // what only the first command picked
    // In the spectrum row the first delete removes QA, this text makes QA again, and the second
    // delete names QB alone. If QA were still picked, the new QA would be deleted too, which is
    // what the row is there to notice.
    std::string between = {};          // commands between the two (an object made again)
    // Sent for Screen and File rows; the Plot branch of Check does not use it. Its output falls
    // within the stretch read for a Screen row, since that stretch runs on to the next row's first
    // command.
    std::string then = {};             // commands after the second whose print shows its effect
};

// The society may bring further words with it: "HWQ GROUP OLDER" with "HWQC-IV" gives PRINT
// SN-CURVE-SORTED SOCIETY HWQ GROUP OLDER CURVES ( HWQC-IV ) ; and a newline.
std::string SortedPrint(const std::string& society, const std::string& curves) {
    return "PRINT SN-CURVE-SORTED SOCIETY " + society + " CURVES ( " + curves + " ) ;\n";
}
// Differs from SortedPrint in its verb alone. A display writes no text to search, so its rows are
// judged by the plot, and the two curve lists of a row must draw differently.
std::string SortedDisplay(const std::string& society, const std::string& curves) {
    return "DISPLAY SN-CURVE-SORTED SOCIETY " + society + " CURVES ( " + curves + " ) ;\n";
}

// The long-term response print into <file>.lis: "PRINT ..." then the choice of results and input
// case, the lists last.
std::string LongTerm(const std::string& file, const std::string& choice, const std::string& lists) {
    // Both commands of a row run in the same folder, so each takes a file name of its own. With
    // "L2" and SEQ the print goes to L2.lis, apart from the SXX print in L1.lis, and a Sxx heading
    // in L2.lis can then come only from a pick that was carried over.
    return "PRINT LONG-TERM-RESPONSE FILE-NAME " + file + " FILE-STATUS NEW " + choice + " WAVE-DIRECTION ALL " +
           lists + " ;\n";
}
// Each of the six choices from here to kHotspotReturn serves two rows, one that varies the stress
// components and one that varies the parameters. They depend on kModel having switched on both the
// probability levels and the return periods before the runs were executed.
const std::string kElementProbability =
    "RUNS ( R1 ) PRINT ELEMENT RESULTS ELEMENT-RESULTS SELECT-INPUT-CASE "
    "PROBABILITY-LEVELS";
// The same run and results as above with the other input case. The lists of the two input cases
// have separate names in the rows, so each case is tested by itself.
const std::string kElementReturn = "RUNS ( R1 ) PRINT ELEMENT RESULTS ELEMENT-RESULTS SELECT-INPUT-CASE RETURN-PERIODS";
// Results at the fatigue points of the elements in R1; the two stress component rows and two
// parameter rows built on this and the next choice write the files P1 to P8.
const std::string kPointProbability =
    "RUNS ( R1 ) PRINT ELEMENT RESULTS ELEMENT-FATIGUE-POINT-RESULTS "
    "SELECT-INPUT-CASE PROBABILITY-LEVELS";
const std::string kPointReturn =
    "RUNS ( R1 ) PRINT ELEMENT RESULTS ELEMENT-FATIGUE-POINT-RESULTS SELECT-INPUT-CASE "
    "RETURN-PERIODS";
// The run must be one that kModel executed with HOTSPOT-FATIGUE-CHECK, and there is no RESULTS
// part here. H1 is the name of the run; the hotspot rows also use H1 to H8 as file names, which
// has nothing to do with it.
const std::string kHotspotProbability = "RUNS ( H1 ) PRINT HOTSPOT SELECT-INPUT-CASE PROBABILITY-LEVELS";
// Used for the files H5 to H8, and like the choice above it reads the hotspot run H1.
const std::string kHotspotReturn = "RUNS ( H1 ) PRINT HOTSPOT SELECT-INPUT-CASE RETURN-PERIODS";

// The long-term VTF print of R1 into <file>.vtf: the results and input, then the three lists.
std::string LongTermVtf(const std::string& file, const std::string& input, const std::string& components,
                        const std::string& directions, const std::string& parameters) {
    // The three lists are given in every command, so a row can change one and hold the other two:
    // E1 and E2 differ in the components (SP1 SXX, then SEQ) and share the direction ALL and 'Max
    // Stress'. Parameter names contain a blank, so the caller passes them already quoted.
    return "PRINT FATIGUE-RESULTS-VTF-FILE RUN-NAME ( R1 ) FILE-NAME '" + file +
           "' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS " + input + " STRESS-COMPONENTS ( " +
           components + " ) WAVE-DIRECTIONS ( " + directions + " ) PARAMETERS ( " + parameters + " ) ;\n";
}
// The exponent 4 is one of the two values that DEFINE LONG-TERM-PROBABILITY gives in kModel, ( 2 4
// ). If that list changes, this has to follow.
const std::string kVtfElementProbability = "ELEMENT-RESULTS LONG-TERM-INPUT PROBABILITY-EXPONENT EXPONENT 4";
// Likewise 100 is one of the return periods ( 100 1000 ) defined in kModel ahead of the runs.
const std::string kVtfElementReturn = "ELEMENT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100";
// Same exponent as for the element results, but for the fatigue points; the files F1 to F6 come
// from it.
const std::string kVtfPointProbability =
    "ELEMENT-FATIGUE-POINT-RESULTS LONG-TERM-INPUT PROBABILITY-EXPONENT EXPONENT 4";
// Same return period as for the element results, used for the files F7, F8 and FA to FC, with F9
// as the first command of the direction row.
const std::string kVtfPointReturn = "ELEMENT-FATIGUE-POINT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100";

// The stress transfer functions into <file>.vtf, from the origin and its lists.
std::string Transfer(const std::string& file, const std::string& origin) {
    // Although the verb is DISPLAY, the command names a VTF file, so its rows use Effect::File and
    // look for texts in that file. The origin text closes with the lists under test and comes from
    // one of the three helpers below.
    return "DISPLAY STRESS-TRANSFER-FUNCTION VTF-FILE-NAME '" + file +
           "' FILE-STATUS NEW ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES " + origin + " ;\n";
}
std::string AtElement(const std::string& reference, const std::string& points, const std::string& components,
                      const std::string& directions) {
    return "ELEMENT ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE " + reference + " STRESS-POINT ( " + points +
           " ) STRESS-COMPONENT ( " + components + " ) WAVE-DIRECTION ( " + directions + " )";
}
std::string AtVqn(const std::string& points, const std::string& components, const std::string& directions) {
    return "VQN-FILE ELEMENT-NUMBER 3 STRESS-POINT ( " + points + " ) STRESS-COMPONENT ( " + components +
           " ) WAVE-DIRECTION ( " + directions + " )";
}
std::string AtHotspots(const std::string& hotspots, const std::string& points, const std::string& components,
                       const std::string& directions) {
    return "HOTSPOT HOTSPOTS ( " + hotspots + " ) HOTSPOT-STRESS-POINT ( " + points + " ) STRESS-COMPONENT ( " +
           components + " ) WAVE-DIRECTION ( " + directions + " )";
}

// clang-format off
const std::vector<Case>& Cases() {
    // Built once, on the first call, and not changed afterwards, so Check may hold pointers to the
    // rows. Their order is also the order of the commands in a session, and Check walks the screen
    // output in that same order. A new row needs file names that no other row of its area uses.
    static const std::vector<Case> cases = {
        // The sorted SN curves, printed on the screen.
        {"SN Curve Sorted / Curves (NameABS) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("ABS", "ABS-B-A ABS-C-A"), SortedPrint("ABS", "ABS-T-A"), Effect::Screen, "", {"ABS-T-A "},
         {"ABS-B-A", "ABS-C-A"}},
        {"SN Curve Sorted / Curves (NameAPI) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("API", "API-CJ-A API-WJ-A"), SortedPrint("API", "API-CJ-CP"), Effect::Screen, "", {"API-CJ-CP "},
         {"API-CJ-A ", "API-WJ-A"}},
        {"SN Curve Sorted / Curves (NameHWQ) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("HWQ GROUP OLDER", "HWQ-X HWQC-I"), SortedPrint("HWQ GROUP OLDER", "HWQC-IV"), Effect::Screen, "",
         {"HWQC-IV "}, {"HWQ-X", "HWQC-I "}},
        {"SN Curve Sorted / Curves (NameRP-C203-2010) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("HWQ GROUP RP-C203-2010", "HWQ2010_B1-AIR HWQ2010_B2-AIR"),
         SortedPrint("HWQ GROUP RP-C203-2010", "HWQ2010_C-AIR"), Effect::Screen, "", {"HWQ2010_C-AIR "},
         {"HWQ2010_B1-AIR", "HWQ2010_B2-AIR"}},
        {"SN Curve Sorted / Curves (NameCN-30.7-2010) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("HWQ GROUP CN-30.7-2010", "HWQ2010_HWQC-I HWQ2010_HWQC-III"),
         SortedPrint("HWQ GROUP CN-30.7-2010", "HWQ2010_HWQC-IV"), Effect::Screen, "", {"HWQ2010_HWQC-IV "},
         {"HWQ2010_HWQC-I ", "HWQ2010_HWQC-III"}},
        {"SN Curve Sorted / Curves (NameDOE) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("DOE", "DOE-E DOE-F"), SortedPrint("DOE", "DOE-T"), Effect::Screen, "", {"DOE-T "},
         {"DOE-E", "DOE-F "}},
        {"SN Curve Sorted / Curves (NameHSE) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("HSE", "HSE-C-CP HSE-E-CP"), SortedPrint("HSE", "HSE-G-FC"), Effect::Screen, "", {"HSE-G-FC "},
         {"HSE-C-CP", "HSE-E-CP"}},
        {"SN Curve Sorted / Curves (NameNORSOK) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("NORSOK", "NO-B1-S NO-C-S"), SortedPrint("NORSOK", "NO-W3-S"), Effect::Screen, "", {"NO-W3-S "},
         {"NO-B1-S", "NO-C-S "}},
        {"SN Curve Sorted / Curves (NameNS) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("NS", "NS-B-SEA NS-C-SEA"), SortedPrint("NS", "NS-W-SEA"), Effect::Screen, "", {"NS-W-SEA "},
         {"NS-B-SEA", "NS-C-SEA"}},
        {"SN Curve Sorted / Curves (NameUser) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("USER", "UA UB"), SortedPrint("USER", "UC"), Effect::Screen, "", {"\nUC "}, {"\nUA ", "\nUB "}},
        {"SN Curve Sorted / Curves (NameALL) in PRINT SN-CURVE-SORTED", Area::SortedCurvePrint,
         SortedPrint("ALL", "ABS-B-A DOE-E"), SortedPrint("ALL", "NS-W-SEA"), Effect::Screen, "", {"NS-W-SEA "},
         {"ABS-B-A", "DOE-E"}},
        // The same lists of the display: the plot after both displays draws the second's curves.
        {"SN Curve Sorted / Curves (NameABS) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("ABS", "ABS-B-A ABS-C-A"), SortedDisplay("ABS", "ABS-T-A"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameAPI) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("API", "API-CJ-A API-WJ-A"), SortedDisplay("API", "API-CJ-CP"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameHWQ) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("HWQ GROUP OLDER", "HWQ-X HWQC-I"), SortedDisplay("HWQ GROUP OLDER", "HWQC-IV"), Effect::Plot,
         "", {}, {}},
        {"SN Curve Sorted / Curves (NameRP-C203-2010) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("HWQ GROUP RP-C203-2010", "HWQ2010_B1-AIR HWQ2010_B2-AIR"),
         SortedDisplay("HWQ GROUP RP-C203-2010", "HWQ2010_C-AIR"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameCN-30.7-2010) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("HWQ GROUP CN-30.7-2010", "HWQ2010_HWQC-I HWQ2010_HWQC-III"),
         SortedDisplay("HWQ GROUP CN-30.7-2010", "HWQ2010_HWQC-IV"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameDOE) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("DOE", "DOE-E DOE-F"), SortedDisplay("DOE", "DOE-T"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameHSE) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("HSE", "HSE-C-CP HSE-E-CP"), SortedDisplay("HSE", "HSE-G-FC"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameNORSOK) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("NORSOK", "NO-B1-S NO-C-S"), SortedDisplay("NORSOK", "NO-W3-S"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameNS) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("NS", "NS-B-SEA NS-C-SEA"), SortedDisplay("NS", "NS-W-SEA"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameUser) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("USER", "UA UB"), SortedDisplay("USER", "UC"), Effect::Plot, "", {}, {}},
        {"SN Curve Sorted / Curves (NameALL) in DISPLAY SN-CURVE-SORTED", Area::SortedCurveDisplay,
         SortedDisplay("ALL", "ABS-B-A DOE-E"), SortedDisplay("ALL", "NS-W-SEA"), Effect::Plot, "", {}, {}},
        // The long-term response print: a list with a default (Sp1, Max Stress) starts from it,
        // and the typed values are added to that start.
        {"Long Term Response / Stress Components (PriLtrElePrbStrCmpEle)", Area::LongTermPrint,
         LongTerm("L1", kElementProbability, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("L2", kElementProbability, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "L2.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrElePrbParEle)", Area::LongTermPrint,
         LongTerm("L3", kElementProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("L4", kElementProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"),
         Effect::File, "L4.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        {"Long Term Response / Stress Components (PriLtrEleRtnStrCmpEle)", Area::LongTermPrint,
         LongTerm("L5", kElementReturn, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("L6", kElementReturn, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "L6.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrEleRtnParEle)", Area::LongTermPrint,
         LongTerm("L7", kElementReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("L8", kElementReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"), Effect::File,
         "L8.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        {"Long Term Response / Stress Components (PriLtrElePrbStrCmpPnt)", Area::LongTermPrint,
         LongTerm("P1", kPointProbability, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("P2", kPointProbability, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "P2.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrElePrbParPnt)", Area::LongTermPrint,
         LongTerm("P3", kPointProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("P4", kPointProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"),
         Effect::File, "P4.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        {"Long Term Response / Stress Components (PriLtrEleRtnStrCmpPnt)", Area::LongTermPrint,
         LongTerm("P5", kPointReturn, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("P6", kPointReturn, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "P6.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrEleRtnParPnt)", Area::LongTermPrint,
         LongTerm("P7", kPointReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("P8", kPointReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"), Effect::File,
         "P8.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        {"Long Term Response / Stress Components (PriLtrHotPrbStrCmp)", Area::LongTermPrint,
         LongTerm("H1", kHotspotProbability, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("H2", kHotspotProbability, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "H2.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrHotPrbPar)", Area::LongTermPrint,
         LongTerm("H3", kHotspotProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("H4", kHotspotProbability, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"),
         Effect::File, "H4.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        {"Long Term Response / Stress Components (PriLtrHotRtnStrCmp)", Area::LongTermPrint,
         LongTerm("H5", kHotspotReturn, "STRESS-COMPONENTS ( SXX )"),
         LongTerm("H6", kHotspotReturn, "STRESS-COMPONENTS ( SEQ )"), Effect::File, "H6.lis",
         {"Stress component      : Seq"}, {"Stress component      : Sxx"}},
        {"Long Term Response / Parameters (PriLtrHotRtnPar)", Area::LongTermPrint,
         LongTerm("H7", kHotspotReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Shape' )"),
         LongTerm("H8", kHotspotReturn, "STRESS-COMPONENTS ( SP1 ) PARAMETERS ( 'Weibull Scale' )"), Effect::File,
         "H8.lis", {"\nWeibullScale "}, {"WeibullShape"}},
        // The VTF print: the runs, and the long-term lists (matrices: they start empty).
        {"Fatigue Results VTF File / Run Name (PriVtfRunNam)", Area::VtfPrint,
         "PRINT FATIGUE-RESULTS-VTF-FILE RUN-NAME ( R1 R2 ) FILE-NAME 'V0' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
         "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n",
         "PRINT FATIGUE-RESULTS-VTF-FILE RUN-NAME ( R2 ) FILE-NAME 'V1' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
         "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n",
         Effect::File, "V1.vtf", {"Elements of run R2"}, {"Elements of run R1"}},
        {"Fatigue Results VTF File / Stress Components (PriVtfLtrPrbStrCmpEle)", Area::VtfPrint,
         LongTermVtf("E1", kVtfElementProbability, "SP1 SXX", "ALL", "'Max Stress'"),
         LongTermVtf("E2", kVtfElementProbability, "SEQ", "ALL", "'Max Stress'"), Effect::File, "E2.vtf",
         {"MaxStress-Seq/"}, {"-Sp1/", "-Sxx/"}},
        {"Fatigue Results VTF File / Wave Directions (PriVtfLtrPrbWavEle)", Area::VtfPrint,
         LongTermVtf("E3", kVtfElementProbability, "SP1", "ALL 0", "'Max Stress'"),
         LongTermVtf("E4", kVtfElementProbability, "SP1", "0", "'Max Stress'"), Effect::File, "E4.vtf",
         {"WavDir=0"}, {"WavDir=All"}},
        {"Fatigue Results VTF File / Parameters (PriVtfLtrPrbParEle)", Area::VtfPrint,
         LongTermVtf("E5", kVtfElementProbability, "SP1", "ALL", "'Max Stress' 'Weibull Shape'"),
         LongTermVtf("E6", kVtfElementProbability, "SP1", "ALL", "'Weibull Scale'"), Effect::File, "E6.vtf",
         {"WeibScale-Sp1/"}, {"MaxStress", "WeibShape"}},
        {"Fatigue Results VTF File / Stress Components (PriVtfLtrRtnStrCmpEle)", Area::VtfPrint,
         LongTermVtf("E7", kVtfElementReturn, "SP1 SXX", "ALL", "'Max Stress'"),
         LongTermVtf("E8", kVtfElementReturn, "SEQ", "ALL", "'Max Stress'"), Effect::File, "E8.vtf",
         {"MaxStress-Seq/"}, {"-Sp1/", "-Sxx/"}},
        {"Fatigue Results VTF File / Wave Directions (PriVtfLtrRtnWavEle)", Area::VtfPrint,
         LongTermVtf("E9", kVtfElementReturn, "SP1", "ALL 0", "'Max Stress'"),
         LongTermVtf("EA", kVtfElementReturn, "SP1", "0", "'Max Stress'"), Effect::File, "EA.vtf",
         {"WavDir=0"}, {"WavDir=All"}},
        {"Fatigue Results VTF File / Parameters (PriVtfLtrRtnParEle)", Area::VtfPrint,
         LongTermVtf("EB", kVtfElementReturn, "SP1", "ALL", "'Max Stress' 'Weibull Shape'"),
         LongTermVtf("EC", kVtfElementReturn, "SP1", "ALL", "'Weibull Scale'"), Effect::File, "EC.vtf",
         {"WeibScale-Sp1/"}, {"MaxStress", "WeibShape"}},
        {"Fatigue Results VTF File / Stress Components (PriVtfLtrPrbStrCmpPnt)", Area::VtfPrint,
         LongTermVtf("F1", kVtfPointProbability, "SP1 SXX", "ALL", "'Max Stress'"),
         LongTermVtf("F2", kVtfPointProbability, "SEQ", "ALL", "'Max Stress'"), Effect::File, "F2.vtf",
         {"MaxStress-Seq/"}, {"-Sp1/", "-Sxx/"}},
        {"Fatigue Results VTF File / Wave Directions (PriVtfLtrPrbWavPnt)", Area::VtfPrint,
         LongTermVtf("F3", kVtfPointProbability, "SP1", "ALL 0", "'Max Stress'"),
         LongTermVtf("F4", kVtfPointProbability, "SP1", "0", "'Max Stress'"), Effect::File, "F4.vtf",
         {"WavDir=0"}, {"WavDir=All"}},
        {"Fatigue Results VTF File / Parameters (PriVtfLtrPrbParPnt)", Area::VtfPrint,
         LongTermVtf("F5", kVtfPointProbability, "SP1", "ALL", "'Max Stress' 'Weibull Shape'"),
         LongTermVtf("F6", kVtfPointProbability, "SP1", "ALL", "'Weibull Scale'"), Effect::File, "F6.vtf",
         {"WeibScale-Sp1/"}, {"MaxStress", "WeibShape"}},
        {"Fatigue Results VTF File / Stress Components (PriVtfLtrRtnStrCmpPnt)", Area::VtfPrint,
         LongTermVtf("F7", kVtfPointReturn, "SP1 SXX", "ALL", "'Max Stress'"),
         LongTermVtf("F8", kVtfPointReturn, "SEQ", "ALL", "'Max Stress'"), Effect::File, "F8.vtf",
         {"MaxStress-Seq/"}, {"-Sp1/", "-Sxx/"}},
        {"Fatigue Results VTF File / Wave Directions (PriVtfLtrRtnWavPnt)", Area::VtfPrint,
         LongTermVtf("F9", kVtfPointReturn, "SP1", "ALL 0", "'Max Stress'"),
         LongTermVtf("FA", kVtfPointReturn, "SP1", "0", "'Max Stress'"), Effect::File, "FA.vtf",
         {"WavDir=0"}, {"WavDir=All"}},
        {"Fatigue Results VTF File / Parameters (PriVtfLtrRtnParPnt)", Area::VtfPrint,
         LongTermVtf("FB", kVtfPointReturn, "SP1", "ALL", "'Max Stress' 'Weibull Shape'"),
         LongTermVtf("FC", kVtfPointReturn, "SP1", "ALL", "'Weibull Scale'"), Effect::File, "FC.vtf",
         {"WeibScale-Sp1/"}, {"MaxStress", "WeibShape"}},
        // The dump of chosen hotspots (the file of the dump name; the first is kept as .bak).
        {"Fatigue Results Dump / Hotspots (PriDmpHotNam)", Area::DumpPrint,
         "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'D1' MOMENTS-OF-RESPONSE-SPECTRUM ON FILE-STATUS NEW ;\n"
         "PRINT FATIGUE-RESULTS-DUMP RUN H1 PRINT HOTSPOT HOTSPOTS ( HA HB ) ;\n",
         "PRINT FATIGUE-RESULTS-DUMP RUN H1 PRINT HOTSPOT HOTSPOTS ( HB ) ;\n", Effect::File, "D1Dmp.lis",
         {"Hotspot: HB "}, {"Hotspot: HA "}},
        // The stress transfer functions of an element, of the results file and of hotspots.
        {"Stress Transfer Function / Stress Point (LocStrPnt)", Area::TransferDisplay,
         Transfer("T1", AtElement("LOCAL", "1 2", "SEQ", "0")), Transfer("T2", AtElement("LOCAL", "3", "SEQ", "0")),
         Effect::File, "T2.vtf", {"\\El3-3\\"}, {"\\El3-1\\", "\\El3-2\\"}},
        {"Stress Transfer Function / Stress Component (LocStrCmp)", Area::TransferDisplay,
         Transfer("T3", AtElement("LOCAL", "1", "SEQ SXXRE", "0")), Transfer("T4", AtElement("LOCAL", "1", "PHASXX", "0")),
         Effect::File, "T4.vtf", {"\\PhaSxx"}, {"\\Seq ", "\\SxxRe"}},
        {"Stress Transfer Function / Wave Direction (LocWavDir)", Area::TransferDisplay,
         Transfer("T5", AtElement("LOCAL", "1", "SEQ", "0 180")), Transfer("T6", AtElement("LOCAL", "1", "SEQ", "180")),
         Effect::File, "T6.vtf", {"WavD180.0"}, {"WavD0.0"}},
        {"Stress Transfer Function / Stress Point (GloStrPnt)", Area::TransferDisplay,
         Transfer("G1", AtElement("GLOBAL", "1 2", "SEQ", "0")), Transfer("G2", AtElement("GLOBAL", "3", "SEQ", "0")),
         Effect::File, "G2.vtf", {"\\El3-3\\"}, {"\\El3-1\\", "\\El3-2\\"}},
        {"Stress Transfer Function / Stress Component (GloStrCmp)", Area::TransferDisplay,
         Transfer("G3", AtElement("GLOBAL", "1", "SEQ SXXRE", "0")),
         Transfer("G4", AtElement("GLOBAL", "1", "PHASXX", "0")), Effect::File, "G4.vtf", {"\\PhaSxx"},
         {"\\Seq ", "\\SxxRe"}},
        {"Stress Transfer Function / Wave Direction (GloWavDir)", Area::TransferDisplay,
         Transfer("G5", AtElement("GLOBAL", "1", "SEQ", "0 180")),
         Transfer("G6", AtElement("GLOBAL", "1", "SEQ", "180")), Effect::File, "G6.vtf", {"WavD180.0"}, {"WavD0.0"}},
        {"Stress Transfer Function / Stress Point (VqnStrPnt)", Area::TransferDisplay,
         Transfer("Q1", AtVqn("1 2", "SEQ", "0")), Transfer("Q2", AtVqn("3", "SEQ", "0")), Effect::File, "Q2.vtf",
         {"\\El3-3\\"}, {"\\El3-1\\", "\\El3-2\\"}},
        {"Stress Transfer Function / Stress Component (VqnStrCmp)", Area::TransferDisplay,
         Transfer("Q3", AtVqn("1", "SEQ SXXRE", "0")), Transfer("Q4", AtVqn("1", "PHASXX", "0")), Effect::File,
         "Q4.vtf", {"\\PhaSxx"}, {"\\Seq ", "\\SxxRe"}},
        {"Stress Transfer Function / Wave Direction (VqnWavDir)", Area::TransferDisplay,
         Transfer("Q5", AtVqn("1", "SEQ", "0 180")), Transfer("Q6", AtVqn("1", "SEQ", "180")), Effect::File, "Q6.vtf",
         {"WavD180.0"}, {"WavD0.0"}},
        {"Stress Transfer Function / Hotspots (HotLst)", Area::TransferDisplay,
         Transfer("S1", AtHotspots("HA HB", "HOTSPOT", "SEQ", "0")), Transfer("S2", AtHotspots("HB", "HOTSPOT", "SEQ", "0")),
         Effect::File, "S2.vtf", {"\\El2-HotS\\"}, {"\\El1-HotS\\"}},
        {"Stress Transfer Function / Hotspot Stress Point (HotStrPnt)", Area::TransferDisplay,
         Transfer("S3", AtHotspots("HA", "HOTSPOT 1T/2", "SEQ", "0")),
         Transfer("S4", AtHotspots("HA", "3T/2", "SEQ", "0")), Effect::File, "S4.vtf", {"-3t/2\\"},
         {"-HotS\\", "-1t/2\\"}},
        {"Stress Transfer Function / Stress Component (HotStrCmp)", Area::TransferDisplay,
         Transfer("S5", AtHotspots("HA", "HOTSPOT", "SEQ SXXRE", "0")),
         Transfer("S6", AtHotspots("HA", "HOTSPOT", "PHASXX", "0")), Effect::File, "S6.vtf", {"\\PhaSxx"},
         {"\\Seq ", "\\SxxRe"}},
        {"Stress Transfer Function / Wave Direction (HotWavDir)", Area::TransferDisplay,
         Transfer("S7", AtHotspots("HA", "HOTSPOT", "SEQ", "0 180")),
         Transfer("S8", AtHotspots("HA", "HOTSPOT", "SEQ", "180")), Effect::File, "S8.vtf", {"WavD180.0"},
         {"WavD0.0"}},
        // Hidden dialogs, through a menu file that offers them: the earthquake deletes (the object
        // the first deleted is made again before the second, and a print shows it is left).
        {"Earthquake Spectrum / Name (Name)", Area::Hidden,
         "CREATE EARTHQUAKE-SPECTRUM NAME QA TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 ) ;\n"
         "CREATE EARTHQUAKE-SPECTRUM NAME QB TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 ) ;\n"
         "DELETE EARTHQUAKE-SPECTRUM NAME ( QA ) ;\n",
         "DELETE EARTHQUAKE-SPECTRUM NAME ( QB ) ;\n", Effect::Screen, "", {"QA"}, {"QB"},
         "CREATE EARTHQUAKE-SPECTRUM NAME QA TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 ) ;\n",
         "PRINT EARTHQUAKE-SPECTRUM NAME ( QA ) ;\n"},
        {"Earthquake Damping Function / Name (Name)", Area::Hidden,
         "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME DA TYPE CONSTANT COEFFICIENT 0.05 ;\n"
         "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME DB TYPE CONSTANT COEFFICIENT 0.05 ;\n"
         "DELETE EARTHQUAKE-DAMPING-FUNCTION NAME ( DA ) ;\n",
         "DELETE EARTHQUAKE-DAMPING-FUNCTION NAME ( DB ) ;\n", Effect::Screen, "", {"DA"}, {"DB"},
         "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME DA TYPE CONSTANT COEFFICIENT 0.05 ;\n",
         "PRINT EARTHQUAKE-DAMPING-FUNCTION NAME ( DA ) ;\n"},
    };
    return cases;
}
// clang-format on

// The last line of a command text: the command whose lists the row checks.
std::string LastCommand(const std::string& text) {
    // The text must not be empty, or size() - 1 wraps around, and it must end in a newline, which
    // end then points at. The search starts one character before it to find the newline that
    // closes the line ahead.
    const std::size_t end = text.size() - 1, start = text.rfind('\n', end - 1);
    // For "A ;\nB ;\n" end is 7 and start is 3, so the result is the three characters from 4 on,
    // "B ;". A text of one line has no earlier newline and is taken from 0. The closing newline is
    // left off; Check adds it again when it looks for the echoed line.
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// The model with its four runs is made once for the suite in files_, and each test works on a copy
// in its own folder_. A session can so change, delete or write what it likes without another area
// seeing it, and the tests do not depend on their order.
class ListStartEffectRun : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite. The steps build on each
    // other: the panel files must exist before the program makes the model from them.
    static void SetUpTestSuite() {
        // Held by a static pointer because it has to outlive the fixture object of each test.
        files_ = std::make_unique<RunFolder>("list_start_effect_files");
        // Writes the panel under the name PANEL, the name under which Check later copies its three
        // files.
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        // Every area gets a copy of this menu file, but only the session for Area::Hidden is told
        // to use it.
        ASSERT_TRUE(WriteFile(files_->File("menu.txt"), MenuOfferingHidden()));
        // NEW makes the model M here, and Check later opens the copied M.MOD as OLD. The fatigue
        // runs are executed in this session, so the area sessions can print their stored results
        // without running them again.
        const ProgramResult made = RunCommands(files_->Path(), "M", "NEW", kModel + "EXIT\n");
        // The program's output goes into the message, since a command that fails in kModel would
        // otherwise show up later as a puzzling failure in the rows.
        ASSERT_EQ(made.status, 0) << made.out;
    }
    // Gives up the folder object as soon as the last test of the suite is done, instead of leaving
    // it to the end of the test program.
    static void TearDownTestSuite() { files_.reset(); }

    // The rows of one area in one session on a copy of the model.
    void Check(Area area) {
        // The journal M.JNL is left out on purpose of the list, as Check reads the one its own
        // session writes. A failed copy ends Check at once, because the program could not open the
        // model without these files.
        for (const char* file : {"PANEL.VQN", "PANEL.VQU", "PANEL.VQF", "M.MOD", "menu.txt"})
            ASSERT_TRUE(CopyFile(files_->File(file), folder_.File(file)));
        // Filled in step with starts, so that one index gives both the row and the place where it
        // begins in the output.
        std::vector<const Case*> rows;
        std::string commands;
        // This is the last line of the first text, not its first line, so commands ahead of it
        // fall into the stretch of the row before. The spectrum row's stretch, for one, also holds
        // the two CREATE commands of the damping row. A row's notHeld texts must therefore not
        // occur in the next row's preparation.
        std::vector<std::string> starts;  // where each row's commands start in the output
        // Numbers the Plot rows from 1, since it is raised before use; the reading loop below
        // counts them again and must arrive at the same numbers.
        int plots = 0;
        for (const Case& c : Cases()) {
            // Keeps the order of Cases among the rows that are left, which the forward search
            // through the output needs.
            if (c.area != area) continue;
            rows.push_back(&c);
            starts.push_back(LastCommand(c.first));
            // A Plot row needs three plots, so it builds its own command sequence instead of the
            // common one at the end of the loop.
            if (c.effect == Effect::Plot) {
                // The second display alone, then both, then the first alone: each plotted.
                const std::string n = std::to_string(++plots);
                // Sets the name for the PLOT that follows, so it has to be sent before each one.
                // The first Plot row gives A1, B1 and C1, read back as A1.svg, B1.svg and C1.svg.
                auto plot = [](const std::string& name) {
                    return "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME " + name + " ;\n";
                };
                // For the ABS row A1 draws ABS-T-A by itself, B1 draws it after a display of
                // ABS-B-A and ABS-C-A, and C1 draws those two. If the second display kept the
                // earlier picks, B1 would hold all three curves and differ from A1. C1 shows that
                // the two displays can be told apart at all.
                commands += plot("A" + n) + c.second + "PLOT\n" + plot("B" + n) + c.first + c.between + c.second +
                            "PLOT\n" + plot("C" + n) + c.first + "PLOT\n";
                // Leaves out the common sequence below, which would give both displays again
                // without a plot.
                continue;
            }
            // The order carries the test: the first command leaves its picks, between restores
            // what it used up, the second command is the one judged, and then shows the result
            // where the second prints nothing itself.
            commands += c.first + c.between + c.second + c.then;
        }
        // Without rows the session would hold nothing but EXIT and the test would pass without
        // having checked a list.
        ASSERT_FALSE(rows.empty());
        // The closing EXIT ends the session once the last row's commands have been read.
        ASSERT_TRUE(WriteFile(folder_.File("commands.jnl"), commands + "EXIT\n"));
        // OLD opens the copied model with its results; the command file is named relative to the
        // session's folder, where it was just written.
        std::vector<std::string> arguments = {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=commands.jnl"};
        // The earthquake dialogs are reached through this menu file. The other areas run without
        // it, so their commands are tested with the menus the program has by itself.
        if (area == Area::Hidden) arguments.push_back("/MENUFILE=menu.txt");
        const ProgramResult r = RunProgram(folder_.Path(), arguments);
        // Ends the check here, as output, journal and files of a broken session would only add
        // follow-up failures.
        ASSERT_EQ(r.status, 0) << commands << r.out << r.err;
        // Looks through the whole session, preparation commands included. The notHeld checks by
        // themselves would also pass on output that lacks a name because a pick was not matched.
        // The check does not stop the test, so the rows are still reported one by one.
        EXPECT_EQ(r.out.find("Cannot match"), std::string::npos) << r.out;
        // The command sought in the journal goes through Collapsed as well, so both sides of the
        // comparison have the same layout.
        const std::string journal = Collapsed(ReadFile(folder_.File("M.JNL")));
        // Starts at the last "Opened", so entries from before the session was opened do not count.
        // If the word is missing, substr throws and the test fails there.
        const std::string session = journal.substr(journal.rfind("Opened"));
        // Skips what the program writes before it reads the command file. If the text is not
        // found, the searches of the Screen rows start at npos, find nothing and fail on their
        // assertions.
        std::size_t from = r.out.find("Reading from file");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Case& c = *rows[i];
            // One test covers many rows, and the trace adds the list's name to each failure below.
            SCOPED_TRACE(c.list);
            // Ends in " ;" without a newline. For the journal these two characters are dropped and
            // one blank is added, so "... CURVES ( ABS-T-A ) ;" is sought as "... CURVES ( ABS-T-A
            // ) ". A journal line that also named ABS-B-A would not match, which makes this a
            // check of the picks and not just of the command.
            const std::string second = LastCommand(c.second);
            // The second command's journal line is the command as given.
            EXPECT_NE(session.find(Collapsed(second.substr(0, second.size() - 2)) + " "), std::string::npos)
                << "the journal does not hold " << second;
            std::string effect;
            // The two commands share one output, so the part that belongs to the second has to be
            // cut out before any text is looked for.
            if (c.effect == Effect::Screen) {
                // From the echo of the second command (after the first's) to the next row's start.
                const std::size_t first = r.out.find(LastCommand(c.first) + "\n", from);
                // The echo of the first command must be there, since the search for the second one
                // starts from it.
                ASSERT_NE(first, std::string::npos) << r.out;
                // Starting behind the first command's echo keeps an equal line from further up out
                // of the search, and the added newline asks for the line's end, so a longer
                // command that begins the same does not match.
                const std::size_t at = r.out.find(second + "\n", first + 1);
                ASSERT_NE(at, std::string::npos) << r.out;
                // The last row has no next one and reads to the end of the output. If the next
                // row's line is missing, end is npos and substr below takes the rest; the next row
                // then fails on its own search.
                const std::size_t end = i + 1 < rows.size() ? r.out.find(starts[i + 1] + "\n", at) : r.out.size();
                // Begins behind the echoed command, because the command's own words would
                // otherwise satisfy held: ABS-T-A has to appear in the printed table and not just
                // in the line that asked for it.
                effect = r.out.substr(at + second.size(), end - at - second.size());
                // The next row searches from here on, so output of earlier rows cannot be taken
                // for its own.
                from = at;
            } else if (c.effect == Effect::File) {
                // Holds what the second command wrote. In the dump row both commands write to the
                // same name, and reading after the session gives the later of the two.
                effect = ReadFile(folder_.File(c.file));
                // An empty text would pass every notHeld check, so a missing file has to stop the
                // test before them.
                ASSERT_FALSE(effect.empty()) << c.file << " not written\n" << r.out;
            } else {
                // Counts the Plot rows up to and including this one, which repeats the numbering
                // of the building loop: the third Plot row gets 3 and reads A3, B3 and C3, even if
                // rows of another effect stood between them.
                int n = 0;
                for (std::size_t k = 0; k <= i; ++k) n += rows[k]->effect == Effect::Plot ? 1 : 0;
                // The letters follow the order in which the plots were sent: the second display
                // alone, both displays, the first display alone.
                const std::string alone = ReadFile(folder_.File("A" + std::to_string(n) + ".svg")),
                                  both = ReadFile(folder_.File("B" + std::to_string(n) + ".svg")),
                                  first = ReadFile(folder_.File("C" + std::to_string(n) + ".svg"));
                // Two missing files would compare as equal, so the reference plot must have
                // content. With that settled, a missing plot of both displays fails the comparison
                // below.
                ASSERT_FALSE(alone.empty());
                // Compares the files byte for byte. EXPECT_TRUE on the comparison keeps two whole
                // SVG texts out of the failure message.
                EXPECT_TRUE(both == alone) << "the plot after both displays is not the second display's";
                // If both displays of a row drew the same, the comparison above would hold even
                // with the first picks still in the list, and the row would prove nothing.
                EXPECT_FALSE(first == alone) << "the first display draws what the second does";
                // The text checks below have nothing to look for in a Plot row.
                continue;
            }
            // These do not stop at the first failure, so one run reports every text that is
            // missing or left over in the row.
            for (const char* text : c.held) EXPECT_NE(effect.find(text), std::string::npos) << text << "\n" << effect;
            // The check the row exists for: a text found here means that picks of the first
            // command were still in the list when the second was carried out.
            for (const char* text : c.notHeld)
                EXPECT_EQ(effect.find(text), std::string::npos) << text << " of the first command\n" << effect;
        }
    }

    // Shared by the tests of the suite, which copy from it and do not write to it.
    static std::unique_ptr<RunFolder> files_;
    // GoogleTest makes a new fixture object for each test, so each area starts with a RunFolder
    // object of its own.
    RunFolder folder_{"list_start_effect"};
};
// The static member needs this one definition outside the class. It is null until SetUpTestSuite
// fills it.
std::unique_ptr<RunFolder> ListStartEffectRun::files_;

// Every name of print_display_file.txt is the list of a row, and every row's list is named there.
TEST(ListStartEffect, TheListFileNamesTheListsOfTheRows) {
    // Takes the rows of all areas, and needs neither the model nor the program, so it is a plain
    // TEST outside the fixture.
    std::vector<std::string> given;
    for (const Case& c : Cases()) given.emplace_back(c.list);
    const std::vector<std::string> owned = test::ListStartNames("print_display_file.txt");
    // The number is compared apart from the names, so that a name given twice on one side can show
    // up even when each name is found on the other.
    EXPECT_EQ(owned.size(), given.size());
    // Asks for names that stand in the first list and not in the second: here a list in the file
    // that still needs a row. The loop below swaps the two and finds rows whose name the file does
    // not have.
    for (const std::string& name : test::ListStartNamesNotGiven(owned, given))
        ADD_FAILURE() << "print_display_file.txt names a list no row gives: " << name;
    for (const std::string& name : test::ListStartNamesNotGiven(given, owned))
        ADD_FAILURE() << "a row's list is not named in print_display_file.txt: " << name;
}

// Each of these tests is one session of the program on its own copy of the model, so an area can
// be run alone with a test filter.
TEST_F(ListStartEffectRun, SortedCurvePrints) { Check(Area::SortedCurvePrint); }
TEST_F(ListStartEffectRun, SortedCurveDisplays) { Check(Area::SortedCurveDisplay); }
TEST_F(ListStartEffectRun, LongTermResponsePrints) { Check(Area::LongTermPrint); }
TEST_F(ListStartEffectRun, VtfPrints) { Check(Area::VtfPrint); }
// This area has a single row, so its session holds the dump definition and the two dump prints.
TEST_F(ListStartEffectRun, DumpPrint) { Check(Area::DumpPrint); }
TEST_F(ListStartEffectRun, TransferFunctionDisplays) { Check(Area::TransferDisplay); }
// The one session that is started with the menu file; its rows read the screen after the closing
// PRINT, as a delete is judged by what is left.
TEST_F(ListStartEffectRun, HiddenDialogs) { Check(Area::Hidden); }

}  // namespace
}  // namespace kalbro::application::program_test
