/*
 * Turns one dialog action text into a change of the display drawn last. KBVIEW refuses early when
 * there is nothing to draw, finds the operation in a fixed table, gathers its numbers from dialog
 * fields or screen picks, calls the drawing library and finally has KBDISP draw again. The values
 * typed last live in one static table, which an "+Acc" action updates and an "+Upd" action copies
 * back into the dialog fields.
 */
#include "application/display/view_command.h"

#include <string>
#include <string_view>

#include "application/display/display_command.h"
#include "application/shell/settings/command_start.h"
#include "database/settings_store.h"
#include "graphics/drawing/drawing.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace dw = kalbro::graphics::drawing;

// Stands for a parameter that is a point marked on the screen, so it yields two coordinates and is
// never looked up as a dialog field.
constexpr std::string_view kPick = "*pick";
constexpr std::int32_t kDummyDevice = 1;
constexpr std::string_view kNone = "-none";

// The field names differ by dialog: graphics is used for a "ViG" action and line for "ViL". Only
// the first `parameters` entries of a row are gathered.
struct Operation {
    std::string_view name;
    int parameters;
    std::array<std::string_view, 3> graphics, line;
    std::array<float, 3> initial;
};

// Row order is part of the logic: row index plus 1 is the case number in KBVIEW's switch, and the
// row index also addresses ViewValues. A row moved or inserted here needs the switch and the 14
// rows of ViewValues changed with it.
constexpr Operation kOperations[] = {
    {"Zom+In", 2, {kPick, kPick, kNone}, {kPick, kPick, kNone}, {0.0f, 0.0f, 0.0f}},
    {"Zom+Out", 2, {kPick, kPick, kNone}, {kPick, kPick, kNone}, {0.0f, 0.0f, 0.0f}},
    {"Fra", 0, {kNone, kNone, kNone}, {kNone, kNone, kNone}, {0.0f, 0.0f, 0.0f}},
    {"Pan", 2, {kPick, kPick, kNone}, {kPick, kPick, kNone}, {0.0f, 0.0f, 0.0f}},
    {"Rot+Up", 1, {"AngleUD", kNone, kNone}, {"AngleU", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Dwn", 1, {"AngleUD", kNone, kNone}, {"AngleD", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Lft", 1, {"AngleLR", kNone, kNone}, {"AngleL", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Rgt", 1, {"AngleLR", kNone, kNone}, {"AngleR", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Clk", 1, {"AngleC", kNone, kNone}, {"AngleC", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Xax", 1, {"AngleX", kNone, kNone}, {"AngleX", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Yax", 1, {"AngleY", kNone, kNone}, {"AngleY", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+Zax", 1, {"AngleZ", kNone, kNone}, {"AngleZ", kNone, kNone}, {10.0f, 0.0f, 0.0f}},
    {"Rot+To", 3, {"AngleTX", "AngleTY", "AngleTZ"}, {"AngleTX", "AngleTY", "AngleTZ"}, {-20.0f, -20.0f, 0.0f}},
    {"Pos", 3, {"Xpos", "Ypos", "Zpos"}, {"Xpos", "Ypos", "Zpos"}, {1.0f, 1.0f, 1.0f}},
};

// Runs over the 14 rows of ViewValues, so the table must have at least that many.
ViewValues Initial() {
    ViewValues v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = kOperations[i].initial;
    return v;
}

void NotRecognised(std::string_view action, int& status) {
    support::MSGPUT("Error detected in KBVIEW");
    support::MSGPUT("Action code not recognized: $$$$$$$$$$$$$$$$");
    support::MSGITX(action);
    support::MSGUSE(2);
    status = 1;
}

void ActionCodeLine(std::string_view action) {
    support::MSGPUT("Action code = $$$$$$$$$$$$$$$$$$$$$$");
    support::MSGITX(action);
}

}  // namespace

// Built from the table on first use and then kept for the program run; callers get a reference and
// change the shared values directly.
ViewValues& TheViewValues() {
    static ViewValues values = Initial();
    return values;
}

void ResetViewValues() { TheViewValues() = Initial(); }

void KBVIEW(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    if (!SuperelementDirectoryOpen()) {
        support::MSGPUT("WARNING - The database containing the VQN file");
        support::MSGPUT("data has not been opened. Use commands");
        support::MSGPUT("FILE OPEN and FILE TRANSFER to read .VQN file.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    if (NoSuperelementToDraw()) {
        status = 1;
        return;
    }
    int st = 0;
    // TXABBR gives the place in the list, so 1 is the graphics dialog and 2 the line dialog;
    // anything lower is no match.
    const int dialog = support::TXABBR(std::string_view(action).substr(0, 3), {"ViG", "ViL"}, 2);
    if (dialog < 1) return NotRecognised(action, status);
    const bool graphics = dialog == 1;
    ViewValues& remembered = TheViewValues();
    // An update only fills the dialog and leaves the view as it is. Rows are written in table
    // order, so where two share a field, such as "AngleUD" of Rot+Up and Rot+Dwn, the later row's
    // value is the one written last.
    if (action.find("+Upd") != std::string::npos) {
        for (std::size_t op = 0; op < std::size(kOperations); ++op) {
            const Operation& o = kOperations[op];
            const auto& idents = graphics ? o.graphics : o.line;
            for (std::size_t p = 0; p < 3; ++p) {
                if (idents[p] == kPick || idents[p] == kNone) continue;
                ui::XSPREA(idents[p], remembered[op][p], st);
            }
        }
        return;
    }
    const std::size_t accept = action.find("+Acc");
    if (accept == std::string::npos || action.size() < 5) return NotRecognised(action, status);
    // The name lies between index 4 and "+Acc". For "ViG-Rot+Up+Acc" the suffix is found at 10, so
    // 6 characters are taken, "Rot+Up". A suffix at index 4 or before leaves an empty name, which
    // is refused below.
    const std::string name = action.substr(4, accept > 4 ? accept - 4 : 0);
    std::array<std::string_view, std::size(kOperations)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kOperations[i].name;
    const int number = name.empty() ? 0 : support::TXABBR(name, std::span<const std::string_view>(names), 14);
    if (number < 1) return NotRecognised(action, status);
    // A view change works on the display drawn last: before any display there is none to change,
    // and nothing is drawn.
    if (dw::DWWCHK("Selected DIS", false, false, " ")) {
        support::MSGPUT("No display to change: give DISPLAY first.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::size_t op = static_cast<std::size_t>(number - 1);
    const Operation& o = kOperations[op];
    const auto& idents = graphics ? o.graphics : o.line;
    std::array<float, 3> values{};
    int picks = 0;
    for (int p = 0; p < o.parameters; ++p) {
        const std::string_view ident = idents[static_cast<std::size_t>(p)];
        if (ident == kPick) {
            ++picks;
        } else if (ident == kNone) {
            // Reached only if a table row claims more parameters than it names fields for.
            support::MSGPUT("Programming error in KBVIEW");
            support::MSGPUT("Parameter no. $$ is \"-none\".");
            support::MSGIIN(p + 1);
            ActionCodeLine(action);
            support::MSGUSE(1);
            status = 1;
            return;
        } else {
            float v = 0.0f;
            int rs = 0;
            ui::XSGREA(ident, v, rs);
            // A value read without error is used now and also remembered, so that the dialog can
            // show it at the next update.
            if (rs == 0) {
                values[static_cast<std::size_t>(p)] = v;
                remembered[op][static_cast<std::size_t>(p)] = v;
            }
        }
    }
    // Point k takes elements 2(k-1) and 2(k-1)+1, so the second point is in 2 and 3. Two picks,
    // the most a row asks for, fill the array.
    std::array<float, 4> points{};
    for (int k = 1; k <= picks; ++k) {
        support::MSGPUT("Mark point $ of $ within graphics display.");
        support::MSGIIN(k);
        support::MSGIIN(picks);
        support::MSGUSE(0);
        // ps starts as cancelled, so skipping the pick on the dummy device leads straight to the
        // cancel branch.
        std::int32_t identity = 0, ps = -1;
        float x = 0.0f, y = 0.0f;
        // The display device DUMMY has no screen to point at: its pick is cancelled at once (the
        // kernel's wait on it would find no tool and stop the program).
        std::int32_t device = 0;
        database::DAGEIC("DISP DEVICE", device);
        if (device != kDummyDevice) dw::DWGPCK("None", identity, x, y, ps);
        if (ps == -1) {
            support::MSGPUT("Command cancelled within pick sequence.");
            ActionCodeLine(action);
            support::MSGUSE(1);
            status = 1;
            return;
        }
        points[static_cast<std::size_t>(2 * (k - 1))] = x;
        points[static_cast<std::size_t>(2 * (k - 1) + 1)] = y;
    }
    switch (number) {
        case 1:
        case 2:
            dw::DWWZOM(number, points[0], points[1], points[2], points[3]);
            break;
        case 3:
            dw::DWWFRA();
            break;
        case 4:
            dw::DWWPAN(points[0], points[1], points[2], points[3]);
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            // Cases 5 to 9 become rotation codes 4 to 8 and cases 10 to 12 become 1 to 3: Rot+Up
            // (5) passes 4, Rot+Xax (10) passes 1.
            dw::DWSROT(number - 1, values[0]);
            break;
        case 10:
        case 11:
        case 12:
            dw::DWSROT(number - 9, values[0]);
            break;
        case 13:
            dw::DWSPOS(1, values[0], values[1], values[2]);
            break;
        default:
            dw::DWSPOS(2, values[0], values[1], values[2]);
            break;
    }
    // KBDISP takes a modifiable text, hence a local string rather than a literal.
    std::string refresh = support::PadBlank("Refresh", 40);
    int redraw = 0;
    KBDISP(refresh, redraw);
    // A redraw that failed fails the view change.
    if (redraw != 0) status = 1;
}

}  // namespace kalbro::application
