// The set-up of the drawing module's tests: a restarted kernel and module, messages caught, the
// recording device installed for driver type 0 and made the current device, and a display of
// the window 0..10 in x, y and z that a test draws into.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "common/recording_device.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/kernel/kernel_services.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

using environment::testing::Messages;
using testing_support::Recorder;

// The recorded moves and draws ("move x y z", "draw x y z").
inline std::vector<std::string> Strokes() {
    std::vector<std::string> strokes;
    for (const std::string& line : Recorder().Lines())
        if (line.rfind("move", 0) == 0 || line.rfind("draw", 0) == 0) strokes.push_back(line);
    return strokes;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        kernel::InstallKernelServices(kernel::KernelServices{});
        Recorder().Reset();
        Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        Module() = DrawingState{};
        Graphs() = GraphState{};
        std::int32_t status = 0;
        DWINIT("KALBRO", "7.2", "", 10, status);
        ASSERT_EQ(status, 0);
        testing_support::InstallRecorder(0);
        DWSDEV(0, status);
        ASSERT_EQ(status, 0);
        Messages::Clear();
    }
    void TearDown() override { kernel::InstallKernelServices(kernel::KernelServices{}); }

    // Creates the display "TEST" of the type with the window 0..10 and begins drawing into it.
    static void Begin(std::string_view type = "2D") {
        std::int32_t status = 0;
        DWNDIS(type, "TEST", status);
        ASSERT_EQ(status, 0);
        const std::array<float, 6> window{0, 10, 0, 10, 0, 10};
        DWSWIN(type, "TEST", window, status);
        ASSERT_EQ(status, 0);
        DWBDRW(status);
        ASSERT_EQ(status, 0);
        DWBDIS(type, "TEST", status);
        ASSERT_EQ(status, 0);
        Recorder().calls.clear();
        Messages::Clear();
    }
    static void End() {
        std::int32_t status = 0;
        DWEDIS(status);
        DWEDRW(status);
    }
};

}  // namespace kalbro::graphics::drawing
