// The wave direction of the VTF dialogs' sea-state list: a direction with a probability is kept
// by its number among the run's directions; the list's accept refuses a direction that is not
// valid or an empty environment with its message and clears the switches, while its update
// passes over a direction not found.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "application/display/vtf_export_choices.h"
#include "application/display/vtf_file.h"
#include "common/environment_test_support.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

namespace et = kalbro::environment::testing;

// Three directions, 0, 90 and 180 degrees; the last without a probability.
void Environment(bool withStatistics) {
    fatigue::RunEnvironment env;
    const float degree = static_cast<float>(std::numbers::pi / 180.0);
    env.angles = {0.0f, 90.0f * degree, 180.0f * degree};
    env.probabilities = {0.5f, 0.5f, 0.0f};
    env.runNumbers = {1, 2, 0};
    env.runAngles = {0.0f, 90.0f * degree};
    env.dimensions[fatigue::kEnvSeaStates] = withStatistics ? 4 : 0;
    fatigue::TheRunEnvironment() = env;
}

TEST(VtfSeaStateList, TheDirectionOfTheList) {
    et::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    struct Case {
        const char* what;
        bool statistics, messages;
        float degrees;
        std::string run;
        bool accepted, cleared;
        std::int32_t direction;  // kept afterwards (7: the one before)
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"second direction", true, true, 90.0f, "R1", true, false, 2, {}},
        {"first direction, update", true, false, 0.0f, "", true, false, 1, {}},
        {"not found, update", true, false, 45.0f, "", true, false, 7, {}},
        {"not found",
         true,
         true,
         45.0f,
         "R1",
         false,
         true,
         7,
         {"Run R1.", "Wave direction 45.0: Direction is", "Print is cancelled."}},
        {"no probability, print",
         true,
         true,
         180.0f,
         "R1",
         false,
         true,
         7,
         {"The direction is not analysed in", "the run."}},
        {"no probability, define",
         true,
         true,
         180.0f,
         "",
         false,
         true,
         7,
         {"Probability must be assigned to", "the wave direction."}},
        {"no statistics",
         false,
         true,
         90.0f,
         "",
         false,
         false,
         7,
         {"Empty wave direction and sea state lists", "No wave statistics assigned"}},
    };
    for (const Case& c : cases) {
        Environment(c.statistics);
        VtfExportState& st = TheVtfExportState();
        st.seaStateListDirection = 7;
        st.exportOn = st.perNode = st.partDamage = true;
        int xs = 0;
        ui::XSPREA("PriVtfSeaStaWav", c.degrees, xs);
        et::Messages::Clear();
        int status = 0;
        EXPECT_EQ(VtfSeaStateListDirection("PriVtf", c.run, c.messages, status), c.accepted) << c.what;
        EXPECT_EQ(status, c.accepted ? 0 : 1) << c.what;
        EXPECT_EQ(st.seaStateListDirection, c.direction) << c.what;
        // A direction refused leaves no half-defined choice.
        EXPECT_EQ(st.exportOn, !c.cleared) << c.what;
        for (const std::string& line : c.said)
            EXPECT_NE(et::Messages::Text().find(line), std::string::npos) << c.what << ": " << line << "\n"
                                                                          << et::Messages::Text();
        if (c.said.empty()) {
            EXPECT_TRUE(et::Messages::Text().empty()) << c.what << "\n" << et::Messages::Text();
        }
    }
}

}  // namespace
}  // namespace kalbro::application
