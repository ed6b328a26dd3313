// The updates of the dialog "Fatigue Results Dump" on a model database made by the test: the run
// list presets the Element or Hotspot choice of the chosen run (the first run when none is
// chosen), Select presets the element name " DEFAULT", and the element name shows " Current" at
// the first opening and for a blank name, else the name given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/prints/dialog_states.h"
#include "application/prints/dump_files.h"
#include "application/prints/print_records.h"
#include "common/environment_test_support.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_model.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

class DumpDialog : public ft::ResultModel {
protected:
    // A run of the check kind ("ELEMENT " or "HOTSPOT ") that saved its part results.
    void Run(const char* name, const char* check) {
        const char* kind = std::string_view(check).starts_with("H") ? "HOTSPOTS" : "STRS-PNT";
        ASSERT_EQ(program_test::PutRunRecord(support::RightJustified(name, 8), check, kind, 20.0f, true), 0)
            << et::Messages::Text();
    }
    static int Call(std::string action) {
        int status = -9;
        KBDUMR(action, status);
        return status;
    }
    static std::string Text(const char* key, bool alternative = false) {
        std::string t(24, ' ');
        int st = 0;
        if (alternative)
            ui::XSGALT(key, t, st);
        else
            ui::XSGTXT(key, t, st);
        return st == 0 ? std::string(support::TrimBlankRight(t)) : "<none>";
    }
    static std::vector<std::string> States(const char* key) { return program_test::DialogStates(key); }
};

TEST_F(DumpDialog, TheRunListPresetsTheKindOfTheChosenRun) {
    Run("R1", "ELEMENT ");
    Run("H1", "HOTSPOT ");
    // No run chosen: the first run, an element run.
    EXPECT_EQ(Call("Pri+Dmp+Lst+Upd"), 0) << et::Messages::Text();
    EXPECT_EQ(Text("PriDmpRunNam", true), "R1");
    EXPECT_EQ(States("SetAppState"), std::vector<std::string>{"ElementRun"});
    EXPECT_EQ(States("ClrAppState"), std::vector<std::string>{"HotspotRun"});
    // The hotspot run chosen.
    int st = 0;
    ui::XSPALT("PriDmpRunNam", "H1", st);
    EXPECT_EQ(Call("Pri+Dmp+Lst+Upd"), 0);
    EXPECT_EQ(States("SetAppState"), std::vector<std::string>{"HotspotRun"});
    EXPECT_EQ(States("ClrAppState"), std::vector<std::string>{"ElementRun"});
}

TEST_F(DumpDialog, TheElementNameAndTheKindOfTheCurrentRun) {
    Run("H1", "HOTSPOT ");
    const std::int32_t record = prints::FindKey(prints::Field("RUN.NAM"), support::RightJustified("H1", 8));
    ASSERT_GT(record, 0);
    fatigue::TheApplicationState().currentRunAddress = record;
    // The first opening shows " Current", and the kind of the current run.
    EXPECT_EQ(Call("Pri+Dmp+Mem+Upd"), 0);
    EXPECT_EQ(Text("MemNam"), " Current");
    EXPECT_EQ(States("SetAppState"), std::vector<std::string>{"HotspotRun"});
    // A name given stays; a blank one shows " Current" again.
    int st = 0;
    ui::XSPTXT("MemNam", "12", st);
    EXPECT_EQ(Call("Pri+Dmp+Mem+Upd"), 0);
    EXPECT_EQ(support::TrimBlank(Text("MemNam")), "12");
    ui::XSPTXT("MemNam", " ", st);
    EXPECT_EQ(Call("Pri+Dmp+Mem+Upd"), 0);
    EXPECT_EQ(Text("MemNam"), " Current");
    // Select: the default selection.
    EXPECT_EQ(Call("Pri+Dmp+Sel+Upd"), 0);
    EXPECT_EQ(Text("MemNam"), " DEFAULT");
}

TEST_F(DumpDialog, AModelWithoutRunsIsLeftAlone) {
    int st = 0;
    ui::XSPALT("PriDmpRunNam", "Z9", st);
    const std::vector<std::string> set = States("SetAppState"), cleared = States("ClrAppState");
    EXPECT_EQ(Call("Pri+Dmp+Lst+Upd"), 0);
    EXPECT_EQ(Call("Pri+Dmp+Mem+Upd"), 0);
    EXPECT_EQ(Text("PriDmpRunNam", true), "Z9");
    EXPECT_EQ(States("SetAppState"), set);
    EXPECT_EQ(States("ClrAppState"), cleared);
}

}  // namespace
}  // namespace kalbro::application
