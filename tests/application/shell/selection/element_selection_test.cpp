// The element selection, the SN-curve assignment and the fatigue parameters called directly on
// the transferred example panel (168 shells named 1 to 168, every one on the second of two
// default check-position records, four positions with the default SN curve).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "application/shell/selection/element_selection.h"
#include "application/shell/settings/fatigue_parameters.h"
#include "application/shell/settings/k_factor_assignment.h"
#include "application/shell/settings/program_settings.h"
#include "application/shell/settings/sn_curve_assignment.h"
#include "database/named_sets.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"

#include "application/shell/new_model_fixture.h"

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
    // The size of " DEFAULT".
    std::int32_t DefaultCount() {
        std::int32_t set = -1;
        bool found = false;
        database::DMFNAM(" DEFAULT", memTable, set, found);
        return found ? SelectionSetCount(set) : -1;
    }
    // The node records of an element, its first four (the corners of a plate shell).
    std::vector<std::int32_t> Nodes(const std::string& element) {
        std::int32_t t = 0;
        const std::int32_t jnt = Field("MEM.JNT", t);
        std::array<std::int32_t, 32> joints{};
        std::int32_t n = 0;
        database::DSIAR1(JGET, memTable, Record(element), jnt, joints, 32, n);
        return std::vector<std::int32_t>(joints.begin(), joints.begin() + std::min(n, 4));
    }
    std::string NodeName(std::int32_t node) {
        std::int32_t table = 0;
        const std::int32_t name = Field("JNT.NAM", table);
        return Text(table, node, name, 8);
    }
    std::array<float, 3> NodeXyz(std::int32_t node) {
        std::int32_t table = 0;
        const std::int32_t xyz = Field("JNT.XYZ", table);
        std::array<float, 3> x{};
        std::int32_t n = 0;
        database::DSRAR1(JGET, table, node, xyz, x, 3, n);
        return x;
    }
    std::vector<float> Kfc(const std::string& element) {
        std::int32_t t = 0;
        const std::int32_t kfc = Field("MEM.KFC", t);
        std::vector<float> k(3, 0.0f);
        std::int32_t n = 0;
        database::DSRAR1(JGET, memTable, Record(element), kfc, k, 3, n);
        return k;
    }
    // Whether a line shown begins with that text (long messages are shown on several lines).
    static bool ShownBeginning(const std::string& text) {
        for (const std::string& l : Shown())
            if (l.rfind(text, 0) == 0) return true;
        return false;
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

// The plane through three nodes of the first plate shell holds the 96 plate shells; nodes on
// one line, a tolerance above every side of their triangle and an unknown node are refused and
// leave the selection as it was.
TEST_F(ElementSelection, PlaneThroughThreeNodes) {
    const std::vector<std::int32_t> corners = Nodes("       1");
    ASSERT_EQ(corners.size(), 4u);
    // A plate node on the line through the first two corners, beyond the second.
    const std::array<float, 3> a = NodeXyz(corners[0]), b = NodeXyz(corners[1]);
    std::string onLine;
    for (int e = 1; e <= 96 && onLine.empty(); ++e) {
        std::string name = std::to_string(e);
        name.insert(0, 8 - name.size(), ' ');
        for (std::int32_t node : Nodes(name)) {
            const std::array<float, 3> c = NodeXyz(node);
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const float cross = std::fabs(u[1] * v[2] - u[2] * v[1]) + std::fabs(u[2] * v[0] - u[0] * v[2]) +
                                std::fabs(u[0] * v[1] - u[1] * v[0]);
            const float along = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
            const float uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
            if (cross < 1e-3f * uu && along > 1.5f * uu) onLine = NodeName(node);
        }
    }
    ASSERT_FALSE(onLine.empty());
    const float side =
        std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    struct Row {
        std::string why, p1, p2, p3;
        float tolerance;  // 0: none given (1.0)
        int status, count;
        std::string message;
    };
    const std::string n1 = NodeName(corners[0]), n2 = NodeName(corners[1]), n3 = NodeName(corners[2]);
    const std::vector<Row> rows = {
        {"three plate corners", n1, n2, n3, 0.0f, 0, 96, ""},
        {"a tolerance below every side", n1, n2, n3, 0.5f * side, 0, 96, ""},
        {"three nodes on a line", n1, n2, onLine, 0.0f, 1, 10, "Nodes does Not define a Plane."},
        {"one node twice", n1, n1, n3, 0.0f, 1, 10, "Nodes does Not define a Plane."},
        {"a tolerance above every side", n1, n2, n3, 4.0f * side, 1, 10, "Nodes does Not define a Plane."},
        {"an unknown node", n1, "  NOSUCH", n3, 0.0f, 1, 10, "No node with this name: NOSUCH"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_EQ(Group("Only", 1, 10, 1), 0);
        Shown().clear();
        ui::KxAiDelete("PntTol");
        int st = 0;
        ui::XSPALT("MemOpt", "Plane", st);
        ui::XSPTXT("Pnt1", row.p1, st);
        ui::XSPTXT("Pnt2", row.p2, st);
        ui::XSPTXT("Pnt3", row.p3, st);
        if (row.tolerance > 0.0f) ui::XSPREA("PntTol", row.tolerance, st);
        EXPECT_EQ(Call(&KBSELE, "Sel+Ele+Sel+Only+Acc"), row.status) << Messages();
        EXPECT_EQ(DefaultCount(), row.count) << Messages();
        if (!row.message.empty()) {
            EXPECT_NE(Find(row.message), std::string::npos) << Messages();
        }
    }
}

// With Material: the material of the first plate shell, and a material the model lacks.
TEST_F(ElementSelection, WithMaterial) {
    std::int32_t t = 0;
    const std::int32_t mat = Field("MEM.MAT", t);
    std::string material(8 * 8, ' ');
    std::int32_t n = 0, len = 8;
    database::DSCAR1(JGET, memTable, Record("       1"), mat, database::TextArray{std::span<char>(material), 8}, 8, n,
                     len);
    ASSERT_GE(n, 1);
    material.resize(8);
    ASSERT_NE(material, std::string(8, ' '));
    struct Row {
        std::string material;
        int status, count;
        std::string message;
    };
    const std::vector<Row> rows = {
        {std::string(support::TrimBlank(material)), 0, 168, ""},
        {"NOSUCH", 1, 10, "Material NOSUCH does not exist."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.material);
        ASSERT_EQ(Group("Only", 1, 10, 1), 0);
        Shown().clear();
        int st = 0;
        ui::XSPALT("MemOpt", "With Material", st);
        ui::XSPTXT("Mat", row.material, st);
        EXPECT_EQ(Call(&KBSELE, "Sel+Ele+Sel+Only+Acc"), row.status) << Messages();
        EXPECT_EQ(DefaultCount(), row.count) << Messages();
        if (!row.message.empty()) {
            EXPECT_NE(Find(row.message), std::string::npos) << Messages();
        }
    }
}

// The K-factors of a shell and of a solid (element 3 made a 20-node solid by the test) for both
// dialogs: a shell takes the product of each stress type, any other element the axial product
// in all three places.
TEST_F(ElementSelection, KFactorsOfShellsAndOtherElements) {
    std::int32_t t = 0;
    const std::int32_t typ = Field("MEM.TYP", t);
    std::int32_t solid = 20;
    database::DSINT1(database::JPUT, memTable, Record("       3"), typ, solid);
    const std::array<std::string_view, 5> plainKeys = {"Kgf", "Kwf", "Kef", "Kmf", "Klf"};
    const std::array<std::string_view, 3> types = {"Axi", "Bnd", "Shr"};
    struct Row {
        std::string element;
        bool stressType;
        std::vector<float> kfc;
    };
    // Components: plain 2, 1.5, 1, 1, 1; stress type axial 1.5 (Kw), bending 2 (Kw), shear 3 (Kw).
    const std::vector<Row> rows = {
        {"       2", false, {3.0f, 3.0f, 3.0f}},
        {"       3", false, {3.0f, 3.0f, 3.0f}},
        {"       2", true, {1.5f, 2.0f, 3.0f}},
        {"       3", true, {1.5f, 1.5f, 1.5f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element + (row.stressType ? " stress type" : " plain"));
        int st = 0;
        ui::XSPTXT("MemNam", row.element, st);
        if (row.stressType) {
            const std::array<float, 3> kw = {1.5f, 2.0f, 3.0f};
            for (std::size_t g = 0; g < types.size(); ++g)
                for (std::size_t c = 0; c < plainKeys.size(); ++c)
                    ui::XSPREA(std::string(types[g]) + std::string(plainKeys[c]), c == 1 ? kw[g] : 1.0f, st);
        } else {
            const std::array<float, 5> values = {2.0f, 1.5f, 1.0f, 1.0f, 1.0f};
            for (std::size_t c = 0; c < plainKeys.size(); ++c) ui::XSPREA(plainKeys[c], values[c], st);
        }
        Shown().clear();
        EXPECT_EQ(Call(&KBMSCF, row.stressType ? "Ass+Fat+Mem+STy+Acc" : "Ass+Fat+Mem+Acc"), 0) << Messages();
        EXPECT_EQ(Kfc(row.element), row.kfc);
        EXPECT_NE(Find("K-factors assigned to element " + std::string(support::TrimBlank(row.element))),
                  std::string::npos)
            << Messages();
    }
}

// A component that cannot be read (a text under a real's key) stops the assignment with the
// exchange status: status 1 and no element changed, for both dialogs.
TEST_F(ElementSelection, AKFactorReadFailureAssignsNothing) {
    const std::vector<float> before = Kfc("       4");
    for (const char* action : {"Ass+Fat+Mem+Acc", "Ass+Fat+Mem+STy+Acc"}) {
        SCOPED_TRACE(action);
        int st = 0;
        ui::XSPTXT("MemNam", "     ALL", st);
        for (const char* key : {"Kgf", "Kef", "Kmf", "Klf", "AxiKgf", "AxiKef", "BndKwf", "ShrKwf"})
            ui::XSPREA(key, 2.0f, st);
        const char* bad = std::string(action).find("STy") != std::string::npos ? "AxiKwf" : "Kwf";
        ui::KxAiDelete(bad);
        ui::XSPTXT(bad, "much", st);
        ASSERT_EQ(st, 0);
        Shown().clear();
        EXPECT_EQ(Call(&KBMSCF, action), 1);
        // The exchange status of a value of the wrong type.
        EXPECT_NE(Find("KBMSCF Error from Kovaxi  ISTAT:    254"), std::string::npos) << Messages();
        EXPECT_FALSE(ShownBeginning("K-factors assigned to")) << Messages();
        EXPECT_EQ(Kfc("       4"), before);
    }
}

// The time window of a time-history check on a series of instants 0, 0.5, ..., 10: a start or
// end on an instant stays, a start between instants moves to the next one, an end to the one
// before, and times after the series are replaced by its ends with a warning.
TEST_F(ElementSelection, TheTimeWindowSnapsToTheSavedInstants) {
    struct Row {
        std::string why;
        float start, end;
        float chosenStart, chosenEnd, first, last;
        bool changed;
        std::string warning;
    };
    const std::vector<Row> rows = {
        {"on instants", 2.0f, 6.0f, 2.0f, 6.0f, 5.0f, 13.0f, false, ""},
        {"between instants", 2.2f, 6.3f, 2.5f, 6.0f, 6.0f, 13.0f, true, ""},
        {"the whole series", 0.0f, 10.0f, 0.0f, 10.0f, 1.0f, 21.0f, false, ""},
        {"after the series", 12.0f, 15.0f, 0.0f, 10.0f, 1.0f, 21.0f, true,
         "Warning! Start time 12 is outside range of time series 0 - 10. Start time 0 is"},
        {"an end after the series", 1.0f, 15.0f, 1.0f, 10.0f, 3.0f, 21.0f, true,
         "Warning! End time 15 is outside range of time series 0 - 10. End time 10 is"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::array<float, 15> series{};
        series[0] = 0.0f;
        series[1] = 10.0f;
        series[2] = 0.5f;
        series[3] = 21.0f;
        fatigue::TheApplicationState().timeSeriesTable = {series};
        int st = 0;
        ui::XSPALT("FatExpTim", "Time Series Duration", st);
        ui::XSPREA("TRS", row.start, st);
        ui::XSPREA("TRE", row.end, st);
        ui::XSPINT("TSI", 1, st);
        ui::XSPREA("TSSL", 0.0f, st);
        Shown().clear();
        EXPECT_EQ(Call(&KBDFPA, "Def+FET+Acc"), 0) << Messages();
        const std::array<float, 15>& r = fatigue::TheApplicationState().timeSeriesTable.front();
        EXPECT_FLOAT_EQ(r[6], row.chosenStart);
        EXPECT_FLOAT_EQ(r[7], row.chosenEnd);
        EXPECT_FLOAT_EQ(r[8], row.first);
        EXPECT_FLOAT_EQ(r[9], row.last);
        EXPECT_FLOAT_EQ(r[10], 1.0f);
        EXPECT_EQ(Find("Time range changed to:") != std::string::npos, row.changed) << Messages();
        if (!row.warning.empty()) {
            EXPECT_TRUE(ShownBeginning(row.warning)) << Messages();
        }
    }
    fatigue::TheApplicationState().timeSeriesTable.clear();
}

// What the print command was handed by the Show buttons, recorded in its place.
std::vector<std::string>& PrintCalls() {
    static std::vector<std::string> calls;
    return calls;
}
void RecordPrint(std::span<char> action, int& status) {
    PrintCalls().emplace_back(support::TrimBlank(std::string_view(action.data(), action.size())));
    status = 0;
}

// The Show buttons of both K-factor dialogs hand their action text unchanged to the print
// command registered as KBPRIU, and assign nothing.
TEST_F(ElementSelection, TheKFactorShowButtonsCallThePrintCommandByName) {
    const ui::CallbackRoutine kept = ui::KxCbkFindRoutine("KBPRIU");
    ASSERT_EQ(ui::KxCbkInstall(support::CallbackTextStatus{&RecordPrint}, "KBPRIU", 1), 0);
    PrintCalls().clear();
    const std::vector<float> before = Kfc("       1");
    int st = 0;
    ui::XSPTXT("MemNam", "     ALL", st);
    ui::XSPREA("Kwf", 3.0f, st);
    Shown().clear();
    for (const char* action : {"Ass+Fat+Mem+Sho+Upd", "Ass+Fat+Mem+STy+Sho+Upd"}) EXPECT_EQ(Call(&KBMSCF, action), 0);
    ui::KxCbkInstall(kept, "KBPRIU", 1);
    EXPECT_EQ(PrintCalls(), (std::vector<std::string>{"Ass+Fat+Mem+Sho+Upd", "Ass+Fat+Mem+STy+Sho+Upd"}));
    EXPECT_FALSE(ShownBeginning("K-factors assigned to")) << Messages();
    EXPECT_EQ(Kfc("       1"), before);
}

}  // namespace
}  // namespace kalbro::application
