// The element model display on the recording device: what DSPHID sends for the fixture's
// results file equals what the drawing module sends for the same elements handed over one by
// one (the shell and the two beams; the element of an unknown type is skipped), in wireframe and
// with hidden surfaces, with labels, and the framed boxes of the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/recording_device.h"
#include "frame/element_display.h"
#include "frame_display_fixture.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {
namespace {

namespace dw = graphics::drawing;
using testing_support::Recorder;

struct Element {
    std::int32_t number, type;
    std::vector<float> xyz;
    std::string label;
    std::vector<std::string> nodes;
};

// The fixture's drawable elements as the results file gives them.
const std::vector<Element>& Drawable() {
    static const std::vector<Element> elements = {
        {1, 24, {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0}, "1234", {"101", "102", "103", "104"}},
        {2, 15, {4, 0, 0, 8, 0, 0}, "11", {"102", "105"}},
        {3, 15, {0, 0, 0, 0, 0, 4}, "12", {"101", "106"}},
    };
    return elements;
}

void Box(const std::string& text) {
    const std::string line = support::PadBlank(text, 60);
    const std::array<std::string_view, 1> texts = {line};
    std::int32_t st = 0;
    dw::DWDMON(0.35F, 0.5F, 1, texts, st);
}

// The drawing module's lines for the elements drawn one by one, then the box.
std::vector<std::string> Reference(bool hidden, bool elementLabels, bool nodeLabels, const std::string& box) {
    RestartDrawing();
    BeginFrameDisplay();
    std::int32_t st = 0;
    if (hidden) dw::DWSHID("ON", 1.0F, st);
    for (const Element& e : Drawable()) {
        if (elementLabels) {
            const std::string label = support::PadBlank(e.label, 8);
            const std::array<std::string_view, 1> texts = {label};
            dw::DWSETX(e.number, 0, 1, texts);
        }
        if (nodeLabels) {
            for (std::size_t j = 0; j < e.nodes.size(); ++j) {
                const std::string label = support::PadBlank(e.nodes[j], 8);
                const std::array<std::string_view, 1> texts = {label};
                dw::DWSETX(e.number, static_cast<std::int32_t>(j) + 1, 1, texts);
            }
        }
        dw::DWDELE(e.number, 0, {}, e.xyz, e.type, st);
    }
    Box(box);
    if (hidden) dw::DWBHID();
    EndFrameDisplay();
    return Recorder().Lines();
}

std::vector<std::string> Displayed(std::string_view mode, bool elementLabels, bool nodeLabels) {
    RestartDrawing();
    BeginFrameDisplay();
    std::int32_t status = 9;
    DSPHID(mode, 1.0F, elementLabels, nodeLabels, status);
    EXPECT_EQ(status, 0);
    EndFrameDisplay();
    return Recorder().Lines();
}

using ElementDisplay = FrameDisplayTest;

TEST_F(ElementDisplay, WireframeAndHiddenSurfacesAsTheElementsOneByOne) {
    struct Case {
        const char* mode;
        bool hidden, elementLabels, nodeLabels;
        const char* box;  // the last element is of an unknown type: the loop ends on a skip
    };
    // The wireframe box shows the text the routine left last: blank before any, then the
    // hidden display's.
    const Case cases[] = {
        {"Wireframe", false, true, false, ""},
        {"Hidden Surface", true, false, false, "Cannot produce hidden display."},
        {"Wireframe", false, false, true, "Cannot produce hidden display."},
        {"OFF-LINE HIDDEN", true, true, true, "Cannot produce hidden display."},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = Reference(c.hidden, c.elementLabels, c.nodeLabels, c.box);
        const std::vector<std::string> got = Displayed(c.mode, c.elementLabels, c.nodeLabels);
        EXPECT_EQ(got, expected) << c.mode;
        // More than the frame and the axis cross of an empty display.
        RestartDrawing();
        BeginFrameDisplay();
        EndFrameDisplay();
        const auto draws = [](const std::vector<std::string>& lines) {
            return std::count_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.rfind("draw", 0) == 0; });
        };
        EXPECT_GT(draws(got), draws(Recorder().Lines()) + 8) << c.mode;
    }
}

class ElementDisplayWithoutElements : public FrameDisplayTest {
protected:
    void SetUp() override { Build(FrameModelOptions{true, false}); }
};

TEST_F(ElementDisplayWithoutElements, TheBoxSaysSo) {
    RestartDrawing();
    BeginFrameDisplay();
    Box("No elements available");
    EndFrameDisplay();
    const std::vector<std::string> expected = Recorder().Lines();
    EXPECT_EQ(Displayed("Hidden Surface", true, true), expected);
}

}  // namespace
}  // namespace kalbro::frame::testing
