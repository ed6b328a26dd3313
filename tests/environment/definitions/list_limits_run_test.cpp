// Repeated lists longer than their object keeps: a command whose list (at a create, or a change
// that adds its rows to the stored ones) holds more rows than the object's record keeps is
// refused with the count and the limit, before anything is stored, and the model reopens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

// `rows` rows of the list, row i (from 0) made by the pattern: "{i}" the row number plus `from`.
std::string Rows(int rows, const std::string& pattern, int from = 0) {
    std::string out;
    for (int i = 0; i < rows; ++i) {
        std::string row = pattern;
        // The search starts again from the front after each replacement and ends because the
        // inserted digits cannot contain the placeholder. Rows(2, "{i} 0.1", 1) gives "1 0.1 2 0.1
        // ".
        for (std::size_t at = row.find("{i}"); at != std::string::npos; at = row.find("{i}"))
            row.replace(at, 3, std::to_string(from + i));
        // The blank after each row separates it from the next and keeps the last one clear of the
        // closing parenthesis.
        out += row + " ";
    }
    return out;
}

// Ends after the closing parenthesis without a semicolon, because a create still has to add its
// NUMBER-OF fields while a change adds just the terminator.
std::string Nordenstrom(const std::string& command, int rows, int from) {
    return command + " WEATHER-DATA ( " + Rows(rows, "{i} 0.04 1 1 3", from) + ") ";
}

// The base model that the cases start from. NO holds 15 rows numbered 5 to 19, which leaves room
// for five more under the limit of 20; U0 is the target of the spreading function change.
const std::string kModel =
    Nordenstrom("CREATE WAVE-STATISTICS NAME NO TYPE NORDENSTROM", 15, 5) +
    "NUMBER-OF-TZ 5 NUMBER-OF-SD 5 NUMBER-OF-HS 5 MAXIMUM-HS 10 STEEPNESS 1 ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME U0 TYPE USER-DEFINED FUNCTION ( -45 0.5 0 1 45 0.5 ) ;\n"
    "CREATE WAVE-SPECTRUM NAME U1 DESCRIPTION 'd' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 0.5 1 1 2 ) ;\n"
    "CREATE SPEED-REDUCTION-CURVE NAME C1 DESCRIPTION 'd' PAIRS ( 1 0.3 3 0.2 ) ;\n";

// Reads the four tables that the commands of this test write to, so one comparison shows whether a
// refused command left something behind.
std::vector<std::string> Stored(const RunFolder& run) {
    return TableRecords(run.File("M.MOD"), run.Path(), {"WST", "FUN", "FWD", "SPD"}, {});
}

// Each case restores the saved model, runs one command that is too long, compares the stored
// records with the baseline and opens the model once more. A final run takes lists of exactly the
// permitted length.
TEST(ListLimits, AListLongerThanItsObjectKeepsIsRefusedWithTheCountAndTheLimit) {
    struct Case {
        const char* what;
        std::string command;
        std::vector<std::string> message;
    };
    const std::string swell = "{i} 6 1 2 6 1 0.001";
    // Most cases go one row over the limit. The change of NO adds to what is stored, 15 + 6 = 21,
    // and numbers its rows from 30 to stay clear of 5 to 19. With ONLY, the 361 rows count alone,
    // without the three already in U0. The last two go two over: 203 against 201 and 12 against
    // 10.
    const Case cases[] = {
        {"Nordenstrom create, 21 rows",
         Nordenstrom("CREATE WAVE-STATISTICS NAME N2 TYPE NORDENSTROM", 21, 5) +
             "NUMBER-OF-TZ 5 NUMBER-OF-SD 5 NUMBER-OF-HS 5 MAXIMUM-HS 10 STEEPNESS 1 ;",
         {"Weather Data: 21 rows given, at most 20 can be stored.", "The wave statistics is not stored."}},
        {"Nordenstrom change, 6 rows onto 15",
         Nordenstrom("CHANGE WAVE-STATISTICS NAME NO", 6, 30) + ";",
         {"Weather Data: 21 rows given, at most 20 can be stored.", "The wave statistics is not changed."}},
        {"scatter diagram, 626 sea states",
         "CREATE WAVE-STATISTICS NAME S2 TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( " +
             Rows(626, "{i} 6 0.001") + ") ;",
         {"Sea States: 626 rows given, at most 625 can be stored.", "The wave statistics is not stored."}},
        {"all-parameter diagram, 626 sea states",
         "CREATE WAVE-STATISTICS NAME A2 TYPE ALL-PARAM-SCATTER INPUT PROBABILITY SEA-STATES ( " + Rows(626, swell) +
             ") ;",
         {"Sea States: 626 rows given, at most 625 can be stored.", "The wave statistics is not stored."}},
        {"user spreading function, 361 rows",
         "CREATE WAVE-SPREADING-FUNCTION NAME U2 TYPE USER-DEFINED FUNCTION ( " + Rows(361, "-{i} 0.5") + ") ;",
         {"Function: 361 rows given, at most 360 can be stored.", "The wave spreading function is not stored"}},
        {"user spreading function change, 361 rows",
         "CHANGE WAVE-SPREADING-FUNCTION NAME U0 TYPE USER-DEFINED FUNCTION ( ONLY " + Rows(361, "-{i} 0.5") + ") ;",
         {"Function: 361 rows given, at most 360 can be stored.", "The wave spreading function is not changed"}},
        // The two below keep the messages their dialogs already give one over the limit; two over
        // ended the session with a buffer error.
        {"user wave spectrum, 203 pairs",
         "CREATE WAVE-SPECTRUM NAME U3 DESCRIPTION 'd' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( " +
             Rows(203, "0.{i} 1", 100) + ") ;",
         {"Maximum number of frequencies is: 201", "The wave spectrum is not stored"}},
        {"speed-reduction curve, 12 pairs",
         "CREATE SPEED-REDUCTION-CURVE NAME C2 DESCRIPTION 'd' PAIRS ( " + Rows(12, "{i} 0.1", 1) + ") ;",
         {"At most 10 pairs make a speed-reduction curve.", "The curve is not stored"}},
    };
    RunFolder run("listlimits");
    const ProgramResult made = RunCommands(run.Path(), "M", "NEW", kModel + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // This copy is not touched by the sessions, so the cases do not depend on their order.
    ASSERT_TRUE(CopyFile(run.File("M.MOD"), run.File("KEPT.MOD")));
    const std::vector<std::string> kept = Stored(run);
    // An empty baseline would make the equality checks below pass without proving anything.
    ASSERT_FALSE(kept.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CopyFile(run.File("KEPT.MOD"), run.File("M.MOD")));
        const ProgramResult r = RunCommands(run.Path(), "M", "OLD", c.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        // The output and the expected text both go through Collapsed, so they are compared in the
        // same form.
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : c.message)
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        // The list has to be refused as a whole, not cut to the limit and stored with a notice.
        EXPECT_EQ(all.find("truncated"), std::string::npos) << r.out;
        EXPECT_EQ(all.find("Created"), std::string::npos) << r.out;
        EXPECT_EQ(Stored(run), kept);
        // A session with nothing but EXIT shows that the file still opens after the refusal; it
        // has its own command file name.
        const ProgramResult reopened = RunCommands(run.Path(), "M", "OLD", "EXIT\n", "reopen.jnl");
        EXPECT_EQ(reopened.status, 0) << reopened.out;
    }
    // At the limit the lists are taken.
    const std::string atLimit =
        Nordenstrom("CHANGE WAVE-STATISTICS NAME NO", 5, 30) + ";\n" +
        "CREATE WAVE-STATISTICS NAME S2 TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( " +
        Rows(625, "{i} 6 0.0016") + ") ;\n" + "CREATE WAVE-SPREADING-FUNCTION NAME U2 TYPE USER-DEFINED FUNCTION ( " +
        Rows(360, "-{i} 0.5") + ") ;\n" + "CREATE SPEED-REDUCTION-CURVE NAME C2 DESCRIPTION 'd' PAIRS ( " +
        Rows(10, "{i} 0.1", 1) + ") ;\nEXIT\n";
    // The restored NO has 15 rows, so the five added make exactly 20. The other lists have 625,
    // 360 and 10 rows, and the scatter probabilities add up to 625 x 0.0016 = 1.
    ASSERT_TRUE(CopyFile(run.File("KEPT.MOD"), run.File("M.MOD")));
    const ProgramResult taken = RunCommands(run.Path(), "M", "OLD", atLimit, "limit.jnl");
    // A refused command ends its session with status 1, as in the cases above, so status 0 covers
    // all four commands; the comparison after it shows that records were in fact written.
    EXPECT_EQ(taken.status, 0) << taken.out;
    EXPECT_NE(Stored(run), kept);
}

}  // namespace
}  // namespace kalbro::application::program_test
