// The element selection, the SN-curve assignment and the fatigue parameters called directly on
// the transferred example panel (168 shells named 1 to 168, every one on the second of two
// default check-position records, four positions with the default SN curve).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "application/shell/element_selection.h"
#include "application/shell/fatigue_parameters.h"
#include "application/shell/program_settings.h"
#include "application/shell/sn_curve_assignment.h"
#include "database/named_sets.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

#include "new_model_fixture.h"

namespace kalbro::application {
namespace {

// The default check positions of the transfer: the two records the settings command makes.
void Positions(std::int32_t& status) { KBPOSD(status); }

int Call(void (*routine)(std::span<char>, int&), const std::string& action) {
    std::string text = action;
    int status = -9;
    routine(text, status);
    return status;
}

class ElementSelection : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("element_selection", &Positions);
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("DEMO"));
        ASSERT_NO_FATAL_FAILURE(OpenThePanel());
        ASSERT_NO_FATAL_FAILURE(PickTheSuperelement("MODEL", "Stiffened panel"));
        ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
        TheElementSelection() = ElementSelectionState{};
        TheSnAssignment() = SnAssignmentState{};
        database::MemberSelectionSet(0);
        memName = Field("MEM.NAM", memTable);
        memFck = Field("MEM.FCK", memTable);
        posSnc = Field("POS.SNC", posTable);
        Shown().clear();
    }
    // SELECT ELEMENTS <mode> GROUP first last step, from the Select menu.
    int Group(const std::string& mode, int first, int last, int step) {
        int st = 0;
        ui::XSPALT("MemOpt", "Group", st);
        ui::XSPINT("FirstM", first, st);
        ui::XSPINT("LastM", last, st);
        ui::XSPINT("StepM", step, st);
        return Call(&KBSELE, "Sel+Ele+Sel+" + mode + "+Acc");
    }
    // The names the walk prepared by KBSELR gives, in its order.
    std::vector<std::string> Walk() {
        std::vector<std::string> names;
        std::int32_t member = -1;
        for (database::GSMNXT(member); member != -1; database::GSMNXT(member))
            names.push_back(Text(memTable, member, memName, 8));
        database::GSMEND();
        return names;
    }
    std::int32_t Record(const std::string& name) {
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(memTable, memName, name, position, record);
        return record;
    }
    std::int32_t Fck(const std::string& name) {
        std::int32_t value = 0;
        database::DSINT1(JGET, memTable, Record(name), memFck, value);
        return value;
    }
    std::string Curve(const std::string& name) {
        std::string texts(16, ' ');
        std::int32_t n = 0, len = 16;
        database::DSCAR1(JGET, posTable, Fck(name), posSnc, database::TextArray{std::span<char>(texts), 16}, 1, n, len);
        return std::string(support::TrimBlank(texts));
    }
    int Assign(const std::string& element, const std::string& curve) {
        int st = 0;
        ui::XSPTXT("MemNam", element, st);
        ui::XSPTXT("Name", curve, st);
        return Call(&KBMSNC, "Ass+Fat+Mem+Acc");
    }
    // The messages shown so far, for a failure's report.
    static std::string Messages() {
        std::string all;
        for (const std::string& l : Shown()) all += l + "\n";
        return all;
    }
    std::int32_t memTable = 0, memName = 0, memFck = 0, posTable = 0, posSnc = 0;
};

TEST_F(ElementSelection, KbselrWalksTheDefaultSetInNameOrder) {
    ASSERT_EQ(Group("Only", 12, 8, 1), 0);  // LastM below FirstM: nothing tried
    ASSERT_EQ(Group("Include", 12, 8, -1), 1);
    EXPECT_NE(Find("Step must be positive."), std::string::npos);
    ASSERT_EQ(Group("Include", 12, 8, 1), 0);
    ASSERT_EQ(Group("Include", 8, 12, 1), 0);
    EXPECT_NE(Find("Number of Elements in DEFAULT selection..............: 5"), std::string::npos);
    std::int32_t status = -9;
    KBSELR("        ", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"       8", "       9", "      10", "      11", "      12"}));
    KBSELR("     ALL", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Walk().size(), 168u);
    KBSELR("     100", status);
    EXPECT_EQ(status, Record("     100"));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"     100"}));
    Shown().clear();
    KBSELR("  NOSUCH", status);
    EXPECT_EQ(status, -1);
    EXPECT_NE(Find("Element   NOSUCH does not exist."), std::string::npos);
    // After the failed name no selection is defined.
    KBSELR("        ", status);
    EXPECT_EQ(status, -1);
    EXPECT_NE(Find("A Selection of Elements is not defined."), std::string::npos);
}

TEST_F(ElementSelection, ModesAndCriteriaOfTheSelectionSet) {
    struct Row {
        std::string mode, option;
        int count;  // the size of " DEFAULT" afterwards
    };
    // Starting from elements 1 to 10 each time.
    const std::vector<Row> rows = {
        {"Only", "All", 168},    {"Include", "All", 168},    {"Exclude", "All", 0},     {"Intersect", "All", 10},
        {"Only", "Current", 10}, {"Include", "Current", 10}, {"Exclude", "Current", 0}, {"Intersect", "Current", 10},
        {"Only", "Element", 1},  {"Include", "Element", 11}, {"Exclude", "Element", 9}, {"Intersect", "Element", 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode + " " + row.option);
        ASSERT_EQ(Group("Only", 1, 10, 1), 0);
        int st = 0;
        ui::XSPALT("MemOpt", row.option, st);
        ui::XSPTXT("Element", row.mode == "Exclude" ? "5" : "150", st);
        ASSERT_EQ(Call(&KBSELE, "Sel+Ele+Sel+" + row.mode + "+Acc"), 0);
        std::int32_t set = -1;
        bool found = false;
        database::DMFNAM(" DEFAULT", memTable, set, found);
        ASSERT_TRUE(found);
        EXPECT_EQ(SelectionSetCount(set), row.count);
    }
}

TEST_F(ElementSelection, SnAssignmentCopiesSharedRecordsOncePerChange) {
    const std::int32_t shared = Fck("       1");
    ASSERT_EQ(Fck("     168"), shared);
    // Two elements that share the default record get one new record; the third keeps its curve.
    ASSERT_EQ(Group("Only", 1, 2, 1), 0);
    ASSERT_EQ(Assign(" ", "CURVE-A"), 1);  // no such curve
    EXPECT_EQ(Fck("       1"), shared);
    ASSERT_EQ(Assign(" ", "HWQ2010_D-AIR"), 0) << Messages();
    EXPECT_NE(Fck("       1"), shared);
    EXPECT_EQ(Fck("       1"), Fck("       2"));
    EXPECT_EQ(Fck("       3"), shared);
    EXPECT_EQ(Curve("       2"), "HWQ2010_D-AIR");
    // Elements 1 to 4 alternate between two old records in name order only once: 1, 2 on the
    // first copy, 3, 4 on the default. One new record per change of old record.
    ASSERT_EQ(Group("Only", 1, 4, 1), 0);
    ASSERT_EQ(Assign(" ", "HWQ2010_C-AIR"), 0);
    std::set<std::int32_t> records = {Fck("       1"), Fck("       2"), Fck("       3"), Fck("       4")};
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(Fck("       1"), Fck("       2"));
    EXPECT_EQ(Fck("       3"), Fck("       4"));
    for (const char* e : {"       1", "       2", "       3", "       4"}) EXPECT_EQ(Curve(e), "HWQ2010_C-AIR") << e;
    // A new command starts afresh: element 5 on the default record gets the new curve, not the
    // copy the previous command made of that record.
    ASSERT_EQ(Assign("       6", "HWQ2010_D-AIR"), 0);
    ASSERT_EQ(Assign("       5", "HWQ2010_B1-AIR"), 0);
    EXPECT_EQ(Curve("       6"), "HWQ2010_D-AIR");
    EXPECT_EQ(Curve("       5"), "HWQ2010_B1-AIR");
    EXPECT_EQ(Fck("       7"), shared);
}

TEST_F(ElementSelection, TheDefaultPositionsSpareTheElementsWithACurveOfTheirOwn) {
    ASSERT_EQ(Assign("      10", "HWQ2010_D-AIR"), 0) << Messages();
    const std::int32_t own = Fck("      10");
    std::int32_t status = -9;
    KBPOSD(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Fck("      10"), own);
    const std::int32_t fresh = Fck("       1");
    EXPECT_NE(fresh, own);
    EXPECT_EQ(Fck("     168"), fresh);
}

TEST_F(ElementSelection, FatigueParametersOfTheRunState) {
    fatigue::RunState& run = fatigue::TheRunState();
    int st = 0;
    ui::XSPALT("WnlPar", "On", st);
    EXPECT_EQ(Call(&KBDFPA, "Def+Wnl+Par+Acc"), 0);
    EXPECT_EQ(run.WnlSectorOption, 1);
    EXPECT_EQ(run.WeibullOption, 0);
    // Six exponents: the sixth is discarded.
    ui::XSPALT("LTPPar", "On", st);
    ui::XSPALT("LTPFitMtd", "Weibull fit", st);
    ui::XSPINT("DefLtrExcLev", 12, st);
    const std::vector<std::int32_t> six{2, 4, 6, 7, 8, 9};
    int stored = 0;
    ui::XSPIVC("Prob", six, 6, stored, st);
    EXPECT_EQ(Call(&KBDFPA, "Def+LTP+Par+Acc"), 0);
    EXPECT_NE(Find("Too many values specified. 5 values allowed. Exceeding values are discarded."), std::string::npos);
    EXPECT_EQ(run.ExponentCount, 5);
    EXPECT_EQ(run.Exponents, (std::array<std::int32_t, 5>{2, 4, 6, 7, 8}));
    EXPECT_TRUE(run.LongTermProbabilityOption);
    EXPECT_EQ(run.LongTermExceedanceLevels, 12);
    // A single return period is one valid value.
    ui::XSPALT("LTRPar", "On", st);
    const std::vector<float> one{50.0f};
    ui::XSPRVC("RetPrd", one, 1, stored, st);
    EXPECT_EQ(Call(&KBDFPA, "Def+LTR+Par+Acc"), 0);
    EXPECT_EQ(run.ReturnPeriodCount, 1);
    EXPECT_EQ(run.ReturnPeriods[0], 50.0f);
    // Off again: the probabilities stay on, so the long-term response stays requested.
    ui::XSPALT("LTRPar", "Off", st);
    EXPECT_EQ(Call(&KBDFPA, "Def+LTR+Par+Acc"), 0);
    EXPECT_FALSE(run.LongTermReturnOption);
    EXPECT_TRUE(run.LongTermRequested);
    // "Static Yes" without a static load case is kept as "Static No".
    ui::XSPALT("LTSPar", "On", st);
    ui::XSPALT("DefLngTrmStrSta", "Static Yes", st);
    EXPECT_EQ(Call(&KBDFPA, "Def+LTS+Par+Acc"), 0);
    EXPECT_TRUE(run.LongTermStressesOn);
    EXPECT_FALSE(run.LongTermStressStatic);
    EXPECT_EQ(run.LongTermComponentCount, 1);
    EXPECT_EQ(run.ComponentNames[0], "Sp1");
    // An action no dialog sends is refused.
    EXPECT_EQ(Call(&KBDFPA, "Def+Xyz+Par+Acc"), 1);
    EXPECT_NE(Find("Callback to KBDFPA is illegal. Action code:"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::application
