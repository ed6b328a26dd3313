/*
 * Selects frame members by section name, by nearness to a line between two joints, by the visible
 * window or by picking on screen. The four searches share one pattern: look up the fields, walk
 * the live members in creation order, test each, and pass a hit to one handler that updates the
 * named set and redraws the member. The geometric tests use only the two end joints of a member.
 * The drawing routine works on a display state that lives between calls and must have been marked
 * as established, otherwise picking is refused and nothing is drawn.
 */
#include "frame/member_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/record_lookup.h"
#include "frame/member_display.h"
#include "graphics/drawing/drawing.h"
#include "graphics/kernel/routines.h"
#include "numerics/matrix_library.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::frame {

namespace {

using database::JGET;
using database::JNOADR;
namespace dw = graphics::drawing;

constexpr std::int32_t kSections = 150;  // section names of a member read at most
// Joint places read per member; there are more than two so that a member with further joints can
// be recognised and left out.
constexpr std::int32_t kJointPlaces = 20;
// Applied to the picked height before it is compared with 1 and converted, so a pick above about
// 0.9716 counts as beyond the top.
constexpr float kPickFactor = 1.02927F;
// Range of the parameter along a member, 0 at one end and 1 at the other, with one percent of its
// length allowed past either end.
constexpr float kPickLow = -0.01F, kPickHigh = 1.01F;

// A number of 0 stands for a field that was not found; the readers test for values above 0 before
// they use one.
struct SelectionFields {
    std::int32_t mem = 0, key = 0, jnt = 0, sec = 0, se2 = 0, nam = 0;
    std::int32_t jntTable = 0, jntName = 0, jntXyz = 0;
};

// Resolved on every call: the model (and with it the field numbers) may have changed.
SelectionFields Fields() {
    SelectionFields f;
    // Receives the table number of repeated lookups, which is already held in mem or jntTable.
    std::int32_t t = 0;
    database::LookUpField("MEM.KEY", f.mem, f.key);
    database::LookUpField("MEM.JNT", t, f.jnt);
    database::LookUpField("MEM.SEC", t, f.sec);
    database::LookUpField("MEM.NAM", t, f.nam);
    // This field is optional. Forcing 0 lets GSMSEC skip the second section names with a simple
    // test.
    if (!database::LookUpField("MEM.SE2", t, f.se2)) f.se2 = 0;
    database::LookUpField("JNT.NAM", f.jntTable, f.jntName);
    database::LookUpField("JNT.XYZ", t, f.jntXyz);
    return f;
}

void Message(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

void MessageWithText(std::string_view text, std::string_view field, int level) {
    support::MSGPUT(text);
    support::MSGITX(field);
    support::MSGUSE(level);
}

// Modes may arrive padded with blanks, so "Include " must compare equal to "Include".
std::string_view Word(std::string_view mode) { return support::TrimBlankRight(mode); }

// The next member record in creation order that is not deleted (JNOADR at the end).
std::int32_t NextMember(const SelectionFields& f, std::int32_t record) {
    // Passing JNOADR starts at the first member. Without a member table the walk ends at once, so
    // the callers' loops need no test of their own.
    if (f.mem <= 0) return JNOADR;
    for (;;) {
        database::DSADAD(f.mem, database::JALLNX, record);
        if (record == JNOADR) return JNOADR;
        // The start value -1 counts as deleted, so a record is returned only when a key of 0 or
        // more has been read for it.
        std::int32_t key = -1;
        if (f.key > 0) database::DSINT1(JGET, f.mem, record, f.key, key);
        if (key >= 0) return record;
    }
}

// Adds or removes the hit by the mode and shows it.
void Handle(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, const SelectionFields& f,
            std::int32_t record, std::int32_t& status) {
    // "Only" adds just like "Include"; the set is not emptied here. Any other mode leaves the set
    // alone and only displays. The searches walk the member table and not the set, so changing the
    // set does not disturb them.
    const std::string_view m = Word(mode);
    if (m == "Include" || m == "Only") database::DMADDO(set, directory, sub, f.mem, record);
    if (m == "Exclude") database::DMREMO(set, directory, sub, f.mem, record);
    GSMDIS(mode, record, status);
}

// The two end joints of a member: the places of MEM.JNT up to the first empty one must be
// exactly two.
bool EndJoints(const SelectionFields& f, std::int32_t record, std::array<std::int32_t, 2>& ends) {
    if (f.jnt <= 0) return false;
    // Prefilled with the empty mark, so places that are not delivered end the count below. Joints
    // 14, 22 and then an empty place are accepted; one or three joints are refused.
    std::array<std::int32_t, kJointPlaces> joints{};
    joints.fill(JNOADR);
    std::int32_t n = 0;
    database::DSIAR1(JGET, f.mem, record, f.jnt, joints, kJointPlaces, n);
    n = std::clamp(n, 0, kJointPlaces);
    std::int32_t held = 0;
    while (held < n && joints[static_cast<std::size_t>(held)] != JNOADR) ++held;
    if (held != 2) return false;
    ends = {joints[0], joints[1]};
    return true;
}

bool JointPoint(const SelectionFields& f, std::int32_t joint, std::array<float, 3>& x) {
    if (joint == JNOADR || f.jntXyz <= 0) return false;
    // Cleared first, because the number of values read is not checked afterwards.
    x.fill(0.0F);
    std::int32_t n = 0;
    database::DSRAR1(JGET, f.jntTable, joint, f.jntXyz, x, 3, n);
    return true;
}

// The joint named under `key`: 0 found, 1 name missing, 2 no such joint (message issued).
int NamedJoint(const SelectionFields& f, std::string_view key, std::array<float, 3>& x) {
    std::array<char, 8> name{};
    name.fill(' ');
    int st = 0;
    environment::EFGTRJ(key, name, st);
    if (st != 0) {
        Message("Joint name not specified.", 1);
        return 1;
    }
    // All eight characters, trailing blanks included, form the key for the lookup.
    const std::string_view text(name.data(), name.size());
    std::int32_t position = 0, record = JNOADR;
    if (f.jntTable > 0 && f.jntName > 0) database::DSKEYC(f.jntTable, f.jntName, text, position, record);
    if (record == JNOADR) {
        MessageWithText("No Joint with this name: $$$$$$$$", text, 1);
        return 2;
    }
    JointPoint(f, record, x);
    return 0;
}

// Window coordinates of a joint under the modelling transformation (no perspective division).
std::array<float, 2> Projected(std::span<const float, 16> transformation, const std::array<float, 3>& x) {
    // The fourth component 1 lets the translation part of the 4 x 4 matrix take effect.
    const std::array<float, 4> p{x[0], x[1], x[2], 1.0F};
    std::array<float, 4> r{};
    numerics::MXMULT(transformation, p, r, 4, 4, 1);
    return {r[0], r[1]};
}

// The names stored in a text-array field of a member (at most kSections).
std::int32_t ReadNames(const SelectionFields& f, std::int32_t record, std::int32_t field, std::vector<char>& names) {
    // Name i starts at character 8 * i. The blanks matter: GSMSEC ignores the count of the second
    // names, and without the refill it could compare names left from the previous member.
    names.assign(static_cast<std::size_t>(kSections) * 8, ' ');
    if (field <= 0) return 0;
    std::int32_t n = 0, length = 8;
    database::DSCAR1(JGET, f.mem, record, field, database::TextArray{names, 8}, kSections, n, length);
    return std::clamp(n, 0, kSections);
}

}  // namespace

// The single display state, handed out by reference; GSMPCK and GSMDIS both rely on its flags.
FrameDisplayState& TheFrameDisplay() {
    static FrameDisplayState state;
    return state;
}

void GSMSEC(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    std::array<char, 8> name{};
    name.fill(' ');
    int st = 0;
    environment::EFGTRJ("Sec", name, st);
    // A negative result is an error and is passed on as the status, while a positive one means
    // that the name was not given and becomes status 1.
    if (st < 0) {
        support::MSGPUT("GSMSEC Error from KovaXi  ISTAT: $$$$$$$$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = st;
        return;
    }
    if (st > 0) {
        Message("Section Name is not specified.", 1);
        status = 1;
        return;
    }
    const std::string_view section(name.data(), name.size());
    std::int32_t where = 0, address = JNOADR, found = 0;
    fatigue::GNCADR("SEC", section, where, address, found);
    // -2 and -1 are told apart only for the message; both stop the command before any member is
    // touched.
    if (found == -2 || found == -1) {
        MessageWithText(found == -2 ? "Section $$$$$$$$ does not exist." : "Section $$$$$$$$ has been deleted.",
                        section, 1);
        status = 1;
        return;
    }
    status = 0;
    const SelectionFields f = Fields();
    std::vector<char> first, second;
    for (std::int32_t record = NextMember(f, JNOADR); record != JNOADR; record = NextMember(f, record)) {
        const std::int32_t n = ReadNames(f, record, f.sec, first);
        // A member without first section names is skipped, even if it has second ones.
        if (n < 1) continue;
        if (f.se2 > 0) ReadNames(f, record, f.se2, second);
        bool hit = false;
        // The loop stops at the first match, so a member that uses the section on several segments
        // is handled once.
        for (std::int32_t i = 0; i < n && !hit; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * 8;
            const std::string_view one(first.data() + at, 8);
            hit = one == section;
            if (!hit && f.se2 > 0) {
                const std::string_view two(second.data() + at, 8);
                // A blank second name means there is none and must not match.
                hit = !support::TrimBlank(two).empty() && two == section;
            }
        }
        if (hit) Handle(mode, set, directory, sub, f, record, status);
    }
}

void GSMLIN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    const SelectionFields f = Fields();
    std::array<float, 3> a{}, b{};
    // An unknown joint fails: a command file naming a wrong joint must not carry on as if done.
    if (NamedJoint(f, "Start", a) != 0 || NamedJoint(f, "End", b) != 0) {
        status = 1;
        return;
    }
    float t = 1.0F;
    int st = 0;
    ui::XSGREA("Tolerance", t, st);
    // Whatever the read left in the variable is replaced when it reports a problem.
    if (st != 0) t = 1.0F;
    status = 0;
    const float length = numerics::MXDIST(3, a, b);
    // With Start and End one joint the parameter is unbounded: a joint passes by its distance.
    const bool bounded = length > 0.0F;
    // The tolerance is a distance, but s is a fraction of the line, so it is divided by the
    // length. With length 10 and tolerance 1, joints pass from -0.1 to 1.1.
    const float low = bounded ? -t / length : 0.0F, high = bounded ? 1.0F + t / length : 0.0F;
    // A joint passes when its distance d from the line is within the tolerance and the foot of its
    // perpendicular, at parameter s, lies in the widened range.
    auto passes = [&](const std::array<float, 3>& p) {
        std::array<float, 3> foot{};
        float d = 0.0F, s = 0.0F;
        numerics::MXLDST(p, a, b, 3, foot, d, s);
        return d <= t && (!bounded || (low <= s && s <= high));
    };
    for (std::int32_t record = NextMember(f, JNOADR); record != JNOADR; record = NextMember(f, record)) {
        std::array<std::int32_t, 2> ends{};
        if (!EndJoints(f, record, ends)) continue;
        std::array<float, 3> p{}, q{};
        if (!JointPoint(f, ends[0], p) || !JointPoint(f, ends[1], q)) continue;
        // Both ends have to pass, so a member that merely touches or crosses the line is not
        // taken.
        if (passes(p) && passes(q)) Handle(mode, set, directory, sub, f, record, status);
    }
}

void GSMWIN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    float xmin = 0.0F, ymin = 0.0F, xmax = 0.0F, ymax = 0.0F, z = 0.0F;
    // The corners (0,0) and (1,1) of the normalised display are converted to window coordinates,
    // the same space in which the projected joints are compared.
    graphics::kernel::NDCWIN(0.0F, 0.0F, 0.0F, xmin, ymin, z);
    graphics::kernel::NDCWIN(1.0F, 1.0F, 0.0F, xmax, ymax, z);
    std::array<float, 16> transformation{};
    // Read once before the loop, so all members are judged by the same view even though hits are
    // drawn on the way.
    graphics::kernel::SAVTRN(transformation);
    const SelectionFields f = Fields();
    // The borders belong to the window.
    auto inside = [&](const std::array<float, 2>& w) {
        return xmin <= w[0] && w[0] <= xmax && ymin <= w[1] && w[1] <= ymax;
    };
    for (std::int32_t record = NextMember(f, JNOADR); record != JNOADR; record = NextMember(f, record)) {
        std::array<std::int32_t, 2> ends{};
        if (!EndJoints(f, record, ends)) continue;
        std::array<float, 3> p{}, q{};
        if (!JointPoint(f, ends[0], p) || !JointPoint(f, ends[1], q)) continue;
        // A member with one end outside is left out, even if part of it is visible.
        if (inside(Projected(transformation, p)) && inside(Projected(transformation, q)))
            Handle(mode, set, directory, sub, f, record, status);
    }
}

// Handles one pick after another until the same point is picked twice, a pick lies beyond the top,
// or picking fails. Members selected before such a failure stay selected.
void GSMPCK(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    if (!TheFrameDisplay().established) {
        Message("Graphic display must be established.", 1);
        status = 1;
        return;
    }
    float tolerance = 0.005F;
    int st = 0;
    ui::XSGREA("PckTol", tolerance, st);
    if (st != 0) tolerance = 0.005F;
    status = 0;
    Message("Mark a point within graphic display.", 0);
    Message("Double click when completed.", 0);
    const SelectionFields f = Fields();
    float x0 = 0.0F, y0 = 0.0F;
    for (;;) {
        std::int32_t identity = 0, pick = 0;
        float x = 0.0F, y = 0.0F;
        dw::DWGPCK("None", identity, x, y, pick);
        if (pick == -1) {
            Message("Error picking point.", 1);
            status = 1;
            return;
        }
        // The comparison uses the previous pick and therefore comes before x0 and y0 are replaced.
        // With tolerance 0.005, picks at (0.400, 0.300) and (0.402, 0.301) count as the double
        // click.
        if (std::fabs(x0 - x) < tolerance && std::fabs(y0 - y) < tolerance) {
            status = 0;
            return;
        }
        x0 = x;
        y0 = y;
        // A picked y of 0.98 becomes about 1.009 and ends the command, while 0.5 becomes about
        // 0.515 and is used as a point.
        const float height = y * kPickFactor;
        if (height > 1.0F) {
            status = 0;
            return;
        }
        std::array<float, 2> w{};
        float wz = 0.0F;
        graphics::kernel::NDCWIN(x, height, 0.0F, w[0], w[1], wz);
        // Fetched again for every pick, so the test follows the view in force at that moment.
        std::array<float, 16> transformation{};
        graphics::kernel::SAVTRN(transformation);
        for (std::int32_t record = NextMember(f, JNOADR); record != JNOADR; record = NextMember(f, record)) {
            std::array<std::int32_t, 2> ends{};
            if (!EndJoints(f, record, ends)) continue;
            std::array<float, 3> p{}, q{};
            if (!JointPoint(f, ends[0], p) || !JointPoint(f, ends[1], q)) continue;
            const std::array<float, 2> a = Projected(transformation, p), b = Projected(transformation, q);
            std::array<float, 2> foot{};
            float d = 0.0F, s = 0.0F;
            // Measured in the projected plane, so depth plays no part in which member is hit.
            numerics::MXLDST(w, a, b, 2, foot, d, s);
            if (d > tolerance || s < kPickLow || s > kPickHigh) continue;
            // The display result goes into a separate variable, so a drawing failure does not
            // become the status of the pick command.
            std::int32_t shown = 0;
            Handle(mode, set, directory, sub, f, record, shown);
            std::array<char, 8> name{};
            name.fill(' ');
            std::int32_t length = 8;
            if (f.nam > 0) database::DSCHR1(JGET, f.mem, record, f.nam, name, length);
            MessageWithText("Member $$$$$$$$  selected.", std::string_view(name.data(), name.size()), 0);
            // One pick selects at most one member: the first in creation order that lies near
            // enough, not necessarily the nearest.
            break;
        }
    }
}

void GSMDIS(std::string_view mode, std::int32_t member, std::int32_t& status) {
    status = 0;
    if (member == JNOADR) return;
    FrameDisplayState& s = TheFrameDisplay();
    // Having nothing to show is no error, so the status stays 0 and the set change made by the
    // caller stands.
    if (!s.established || s.hidden || s.kind == 2) return;
    auto failed = [&](std::string_view routine, std::int32_t st) {
        support::MSGPUT("GSMDIS: Error returned from ");
        support::MSGADD(1, support::PadBlank(routine, 10));
        support::MSGADD(1, "= $$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = 1;
    };
    std::int32_t st = 0;
    // The drawing has to be begun before a display in it. The flag is set only after success, so a
    // failed start is tried again on the next call.
    if (!s.drawingBegun) {
        dw::DWBDRW(st);
        if (st != 0) {
            failed("DWBDRW", st);
            return;
        }
        s.drawingBegun = true;
    }
    bool picking = false;
    // A display that is already open is continued; otherwise one is opened and picking is switched
    // on for it.
    if (s.displayBegun) {
        graphics::kernel::BGNPIC(1);
    } else {
        dw::DWBDIS("3D", "GCDISP", st);
        if (st != 0) {
            failed("DWBDIS", st);
            return;
        }
        s.displayBegun = true;
        std::int32_t pickStatus = 0;
        dw::DWSPCK("ON", pickStatus);
        // Remembers whether picking was switched on in this call, because only then is DWBPCK
        // called at the end.
        picking = pickStatus == 0;
    }
    const std::string_view m = Word(mode);
    const bool excluded = m == "Exclude";
    std::string centroid, node;
    if (m == "Include" || m == "Only") {
        // The colours live in the shared state. All six are set again, so that the background
        // colour put in the first place by an earlier "Exclude" does not remain; modes not named
        // here use the colours as they stand.
        s.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
    } else if (excluded) {
        // An excluded member is drawn over in the background colour, which makes it vanish. The
        // element centroid and node colours are global settings, so both are saved before they are
        // overwritten.
        s.colours[0] = "BACKGROUND";
        dw::DWOCOL("GET", "Element-Centroid", 0, centroid);
        dw::DWOCOL("GET", "Element-Node", 0, node);
        std::string background = "BACKGROUND";
        dw::DWOCOL("PUT", "Element-Centroid", 0, background);
        dw::DWOCOL("PUT", "Element-Node", 0, background);
    }
    MemberDrawing drawing;
    drawing.kind = s.kind;
    drawing.colours = s.colours;
    std::int32_t drawn = 0;
    DSPMEM(member, drawing, drawn);
    // The saved colours go back right after the drawing; left out, later centroids and nodes would
    // be drawn invisibly.
    if (excluded) {
        dw::DWOCOL("PUT", "Element-Centroid", 0, centroid);
        dw::DWOCOL("PUT", "Element-Node", 0, node);
    }
    dw::DWEDIS(st);
    // The display is closed after one member, so the next call opens a new one, while the drawing
    // itself stays begun.
    s.displayBegun = false;
    if (picking) dw::DWBPCK();
}

}  // namespace kalbro::frame
