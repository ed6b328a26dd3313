// The updates of the DELETE RUN dialog on a transferred panel: the run chosen in the run list (the
// newest when the name is blank) becomes the current run record, the list update makes the newest
// current.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/hotspots/hotspot_commands.h"
#include "application/shell/new_model_fixture.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application {
namespace {

bool Holds(std::string_view text) {
    return std::any_of(Shown().begin(), Shown().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

int Delete(const std::string& action) {
    std::string text = action;
    int status = -9;
    KBDELU(text, status);
    return status;
}

// An executed element run of the name; its record address.
std::int32_t WriteRun(std::string_view name) {
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = std::string(name);
    run.description = support::PadBlank("Element run", 72);
    run.checkPosition = support::PadBlank("ELEMENTS", 15);
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.designLife = 20.0f;
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    return fatigue::TheRunState().RunRecordAddress;
}

class DeleteUpdates : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("deleteupdates", &StoreTwoCheckPositions);
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("DELUPD"));
        ASSERT_NO_FATAL_FAILURE(OpenThePanel());
        ASSERT_NO_FATAL_FAILURE(PickTheSuperelement("MODEL", "Stiffened panel"));
        ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
        Shown().clear();
    }
};

TEST_F(DeleteUpdates, TheRunChosenBecomesTheCurrentRunRecord) {
    // Without runs the dialog says so and nothing is current.
    fatigue::TheRunState().RunRecordAddress = -1;
    EXPECT_EQ(Delete("Del+Run+Upd"), 0);
    EXPECT_TRUE(Holds("No Fatigue Check Results exist.")) << Shown().size();
    EXPECT_EQ(fatigue::TheRunState().RunRecordAddress, -1);
    const std::int32_t first = WriteRun("R1"), second = WriteRun("R2");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    struct Case {
        std::vector<std::string> chosen;  // the run list's names
        std::int32_t current;
    };
    for (const Case& c :
         std::vector<Case>{{{"R1"}, first}, {{"R2", "R1"}, second}, {{"      R1"}, first}, {{" "}, second}}) {
        SCOPED_TRACE(c.chosen.front());
        fatigue::TheRunState().RunRecordAddress = -1;
        std::string names;
        for (const std::string& n : c.chosen) names += support::PadBlank(n, 8);
        int stored = 0, st = 0;
        ui::XSPTVC("RunNam", names, 8, static_cast<int>(c.chosen.size()), stored, st);
        EXPECT_EQ(Delete("Del+Run+Upd"), 0);
        EXPECT_EQ(fatigue::TheRunState().RunRecordAddress, c.current);
    }
    fatigue::TheRunState().RunRecordAddress = first;
    EXPECT_EQ(Delete("Del+Run+Lst+Upd"), 0);
    EXPECT_EQ(fatigue::TheRunState().RunRecordAddress, second);
}

}  // namespace
}  // namespace kalbro::application
