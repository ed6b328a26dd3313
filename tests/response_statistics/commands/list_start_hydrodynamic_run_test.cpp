// The lists of the response-statistics dialogs and of the long-term forms of the VTF file
// dialogs hold each command's own values, through the built program: each row gives its command
// twice, the second time with other values (other items, fewer rows), and what the session leaves
// (a stored setting, a printed table or message, the VTF file the next run writes, the journal
// line) comes from the second command's values only. The rows run on models made once:
// hydrodynamic results read from files the test writes (see Model) and the shipped panel with
// long-term results. tests/data/list_start/hydrodynamic.txt names the lists the rows cover; every
// name there must be a row's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/body_results_writer.h"
#include "common/program_run.h"
#include "common/results_file_menu.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

// The shipped panel (the Assign menu needs a model) with a scatter diagram on heading 0.
const std::string kPanel =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "CREATE WAVE-STATISTICS NAME NS DESCRIPTION 'North Sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 "
    "0.5 4 8 0.5 ) ;\n";

std::string ReadResults(const std::string& name) {
    return "FILE READ PREFIX './' NAME " + name +
           " FORMAT VQN-DIRECT-ACCESS ;\n"
           "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME NS ;\n"
           "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n";
}

// The models: a heaving body at the Froude numbers 0 and 0.2 with long-term responses of its heave
// and of the slamming at a bow point; the body at one speed; the body at heading 45 (for a mirror
// onto 315); a body with second-order forces; a body with the sectional loads of ten sections at
// two speeds and long-term responses of three of them; the panel after a run that stored
// long-term results.
enum class Model { Speeds, Heave, Quartering, SecondOrder, SpeedSections, LongTerm };

struct ModelSetUp {
    Model model;
    const char* name;
    std::string commands;
    const char* dataSet;  // the body a reopened model selects; none on the panel
};

const std::vector<ModelSetUp>& SetUps() {
    static const std::vector<ModelSetUp> setUps = {
        {Model::Speeds, "S",
         kPanel + ReadResults("SPEEDS") +
             "CREATE SPECIFIC-POINT NAME BOW DESCRIPTION 'Bow' X-COORDINATE 10 Y-COORDINATE 0 Z-COORDINATE 5 ;\n"
             "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\n"
             "CREATE LONG-TERM-RESPONSE TYPE SLAMMING POINT BOW SLAMMING-COEFFICIENT 1 THRESHOLD-VELOCITY 0.15 "
             "WAVE-DIRECTION ( 0 ) ;\n",
         "BODY2"},
        {Model::Heave, "H", kPanel + ReadResults("HEAVE"), "BODY2"},
        {Model::Quartering, "M", kPanel + ReadResults("QUARTER"), "BODY2"},
        {Model::SecondOrder, "Q", kPanel + ReadResults("QTF"), "BODY2"},
        {Model::SpeedSections, "D",
         kPanel + ReadResults("SPEEDSEC") +
             "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( SECL14 SECL24 SECL34 ) WAVE-DIRECTION ( 0 ) "
             ";\n",
         "BODY2"},
        {Model::LongTerm, "L",
         DemoUpToTheRun(true) + "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n"
                                "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;\n"
                                "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n"
                                "RUN FATIGUE-CHECK NAME R1 TEXT 'long term' ;\n",
         ""},
    };
    return setUps;
}

const ModelSetUp& SetUpOf(Model model) {
    for (const ModelSetUp& s : SetUps())
        if (s.model == model) return s;
    return SetUps().front();
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The reals of a real-array setting of the model, as the display stored them.
std::string RealArraySetting(const std::string& key) {
    constexpr std::int32_t kRoom = 50;
    std::vector<float> values(kRoom, 0.0F);
    std::int32_t count = kRoom, st = 0;
    database::DAGERA(key, kRoom, 1, count, values, st);
    if (st < 0) return "no setting";
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < std::clamp(count, 0, kRoom); ++i) out.push_back(Number(values[i]));
    return Joined(out);
}

// The texts of a text-array setting (the display stores names of 72 characters).
std::string TextArraySetting(const std::string& key) {
    constexpr std::int32_t kRoom = 50, kLength = 72;
    std::string flat(kRoom * kLength, ' ');
    std::int32_t count = kRoom, st = 0;
    database::DAGETA(key, kRoom, 1, count, flat, kLength, st);
    if (st < 0) return "no setting";
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < std::clamp(count, 0, kRoom); ++i)
        out.emplace_back(support::TrimBlank(std::string_view(flat).substr(i * kLength, kLength)));
    return Joined(out);
}

// The lines of a text starting with one of the heads, each once, in order of first appearance.
std::string LinesStarting(const std::string& text, const std::vector<std::string>& heads) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(text))
        for (const std::string& head : heads)
            if (line.rfind(head, 0) == 0 && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    std::string joined;
    for (const std::string& line : out) joined += line + "\n";
    return joined;
}

// What the session printed from the last echo of the command on, blanks collapsed.
std::string PrintedFrom(const ProgramResult& r, const std::string& command) {
    const std::string printed = Collapsed(r.out);
    const std::size_t from = printed.rfind(Collapsed(command.substr(0, command.find(" ;"))));
    return from == std::string::npos ? std::string() : printed.substr(from);
}

struct Case {
    std::vector<std::string> lists;  // dialog / list (ident), as the whole-menu walk names them
    Model model;
    std::string first, between, second, then;
    // What the session left, read after it: from the printed text, the model or its folder.
    std::function<std::string(const ProgramResult&, const RunFolder&)> held;
    std::string expected;
    std::string journal;  // the second command's own values as the journal writes them
};

// What the model of the row holds: `read` is called with the model open.
std::function<std::string(const ProgramResult&, const RunFolder&)> InModel(const std::string& model,
                                                                           std::function<std::string()> read) {
    return [model, read](const ProgramResult&, const RunFolder& folder) {
        ModelReader reader;
        if (reader.Open(folder.File(model + ".MOD"), folder.Path()) != 0) return std::string("no model");
        return read();
    };
}

std::string VtfDefine(const std::string& file, const std::string& results, const std::string& input,
                      const std::string& components, const std::string& directions, const std::string& parameters) {
    return "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME '" + file +
           "' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS " + results + " LONG-TERM-INPUT " + input +
           " STRESS-COMPONENTS ( " + components + " ) WAVE-DIRECTIONS ( " + directions + " ) PARAMETERS ( " +
           parameters + " ) ;\n";
}

std::string Run(const std::string& name) {
    return "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\nRUN FATIGUE-CHECK NAME " + name + " TEXT 'next' ;\n";
}

// The long-term headings of the VTF file the second run wrote.
std::function<std::string(const ProgramResult&, const RunFolder&)> VtfHeadings(const std::string& file) {
    return [file](const ProgramResult&, const RunFolder& folder) {
        return LinesStarting(ReadFile(folder.File(file + ".vtf")),
                             {"# Stress component", "# Parameter printed", "# Wave direction", "# Probability level",
                              "# Return period"});
    };
}

std::vector<Case> Cases() {
    auto printed = [](const std::string& command, const std::vector<std::string>& heads) {
        return [command, heads](const ProgramResult& r, const RunFolder&) {
            std::string from = PrintedFrom(r, command);
            std::vector<std::string> found;
            for (const std::string& h : heads)
                found.push_back(h + (from.find(h) != std::string::npos ? " yes" : " no"));
            return Joined(found);
        };
    };
    std::vector<Case> cases = {
        {{"Response Variable / Froude Number (Froude)"},
         Model::Speeds,
         "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE ) ( 0 ) ( 0 ) ;\n",
         "",
         "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE ) ( 0 ) ( 0.2 ) ;\n",
         "",
         InModel("S", [] { return RealArraySetting("DISPLAY ID Froude"); }),
         "0.2",
         "( 0.2 )"},
        {{"Long Term Response / Froude Number (Froude)"},
         Model::Speeds,
         "DISPLAY LONG-TERM-RESPONSE ( HEAVE ) ( 0 ) ( 0 ) LOG-Q 2 ;\n",
         "",
         "DISPLAY LONG-TERM-RESPONSE ( HEAVE ) ( 0 ) ( 0.2 ) LOG-Q 2 ;\n",
         "",
         InModel("S", [] { return RealArraySetting("DISPLAY ID Froude"); }),
         "0.2",
         "( 0.2 ) LOG-Q 2"},
        {{"Long Term Slamming / Froude Number (Froude)"},
         Model::Speeds,
         "DISPLAY LONG-TERM-SLAMMING ( BOW ) ( 0 ) ( 0 ) LOG-Q 2 ;\n",
         "",
         "DISPLAY LONG-TERM-SLAMMING ( BOW ) ( 0 ) ( 0.2 ) LOG-Q 2 ;\n",
         "",
         InModel("S", [] { return RealArraySetting("DISPLAY ID Froude"); }),
         "0.2",
         "( 0.2 ) LOG-Q 2"},
        {{"Workability Analysis / Responses (Resp)", "Workability Analysis / Levels (Allow)"},
         Model::Speeds,
         "CREATE WORKABILITY-ANALYSIS NAME W1 DESCRIPTION 'first' RESPONSES ( HEAVE PITCH ) LEVELS ( 1.5 0.1 ) "
         "WAVE-DIRECTION ( 0 ) ;\n",
         "",
         "CREATE WORKABILITY-ANALYSIS NAME W2 DESCRIPTION 'second' RESPONSES ( PITCH ) LEVELS ( 0.2 ) WAVE-DIRECTION ( 0 ) "
         ";\n",
         "PRINT WORKABILITY ( W2 ) ;\n",
         printed("PRINT WORKABILITY ( W2 ) ;", {"HEAVE", "PITCH 2.000E-01", "1.500E+00"}),
         "HEAVE no PITCH 2.000E-01 yes 1.500E+00 no",
         "RESPONSES ( PITCH ) LEVELS ( 0.2 )"},
        {{"Response Variable / Names (RVaG)"},
         Model::SecondOrder,
         "DISPLAY RESPONSE-VARIABLE SECOND-ORDER GRAPH ( FRCDIF3 ) ( 0 ) ( 0 ) 0.5 ;\n",
         "",
         "DISPLAY RESPONSE-VARIABLE SECOND-ORDER GRAPH ( FRCDIF1 ) ( 0 ) ( 0 ) 0.5 ;\n",
         "",
         InModel("Q", [] { return TextArraySetting("DISPLAY ID RVaG"); }),
         "FRCDIF1",
         "GRAPH ( FRCDIF1 )"},
        // Heading 45 is mirrored onto 315 for the variables named only.
        {{"Response Variable / Names (Names)"},
         Model::Quartering,
         "CHANGE RESPONSE-VARIABLE TYPE MIRROR NAMES ( HEAVE ) ;\n",
         "",
         "CHANGE RESPONSE-VARIABLE TYPE MIRROR NAMES ( PITCH ) ;\n",
         "",
         [](const ProgramResult& r, const RunFolder&) {
             const std::string from = PrintedFrom(r, "CHANGE RESPONSE-VARIABLE TYPE MIRROR NAMES ( PITCH ) ;");
             return std::to_string(Occurrences(from, "is mirrored onto direction 315.00")) + " mirrored, HEAVE " +
                    (from.find("HEAVE") != std::string::npos ? "yes" : "no");
         },
         "1 mirrored, HEAVE no",
         "NAMES ( PITCH )"},
        {{"Long Term Sectional Force / Froude Number (Froude)"},
         Model::SpeedSections,
         "DISPLAY LONG-TERM-SECTIONAL-FORCE 4 2 ( 0 ) ( 0 ) 1 3 ;\n",
         "",
         "DISPLAY LONG-TERM-SECTIONAL-FORCE 4 2 ( 0 ) ( 0.2 ) 1 3 ;\n",
         "",
         InModel("D", [] { return RealArraySetting("DISPLAY ID Froude"); }),
         "0.2",
         "( 0.2 ) 1 3"},
        {{"Sectional Force Diagram / Froude Number (Froude)"},
         Model::SpeedSections,
         "DISPLAY SECTIONAL-FORCE-DIAGRAM 4 0 ( 0 ) ( 0.5 ) 1 10 ;\n",
         "",
         "DISPLAY SECTIONAL-FORCE-DIAGRAM 4 0 ( 0.2 ) ( 0.5 ) 1 10 ;\n",
         "",
         InModel("D", [] { return RealArraySetting("DISPLAY ID Froude"); }),
         "0.2",
         "( 0.2 ) ( 0.5 ) 1 10"},
        // The motions solved at 0.75 are typed over before the second run at 1.25: a run that
        // solved at 0.75 again would put them back.
        {{"Equation Of Motion / Values (Freq)"},
         Model::Heave,
         "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES SPECIFIED-FREQUENCY VALUES ( 0.75 ) ;\n",
         "CHANGE RESPONSE-VARIABLE TYPE VALUES NAME HEAVE DESCRIPTION 'typed' WAVE-DIRECTION 0 VALUES ( ONLY 0.5 9 0 "
         "0.75 9 0 1.0 9 0 ) ;\n",
         "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES SPECIFIED-FREQUENCY VALUES ( 1.25 ) ;\n",
         "PRINT RESPONSE-VARIABLES FIRST-ORDER ( HEAVE ) ( 0 ) ;\n",
         printed("PRINT RESPONSE-VARIABLES FIRST-ORDER ( HEAVE ) ( 0 ) ;", {"0.750 9.000E+00", "1.250"}),
         "0.750 9.000E+00 yes 1.250 yes",
         "VALUES ( 1.25 )"},
        {{"Sectional Force Diagram / Frequencies (Freq)"},
         Model::SpeedSections,
         "DISPLAY SECTIONAL-FORCE-DIAGRAM 4 0 ( 0 ) ( 0.5 0.7 ) 1 10 ;\n",
         "",
         "DISPLAY SECTIONAL-FORCE-DIAGRAM 4 0 ( 0 ) ( 0.9 ) 1 10 ;\n",
         "",
         InModel("D", [] { return RealArraySetting("DISPLAY ID Freq"); }),
         "0.9",
         "( 0.9 ) 1 10"},
    };
    // The long-term levels of the panel's runs, which the long-term VTF forms below read.
    cases.push_back({{"Long-Term Probability / Exponents (Prob)"},
                     Model::LongTerm,
                     "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 ) ;\n",
                     "",
                     "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 3 ) ;\n",
                     "",
                     printed("DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 3 ) ;",
                             {"Valid probability exponents: 3 ", "exponents: 2"}),
                     "Valid probability exponents: 3  yes exponents: 2 no",
                     "WEIBULL-FIT 10 ( 3 )"});
    cases.push_back({{"Long-Term Return Periods / Periods (RetPrd)"},
                     Model::LongTerm,
                     "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 1 10 ) ;\n",
                     "",
                     "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;\n",
                     "",
                     printed("DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;",
                             {"Valid return periods: 100 ", "periods: 1 "}),
                     "Valid return periods: 100  yes periods: 1  no",
                     "WEIBULL-FIT ( 100 )"});
    // The long-term VTF forms: the second Define names another component, direction and
    // parameter; the run after it writes the file.
    struct Form {
        const char* results;  // ELEMENT-RESULTS or ELEMENT-FATIGUE-POINT-RESULTS
        const char* input;    // PROBABILITY-EXPONENT EXPONENT 4, RETURN-PERIOD YEARS 100
        const char* prefix;   // DefVtfLtrPrb, DefVtfLtrRtn
        const char* suffix;   // Ele, Pnt
        const char* first;    // the first command's parameter
        const char* second;   // the second's
        const char* level;    // the heading of the level in the file
        const char* printed;  // the heading of the second's parameter
    };
    const char* kMinStress = "# Parameter printed          : MIN STRESS       (= static - stress amplitude)\n";
    const char* kReturnPeriod = "# Parameter printed          : RETURN PERIOD  (= in years)\n";
    const Form forms[] = {
        {"ELEMENT-RESULTS", "PROBABILITY-EXPONENT EXPONENT 4", "DefVtfLtrPrb", "Ele", "'Max Stress'", "'Min Stress'",
         "# Probability level          : -4.0\n", kMinStress},
        {"ELEMENT-RESULTS", "RETURN-PERIOD YEARS 100", "DefVtfLtrRtn", "Ele", "'Max Stress'", "'Return Period'",
         "# Return period (years)      : 100.0\n", kReturnPeriod},
        {"ELEMENT-FATIGUE-POINT-RESULTS", "PROBABILITY-EXPONENT EXPONENT 4", "DefVtfLtrPrb", "Pnt", "'Max Stress'",
         "'Min Stress'", "# Probability level          : -4.0\n", kMinStress},
        {"ELEMENT-FATIGUE-POINT-RESULTS", "RETURN-PERIOD YEARS 100", "DefVtfLtrRtn", "Pnt", "'Max Stress'",
         "'Return Period'", "# Return period (years)      : 100.0\n", kReturnPeriod},
    };
    int run = 2;
    for (const Form& f : forms) {
        const std::string file = std::string("V") + f.prefix[9] + f.suffix;
        Case c;
        for (const char* list :
             {"Stress Components (%sStrCmp%s)", "Wave Directions (%sWav%s)", "Parameters (%sPar%s)"}) {
            std::string name = std::string("Fatigue Results VTF File / ") + list;
            name.replace(name.find("%s"), 2, f.prefix);
            name.replace(name.find("%s"), 2, f.suffix);
            c.lists.push_back(name);
        }
        c.model = Model::LongTerm;
        c.first = VtfDefine(file + "1", f.results, f.input, "SP1", "ALL", f.first) + Run("R" + std::to_string(run++));
        c.second = VtfDefine(file, f.results, f.input, "SXX", "'90'", f.second);
        c.then = Run("R" + std::to_string(run++));
        c.held = VtfHeadings(file);
        c.expected = std::string("# Stress component           : Sxx - local (VQN file system)\n") + f.level +
                     f.printed + "# Wave direction             : 90\n";
        c.journal = std::string("STRESS-COMPONENTS ( SXX ) WAVE-DIRECTIONS ( '90' ) PARAMETERS ( ") + f.second + " )";
        cases.push_back(c);
    }
    return cases;
}

class ListStartHydrodynamicRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("list_start_hydro_files");
        const RunFolder& f = *files_;
        ASSERT_TRUE(WriteFile(f.File("hydro.mnu"), MenuWithFileRead()));
        ASSERT_TRUE(WriteHeaveResults(f.File("SPEEDS"), 1, true));
        ASSERT_TRUE(WriteSecondOrderResults(f.File("QTF")));
        ASSERT_TRUE(WriteSectionResults(f.File("SPEEDSEC"), 10, true));
        ASSERT_TRUE(WriteHeaveResults(f.File("HEAVE")));
        ASSERT_TRUE(WriteHeaveResults(f.File("QUARTER"), 1, false, 45.0F));
        ASSERT_TRUE(CopyFile(ShippedExampleFile(), f.File("PANEL.VQN")));
        for (const ModelSetUp& s : SetUps()) {
            const ProgramResult r = Session(f, s.name, "NEW", s.commands);
            ASSERT_EQ(r.status, 0) << s.name << "\n" << r.out << r.err;
        }
    }
    static void TearDownTestSuite() { files_.reset(); }

    static ProgramResult Session(const RunFolder& folder, const std::string& model, const std::string& status,
                                 const std::string& commands) {
        WriteFile(folder.File("commands.jnl"), commands + "EXIT\n");
        return RunProgram(folder.Path(), {"/MENUFILE='" + files_->File("hydro.mnu") + "'", "/NAME=" + model,
                                          "/STATUS=" + status, "/COMMAND-FILE=commands.jnl"});
    }

    static std::unique_ptr<RunFolder> files_;
};
std::unique_ptr<RunFolder> ListStartHydrodynamicRun::files_;

TEST_F(ListStartHydrodynamicRun, TheSecondCommandActsOnItsOwnValuesOnly) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.lists.front());
        RunFolder folder("list_start_hydro");
        const ModelSetUp& setUp = SetUpOf(c.model);
        const std::string model = setUp.name;
        ASSERT_TRUE(CopyFile(files_->File(model + ".MOD"), folder.File(model + ".MOD")));
        for (const char* file : {"PANEL.VQN"}) ASSERT_TRUE(CopyFile(files_->File(file), folder.File(file)));
        // A reopened model works on the body read once it is selected again.
        const std::string select =
            *setUp.dataSet == 0 ? "" : std::string("SELECT DATA-SET NAME ") + setUp.dataSet + " ;\n";
        const ProgramResult r = Session(folder, model, "OLD", select + c.first + c.between + c.second + c.then);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(c.held(r, folder), c.expected) << r.out;
        // The session's journal holds the second command as it was given.
        const std::string journal = ReadFile(folder.File(model + ".JNL"));
        const std::string session = Collapsed(journal.substr(journal.rfind("Opened")));
        EXPECT_NE(session.find(c.journal), std::string::npos) << session;
    }
}

// Every list the file names is one a row gives.
TEST_F(ListStartHydrodynamicRun, TheFileNamesTheListsOfTheRows) {
    std::set<std::string> covered;
    for (const Case& c : Cases()) covered.insert(c.lists.begin(), c.lists.end());
    std::ifstream in(std::string(KALBRO_TEST_DATA) + "/list_start/hydrodynamic.txt");
    ASSERT_TRUE(in) << "tests/data/list_start/hydrodynamic.txt";
    std::set<std::string> named;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(covered.count(line) == 1) << line << ": no row gives it";
        named.insert(line);
    }
    for (const std::string& list : covered) EXPECT_TRUE(named.count(list) == 1) << list << ": not in the file";
}

}  // namespace
}  // namespace kalbro::application::program_test
