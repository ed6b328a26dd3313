// The drawing settings of a new model copied into the module, the displays and the graphs.
#include <array>
#include <string>

#include "database/settings_store.h"
#include "graphics/drawing/session_fixture.h"
#include "graphics/drawing/graph_record.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing::testing {
namespace {

// Fixture with a real model in a temporary folder, so that a test can change a setting through the
// DACH routines, call DWRSET and compare what arrived in the module, the displays and the graph
// records. SetUp leaves the module started, two displays named and no drawing open.
class Settings : public SessionTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it replaces the whole module state, which would wipe
        // out the start and the two displays made below.
        SessionTest::SetUp();
        ASSERT_EQ(environment::testing::CreateModel(dir_.File("SETTINGS.MOD")), 0);
        std::int32_t installed = 0;
        database::DAINCD("", "SETTINGS", "KALBRO", "4.1-02", "01-JAN-2027", 0, 21, installed);
        ASSERT_EQ(installed, 0);
        Start();
        std::int32_t st = 0;
        DWNDIS("GRAPH", "KALBRO GRAPH", st);
        DWNDIS("3D", "MODEL", st);
        database::DACHIC("DISP DEVICE", 1);
        // Cleared so that the empty text expected in the first test speaks for DWRSET alone and
        // not for the set-up calls.
        Messages::Clear();
    }
    environment::testing::TempDir dir_;
};

TEST_F(Settings, EveryKeyExistsInANewModel) {
    std::int32_t st = 0;
    DWRSET(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Module().currentDevice, 1);
    EXPECT_EQ(Module().workstationWindow, (std::array<std::int32_t, 4>{60, 120, 40, 100}));
    EXPECT_EQ(GraphRecordOf(2).gridCode, 3);
}

TEST_F(Settings, GridFillsEyeAndTitlesAreCopied) {
    struct Fill {
        std::int32_t setting, mode;
    };
    // The sign of the setting picks the fill mode: -5 gives 0, 0 gives 2 and 7 gives 1.
    for (const Fill f : {Fill{-5, 0}, Fill{0, 2}, Fill{7, 1}}) {
        database::DACHIC("GRA BAR FILL", f.setting);
        std::int32_t st = 0;
        DWRSET(st);
        EXPECT_EQ(Graphs().globals.barFill, f.mode) << f.setting;
    }
    database::DACHIC("DRAW GRID", 2);
    database::DACHRC("DRAW EYE X", 0.0F);
    database::DACHRC("DRAW EYE Y", 0.0F);
    database::DACHRC("DRAW EYE Z", 0.0F);
    database::DACHTC("TITLE USER 2", "Second title");
    database::DACHIC("GRA Y FIX/FR", 1);
    database::DACHRC("GRA Y MIN", 10.0F);
    database::DACHRC("GRA Y MAX", 30.0F);
    database::DACHIC("PLOT PAGE-SI", 2);
    // A known eye is put in beforehand, so that the all-zero setting can be seen to leave it
    // alone.
    DisplayAt(k3DType, 1).eye = {1, 2, 3};
    std::int32_t st = 0;
    DWRSET(st);
    EXPECT_EQ(GraphRecordOf(1).gridCode, 2);
    EXPECT_EQ(GraphRecordOf(2).gridCode, 2);
    EXPECT_EQ(DisplayAt(k3DType, 1).eye, (std::array<float, 3>{1, 2, 3}));  // an all-zero eye is no direction
    EXPECT_EQ(support::TrimBlank(Graphs().globals.titleLines[1]), "Second title");
    EXPECT_TRUE(GraphRecordOf(2).axes[1].fixedLimits);
    // The fixed limits 10 and 30 span 20, and the step comes out as 2, a tenth of that.
    EXPECT_FLOAT_EQ(GraphRecordOf(2).axes[1].step, 2.0F);
    EXPECT_EQ(Module().pageSize, 2);
    database::DACHRC("DRAW EYE X", 1.0F);
    DWRSET(st);
    // One component other than zero is enough to make a direction, and it reaches a 2D display as
    // well.
    EXPECT_EQ(DisplayAt(k2DType, 4).eye, (std::array<float, 3>{1, 0, 0}));
}

TEST_F(Settings, ThePlotDestinationChoosesThePlotDevice) {
    database::DACHIC("PLOT DEVICE", 90);
    database::DACHIC("DISP DESTINA", 2);
    std::int32_t st = 0;
    DWRSET(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Module().currentDevice, 90);
    EXPECT_TRUE(Module().hardcopy);
}

TEST_F(Settings, DuringADrawingTheDeviceIsKeptAndTheRestCopied) {
    std::int32_t st = 0;
    DWBDRW(st);
    ASSERT_EQ(st, 0);
    database::DACHIC("PLOT DEVICE", 90);
    database::DACHIC("DISP DESTINA", 2);
    database::DACHTC("COMPANY NAME", "Quelm Offshore");
    // A left edge of 130 lies beyond the right edge of 120, so the window has no width.
    database::DACHIC("DISP WI LEFT", 130);  // refused too
    Messages::Clear();
    DWRSET(st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(Said("WARNING: Display device setting is in error")) << Text();
    EXPECT_TRUE(Said("WARNING: Workstation-Window setting is in error")) << Text();
    EXPECT_EQ(Module().currentDevice, 1);
    // The module keeps all four numbers it had before. A partial copy would show, since the new
    // model holds 60 and 40 where these are 50 and 30.
    EXPECT_EQ(Module().workstationWindow, (std::array<std::int32_t, 4>{50, 120, 30, 100}));
    EXPECT_EQ(support::TrimBlank(Module().companyName), "Quelm Offshore");
    DWEDRW(st);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
