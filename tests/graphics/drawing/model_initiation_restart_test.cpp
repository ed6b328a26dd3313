// Model initiation run twice in one process, as the start dialog retries after a failed attempt:
// the second start of the drawing module begins its display table again, so the application's
// displays are made anew and drawing goes on.
#include <array>
#include <string>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "fatigue/results/application_state.h"
#include "application/display/graphics_entries.h"
#include "graphics/drawing/session_fixture.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::graphics::drawing::testing {
namespace {

void NoTables(std::int32_t& status) { status = 0; }
void NoKeys(std::int32_t, std::int32_t& status) { status = 0; }

std::string g_failAt;
std::int32_t FailAt(std::string_view noted) { return noted == g_failAt ? -7 : 0; }

int Initiate(std::string_view status) {
    int st = 0;
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Model", "RESTART", st);
    ui::XSPALT("Status", status, st);
    ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    int result = 0;
    application::KBINIT(text, result);
    return result;
}

using ModelInitiationRestart = SessionTest;

TEST_F(ModelInitiationRestart, TheSecondStartMakesTheDisplaysAgain) {
    environment::testing::TempDir dir;
    application::UpperFolderEntries upper;
    application::FillGraphicsEntries(upper);
    upper.RSDSUP = &NoTables;
    upper.RSDTAB = &NoTables;
    upper.RSKEYS = &NoKeys;
    ASSERT_EQ(application::KalbroStartServices(upper), 0);
    Messages::Install();
    fatigue::ApplicationStateReset();
    // The first attempt fails once the drawing module has started.
    g_failAt = "DWINIT";
    application::SetInitiationFailureHook(&FailAt);
    EXPECT_NE(Initiate("New"), 0);
    EXPECT_TRUE(Module().initialised);
    g_failAt.clear();
    std::int32_t st = 0;
    DWNDIS("GRAPH", "KALBRO GRAPH", st);  // a display made before the retry
    EXPECT_EQ(st, 0);
    Messages::Clear();
    EXPECT_EQ(Initiate("Old"), 0) << Text();
    application::SetInitiationFailureHook(nullptr);
    EXPECT_TRUE(Said("Current Graphics Device : DUMMY")) << Text();
    EXPECT_EQ(Module().nextFree[kGraphType], 4);  // the reserved one, KALBRO GRAPH and PHASE
    DWBDRW(st);
    EXPECT_EQ(st, 0);
    DWBDIS("GRAPH", "PHASE", st);
    EXPECT_EQ(st, 0);
    DWEDIS(st);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
