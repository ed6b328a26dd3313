// Two models initiated one after the other in one process, each made and transferred by the
// program first: the display of the second model is measured and drawn anew, with its own node
// count and window, not with those of the first.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "application/display/display_command.h"
#include "application/display/display_entries.h"
#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "common/environment_test_support.h"
#include "common/program_run.h"
#include "fatigue/results/application_state.h"
#include "application/display/graphics_entries.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application::program_test {
namespace {

namespace et = kalbro::environment::testing;

void NoTables(std::int32_t& status) { status = 0; }
void NoKeys(std::int32_t, std::int32_t& status) { status = 0; }

// The model of the folder opened as the start dialog's OK opens it.
int Initiate(const std::string& folder, const std::string& model) {
    int st = 0;
    ui::XSPTXT("Prefix", folder + "/", st);
    ui::XSPTXT("Model", model, st);
    ui::XSPALT("Status", "Old", st);
    ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    int result = 0;
    KBINIT(text, result);
    return result;
}

int Display(const char* action) {
    std::string text(action);
    text.resize(40, ' ');
    int status = 0;
    KBDISP(text, status);
    return status;
}

// The line of the output that gives the node count of the model.
std::string NodeCountLine(const std::string& out) {
    const std::size_t at = out.find("Number of Nodes......... :");
    if (at == std::string::npos) return "";
    const std::size_t end = out.find('\n', at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(SecondInitiation, TheSecondModelIsDrawnWithItsOwnExtent) {
    RunFolder folder("second_initiation");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    interface_file::PanelParameters small = SmallPanel();
    small.length = 600.0;
    ASSERT_EQ(WritePanelKinds(folder.Path(), "SMALL", small), 0);
    std::array<std::string, 2> counts;
    const std::array<const char*, 2> models{"FIRST", "SECOND"}, files{"PANEL", "SMALL"};
    for (std::size_t m = 0; m < 2; ++m) {
        const ProgramResult made = RunCommands(folder.Path(), models[m], "NEW",
                                               std::string("FILE OPEN NAME ") + files[m] +
                                                   " FORMAT VQN-DIRECT-ACCESS ;\n"
                                                   "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\n"
                                                   "DISPLAY SUPERELEMENT\nEXIT\n");
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        counts[m] = NodeCountLine(made.out);
        ASSERT_FALSE(counts[m].empty()) << made.out;
    }
    ASSERT_NE(counts[0], counts[1]);

    // The models name their results files relative to the folder they were made in.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    UpperFolderEntries upper;
    application::FillGraphicsEntries(upper);
    FillDisplayEntries(upper);
    upper.RSDSUP = &NoTables;
    upper.RSDTAB = &NoTables;
    upper.RSKEYS = &NoKeys;
    ASSERT_EQ(KalbroStartServices(upper), 0);
    et::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    fatigue::ApplicationStateReset();
    ResetResultDisplay();
    std::array<std::array<float, 6>, 2> windows{};
    for (std::size_t m = 0; m < 2; ++m) {
        if (m == 1) {
            ASSERT_EQ(KBCLOS(), 0);
        }
        ASSERT_EQ(Initiate(folder.Path(), models[m]), 0) << et::Messages::Text();
        et::Messages::Clear();
        ASSERT_EQ(Display("Dis+Sup+Acc"), 0) << et::Messages::Text();
        // The count the program gave when it drew the model in its own session.
        EXPECT_NE(et::Messages::Text().find(counts[m]), std::string::npos) << counts[m] << "\n" << et::Messages::Text();
        windows[m] = TheResultDisplay().window;
    }
    EXPECT_NE(windows[0], windows[1]);
    // The second model is the shorter one.
    EXPECT_LT(windows[1][1] - windows[1][0], windows[0][1] - windows[0][0]);
    EXPECT_EQ(KBCLOS(), 0);
    std::filesystem::current_path(here);
}

}  // namespace
}  // namespace kalbro::application::program_test
