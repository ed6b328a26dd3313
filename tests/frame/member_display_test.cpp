// The member display on the recording device, each case compared with what the drawing module
// sends for the same drawing made by hand: the highlighted line without labels, a load case text
// split in two lines, merged and shifted values, the colour levels, the deflected lines of the
// shape codes, and the solids within the slice and facet bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/recording_device.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "frame/member_display.h"
#include "frame_display_fixture.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "graphics/drawing/text_angle.h"
#include "graphics/kernel/routines.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {
namespace {

namespace dw = graphics::drawing;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

// The position in the list decides the use: the tests expect the plain member line in the first
// colour, the deflected line in the second and a labelled end segment in the third, so reordering
// the entries changes what several tests expect.
const std::vector<std::string> kHighlight = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};

// A test compares two complete recordings line by line, one made through DSPMEM and one by direct
// drawing calls. Both come from the same restart, begin and end sequence, so whatever the display
// itself sends is equal on both sides and a mismatch comes from the member.
class MemberDisplay : public FrameDisplayTest {
protected:
    // The drawing is taken by reference because DSPMEM may change it, as the value mode shows, and
    // a caller can look at it afterwards. Its colours are overwritten on each call, so a test
    // picks other colours through the last argument, not by filling the field first.
    Lines Drawn(const std::string& member, MemberDrawing& drawing, std::int32_t& status,
                const std::vector<std::string>& colours = kHighlight) {
        RestartDrawing();
        BeginFrameDisplay();
        drawing.colours = colours;
        DSPMEM(Member(member), drawing, status);
        EndFrameDisplay();
        return Recorder().Lines();
    }
    // Runs the given calls between the same begin and end as Drawn. An empty callable therefore
    // yields the recording of a display without any member, which Draws uses as its baseline.
    template <typename Draw>
    Lines ByHand(Draw draw) {
        RestartDrawing();
        BeginFrameDisplay();
        draw();
        EndFrameDisplay();
        return Recorder().Lines();
    }
    static void Colour(std::string_view object, std::string colour) { dw::DWOCOL("PUT", object, 0, colour); }
    static void Beam(std::int32_t id, std::array<float, 6> xyz, const Lines& labels = {}) {
        // The labels are handed over under the member's id before the element is drawn with that
        // id. Without labels the call is left out altogether, since an additional call could alter
        // the recording being compared.
        if (!labels.empty()) {
            std::vector<std::string_view> texts(labels.begin(), labels.end());
            dw::DWSETX(id, 0, static_cast<std::int32_t>(texts.size()), texts);
        }
        std::int32_t st = 0;
        dw::DWDELE(id, 0, {}, xyz, 15, st);
    }
    // The draws of a drawing less those of an empty one (the head band).
    std::size_t Draws(const Lines& lines) {
        // This makes a new recording, so afterwards the recorder no longer holds the drawing under
        // test; the lines passed in must have been returned earlier by Drawn or ByHand. The
        // subtraction is unsigned and relies on them containing the draws of an empty display as
        // well.
        const Lines empty = ByHand([] {});
        return Count(lines, "draw") - Count(empty, "draw");
    }
    static std::size_t Count(const Lines& lines, const std::string& prefix) {
        // Searching backwards from position 0 can only match at the start of the line, so a line
        // that has the word further on is not counted.
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(MemberDisplay, HighlightingIsOneLineWithoutLabels) {
    // Starting from 9 shows that DSPMEM itself stores the 0; a variable that began at 0 would pass
    // even if it were never written.
    std::int32_t status = 9;
    MemberDrawing drawing;
    const Lines got = Drawn("M1", drawing, status);
    EXPECT_EQ(status, 0);
    const std::int32_t id = Member("M1");
    const Lines expected = ByHand([&] {
        Colour("ELEMENT-EDGE", "GREEN");
        Beam(id, {0, 0, 0, 4, 0, 0});
    });
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Draws(got), 1U);
}

TEST_F(MemberDisplay, SectionLabelsDrawSegmentsWithTheEndColour) {
    // M1's single segment is both end segments: colour 3, labelled with its section.
    MemberDrawing drawing;
    // The first two switches bring the member name and the section name, in that order; each is
    // expected with a leading blank.
    drawing.memberLabels = {true, true, false};
    std::int32_t status = 9;
    const Lines got = Drawn("M1", drawing, status);
    EXPECT_EQ(status, 0);
    const std::int32_t id = Member("M1");
    const Lines expected = ByHand([&] {
        Colour("ELEMENT-EDGE", "YELLOW");
        Beam(id, {0, 0, 0, 4, 0, 0}, {" M1", " PIPE1"});
    });
    EXPECT_EQ(got, expected);
    // The comparison above would also hold if neither side wrote any text. More than one draw
    // shows that something besides the member line was recorded.
    EXPECT_GT(Draws(got), 1U) << "the labels are written";
}

TEST_F(MemberDisplay, IllegalAddresses) {
    auto said = [](const std::string& text) {
        const auto& lines = MessageLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // DSPMEM is called directly here, not through Drawn, so that messages and recorded lines can
    // be looked at while the display is still open.
    BeginFrameDisplay();
    std::int32_t status = 0;
    MemberDrawing drawing;
    drawing.colours = kHighlight;
    DSPMEM(-1, drawing, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(said("Error in DSPMEM: Member address illegal"));
    // A member whose second joint is missing.
    AddMember({"MX", "J1", "J9", {"BOX1"}, {""}, 0, {1.0F}});
    // Without the messages of the first call, the searches below can only find what the call for
    // MX wrote.
    MessageLines().clear();
    DSPMEM(Member("MX"), drawing, status);
    EXPECT_EQ(status, -2);
    EXPECT_TRUE(said("Error in DSPMEM: Joint address illegal"));
    // The address is expected right-aligned in eight places: 12 would be written as six blanks and
    // then 12. The padding built here needs an address of at most eight digits.
    EXPECT_TRUE(said("IARMEM=" + std::string(8 - std::to_string(Member("MX")).size(), ' ') +
                     std::to_string(Member("MX")) + ", IARJNT=("));
    // The raw count is used because Draws would restart the drawing. It is taken before
    // EndFrameDisplay, so nothing sent on closing can enter it.
    EXPECT_EQ(Count(Recorder().Lines(), "draw"), 0U);
    EndFrameDisplay();
}

TEST_F(MemberDisplay, LoadCaseTextSplitsInTwoLines) {
    struct Case {
        std::int32_t setting;
        Lines labels;
    };
    // Setting 2 cuts the text at the opening bracket: both brackets vanish, while the blank before
    // them stays at the end of the first line. Setting 1 keeps the text whole, as a single label.
    for (const Case& c : {Case{2, {"NAME ", "WORD"}}, Case{1, {"NAME (WORD)"}}}) {
        std::int32_t st = 0;
        database::DADEIC("LOADCASE NAME", c.setting, " ", st);
        database::DACHIC("LOADCASE NAME", c.setting);
        MemberDrawing drawing;
        drawing.textSwitches = {true, false, false};
        drawing.texts[0] = "NAME (WORD)";
        std::int32_t status = 0;
        const Lines got = Drawn("M1", drawing, status);
        const std::int32_t id = Member("M1");
        const Lines expected = ByHand([&] {
            Colour("ELEMENT-EDGE", "GREEN");
            Beam(id, {0, 0, 0, 4, 0, 0}, c.labels);
        });
        EXPECT_EQ(got, expected) << c.setting;
    }
}

TEST_F(MemberDisplay, ValuesMergeAndMoveInward) {
    struct Case {
        std::int32_t mode;
        std::vector<float> positions, values;
        std::vector<std::pair<float, std::string>> written;  // place along the member, text
    };
    // Mode 1 is expected with two decimals and mode 4 with one. The merged text stands at the
    // place of the first value: 0.50 and 0.52 are 0.02 apart, and the result is written at 0.50
    // even when the value kept is the one from 0.52.
    std::vector<Case> cases = {
        // 0.8 and 0.9 closer than 0.05: merged into the larger, the smaller with low values critical.
        {1, {0.50F, 0.52F}, {0.8F, 0.9F}, {{0.50F, "0.90"}}},
        {4, {0.50F, 0.52F}, {0.8F, 0.9F}, {{0.50F, "0.8"}}},
        // An end value is moved inward.
        {1, {0.005F, 0.5F, 0.995F}, {2.0F, 3.0F, 4.0F}, {{0.03F, "2.00"}, {0.5F, "3.00"}, {0.97F, "4.00"}}},
    };
    for (Case& c : cases) {
        // The array is longer than the values themselves, because the thresholds follow from index
        // kMemberValues on. The case fills only the front and the rest stays zero.
        std::vector<float> values(kMemberValueRoom, 0.0F);
        std::copy(c.values.begin(), c.values.end(), values.begin());
        values[kMemberValues] = 0.0F;  // T1: mode 1 writes the values from it
        MemberDrawing drawing;
        drawing.valueMode = c.mode;
        drawing.valueCount = static_cast<std::int32_t>(c.values.size());
        drawing.positions = c.positions;
        drawing.values = values;
        // Without colour coding a member in GREEN shows no values of mode 1.
        std::int32_t status = 0;
        const Lines got = Drawn("M1", drawing, status, {"RED", "ORANGE"});
        // DSPMEM writes the mode back without the low-value marking: 4 returns as 1, while 1 stays
        // 1. Code that draws again with the same structure must set the mode anew.
        EXPECT_EQ(drawing.valueMode, c.mode > 3 ? c.mode - 3 : c.mode);
        const std::int32_t id = Member("M1");
        const Lines expected = ByHand([&] {
            Colour("ELEMENT-EDGE", "RED");
            Beam(id, {0, 0, 0, 4, 0, 0});
            const std::array<float, 6> line = {0, 0, 0, 4, 0, 0};
            float angle = 0.0F;
            // The exact comparison takes in the order of the calls: the text angle is set from the
            // member line before the first value, and a closing call with zero angle and offsets
            // follows the last one.
            dw::DWSTXA(line, 0, angle, 0.5F, -0.3F);
            for (const auto& [place, text] : c.written) {
                // The padded text needs a name of its own, because the view in the array below
                // points into it until DWDTXT has returned.
                const std::string padded = support::PadBlank(text, 8);
                const std::array<std::string_view, 1> texts = {padded};
                std::int32_t st = 0;
                // The place is relative and M1 is 4 long along x, so 0.03 becomes x = 0.12 and
                // 0.97 becomes x = 3.88.
                dw::DWDTXT(0, 4.0F * place, 0, 0, texts, 1, st);
            }
            float zero = 0.0F;
            dw::DWSTXA(line, 1, zero, 0.0F, 0.0F);
        });
        EXPECT_EQ(got, expected) << c.mode << " " << c.values.size();
    }
}

TEST_F(MemberDisplay, AtMostTheArraysValues) {
    // 400 values asked for: the 300 of the array are drawn, the thresholds are not taken as values.
    std::vector<float> values(kMemberValueRoom, 2.0F), positions(400);
    // Dividing by 300 puts the first 300 values on the member, from 0 to about 0.997. Those after
    // them start at 1.0 and lie at or beyond its end.
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<float>(i) / 300.0F;
    values[kMemberValues] = 0.0F;
    // A conspicuous threshold: if the count of 400 were followed past the end of the values, 99
    // would be read as one of them and the two drawings could differ.
    values[kMemberValues + 1] = 99.0F;
    auto drawn = [&](std::int32_t count) {
        MemberDrawing drawing;
        drawing.valueMode = 1;
        drawing.valueCount = count;
        drawing.positions = positions;
        drawing.values = values;
        std::int32_t status = 0;
        const Lines lines = Drawn("M1", drawing, status, {"RED"});
        EXPECT_EQ(status, 0);
        return lines;
    };
    // Both drawings go through the same merging of close values, so they can be compared without
    // working out which texts remain.
    EXPECT_EQ(drawn(400), drawn(300));
}

TEST_F(MemberDisplay, ColourLevels) {
    ColourCoding coding;
    coding.levels = 3;
    coding.colours[0] = "RED";
    coding.colours[1] = "YELLOW";
    coding.colours[2] = "GREEN";
    // Three levels need two limits. A value must exceed a limit to get its colour: 1.2 is above
    // 1.0 and gives RED, 0.7 is above 0.5 only and gives YELLOW, and 0.5 itself is not above 0.5
    // and falls to GREEN.
    coding.limits[0] = 1.0F;
    coding.limits[1] = 0.5F;
    struct Case {
        float value;
        const char* colour;
    };
    for (const Case& c : {Case{1.2F, "RED"}, Case{0.7F, "YELLOW"}, Case{0.5F, "GREEN"}, Case{0.1F, "GREEN"}}) {
        std::string colour;
        CCLSET("PICK", c.value, coding, 0, colour);
        EXPECT_EQ(support::TrimBlank(colour), c.colour) << c.value;
        // The name comes back filled with blanks to 20 characters, which is why the comparison
        // above trims it.
        EXPECT_EQ(colour.size(), 20U);
    }
    // With one level no limit matters: 0.0 lies below both of them and still gets the first
    // colour.
    coding.levels = 1;
    std::string colour;
    CCLSET("PICK", 0.0F, coding, 0, colour);
    EXPECT_EQ(support::TrimBlank(colour), "RED");
    // Settings: off unless COLOR CODING says otherwise; the values given stand where missing.
    CCLSET("GET", 0.0F, coding, 0, colour);
    EXPECT_FALSE(coding.on);
    std::int32_t st = 0;
    database::DADEIC("COLOR CODING", 1, " ", st);
    database::DADEIC("COLCOD NOFLEV", 12, " ", st);
    CCLSET("GET", 0.0F, coding, 0, colour);
    EXPECT_TRUE(coding.on);
    // The 12 levels asked for are cut to 9. No colour names were stored, so the RED set above
    // remains.
    EXPECT_EQ(coding.levels, 9);
    EXPECT_EQ(coding.colours[0], "RED");
}

TEST_F(MemberDisplay, ShapeCodesDrawTheDeflectedLine) {
    // Code 2 draws the undeformed member together with a straight deflected line, code 1 the
    // deflected line alone, and code 3 a curve of 15 points without the member.
    struct Case {
        std::int32_t code;
        bool member;
        std::size_t points;
    };
    // Element 2 of the results file runs from node 2 (0.3, 0.4, 0) to node 5 (-0.45, 0, 0).
    for (const Case& c : {Case{2, true, 2}, Case{1, false, 2}, Case{3, false, 15}}) {
        MemberDrawing drawing;
        drawing.shape = {c.code, loadCase};
        drawing.scale = {2.0F, 0.0F};
        std::int32_t status = 9;
        const Lines got = Drawn("M1", drawing, status);
        EXPECT_EQ(status, 0) << c.code;
        const std::int32_t id = Member("M1");
        const Lines expected = ByHand([&] {
            if (c.member) {
                Colour("ELEMENT-EDGE", "GREEN");
                Beam(id, {0, 0, 0, 4, 0, 0});
            }
            Colour("LINE", "ORANGE");
            if (c.points == 2) {
                // Each end is the joint coordinate plus scale times displacement: x runs from 0 +
                // 2 * 0.3 = 0.6 to 4 - 2 * 0.45 = 3.1, and y from 2 * 0.4 = 0.8 to 0.
                const std::array<float, 2> x = {0 + 2 * 0.3F, 4 + 2 * -0.45F}, y = {2 * 0.4F, 0}, z = {0, 0};
                std::int32_t st = 0;
                dw::DWDLIN(id, x, y, z, 0, st);
            }
        });
        if (c.points == 2) {
            EXPECT_EQ(got, expected) << c.code;
        } else {
            // The points of the curve are not worked out by hand, so only the number of its lines
            // is checked.
            EXPECT_EQ(Draws(got), 14U) << "15 points, 14 lines";
        }
    }
}

TEST_F(MemberDisplay, SolidsStayWithinTheirBounds) {
    // M1 a pipe, M2 an I-section tapering into a pipe (drawn as its I-section), M5 a box.
    for (const char* member : {"M1", "M2", "M5"}) {
        MemberDrawing drawing;
        drawing.kind = 2;
        std::int32_t status = 9;
        const Lines got = Drawn(member, drawing, status);
        EXPECT_EQ(status, 0) << member;
        EXPECT_GT(Draws(got), 8U) << member;
        // Deformed: slices within 8..200, facets within 12..120.
        drawing.shape = {3, loadCase};
        drawing.scale = {1.0F, 0.0F};
        const Lines deformed = Drawn(member, drawing, status);
        EXPECT_EQ(status, 0) << member;
        const std::size_t polygons = Draws(deformed);
        EXPECT_GE(polygons, 8U) << member;
        // The upper bound is 96000 polygons, reached with the most slices and the most facets
        // together; the lower bound asks for at least one polygon for each of the 8 slices.
        EXPECT_LE(polygons, 4U * 200U * 120U) << member;
    }
}

TEST_F(MemberDisplay, UnknownSectionTypeDrawsNothingForItsSegment) {
    AddSection("ODD", "GWEIRD", {1, 2, 3});
    AddMember({"MO", "J1", "J3", {"ODD"}, {""}, 0, {8.0F}});
    // Code 0 takes the undeformed solid and code 3 the deformed one. In both, an unknown section
    // type is no error: the status is 0 and only the drawing stays empty.
    for (std::int32_t code : {0, 3}) {
        MemberDrawing drawing;
        drawing.kind = 2;
        drawing.shape = {code, loadCase};
        std::int32_t status = 9;
        const Lines got = Drawn("MO", drawing, status);
        EXPECT_EQ(status, 0) << code;
        EXPECT_EQ(Draws(got), 0U) << code;
    }
}

}  // namespace
}  // namespace kalbro::frame::testing
