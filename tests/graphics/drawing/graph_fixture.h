// The set-up of the graph tests: the drawing module started on the recording device (type 0),
// one GRAPH display "TEST GRAPH" created and selected, messages captured, and the stores empty.
// BeginGraph and EndGraph bracket a drawing of that display.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graphs.h"

namespace kalbro::graphics::drawing {

class GraphTest : public DrawingTest {
protected:
    static constexpr const char* kGraph = "TEST GRAPH";

    void SetUp() override {
        DrawingTest::SetUp();
        std::int32_t status = -9;
        DWNDIS("GRAPH", kGraph, status);
        ASSERT_EQ(status, 0);
        DWSDIS("GRAPH", kGraph, status);
        ASSERT_EQ(status, 0);
        Messages::Clear();
    }

    static void BeginGraph() {
        std::int32_t status = -9;
        DWBDRW(status);
        ASSERT_EQ(status, 0);
        DWBDIS("GRAPH", kGraph, status);
        ASSERT_EQ(status, 0);
        Recorder().calls.clear();
    }
    static void EndGraph() {
        std::int32_t status = -9;
        DWEDIS(status);
        EXPECT_EQ(status, 0);
        DWEDRW(status);
        EXPECT_EQ(status, 0);
    }

    // A curve of the values added to the selected graph with the type; its id.
    static std::int32_t AddCurve(const std::vector<float>& x, const std::vector<float>& y, std::string_view type,
                                 std::string_view legend = "") {
        std::int32_t xId = 0, yId = 0, curve = 0, status = -9;
        DWSXYC(static_cast<std::int32_t>(x.size()), x, y, legend, type, xId, yId, curve, status);
        EXPECT_EQ(status, 0);
        return curve;
    }

    static GraphRecord& Record() { return GraphRecordOf(Module().selectedSlot); }
};

}  // namespace kalbro::graphics::drawing
