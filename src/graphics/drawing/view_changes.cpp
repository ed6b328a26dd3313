// The view centre accumulator, the view changes of the selected display (pan, frame, zoom,
// rotate, position) and the character size of the display being drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

constexpr float kDegreesPerRadian = 57.295776F;

// The box holds a lower and an upper limit for x, then y, then z. It must start on a first point
// or with its limits inverted, or the starting limits stay part of the result.
void Extend(std::array<float, 6>& box, float x, float y, float z) {
    box[0] = std::min(box[0], x);
    box[1] = std::max(box[1], x);
    box[2] = std::min(box[2], y);
    box[3] = std::max(box[3], y);
    box[4] = std::min(box[4], z);
    box[5] = std::max(box[5], z);
}

// The viewport is scaled by the margins of the module, x limits with one factor and y limits with
// the other. Without a selected display the full 0 to 1 square is used.
std::array<float, 4> ScaledViewport() {
    const DrawingState& m = Module();
    const Display* d = SelectedDisplay();
    const std::array<float, 4> v = d != nullptr ? d->viewport : std::array<float, 4>{0, 1, 0, 1};
    return {v[0] * m.marginX, v[1] * m.marginX, v[2] * m.marginY, v[3] * m.marginY};
}

void Window3(const std::array<float, 6>& w) { kernel::WINDW3(w[0], w[1], w[2], w[3], w[4], w[5]); }

// The result depends on the window the kernel holds at that moment, so the callers set it with
// Window3 first, and convert again after changing it.
std::array<float, 3> NdcToWindow(float x, float y) {
    std::array<float, 3> r{};
    kernel::NDCWIN(x, y, 0.5F, r[0], r[1], r[2]);
    return r;
}

// The rotation of DWWROT without its state check (the positioning of DWIDIS and DWSDIS uses it
// too, also while the display is being drawn).
void Rotate(std::int32_t option, float ax, float ay, float az) {
    Display* d = SelectedDisplay();
    if (d == nullptr) return;
    const std::array<float, 6> w = d->temporary;
    Window3(w);
    const std::array<float, 3>& c = d->centre;
    std::array<float, 3> cw{};
    // The window position of the centre is taken before the transformation changes; option 1 needs
    // it to put the centre back where it was.
    kernel::USRWIN(c[0], c[1], c[2], cw[0], cw[1], cw[2]);
    if (option == 2) {
        // Option 2 drops the rotations and shifts made so far and ignores the angles.
        kernel::IDEN();
        kernel::MODTRN(0);
    } else if (option == 1) {
        std::array<float, 3> origin{};
        // Option 1 turns about the window axes. The user point now lying at the window origin is
        // looked up, and the shift by its distance from the centre brings the centre to that
        // origin, where the rotations leave it in place.
        kernel::WINUSR(1, 0.0F, 0.0F, 0.0F, origin[0], origin[1], origin[2]);
        kernel::XLAT3(origin[0] - c[0], origin[1] - c[1], origin[2] - c[2]);
        kernel::MODTRN(1);
        kernel::ROTAD(-ax, 1);
        kernel::ROTAD(-ay, 2);
        kernel::ROTAD(-az, 3);
        kernel::MODTRN(0);
        std::array<float, 3> back{};
        // After the turn, the user point at the old window position of the centre is looked up,
        // and the shift from the centre to it returns the centre there. The lookup must follow the
        // rotations because they change its answer.
        kernel::WINUSR(1, cw[0], cw[1], cw[2], back[0], back[1], back[2]);
        kernel::XLAT3(back[0] - c[0], back[1] - c[1], back[2] - c[2]);
    } else {
        kernel::MODTRN(0);
        // Other options turn about the user axes through the centre. The calls act on a point in
        // reverse order: it is moved by minus the centre, turned, and moved back, so the centre
        // itself does not move.
        kernel::XLAT3(c[0], c[1], c[2]);
        kernel::ROTAD(ax, 1);
        kernel::ROTAD(ay, 2);
        kernel::ROTAD(az, 3);
        kernel::XLAT3(-c[0], -c[1], -c[2]);
    }
    kernel::WINDW(w[0], w[1], w[2], w[3]);
}

// A view change needs a selected display that is not being drawn. The second test is made only
// when the first one passes.
bool ViewChangeRefused(std::string_view routine) {
    return DWWCHK("Drawing DIS", true, true, routine) || DWWCHK("Selected DIS", false, true, routine);
}

}  // namespace

// The azimuth is brought into 0 to 360 degrees and then raised by 90 without folding back, so it
// can reach 450. Direction 1, 0, 0 gives 90 and 0, -1, 0 gives 360. A direction along z has
// azimuth 0, and the elevation has the opposite sign of dz: 0, 0, 1 gives -90.
void ViewDirectionAngles(float dx, float dy, float dz, float& azimuth, float& elevation) {
    azimuth = 0.0F;
    if (dx != 0.0F || dy != 0.0F) {
        azimuth = std::atan2(dy, dx) * kDegreesPerRadian;
        if (azimuth < 0.0F) azimuth += 360.0F;
        azimuth += 90.0F;
    }
    elevation = 0.0F;
    if (dx != 0.0F || dy != 0.0F || dz != 0.0F)
        elevation = -std::atan2(dz, std::sqrt(dx * dx + dy * dy)) * kDegreesPerRadian;
}

// RESET or SET starts the accumulator, ADD feeds it, and CENTER or FRAME reads it; a negative
// count means that it was not started. The number n is input for ADD and SET but output for CENTER
// and FRAME, so the caller must pass a variable. Trailing blanks of the option are ignored.
void DWWCTR(std::string_view option, std::int32_t& n, std::span<float> x, std::span<float> y, std::span<float> z) {
    DrawingState& m = Module();
    ViewCentre& v = m.viewCentre;
    const std::string_view o = support::TrimBlankRight(option);
    const auto& w = m.currentWindow;
    if (o == "ADD") {
        // A disabled accumulator ignores ADD before the order of calls is even tested. The other
        // options work regardless of this switch.
        if (!v.enabled) return;
        if (v.count < 0) {
            IssueLines({"DWWCTR must be called with the SET or RESET", "before ADD."}, 2);
            support::MSGSYS("DWWCTR");
        }
        // The loop is bounded by n and by the shortest span: n = 5 with three x values takes three
        // points, and a negative n takes none.
        const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size(), z.size()});
        for (std::size_t i = 0; i < count; ++i) {
            ++v.count;
            Extend(v.all, x[i], y[i], z[i]);
            float wx = 0, wy = 0, wz = 0;
            kernel::USRWIN(x[i], y[i], z[i], wx, wy, wz);
            // The test is made on the transformed point, but both boxes keep user coordinates.
            // Only window x and y count; the depth is not tested.
            if (wx >= w[0] && wx <= w[1] && wy >= w[2] && wy <= w[3]) {
                ++v.insideCount;
                Extend(v.inside, x[i], y[i], z[i]);
            }
        }
    } else if (o == "RESET") {
        v.count = 0;
        v.insideCount = 0;
        // The limits start inverted, upper before lower, so that a point within them takes over
        // both: with a window from 0 to 10 the box starts as 10, 0 and a point at 5 makes it 5, 5.
        // With no points added, CENTER still answers the middle of the window.
        v.all = {w[1], w[0], w[3], w[2], w[5], w[4]};
        v.inside = v.all;
    } else if (o == "SET") {
        const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size(), z.size()});
        v.count = n;
        // Points given with SET count as inside without a window test, so CENTER uses them all.
        v.insideCount = n;
        if (count == 0) {
            // Without points the box collapses to the origin, which CENTER then returns.
            v.all = {0, 0, 0, 0, 0, 0};
        } else {
            v.all = {x[0], x[0], y[0], y[0], z[0], z[0]};
            if (n >= 2)
                for (std::size_t i = 1; i < count; ++i) Extend(v.all, x[i], y[i], z[i]);
        }
        v.inside = v.all;
    } else if (o == "CENTER") {
        if (v.insideCount < 0) {
            IssueLines({"DWWCTR must be called with the SET or RESET", "before CENTER."}, 2);
            support::MSGSYS("DWWCTR");
        }
        n = 1;
        // The centre is the middle of the box around the points inside the window, not their
        // average: points at x = 0, 1 and 8 give 4.
        if (!x.empty()) x[0] = 0.5F * (v.inside[0] + v.inside[1]);
        if (!y.empty()) y[0] = 0.5F * (v.inside[2] + v.inside[3]);
        if (!z.empty()) z[0] = 0.5F * (v.inside[4] + v.inside[5]);
    } else if (o == "FRAME") {
        n = 2;
        // The current window is the answer unless at least three points with some extent have been
        // collected.
        std::array<float, 6> r = w;
        const float dx = v.all[1] - v.all[0];
        const float dy = v.all[3] - v.all[2];
        const float dz = v.all[5] - v.all[4];
        const float diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (v.count >= 3 && diagonal > 0.0F) {
            const float cx = 0.5F * (v.all[0] + v.all[1]);
            const float cy = 0.5F * (v.all[2] + v.all[3]);
            const float cz = 0.5F * (v.all[4] + v.all[5]);
            // Half the diagonal is used on each side of the middle in all three directions, so the
            // points fit however the view is turned. A box of 3 by 4 by 0 has the diagonal 5 and
            // gives 2.5 on each side.
            const float h = 0.5F * diagonal;
            r = {cx - h, cx + h, cy - h, cy + h, cz - h, cz + h};
            const Display* d = SelectedDisplay();
            const std::array<float, 4> vpt = d != nullptr ? d->viewport : std::array<float, 4>{0, 1, 0, 1};
            // The cube is passed through DWWSWI with the viewport before it is handed out.
            DWWSWI(vpt, r);
        }
        if (x.size() >= 2 && y.size() >= 2 && z.size() >= 2) {
            x[0] = r[0];
            x[1] = r[1];
            y[0] = r[2];
            y[1] = r[3];
            z[0] = r[4];
            z[1] = r[5];
        }
    } else if (o == "DISABLE") {
        v.enabled = false;
    } else if (o == "ENABLE") {
        v.enabled = true;
    } else {
        support::MSGPUT("DWWCTR called with illegal OPTION:");
        support::MSGADD(1, support::TrimBlank(option));
        support::MSGSYS("DWWCTR");
    }
}

void DWWPAN(float fromX, float fromY, float toX, float toY) {
    if (ViewChangeRefused("DWWPAN")) return;
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    Window3(w);
    const auto a = NdcToWindow(fromX, fromY);
    const auto b = NdcToWindow(toX, toY);
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    // The window moves against the drag so that the drawing follows it. A drag of 3 window units
    // to the right turns limits 0 to 10 into -3 to 7, and what lay at 2 appears where 5 was.
    w[0] -= dx;
    w[1] -= dx;
    w[2] -= dy;
    w[3] -= dy;
    DWWIND("PUTtemp", w);
}

void DWWFRA() {
    if (ViewChangeRefused("DWWFRA")) return;
    const std::array<float, 4> v = ScaledViewport();
    std::array<float, 6> w{};
    DWWIND("GETframe", w);
    // The frame window becomes the temporary one before the shift below is worked out, as both
    // positions must be measured in the same window.
    DWWIND("PUTtemp", w);
    Window3(w);
    const auto c = NdcToWindow(0.5F * (v[0] + v[1]), 0.5F * (v[2] + v[3]));
    std::array<float, 3> u{};
    kernel::USRWIN(0.5F * (w[0] + w[1]), 0.5F * (w[2] + w[3]), 0.5F * (w[4] + w[5]), u[0], u[1], u[2]);
    // With mode 1 the shift acts on the already transformed drawing, so the rotation is kept and
    // only the middle of the frame moves to the middle of the viewport. Each routine here that
    // switches to mode 1 goes back to 0 afterwards.
    kernel::MODTRN(1);
    kernel::XLAT3(c[0] - u[0], c[1] - u[1], c[2] - u[2]);
    kernel::MODTRN(0);
    kernel::WINDW(w[0], w[1], w[2], w[3]);
}

// Option 1 enlarges the marked rectangle to the viewport; option 2 shrinks the present view into
// the rectangle. The two corners may come in any order.
void DWWZOM(std::int32_t option, float x1, float y1, float x2, float y2) {
    if (ViewChangeRefused("DWWZOM")) return;
    if (option != 1 && option != 2) {
        support::MSGPUT("Error detected in DWWZOM.");
        support::MSGPUT("Unrecognized zoom option :");
        support::MSGAIN(1, option);
        support::MSGUSE(2);
        return;
    }
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    Window3(w);
    const std::array<float, 4> v = ScaledViewport();
    const float xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const float ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const float cx = 0.5F * (xmin + xmax), cy = 0.5F * (ymin + ymax);
    const auto c = NdcToWindow(cx, cy);
    const auto a = NdcToWindow(xmin, ymin);
    const auto b = NdcToWindow(xmax, ymax);
    const float vx = v[1] - v[0], vy = v[3] - v[2];
    const float fx = (xmax - xmin) / vx;
    const float fy = (ymax - ymin) / vy;
    // The fractions of the viewport covered by the rectangle are divisors in option 2, so this
    // test also keeps a zero side out of the scale. Nothing has been stored in the display yet.
    if (fx < 0.001F || fy < 0.001F) {
        IssueLines({"Zoom points are too close to each other."}, 2);
        return;
    }
    // This is the side of the new window, one value for both directions, and the larger candidate
    // is taken so that nothing is cut off. For option 2, a window 10 wide and a rectangle over
    // half the viewport ask for 20.
    const float s = option == 1 ? std::max(b[0] - a[0], b[1] - a[1]) : std::max((w[1] - w[0]) / fx, (w[3] - w[2]) / fy);
    std::array<float, 6> n = w;
    // The limits are laid so that the middle of the rectangle keeps its window position. With a
    // viewport from 0 to 1, the middle at 0.25, window position 10 and side 4, they become 9 and
    // 13.
    n[0] = c[0] - (cx - v[0]) * s / vx;
    n[1] = c[0] + (v[1] - cx) * s / vx;
    n[2] = c[1] - (cy - v[2]) * s / vy;
    n[3] = c[1] + (v[3] - cy) * s / vy;
    DWWSWI(v, n);
    DWWIND("PUTtemp", n);
    Window3(n);
    kernel::MODTRN(1);
    if (option == 1) {
        // The viewport middle is converted again because the window has just changed, while the
        // rectangle middle is still its position from before. The shift brings the second onto the
        // first and leaves the depth alone.
        const auto target = NdcToWindow(0.5F * (v[0] + v[1]), 0.5F * (v[2] + v[3]));
        kernel::XLAT3(target[0] - c[0], target[1] - c[1], 0.0F);
    } else {
        std::array<float, 3> u{};
        // For option 2 the middle of the old window is carried to the middle of the rectangle.
        kernel::USRWIN(0.5F * (w[0] + w[1]), 0.5F * (w[2] + w[3]), 0.5F * (w[4] + w[5]), u[0], u[1], u[2]);
        const auto target = NdcToWindow(cx, cy);
        kernel::XLAT3(target[0] - u[0], target[1] - u[1], 0.0F);
    }
    kernel::MODTRN(0);
    kernel::WINDW(n[0], n[1], n[2], n[3]);
}

void DWWROT(std::int32_t option, float ax, float ay, float az) {
    if (ViewChangeRefused("DWWROT")) return;
    Rotate(option, ax, ay, az);
}

void DWSPOS(std::int32_t option, float a, float b, float c) {
    // Just a selected display is required, and Rotate is called directly instead of DWWROT, so
    // positioning also works while the display is being drawn.
    if (DWWCHK("Selected DIS", false, true, "DWSPOS")) return;
    if (option == 1) {
        // The old rotation is cleared first, so the angles are absolute and repeating the call
        // gives the same view.
        Rotate(2, 0, 0, 0);
        Rotate(1, a, b, c);
    } else if (option == 2) {
        float azimuth = 0.0F;
        float elevation = 0.0F;
        ViewDirectionAngles(a, b, c, azimuth, elevation);
        Rotate(2, 0, 0, 0);
        // Three calls are needed because the order matters: x by 90, then y by the azimuth, then x
        // by the elevation. A single call would turn about x before y. Direction 1, 0, 0 turns 90
        // about x, 90 about y and 0 about x.
        Rotate(1, 90.0F, 0, 0);
        Rotate(1, 0, azimuth, 0);
        Rotate(1, elevation, 0, 0);
    } else {
        support::MSGPUT("Error detected in DWSPOS.");
        support::MSGPUT("Unrecognized position option : $$$ ");
        support::MSGIIN(option);
        support::MSGUSE(2);
    }
}

void DWSROT(std::int32_t option, float angle) {
    struct Step {
        int axis;
        std::int32_t rotation;
        float sign;
    };
    // Each row gives the axis, the option for DWWROT and the sign. Options 1 to 3 turn about the
    // user axes, 4 to 8 about the window axes: option 4 with angle 30 calls DWWROT with 1, -30, 0,
    // 0.
    constexpr std::array<Step, 8> kSteps = {
        {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {1, 1, -1}, {1, 1, 1}, {2, 1, -1}, {2, 1, 1}, {3, 1, -1}}};
    if (option < 1 || option > 8) {
        support::MSGPUT("Error detected in DWSPOS.");
        support::MSGPUT("Unrecognized rotation option : $$$ ");
        support::MSGIIN(option);
        support::MSGUSE(2);
        return;
    }
    const Step& s = kSteps[static_cast<std::size_t>(option - 1)];
    std::array<float, 3> angles{};
    angles[static_cast<std::size_t>(s.axis - 1)] = s.sign * angle;
    DWWROT(s.rotation, angles[0], angles[1], angles[2]);
}

// An option starting with A works out the size afresh from the settings, one starting with R keeps
// the present size; both then multiply by the factor. R therefore builds on the size left by
// earlier calls.
void DWSCHS(std::string_view option, float factor) {
    if (DWWCHK("Drawing DIS", false, true, "DWSCHS")) return;
    DrawingState& m = Module();
    const char letter = option.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(option[0])));
    if (letter == 'A') {
        if (Display* d = SelectedDisplay()) d->characterFactor = factor;
        kernel::BGNTRN();
        // The corners are measured under an identity transformation, so the rotation of the view
        // does not enter the character size.
        kernel::IDEN();
        const auto& a = m.deviceArea;
        std::array<std::array<float, 3>, 3> p{};
        // The corners are lower left, lower right and upper right, so the first two span the width
        // of the device area and the last two its height.
        const std::array<std::array<float, 2>, 3> corners{{{a[0], a[2]}, {a[1], a[2]}, {a[1], a[3]}}};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto w = NdcToWindow(corners[i][0], corners[i][1]);
            kernel::WINUSR(1, w[0], w[1], w[2], p[i][0], p[i][1], p[i][2]);
        }
        kernel::ENDTRN();
        const DrawingSettings& s = m.settings;
        if (s.fontSizeKind == 1) {
            float width = 0.0F;
            if (m.hardcopy) {
                // The size in millimetres is taken as a share of the page width: 4 on a page 200
                // wide, with an area 100 user units across, gives 2 units.
                width = (p[1][0] - p[0][0]) * s.fontMillimetres / PageSizeWords(m.pageSize).width;
            } else {
                std::array<std::int32_t, 1> ints{};
                std::array<float, 1> reals{};
                kernel::DATDEV(ints, 0, reals, 1);
                // A width that is not positive is replaced by 1, which avoids dividing by zero.
                // The factor 0.001 below turns millimetres into metres to match the device width.
                const float deviceWidth = reals[0] > 0.0F ? reals[0] : 1.0F;
                width = (p[1][0] - p[0][0]) * s.fontMillimetres * 0.001F / deviceWidth;
            }
            m.characterWidth = width;
            m.characterHeight = 2.0F * width;
        } else {
            const auto length = [](const std::array<float, 3>& u, const std::array<float, 3>& v) {
                return std::sqrt((v[0] - u[0]) * (v[0] - u[0]) + (v[1] - u[1]) * (v[1] - u[1]) +
                                 (v[2] - u[2]) * (v[2] - u[2]));
            };
            // Width and height follow the device area separately: an area of 100 by 100 with font
            // factor 1 gives characters 1 wide and 2 high.
            m.characterWidth = length(p[0], p[1]) * s.fontFactor * 0.8F / 80.0F;
            m.characterHeight = length(p[1], p[2]) * s.fontFactor * 0.8F / 40.0F;
        }
    } else if (letter != 'R') {
        support::MSGPUT("DWSCHS called with illegal OPTION:");
        support::MSGADD(1, support::TrimBlank(option));
        support::MSGADD(1, "and factor:");
        support::MSGARE(1, factor, "Pretty", 4);
        support::MSGUSE(2);
        return;
    }
    m.characterWidth *= factor;
    m.characterHeight *= factor;
    kernel::CSIZES(m.characterWidth, m.characterHeight);
}

}  // namespace kalbro::graphics::drawing
