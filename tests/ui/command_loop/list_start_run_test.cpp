// Each command's lists hold its own values, through the built program: a dialog whose list starts
// each command afresh is given twice, the second time with other values, and the model the
// session leaves holds what the second command named only. A delete list is shown by an object
// of the first command's list made again before the second command: the second must leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/list_start_names.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "list_start_panel.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

// Ends with its own terminator and line break, as the other builders here do, so the results can
// be joined with + into one session text. The element selection is given again with each run.
std::string RunNamed(const std::string& name) {
    return "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\nRUN FATIGUE-CHECK NAME " + name + " ;\n";
}

// A single sea state carries the whole probability of 1.0. The name may already have existed in
// the session, as when a deleted object is made again under its old name.
std::string Statistics(const std::string& name) {
    return "CREATE WAVE-STATISTICS NAME " + name + " TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 1.0 ) ;\n";
}
std::string Spreading(const std::string& name) {
    return "CREATE WAVE-SPREADING-FUNCTION NAME " + name + " TYPE COSINE-POWER POWER 4 ;\n";
}
std::string Curve(const std::string& name) {
    return "CREATE SN-CURVE NAME " + name +
           " CURVE-TYPE LOGA DESCRIPTION 'user' M0 3 LOGA0 12.164 LOGN0 7.0 SECOND-SEGMENT ARBITRARY-TAIL M1 5 ;\n";
}
std::string Hotspot(const std::string& name) {
    return "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME " + name +
           " HOTSPOT NODE NODE 7 ELEMENT 1 NODE NODE 8 ELEMENT 2 NODE NODE 9 ELEMENT 3 SKIP INCLUDE ;\n";
}
std::string Line(const std::string& name) {
    return "CREATE WELD-NORMAL-LINE NAME " + name +
           " TEXT 'line' POINTS NODES NODE-ONE 1 NODE-TWO 2 SECTOR-ANGLE 30 INCLUDE ;\n";
}

// A plain function, so overload resolution prefers it to the template below when the vector holds
// strings. No words give an empty string.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Numbers go through a stream with its default six significant digits, and the expected texts of
// the rows rely on that: a float near pi/2 prints as 1.5708 and 100 prints without decimals.
template <typename T>
std::string Joined(const std::vector<T>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) out << (i == 0 ? "" : " ") << values[i];
    return out.str();
}

// Which of the names (a name length, then the names) a table's records hold, sorted: the name
// field first in `fields`; with a second field, only the records whose integer there is not 0.
std::string Names(ModelReader& model, const std::string& fields, const std::string& nameList) {
    // "HOT.NME HOT.WNL" splits into the name field HOT.NME and the flag field HOT.WNL. With no
    // blank, as in "RUN.NAM", the whole text is the name and the flag stays empty, which turns the
    // integer test off below.
    const std::size_t blank = fields.find(' ');
    const std::string name = fields.substr(0, blank), flag = blank == std::string::npos ? "" : fields.substr(blank + 1);
    // "8 A B SEA" gives a text length of 8 and the candidates A, B and SEA.
    std::istringstream in(nameList);
    std::int32_t length = 0;
    in >> length;
    std::vector<std::string> candidates, names;
    for (std::string n; in >> n;) candidates.push_back(n);
    // The table is the three characters before the dot of the field name, so HOT.NME walks the
    // records of HOT. A field whose table has another length would not work here.
    for (std::int32_t r : model.Records(name.substr(0, 3))) {
        const std::string n(support::TrimBlank(model.Text(name, r, length)));
        // Names outside the candidates are dropped, so the other objects of the model do not
        // disturb the comparison. A row must therefore list each name whose survival would show a
        // failure, not only the ones it expects.
        if ((flag.empty() || model.Integer(flag, r) != 0) &&
            std::find(candidates.begin(), candidates.end(), n) != candidates.end())
            names.push_back(n);
    }
    // Sorting makes the result independent of record order, so a row's expected names must be
    // written in sorted order, as in "COS2 SA".
    std::sort(names.begin(), names.end());
    return Joined(names);
}

// The long-term stress components a run stored with its state (its texts 68 to 77).
std::string RunComponents(ModelReader& model, const std::string& run) {
    // The first record with the run's name decides the result. Problems come back as words, so
    // they show up in the failed comparison instead of passing as an empty list.
    for (std::int32_t r : model.Records("RUN")) {
        if (support::TrimBlank(model.Text("RUN.NAM", r, 8)) != run) continue;
        std::int32_t table = 0, field = 0, n = 0, length = 0;
        if (!kd::LookUpField("RUN.TRS", table, field)) return "no field";
        // Room for 100 texts of 72 characters in one blank-filled string, so text i, counted from
        // 0, begins at character 72 * i.
        std::string texts(100 * 72, ' ');
        kd::DSCAR1(kd::JGET, table, r, field, kd::TextArray{texts, 72}, 100, n, length);
        std::vector<std::string> components;
        // Texts 68 to 77 counted from 1 are indexes 67 to 76. The smaller of n and 77 keeps the
        // loop within what was read; with n at 67 or less there are no components. Blank texts
        // among them are skipped.
        for (std::int32_t i = 67; i < std::min(n, 77); ++i) {
            const std::string_view text = support::TrimBlank(std::string_view(texts).substr(72 * i, 72));
            if (!text.empty()) components.emplace_back(text);
        }
        return Joined(components);
    }
    return "no run";
}

// The reals of a field of the record whose key field holds the key (a dynamic array or a fixed one).
std::string Values(std::string_view field, std::string_view keyField, std::string_view key) {
    // No reader is passed in: the calls below work on the model that is open, so the caller must
    // have opened it and must keep its reader alive. The record starts as JNOADR, the value tested
    // after the key lookup.
    std::int32_t table = 0, id = 0, keyTable = 0, keyId = 0, at = 0, record = kd::JNOADR;
    if (!kd::LookUpField(field, table, id) || !kd::LookUpField(keyField, keyTable, keyId)) return "no field";
    kd::DSKEYC(keyTable, keyId, std::string(key), at, record);
    if (record == kd::JNOADR) return "no record";
    std::int32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    kd::DEDYLN(table, record, id, n1, n2, n3, n4);
    std::vector<float> values(static_cast<std::size_t>(std::max(n1, 0)), 0.0f);
    std::int32_t n = n1;
    // A field of length zero is not read and gives an empty string. Otherwise n goes in as the
    // length wanted and the result is cut to what it holds afterwards.
    if (n1 > 0) kd::DEDYAR(kd::JGET, table, record, id, 1, n, values);
    values.resize(static_cast<std::size_t>(std::clamp(n, 0, n1)));
    return Joined(values);
}

// Asks for n values and keeps as many as count says afterwards, never more than n. Unset values
// within that count are still printed, which is why a row with one level expects "6" followed by
// nine zeros.
std::string IntegerSettings(std::string_view key, std::int32_t n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n), 0);
    std::int32_t count = n, st = 0;
    kd::DAGEIA(key, n, 1, count, v, st);
    v.resize(static_cast<std::size_t>(std::clamp(count, 0, n)));
    return Joined(v);
}

// Works as the integer reader does. The return period row asks for 10 values but expects five, so
// its result depends on the cut to count.
std::string RealSettings(std::string_view key, std::int32_t n) {
    std::vector<float> v(static_cast<std::size_t>(n), 0.0f);
    std::int32_t count = n, st = 0;
    kd::DAGERA(key, n, 1, count, v, st);
    v.resize(static_cast<std::size_t>(std::clamp(count, 0, n)));
    return Joined(v);
}

// Chooses the prepared model a row starts from: Panel is copied from P with its result file, Plain
// from N, which was made by a session holding nothing but EXIT.
enum class Model { Panel, Plain };
// Chooses the branch in Held and with it the meaning of a row's field and key.
enum class Read { Names, SuperelementNames, RunComponents, Values, IntegerSetting, RealSetting };

// Filled by position in the table of the test, so the order of the members matters. The last one
// has a default and can be left out.
struct Case {
    // Must match a name this test owns in existing.txt, since the test compares the two sets; it
    // also labels the row's failures.
    const char* list;  // dialog / list (ident)
    Model model;
    // Given in this order within one session. For a delete list, setUp makes A and B, first
    // deletes A, between makes A again and second deletes B. For a list that sets values, setUp
    // and between can be empty, because leftovers of the first command would show next to the
    // values of the second.
    std::string setUp, first, between, second;
    Read read;
    const char* field;      // the name field, the value field or the setting
    // For RunComponents this is the run name, and for the two settings it is the number of values
    // to ask for, such as "10".
    const char* key;        // the key field and key of a value read: "FUN.NAM U2"; the name length
    const char* held;       // what the model holds after the second command
    std::string then = {};  // commands after the second (a run that stores what it used)
};

// The two starting models are built once for the suite and only copied from afterwards. Each row
// works on copies in folder_, so what one row deletes or defines does not reach the next.
class ListStartRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("list_start_files");
        // The panel's result file has to exist before the session below, whose first command opens
        // it by the name PANEL.
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        // The shared command text has no EXIT of its own, so it is added here to end the session.
        const ProgramResult panel = RunCommands(files_->Path(), "P", "NEW", kListStartPanel + "EXIT\n");
        ASSERT_EQ(panel.status, 0) << panel.out;
        const ProgramResult plain = RunCommands(files_->Path(), "N", "NEW", "EXIT\n");
        ASSERT_EQ(plain.status, 0) << plain.out;
    }
    static void TearDownTestSuite() { files_.reset(); }

    // The model as the row reads it after its session.
    std::string Held(const Case& c, const std::string& model) {
        ModelReader reader;
        if (reader.Open(folder_.File(model + ".MOD"), folder_.Path()) != 0) return "no model";
        const std::string key = c.key;
        // Used by the Values branch only: "FUN.NAM U2" splits into the key field FUN.NAM and the
        // key U2.
        const std::size_t blank = key.find(' ');
        switch (c.read) {
            case Read::Names:
                return Names(reader, c.field, key);
            case Read::SuperelementNames:
                // Runs, hotspots and weld normal lines are read after the superelement is opened
                // and directory 2 is set, while the statistics, spreading function and SN curve
                // rows are read without this step.
                if (reader.OpenSuperelement() != 0 || !reader.SetDirectory(2)) return "no superelement";
                return Names(reader, c.field, key);
            case Read::RunComponents:
                if (reader.OpenSuperelement() != 0 || !reader.SetDirectory(2)) return "no superelement";
                return RunComponents(reader, key);
            case Read::Values:
                // The reader is not handed over, but it has to stay open during this call, which
                // reads the open model.
                return Values(c.field, key.substr(0, blank), key.substr(blank + 1));
            case Read::IntegerSetting:
                return IntegerSettings(c.field, std::stoi(key));
            case Read::RealSetting:
                return RealSettings(c.field, std::stoi(key));
        }
        return {};
    }

    static std::unique_ptr<RunFolder> files_;
    RunFolder folder_{"list_start"};
};
std::unique_ptr<RunFolder> ListStartRun::files_;

// In the first row A and B are made, A is deleted and made again, then B is deleted. If A were
// still in the list, the last command would delete it too and leave "SEA" instead of "A SEA". In
// the assignment row a leftover HA would give "HA HB" instead of "HB". The 2D spectrum row gives
// heading 90 twice and expects it once, in radians.
TEST_F(ListStartRun, TheSecondCommandActsOnItsOwnValuesOnly) {
    // clang-format off
    const Case cases[] = {
        {"Wave Statistics / Name (Name)", Model::Panel, Statistics("A") + Statistics("B"),
         "DELETE WAVE-STATISTICS NAME ( A ) ;\n", Statistics("A"), "DELETE WAVE-STATISTICS NAME ( B ) ;\n",
         Read::Names, "WST.NAM", "8 A B SEA", "A SEA"},
        {"Wave Spreading Function / Name (Name)", Model::Panel, Spreading("SA") + Spreading("SB"),
         "DELETE WAVE-SPREADING-FUNCTION NAME ( SA ) ;\n", Spreading("SA"),
         "DELETE WAVE-SPREADING-FUNCTION NAME ( SB ) ;\n", Read::Names, "FUN.NAM", "8 COS2 SA SB", "COS2 SA"},
        {"SN Curve / Name (Name)", Model::Panel, Curve("CA") + Curve("CB"), "DELETE SN-CURVE NAME ( CA ) ;\n",
         Curve("CA"), "DELETE SN-CURVE NAME ( CB ) ;\n", Read::Names, "SNC.NAM", "16 CA CB", "CA"},
        {"Run / Runs (RunNam)", Model::Panel, RunNamed("R1") + RunNamed("R2"), "DELETE RUN RUNS ( R1 ) ;\n", RunNamed("R1"),
         "DELETE RUN RUNS ( R2 ) ;\n", Read::SuperelementNames, "RUN.NAM", "8 R1 R2", "R1"},
        {"Weld Normal Line / Lines (WNLNam)", Model::Panel, Line("WA") + Line("WB"),
         "DELETE WELD-NORMAL-LINE ACTION DELETE-LINE LINES ( WA ) ;\n", Line("WA"),
         "DELETE WELD-NORMAL-LINE ACTION DELETE-LINE LINES ( WB ) ;\n", Read::SuperelementNames, "WNL.NME",
         "15 WA WB", "WA"},
        {"Weld Normal Line / Hotspots (HotNam) in ASSIGN WELD-NORMAL-LINE", Model::Panel, Line("WN") + Hotspot("HA") + Hotspot("HB"),
         "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN ASSIGN-TO HOTSPOT HOTSPOTS ( HA ) ;\n",
         "DELETE WELD-NORMAL-LINE ACTION DELETE-ASSIGNMENT ASSIGNMENTS ALL ;\n",
         "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN ASSIGN-TO HOTSPOT HOTSPOTS ( HB ) ;\n", Read::SuperelementNames,
         "HOT.NME HOT.WNL", "15 HA HB", "HB"},
        {"Weld Normal Line / Hotspots (HotNam) in DELETE WELD-NORMAL-LINE", Model::Panel,
         Line("WN") + Hotspot("HA") + Hotspot("HB") +
             "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN ASSIGN-TO HOTSPOT HOTSPOTS ( HA HB ) ;\n",
         "DELETE WELD-NORMAL-LINE ACTION DELETE-ASSIGNMENT ASSIGNMENTS HOTSPOT HOTSPOTS ( HA ) ;\n",
         "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN ASSIGN-TO HOTSPOT HOTSPOTS ( HA ) ;\n",
         "DELETE WELD-NORMAL-LINE ACTION DELETE-ASSIGNMENT ASSIGNMENTS HOTSPOT HOTSPOTS ( HB ) ;\n", Read::SuperelementNames,
         "HOT.NME HOT.WNL", "15 HA HB", "HA"},
        {"Long-Term Stress / Components (DefLngTrmStrInp)", Model::Panel, "",
         "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n", "",
         "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SEQ ) ;\n", Read::RunComponents, "", "R1", "Seq",
         RunNamed("R1")},
        {"Hotspot / Hotspots (HotNam)", Model::Panel, Hotspot("HA") + Hotspot("HB"),
         "DELETE HOTSPOT HOTSPOTS ( HA ) ;\n", Hotspot("HA"), "DELETE HOTSPOT HOTSPOTS ( HB ) ;\n",
         Read::SuperelementNames, "HOT.NME", "15 HA HB", "HA"},
        {"Probability Levels / Levels (Prob)", Model::Plain, "", "DEFINE PROBABILITY-LEVELS ( 3 4 ) ;\n", "",
         "DEFINE PROBABILITY-LEVELS ( 6 ) ;\n", Read::IntegerSetting, "L_T_PROBABILITY", "10", "6 0 0 0 0 0 0 0 0 0"},
        {"Return Periods / Periods (Period)", Model::Plain, "", "DEFINE RETURN-PERIODS ( 1 10 ) ;\n", "",
         "DEFINE RETURN-PERIODS ( 100 ) ;\n", Read::RealSetting, "RETURN PERIOD", "10", "100 0 0 0 0"},
        {"Speed Reduction Curve / Pairs (Hs)", Model::Plain, "",
         "CREATE SPEED-REDUCTION-CURVE NAME C1 DESCRIPTION 'first' PAIRS ( 1 0.3 3 0.2 ) ;\n", "",
         "CREATE SPEED-REDUCTION-CURVE NAME C2 DESCRIPTION 'second' PAIRS ( 5 0.1 ) ;\n", Read::Values, "SPD.HS",
         "SPD.NAM C2", "5"},
        {"Wave Spectrum / Pairs (Freq)", Model::Plain, "",
         "CREATE WAVE-SPECTRUM NAME U1 DESCRIPTION 'first' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 0.5 1 1 2 ) ;\n", "",
         "CREATE WAVE-SPECTRUM NAME U2 DESCRIPTION 'second' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 0.7 3 ) ;\n",
         Read::Values, "FUN.FRQ", "FUN.NAM U2", "0.7"},
        {"Wave Spectrum / Rows (Head)", Model::Plain, "",
         "CREATE WAVE-SPECTRUM NAME D1 DESCRIPTION 'first' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 0 0.5 1 0 1 2 ) ;\n",
         "",
         "CREATE WAVE-SPECTRUM NAME D2 DESCRIPTION 'second' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 90 0.7 3 90 1.2 4 ) "
         ";\n",
         Read::Values, "DWC.DIR", "DWC.NAM D2", "1.5708"},
    };
    // clang-format on
    // The names this test owns in the list files are each the list of one of its cases.
    std::vector<std::string> given;
    for (const Case& c : cases) given.emplace_back(c.list);
    const std::vector<std::string> owned =
        test::ListStartNames("existing.txt", "ListStartRun.TheSecondCommandActsOnItsOwnValuesOnly");
    // The count shows a row added without a name in existing.txt, and the loop after it reports
    // the owned names that have no row. Neither stops the test, so the rows still run.
    EXPECT_EQ(owned.size(), std::size(cases));
    for (const std::string& name : test::ListStartNamesNotGiven(owned, given))
        ADD_FAILURE() << "existing.txt names a list no case gives: " << name;
    // A failed ASSERT in this loop ends the whole test, so the rows after it are not run; a wrong
    // value only marks its own row and the loop goes on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string model = c.model == Model::Panel ? "P" : "N";
        // Puts a fresh model in place of the one the previous row changed under the same name.
        ASSERT_TRUE(CopyFile(files_->File(model + ".MOD"), folder_.File(model + ".MOD")));
        if (c.model == Model::Panel) {
            ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), folder_.File("PANEL.VQN")));
        }
        // All commands go to one run of the program. Split over several runs, the second command
        // would start with nothing left from the first, and the test would show nothing.
        const ProgramResult r =
            RunCommands(folder_.Path(), model, "OLD", c.setUp + c.first + c.between + c.second + c.then + "EXIT\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(Held(c, model), c.held);
        // The session's journal holds the second command as it was given.
        const std::string journal = ReadFile(folder_.File(model + ".JNL"));
        // Only the text from the last "Opened" on is searched, so commands from earlier in the
        // journal cannot satisfy the check.
        const std::string session = Collapsed(journal.substr(journal.rfind("Opened")));
        // The last three characters, the blank, semicolon and line break, are cut off, so the
        // search is for text such as "DEFINE PROBABILITY-LEVELS ( 6 )". Every second command must
        // therefore end in exactly those three. Both sides pass through Collapsed, so they are
        // compared in the same form.
        EXPECT_NE(session.find(Collapsed(c.second.substr(0, c.second.size() - 3))), std::string::npos) << session;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
