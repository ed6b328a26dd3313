#include "ui_test_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "support/callback_registry_list.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/message_status.h"
#include "ui/arguments/command_line.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/debug_settings.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/help.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"
#include "ui/session/ui_services.h"

namespace kalbro::ui::testing {

void ResetUi() {
    support::MSGINI(0, 5, 2);
    support::MSGCLR();
    support::MSGSTZ();
    DataBuffers() = DataBufferState{};
    Messages() = MessageState{};
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    Debug() = DebugSettings{};
    Instructions() = InstructionRecord{};
    ArgumentsReset();
    Printing() = PrintState{};
    KxHelpReset();
    int zero = 0;
    support::SupportServices s = support::Services();
    FillSupportServices(s);
    support::InstallSupportServices(s);
    s.DPSTAT(2, zero);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The id of the test program's process keeps two runs of the suite on one machine out of each
    // other's folders; a death test's child, which runs the program again, inherits it.
    static const std::string run = [] {
        if (const char* given = std::getenv("KALBRO_UI_TEST_RUN")) return std::string(given);
        const std::string id = std::to_string(::getpid());
        ::setenv("KALBRO_UI_TEST_RUN", id.c_str(), 1);
        return id;
    }();
    std::string name = std::string("kalbro_ui_") + info->test_suite_name() + "_" + info->name() + "_" + run;
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The folders of a test program go when it ends; a death test's child leaves them alone.
    struct Made {
        std::vector<std::filesystem::path> folders;
        ~Made() {
            const char* owner = std::getenv("KALBRO_UI_TEST_RUN");
            if (owner == nullptr || owner != std::to_string(::getpid())) return;
            std::error_code ec;
            for (const auto& f : folders) std::filesystem::remove_all(f, ec);
        }
    };
    static Made made;
    made.folders.push_back(dir);
    return dir.string();
}

}  // namespace kalbro::ui::testing
