// PRINT FATIGUE-RESULTS-VTF of element fatigue point results through the built program, on the
// shipped example after a run that saved its part results: the accumulated usage per element
// node, the part damage of each wave direction and of each sea state, the damage fraction. Each
// file passes the reader; the parts add up to the accumulated damage node by node, and the
// largest node value of each element is the element's usage factor. Refused choices (a direction
// not in the run, a frequency not in the environment, a sea state out of range, a file in a
// folder that cannot hold it, a long-term response without long-term levels) exit 1 and write
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "application/display/vtf_reader.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"

namespace kalbro::application::program_test {
namespace {

std::string Print(const std::string& file, const std::string& choice) {
    return "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( R1 ) FILE-NAME '" + file +
           "' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS " + choice + " ;\n";
}
std::string Accumulated(const std::string& quantity) {
    return "ACCUMULATED-DAMAGE ACCUMULATED-DAMAGE-PARAMETER " + quantity;
}
std::string Direction(const std::string& angle, const std::string& quantity) {
    return "PART-DAMAGE PART-DAMAGE-OF WAVE-DIRECTION DIRECTION " + angle + " DIRECTION-PARAMETER " + quantity;
}
std::string SeaState(const std::string& angle, const std::string& number) {
    return "PART-DAMAGE PART-DAMAGE-OF SEA-STATE SEA-STATE-DIRECTION " + angle + " SEA-STATE-NUMBER " + number +
           " SEA-STATE-PARAMETER USAGE-FACTOR";
}

// The node values of a file: the first (bottom or single) block and, for two sides, the top
// block after it, joined side by side.
struct NodeValues {
    VtfContents file;
    std::vector<double> bottom, top;
};
NodeValues Read(const RunFolder& run, const std::string& name) {
    NodeValues v;
    v.file = ReadVtf(ReadFile(run.File(name + ".vtf")));
    v.bottom = Values(v.file, "*RESULTS", 1);
    v.top = Values(v.file, "*RESULTS", 2);
    return v;
}

class VtfPointResultsRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    RunFolder run{"vtf_point_results"};
};

TEST_F(VtfPointResultsRun, NodeValuesOfAccumulatedAndPartDamage) {
    const ProgramResult r = RunCommands(
        run.Path(), "M", "NEW",
        kVtfDemoSetUp + "RUN FATIGUE-CHECK NAME R1 TEXT 'first' ;\n" +
            "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( R1 ) FILE-NAME 'ELE' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
            "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n" +
            Print("ACC", Accumulated("USAGE-FACTOR")) + Print("CYC", Accumulated("STRESS-CYCLES")) +
            Print("D0", Direction("0", "USAGE-FACTOR")) + Print("D90", Direction("90", "USAGE-FACTOR")) +
            Print("F0", Direction("0", "DAMAGE-FRACTION")) + Print("S1", SeaState("0", "1")) +
            Print("S2", SeaState("90", "2")) + Print("S3", SeaState("0", "3")) + Print("S4", SeaState("0", "4")) +
            "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("All wave directions have same")) << r.out;
    const VtfContents element = ReadVtf(ReadFile(run.File("ELE.vtf")));
    ASSERT_TRUE(element.errors.empty()) << Errors(element);
    std::map<std::string, NodeValues> files;
    for (const std::string name : {"ACC", "CYC", "D0", "D90", "F0", "S1", "S2", "S3", "S4"}) {
        files[name] = Read(run, name);
        const NodeValues& v = files[name];
        EXPECT_TRUE(v.file.errors.empty()) << name << "\n" << Errors(v.file);
        EXPECT_EQ(v.file.Count("*ELEMENTS"), 1) << name;
        ASSERT_FALSE(v.bottom.empty()) << name;
        EXPECT_TRUE(v.top.empty() || v.top.size() == v.bottom.size()) << name;
    }
    EXPECT_NE(ReadFile(run.File("D90.vtf"))
                  .find("%DESCRIPTION \"Element Fatigue Point Results. Part Damage Wave Direction\""),
              std::string::npos);
    const NodeValues& acc = files["ACC"];
    const std::vector<int>& nodes = acc.file.Find("*ELEMENTS", 1)->elementNodes;
    const std::vector<double> usage = Values(element, "*RESULTS", 1);
    ASSERT_EQ(usage.size(), nodes.size());
    auto near = [](double a, double b) {
        return std::fabs(a - b) <= 2e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-12;
    };
    // Node by node: the directions and the sea states add up to the accumulated damage; the
    // fraction is the direction's share.
    double largest = 0.0;
    for (std::vector<double> NodeValues::*side : {&NodeValues::bottom, &NodeValues::top}) {
        const std::vector<double>& a = acc.*side;
        for (std::size_t i = 0; i < a.size(); ++i) {
            largest = std::max(largest, a[i]);
            EXPECT_TRUE(near((files["D0"].*side)[i] + (files["D90"].*side)[i], a[i])) << i;
            double seas = 0.0;
            for (const char* s : {"S1", "S2", "S3", "S4"}) seas += (files[s].*side)[i];
            EXPECT_TRUE(near(seas, a[i])) << i << ": " << seas << " against " << a[i];
            if (a[i] > 0.0) {
                EXPECT_TRUE(near((files["F0"].*side)[i], (files["D0"].*side)[i] / a[i])) << i;
            }
            EXPECT_GE((files["CYC"].*side)[i], 0.0);
        }
    }
    EXPECT_GT(largest, 0.0);
    // Element by element: the largest node value is the element's usage factor.
    std::size_t at = 0;
    for (std::size_t e = 0; e < nodes.size(); ++e) {
        double worst = 0.0;
        for (int n = 0; n < nodes[e]; ++n, ++at) {
            worst = std::max(worst, acc.bottom[at]);
            if (!acc.top.empty()) worst = std::max(worst, acc.top[at]);
        }
        EXPECT_TRUE(near(worst, usage[e])) << "element " << e << ": " << worst << " against " << usage[e];
    }
}

TEST_F(VtfPointResultsRun, RefusedChoicesWriteNothing) {
    ASSERT_EQ(
        RunCommands(run.Path(), "M", "NEW", kVtfDemoSetUp + "RUN FATIGUE-CHECK NAME R1 TEXT 'first' ;\nEXIT\n").status,
        0);
    std::filesystem::create_directory(run.File("blocked"));
    ASSERT_TRUE(WriteFile(run.File("blocked/X"), "a file where a folder is needed\n"));
    struct Case {
        std::string name;
        std::string file;
        std::string choice;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"direction 91",
         "BAD",
         Direction("91", "USAGE-FACTOR"),
         {"Run R1. Wave direction 91.0: Direction", "Print is cancelled."}},
        {"frequency not in the environment",
         "BAD",
         Direction("0", "PRINCIPAL-STRESS FREQUENCY 123.0"),
         {"file: Frequency 123.0 is not valid. Print is", "cancelled."}},
        {"sea state 5 of 4",
         "BAD",
         SeaState("0", "5"),
         {"file: Sea state number 5 is not valid. Value", "must be in range from 1 to 4"}},
        {"unwritable folder", "blocked/X/OUT", Accumulated("USAGE-FACTOR"), {"Error return from OPENSQ when opening"}},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(run.Path(), "M", "OLD", Print(c.file, c.choice) + "EXIT\n");
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
        for (const std::string& m : c.messages) EXPECT_TRUE(r.Has(m)) << c.name << ": " << m << "\n" << r.out;
        EXPECT_FALSE(std::filesystem::exists(run.File(c.file + ".vtf"))) << c.name;
    }
    EXPECT_EQ(ReadFile(run.File("blocked/X")), "a file where a folder is needed\n");
    // Without long-term levels the dialog offers no long-term response.
    const ProgramResult r = RunCommands(run.Path(), "M", "OLD",
                                        "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( R1 ) FILE-NAME 'BAD' FILE-STATUS NEW "
                                        "RESULTS LONG-TERM-RESPONSE ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE((r.out + r.err).find("LONG-TERM-RESPONSE does not match alternative list"), std::string::npos)
        << r.out << r.err;
    EXPECT_FALSE(std::filesystem::exists(run.File("BAD.vtf")));
}

// During a run that does not save its part results the check loop writes the node values as it
// goes: the same values as a print of a saved run gives, for the accumulated usage, the part
// damage of a direction and the principal stress at a frequency of the environment. A run that
// saves them writes the same from its saved results at its end. The print reads the run made in
// an earlier session, whose element-kind blocks come back with its saved state.
TEST_F(VtfPointResultsRun, TheRunWritesTheNodeValuesOfItsElementsAsItGoes) {
    auto define = [](const std::string& choice) {
        return "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME 'RUN' FILE-STATUS NEW RESULTS "
               "ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS " +
               choice + " ;\n";
    };
    const std::string unsaved = "EXECUTE ELEMENT-FATIGUE-CHECK SAVE-ELEMENT-RESULTS NO ;\n";
    struct Case {
        std::string name;
        std::string choice;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"accumulated", Accumulated("USAGE-FACTOR"), false},
        {"direction 90", Direction("90", "DAMAGE-FRACTION"), false},
        {"principal stress", Direction("0", "PRINCIPAL-STRESS FREQUENCY 0.6"), false},
        {"cycles of a saved run", Accumulated("STRESS-CYCLES"), true},
    };
    ASSERT_EQ(
        RunCommands(run.Path(), "M", "NEW", kVtfDemoSetUp + "RUN FATIGUE-CHECK NAME R1 TEXT 'saved' ;\nEXIT\n").status,
        0);
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(
            run.Path(), "M", "OLD",
            Print("PRINTED", c.choice) + define(c.choice) + "SELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME R" +
                std::to_string(&c - cases.data() + 2) + " TEXT 'again' " + (c.saved ? ";\n" : unsaved) + "EXIT\n");
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.out;
        const NodeValues printed = Read(run, "PRINTED"), during = Read(run, "RUN");
        EXPECT_TRUE(during.file.errors.empty()) << c.name << "\n" << Errors(during.file);
        ASSERT_FALSE(during.bottom.empty()) << c.name;
        ASSERT_EQ(during.bottom.size(), printed.bottom.size()) << c.name;
        ASSERT_EQ(during.top.size(), printed.top.size()) << c.name;
        double largest = 0.0;
        for (std::size_t i = 0; i < during.bottom.size(); ++i) {
            largest = std::max(largest, std::fabs(during.bottom[i]));
            EXPECT_NEAR(during.bottom[i], printed.bottom[i], 1e-3 * std::fabs(printed.bottom[i])) << c.name << " " << i;
            if (i < during.top.size()) {
                EXPECT_NEAR(during.top[i], printed.top[i], 1e-3 * std::fabs(printed.top[i])) << c.name << " " << i;
            }
        }
        EXPECT_GT(largest, 0.0) << c.name;
    }
}

// Long-term parameters on two elements: three parameters of two components in one file, the
// first call honouring "New"; the stress component typed in capitals; MAX STRESS equal to the
// amplitude and MIN STRESS its negative without static stresses.
std::string LongTerm(const std::string& file, const std::string& results, const std::string& components) {
    return "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( R1 ) FILE-NAME '" + file +
           "' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS " + results +
           " LONG-TERM-INPUT PROBABILITY-EXPONENT EXPONENT 4 STRESS-COMPONENTS ( " + components +
           " ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Max Stress' 'Min Stress' 'Stress Amplitude' ) ;\n";
}

std::string TwoElements() {
    std::string setUp = kVtfDemoSetUp;
    const std::string all = "SELECT ELEMENTS ONLY ALL ;";
    return setUp.replace(setUp.find(all), all.size(), "SELECT ELEMENTS ONLY GROUP 1 2 1 ;") +
           "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n"
           "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;\n"
           "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n"
           "RUN FATIGUE-CHECK NAME R1 TEXT 'long term' ;\n";
}

TEST_F(VtfPointResultsRun, LongTermParametersOfTwoComponents) {
    ASSERT_TRUE(WriteFile(run.File("LT.vtf"), "an older file\n"));
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    TwoElements() + LongTerm("LT", "ELEMENT-RESULTS", "SP1 Sxx") +
                        LongTerm("LTP", "ELEMENT-FATIGUE-POINT-RESULTS", "Sp1") +
                        "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( R1 ) FILE-NAME 'RT' FILE-STATUS NEW RESULTS "
                        "LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100 "
                        "STRESS-COMPONENTS ( SP1 ) WAVE-DIRECTIONS ( '90' ) PARAMETERS ( 'Return Period' "
                        "'Max Amplitude Point' ) ;\n"
                        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Print of fatigue results to VTF file for run R1 completed")) << r.out;
    EXPECT_EQ(ReadFile(run.File("LT.vtf.bak")), "an older file\n");
    const std::string text = ReadFile(run.File("LT.vtf"));
    const VtfContents f = ReadVtf(text);
    EXPECT_TRUE(f.errors.empty()) << Errors(f) << text;
    EXPECT_EQ(f.Count("*VTF-1.00"), 1);
    EXPECT_EQ(f.Count("*ELEMENTS"), 6);
    EXPECT_EQ(f.Count("*RESULTS"), 6);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.back(), "    1,    2,    3,    4,    5,    6");
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("# Stress component           : Sp1 - Maximum principal stress"), 3);
    EXPECT_EQ(count("# Stress component           : Sxx - local (VQN file system)"), 3);
    EXPECT_EQ(count("# Parameter printed          : MAX STRESS       (= static + stress amplitude)"), 2);
    EXPECT_EQ(count("# Parameter printed          : STRESS AMPLITUDE"), 2);
    EXPECT_EQ(count("# Probability level          : -4.0"), 6);
    for (int component = 0; component < 2; ++component) {
        const std::vector<double> high = Values(f, "*RESULTS", 3 * component + 1);
        const std::vector<double> low = Values(f, "*RESULTS", 3 * component + 2);
        const std::vector<double> amplitude = Values(f, "*RESULTS", 3 * component + 3);
        ASSERT_EQ(high.size(), 2u);
        ASSERT_EQ(low.size(), 2u);
        ASSERT_EQ(amplitude.size(), 2u);
        for (std::size_t e = 0; e < 2; ++e) {
            EXPECT_GT(amplitude[e], 0.0) << component;
            EXPECT_NEAR(high[e], amplitude[e], 1e-3 * amplitude[e]);
            EXPECT_NEAR(low[e], -amplitude[e], 1e-3 * amplitude[e]);
        }
    }
    // A return period of 100 years: the level's return period is 100 years, the point of the
    // largest amplitude a whole number of one of the element's points; one wave direction.
    const std::string returnText = ReadFile(run.File("RT.vtf"));
    const VtfContents periods = ReadVtf(returnText);
    EXPECT_TRUE(periods.errors.empty()) << Errors(periods) << returnText;
    EXPECT_NE(returnText.find("# Return period (years)      : 100.0\n"), std::string::npos) << returnText;
    EXPECT_NE(returnText.find("# Wave direction             : 90\n"), std::string::npos) << returnText;
    for (const double years : Values(periods, "*RESULTS", 1)) EXPECT_NEAR(years, 100.0, 0.5);
    ASSERT_NE(periods.Find("*RESULTS", 2), nullptr);
    for (const std::string& line : periods.Find("*RESULTS", 2)->data) {
        EXPECT_EQ(line.size(), 4u) << line;
        EXPECT_GE(std::atoi(line.c_str()), 1) << line;
    }
    const VtfContents points = ReadVtf(ReadFile(run.File("LTP.vtf")));
    EXPECT_TRUE(points.errors.empty()) << Errors(points);
    EXPECT_EQ(points.Count("*RESULTS"), 3 * (points.Find("*RESULTS", 4) != nullptr ? 2 : 1));
}

// A long-term Define serves the next run, whether the run saves its part results (the file is
// written from them at its end) or not (written element by element during the run): the values
// equal a Print of the saved run. A component the run does not compute is refused before
// anything is written, and the run that was to write the file fails and is taken back.
std::string DefineLongTerm(const std::string& file, const std::string& component) {
    return "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME '" + file +
           "' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-RESULTS LONG-TERM-INPUT "
           "PROBABILITY-EXPONENT EXPONENT 4 STRESS-COMPONENTS ( " +
           component + " ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Max Stress' ) ;\n";
}

TEST_F(VtfPointResultsRun, LongTermDefinesServeTheNextRun) {
    const std::string unsaved = "EXECUTE ELEMENT-FATIGUE-CHECK SAVE-ELEMENT-RESULTS NO ;\n";
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW", TwoElements() + LongTerm("PR", "ELEMENT-RESULTS", "Sp1 Sxx") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const VtfContents printed = ReadVtf(ReadFile(run.File("PR.vtf")));
    struct Written {
        std::string file, component, run, save;
        int printedBlock;  // the block of the Print holding the same component's maximum stress
    };
    const std::vector<Written> cases = {
        {"DS", "Sxx", "R2", ";\n", 4}, {"DU", "Sxx", "R3", unsaved, 4}, {"DP", "Sp1", "R6", unsaved, 1}};
    for (const Written& w : cases) {
        const ProgramResult defined =
            RunCommands(run.Path(), "M", "OLD",
                        "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n" + DefineLongTerm(w.file, w.component) +
                            "RUN FATIGUE-CHECK NAME " + w.run + " TEXT 'next' " + w.save + "EXIT\n");
        ASSERT_EQ(defined.status, 0) << w.file << "\n" << defined.out;
        const std::vector<double> expected = Values(printed, "*RESULTS", w.printedBlock);
        ASSERT_EQ(expected.size(), 2u);
        const std::string text = ReadFile(run.File(w.file + ".vtf"));
        const VtfContents f = ReadVtf(text);
        EXPECT_TRUE(f.errors.empty()) << w.file << "\n" << Errors(f) << text;
        EXPECT_EQ(f.Count("*ELEMENTS"), 1) << w.file;
        EXPECT_EQ(f.Count("*RESULTS"), 1) << w.file;
        EXPECT_NE(text.find("# Stress component           : " + w.component), std::string::npos) << w.file;
        EXPECT_NE(text.find("# Parameter printed          : MAX STRESS"), std::string::npos) << w.file;
        const std::vector<double> values = Values(f, "*RESULTS", 1);
        ASSERT_EQ(values.size(), expected.size()) << w.file;
        for (std::size_t e = 0; e < values.size(); ++e) {
            EXPECT_GT(values[e], 0.0) << w.file;
            EXPECT_NEAR(values[e], expected[e], 1e-3 * expected[e]) << w.file << " " << e;
        }
    }
    struct Case {
        std::string run;
        std::string save;
    };
    for (const Case& c : {Case{"R4", ";\n"}, Case{"R5", unsaved}}) {
        const ProgramResult refused =
            RunCommands(run.Path(), "M", "OLD",
                        "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n" + DefineLongTerm("BAD", "Syy") +
                            "RUN FATIGUE-CHECK NAME " + c.run + " TEXT 'refused' " + c.save + "EXIT\n");
        // The VTF file the run was asked for is refused, and with it the run: a run that met a
        // failure is taken back.
        EXPECT_EQ(refused.status, 1) << c.run << "\n" << refused.out;
        EXPECT_TRUE(refused.Has("Run attempt " + c.run + " failed!!.")) << c.run << "\n" << refused.out;
        EXPECT_FALSE(refused.Has("Run " + c.run + " completed.")) << c.run << "\n" << refused.out;
        EXPECT_TRUE(refused.Has("stress component Syy in run " + c.run + " . Results can not be printed."))
            << c.run << "\n"
            << refused.out;
        EXPECT_FALSE(std::filesystem::exists(run.File("BAD.vtf"))) << c.run;
    }
}

// The stress component tag and the comment block's system follow the run's saved shell-fatigue
// option, word 79 of its saved logicals (1 off: local; on: global).
void SetShellFatigueWord(const std::string& model, std::int32_t value) {
    ModelReader edit;
    ASSERT_EQ(edit.OpenInPlace(model), 0);
    ASSERT_EQ(edit.OpenSuperelement(), 0);
    std::int32_t table = 0;
    const std::int32_t lrs = database::LookUpFieldId("RUN.LRS", table);
    for (const std::int32_t record : edit.Records("RUN")) {
        std::vector<std::int32_t> words(150, 1);
        std::int32_t n = 0;
        database::DSIAR1(database::JGET, table, record, lrs, words, 150, n);
        ASSERT_GE(n, 79);
        words[78] = value;
        database::DSIAR1(database::JPUT, table, record, lrs, words, 150, n);
    }
    ASSERT_EQ(edit.Close(), 0);
}

TEST_F(VtfPointResultsRun, TheComponentTagFollowsTheRunsShellFatigueOption) {
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", TwoElements() + "EXIT\n").status, 0);
    struct Case {
        std::int32_t word;
        std::string tag, system;
    };
    for (const Case& c : {Case{0, "Sxx/Glb", "Sxx - global (superelement system)"},
                          Case{1, "Sxx/Loc", "Sxx - local (VQN file system)"}}) {
        SetShellFatigueWord(run.File("M.MOD"), c.word);
        const ProgramResult r =
            RunCommands(run.Path(), "M", "OLD", LongTerm("TAG", "ELEMENT-RESULTS", "Sxx") + "EXIT\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string text = ReadFile(run.File("TAG.vtf"));
        EXPECT_TRUE(ReadVtf(text).errors.empty()) << text;
        EXPECT_NE(text.find("%NAME \"LtrPar: MaxStress-" + c.tag + " "), std::string::npos) << text;
        EXPECT_NE(text.find("# Stress component           : " + c.system + "\n"), std::string::npos) << text;
    }
}

TEST_F(VtfPointResultsRun, LongTermChoicesRefused) {
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", TwoElements() + "EXIT\n").status, 0);
    struct Case {
        std::string name;
        std::string command;
        std::string message;
    };
    std::string badParameter = LongTerm("BAD", "ELEMENT-RESULTS", "Sp1");
    badParameter.replace(badParameter.find("'Min Stress'"), 12, "'Max Strain'");
    const std::vector<Case> cases = {
        {"Sp9", LongTerm("BAD", "ELEMENT-RESULTS", "Sp1 Sp9"), "VTF file: Stress component Sp9 is illegal."},
        {"Syy not computed", LongTerm("BAD", "ELEMENT-RESULTS", "Syy"),
         "stress component Syy in run R1 . Results can not be printed."},
        {"unknown parameter", badParameter, "Parameter 'MAX STRAIN"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(run.Path(), "M", "OLD", c.command + "EXIT\n");
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
        EXPECT_TRUE(r.Has(c.message)) << c.name << "\n" << r.out;
        EXPECT_FALSE(std::filesystem::exists(run.File("BAD.vtf"))) << c.name;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
