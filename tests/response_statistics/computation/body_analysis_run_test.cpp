// Analyses of one body read from a results interface file, against their closed forms. The
// frequency grid spans the body's own frequencies, so a unit heave transfer function in a
// Pierson-Moskowitz sea gives the sea's own significant height and mean period; a body whose
// frequencies end inside the sea's energy is analysed on what it has, with a warning that says how
// much is left out. The equation of motion of a heaving mass on a spring with a damper gives the
// amplitude F / (c w) at resonance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "common/body_results_writer.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

// What the body of the fixture holds in heave (the other modes 0): its motion and exciting force
// at every frequency, and the diagonal elements of its body mass, viscous damping and restoring
// matrices (none written when 0), which hold the same value in every mode.
struct Heave {
    float motion = 1.0F, force = 0.0F;
    float mass = 0.0F, damping = 0.0F, restoring = 0.0F;
};

// Writes a results interface file of one body, one heading (0 degrees) and `count` frequencies
// equally spaced from `low` to `high` rad/s.
bool WriteBody(const std::string& path, float low, float high, int count, const Heave& heave = {}) {
    BodyResultsWriter file(path);
    file.Put("WGLOBDEF", {0, 9.81F, 1025.0F, 0, 0});
    file.PutText("DATE", {"DATE 01-JAN-2027 one body"});
    file.PutText("TEXT", {"One body"});
    file.Put("WBODCON", {0, 1, 1, 1, 1, 1, 0});
    std::vector<float> body(32, 0.0F);
    body[1] = 1;
    body[2] = 50.0F;
    body[3] = 2000.0F;
    file.Put("WBODY", body);
    for (int j = 1; j <= count; ++j) {
        const float omega = low + (high - low) * static_cast<float>(j - 1) / static_cast<float>(count - 1);
        file.Put("WDRESREF", {0, static_cast<float>(j), 1, 2, 1, 1, 0.0F, 2, static_cast<float>(j), omega});
    }
    for (int j = 1; j <= count; ++j) {
        std::vector<float> force{0, 1, static_cast<float>(j), 1}, motion = force;
        for (int m = 1; m <= 6; ++m) {
            force.insert(force.end(), {m == 3 ? heave.force : 0.0F, 0.0F});
            motion.insert(motion.end(), {m == 3 ? heave.motion : 0.0F, 0.0F});
        }
        file.Put("W1EXFORC", force);
        file.Put("W1MOTION", motion);
    }
    // Body mass 11, viscous damping 22, hydrostatic restoring 31: one diagonal record each.
    int key = 0;
    for (const auto& [code, value] : {std::pair{11, heave.mass}, {22, heave.damping}, {31, heave.restoring}}) {
        if (value == 0.0F) continue;
        std::vector<float> r{0, static_cast<float>(++key), 1, 1, 0, static_cast<float>(code)};
        r.resize(r.size() + 36, 0.0F);
        for (int i = 0; i < 6; ++i) r[static_cast<std::size_t>(6 + 7 * i)] = value;
        file.Put("W1MATRIX", r);
    }
    return file.Close();
}

// The row of response spectrum 1 in PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS, split in words.
std::vector<std::string> SpectrumRow(const ProgramResult& r) {
    const std::vector<std::string> lines = LinesFrom(r.out, "PRINT RESPONSE-SPECTRA");
    auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Number", 0) == 0; });
    for (; it != lines.end(); ++it) {
        if (it->rfind("     1 ", 0) != 0) continue;
        std::vector<std::string> words;
        std::size_t at = 0;
        while (at < it->size()) {
            const std::size_t start = it->find_first_not_of(' ', at);
            if (start == std::string::npos) break;
            const std::size_t end = it->find(' ', start);
            words.push_back(it->substr(start, end - start));
            at = end == std::string::npos ? it->size() : end;
        }
        return words;
    }
    return {};
}

// The small panel transferred and the scatter diagram NS of two sea states.
const std::string kPanelWithSea =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
    "CREATE WAVE-STATISTICS NAME NS DESCRIPTION 'North Sea' TYPE SCATTER-DIAGRAM INPUT "
    "PROBABILITY SEA-STATES ( 2 6 0.5 4 8 0.5 ) ;\n";

std::string Analysis(const RunFolder& run) {
    return "FILE READ PREFIX '" + run.Path() +
           "/' NAME HEAVE FORMAT VQN-DIRECT-ACCESS ;\n"
           "CREATE WAVE-SPECTRUM NAME PM45 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 4 TZ 5 "
           ";\n"
           "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( PM45 ) "
           "SPREADING-FUNCTION NONE ;\n"
           "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 1 ) ;\n"
           "EXIT\n";
}

TEST(FrequencyGrid, AUnitHeaveGivesTheSeaItselfOverTheBodysFrequencies) {
    RunFolder run("rsgrid");
    ASSERT_TRUE(WriteBody(run.File("HEAVE"), 0.05F, 6.0F, 120));
    const ProgramResult r = RunCommands(run.Path(), "M", "NEW", Analysis(run));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> row = SpectrumRow(r);
    ASSERT_GE(row.size(), 3U) << r.out;
    // Significant response 4 sqrt(m0) = Hs, mean period 2 pi sqrt(m0/m2) = Tz.
    EXPECT_NEAR(std::stof(row[1]), 4.0F, 0.02F) << r.out;
    EXPECT_NEAR(std::stof(row[2]), 5.0F, 0.1F) << r.out;
    EXPECT_FALSE(r.Has("energy")) << r.out;
    // The range the read set stays with the model.
    const ProgramResult again =
        RunCommands(run.Path(), "M", "OLD", "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 1 ) ;\nEXIT\n", "again.jnl");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(SpectrumRow(again), row) << again.out;
}

TEST(FrequencyGrid, ABodyThatEndsInsideTheSeaIsAnalysedWithAWarning) {
    RunFolder run("rsgridshort");
    ASSERT_TRUE(WriteBody(run.File("HEAVE"), 0.05F, 1.0F, 40));
    const ProgramResult r = RunCommands(run.Path(), "M", "NEW", Analysis(run));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("of the spectral energy") != std::string::npos;
    });
    ASSERT_NE(warning, lines.end()) << r.out;
    // About 55 % of m0 of a PM sea of Tz 5 s lies above 1 rad/s.
    const std::size_t percent = warning->find('%');
    ASSERT_NE(percent, std::string::npos) << *warning;
    const std::size_t start = warning->find_last_of(' ', percent - 2) + 1;
    EXPECT_NEAR(std::stof(warning->substr(start, percent - start)), 55.0F, 3.0F) << *warning;
    EXPECT_EQ(Occurrences(r.out, "of the spectral energy"), 1) << r.out;
    // What the grid holds is what the response gets: 4 sqrt(m0 (1 - share)).
    const float share = std::stof(warning->substr(start, percent - start)) / 100.0F;
    const std::vector<std::string> row = SpectrumRow(r);
    ASSERT_GE(row.size(), 2U) << r.out;
    EXPECT_NEAR(std::stof(row[1]), 4.0F * std::sqrt(1.0F - share), 0.02F) << r.out;
}

// A mass of 2000 on a damper of 400 and a spring of 2000 typed with CHANGE BODY-MATRIX (the file's
// restoring matrix holds another value): resonance at 1 rad/s, where the motion under a force of
// 1000 is F / (c w) = 2.5, a quarter period behind the force.
TEST(EquationOfMotion, AMassOnASpringAndADamperMovesByForceOverDampingTimesFrequencyAtResonance) {
    RunFolder run("rseom");
    ASSERT_TRUE(WriteBody(run.File("SDOF"), 0.5F, 1.5F, 3, {0.0F, 1000.0F, 2000.0F, 400.0F, 500.0F}));
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    "FILE READ PREFIX '" + run.Path() +
                        "/' NAME SDOF FORMAT VQN-DIRECT-ACCESS ;\n"
                        "CHANGE BODY-MATRIX COMMON RESTORING 33 2000 ;\n"
                        "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES EXCITATION-FORCE-FREQUENCIES ;\n"
                        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    std::string text(80, ' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 0, st = 0;
    database::DSDIRO(database::ModelDatabaseUnit(), 2, database::JOLDRW, 0, database::JCOMON, text, mxtab, mxfld, msdir,
                     st);
    ASSERT_EQ(st, 0);
    database::SETDIR(2, st);
    response_statistics::TransferValues heave;
    response_statistics::RSTRDG("HEAVE", 0.0F, 0.0F, heave, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(heave.frequency.size(), 3U);
    for (std::size_t j = 0; j < 3; ++j) {
        const double w = heave.frequency[j];
        const std::complex<double> expected = 1000.0 / std::complex<double>(2000.0 - w * w * 2000.0, w * 400.0);
        const std::complex<double> x(heave.real[j], heave.imaginary[j]);
        EXPECT_NEAR(std::abs(x), std::abs(expected), 1e-4 * std::abs(expected)) << w;
        EXPECT_NEAR(std::arg(x), std::arg(expected), 1e-4) << w;
    }
    EXPECT_NEAR(std::abs(std::complex<double>(heave.real[1], heave.imaginary[1])), 1000.0 / (400.0 * 1.0), 2.5e-4);
}

// A long-term fatigue analysis of a direction without wave statistics is refused in its own name.
TEST(FrequencyGrid, ALongTermFatigueRefusalNamesTheAnalysis) {
    RunFolder run("rsltfrefused");
    ASSERT_TRUE(WriteBody(run.File("HEAVE"), 0.05F, 6.0F, 120));
    const ProgramResult r = RunCommands(
        run.Path(), "M", "NEW",
        "FILE READ PREFIX '" + run.Path() +
            "/' NAME HEAVE FORMAT VQN-DIRECT-ACCESS ;\n"
            "CREATE SN-CURVE NAME ONE CURVE-TYPE USER M0 3 S0 50 LOGN0 7 SECOND-SEGMENT ALIGNED-WITH-FIRST ;\n"
            "CREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) SN-CURVE ONE ;\n"
            "EXIT\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.Has("Wave statistics have not been assigned to wave direction")) << r.out;
    EXPECT_TRUE(r.Has("Cannot perform long-term fatigue analysis")) << r.out;
    EXPECT_FALSE(r.Has("workability")) << r.out;
}

// A scatter diagram stored with a sea state outside the ranges of its input (as a model written
// before the commands checked them may hold) fails the analyses made on it, naming the diagram,
// the sea state, the field and the value; the same analyses on the diagram as the command stored it
// are made.
TEST(FrequencyGrid, AStoredSeaStateOutsideItsRangeFailsTheAnalysis) {
    struct Case {
        const char* field;
        std::vector<float> values;
        const char* message;
    };
    const Case cases[] = {
        {"WST.HSI", {2, -2}, "Hs of sea state 2 of wave statistics NS: -2 is too small."},
        {"WST.TZI", {0, 8}, "Tz of sea state 1 of wave statistics NS: 0 is too small. It must be > 0.0."},
        {"WST.PRB",
         {0.5f, 1.5f},
         "Probability of sea state 2 of wave statistics NS: 1.5 is too large. It must be >= 0.0 and <= 1.0."},
    };
    struct Analysis {
        const char* command;
        const char* closing;
    };
    const Analysis analyses[] = {
        {"CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\n",
         "Cannot calculate long term response"},
        {"CREATE WORKABILITY-ANALYSIS NAME CRANE DESCRIPTION 'Crane lift' RESPONSES ( HEAVE ) LEVELS ( 1.5 ) "
         "WAVE-DIRECTION ( 0 ) ;\n",
         "Cannot perform workability analysis"},
    };
    RunFolder run("rsstoredsea");
    ASSERT_TRUE(WriteBody(run.File("HEAVE"), 0.05F, 6.0F, 120));
    ASSERT_EQ(WritePanelKinds(run.Path(), "PANEL", SmallPanel()), 0);
    const std::string setUp = kPanelWithSea + "EXIT\n";
    // The body read and the diagram assigned in the session of the analysis.
    const std::string body = "FILE READ PREFIX '" + run.Path() +
                             "/' NAME HEAVE FORMAT VQN-DIRECT-ACCESS ;\n"
                             "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME NS ;\n"
                             "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n";
    const ProgramResult made = RunCommands(run.Path(), "M", "NEW", setUp);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_TRUE(CopyFile(run.File("M.MOD"), run.File("KEPT.MOD")));
    for (const Analysis& a : analyses) {
        SCOPED_TRACE(a.command);
        ASSERT_TRUE(CopyFile(run.File("KEPT.MOD"), run.File("M.MOD")));
        const ProgramResult sound = RunCommands(run.Path(), "M", "OLD", body + a.command + "EXIT\n");
        ASSERT_EQ(sound.status, 0) << sound.out << sound.err;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field);
            ASSERT_TRUE(CopyFile(run.File("KEPT.MOD"), run.File("M.MOD")));
            {
                ModelReader model;
                ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
                std::int32_t table = 0, nam = 0, field = 0, at = 0, record = database::JNOADR;
                ASSERT_TRUE(database::LookUpField("WST.NAM", table, nam));
                ASSERT_TRUE(database::LookUpField(c.field, table, field));
                database::DSKEYC(table, nam, "NS      ", at, record);
                ASSERT_NE(record, database::JNOADR);
                std::vector<float> values = c.values;
                std::int32_t n = static_cast<std::int32_t>(values.size());
                database::DEDYAR(database::JPUT, table, record, field, 1, n, values);
                ASSERT_EQ(model.Close(), 0);
            }
            const ProgramResult r = RunCommands(run.Path(), "M", "OLD", body + a.command + "EXIT\n");
            EXPECT_EQ(r.status, 1) << r.out;
            const std::string all = Collapsed(r.out + r.err);
            for (const char* m : {c.message, a.closing})
                EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        }
    }
}

// One element (from 0) of a stored array of the named FUN record: the dynamic arrays FUN.FRQ and
// FUN.AMP, or the parameters FUN.PAR.
bool SetStoredFunctionValue(const std::string& file, const std::string& name, const std::string& field,
                            std::size_t index, float value) {
    ModelReader model;
    if (model.OpenInPlace(file) != 0) return false;
    std::int32_t table = 0, nam = 0, id = 0, at = 0, record = database::JNOADR;
    if (!database::LookUpField("FUN.NAM", table, nam) || !database::LookUpField(field, table, id)) return false;
    database::DSKEYC(table, nam, support::PadBlank(name, 8), at, record);
    if (record == database::JNOADR) return false;
    std::vector<float> values(150, 0.0F);
    std::int32_t n = 150;
    const bool dynamic = field != "FUN.PAR";
    if (dynamic)
        database::DEDYAR(database::JGET, table, record, id, 1, n, values);
    else
        database::DSRAR1(database::JGET, table, record, id, values, 150, n);
    if (index >= static_cast<std::size_t>(n)) return false;
    values[index] = value;
    if (dynamic)
        database::DEDYAR(database::JPUT, table, record, id, 1, n, values);
    else
        database::DSRAR1(database::JPUT, table, record, id, values, n, n);
    return model.Close() == 0;
}

// A stored wave spectrum or spectrum shape outside the range of its input (a model stored before
// the range was checked) fails the analysis that reads it, naming the object, the field and the
// value; the model reopens.
TEST(FrequencyGrid, AStoredSpectrumOrShapeOutsideItsRangeFailsTheAnalysis) {
    struct Case {
        const char* what;
        std::string commands;  // given after the body is read
        const char* name;      // the FUN record
        const char* field;
        std::size_t index;
        float value;
        std::vector<std::string> message;
        std::string again = {};  // the second session's commands when not those after the first line
    };
    const std::string longTerm =
        "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME NS ;\n"
        "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
        "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\n";
    const std::string spectrum =
        "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( {s} ) "
        "SPREADING-FUNCTION NONE ;\n";
    auto with = [](std::string text, const std::string& name) { return text.replace(text.find("{s}"), 3, name); };
    const std::string pm =
        "CREATE WAVE-SPECTRUM NAME P1 DESCRIPTION 'd' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE "
        "HS 4 TZ 8 ;\n";
    auto spread = [&](const std::string& function) {
        std::string text = with(spectrum, "P1");
        return text.replace(text.find("NONE"), 4, function);
    };
    const std::string gamma =
        "CREATE WAVE-SPECTRUM NAME G1 DESCRIPTION 'd' SPECTRUM-TYPE GENERAL-GAMMA RANGE SINGLE HS 3 TZ 7 L 5 N 4 ;\n" +
        with(spectrum, "G1");
    const std::string user =
        "CREATE WAVE-SPECTRUM NAME U1 DESCRIPTION 'd' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 0.1 0.5 3 1 6 0.5 ) ;\n" +
        with(spectrum, "U1");
    const Case cases[] = {
        {"the L of a General Gamma spectrum",
         gamma,
         "G1",
         "FUN.PAR",
         4,
         2.0F,
         {"L of wave spectrum G1: 2 is too small.", "It must be > 3.0.", "Cannot create response spectrum"}},
        {"the N of a General Gamma spectrum",
         gamma,
         "G1",
         "FUN.PAR",
         5,
         0.0F,
         {"N of wave spectrum G1: 0 is too small.", "It must be > 0.0.", "Cannot create response spectrum"}},
        {"a density of a user wave spectrum",
         user,
         "U1",
         "FUN.AMP",
         1,
         -1.0F,
         {"Density of pair 2 of wave spectrum U1: -1 is too small.", "It must be >= 0.0.",
          "Cannot create response spectrum"}},
        {"a frequency of a user wave spectrum",
         user,
         "U1",
         "FUN.FRQ",
         0,
         -0.5F,
         {"Frequency of pair 1 of wave spectrum U1: -0.5 is too small.", "It must be >= 0.0.",
          "Cannot create response spectrum"}},
        {"the power of a cosine spreading function",
         "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n" + pm + spread("COS2"),
         "COS2",
         "FUN.PAR",
         0,
         0.0F,
         {"Power of wave spreading function COS2: 0 is too small.", "It must be >= 1.0.",
          "Cannot create response spectrum"},
         spread("COS2")},
        {"the L of a General Gamma shape in a long-term response",
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME NS SPECTRUM-TYPE GENERAL-GAMMA L-FACTOR 5 N-FACTOR 4 SEA-STATES ALL ;\n" +
             longTerm,
         "PDGM1",
         "FUN.PAR",
         1,
         3.0F,
         {"L of wave spectrum shape PDGM1: 3 is too small.", "It must be > 3.0.",
          "Cannot calculate long term response"}},
        {"the N of a General Gamma shape in a long-term response",
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME NS SPECTRUM-TYPE GENERAL-GAMMA L-FACTOR 5 N-FACTOR 4 SEA-STATES ALL ;\n" +
             longTerm,
         "PDGM1",
         "FUN.PAR",
         2,
         -1.0F,
         {"N of wave spectrum shape PDGM1: -1 is too small.", "It must be > 0.0.",
          "Cannot calculate long term response"}},
        {"the power of a cosine spreading function of the sea states in a long-term response",
         "CREATE WAVE-SPREADING-FUNCTION NAME CS2 TYPE COSINE-POWER POWER 2 ;\n"
         "ASSIGN WAVE-SPREADING-FUNCTION NAME NS SPREADING-FUNCTION CS2 SEA-STATES ALL ;\n" +
             longTerm,
         "CS2",
         "FUN.PAR",
         0,
         0.0F,
         {"Power of wave spreading function CS2: 0 is too small.", "It must be >= 1.0.",
          "Spreading of the sea states not formed"}},
        {"the Sigma A of a JONSWAP shape in a long-term response",
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME NS SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL "
         ";\n" +
             longTerm,
         "PDJO1",
         "FUN.PAR",
         2,
         0.0F,
         {"Sigma A of wave spectrum shape PDJO1: 0 is too small.", "It must be > 0.0.",
          "Cannot calculate long term response"}},
    };
    RunFolder run("rsstoredspectrum");
    ASSERT_TRUE(WriteBody(run.File("HEAVE"), 0.05F, 6.0F, 40));
    ASSERT_EQ(WritePanelKinds(run.Path(), "PANEL", SmallPanel()), 0);
    const std::string setUp = kPanelWithSea;
    const std::string body = "FILE READ PREFIX '" + run.Path() + "/' NAME HEAVE FORMAT VQN-DIRECT-ACCESS ;\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult made = RunCommands(run.Path(), "M", "NEW", setUp + body + c.commands + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_TRUE(SetStoredFunctionValue(run.File("M.MOD"), c.name, c.field, c.index, c.value));
        // The analysis again on the stored objects: the object's own command is left out.
        const std::string again = c.again.empty() ? c.commands.substr(c.commands.find('\n') + 1) : c.again;
        const ProgramResult r = RunCommands(run.Path(), "M", "OLD", body + again + "EXIT\n", "again.jnl");
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : c.message)
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        const ProgramResult reopened = RunCommands(run.Path(), "M", "OLD", "EXIT\n", "reopen.jnl");
        EXPECT_EQ(reopened.status, 0) << reopened.out;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
