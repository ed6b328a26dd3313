// Set-up of the drawing module's tests: a fresh program (messages caught), a fresh module state,
// the file drivers installed, and the module started as model initiation starts it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/environment_test_support.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drivers/driver_entries.h"

namespace kalbro::graphics::drawing::testing {

using Messages = environment::testing::Messages;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment::testing::FreshProgram();
        Module() = DrawingState{};
        drivers::InstallDriverEntries();
    }
    // DWINIT as model initiation calls it, with the given margin keywords.
    void Start(std::string_view keywords = "") {
        std::int32_t status = 9;
        DWINIT("KALBRO", "4.1-02", keywords, 18, status);
        ASSERT_EQ(status, 0);
        Messages::Clear();
    }
    static bool Said(const std::string& line) { return Messages::Has(line); }
    static std::string Text() { return Messages::Text(); }
};

}  // namespace kalbro::graphics::drawing::testing
