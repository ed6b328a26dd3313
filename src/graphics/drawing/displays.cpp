// The display table: creating, initialising, selecting and drawing named displays, their windows
// and viewports, and the fitting of a window to a viewport.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// The same numbers read by rows or by columns, so it suits either matrix layout.
constexpr std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The lookup with the messages every display routine gives: illegal type, unknown name.
bool Lookup(std::string_view routine, std::string_view type, std::string_view name, std::int32_t& typeNumber,
            std::int32_t& slot, std::int32_t& status) {
    // FindDisplay's status 4 means an illegal type and 2 an unknown name. On false, the status is
    // left for the caller to hand back; on true, typeNumber and slot can go to DisplayAt.
    FindDisplay(type, name, typeNumber, slot, status);
    if (status == 4) {
        support::MSGPUT("ERROR: " + std::string(routine) + " called with illegal display type:");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGUSE(2);
        return false;
    }
    if (status == 2) {
        support::MSGPUT("There is no");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "display with name:");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGPUT("Please call DWNDIS before " + std::string(routine) + ".");
        support::MSGUSE(2);
        return false;
    }
    return true;
}

// `drawing` holds the type number of the open display, 0 when none is open. The open display is
// also the selected one, so comparing the selection is enough.
bool IsBeingDrawn(std::int32_t type, std::int32_t slot) {
    const DrawingState& m = Module();
    return m.drawing > 0 && m.selectedType == type && m.selectedSlot == slot;
}

// Orders each pair low, high; a pair with equal ends is widened to v +- h, h half the largest
// extent of the other pairs (0.5 when every pair is flat), so that a one-point model or a graph
// of equal values still gets a window that can be drawn.
std::array<float, 6> OrderedWindow(std::span<const float, 6> w) {
    std::array<float, 6> r{};
    for (int p = 0; p < 3; ++p) {
        r[2 * p] = std::min(w[2 * p], w[2 * p + 1]);
        r[2 * p + 1] = std::max(w[2 * p], w[2 * p + 1]);
    }
    // The largest extent is taken before any pair is widened, so all flat pairs get the same h.
    // For {5, 5, 0, 4, 3, 1} the extents are 0, 4 and 2, h is 2, and x becomes 3 to 7 while z is
    // merely swapped to 1, 3.
    float largest = 0.0F;
    for (int p = 0; p < 3; ++p) largest = std::max(largest, r[2 * p + 1] - r[2 * p]);
    const float h = largest > 0.0F ? 0.5F * largest : 0.5F;
    for (int p = 0; p < 3; ++p) {
        if (r[2 * p + 1] - r[2 * p] > 0.0F) continue;
        const float v = r[2 * p];
        r[2 * p] = v - h;
        r[2 * p + 1] = v + h;
    }
    return r;
}

std::array<float, 3> Middle(const std::array<float, 6>& w) {
    return {0.5F * (w[0] + w[1]), 0.5F * (w[2] + w[3]), 0.5F * (w[4] + w[5])};
}

// Replaces the view centre accumulator by one point. DWWCTR takes its count by reference and its
// coordinates as writable spans, hence the local copies.
void SetCentre(const std::array<float, 3>& c) {
    std::array<float, 1> x{c[0]}, y{c[1]}, z{c[2]};
    std::int32_t n = 1;
    DWWCTR("SET", n, x, y, z);
}

// Margin scale of a display: the reserved graph display uses the whole page.
std::array<float, 2> MarginScale(std::int32_t type, std::int32_t slot) {
    const DrawingState& m = Module();
    if (type == kGraphType && slot == m.reservedSlot) return {1.0F, 1.0F};
    return {m.marginX, m.marginY};
}

}  // namespace

// Creates a display by taking the next slot of its type, storing the name and leaving the defaults
// to DWIDIS. Here an unknown name (status 2) is the good case, so FindDisplay is called directly
// instead of Lookup, which would report it as an error.
void DWNDIS(std::string_view type, std::string_view name, std::int32_t& status) {
    std::int32_t t = 0;
    std::int32_t slot = 0;
    FindDisplay(type, name, t, slot, status);
    if (status == 4) {
        support::MSGPUT("ERROR: DWNDIS called with illegal display type:");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGUSE(2);
        return;
    }
    if (status == 0) {
        support::MSGPUT("Cannot initialize new");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "display with name:");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGPUT("There is another display with the same name.");
        support::MSGUSE(2);
        status = 6;
        return;
    }
    DrawingState& m = Module();
    // A reference, so that the increment below advances the table itself. The limit is inclusive:
    // with a limit of 5, slot 5 is still given out and a counter of 6 is refused.
    std::int32_t& next = m.nextFree[static_cast<std::size_t>(t)];
    if (next > kDisplaySlotLimit[static_cast<std::size_t>(t)]) {
        support::MSGPUT("No more");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "displays available.");
        support::MSGADD(1, "Cannot initialize new display.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    slot = next++;
    Display& d = DisplayAt(t, slot);
    // Clears whatever the slot held before, including fields that DWIDIS does not set.
    d = Display{};
    // The name has to be stored before DWIDIS is called, because DWIDIS finds the display by name.
    // It is cut or blank-padded to exactly kDisplayNameLength characters.
    d.name =
        support::PadBlank(name.substr(0, std::min<std::size_t>(name.size(), kDisplayNameLength)), kDisplayNameLength);
    // DWIDIS may select this display through DWSDIS, which loads the matrix into the kernel before
    // DWIDIS computes the real one, so it must already be valid.
    d.viewMatrix = kIdentity;
    DWIDIS(type, name, status);
}

// Resets a display's window, view and styles. The view matrix is built in the kernel's current
// transformation, so the display is made the selected one for a while and the earlier selection is
// put back at the end.
void DWIDIS(std::string_view type, std::string_view name, std::int32_t& status) {
    std::int32_t t = 0;
    std::int32_t slot = 0;
    if (!Lookup("DWIDIS", type, name, t, slot, status)) return;
    DrawingState& m = Module();
    // Resetting the display that is itself being drawn is allowed; any other would need a change
    // of selection, which DWSDIS refuses during drawing.
    if (m.drawing > 0 && !IsBeingDrawn(t, slot)) {
        IssueLines(
            {"Programming error using Plotra routine DWIDIS", "Cannot initialize a display while it is being drawn"},
            2);
        status = 3;
        return;
    }
    status = 0;
    Display& d = DisplayAt(t, slot);
    d.viewport = {0, 1, 0, 1};
    // Graphs start with the unit box, centred at 0.5; 2D and 3D displays with a box centred at the
    // origin.
    d.frame = t == kGraphType ? std::array<float, 6>{0, 1, 0, 1, 0, 1} : std::array<float, 6>{-1, 1, -1, 1, -1, 1};
    d.temporary = d.frame;
    d.centre = Middle(d.frame);
    SetCentre(d.centre);

    const std::int32_t type0 = m.selectedType;
    const std::int32_t slot0 = m.selectedSlot;
    const bool other = type0 > 0 && (type0 != t || slot0 != slot);
    // When a different display is selected, the switch goes through DWSDIS, which first saves that
    // display's view matrix; otherwise the reset below would lose it. With no selection, or this
    // display already selected, setting the two numbers is enough.
    if (other) {
        std::int32_t st = 0;
        DWSDIS(type, name, st);
    } else {
        m.selectedType = t;
        m.selectedSlot = slot;
    }
    // Start from the identity so that nothing of the former view remains; a graph is then turned
    // to look along z. SAVTRN must come last, as it stores the result in the display.
    kernel::IDEN();
    if (t == kGraphType) DWSPOS(2, 0.0F, 0.0F, 1.0F);
    kernel::SAVTRN(d.viewMatrix);

    d.lineCode = 1;
    d.edgeCode = 1;
    d.characterFactor = 1.0F;
    d.font = 0;
    d.polygonText = support::PadBlank("", 40);
    // -1 marks a colour as "DEFAULT", as DWOCOL reports it.
    d.colours.fill(-1);
    d.edgeColours.fill(-1);
    m.primitiveMap[static_cast<std::size_t>(slot)].fill(0);
    d.shrink = 1.0F;
    d.labelFactor = 1.0F;
    if (t == kGraphType) ResetGraphRecord(slot);

    // Selecting the earlier display again also reloads its matrix, window and viewport into the
    // kernel. A local status is used so that the caller's stays 0. If nothing was selected before,
    // the selection is emptied again; if this display was, it stays selected.
    if (other) {
        std::int32_t st = 0;
        DWSDIS(DisplayTypeName(type0), DisplayAt(type0, slot0).name, st);
    } else if (type0 == 0) {
        m.selectedType = 0;
        m.selectedSlot = 0;
    }
}

// Makes a display current: saves the outgoing view, then loads the new display's matrix, window,
// viewport and centre into the kernel.
void DWSDIS(std::string_view type, std::string_view name, std::int32_t& status) {
    std::int32_t t = 0;
    std::int32_t slot = 0;
    if (!Lookup("DWSDIS", type, name, t, slot, status)) return;
    DrawingState& m = Module();
    if (m.drawing > 0 && !IsBeingDrawn(t, slot)) {
        support::MSGPUT("Another display is currently being drawn.");
        support::MSGPUT("Cannot select");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "display with name:");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGUSE(2);
        status = 3;
        return;
    }
    status = 0;
    // Must run before the selection changes, since the kernel still holds the previous display's
    // view. Selecting the same display twice saves and reloads its matrix, so view changes made in
    // between are kept.
    if (Display* previous = SelectedDisplay()) kernel::SAVTRN(previous->viewMatrix);
    m.selectedType = t;
    m.selectedSlot = slot;
    Display& d = DisplayAt(t, slot);
    kernel::TRAN(d.viewMatrix);
    const auto [fx, fy] = MarginScale(t, slot);
    const std::array<float, 4> scaled{d.viewport[0] * fx, d.viewport[1] * fx, d.viewport[2] * fy, d.viewport[3] * fy};
    // Fits the stored temporary window in place, so the display keeps the adjusted window while
    // `frame` stays as it was set.
    DWWSWI(scaled, d.temporary);
    m.currentWindow = d.temporary;
    const auto& w = m.currentWindow;
    kernel::WINDW3(w[0], w[1], w[2], w[3], w[4], w[5]);
    kernel::WINDW(w[0], w[1], w[2], w[3]);
    kernel::VPORT(scaled[0], scaled[1], scaled[2], scaled[3]);
    SetCentre(d.centre);
    // DWSWIN cannot position the view because its display is not selected, so it leaves this flag.
    // The view is set up here once; clearing the flag lets later selections keep rotations made
    // since.
    if (t != kGraphType && d.positionPending) {
        DWSPOS(2, d.eye[0], d.eye[1], d.eye[2]);
        d.positionPending = false;
    }
}

void DWBDIS(std::string_view type, std::string_view name, std::int32_t& status) {
    // Preset for the two state checks: a drawing must have been begun and no display may be open
    // in it. Lookup and DWSDIS then overwrite it.
    status = 3;
    if (DWWCHK("Drawing", false, true, "DWBDIS") || DWWCHK("Drawing DIS", true, true, "DWBDIS")) return;
    std::int32_t t = 0;
    std::int32_t slot = 0;
    if (!Lookup("DWBDIS", type, name, t, slot, status)) return;
    // Selection comes before `drawing` is set, because afterwards DWSDIS would take this display
    // for one already open.
    DWSDIS(type, name, status);
    if (status != 0) return;
    DrawingState& m = Module();
    m.drawing = t;
    DropKeptLabels();
    m.labelsLeftOut = 0;
    const bool reserved = t == kGraphType && slot == m.reservedSlot;
    // The reserved graph display is drawn with the colour table left by the displays before it;
    // others start from the default table.
    if (!reserved) {
        DWSCTB("Default", 0, {}, {});
        DWWCTB();
    }
    const Display& d = DisplayAt(t, slot);
    const auto [fx, fy] = MarginScale(t, slot);
    const auto& a = m.deviceArea;
    // Maps the viewport fractions into the device area, scaled by the margin. With x area 0 to 1,
    // fx 0.9 and viewport x 0.5 to 1, the result is 0.45 to 0.9. This replaces the viewport DWSDIS
    // gave the kernel, which left the device area out.
    m.currentViewport = {a[0] + fx * (a[1] - a[0]) * d.viewport[0], a[0] + fx * (a[1] - a[0]) * d.viewport[1],
                         a[2] + fy * (a[3] - a[2]) * d.viewport[2], a[2] + fy * (a[3] - a[2]) * d.viewport[3]};
    const auto& v = m.currentViewport;
    kernel::VPORT(v[0], v[1], v[2], v[3]);
    kernel::BGNPIC(1);
    std::int32_t n = 0;
    std::array<float, 1> none{};
    // Empties the accumulator, so that the centre and frame read back in DWEDIS belong to this
    // picture alone.
    DWWCTR("RESET", n, none, none, none);
    kernel::COTIND(1);  // the frame colour: the foreground
    // The character size applies to the display being drawn, so it is set after `drawing`.
    DWSCHS("ABSOLUTE", d.characterFactor);
}

// Finishes the open display: draws what must lie on top, reads back centre, extent and view matrix
// into the display, then closes the picture and gives the kernel the whole device area again.
void DWEDIS(std::int32_t& status) {
    DrawingState& m = Module();
    if (DWWCHK("Drawing DIS", false, true, "DWEDIS")) {
        status = 1;
        return;
    }
    status = 0;
    Display* d = SelectedDisplay();
    if (d == nullptr) {
        m.drawing = 0;
        return;
    }
    // Labels still kept (a model drawn without the depth store) come over the model drawn.
    DrawKeptLabels();
    const auto& v = m.currentViewport;
    if (m.drawing != kGraphType) {
        // The cross sits 5% in from the lower left corner with an arm of 3% of the width. For a
        // viewport of 0 to 1 by 0 to 0.5 that is the point (0.05, 0.025) and an arm of 0.03.
        const float w = v[1] - v[0];
        const float h = v[3] - v[2];
        DrawAxisCross(v[0] + 0.05F * w, v[2] + 0.05F * h, 0.03F * w);
    }
    // Two elements each, because "FRAME" returns a low and a high value per axis; "CENTER" fills
    // just the first.
    std::array<float, 2> x{}, y{}, z{};
    std::int32_t flag = 0;
    DWWCTR("CENTER", flag, x, y, z);
    d->centre = {x[0], y[0], z[0]};
    DWWCTR("FRAME", flag, x, y, z);
    // The extent drawn becomes the frame, while the temporary window, the one DWSDIS uses, is left
    // unchanged.
    d->frame = {x[0], x[1], y[0], y[1], z[0], z[1]};
    kernel::SAVTRN(d->viewMatrix);
    kernel::ENDPIC();
    m.drawing = 0;
    m.currentViewport = m.deviceArea;
    const auto& a = m.deviceArea;
    kernel::VPORT(a[0], a[1], a[2], a[3]);
}

void DWSWIN(std::string_view type, std::string_view name, std::span<const float, 6> window, std::int32_t& status) {
    std::int32_t t = 0;
    std::int32_t slot = 0;
    if (!Lookup("DWSWIN", type, name, t, slot, status)) return;
    DrawingState& m = Module();
    // The selected display's window is already loaded in the kernel, so it is refused here even
    // when nothing is being drawn; DWWIND is the way to change it.
    if (m.selectedType == t && m.selectedSlot == slot) {
        support::MSGPUT("Illegal attempt to change the window of");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "display with ID");
        support::MSGAIN(1, slot);
        support::MSGPUT(". The window cannot be changed while the");
        support::MSGADD(1, "display is selected or being drawn.");
        support::MSGUSE(2);
        status = 3;
        return;
    }
    status = 0;
    Display& d = DisplayAt(t, slot);
    d.frame = OrderedWindow(window);
    d.temporary = d.frame;
    d.centre = Middle(d.frame);
    // A graph keeps the view direction DWIDIS gave it; 2D and 3D displays are positioned again at
    // their next selection.
    if (t != kGraphType) d.positionPending = true;
}

void DWSVPT(std::string_view type, std::string_view name, std::span<const float, 4> viewport, std::int32_t& status) {
    std::int32_t t = 0;
    std::int32_t slot = 0;
    if (!Lookup("DWSVPT", type, name, t, slot, status)) return;
    // Unlike the window, the viewport of a selected display may change as long as it is not being
    // drawn. The kernel is not told here; the new values count from the next DWSDIS, which DWBDIS
    // also calls.
    if (IsBeingDrawn(t, slot)) {
        support::MSGPUT("Illegal attempt to change the viewport of");
        support::MSGADD(1, support::TrimBlank(type));
        support::MSGADD(1, "display with name:");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGPUT(". The viewport cannot be changed while the");
        support::MSGADD(1, "display is being drawn.");
        support::MSGUSE(2);
        status = 3;
        return;
    }
    // A flat viewport (Ylo = Yhi) would stop the program at the next selection: refused as X is.
    if (viewport[0] >= viewport[1] || viewport[2] >= viewport[3]) {
        support::MSGPUT("Attempt to set viewport with illegal");
        support::MSGADD(1, "coordinates:");
        constexpr std::array<std::string_view, 4> kLines = {
            "   VPT(1) = Xlo =", "   VPT(2) = Xhi =", "   VPT(3) = Ylo =", "   VPT(4) = Yhi ="};
        for (std::size_t i = 0; i < 4; ++i) {
            support::MSGPUT(kLines[i]);
            support::MSGARE(1, viewport[i], "Pretty", 4);
        }
        support::MSGUSE(2);
        status = 5;
        return;
    }
    status = 0;
    Display& d = DisplayAt(t, slot);
    std::copy(viewport.begin(), viewport.end(), d.viewport.begin());
}

void DWWIND(std::string_view option, std::span<float, 6> window) {
    // The answer is the position in this list counted from 1, so 1 and 3 are the puts and 2 and 4
    // the gets.
    const int found = support::TXABBR(option,
                                      {support::PadBlank("PUTframe", 12), support::PadBlank("GETframe", 12),
                                       support::PadBlank("PUTtemp", 12), support::PadBlank("GETtemp", 12)},
                                      4);
    const bool put = found == 1 || found == 3;
    // Gets are allowed during drawing; just the puts are refused.
    if (put && DWWCHK("Drawing DIS", true, true, "DWWIND")) {
        IssueLines({"The window of a display cannot be changed while it", "is being drawn."}, 2);
        return;
    }
    // Guarantees a selected display, so the pointer below can be dereferenced.
    if (DWWCHK("Selected DIS", false, true, "DWWIND")) return;
    Display& d = *SelectedDisplay();
    switch (found) {
        case 1:
            // Putting the frame also resets the temporary window; putting the temporary window
            // leaves the frame alone. Neither reaches the kernel before the next selection.
            d.frame = OrderedWindow(window);
            d.temporary = d.frame;
            break;
        case 2:
            std::copy(d.frame.begin(), d.frame.end(), window.begin());
            break;
        case 3:
            d.temporary = OrderedWindow(window);
            break;
        case 4:
            std::copy(d.temporary.begin(), d.temporary.end(), window.begin());
            break;
        default:
            support::MSGPUT("Programming error detected in DWWIND.");
            support::MSGPUT("Action code unknown : $$$$$$$$$$$$$$");
            support::MSGITX(option);
            support::MSGUSE(2);
    }
}

void DWWSWI(std::span<const float, 4> viewport, std::span<float, 6> window) {
    const float vw = viewport[1] - viewport[0];
    const float vh = viewport[3] - viewport[2];
    const float ww = window[1] - window[0];
    const float wh = window[3] - window[2];
    const float wd = window[5] - window[4];
    // The extents are divisors below, so zero or negative ones must stop here.
    if (vw <= 0.0F || vh <= 0.0F || ww <= 0.0F || wh <= 0.0F || wd <= 0.0F) {
        support::MSGPUT("DWWSWI called with illegal window or viewport");
        support::MSGPUT("         Window       Viewport");
        constexpr std::array<std::string_view, 4> kRows = {" Xlo", " Xup", " Ylo", " Yup"};
        for (std::size_t i = 0; i < 4; ++i) {
            support::MSGPUT(std::string(kRows[i]) + "   $$$$$$G$$$$  $$$$$$G$$$$");
            support::MSGIRE(window[i]);
            support::MSGIRE(viewport[i]);
        }
        support::MSGPUT(" Zlo   $$$$$$G$$$$");
        support::MSGIRE(window[4]);
        support::MSGPUT(" Zup   $$$$$$G$$$$");
        support::MSGIRE(window[5]);
        support::MSGSYS("DWWSWI");
    }
    // Viewport units per window unit in x and y. The smaller scale wins and the other direction is
    // widened about its middle, so nothing in x or y is cut off.
    const float rx = vw / ww;
    const float ry = vh / wh;
    // The tolerance leaves a window that already fits untouched, so selecting a display repeatedly
    // does not make it creep by rounding.
    if (ry > rx + 0.001F) {
        // Viewport 0.8 by 1 with a window of -1 to 1 in x, y and z: rx is 0.4, ry 0.5, d is (2.5 -
        // 2) / 2 = 0.25, and y becomes -1.25 to 1.25, a scale of 0.4 as in x.
        const float d = (vh / rx - wh) / 2.0F;
        window[2] -= d;
        window[3] += d;
        // The depth is set to 1 / scale about its middle whatever it was, so e is negative for a
        // deep window: at scale 0.4 a depth of 10 becomes 2.5.
        const float e = (1.0F / rx - wd) / 2.0F;
        window[4] -= e;
        window[5] += e;
    } else if (rx > ry + 0.001F) {
        const float d = (vw / ry - ww) / 2.0F;
        window[0] -= d;
        window[1] += d;
        const float e = (1.0F / ry - wd) / 2.0F;
        window[4] -= e;
        window[5] += e;
    }
}

}  // namespace kalbro::graphics::drawing
