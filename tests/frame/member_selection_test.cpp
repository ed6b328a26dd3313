// The member criteria of the element selection on the fixture frame: sections (the second list
// included), the line between two joints with its tolerance, the window and scripted picks;
// deleted members are never hit, and the highlighting draws each member in the display
// "GCDISP" when the display is established.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "common/recording_device.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "frame/member_selection.h"
#include "frame_display_fixture.h"
#include "graphics/drawing/drawing.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/routines.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::frame::testing {
namespace {

namespace dw = graphics::drawing;
namespace gk = graphics::kernel;
using Names = std::vector<std::string>;
using Criterion = void (*)(std::string_view, std::int32_t, std::int32_t, std::int32_t, std::int32_t&);

bool Said(const std::string& text) {
    const auto& lines = MessageLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::string AllMessages() {
    std::string all;
    for (const std::string& l : MessageLines()) all += l + "\n";
    return all;
}

class MemberSelection : public FrameDisplayTest {
protected:
    // Applies a criterion in the mode to a fresh set (or the one given); the set's members.
    Names Apply(Criterion criterion, std::string_view mode, std::int32_t& status, std::int32_t set = -1) {
        if (set < 0) set = NewMemberSet("CASE" + std::to_string(++sets_));
        std::int32_t directory = 0;
        database::GETDIR(directory);
        status = 99;
        criterion(mode, set, directory, 0, status);
        return SetNames(set);
    }
    int sets_ = 0;
};

TEST_F(MemberSelection, SectionCases) {
    struct Case {
        const char* section;  // nullptr: the key is absent
        Names selected;
        std::int32_t status;
        const char* message;
    };
    const Case cases[] = {
        {"IBEAM", {"M2", "M6"}, 0, nullptr},
        {"PIPE2", {"M2"}, 0, nullptr},  // only in the second-section list
        {"BOX1", {"M5"}, 0, nullptr},   // M4 is deleted
        {"PIPE1", {"M1", "M3"}, 0, nullptr},
        {"NOSEC", {}, 1, "Section    NOSEC does not exist."},
        {"OLDSEC", {}, 1, "Section   OLDSEC has been deleted."},
        {nullptr, {}, 1, "Section Name is not specified."},
    };
    for (const Case& c : cases) {
        ui::AICLRB();
        MessageLines().clear();
        int st = 0;
        if (c.section != nullptr) ui::XSPTXT("Sec", c.section, st);
        std::int32_t status = 0;
        EXPECT_EQ(Apply(&GSMSEC, "Include", status), c.selected) << (c.section ? c.section : "absent");
        EXPECT_EQ(status, c.status) << (c.section ? c.section : "absent");
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << AllMessages();
        }
    }
}

TEST_F(MemberSelection, ExcludeRemovesOnlyWhatIsThere) {
    ui::AICLRB();
    int st = 0;
    ui::XSPTXT("Sec", "PIPE1", st);
    std::int32_t status = 0;
    const std::int32_t set = NewMemberSet("EXCL");
    Apply(&GSMSEC, "Include", status, set);
    ui::AICLRB();
    ui::XSPTXT("Sec", "IBEAM", st);
    // Neither M2 nor M6 is in the set: it stays as it was.
    EXPECT_EQ(Apply(&GSMSEC, "Exclude", status, set), (Names{"M1", "M3"}));
    ui::AICLRB();
    ui::XSPTXT("Sec", "PIPE1", st);
    EXPECT_EQ(Apply(&GSMSEC, "Exclude", status, set), Names{});
    // Any other mode changes nothing.
    EXPECT_EQ(Apply(&GSMSEC, "Intersection", status, set), Names{});
    EXPECT_EQ(status, 0);
}

TEST_F(MemberSelection, LineCases) {
    struct Case {
        const char *start, *end;
        float tolerance;  // below 0: the key is absent
        Names selected;
        std::int32_t status;
        const char* message;
    };
    const Case cases[] = {
        // M5 ends exactly the tolerance beyond J2 along the line: bounds included.
        {"J1", "J2", 1.0F, {"M1", "M5"}, 0, nullptr},
        {"J1", "J2", -1.0F, {"M1", "M5"}, 0, nullptr},
        {"J2", "J1", 0.5F, {"M1"}, 0, nullptr},
        // One joint for both ends: every member with both joints within the tolerance of it.
        {"J1", "J1", 4.0F, {"M1", "M3"}, 0, nullptr},
        // A wrong joint fails the command.
        {"J9", "J2", 1.0F, {}, 1, "No Joint with this name:       J9"},
        {"J1", "J9", 1.0F, {}, 1, "No Joint with this name:       J9"},
        {nullptr, "J2", 1.0F, {}, 1, "Joint name not specified."},
    };
    for (const Case& c : cases) {
        ui::AICLRB();
        MessageLines().clear();
        int st = 0;
        if (c.start != nullptr) ui::XSPTXT("Start", c.start, st);
        ui::XSPTXT("End", c.end, st);
        if (c.tolerance >= 0.0F) ui::XSPREA("Tolerance", c.tolerance, st);
        std::int32_t status = 0;
        const std::string label = std::string(c.start ? c.start : "-") + " " + c.end;
        EXPECT_EQ(Apply(&GSMLIN, "Include", status), c.selected) << label;
        EXPECT_EQ(status, c.status) << label;
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << AllMessages();
        }
    }
}

TEST_F(MemberSelection, WindowTakesTheBorderAndLeavesWhatReachesOut) {
    BeginFrameDisplay();
    gk::IDEN();
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0, z = 0;
    gk::NDCWIN(0, 0, 0, xmin, ymin, z);
    gk::NDCWIN(1, 1, 0, xmax, ymax, z);
    AddJoint({"JA", {xmin, ymin, 0}});
    AddJoint({"JB", {xmax, ymax, 0}});
    AddJoint({"JC", {xmax + 1.0F, ymax, 0}});
    AddMember({"WA", "JA", "JB", {"BOX1"}, {""}, 0, {1.0F}});
    AddMember({"WB", "JB", "JC", {"BOX1"}, {""}, 0, {1.0F}});
    std::int32_t status = 77;
    // Nothing inside: the status stays as it was.
    {
        const std::int32_t set = NewMemberSet("FAR");
        std::int32_t directory = 0;
        database::GETDIR(directory);
        gk::XLAT3(1000.0F, 1000.0F, 0.0F);
        GSMWIN("Include", set, directory, 0, status);
        EXPECT_EQ(status, 77);
        EXPECT_EQ(SetNames(set), Names{});
        gk::IDEN();
    }
    const Names got = Apply(&GSMWIN, "Include", status);
    EndFrameDisplay();
    EXPECT_NE(std::find(got.begin(), got.end(), "WA"), got.end()) << "a joint on the border is inside";
    EXPECT_EQ(std::find(got.begin(), got.end(), "WB"), got.end()) << "one joint outside";
    EXPECT_EQ(std::find(got.begin(), got.end(), "M4"), got.end()) << "deleted";
    EXPECT_EQ(status, 0);
}

// Scripted picks: each wait for the locator takes the next (reply, x, y).
struct Pick {
    std::int32_t reply;
    float x, y;
};
std::deque<Pick>& Picks() {
    static std::deque<Pick> picks;
    return picks;
}
void PickingEntry(std::int32_t& function) {
    gk::RequestArea& a = gk::Requests();
    if (function == 4 && a.command % 256 == 70 && !Picks().empty()) {
        const Pick p = Picks().front();
        Picks().pop_front();
        testing_support::Recorder().waitReply = p.reply;
        testing_support::Recorder().toolReals = {p.x, p.y};
    }
    testing_support::RecordingEntry(function);
}

TEST_F(MemberSelection, PickCases) {
    gk::InstallDriverEntry(0, &PickingEntry);
    BeginFrameDisplay();
    gk::IDEN();
    auto at = [](float x, float y) {
        float nx = 0, ny = 0, nz = 0;
        gk::WINNDC(x, y, 0, nx, ny, nz);
        return Pick{1, nx, ny / 1.02927F};
    };
    struct Case {
        const char* what;
        std::vector<Pick> picks;
        Names selected;
        std::int32_t status;
    };
    const Pick above{1, 0.5F, 0.99F};
    const std::vector<Case> cases = {
        {"first pick at the origin", {{1, 0.001F, 0.002F}}, {}, 0},
        {"pick on M1, then above", {at(2, 0), above}, {"M1"}, 0},
        // J1 lies on M1 and M3: the first in creation order is taken.
        {"pick between two, then the same again", {at(0, 0), at(0, 0)}, {"M1"}, 0},
        {"pick on the deleted M4, then on M6", {at(2, 4), at(4, 2), above}, {"M6"}, 0},
        {"a cancelled pick", {{-1, 0.3F, 0.3F}}, {}, 1},
    };
    TheFrameDisplay().established = true;
    for (const Case& c : cases) {
        Picks().assign(c.picks.begin(), c.picks.end());
        MessageLines().clear();
        ui::AICLRB();
        std::int32_t status = 0;
        EXPECT_EQ(Apply(&GSMPCK, "Include", status), c.selected) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_TRUE(Picks().empty()) << c.what;
        if (!c.selected.empty()) {
            EXPECT_TRUE(Said("Member " + Key8(c.selected[0]) + "  selected.")) << AllMessages();
        }
    }
    EXPECT_TRUE(Said("Error picking point.")) << AllMessages();
    TheFrameDisplay().established = false;
    EndFrameDisplay();
    MessageLines().clear();
    std::int32_t status = 0;
    Apply(&GSMPCK, "Include", status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Said("Graphic display must be established.")) << AllMessages();
}

TEST_F(MemberSelection, HighlightingDrawsOnlyInAnEstablishedDisplay) {
    std::int32_t status = 0;
    dw::DWNDIS("3D", "GCDISP", status);
    const std::array<float, 6> window{0, 10, 0, 10, 0, 10};
    dw::DWSWIN("3D", "GCDISP", window, status);
    testing_support::Recorder().calls.clear();
    // Not established (as the program leaves it): nothing is drawn.
    GSMDIS("Include", Member("M1"), status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(RecordedStrokes().empty());
    TheFrameDisplay().established = true;
    GSMDIS("Include", -1, status);
    EXPECT_TRUE(RecordedStrokes().empty());
    GSMDIS("Include", Member("M1"), status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(TheFrameDisplay().drawingBegun);
    EXPECT_FALSE(TheFrameDisplay().displayBegun) << "the display is ended after each member";
    EXPECT_EQ(TheFrameDisplay().colours[0], "GREEN");
    const std::size_t included = RecordedStrokes().size();
    EXPECT_GE(included, 2U);
    // Exclude: the member in the background colour; the element colours come back.
    dw::DWSDIS("3D", "GCDISP", status);
    std::string centroid, node;
    dw::DWOCOL("GET", "Element-Centroid", 0, centroid);
    dw::DWOCOL("GET", "Element-Node", 0, node);
    GSMDIS("Exclude", Member("M1"), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TheFrameDisplay().colours[0], "BACKGROUND");
    EXPECT_EQ(RecordedStrokes().size(), 2 * included);
    dw::DWSDIS("3D", "GCDISP", status);
    std::string centroidAfter, nodeAfter;
    dw::DWOCOL("GET", "Element-Centroid", 0, centroidAfter);
    dw::DWOCOL("GET", "Element-Node", 0, nodeAfter);
    EXPECT_EQ(centroidAfter, centroid);
    EXPECT_EQ(nodeAfter, node);
    // Hidden or of kind 2: nothing.
    TheFrameDisplay().hidden = true;
    GSMDIS("Include", Member("M1"), status);
    TheFrameDisplay().hidden = false;
    TheFrameDisplay().kind = 2;
    GSMDIS("Include", Member("M1"), status);
    EXPECT_EQ(RecordedStrokes().size(), 2 * included);
    // A display that cannot be begun (drawing already begun, "GCDISP" unknown here) fails.
    TheFrameDisplay() = FrameDisplayState{};
    TheFrameDisplay().established = true;
    TheFrameDisplay().drawingBegun = true;
    dw::DWEDIS(status);
    std::int32_t other = 0;
    dw::DWNDIS("3D", "OTHER", other);
    dw::DWBDIS("3D", "OTHER", other);
    MessageLines().clear();
    GSMDIS("Include", Member("M1"), status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Said("GSMDIS: Error returned from")) << AllMessages();
    EXPECT_TRUE(Said("DWBDIS")) << AllMessages();
    EXPECT_FALSE(TheFrameDisplay().displayBegun);
    dw::DWEDIS(other);
    // An Exclude before any Include: the other colours of the list are not yet named.
    TheFrameDisplay() = FrameDisplayState{};
    TheFrameDisplay().established = true;
    TheFrameDisplay().drawingBegun = true;
    MessageLines().clear();
    GSMDIS("Exclude", Member("M1"), status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(Said("illegal")) << AllMessages();
    TheFrameDisplay() = FrameDisplayState{};
    dw::DWEDRW(status);
}

class MemberSelectionWithoutSecondSections : public MemberSelection {
protected:
    void SetUp() override { Build(FrameModelOptions{false, true}); }
};

TEST_F(MemberSelectionWithoutSecondSections, OnlyTheFirstListIsCompared) {
    ui::AICLRB();
    int st = 0;
    ui::XSPTXT("Sec", "PIPE2", st);
    std::int32_t status = 0;
    EXPECT_EQ(Apply(&GSMSEC, "Include", status), Names{});
    EXPECT_EQ(status, 0);
    ui::AICLRB();
    ui::XSPTXT("Sec", "IBEAM", st);
    EXPECT_EQ(Apply(&GSMSEC, "Include", status), (Names{"M2", "M6"}));
}

}  // namespace
}  // namespace kalbro::frame::testing
