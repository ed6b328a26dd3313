// Wrong input never ends as a pass, through the built program on a small panel of the tests' own:
// the definition commands refuse values outside their ranges (the message names the value and the
// rule, exit status 1, nothing stored); a model stored with such a value still opens and a run on
// it fails naming the value; an SN curve whose third segment is aligned with the second runs as
// the two-segment curve it describes; each create starts from an empty table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/list_start_names.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

const std::string kDefinitions =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
    "CREATE WAVE-STATISTICS NAME SEA TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 "
    "4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 180 NAME SEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 180 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME SEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
    "KLATERAL 1.0 ;\n";

const std::string kRun = "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME ";

// The records of the definition tables and the settings (directory 1) and of the superelement's
// members and runs, one line per record.
std::vector<std::string> Tables(const RunFolder& folder) {
    return TableRecords(folder.File("M.MOD"), folder.Path(), {"WST", "FUN", "FWD", "SNC", "DRC"}, {"MEM", "RUN"});
}

// The usage factors of the run, in the order of its records (none without the run).
std::vector<float> Usage(const RunFolder& folder, const std::string& run) {
    std::vector<float> out;
    ModelReader model;
    if (model.Open(folder.File("M.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0 || !model.SetDirectory(2))
        return out;
    std::int32_t runs = 0, uses = 0;
    const std::int32_t nam = kd::LookUpFieldId("RUN.NAM", runs), useRun = kd::LookUpFieldId("USE.RUN", uses);
    const std::int32_t rea = kd::LookUpFieldId("USE.REA", uses);
    std::int32_t runRecord = kd::JNOADR;
    for (std::int32_t r : model.Records("RUN")) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        kd::DSCHR1(kd::JGET, runs, r, nam, name, len);
        if (name == std::string(8 - run.size(), ' ') + run || name.rfind(run, 0) == 0) runRecord = r;
    }
    if (runRecord == kd::JNOADR) return out;
    for (std::int32_t r : model.Records("USE")) {
        std::int32_t owner = 0;
        kd::DSINT1(kd::JGET, uses, r, useRun, owner);
        if (owner != runRecord) continue;
        float usage = 0.0f;
        kd::DSREA1(kd::JGET, uses, r, rea, usage);
        out.push_back(usage);
    }
    return out;
}

// Writes reals into a field of the first record of the table (or of the record whose key field
// holds the key) of the directory, as a session of an older program could have left them.
bool PutReals(const RunFolder& folder, std::int32_t directory, const std::string& field, std::vector<float> values,
              const std::string& keyField = "", const std::string& key = "") {
    ModelReader model;
    if (model.OpenInPlace(folder.File("M.MOD")) != 0) return false;
    if (directory == 2 && model.OpenSuperelement() != 0) return false;
    if (!model.SetDirectory(directory)) return false;
    std::int32_t table = 0, id = 0;
    if (!kd::LookUpField(field, table, id)) return false;
    std::int32_t record = kd::JNOADR;
    if (keyField.empty()) {
        const std::vector<std::int32_t> records = model.Records(field.substr(0, 3));
        if (records.empty()) return false;
        record = records.front();
    } else {
        std::int32_t keyTable = 0, keyId = 0, at = 0;
        if (!kd::LookUpField(keyField, keyTable, keyId)) return false;
        kd::DSKEYC(keyTable, keyId, key, at, record);
    }
    if (record == kd::JNOADR) return false;
    std::int32_t n = static_cast<std::int32_t>(values.size()), stored = n;
    if (field.starts_with("WST.") || field == "FUN.AMP")  // the sea states' and weights' dynamic arrays
        kd::DEDYAR(kd::JPUT, table, record, id, 1, n, values);
    else if (field.starts_with("FWD."))  // a wave direction's single real
        kd::DSREA1(kd::JPUT, table, record, id, values.front());
    else
        kd::DSRAR1(kd::JPUT, table, record, id, values, n, stored);
    return model.Close() == 0;
}

class InputChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("input_checks_files");
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        const ProgramResult made = RunCommands(files_->Path(), "M", "NEW", kDefinitions + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out;
    }
    static void TearDownTestSuite() { files_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), folder_.File("PANEL.VQN")));
        ASSERT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
    }
    ProgramResult Session(const std::string& commands) {
        return RunCommands(folder_.Path(), "M", "OLD", commands + "EXIT\n");
    }
    // The commands fail with exit status 1 and every message, and leave the model as it was.
    void Refused(const std::string& commands, const std::vector<std::string>& messages) {
        const std::vector<std::string> before = Tables(folder_);
        ASSERT_FALSE(before.empty());
        const ProgramResult r = Session(commands);
        EXPECT_EQ(r.status, 1) << commands << r.out;
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : messages)
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        EXPECT_EQ(Tables(folder_), before) << commands;
    }

    // A run on the model fails with the message, exit status 1, and stores no run.
    void RunFailsNaming(const std::string& message) {
        const ProgramResult r = Session(kRun + "R1 ;\n");
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string all = Collapsed(r.out + r.err);
        for (const std::string& m : {message, std::string("Cannot perform a fatigue analysis.")})
            EXPECT_NE(all.find(Collapsed(m)), std::string::npos) << m << "\n" << r.out;
        EXPECT_EQ(r.out.find("Run R1 completed."), std::string::npos) << r.out;
        EXPECT_TRUE(Usage(folder_, "R1").empty());
    }

    static std::unique_ptr<RunFolder> files_;
    RunFolder folder_{"input_checks"};
};
std::unique_ptr<RunFolder> InputChecks::files_;

TEST_F(InputChecks, DefinitionsOutsideTheirRangesAreRefused) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1e30 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
         "KLATERAL 1.0 ;",
         "Kgeometric: 1e30 is too large. It must be > 0.0 and <= 100.0."},
        {"ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
         "KLATERAL 0 ;",
         "Klateral: 0 is too small. It must be > 0.0 and <= 100.0."},
        {"DEFINE SHELL-FATIGUE FATIGUE-LIFE 0 ;", "Fatigue Life: 0 is too small. It must be > 0.0 and <= 10000.0."},
        {"DEFINE SHELL-FATIGUE FATIGUE-LIFE -20 ;", "Fatigue Life: -20 is too small. It must be > 0.0 and <= 10000.0."},
        {"DEFINE SHELL-FATIGUE FATIGUE-LIFE 20000 ;",
         "Fatigue Life: 20000 is too large. It must be > 0.0 and <= 10000.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 0 0.5 2 8 0.5 ) ;",
         "Tz: 0 is too small. It must be > 0.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 -6 0.5 2 8 0.5 ) ;",
         "Tz: -6 is too small. It must be > 0.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 -0.5 2 8 1.5 ) ;",
         "Probability: -0.5 is too small. It must be >= 0.0 and <= 1.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 1.5 2 8 -0.5 ) ;",
         "Probability: 1.5 is too large. It must be >= 0.0 and <= 1.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( -2 6 0.5 2 8 0.5 ) ;",
         "Hs: -2 is too small. It must be >= 0.0 and <= 100000.0."},
        {"CREATE WAVE-STATISTICS NAME BAD TYPE SCATTER-DIAGRAM INPUT OCCURENCE SEA-STATES ( 2 6 -3 2 8 5 ) ;",
         "Occurrences: -3 is too small. It must be >= 0.0."},
        {"CHANGE WAVE-STATISTICS NAME SEA SEA-STATES ( 2 -6 0.5 2 8 0.5 ) ;", "Tz: -6 is too small. It must be > 0.0."},
        {"ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA -3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES "
         "ALL ;",
         "Gamma: -3.3 is too small. It must be >= 1.0 and <= 20.0."},
        {"ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 25 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL ;",
         "Gamma: 25 is too large. It must be >= 1.0 and <= 20.0."},
        {"CREATE WAVE-SPREADING-FUNCTION NAME BADS TYPE USER-DEFINED FUNCTION ( -45 0.5 0 -1 45 0.5 ) ;",
         "Weight: -1 is too small. It must be >= 0.0."},
        {"CREATE WAVE-SPREADING-FUNCTION NAME BADS TYPE COSINE-POWER POWER 0 ;",
         "Power: 0 is too small. It must be >= 1.0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Refused(std::string(c.command) + "\n", {c.message});
    }
}

// The values a new user tried that ended as a pass with every usage factor 0 or checked other
// elements than selected: each refused at its command (message, exit 1, nothing stored), the
// K-factors 0 stored and used as the message says, and the selection of a command kept by the
// next run.
TEST_F(InputChecks, ValuesThatEndedAsAPassAreRefusedAtTheirCommand) {
    struct Case {
        const char* command;
        const char* message;
    };
    const std::string shape = "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 ";
    const std::string line = "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Web 1' POINTS NODES NODE-ONE 1 NODE-TWO 2 ";
    const std::string curve = "CREATE SN-CURVE NAME BIGA CURVE-TYPE LOGA DESCRIPTION 'big' M0 3 ";
    const Case cases[] = {
        {"SIGMA-A 0 SIGMA-B 0.09 SEA-STATES ALL ;", "Sigma A: 0 is too small. It must be > 0.0."},
        {"SIGMA-A -1 SIGMA-B 0.09 SEA-STATES ALL ;", "Sigma A: -1 is too small. It must be > 0.0."},
        {"SIGMA-A 0.07 SIGMA-B -1 SEA-STATES ALL ;", "Sigma B: -1 is too small. It must be > 0.0."},
        {"SECTOR-ANGLE -10 INCLUDE ;", "Sector Angle: -10 is too small. It must be > 0.0."},
        {"SECTOR-ANGLE 0 INCLUDE ;", "Sector Angle: 0 is too small. It must be > 0.0."},
        {"CREATE WAVE-SPREADING-FUNCTION NAME U0 TYPE USER-DEFINED FUNCTION ( -45 0 0 0 45 0 ) ;",
         "is 0. At least one weight must be > 0.0."},
        {"CREATE WAVE-STATISTICS NAME BIG TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 1e30 6 0.5 2 8 0.5 ) ;",
         "Hs: 1e30 is too large. It must be >= 0.0 and <= 100000.0."},
        {"CREATE WAVE-STATISTICS NAME ODD TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 ) ;",
         "Sea States: each row is Hs, Tz and Probability (3 numbers), but the list holds 5."},
        {"LOGA0 40 LOGN0 7.0 SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;",
         "logA0: 40 is too large. It must be > 0.0 and < 38.5."},
        {"LOGA0 1e300 LOGN0 7.0 SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;",
         "logA0: 1e300 is not a numerical value."},
    };
    for (const Case& c : cases) {
        std::string command = c.command;
        if (command.starts_with("SIGMA")) command = shape + command;
        if (command.starts_with("SECTOR")) command = line + command;
        if (command.starts_with("LOGA0")) command = curve + command;
        SCOPED_TRACE(command);
        Refused(command + "\n", {c.message});
    }
    // Inside the bounds the same commands are taken.
    const ProgramResult inside =
        Session(shape + "SIGMA-A 0.01 SIGMA-B 0.01 SEA-STATES ALL ;\n" + curve +
                "LOGA0 38.4 LOGN0 7.0 SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;\n"
                "CREATE WAVE-SPREADING-FUNCTION NAME U1 TYPE USER-DEFINED FUNCTION ( -45 0 0 1e-6 45 0 ) ;\n");
    EXPECT_EQ(inside.status, 0) << inside.out;
}

// After SELECT ELEMENTS ONLY ALL an assignment to one element leaves the selection at all
// elements, whatever set an earlier assignment named: the second run checks all 20 elements.
TEST_F(InputChecks, AnAssignmentToOneElementKeepsTheSelection) {
    const ProgramResult r = Session(
        "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 1 5 1 ;\n"
        "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME WEBS SN-CURVE-NAME HWQ2010_D-AIR ;\n"
        "RUN FATIGUE-CHECK NAME R1 ;\nSELECT ELEMENTS ONLY ALL ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME 12 SN-CURVE-NAME HWQ2010_D-AIR ;\n"
        "RUN FATIGUE-CHECK NAME R2 ;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.Has("SN curve HWQ2010_D-AIR assigned to 5 elements.")) << r.out;
    EXPECT_EQ(Usage(folder_, "R2").size(), 20u) << r.out;
    const std::string second = r.out.substr(r.out.find("RUN FATIGUE-CHECK NAME R2"));
    EXPECT_NE(second.find("The number of elements to be checked is.........: 20"), std::string::npos) << second;
}

// A model stored with a value the commands now refuse still opens; a run on it fails naming the
// value and leaves no run behind.
TEST_F(InputChecks, ARunOnAStoredValueOutsideItsRangeFailsNamingTheValue) {
    struct Case {
        const char* what;
        std::int32_t directory;
        const char* field;
        std::vector<float> values;
        const char* keyField;
        const char* key;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"a K-factor", 2, "MEM.KFC", {1e30f, 1.5f, 1.5f}, "", "",
         "K-factor of element 1: 1e+30 is too large. It must be >= 0.0 and <= 10000000000.0."},
        {"a period", 1, "WST.TZI", {6, -6, 6, 8}, "WST.NAM", "SEA     ",
         "Tz of sea state 2 of wave statistics SEA: -6 is too small. It must be > 0.0."},
        {"a wave height", 1, "WST.HSI", {2, 2, -2, 4}, "WST.NAM", "SEA     ",
         "Hs of sea state 3 of wave statistics SEA: -2 is too small. It must be >= 0.0 and <= 100000.0."},
        {"a wave height beyond any sea", 1, "WST.HSI", {2, 2, 1e30f, 4}, "WST.NAM", "SEA     ",
         "Hs of sea state 3 of wave statistics SEA: 1e+30 is too large. It must be >= 0.0 and <= 100000.0."},
        {"a probability", 1, "WST.PRB", {-0.5f, 0.2f, 0.2f, 1.1f}, "WST.NAM", "SEA     ",
         "Probability of sea state 1 of wave statistics SEA: -0.5 is too small. It must be >= 0.0 and <= 1.0."},
        {"a direction probability", 1, "FWD.PRB", {1.5f}, "", "",
         "Probability of wave direction 0: 1.5 is too large. It must be >= 0.0 and <= 1.0."},
        {"a JONSWAP gamma", 1, "FUN.PAR", {}, "FUN.NAM", "PDJO1   ",
         "Gamma of wave spectrum shape PDJO1: -3.3 is too small. It must be >= 1.0 and <= 20.0."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
        std::vector<float> values = c.values;
        if (values.empty()) {  // the spectrum's parameters with gamma (the second) changed
            ModelReader model;
            ASSERT_EQ(model.Open(folder_.File("M.MOD"), folder_.Path()), 0);
            std::int32_t table = 0, nam = 0, at = 0, record = kd::JNOADR;
            ASSERT_TRUE(kd::LookUpField(c.keyField, table, nam));
            kd::DSKEYC(table, nam, c.key, at, record);
            ASSERT_NE(record, kd::JNOADR);
            values = model.Reals(c.field, record);
            ASSERT_GE(values.size(), 2u);
            EXPECT_FLOAT_EQ(values[1], 3.3f);
            values[1] = -3.3f;
        }
        ASSERT_TRUE(PutReals(folder_, c.directory, c.field, values, c.keyField, c.key));
        RunFailsNaming(c.message);
    }
    // The design life, a setting of the model.
    ASSERT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(folder_.File("M.MOD")), 0);
        kd::DACHRC("FATIGUE LIFE", -20.0f);
        ASSERT_EQ(model.Close(), 0);
    }
    const ProgramResult r = Session(kRun + "R1 ;\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(Collapsed(r.out).find("Fatigue Life: -20 is too small. It must be > 0.0 and <= 10000.0."),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(Usage(folder_, "R1").empty());
}

// The same for the values of weld normal lines, spreading functions and SN curves a run reads: a sector
// angle of 0, a cosine power of 0, a negative weight, a user function whose weights are all 0 and
// an SN curve of logA0 40.
TEST_F(InputChecks, ARunOnAStoredLineOrSpreadingOutsideItsRangeFails) {
    struct Case {
        const char* what;
        const char* setUp;
        const char* field;
        const char* key;
        std::vector<float> values;
        const char* message;
        std::size_t index = 0;  // of the one parameter changed in a parameter array
        float was = 0.0f;
    };
    const std::string user =
        "CREATE WAVE-SPREADING-FUNCTION NAME U1 TYPE USER-DEFINED FUNCTION ( -45 0.25 0 0.5 45 0.25 ) ;\n"
        "ASSIGN WAVE-SPREADING-FUNCTION NAME SEA SPREADING-FUNCTION U1 SEA-STATES ALL ;\n";
    const std::string curve =
        "CREATE SN-CURVE NAME NB2 CURVE-TYPE LOGA DESCRIPTION 'two slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB2 ;\n";
    const Case cases[] = {
        {"a sector angle",
         "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Web 1' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 30 INCLUDE ;\n",
         "WNL.ANG",
         "",
         {0.0f},
         "Sector angle of weld normal line WN1: 0 is too small. It must be > 0.0."},
        {"a cosine power",
         "",
         "FUN.PAR",
         "COS2    ",
         {0.0f},
         "Power of wave spreading function COS2: 0 is too small. It must be >= 1.0.",
         0,
         2.0f},
        {"a negative weight",
         user.c_str(),
         "FUN.AMP",
         "U1      ",
         {0.25f, -0.5f, 0.25f},
         "Weight 2 of wave spreading function U1: -0.5 is too small. It must be >= 0.0."},
        {"weights all 0",
         user.c_str(),
         "FUN.AMP",
         "U1      ",
         {0.0f, 0.0f, 0.0f},
         "Every weight of wave spreading function U1 is 0. At least one weight must be > 0.0."},
        {"a General Gamma L",
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE GENERAL-GAMMA L-FACTOR 5 N-FACTOR 4 SEA-STATES ALL ;\n",
         "FUN.PAR",
         "PDGM1   ",
         {3.0f},
         "L of wave spectrum shape PDGM1: 3 is too small. It must be > 3.0.",
         1,
         5.0f},
        {"a General Gamma N",
         "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE GENERAL-GAMMA L-FACTOR 5 N-FACTOR 4 SEA-STATES ALL ;\n",
         "FUN.PAR",
         "PDGM1   ",
         {0.0f},
         "N of wave spectrum shape PDGM1: 0 is too small. It must be > 0.0.",
         2,
         4.0f},
        {"a logA0 no curve has",
         curve.c_str(),
         "SNC.PAR",
         "NB2             ",
         {40.0f},
         "logA0 of SN curve NB2: 40 is too large. It must be > 0.0 and < 38.5.",
         3,
         12.164f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
        if (*c.setUp != 0) {
            ASSERT_EQ(Session(c.setUp).status, 0);
        }
        // With the values the commands stored the run is made.
        const ProgramResult inside = Session(kRun + "R0 ;\n");
        ASSERT_EQ(inside.status, 0) << inside.out;
        if (std::string(c.field) == "WNL.ANG") {
            ModelReader model;
            ASSERT_EQ(model.OpenInPlace(folder_.File("M.MOD")), 0);
            ASSERT_EQ(model.OpenSuperelement(), 0);
            ASSERT_TRUE(model.SetDirectory(2));
            std::int32_t table = 0;
            const std::int32_t angle = kd::LookUpFieldId("WNL.ANG", table);
            const std::vector<std::int32_t> lines = model.Records("WNL");
            ASSERT_EQ(lines.size(), 1u);
            float zero = c.values[0];
            kd::DSREA1(kd::JPUT, table, lines.front(), angle, zero);
            ASSERT_EQ(model.Close(), 0);
        } else {
            std::vector<float> values = c.values;
            const std::string keyField = std::string(c.field).substr(0, 4) + "NAM";
            if (std::string(c.field).ends_with(".PAR")) {  // one parameter of the array changed
                ModelReader model;
                ASSERT_EQ(model.Open(folder_.File("M.MOD"), folder_.Path()), 0);
                std::int32_t table = 0, nam = 0, at = 0, record = kd::JNOADR;
                ASSERT_TRUE(kd::LookUpField(keyField, table, nam));
                kd::DSKEYC(table, nam, c.key, at, record);
                ASSERT_NE(record, kd::JNOADR);
                values = model.Reals(c.field, record);
                ASSERT_GT(values.size(), c.index);
                EXPECT_FLOAT_EQ(values[c.index], c.was);
                values[c.index] = c.values[0];
            }
            ASSERT_TRUE(PutReals(folder_, 1, c.field, values, keyField, c.key));
        }
        RunFailsNaming(c.message);
    }
}

// The same for the other values a stochastic run reads: the parameters of a user SN curve, the
// thickness correction of the curve used, the stress scaling, the unit length factor and the
// rainflow settings. Each case first runs on the values its commands stored, then has one value
// written into the model file outside the range of its input.
TEST_F(InputChecks, ARunOnAStoredCurveOrSettingOutsideItsRangeFails) {
    struct Case {
        const char* what;
        std::string setUp;
        const char* field;  // SNC.PAR or SNC.THI of the curve named by key, or a setting
        const char* key;
        std::size_t index;
        float value;
        const char* message;
        bool integer = false;  // an integer setting
    };
    const std::string curve =
        "CREATE SN-CURVE NAME NB2 CURVE-TYPE LOGA DESCRIPTION 'two slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB2 ;\n";
    const std::string third =
        "CREATE SN-CURVE NAME NB3 CURVE-TYPE LOGA DESCRIPTION 'three slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB3 ;\n";
    const std::string stochastic =
        "CREATE SN-CURVE NAME NS2 CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NS2 ;\n";
    const std::string rainflow =
        "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON TIME-STEP 0.1 STEP-EXPONENT 8 SEED 4711 ;\n";
    const char* library = "HWQ2010_D-AIR   ";
    const Case cases[] = {
        {"a first slope", curve, "SNC.PAR", "NB2             ", 0, 0.5f,
         "M0 of SN curve NB2: 0.5 is too small. It must be >= 1.0."},
        {"a switch stress", curve, "SNC.PAR", "NB2             ", 1, 0.0f,
         "S0 of SN curve NB2: 0 is too small. It must be > 0.0."},
        {"a logN0", curve, "SNC.PAR", "NB2             ", 2, 25.0f,
         "logN0 of SN curve NB2: 25 is too large. It must be >= 1.0 and <= 20.0."},
        {"a second slope", curve, "SNC.PAR", "NB2             ", 4, 0.5f,
         "M1 of SN curve NB2: 0.5 is too small. It must be >= 1.0."},
        {"a logN1", third, "SNC.PAR", "NB3             ", 6, -1.0f,
         "logN1 of SN curve NB3: -1 is too small. It must be >= 0.0."},
        {"a third slope", third, "SNC.PAR", "NB3             ", 8, 0.5f,
         "M2 of SN curve NB3: 0.5 is too small. It must be >= 1.0."},
        // logA0 (kept for logK0 - 2 SD) still below its bound, logK0 above it.
        {"a stochastic logK0", stochastic, "SNC.PAR", "NS2             ", 3, 38.4f,
         "logK0 of SN curve NS2: 38.8 is too large. It must be > 0.0 and < 38.5."},
        {"a reference thickness", "", "SNC.THI", library, 0, -25.0f,
         "Reference Thickness of SN curve HWQ2010_D-AIR: -25 is too small. It must be > 0.0."},
        {"a thickness exponent", "", "SNC.THI", library, 2, 1.5f,
         "Thickness Exponent of SN curve HWQ2010_D-AIR: 1.5 is too large. It must be > 0.0 and < 1.0."},
        {"a stress scaling", "", "STRESS SCALING FACTOR", "", 0, -2.0f,
         "Stress Scaling of the shell fatigue definition: -2 is too small. It must be > 0.0."},
        {"a unit length factor", "", "UNIT LEN FACTOR", "", 0, 0.0f,
         "Unit Length Factor of the parameter definition: 0 is too small. It must be > 0.0."},
        {"a rainflow time step", rainflow, "RAINFLOW TIME STEPS", "", 0, 0.0f,
         "Time Step of the rainflow counting definition: 0 is too small. It must be > 0.0."},
        {"a rainflow step exponent", rainflow, "RAINFLOW NOF STEPS", "", 0, 0.0f,
         "Step Exponent of the rainflow counting definition: 0 is too small. It must be >= 1.0.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
        if (!c.setUp.empty()) {
            const ProgramResult set = Session(c.setUp);
            ASSERT_EQ(set.status, 0) << set.out;
        }
        // With the values the commands stored the run is made.
        const ProgramResult inside = Session(kRun + "R0 ;\n");
        ASSERT_EQ(inside.status, 0) << inside.out;
        ASSERT_TRUE(inside.Has("Run R0 completed.")) << inside.out;
        const std::string field = c.field;
        if (field.starts_with("SNC.")) {
            std::vector<float> values;
            {
                ModelReader model;
                ASSERT_EQ(model.Open(folder_.File("M.MOD"), folder_.Path()), 0);
                std::int32_t table = 0, nam = 0, at = 0, record = kd::JNOADR;
                ASSERT_TRUE(kd::LookUpField("SNC.NAM", table, nam));
                kd::DSKEYC(table, nam, c.key, at, record);
                ASSERT_NE(record, kd::JNOADR);
                values = model.Reals(c.field, record);
            }
            ASSERT_GT(values.size(), c.index);
            EXPECT_GT(values[c.index], 0.0f);  // the run above used a correction, a segment
            values[c.index] = c.value;
            ASSERT_TRUE(PutReals(folder_, 1, c.field, values, "SNC.NAM", c.key));
        } else {
            ModelReader model;
            ASSERT_EQ(model.OpenInPlace(folder_.File("M.MOD")), 0);
            if (c.integer)
                kd::DACHIC(field, static_cast<std::int32_t>(c.value));
            else
                kd::DACHRC(field, c.value);
            ASSERT_EQ(model.Close(), 0);
        }
        RunFailsNaming(c.message);
    }
}

// The curve as the README shows it: the third segment aligned with the second and no logN1. It
// runs as the two-segment curve, with the usage factors of the same curve whose switch to the
// third segment lies far below every stress (logN1 30).
TEST_F(InputChecks, AThirdSegmentAlignedWithTheSecondContinuesIt) {
    const ProgramResult r = Session(
        "CREATE SN-CURVE NAME NB2 CURVE-TYPE LOGA DESCRIPTION 'two slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;\n"
        "CREATE SN-CURVE NAME NB30 CURVE-TYPE LOGA DESCRIPTION 'two slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
        "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;\n"
        "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB2 ;\n" +
        kRun + "R1 ;\nASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB30 ;\n" + kRun + "R2 ;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("S at intersection of SN-curve segments is negative or null"), std::string::npos) << r.out;
    const std::vector<float> two = Usage(folder_, "R1"), far = Usage(folder_, "R2");
    ASSERT_EQ(two.size(), 20u);
    ASSERT_EQ(far.size(), two.size());
    for (std::size_t i = 0; i < two.size(); ++i) {
        EXPECT_TRUE(std::isfinite(two[i]) && two[i] > 0.0f) << i << " " << two[i];
        EXPECT_NEAR(two[i] / far[i], 1.0, 1e-5) << i;
    }
}

// A stored curve that the damage cannot be evaluated with (the third segment present below a
// switch stress of 0, as the command stored an aligned third segment without logN1 before):
// the check fails naming the element and the curve, and no run is left.
TEST_F(InputChecks, ACurveTheDamageCannotBeEvaluatedWithFailsTheCheck) {
    ASSERT_EQ(Session("CREATE SN-CURVE NAME NB2 CURVE-TYPE LOGA DESCRIPTION 'two slope' M0 3 LOGA0 12.164 LOGN0 7.0 "
                      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;\n"
                      "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NB2 ;\n")
                  .status,
              0);
    std::vector<float> par;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(folder_.File("M.MOD"), folder_.Path()), 0);
        std::int32_t table = 0, nam = 0, at = 0, record = kd::JNOADR;
        ASSERT_TRUE(kd::LookUpField("SNC.NAM", table, nam));
        kd::DSKEYC(table, nam, "NB2             ", at, record);
        ASSERT_NE(record, kd::JNOADR);
        par = model.Reals("SNC.PAR", record);
    }
    ASSERT_EQ(par.size(), 10u);
    EXPECT_EQ(par[8], 0.0f);  // two segments
    par[8] = par[4];          // the third segment as stored before
    ASSERT_TRUE(PutReals(folder_, 1, "SNC.PAR", par, "SNC.NAM", "NB2             "));
    const ProgramResult r = Session(kRun + "R1 ;\n");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string all = Collapsed(r.out + r.err);
    for (const char* m : {"S at intersection of SN-curve segments is negative or null", "Fatigue damage of element",
                          "cannot be evaluated with SN curve NB2", "Run attempt R1 failed"})
        EXPECT_NE(all.find(m), std::string::npos) << m << "\n" << r.out;
    EXPECT_EQ(r.out.find("Run R1 completed."), std::string::npos);
    EXPECT_TRUE(Usage(folder_, "R1").empty());
    EXPECT_EQ(Occurrences(r.out, "cannot be evaluated with SN curve"), 1) << r.out;
}

// Each CREATE starts from an empty table: the second diagram of a session holds only its own
// rows, and the second user-defined spreading function only its own points.
TEST_F(InputChecks, EachCreateStartsFromAnEmptyTable) {
    const ProgramResult r = Session(
        "CREATE WAVE-STATISTICS NAME ONE TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;\n"
        "CREATE WAVE-STATISTICS NAME TWO TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 3 7 1.0 ) ;\n"
        "PRINT WAVE-STATISTICS NAME TWO ;\n"
        "CREATE WAVE-SPREADING-FUNCTION NAME U1 TYPE USER-DEFINED FUNCTION ( -45 0.25 0 0.5 45 0.25 ) ;\n"
        "CREATE WAVE-SPREADING-FUNCTION NAME U2 TYPE USER-DEFINED FUNCTION ( 0 1.0 ) ;\n"
        "PRINT WAVE-SPREADING-FUNCTION NAME U2 SPACING 30 ;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.Has("Total probability of scatter diagram TWO is:   1.00")) << r.out;
    const std::string two = r.out.substr(r.out.find("Name:       TWO"));
    EXPECT_TRUE(two.find("Number of statistics points: 1") != std::string::npos) << two;
    EXPECT_EQ(two.find("6.000"), std::string::npos) << two;
    const std::string u2 = r.out.substr(r.out.find("PRINT WAVE-SPREADING-FUNCTION"));
    EXPECT_EQ(u2.find("-45.000"), std::string::npos) << u2;
    EXPECT_NE(u2.find("U2           0.000  1.000E+00"), std::string::npos) << u2;
}

// A list given twice: the second command acts on its own values only, what it prints, what the
// run stores with its options (read after EXIT and a reopen) and its journal line.
TEST_F(InputChecks, EachCommandsListHoldsItsOwnValues) {
    // The lists this test gives, as the list files name them: each name of its section is one.
    const std::vector<std::string> given = {"Long-Term Return Periods / Periods (RetPrd)",
                                            "Long-Term Probability / Exponents (Prob)"};
    const std::vector<std::string> owned =
        test::ListStartNames("existing.txt", "InputChecks.EachCommandsListHoldsItsOwnValues");
    EXPECT_EQ(owned.size(), given.size());
    for (const std::string& name : test::ListStartNamesNotGiven(owned, given))
        ADD_FAILURE() << "existing.txt names a list this test does not give: " << name;
    const ProgramResult r = Session(
        "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;\n"
        "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 1000 ) ;\n"
        "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 ) ;\n"
        "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 4 ) ;\n" +
        kRun + "R1 ;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string second = r.out.substr(r.out.find("WEIBULL-FIT ( 1000 )"));
    EXPECT_NE(second.find("Valid return periods: 1000\n"), std::string::npos) << second;
    EXPECT_EQ(second.find("Valid return periods: 100 1000"), std::string::npos) << second;
    const std::string exponents = r.out.substr(r.out.find("WEIBULL-FIT 10 ( 4 )"));
    EXPECT_NE(exponents.find("Valid probability exponents: 4\n"), std::string::npos) << exponents;
    const std::string journal = ReadFile(folder_.File("M.JNL"));
    EXPECT_NE(journal.find("DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 4 )\n"), std::string::npos) << journal;
    const ProgramResult reopened = Session("PRINT RUN-OVERVIEW LONG-TERM-PROBABILITIES\n");
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_NE(reopened.out.find("Probability exponents: 4\n"), std::string::npos) << reopened.out;
    const std::string row = reopened.out.substr(reopened.out.find("R1   "));
    EXPECT_EQ(row.substr(0, row.find('\n')).find(" 2 "), std::string::npos) << row;
}

// The run overview states each run's curve fit method of the probability levels as the run was
// defined, read after EXIT and a reopen, and the current one; the print of the Weibull parameters
// is a setting of its own and stays off.
TEST_F(InputChecks, TheRunOverviewStatesEachRunsCurveFitMethod) {
    struct Case {
        const char* run;
        const char* fit;
        const char* shown;
    };
    const Case cases[] = {{"R1", "NUMERICAL-FIT", "Numerical"}, {"R2", "WEIBULL-FIT", "Weibull"}};
    std::string commands;
    for (const Case& c : cases)
        commands += std::string("DEFINE LONG-TERM-PROBABILITY ON ") + c.fit + " 10 ( 4 ) ;\n" + kRun + c.run + " ;\n";
    const ProgramResult r = Session(commands);
    ASSERT_EQ(r.status, 0) << r.out;
    const ProgramResult printed = Session("PRINT RUN-OVERVIEW LONG-TERM-PROBABILITIES\n");
    ASSERT_EQ(printed.status, 0) << printed.out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const std::string row = std::string(c.run) + std::string(11, ' ') + "On      " + c.shown;
        const std::size_t at = printed.out.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n" << printed.out;
        const std::string line = printed.out.substr(at, printed.out.find('\n', at) - at);
        EXPECT_TRUE(line.ends_with(" 4              No")) << line;
    }
    const std::string current = printed.out.substr(printed.out.find("Current settings:"));
    EXPECT_NE(current.find("Curve fit method     : Weibull\n"), std::string::npos) << current;
    EXPECT_NE(current.find("Weibull parameters   : Will not be printed"), std::string::npos) << current;
}

// Stress-type K-factors of 0 are what the message says: stored (as assigned zeros, told from a
// member never assigned), kept after EXIT, printed, and used by the next run, whose stresses
// and so usage factors are 0 where the factors of 1.5 give a damage.
TEST_F(InputChecks, StressTypeKFactorsOfZeroAreStoredAndUsed) {
    const ProgramResult before = Session(kRun + "R1 ;\n");
    ASSERT_EQ(before.status, 0) << before.out;
    const std::vector<float> withFactors = Usage(folder_, "R1");
    ASSERT_EQ(withFactors.size(), 20u);
    EXPECT_GT(*std::max_element(withFactors.begin(), withFactors.end()), 0.0f);

    const ProgramResult assigned = Session(
        "ASSIGN FATIGUE-ELEMENT STRESS-TYPE-K-FACTORS ELEMENT-NAME ALL AXIAL-KWELD 0 BENDING-KWELD 0 SHEAR-KWELD 0 "
        ";\n");
    ASSERT_EQ(assigned.status, 0) << assigned.out;
    EXPECT_TRUE(assigned.Has("K-factors assigned to 20 elements.")) << assigned.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(folder_.File("M.MOD"), folder_.Path()), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        ASSERT_TRUE(model.SetDirectory(2));
        for (std::int32_t record : model.Records("MEM")) {
            const std::vector<float> k = model.Reals("MEM.KFC", record);
            ASSERT_EQ(k.size(), 3u);
            for (float f : k) {
                EXPECT_EQ(f, 0.0f);
                EXPECT_TRUE(std::signbit(f)) << "stored as an assigned 0";
            }
        }
    }
    const ProgramResult reopened =
        Session("SELECT ELEMENTS ONLY ALL ;\nPRINT RUN-OVERVIEW APPLIED-K-FACTORS\n" + kRun + "R2 ;\n");
    ASSERT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_TRUE(reopened.Has("Current      1         0.0000E+00   0.0000E+00   0.0000E+00")) << reopened.out;
    EXPECT_FALSE(reopened.Has("No assigned K-factors")) << reopened.out;
    EXPECT_FALSE(reopened.Has("-0.0")) << reopened.out;
    EXPECT_TRUE(reopened.Has("Run R2 completed.")) << reopened.out;
    const std::vector<float> zero = Usage(folder_, "R2");
    ASSERT_EQ(zero.size(), 20u);
    for (float u : zero) EXPECT_EQ(u, 0.0f);
}

// Very large stresses (K-factors of 1500) give usage factors of about 1E+13: the run summary box
// and the list file show every number in a form that fits, never as asterisks.
TEST_F(InputChecks, UsageFactorsBeyondTheFixedFormsPrintInEFormat) {
    const ProgramResult r = Session(
        "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 100 KWELD 15 KECCENTRICITY 1.0 "
        "KANGULAR 1.0 KLATERAL 1.0 ;\n" +
        kRun + "R1 ;\nSET PRINT FILE LANDSCAPE 60 24 ' ' 'BIG'\n" +
        "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<float> usage = Usage(folder_, "R1");
    ASSERT_FALSE(usage.empty());
    EXPECT_GT(usage.front(), 1e12f);
    int rows = 0;
    for (const std::string& line : Lines(r.out)) {
        if (line.find("**Fail**") == std::string::npos) continue;
        ++rows;
        EXPECT_EQ(line.find("***"), std::string::npos) << line;
        EXPECT_NE(line.find("E+1"), std::string::npos) << line;
    }
    EXPECT_EQ(rows, 20) << r.out;
    const std::vector<std::string> list = LinesFrom(ReadFile(folder_.File("BIG.LIS")), " Element  Status UsageFactor");
    int failed = 0;
    for (const std::string& line : list) {
        if (line.find("Number of elements printed") != std::string::npos) break;
        EXPECT_EQ(line.find("***"), std::string::npos) << line;
        if (line.find("*FAIL") != std::string::npos) {
            ++failed;
            EXPECT_NE(line.find("E+1"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(failed, 20);
}

}  // namespace
}  // namespace kalbro::application::program_test
