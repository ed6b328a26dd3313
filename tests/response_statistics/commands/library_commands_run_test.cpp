// The commands of the frequency-domain response statistics typed in line mode: the settings of
// DEFINE (the hidden constants and frequency range through a menu file that offers them), and
// the specific points created, printed, changed and deleted, each checked in what the program
// prints and what the model holds after EXIT and a second session.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/speed_reduction_curves.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "database/settings_store.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

// Reads up to n integers of a setting from the model that is open at the time, so a ModelReader
// must be alive. The buffer starts at -1 and the vector is cut to the count that DAGEIA hands
// back: entries it did not fill show up as -1, and a count of zero or less gives an empty vector.
std::vector<std::int32_t> Integers(std::string_view key, std::int32_t n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n), -1);
    std::int32_t count = n, st = 0;
    database::DAGEIA(key, n, 1, count, v, st);
    // The clamp keeps a negative count from becoming a huge size and a count above n from adding
    // zeros that were never read.
    v.resize(static_cast<std::size_t>(std::clamp(count, 0, n)));
    return v;
}

// The counterpart of Integers for real settings. The result can be shorter than asked: RETURN
// PERIOD is read with n = 10 below and yields the five values stored.
std::vector<float> Reals(std::string_view key, std::int32_t n) {
    std::vector<float> v(static_cast<std::size_t>(n), -1.0f);
    std::int32_t count = n, st = 0;
    database::DAGERA(key, n, 1, count, v, st);
    v.resize(static_cast<std::size_t>(std::clamp(count, 0, n)));
    return v;
}

// Starts at -1, a value none of the checks below expects, so a setting that was not read cannot
// pass for a stored one.
float Real(std::string_view key) {
    float v = -1.0f;
    database::DAGERC(key, v);
    return v;
}

// The built-in menu with the hidden Define dialogs of the response statistics offered.
std::string MenuWithLibraryDefinitions() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        // The closing brace is part of each search text, so a longer name that merely begins the
        // same way is not taken. Other hidden entries of the menu stay hidden.
        if (line.find("RSDefCons }") != std::string::npos || line.find("RSDefFreq }") != std::string::npos ||
            line.find("RSDefPres }") != std::string::npos) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            // The blank before the word goes too, leaving the rest of the line as it was. The loop
            // variable is a copy, so the built-in text itself is not changed.
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

TEST(LibraryCommandsRun, DefinedSettingsAreStoredAndSurviveASecondSession) {
    RunFolder run("rsdefine");
    const ProgramResult first = RunCommands(run.Path(), "M", "NEW",
                                            "DEFINE PROBABILITY-LEVELS ( 3 4 0 6 ) ;\n"
                                            "DEFINE RETURN-PERIODS ( 1 10 100 1000 10000 100000 ) ;\n"
                                            "DEFINE SPEED-REDUCTION ON ;\n"
                                            "DEFINE STRUCTURE-ORIENTATION 30 ;\n"
                                            "EXIT\n");
    // Fatal, since the rest of the test reads the model this session saved. Giving six return
    // periods does not fail the session: the sixth is dropped with a message.
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(
        first.Has("The user may only define 5 return periods which\n"
                  "      will be used in the print of long term probabilities"))
        << first.out;
    {
        // The braces end this reader's life before the second session runs on the same model file.
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        // Ten entries come back: the four typed ones in their order, the 0 in third place
        // included, then zeros.
        EXPECT_EQ(Integers("L_T_PROBABILITY", 10), (std::vector<std::int32_t>{3, 4, 0, 6, 0, 0, 0, 0, 0, 0}));
        // Ten are asked for and five returned; the sixth typed, 100000, is gone.
        EXPECT_EQ(Reals("RETURN PERIOD", 10), (std::vector<float>{1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f}));
        EXPECT_EQ(Integers("SPEED_REDUCT", 1), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(Real("STRUCT ORIENT"), 30.0f);
    }
    // A second session changes one value; the others stay. The hidden dialogs are reached
    // through a menu file that offers them.
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithLibraryDefinitions()));
    // Of the settings from the first session this one types the orientation and the speed
    // reduction again. The probability levels are left out on purpose, to show further down that
    // they are still as first typed.
    ASSERT_TRUE(WriteFile(run.File("second.jnl"),
                          "DEFINE STRUCTURE-ORIENTATION 45 ;\n"
                          "DEFINE CONSTANTS 9.80665 1025 0.02 0.03 0.004 ;\n"
                          "DEFINE FREQUENCY-RANGE 0.1 3.5 ;\n"
                          "DEFINE SPEED-REDUCTION OFF ;\n"
                          "DEFINE PRESENTATION ALL ENC PHASE DEG SUM DIFF FIRST 0.5 2.5 0.25 ;\n"
                          "EXIT\n"));
    const ProgramResult second =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=second.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(Real("STRUCT ORIENT"), 45.0f);
        EXPECT_EQ(Integers("L_T_PROBABILITY", 10), (std::vector<std::int32_t>{3, 4, 0, 6, 0, 0, 0, 0, 0, 0}));
        // Compared without a tolerance: the typed decimals have to come back as the same floats
        // that these literals give.
        EXPECT_EQ(Real("GRAVITY"), 9.80665f);
        EXPECT_EQ(Real("WATER DENSITY"), 1025.0f);
        EXPECT_EQ(Real("TOLERANCE HS"), 0.02f);
        EXPECT_EQ(Real("TOLERANCE TZ"), 0.03f);
        EXPECT_EQ(Real("TOLERANCE FR"), 0.004f);
        // The common directory is current without a data set: its range is the first.
        EXPECT_EQ(Reals("LOWER FREQ", 1), (std::vector<float>{0.1f}));
        EXPECT_EQ(Reals("UPPER FREQ", 1), (std::vector<float>{3.5f}));
        EXPECT_EQ(Integers("SPEED_REDUCT", 1), (std::vector<std::int32_t>{0}));
        // Alternatives are stored as their numbers; abbreviations select them.
        EXPECT_EQ(model.IntegerSetting("BODY ON PLOT"), 2);
        EXPECT_EQ(model.IntegerSetting("ABSCISSA AXIS"), 4);
        EXPECT_EQ(model.IntegerSetting("ORDINATE VALUES"), 2);
        EXPECT_EQ(model.IntegerSetting("ORDINATE UNITS"), 2);
        EXPECT_EQ(model.IntegerSetting("SECOND ORDER FIXED"), 4);
        EXPECT_EQ(model.IntegerSetting("SECOND ORDER SUMX"), 3);
        EXPECT_EQ(model.IntegerSetting("SECOND ORDER DIFX"), 1);
        // The last of the three numbers typed after the alternatives, 0.5, 2.5 and 0.25.
        EXPECT_EQ(Real("RVAR CONTOUR STEP"), 0.25f);
    }
    // The built-in menu does not offer the hidden dialogs; a value that is no number is an
    // input error, which ends the program with status 1 and leaves the setting as it was.
    ASSERT_TRUE(WriteFile(run.File("bad.jnl"), "DEFINE STRUCTURE-ORIENTATION NORTH ;\nEXIT\n"));
    // No menu file is named here, so this session and the next one run with the built-in menu.
    const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
    EXPECT_EQ(bad.status, 1) << bad.out;
    ASSERT_TRUE(WriteFile(run.File("hidden.jnl"), "DEFINE CONSTANTS 1 1 1 1 1 ;\nEXIT\n"));
    const ProgramResult hidden = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=hidden.jnl"});
    EXPECT_EQ(hidden.status, 1) << hidden.out;
    // Read again after both refused sessions. Had the hidden command been carried out, gravity
    // would now be 1.
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(Real("STRUCT ORIENT"), 45.0f);
    EXPECT_EQ(Real("GRAVITY"), 9.80665f);
}

// The two lines that must stand directly under each other for Table to accept what follows as
// rows.
const std::vector<std::string> kPointHeading = {
    "Name      X-coord    Y-coord    Z-coord   Description",
    "------------------------------------------------------------------------"};

// Collects the rows of a specific-point table printed by a command. It starts at the command in
// the output, looks for the exact heading with its rule below, and gathers lines up to a blank
// line, the EXIT or a line with a semicolon, which is the next command echoed. Without a heading
// the result is empty, so a comparison with expected rows fails.
std::vector<std::string> Table(const ProgramResult& r, std::string_view command) {
    std::vector<std::string> lines = LinesFrom(r.out, command);
    std::vector<std::string> rows;
    auto heading = std::find(lines.begin(), lines.end(), kPointHeading[0]);
    // The order of the tests matters: the line after the heading is read only once it is known to
    // exist.
    if (heading == lines.end() || heading + 1 == lines.end() || *(heading + 1) != kPointHeading[1]) return rows;
    for (auto it = heading + 2;
         it != lines.end() && !it->empty() && *it != "EXIT" && it->find(';') == std::string::npos; ++it)
        rows.push_back(*it);
    return rows;
}

TEST(LibraryCommandsRun, SpecificPointsAreCreatedPrintedChangedAndDeleted) {
    RunFolder run("rspoints");
    const ProgramResult first = RunCommands(
        run.Path(), "M", "NEW",
        "CREATE SPECIFIC-POINT NAME BOW DESCRIPTION 'Bow point' X-COORDINATE 10 Y-COORDINATE 0 Z-COORDINATE 5 ;\n"
        "CREATE SPECIFIC-POINT NAME STERN DESCRIPTION 'Stern point' X-COORDINATE -40 Y-COORDINATE 2.5 "
        "Z-COORDINATE 8 ;\n"
        "PRINT SPECIFIC-POINTS NAME ( BOW STERN ) ;\n"
        "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Coordinates are printed with four significant digits in exponent form, so -40 reads
    // -4.000E+01. The points come in the order in which the command named them.
    EXPECT_EQ(Table(first, "PRINT SPECIFIC-POINTS"),
              (std::vector<std::string>{"BOW       1.000E+01  0.000E+00  5.000E+00 Bow point",
                                        "STERN    -4.000E+01  2.500E+00  8.000E+00 Stern point"}))
        << first.out;

    ASSERT_TRUE(WriteFile(run.File("second.jnl"),
                          "CHANGE SPECIFIC-POINT NAME BOW DESCRIPTION 'Bow moved' X-COORDINATE 12 Y-COORDINATE 1 "
                          "Z-COORDINATE 5 ;\n"
                          "DELETE SPECIFIC-POINT NAME STERN ;\n"
                          "PRINT SPECIFIC-POINTS NAME BOW ;\n"
                          "EXIT\n"));
    // Opens the model the first session saved; the change of BOW and the deletion of STERN both
    // depend on points stored there.
    const ProgramResult second = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=second.jnl"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(second.Has("      Deleted Specific Point          : STERN\n")) << second.out;
    EXPECT_EQ(Table(second, "PRINT SPECIFIC-POINTS"),
              (std::vector<std::string>{"BOW       1.200E+01  1.000E+00  5.000E+00 Bow moved"}))
        << second.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        // Starts at -1 so that a count which was never set is not mistaken for a result.
        std::int32_t points = -1;
        database::DSNREC(database::LookUpTable("SPP"), points);
        // One record is left, BOW: the change rewrote it in place and did not add a second one.
        EXPECT_EQ(points, 1);
    }

    // A point of that name exists: refused, the program ends with status 1, the point unchanged.
    ASSERT_TRUE(WriteFile(run.File("bad.jnl"),
                          "CREATE SPECIFIC-POINT NAME BOW DESCRIPTION 'Again' X-COORDINATE 1 Y-COORDINATE 1 "
                          "Z-COORDINATE 1 ;\nEXIT\n"));
    const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_TRUE(bad.Has("Specific point named BOW      already exist\n      Creation of specific point terminated"))
        << bad.out;
    // Changing or deleting a point that does not exist is refused too.
    ASSERT_TRUE(WriteFile(run.File("gone.jnl"), "DELETE SPECIFIC-POINT NAME STERN ;\nEXIT\n"));
    const ProgramResult gone = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=gone.jnl"});
    EXPECT_EQ(gone.status, 1) << gone.out;
    ASSERT_TRUE(WriteFile(run.File("again.jnl"), "PRINT SPECIFIC-POINTS NAME BOW ;\nEXIT\n"));
    const ProgramResult again = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=again.jnl"});
    ASSERT_EQ(again.status, 0) << again.out;
    // Still the values of the second session. If the refused creation had got through, X would
    // read 1.000E+00 and the description Again.
    EXPECT_EQ(Table(again, "PRINT SPECIFIC-POINTS"),
              (std::vector<std::string>{"BOW       1.200E+01  1.000E+00  5.000E+00 Bow moved"}));
}

// The lines of the output from the first one that starts with the heading on, up to the next
// empty line after the rows.
std::vector<std::string> Rows(const ProgramResult& r, std::string_view command, std::string_view heading) {
    const std::vector<std::string> lines = LinesFrom(r.out, command);
    std::vector<std::string> rows;
    // The heading is matched by its beginning only, because further column titles follow on the
    // same line. The search starts at the command, so the same heading printed earlier for another
    // command is passed over.
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
    if (it == lines.end() || it + 1 == lines.end()) return rows;
    // Steps over the heading and the line below it. The check above guarantees that both exist, so
    // this reaches the end at most and never passes it.
    it += 2;
    while (it != lines.end() && it->empty()) ++it;
    // Stops at a blank line, at EXIT or at the next PRINT, so the rows of a following command are
    // not mixed in. A command that prints two tables needs one call for each heading.
    for (; it != lines.end() && !it->empty() && *it != "EXIT" && it->rfind("PRINT ", 0) != 0; ++it) rows.push_back(*it);
    return rows;
}

TEST(LibraryCommandsRun, ResponseVariablesAndSpectraArePrinted) {
    RunFolder run("rsprints");
    // A session that does nothing but exit creates the empty model that is filled below.
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    {
        // The model gets a response variable, a wave direction and a response spectrum as the
        // import and the spectrum computation leave them.
        ModelReader model;
        // The changes must end up in M.MOD itself, because the program reads that file in the next
        // session.
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        response_statistics::TransferControl c;
        c.type = "RIGID-MOTION";
        c.text = {"Heave of the hull", "", ""};
        c.complex = 1;
        std::int32_t st = 0;
        // The control record with type, texts and the complex flag is put first; the values of the
        // transfer function follow under the same name.
        response_statistics::RSTRCC("PUT", "HEAVE", c, st);
        // Two frequencies, with the real part 1.5 at 0.5 and nothing at 1.0, so the printed
        // amplitudes are 1.5 and 0 and the phases 0.
        std::vector<float> f = {0.5f, 1.0f}, re = {1.5f, 0.0f}, im = {0.0f, 0.0f};
        std::int32_t n = 2;
        response_statistics::RSTRDP("HEAVE", 0.0f, 0.0f, n, f, re, im, st);
        ASSERT_EQ(st, 0);
        std::string text = " ", statistics = "NONE";
        float probability = 0.0f;
        response_statistics::RSFWDA("PUT", 0.0f, text, probability, statistics, st);
        std::string type = support::PadBlank("RES-SPC-AUTO", 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        // The printed row shows where these go: entries 2 to 5 are the moments 2.25, 1, 0.5 and
        // 0.25, and the last entry is the 6.000 in the third column. That it equals the
        // significant response is a coincidence of the numbers; the row of spectrum 4 in a later
        // test has 8 and 6.000.
        std::vector<float> moments = {0.0f, 2.25f, 1.0f, 0.5f, 0.25f, 0.0f, 6.0f};
        std::int32_t count = 7;
        environment::EFFUNA("PUT", "IRS    1", type, texts, 72, scales, count, moments, st);
        ASSERT_EQ(st, 0);
        // A co-spectrum as the co-spectrum computation leaves it: its m0, the correlation and both
        // auto m0.
        std::string cross = support::PadBlank("RES-SPC-CROSS", 16);
        // The numbers fit together: a covariance of 1.5 over the square root of 2.25 times 4,
        // which is 3, gives the correlation 0.5.
        std::vector<float> coMoments = {0.0f, 1.5f, 0.5f, 2.25f, 4.0f};
        count = 5;
        environment::EFFUNA("PUT", "IRC    1", cross, texts, 72, scales, count, coMoments, st);
        ASSERT_EQ(st, 0);
        // The model must be closed, and closed without error, before the program opens the same
        // file.
        ASSERT_EQ(model.Close(), 0);
    }
    ASSERT_TRUE(WriteFile(run.File("print.jnl"),
                          "PRINT RESPONSE-VARIABLES FIRST-ORDER ( HEAVE ) ( 0 ) ;\n"
                          "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 1 ) ;\n"
                          "PRINT RESPONSE-CO-SPECTRA SPECTRUM-STATISTICS ( 1 ) ;\n"
                          "EXIT\n"));
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=print.jnl"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The second row belongs to the same variable and direction, so both are left blank in it.
    EXPECT_EQ(
        Rows(r, "PRINT RESPONSE-VARIABLES", "Name     WaveDir"),
        (std::vector<std::string>{"HEAVE       0.00   0.000     0.500  1.500E+00  0.000E+00  1.500E+00    0.000",
                                  "                             1.000  0.000E+00  0.000E+00  0.000E+00    0.000"}))
        << r.out;
    // The significant response is 4 sqrt(m0) = 6.
    EXPECT_EQ(Rows(r, "PRINT RESPONSE-SPECTRA", "Number  Response"),
              (std::vector<std::string>{"     1  6.000E+00   6.000  2.250E+00  1.000E+00  5.000E-01  2.500E-01"}))
        << r.out;
    // The co-spectrum's covariance, correlation and both auto moments.
    EXPECT_EQ(Rows(r, "PRINT RESPONSE-CO-SPECTRA", "Number CoVariance"),
              (std::vector<std::string>{"     1  1.500E+00  5.000E-01  2.250E+00  4.000E+00"}))
        << r.out;
    // A direction the variable lacks is named; nothing printed is a failure.
    ASSERT_TRUE(WriteFile(run.File("bad.jnl"), "PRINT RESPONSE-VARIABLES FIRST-ORDER ( HEAVE ) ( 90 ) ;\nEXIT\n"));
    // Direction 90 was never stored for HEAVE; the variable exists, yet the command ends with
    // status 1.
    const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
    EXPECT_EQ(bad.status, 1) << bad.out;
}

// Looks the name up in the model open at the time, so it needs a live ModelReader. The blanks
// inside the name count: spectrum 3 is "IRS    3".
bool FunctionStored(const std::string& name) { return database::DSEXIS("FUN.NAM", " ", name); }

TEST(LibraryCommandsRun, ResponseSpectraAreDeletedFromTheHighestNumberDown) {
    RunFolder run("rsdelete");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        std::int32_t st = 0;
        for (int i = 1; i <= 5; ++i) {
            std::string type = support::PadBlank("RES-SPC-AUTO", 16), texts(3 * 72, ' ');
            std::array<std::int32_t, 2> scales{};
            // All moments are zero: this test asks whether the spectra exist, not what they hold.
            std::vector<float> moments(7, 0.0f);
            std::int32_t count = 7;
            environment::EFFUNA("PUT", "IRS    " + std::to_string(i), type, texts, 72, scales, count, moments, st);
        }
        const std::array<std::int32_t, 1> five = {5};
        // The highest number in use is kept as a setting of its own next to the functions, so it
        // has to be written along with the five spectra to make a consistent model.
        database::DACHIA("MAX_RE_SPEC", 1, five, 1, st);
        ASSERT_EQ(model.Close(), 0);
    }
    // A gap in the numbers is refused and nothing is deleted.
    ASSERT_TRUE(WriteFile(run.File("gap.jnl"), "DELETE RESPONSE-SPECTRUM ( 3 5 ) ;\nEXIT\n"));
    const ProgramResult gap = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=gap.jnl"});
    EXPECT_EQ(gap.status, 1) << gap.out;
    EXPECT_TRUE(gap.Has("Cannot perform this delete operation.")) << gap.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        // Both 3 and 5 were named, but 3 must survive as well: the selection is refused as a whole
        // before anything is removed.
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(FunctionStored("IRS    " + std::to_string(i))) << i;
    }
    // 4 and 5 are the top of the numbering without a gap, so this selection is accepted. The
    // messages list them in ascending order.
    ASSERT_TRUE(WriteFile(run.File("top.jnl"), "DELETE RESPONSE-SPECTRUM ( 4 5 ) ;\nEXIT\n"));
    const ProgramResult top = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=top.jnl"});
    ASSERT_EQ(top.status, 0) << top.out;
    EXPECT_TRUE(
        top.Has("      Deleted Response Spectrum       :        4\n"
                "      Deleted Response Spectrum       :        5\n"))
        << top.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_TRUE(FunctionStored("IRS    3"));
    EXPECT_FALSE(FunctionStored("IRS    4"));
    EXPECT_FALSE(FunctionStored("IRS    5"));
    // The counter falls to the highest spectrum left, which decides the number of the next one
    // created.
    EXPECT_EQ(Integers("MAX_RE_SPEC", 1), (std::vector<std::int32_t>{3}));
}

TEST(LibraryCommandsRun, ASpectrumCreatedAfterADeleteFollowsTheSpectraLeft) {
    RunFolder run("rsrenumber");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    {
        // Five response spectra and a co-spectrum as the computation leaves them, and a heave of
        // amplitude 1.5 at 0 degrees over the whole frequency range.
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        std::int32_t st = 0;
        std::string texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        for (int i = 1; i <= 5; ++i) {
            std::string type = support::PadBlank("RES-SPC-AUTO", 16);
            // The second entry is m0, here equal to the spectrum's number. Spectrum 4 therefore
            // has the significant response 4 sqrt(4) = 8, which the last part of the test finds in
            // the printed row.
            std::vector<float> moments = {0.0f, static_cast<float>(i), 1.0f, 0.5f, 0.25f, 0.0f, 6.0f};
            std::int32_t count = 7;
            environment::EFFUNA("PUT", "IRS    " + std::to_string(i), type, texts, 72, scales, count, moments, st);
            ASSERT_EQ(st, 0);
        }
        std::string cross = support::PadBlank("RES-SPC-CROSS", 16);
        std::vector<float> coMoments = {0.0f, 1.5f, 0.5f, 2.25f, 4.0f};
        std::int32_t count = 5;
        environment::EFFUNA("PUT", "IRC    1", cross, texts, 72, scales, count, coMoments, st);
        const std::array<std::int32_t, 1> five = {5}, one = {1};
        // Each kind has its own counter: five response spectra and one co-spectrum.
        database::DACHIA("MAX_RE_SPEC", 1, five, 1, st);
        database::DACHIA("MAX_CO_SPEC", 1, one, 1, st);
        // The spectrum's grid reaches far enough for its energy above 3 rad/s to be negligible.
        const std::array<float, 1> upper = {3.0f};
        database::DACHRA("UPPER FREQ", 1, upper, 1, st);
        response_statistics::TransferControl c;
        c.type = "RIGID-MOTION";
        c.complex = 1;
        response_statistics::RSTRCC("PUT", "HEAVE", c, st);
        // Two equal points make the amplitude constant from 0.05 to 5, beyond the upper frequency
        // of 3 set above, so the response is 1.5 times the wave at each frequency of the grid.
        std::vector<float> f = {0.05f, 5.0f}, re = {1.5f, 1.5f}, im = {0.0f, 0.0f};
        std::int32_t n = 2;
        response_statistics::RSTRDP("HEAVE", 0.0f, 0.0f, n, f, re, im, st);
        ASSERT_EQ(st, 0);
        std::string text = " ", statistics = "NONE";
        float probability = 0.0f;
        response_statistics::RSFWDA("PUT", 0.0f, text, probability, statistics, st);
        ASSERT_EQ(model.Close(), 0);
    }
    // The co-spectrum goes first and leaves the spectra's counter alone; the top spectrum goes,
    // and the one created takes its number again.
    ASSERT_TRUE(WriteFile(run.File("again.jnl"),
                          "CREATE WAVE-SPECTRUM NAME PM48 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                          "SINGLE HS 4 TZ 8 ;\n"
                          "DELETE RESPONSE-CO-SPECTRUM ( 1 ) ;\n"
                          "DELETE RESPONSE-SPECTRUM ( 5 ) ;\n"
                          "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( "
                          "PM48 ) SPREADING-FUNCTION NONE ;\n"
                          "EXIT\n"));
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=again.jnl"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Deleted Response Co Spectrum    :        1")) << r.out;
    // Deleting spectrum 5 put the counter back to 4, and the new spectrum takes the next number, 5
    // again.
    EXPECT_TRUE(r.Has("Number:     5  using: PM48  Dir=0.0     HEAVE")) << r.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_FALSE(FunctionStored("IRC    1"));
        // Had the counter stayed at 5, the new spectrum would have been stored as number 6.
        EXPECT_FALSE(FunctionStored("IRS    6"));
        EXPECT_EQ(Integers("MAX_RE_SPEC", 1), (std::vector<std::int32_t>{5}));
        // Deleting the co-spectrum lowers its own counter from 1 to 0.
        EXPECT_EQ(Integers("MAX_CO_SPEC", 1), (std::vector<std::int32_t>{0}));
    }
    // A second session prints what was stored: the four kept as they were, and the new fifth of
    // significant response 1.5 Hs = 6 within the error of the spectrum's grid.
    ASSERT_TRUE(WriteFile(run.File("print.jnl"), "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 4 5 ) ;\nEXIT\n"));
    const ProgramResult p = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=print.jnl"});
    ASSERT_EQ(p.status, 0) << p.out << p.err;
    const std::vector<std::string> rows = Rows(p, "PRINT RESPONSE-SPECTRA", "Number  Response");
    // Fatal, because both rows are read by index below.
    ASSERT_EQ(rows.size(), 2u) << p.out;
    EXPECT_EQ(rows[0], "     4  8.000E+00   6.000  4.000E+00  1.000E+00  5.000E-01  2.500E-01");
    // Also fatal: it makes sure that the row is that of spectrum 5 before a number is cut out of
    // it, since std::stof throws on text that holds none.
    ASSERT_EQ(rows[1].substr(0, 6), "     5") << rows[1];
    // The 11 characters after the number column are the significant response. Hs = 4 with
    // amplitude 1.5 gives 6, and 0.06 allows one percent for the grid.
    EXPECT_NEAR(std::stof(rows[1].substr(6, 11)), 6.0f, 0.06f) << rows[1];
}

TEST(LibraryCommandsRun, FileReadIsOfferedByTheBuiltInMenu) {
    RunFolder run("rsfileread");
    ASSERT_TRUE(WriteFile(run.File("read.jnl"),
                          "FILE READ PREFIX '" + run.Path() + "/' NAME NONE FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n"));
    // The command reaches TVREAD, which refuses the missing file.
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=read.jnl"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.Has("Cannot open Results Interface File")) << r.out;
    // This message must be absent: the failure has to come from the missing file and not from the
    // menu turning the command down.
    EXPECT_FALSE(r.Has("Cannot match")) << r.out;
}

TEST(LibraryCommandsRun, AWorkabilityAnalysisIsPrintedAndDeleted) {
    RunFolder run("rsworkability");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        response_statistics::WorkabilityControl c;
        c.text = "Crane operation";
        // The three lists run in parallel: direction 0 belongs to NSEA with occurrence 1,
        // direction 90 to WSEA with 2500, as the printed rows show.
        c.directions = {0.0f, 90.0f};
        c.statistics = {"NSEA", "WSEA"};
        c.occurrences = {1.0f, 2500.0f};
        std::int32_t st = 0;
        // Creates the record of CRANE, which the steps below find again by its name and complete
        // field by field.
        response_statistics::RSWACC("PUT", "CRANE", c, st);
        ASSERT_EQ(st, 0);
        std::int32_t t = 0, nam = 0, rva = 0, wad = 0, pos = 0, record = database::JNOADR;
        database::LookUpField("WAC.NAM", t, nam);
        database::LookUpField("WAC.RVA", t, rva);
        database::LookUpField("WAC.WAD", t, wad);
        // Finds the address of the record just put. Names are keys of eight characters, so CRANE
        // is padded with blanks before the search.
        database::DSKEYC(t, nam, support::PadBlank("CRANE", 8), pos, record);
        std::string names = support::PadBlank("HEAVE", 8);
        std::int32_t one = 1;
        database::DEDYAC(database::JPUT, t, record, rva, 1, one, database::TextArray{names, 8});
        std::vector<float> rms = {1.5f};
        std::int32_t rm = 0;
        database::LookUpField("WAC.RMS", t, rm);
        // The count is passed as a variable that the call may change, so it is set anew before
        // each use.
        one = 1;
        database::DEDYAR(database::JPUT, t, record, rm, 1, one, rms);
        std::int32_t entry = database::JNOADR;
        const std::int32_t data = database::LookUpTable("WAD");
        // Makes the data record in the second table; its address comes back in entry.
        database::DEDYRN(data, entry, st);
        std::int32_t wam = 0, t2 = 0;
        database::LookUpField("WAD.WAM", t2, wam);
        // One value for each direction, printed later in the row of HEAVE as 95.5000 and 70.2500.
        std::vector<float> values = {95.5f, 70.25f};
        std::int32_t two = 2;
        database::DEDYAR(database::JPUT, data, entry, wam, 1, two, values);
        std::vector<std::int32_t> addresses = {entry};
        one = 1;
        // Ties the two records together: the analysis keeps the address of its data record. The
        // link has to be written last, when that address is known, and through it the print finds
        // the values and the deletion finds what belongs to the analysis.
        database::DEDYIA(database::JPUT, t, record, wad, 1, one, addresses);
        ASSERT_EQ(model.Close(), 0);
    }
    ASSERT_TRUE(
        WriteFile(run.File("work.jnl"), "PRINT WORKABILITY ( CRANE ) ;\nDELETE WORKABILITY ( CRANE ) ;\nEXIT\n"));
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=work.jnl"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The occurrences appear in two forms: 1.0 in exponent form and 2500 as a whole number.
    EXPECT_EQ(Rows(r, "PRINT WORKABILITY", "WaveDir  ScatterDiagram"),
              (std::vector<std::string>{"   0.000 NSEA                      1.0000E+00",
                                        "  90.000 WSEA                2500"}))
        << r.out;
    // The second table of the same print, found by its own heading because Rows stops at the blank
    // line between tables.
    EXPECT_EQ(Rows(r, "PRINT WORKABILITY", "RespVar   RMSallow"),
              (std::vector<std::string>{"HEAVE     1.500E+00  95.5000  70.2500"}))
        << r.out;
    EXPECT_TRUE(r.Has("      Deleted Workability Analysis    : CRANE\n")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // Both start at -1, so the zeros expected below must really have been counted.
    std::int32_t analyses = -1, rows = -1;
    database::DSNREC(database::LookUpTable("WAC"), analyses);
    database::DSNREC(database::LookUpTable("WAD"), rows);
    EXPECT_EQ(analyses, 0);
    EXPECT_EQ(rows, 0) << "its data records go with it";
}

// The body mass matrix of the common directory's body, element (row, column) from 1.
float BodyMass(std::int32_t row, std::int32_t column) {
    std::array<float, 36> m{};
    std::int32_t rows = 6, columns = 6, st = 0;
    response_statistics::RSMATG("", "BODYMASS", 0.0f, rows, columns, m, st);
    // The matrix is stored column by column: row 3, column 5 is index 2 + 4 * 6 = 26. A failed
    // read gives -1, which differs from the 0, 1000 and 2500 expected below.
    return st == 0 ? m[static_cast<std::size_t>((row - 1) + (column - 1) * 6)] : -1.0f;
}

TEST(LibraryCommandsRun, AnElementOfTheBodyMassMatrixIsChanged) {
    RunFolder run("rsmatrix");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", "EXIT\n").status, 0);
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        response_statistics::MatrixControl control;
        control.text = {"Body mass and inertia matrix", "Mass"};
        std::int32_t st = 0;
        // The control record with the two texts goes in before the 36 values under the same name.
        response_statistics::RSMACC("PUT", "", "BODYMASS", control, st);
        std::array<float, 36> m{};
        // Steps of 7 through a 6 by 6 matrix hit the diagonal, indices 0, 7 and so on to 35.
        for (int i = 0; i < 6; ++i) m[static_cast<std::size_t>(i * 7)] = 1000.0f;
        response_statistics::RSMATP("", "BODYMASS", 0.0f, 6, 6, m, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(model.Close(), 0);
    }
    // The 35 in the command is one digit for the row and one for the column: row 3, column 5.
    ASSERT_TRUE(WriteFile(run.File("change.jnl"), "CHANGE BODY-MATRIX COMMON BODY-MATRIX 35 2500 ;\nEXIT\n"));
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=change.jnl"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(BodyMass(3, 5), 2500.0f) << "row 3, column 5";
        // The mirrored element keeps its 0: the change is not carried over to keep the matrix
        // symmetric, and the check would also notice row and column being swapped.
        EXPECT_EQ(BodyMass(5, 3), 0.0f);
        EXPECT_EQ(BodyMass(3, 3), 1000.0f);
    }
    // A restoring matrix the model does not hold: its message, status 1, nothing stored.
    ASSERT_TRUE(WriteFile(run.File("bad.jnl"), "CHANGE BODY-MATRIX COMMON RESTORING 33 10 ;\nEXIT\n"));
    const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_TRUE(bad.Has("Restoring matrix does not exist")) << bad.out;
}

// A speed-reduction curve typed in line mode: stored with its description and the two axis texts,
// kept over EXIT; an empty table and a name in use are refused and store nothing.
TEST(LibraryCommandsRun, ASpeedReductionCurveIsCreated) {
    RunFolder run("rsspeed");
    // The pairs are typed alternately, wave height first and then the Froude number: 1 with 0.3, 3
    // with 0.2 and 5 with 0.1.
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    "CREATE SPEED-REDUCTION-CURVE NAME C1 DESCRIPTION 'Service speed' PAIRS ( 1 0.3 3 0.2 5 0.1 ) ;\n"
                    "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Created speed-reduction curve: C1")) << r.out;
    // Opens the model anew at each call, so it sees what the last session left in the file, and
    // the reader is gone before the next session starts. It returns the status of the read, zero
    // when the curve exists.
    auto stored = [&](std::string_view name, std::array<std::string, 3>& text, std::vector<float>& hs,
                      std::vector<float>& froude) {
        ModelReader model;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // status.
        EXPECT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        std::int32_t n = 0, st = 0;
        response_statistics::RSSPDA("GET", name, text, n, hs, froude, st);
        return st;
    };
    std::array<std::string, 3> text;
    std::vector<float> hs, froude;
    ASSERT_EQ(stored("C1", text, hs, froude), 0);
    EXPECT_EQ(hs, (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(froude, (std::vector<float>{0.3f, 0.2f, 0.1f}));
    // The texts come back filled with blanks to a fixed width, hence the trimming. The two axis
    // texts were not typed; the program supplies them.
    EXPECT_EQ(support::TrimBlankRight(text[0]), "Service speed");
    EXPECT_EQ(support::TrimBlankRight(text[1]), "Significant wave height");
    EXPECT_EQ(support::TrimBlankRight(text[2]), "Froude number");
    // The first command has a new name but no pairs, the second has a valid pair but a name
    // already in use, so each one is refused for a single reason.
    for (const std::string& bad :
         {std::string("CREATE SPEED-REDUCTION-CURVE NAME C2 DESCRIPTION 'x' PAIRS ( ) ;"),
          std::string("CREATE SPEED-REDUCTION-CURVE NAME C1 DESCRIPTION 'x' PAIRS ( 2 0.1 ) ;")}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(WriteFile(run.File("bad.jnl"), bad + "\nEXIT\n"));
        const ProgramResult b = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
        EXPECT_EQ(b.status, 1) << b.out;
        ASSERT_EQ(stored("C1", text, hs, froude), 0);
        // C1 still has its three points; the refused command would have left the single wave
        // height 2.
        EXPECT_EQ(hs, (std::vector<float>{1, 3, 5}));
        // Checked after both commands, so neither may have created C2. The vectors may be
        // disturbed by this read, and the next pass fills them again from C1 before comparing.
        EXPECT_NE(stored("C2", text, hs, froude), 0);
    }
}

// A list that cannot be filled ends a command file with a failure, as any refused command does:
// CREATE RESPONSE-SPECTRUM on a model without response variables.
TEST(LibraryCommandsRun, AnEmptyListEndsTheCommandFileWithAFailure) {
    RunFolder run("rsfill");
    // The model is new and holds no response variable, so the list for HEAVE cannot be filled. The
    // EXIT that follows does not turn the result into status 0.
    const ProgramResult r = RunCommands(
        run.Path(), "M", "NEW", "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("No response variables exist")) << r.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
