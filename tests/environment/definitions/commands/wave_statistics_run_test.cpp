// The sea environment of the demo in whole line-mode runs on the shipped example: a scatter
// diagram and a spreading function are made, every wave direction gets them and its
// probability, the sea states their spectrum shape and spreading; the model keeps all of it
// across EXIT and reopen, the journal replays it, a change of the diagram replaces its record,
// and bad input is refused with the model left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

using database::JGET;
using database::JNOADR;
using database::TextArray;

// Put before the sea commands in the NEW run alone. Runs with "OLD" reopen the saved model, which
// already has the transferred panel.
const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

std::string DemoSea() { return ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl"); }

// Reads a field of varying length in two steps: its count, then elements 1 to n. A count of zero
// or less gives an empty vector without a read.
std::vector<float> DynamicReals(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(table, record, field, n);
    std::vector<float> values(std::size_t(std::max(n, 0)));
    if (n > 0) database::DEDYAR(JGET, table, record, field, 1, n, values);
    return values;
}

// The names come back as one string of 8-character slots, so name i starts at i * 8: the third
// takes characters 16 to 23. Blanks that fill a slot are trimmed, and an empty field gives no
// names.
std::vector<std::string> DynamicNames(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(table, record, field, n);
    std::vector<std::string> names;
    if (n <= 0) return names;
    std::string chars(std::size_t(n) * 8, ' ');
    database::DEDYAC(JGET, table, record, field, 1, n, TextArray{chars, 8});
    for (std::int32_t i = 0; i < n; ++i)
        names.emplace_back(support::TrimBlankRight(chars.substr(std::size_t(i) * 8, 8)));
    return names;
}

// The read fills a buffer of 215 values and reports in held how many the record has; the vector is
// then cut to that, so unused zeros do not reach the printed state.
std::vector<float> Parameters(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::vector<float> values(215);
    std::int32_t held = 0;
    database::DSRAR1(JGET, table, record, field, values, 215, held);
    values.resize(std::size_t(std::max(held, 0)));
    return values;
}

// Takes a field of fixed width and drops the blanks that pad it. The length passed in has to be
// the width of the field, such as 8 for a name and 20 for a WST type.
std::string Text(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::string text(std::size_t(length), ' ');
    database::DSCHR1(JGET, table, record, field, text, length);
    return std::string(support::TrimBlankRight(text));
}

// The sea environment of a model: one line per FWD record, per WST record and per FUN record.
std::string SeaState(const std::string& file, const std::string& folder) {
    // A failed open gives a text that no expected line can match, so the checks fail with a
    // readable value instead of reading tables that are not there.
    ModelReader model;
    if (model.Open(file, folder) != 0) return "no model";
    std::ostringstream out;
    std::int32_t fwd = 0, dir = 0, sta = 0, prb = 0;
    database::LookUpFields({{"FWD.DIR", &dir}, {"FWD.STA", &sta}, {"FWD.PRB", &prb}}, fwd);
    std::int32_t count = 0;
    database::DSNREC(fwd, count);
    // Positions count from 1 and go through the index on the direction key, so the lines follow
    // the key and not the place of the records. This lets a replayed model be compared with the
    // first as plain text.
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t record = JNOADR, key = 0;
        database::DSADIX(fwd, dir, 0, i, record);
        database::DSINT1(JGET, fwd, record, dir, key);
        float p = 0.0f;
        database::DSREA1(JGET, fwd, record, prb, p);
        // The stream prints six significant digits, so a stored float near 0.3 appears as 0.3 and
        // the expected lines can use short numbers.
        out << "FWD " << key << " " << Text(fwd, record, sta, 8) << " " << p << "\n";
    }
    std::int32_t wst = 0, nam = 0, typ = 0, par = 0, hsi = 0, tzi = 0, wprb = 0, spc = 0, spr = 0;
    database::LookUpFields({{"WST.NAM", &nam},
                            {"WST.TYP", &typ},
                            {"WST.PAR", &par},
                            {"WST.HSI", &hsi},
                            {"WST.TZI", &tzi},
                            {"WST.PRB", &wprb},
                            {"WST.SPC", &spc},
                            {"WST.SPR", &spr}},
                           wst);
    database::DSNREC(wst, count);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t record = JNOADR;
        database::DSADIX(wst, nam, 0, i, record);
        const std::string name = Text(wst, record, nam, 8);
        // Diagrams whose names start with HWQ are left out, which keeps the text to those the
        // commands of these tests make.
        if (name.starts_with("HWQ")) continue;
        out << "WST " << name << " " << Text(wst, record, typ, 20) << " PAR";
        for (float v : Parameters(wst, record, par)) out << " " << v;
        out << " CELLS";
        const std::vector<float> hs = DynamicReals(wst, record, hsi), tz = DynamicReals(wst, record, tzi),
                                 p = DynamicReals(wst, record, wprb);
        // The Hs values set the number of cells. If the Tz or probability field is shorter, -1 is
        // printed for the gap, so unequal lengths show up in the text and nothing is read past the
        // end. A record without Hs values prints no cells, as for NORD.
        for (std::size_t c = 0; c < hs.size(); ++c)
            out << " (" << hs[c] << " " << (c < tz.size() ? tz[c] : -1) << " " << (c < p.size() ? p[c] : -1) << ")";
        out << " SPC";
        for (const std::string& s : DynamicNames(wst, record, spc)) out << " " << s;
        out << " SPR";
        for (const std::string& s : DynamicNames(wst, record, spr)) out << " " << s;
        out << "\n";
    }
    std::int32_t fun = 0, fnam = 0, ftyp = 0, fpar = 0;
    database::LookUpFields({{"FUN.NAM", &fnam}, {"FUN.TYP", &ftyp}, {"FUN.PAR", &fpar}}, fun);
    database::DSNREC(fun, count);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t record = JNOADR;
        database::DSADIX(fun, fnam, 0, i, record);
        const std::string type = Text(fun, record, ftyp, 16);
        // The table may hold other kinds of function; spectrum shapes and spreading functions are
        // the two the sea states refer to.
        if (!type.starts_with("WAV-SHA") && !type.starts_with("WAV-SPR")) continue;
        out << "FUN " << Text(fun, record, fnam, 8) << " " << type << " PAR";
        for (float v : Parameters(fun, record, fpar)) out << " " << v;
        out << "\n";
    }
    return out.str();
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The output with the message lines joined: markers and the blanks of the line starts gone, one
// blank between lines (a long message wraps), runs of blanks as one.
std::string Joined(const std::string& output) {
    std::string joined;
    for (std::string line : Lines(output)) {
        std::size_t from = line.find_first_not_of(' ');
        // Lines of blanks alone are dropped, so they leave no gap inside a message that continues
        // below them.
        if (from == std::string::npos) continue;
        line = line.substr(from);
        // Both markers are three characters long, so one cut serves for either. It comes after the
        // leading blanks are gone, as the marker would not be at the start otherwise.
        if (line.starts_with("** ") || line.starts_with("*  ")) line = line.substr(3);
        joined += line + " ";
    }
    // Filled fields keep their width: runs of blanks count as one.
    std::string single;
    // A blank is kept unless the last character kept was a blank as well: "Z1   is" becomes "Z1
    // is". Messages can then be searched for without knowing the width of the fields filled into
    // them.
    for (char c : joined)
        if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    return single;
}

// The newline added to the line ties the match to the end of a line: "DEMOSEA 0.25" does not match
// a line that ends in 0.251. The start is not tied.
bool Holds(const std::string& state, const std::string& line) { return state.find(line + "\n") != std::string::npos; }

// Each test starts from its own finished run of the demo, so a test can change or reopen SEA
// without affecting another.
class WaveStatisticsRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be there before the run, under the name PANEL that the FILE OPEN command
        // asks for.
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        first_ = RunCommands(run_.Path(), "SEA", "NEW", kOpen + DemoSea() + "EXIT\n");
        // A fatal failure here makes the test framework skip the test body, so no test goes on
        // with a model that was not made.
        ASSERT_EQ(first_.status, 0) << first_.out << first_.err;
        // Read from the file once the program has ended, so it shows what was saved. Later checks
        // for an unchanged model compare with this text.
        state_ = SeaState(run_.File("SEA.MOD"), run_.Path());
    }
    RunFolder run_{"wavestats"};
    ProgramResult first_;
    std::string state_;
};

TEST_F(WaveStatisticsRuns, TheDemoSeaIsStoredAndTheJournalReplaysIt) {
    const std::string all = first_.out + first_.err;
    const std::size_t total = all.find("Total probability of scatter diagram DEMOSEA is:");
    ASSERT_NE(total, std::string::npos) << all;
    // Cuts out the rest of the line after the label, so that the number behind "is:" can be read
    // and compared with a small tolerance rather than as printed text.
    const std::string line = all.substr(total, all.find('\n', total) - total);
    EXPECT_NEAR(std::stof(line.substr(line.find("is:") + 3)), 1.0f, 1e-5f) << line;
    // Four of each, one per wave direction.
    EXPECT_EQ(Count(all, "WAVE STATISTICS OF DIRECTION"), 4u) << all;
    EXPECT_EQ(Count(all, "WAVE DIRECTION PROBABILITY OF"), 4u) << all;
    // Four directions with 0.25 each share the whole probability of 1.
    for (const std::string key : {"36000", "45000", "54000", "63000"})
        EXPECT_TRUE(Holds(state_, "FWD " + key + " DEMOSEA 0.25")) << state_;
    // PAR begins with 2 2 1: two different Hs values, two different Tz values and the sum 0.3 +
    // 0.2 + 0.2 + 0.3. The names after SPC and SPR stand one per cell, in the order of the cells.
    EXPECT_TRUE(Holds(state_,
                      "WST DEMOSEA SCATTER PAR 2 2 1 CELLS (2 6 0.3) (2 8 0.2) (4 6 0.2) (4 8 0.3) SPC PDJO1 PDJO1 "
                      "PDJO1 PDJO1 SPR COS2 COS2 COS2 COS2"))
        << state_;
    EXPECT_TRUE(Holds(state_, "FUN PDJO1 WAV-SHA-JONSWAP PAR 1 3.3 0.07 0.09")) << state_;
    EXPECT_TRUE(Holds(state_, "FUN COS2 WAV-SPR-COS PAR 2")) << state_;
    EXPECT_TRUE(Holds(state_, "FUN PDPM1 WAV-SHA-PM PAR 0 0 0 0")) << state_;
    EXPECT_TRUE(Holds(state_, "FUN PDTS WAV-SHA-TORS PAR 0 0 0 0")) << state_;

    // The journal, replayed on a new model of its own, gives the same sea.
    const std::string journal = ReadFile(run_.File("SEA.JNL"));
    // Makes sure the journal really recorded the sea commands before it is replayed.
    EXPECT_NE(journal.find("ASSIGN WAVE-SPECTRUM-SHAPE"), std::string::npos) << journal;
    // A separate folder with its own copy of the panel, so the replay cannot find the model of the
    // first run and has to build everything from the journal.
    RunFolder again("wavestats_replay");
    ASSERT_TRUE(CopyFile(ExampleFile(), again.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(again.File("SESSION.JNL"), journal));
    const ProgramResult r = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@SESSION.JNL\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // One comparison covers directions, diagrams and functions together.
    EXPECT_EQ(SeaState(again.File("AGAIN.MOD"), again.Path()), state_);
}

// The new cell is added to the four already there, so the diagram grows to five.
TEST_F(WaveStatisticsRuns, AChangeOfTheCellCountReplacesTheRecordAndPersists) {
    const ProgramResult second =
        RunCommands(run_.Path(), "SEA", "OLD", "CHANGE WAVE-STATISTICS NAME DEMOSEA SEA-STATES ( 6 10 0.1 ) ;\nEXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // Output and error text are joined because the message may wrap over several lines and the
    // test does not depend on which stream carries it.
    const std::string said = Joined(second.out + "\n" + second.err);
    EXPECT_NE(said.find("The number of wave statistics data for DEMOSEA has changed. Check assigned wave spreading."),
              std::string::npos)
        << said;
    const std::string after = SeaState(run_.File("SEA.MOD"), run_.Path());
    // A second record under the same name would give 2. The blank after the name keeps longer
    // names that start with DEMOSEA from being counted.
    EXPECT_EQ(Count(after, "WST DEMOSEA "), 1u) << after;
    // PAR becomes 3 3 1.1, as Hs 6 and Tz 10 are new and the sum grows by 0.1. The change puts all
    // spectrum shapes back to PDPM1, so PDJO1 is lost, while COS2 is carried over to the fifth
    // cell as well.
    EXPECT_TRUE(Holds(after,
                      "WST DEMOSEA SCATTER PAR 3 3 1.1 CELLS (2 6 0.3) (2 8 0.2) (4 6 0.2) (4 8 0.3) (6 10 0.1) SPC "
                      "PDPM1 PDPM1 PDPM1 PDPM1 PDPM1 SPR COS2 COS2 COS2 COS2 COS2"))
        << after;
    // The directions keep their sea, and a further session reads all of it back.
    for (const std::string key : {"36000", "45000", "54000", "63000"})
        EXPECT_TRUE(Holds(after, "FWD " + key + " DEMOSEA 0.25")) << after;
    // A session with nothing but EXIT opens and closes the model, which must not alter what is
    // stored.
    const ProgramResult third = RunCommands(run_.Path(), "SEA", "OLD", "EXIT\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_EQ(SeaState(run_.File("SEA.MOD"), run_.Path()), after);
}

// All commands run in one session and build on each other: USR has to exist before it is changed
// and before DEMOSEA is given it, and each diagram before its assignments.
TEST_F(WaveStatisticsRuns, TheOtherPlainKindsUserFunctionsAndPartsOfTheSeaStates) {
    const ProgramResult r = RunCommands(
        run_.Path(), "SEA", "OLD",
        "CREATE WAVE-SPREADING-FUNCTION NAME USR TYPE USER-DEFINED FUNCTION ( -30 0.2 0 0.6 30 0.2 ) ;\n"
        "CHANGE WAVE-SPREADING-FUNCTION NAME USR TYPE COSINE-POWER POWER 4 ;\n"
        "CREATE WAVE-STATISTICS NAME ISS DESCRIPTION 'issc' TYPE ISSC-SCATTER-DIAGRAM INPUT OCCURENCE "
        "SEA-STATES ( 2 6 3 4 8 7 ) ;\n"
        "ASSIGN WAVE-SPECTRUM-SHAPE NAME ISS SPECTRUM-TYPE ISSC ;\n"
        "ASSIGN WAVE-SPREADING-FUNCTION NAME DEMOSEA SPREADING-FUNCTION USR SEA-STATES PART LOWER-HS 2 UPPER-HS 3 "
        "LOWER-TZ 5 UPPER-TZ 7 ;\n"
        "CREATE WAVE-STATISTICS NAME TPS DESCRIPTION 'tp' TYPE HS-TP-SCATTER INPUT PROBABILITY SEA-STATES ( 2 6 1 ) "
        ";\n"
        "ASSIGN WAVE-SPECTRUM-SHAPE NAME TPS SPECTRUM-TYPE TORSETHAUGEN VERSION SIMPLIFIED ;\n"
        "CREATE WAVE-STATISTICS NAME NORD DESCRIPTION 'visual' TYPE NORDENSTROM WEATHER-DATA ( 5 0.4 1.0 2.0 1.5 "
        "7 0.6 1.2 2.5 1.8 ) ;\n"
        "CHANGE WAVE-STATISTICS NAME NORD TZ-DISTRIBUTION LOG-NORMAL ;\n"
        "CREATE WAVE-STATISTICS NAME APS DESCRIPTION 'two' TYPE ALL-PARAM-SCATTER INPUT PROBABILITY SEA-STATES ( 1 10 "
        "2 1 5 1 0.5 2 11 3 2 6 1 0.5 ) ;\n"
        "CHANGE WAVE-STATISTICS NAME APS SEA-STATES ( 3 12 4 3 7 1 0.1 ) ;\n"
        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string after = SeaState(run_.File("SEA.MOD"), run_.Path());
    // Occurrences are stored as shares of their total: 3 and 7 add up to 10, which is kept in PAR,
    // and the cells hold 0.3 and 0.7.
    EXPECT_TRUE(Holds(after, "WST ISS ISSC-SCATTER PAR 2 2 10 CELLS (2 6 0.3) (4 8 0.7) SPC PDIS PDIS SPR NONE NONE"))
        << after;
    EXPECT_TRUE(Holds(after, "WST TPS HSTP-SCATTER PAR 1 1 1 CELLS (2 6 1) SPC PDTS SPR NONE")) << after;
    // The bounds Hs 2 to 3 and Tz 5 to 7 take in the cell (2 6) alone. Cell (2 8) fails on Tz and
    // both cells with Hs 4 fail on Hs, so three keep COS2.
    EXPECT_NE(after.find("SPR USR COS2 COS2 COS2\n"), std::string::npos) << after;
    // The change from a user-defined function to a cosine power leaves just the power 4 as
    // parameter; none of the angles and values given first remain.
    EXPECT_TRUE(Holds(after, "FUN USR WAV-SPR-COS PAR 4")) << after;
    EXPECT_TRUE(Holds(after, "FUN PDIS WAV-SHA-ISSC PAR 0 0 0 0")) << after;
    // The Nordenstrom model: its rows and the dialog's defaults in its parameters.
    EXPECT_NE(after.find("WST NORD NORDENSTROM PAR 1 1 1 2 11 20 1 3 21 1.68 0.75 0.143 2.83 0.44 0.12 5 0.4 1 2 "
                         "1.5 7 0.6 1.2 2.5 1.8 0"),
              std::string::npos)
        << after;
    // This model has no cells, so nothing stands between CELLS and SPC, and it holds one shape and
    // one spreading for the whole diagram.
    EXPECT_NE(after.find("CELLS SPC PDPM1 SPR NONE\n"), std::string::npos) << after;
    // The all-parameter diagram: one Ochi-Hubble function per cell, made anew with the third cell.
    EXPECT_TRUE(Holds(after,
                      "WST APS ALL-PARAM-SCATTER PAR 3 3 1.1 CELLS (1 10 0.5) (2 11 0.5) (3 12 0.1) SPC PDOH1 PDOH2 "
                      "PDOH3 SPR NONE NONE NONE"))
        << after;
    // The function of the third cell takes the first number and the third to sixth of its input,
    // which gives 3 4 3 7 1.
    EXPECT_TRUE(Holds(after, "FUN PDOH3 WAV-SHA-OCHIHUBB PAR 3 4 3 7 1")) << after;
    // Three in all, so the functions made for the two-cell diagram were replaced and not left
    // beside the new ones.
    EXPECT_EQ(Count(after, "WAV-SHA-OCHIHUBB"), 3u) << after;

    // Bounds of sea states mean nothing to the model: refused, the model as it was.
    const ProgramResult part = RunCommands(run_.Path(), "SEA", "OLD",
                                           "ASSIGN WAVE-SPECTRUM-SHAPE NAME NORD SPECTRUM-TYPE JONSWAP SEA-STATES PART "
                                           "LOWER-HS 0 UPPER-HS 9 LOWER-TZ 0 UPPER-TZ 9 ;\nEXIT\n");
    EXPECT_EQ(part.status, 1);
    EXPECT_NE(Joined(part.out + "\n" + part.err)
                  .find("Sea-state bounds cannot be used with the Nordenstrom model NORD; use All."),
              std::string::npos)
        << part.out;
    // Compared with the state after the long session, not with state_, since that session had
    // already changed the model.
    EXPECT_EQ(SeaState(run_.File("SEA.MOD"), run_.Path()), after);
}

// Every case runs on the same model file. As each one must leave it equal to state_, the cases do
// not depend on their order.
TEST_F(WaveStatisticsRuns, BadInputIsRefusedAndTheModelStaysAsItWas) {
    struct Case {
        std::string command;
        // Parts of the expected text, each searched for by itself, so a message can be checked
        // around a printed number or in pieces.
        std::vector<std::string> messages;
    };
    // Starts and ends with a blank, as it is placed between the name and the kind of input when
    // the commands are put together.
    const std::string sea = " DESCRIPTION 'x' TYPE SCATTER-DIAGRAM INPUT ";
    const std::vector<Case> cases = {
        {"CREATE WAVE-STATISTICS NAME HWQ-NA" + sea + "PROBABILITY SEA-STATES ( 2 6 1 ) ;",
         {"HWQ-NA scatter can not be changed."}},
        {"CREATE WAVE-STATISTICS NAME Z1" + sea + "OCCURENCE SEA-STATES ( 2 6 0 4 8 0 ) ;",
         {"Total Occurence of scatter diagram Z1 is zero. The scatter diagram is not stored"}},
        {"CREATE WAVE-STATISTICS NAME Z2" + sea + "PROBABILITY SEA-STATES ( ) ;",
         {"Total probability of scatter diagram Z2 is:", "No cells in the diagram specified. The",
          "scatter diagram is not stored"}},
        {"ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE ISSC ;",
         {"Wave statistics DEMOSEA is not of type ISSC-SCATTER. Assign wave statistics of correct type for the ISSC "
          "spectrum."}},
        {"ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE TORSETHAUGEN ;",
         {"Wave statistics DEMOSEA is not of type HSTP-SCATTER. Assign wave statistics of correct type for the"}},
        // The list of directions refuses an angle that is not one of them.
        {"ASSIGN WAVE-STATISTICS DIRECTION 45 NAME DEMOSEA ;", {"45 does not match alternative list"}},
        {"CREATE WAVE-SPREADING-FUNCTION NAME PDPM1 TYPE COSINE-POWER POWER 2 ;",
         {"Function PDPM1 already exists", "as function type: WAV-SHA-PM"}},
        {"CREATE WAVE-SPREADING-FUNCTION NAME U1 TYPE USER-DEFINED FUNCTION ( ) ;",
         {"No wave directions specified", "The wave spreading function is not stored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The refused command is followed by EXIT in the same input, and the run must still report
        // status 1.
        const ProgramResult r = RunCommands(run_.Path(), "SEA", "OLD", c.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        const std::string all = Joined(r.out + "\n" + r.err);
        for (const std::string& m : c.messages) EXPECT_NE(all.find(m), std::string::npos) << m << "\n" << all;
        // The model is read again after each refusal, so a case that stored something is caught
        // under its own command in the trace.
        EXPECT_EQ(SeaState(run_.File("SEA.MOD"), run_.Path()), state_);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
