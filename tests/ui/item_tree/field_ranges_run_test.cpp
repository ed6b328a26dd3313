// The declared ranges held by the built program: for each field below, the command that sets it
// is given through "kalbro -L" on a small panel of the tests' own with a value just outside each
// bound of the field's rule (refused with the message naming the field, the value and the rule,
// exit status 1, the records it stores into as they were) and one just inside (accepted, exit
// status 0). The field and its label are found in the built-in menu, and the field must have its
// entry in the range table; the bounds are the rule the command is to hold the field to, so an
// entry of the table that lets through or refuses other values than the rule fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "tree_test_support.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/item_tree/field_ranges.h"
#include "ui/line_input/field_checks.h"

namespace kalbro::application::program_test {
namespace {

using namespace kalbro::ui;

const std::string kDefinitions =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
    "CREATE WAVE-STATISTICS NAME SEA TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 "
    "4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n";

// A field and the command that sets it: "{v}" stands for the value, "{n}" for a name new to the
// model (each command that creates an object gets its own).
struct FieldCommand {
    std::string dialog;  // the label of the field's DialogBox
    std::string ident;   // the field's ident (a Matrix column's ident for its column)
    std::string bounds;  // the rule the command holds the field to, as the menu description writes it
    std::string command;
};

const std::string kKFactors = "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL ";
const std::string kShape = "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP ";
const std::string kScatter = "CREATE WAVE-STATISTICS NAME {n} TYPE SCATTER-DIAGRAM INPUT ";
const std::string kCurve = "CREATE SN-CURVE NAME {n} CURVE-TYPE LOGA DESCRIPTION 'c' ";
const std::string kLine = "CREATE WELD-NORMAL-LINE NAME {n} TEXT 'w' POINTS NODES NODE-ONE 1 NODE-TWO 2 ";

// The menu's number field of the dialog and ident (a Matrix column's field for a column), or
// nullptr.
MenuItem* MenuField(const std::string& dialog, const std::string& ident) {
    MenuItem* found = nullptr;
    KxNumberFieldsWalk(ItemTree().root, [&](MenuItem* d, MenuItem* item, int column) {
        if (found != nullptr || d == nullptr || d->label.empty() || d->label[0] != dialog) return;
        if (column < 0) {
            if (!item->ident.empty() && item->ident[0] == ident) found = item;
            return;
        }
        if (item->ident[static_cast<std::size_t>(column)] != ident) return;
        KxMatrixSetUp(item);
        found = item->own.columnFields[static_cast<std::size_t>(column)];
    });
    return found;
}

class FieldRangesRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("field_ranges_files");
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        const ProgramResult made = RunCommands(files_->Path(), "M", "NEW", kDefinitions + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out;
    }
    static void TearDownTestSuite() { files_.reset(); }

    // A fresh copy of the model.
    void Fresh() {
        EXPECT_TRUE(CopyFile(files_->File("PANEL.VQN"), folder_.File("PANEL.VQN")));
        EXPECT_TRUE(CopyFile(files_->File("M.MOD"), folder_.File("M.MOD")));
    }
    // The records the commands below store into: the definitions and settings of directory 1 and
    // the members of the superelement, one line per record.
    std::vector<std::string> Stored() {
        return TableRecords(folder_.File("M.MOD"), folder_.Path(), {"WST", "FUN", "FWD", "SNC", "DRC"}, {"MEM", "WNL"});
    }

    // Every field's command with a value just outside each bound of its rule is refused (one
    // session each: a command file ends at its first refused command), and the commands with a
    // value just inside each bound are all accepted in one session. Gives the bounds checked.
    int Check(const std::vector<FieldCommand>& fields) {
        kalbro::ui::testing::FreshTree();
        if (KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText()) == nullptr) {
            ADD_FAILURE() << "the built-in menu does not read";
            return 0;
        }
        int bounds = 0, names = 0;
        std::string inside;
        for (const FieldCommand& f : fields) {
            SCOPED_TRACE(f.dialog + "/" + f.ident);
            const MenuItem* field = MenuField(f.dialog, f.ident);
            if (field == nullptr) {
                ADD_FAILURE() << "the menu has no such number field";
                continue;
            }
            const FieldRange* entry = KxFieldRangeOf(field);
            if (entry == nullptr) {
                ADD_FAILURE() << "no range declared";
                continue;
            }
            const std::optional<BoundsRange> parsed = KxFieldRangeBounds({f.dialog, f.ident, f.bounds, ""});
            if (!parsed.has_value() || (parsed->lowCode == 0 && parsed->highCode == 0)) {
                ADD_FAILURE() << "no bound to check: " << f.bounds;
                continue;
            }
            const BoundsRange r = *parsed;
            const bool integer = field->own.kind == kKindInteger;
            const std::string label = field->label.empty() ? "" : field->label[0];
            auto command = [&](const std::string& value) {
                return ReplacedAll(ReplacedAll(f.command, "{v}", value), "{n}", "R" + std::to_string(++names)) + "\n";
            };
            auto step = [&](double bound) { return integer ? 1.0 : std::max(std::fabs(bound) * 1e-3, 1e-3); };
            auto refused = [&](const std::string& value, const char* side) {
                Fresh();
                const std::vector<std::string> before = Stored();
                ASSERT_FALSE(before.empty());
                const std::string text = command(value);
                const ProgramResult run = RunCommands(folder_.Path(), "M", "OLD", text + "EXIT\n");
                EXPECT_EQ(run.status, 1) << text << run.out;
                const std::string all = Collapsed(run.out + run.err);
                const std::string message = label + ": " + value + side + " It must be" + *BoundsText(r) + ".";
                EXPECT_NE(all.find(Collapsed(message)), std::string::npos) << message << "\n" << run.out;
                EXPECT_EQ(Stored(), before) << text << "changed the model";
            };
            if (r.lowCode != 0) {
                ++bounds;
                const bool open = r.lowCode == 1;
                refused(NumberText(open ? r.low : r.low - step(r.low)), " is too small.");
                inside += command(NumberText(open ? r.low + step(r.low) : r.low));
            }
            if (r.highCode != 0) {
                ++bounds;
                const bool open = r.highCode == 3;
                refused(NumberText(open ? r.high : r.high + step(r.high)), " is too large.");
                inside += command(NumberText(open ? r.high - step(r.high) : r.high));
            }
        }
        Fresh();
        const ProgramResult run = RunCommands(folder_.Path(), "M", "OLD", inside + "EXIT\n");
        EXPECT_EQ(run.status, 0) << inside << run.out;
        EXPECT_EQ(run.out.find("It must be"), std::string::npos) << inside << run.out;
        return bounds;
    }

    static std::unique_ptr<RunFolder> files_;
    RunFolder folder_{"field_ranges"};
};
std::unique_ptr<RunFolder> FieldRangesRun::files_;

TEST_F(FieldRangesRun, KFactorsAndFatigueLife) {
    const std::vector<FieldCommand> fields = {
        {"K-factors", "Kgf", "<0:100]",
         kKFactors + "KGEOMETRIC {v} KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;"},
        {"K-factors", "Kwf", "<0:100]",
         kKFactors + "KGEOMETRIC 1.0 KWELD {v} KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;"},
        {"K-factors", "Kef", "<0:100]",
         kKFactors + "KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY {v} KANGULAR 1.0 KLATERAL 1.0 ;"},
        {"K-factors", "Kmf", "<0:100]",
         kKFactors + "KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR {v} KLATERAL 1.0 ;"},
        {"K-factors", "Klf", "<0:100]",
         kKFactors + "KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL {v} ;"},
        {"Fatigue Constants", "Fat", "<0:10000]", "DEFINE SHELL-FATIGUE FATIGUE-LIFE {v} ;"},
    };
    EXPECT_EQ(Check(fields), 12);
}

TEST_F(FieldRangesRun, WaveStatisticsAndDirections) {
    const std::vector<FieldCommand> fields = {
        {"Wave Statistics", "ProHs", "[0:100000]", kScatter + "PROBABILITY SEA-STATES ( {v} 6 0.5 2 8 0.5 ) ;"},
        {"Wave Statistics", "ProTz", "<0:*", kScatter + "PROBABILITY SEA-STATES ( 2 {v} 0.5 2 8 0.5 ) ;"},
        {"Wave Statistics", "Prob", "[0:1]", kScatter + "PROBABILITY SEA-STATES ( 2 6 {v} 2 8 0.5 ) ;"},
        {"Wave Statistics", "OccHs", "[0:100000]", kScatter + "OCCURENCE SEA-STATES ( {v} 6 3 2 8 5 ) ;"},
        {"Wave Statistics", "OccTz", "<0:*", kScatter + "OCCURENCE SEA-STATES ( 2 {v} 3 2 8 5 ) ;"},
        {"Wave Statistics", "Occur", "[0:*", kScatter + "OCCURENCE SEA-STATES ( 2 6 {v} 2 8 5 ) ;"},
        {"Wave Direction Probability", "Prob", "[0:1]",
         "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY {v} ;"},
    };
    EXPECT_EQ(Check(fields), 11);
}

TEST_F(FieldRangesRun, SpectrumShapesAndSpreading) {
    const std::vector<FieldCommand> fields = {
        {"Wave Spectrum Shape", "Gamma", "[1:20]", kShape + "GAMMA {v} SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL ;"},
        {"Wave Spectrum Shape", "SigmaA", "<0:*", kShape + "GAMMA 3.3 SIGMA-A {v} SIGMA-B 0.09 SEA-STATES ALL ;"},
        {"Wave Spectrum Shape", "SigmaB", "<0:*", kShape + "GAMMA 3.3 SIGMA-A 0.07 SIGMA-B {v} SEA-STATES ALL ;"},
        {"Wave Spreading Function", "Power", "[1:*",
         "CREATE WAVE-SPREADING-FUNCTION NAME {n} TYPE COSINE-POWER POWER {v} ;"},
        {"Wave Spreading Function", "Weight", "[0:*",
         "CREATE WAVE-SPREADING-FUNCTION NAME {n} TYPE USER-DEFINED FUNCTION ( -45 0.5 0 {v} 45 0.5 ) ;"},
    };
    EXPECT_EQ(Check(fields), 6);
}

TEST_F(FieldRangesRun, SnCurvesAndWeldNormalLines) {
    const std::string tail = " SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;";
    const std::vector<FieldCommand> fields = {
        {"SN Curve", "AM0", "[1:*", kCurve + "M0 {v} LOGA0 12 LOGN0 7.0" + tail},
        {"SN Curve", "AlogA0", "<0:38.5>", kCurve + "M0 3 LOGA0 {v} LOGN0 7.0" + tail},
        {"Weld Normal Line", "NodSecAng", "<0:*", kLine + "SECTOR-ANGLE {v} INCLUDE ;"},
    };
    EXPECT_EQ(Check(fields), 4);
}

}  // namespace
}  // namespace kalbro::application::program_test
