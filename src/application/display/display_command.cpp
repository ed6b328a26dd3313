/*
 * Turns an action text into a picture of the model: KBDISP sorts the text into replot, dialog step
 * or new display, and Draw makes the picture. The choices live in one ResultDisplayState, filled
 * from the dialogs by a new display and read back by a refresh or plot, which needs no dialog
 * input. A Request records what one call has opened or switched, and each way out of KBDISP passes
 * it to EndRequest to be undone. Legend lines gather in the state while drawing and are written
 * last. A new display is also kept as one line of text in the model.
 */
#include "application/display/display_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "application/display/results_gathering.h"
#include "application/display/stress_transfer_display.h"
#include "application/prints/print_records.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/display_command.h"
#include "fatigue/results/application_state.h"
#include "frame/display_shape.h"
#include "frame/element_display.h"
#include "graphics/drawing/drawing.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace dw = graphics::drawing;

// DWNDIS and DWSWIN set the display up under this name and DWBDIS opens it later, so the calls
// must use the same one.
constexpr std::string_view kDisplayName = "KBDISP";
constexpr std::size_t kLegendWidth = 40;
constexpr std::size_t kLongLegendWidth = 64;  // the verdict lines and the count of labels left out

// The display texts by kind (1..8).
constexpr std::string_view kDisplayTexts[] = {"Dis+Sup+Acc", "Dis+Mem+Acc", "Dis+Jnt+Acc", "Dis+Ccr+Acc",
                                              "Dis+Fcr+Acc", "Dis+Str",     "Dis+Shp+Acc", "Dis+Dia+Acc"};

// `dialog` is the text compared with the dialog's choice, `internal` the name shown in the legend,
// and `code` the number handed to KBPCCR and kept in the model.
struct Parameter {
    std::string_view dialog, internal;
    std::int32_t code;
};
// Rows that share a code must share the internal name, as the two with code 1 do: TakeFromModel
// has only the code and stops at the first row that fits.
constexpr Parameter kParameters[] = {
    {"Max Usage Factor", "USFmax", 0},
    {"Usage Factor", "Usage", 1},
    {"Accumulated Damage", "Usage", 1},
    {"Fatigue Life", "Life", 2},
    {"Cycles", "Cycles", 17},
    {"Weibull Scale q", "WeibScA", 12},
    {"Weibull Shape h", "WeibShB", 13},
    {"Weibull N", "WeibullN", 14},
    {"Thickness Correction", "ThiCor", 15},
    {"Axial Stress K-factor", "Axial-K", 6},
    {"Bending Stress K-factor", "Bending-K", 7},
    {"Shear Stress K-factor", "Shear-K", 8},
};

// One request of the command: what has been begun and where it draws.
struct Request {
    std::string action;
    bool plot = false;
    // Set after DWBDRW and DWBDIS have each returned status 0, so that EndRequest ends just what
    // was opened.
    bool drawingBegun = false, displayBegun = false;
    // Stays false when a plot ends before Draw has written DISP DESTINA; EndRequest then has
    // nothing to put back.
    bool destinationSwitched = false;
    // Set when another display's replot does the work. EndRequest then does not write KALBRO as
    // the origin, which would send the next refresh to this command instead.
    bool handedOn = false;
    std::int32_t savedDestination = 1, destination = 1;
};

std::string Setting(std::string_view key, std::size_t length) { return prints::TextSetting(key, length); }

// Only the first letter counts, H or O, and it is case-sensitive. An empty text means not hidden.
bool Hidden(const ResultDisplayState& s) {
    return !s.presentation.empty() && (s.presentation.front() == 'H' || s.presentation.front() == 'O');
}

void Legend(ResultDisplayState& s, std::int32_t line, std::string_view text, std::size_t width = kLegendWidth) {
    if (line < 1 || static_cast<std::size_t>(line) > s.legend.size()) return;
    s.legend[static_cast<std::size_t>(line - 1)] =
        support::PadBlank(text.substr(0, std::min(text.size(), width)), width);
    s.legendLines = line;
}

// The number is stripped of its blanks so that it can stand inside a sentence, as in the range
// text of VerdictLegend.
std::string LegendValue(float value) {
    std::string field(40, ' ');
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 3, field, 40, used);
    return std::string(support::TrimBlank(field));
}

void ActionCodeLine(const Request& r) {
    support::MSGPUT("KBDISP: Action code =");
    support::MSGADD(1, r.action);
}

// The code goes only into the message; the request's own status becomes 1 whatever the routine
// returned.
void ReportFailure(const Request& r, std::string_view routine, std::int32_t code, int& status) {
    support::MSGPUT("KBDISP: Error returned from");
    support::MSGADD(1, routine);
    support::MSGPUT("= $$");
    support::MSGIIN(code);
    ActionCodeLine(r);
    support::MSGUSE(2);
    status = 1;
}

// The end step of every request.
void EndRequest(const Request& r) {
    std::int32_t st = 0;
    // The display was begun inside the drawing, so it is ended first.
    if (r.displayBegun) dw::DWEDIS(st);
    if (r.drawingBegun) dw::DWEDRW(st);
    if (r.plot) {
        if (r.destinationSwitched) {
            database::DACHIC("DISP DESTINA", r.savedDestination);
            // The device is set again only if the destination really changed: saved 1 and used 2
            // resets it, saved 2 and used 2 does not.
            if (r.savedDestination != r.destination) {
                std::int32_t device = 0;
                database::DAGEIC("DISP DEVICE", device);
                dw::DWSDEV(device, st);
            }
        }
    } else if (!r.handedOn) {
        // A later refresh or plot reads this to choose whose replot to call. A plot does not
        // change it.
        database::DACHTC("DISPLAY ORIGIN", support::PadBlank("KALBRO", 20));
    }
}

// The lead is cut to the text's length at most, so a text shorter than `lead` simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

// The replot of a response-statistics graph by name: the texts its plot routine accepts.
void ResponseStatisticsReplot(const Request& r, int& status) {
    // Whatever follows the lead is dropped: a text beginning with Fil+Plo becomes Fil+Plo+Acc,
    // another plot Plo+Acc, and the refresh forms Dis+Ref+Acc.
    std::string text = r.plot ? (StartsWith(r.action, "Fil+Plo") ? "Fil+Plo+Acc" : "Plo+Acc") : "Dis+Ref+Acc";
    text = support::PadBlank(text, 40);
    int st = 0;
    ui::DPCALS("TVPLOT", text, st);
    status = st;
}

// The inputs of a new fatigue-results display from the dialog. False: the request has failed
// (reported).
bool TakeFatigueInputs(ResultDisplayState& s, const Request& r, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("RunNam", name, st);
    if (st != 0 || support::TrimBlank(name).empty()) {
        support::MSGPUT("Blank Run Name specified");
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    // Eight characters, right-justified, is the form FindKey is given in FatigueRunChecks;
    // TakeFromModel rebuilds the name in the same way.
    s.runName = support::RightJustified(support::TrimBlank(name), 8);
    fatigue::TheApplicationState().currentRunName = s.runName;
    std::string parameter(30, ' ');
    ui::XSGALT("ParNam", parameter, st);
    if (st != 0) {
        ReportFailure(r, "XSGALT", st, status);
        return false;
    }
    // These defaults hold when the dialog's text fits no row of the table: the display then goes
    // on with the maximum usage factor after a message.
    s.parameterName = "USFmax";
    s.parameterCode = 0;
    s.positionCode = 0;
    const std::string_view given = support::TrimBlank(parameter);
    bool known = false;
    for (const Parameter& p : kParameters) {
        if (given != p.dialog) continue;
        s.parameterName = std::string(p.internal);
        s.parameterCode = p.code;
        // Code 0 goes with position 0 and the other codes with -2. TakeFromModel repeats this rule
        // because the position is not kept in the model.
        s.positionCode = p.code == 0 ? 0 : -2;
        known = true;
        break;
    }
    if (!known) {
        support::MSGPUT("Given parameter is not implemented.");
        support::MSGPUT("Given parameter $$$$$$$$$$$$$$$$$$$$ is ignored.");
        support::MSGITX(given);
        support::MSGUSE(1);
    }
    std::string range(8, ' ');
    s.rangeText = support::PadBlank("ABOVE", 8);
    ui::XSGALT("Range", range, st);
    if (st == 0) s.rangeText = range;
    // The tests below are case-sensitive and use the dialog's spelling. The capitals put in
    // rangeText beforehand stay when the read fails, match none of them and so lead to the last
    // branch.
    const std::string_view kind = support::TrimBlank(s.rangeText);
    if (kind == "Above") {
        s.rangeKind = "ABOVE   ";
        ui::XSGREA("Above", s.lower, st);
    } else if (kind == "Below") {
        s.rangeKind = "BELOW   ";
        // A one-sided range has its limit in `lower`, also for Below; `upper` is read from the
        // dialog only for Between.
        ui::XSGREA("Below", s.lower, st);
    } else if (kind == "Between") {
        s.rangeKind = "BETWEEN ";
        ui::XSGREA("Minimum", s.lower, st);
        ui::XSGREA("Maximum", s.upper, st);
    } else {
        s.lower = 1.0f;
        s.upper = 0.0f;
    }
    return true;
}

// Steps before the drawing of a new fatigue display. False: the request ends (status set).
bool FatigueRunChecks(ResultDisplayState& s, const Request& r, int& status) {
    std::int32_t count = 0, st = 0;
    KBNRUN("Exe", count, st);
    if (count <= 0) {
        support::MSGPUT("Display fatigue check results:");
        support::MSGPUT("Run name list is empty");
        support::MSGUSE(2);
        // An empty run list ends the request with a message but not as a failure. As no drawing
        // has begun, KBDISP does not keep this display in the model.
        status = 0;
        return false;
    }
    // The inputs come before the run lookup because the lookup uses the runName stored here.
    if (!TakeFatigueInputs(s, r, status)) return false;
    const prints::FieldRef runNam = prints::Field("RUN.NAM");
    const std::int32_t run = prints::FindKey(runNam, s.runName);
    if (run <= 0) {
        // The run name given does not exist: nothing can be drawn.
        support::MSGPUT("Run name $$$$$$$$ does not exist ");
        support::MSGITX(support::TrimBlank(s.runName));
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    const std::string kind(support::TrimBlank(prints::GetText(prints::Field("RUN.FCP"), run, 15)));
    // Only a run of kind HOTSPOTS depends on this table; with no records in it the request ends
    // with status 0, as for an empty run list.
    if (kind == "HOTSPOTS" && prints::RecordCount(prints::Field("HOT.NME")) == 0) {
        support::MSGPUT("Display of hotspot results for run");
        support::MSGADD(1, support::TrimBlank(s.runName));
        support::MSGADD(0, ": Hotspot table is empty, results can not be");
        support::MSGADD(1, "displayed");
        support::MSGUSE(2);
        status = 0;
        return false;
    }
    return true;
}

}  // namespace

void FatigueLegend(ResultDisplayState& s) {
    Legend(s, 2, "Run      : " + std::string(support::TrimBlank(s.runName)));
    Legend(s, 3, "Parameter: " + std::string(support::TrimBlank(s.parameterName)));
    Legend(s, 4, "Range    : " + std::string(support::TrimBlank(s.rangeText)));
    if (support::TrimBlank(s.rangeKind) != "BETWEEN") {
        Legend(s, 5, "Limit    : " + LegendValue(s.lower));
    } else {
        Legend(s, 5, "Above    : " + LegendValue(s.lower));
        Legend(s, 6, "Below    : " + LegendValue(s.upper));
    }
}

// Appends three lines to the count it finds: after 5 they are 6 to 8, after 6 they are 7 to 9. A
// line for left-out labels then makes 10 at most, within the array's 11.
void VerdictLegend(ResultDisplayState& s, bool styled) {
    std::string range = std::string(support::TrimBlank(s.rangeText));
    if (support::TrimBlank(s.rangeKind) == "BETWEEN")
        range += " " + LegendValue(s.lower) + " and " + LegendValue(s.upper);
    else
        range += " " + LegendValue(s.lower);
    // Code 2 is the Fatigue Life row of kParameters; the other codes get the usage factor wording.
    const std::string fail =
        s.parameterCode == 2 ? "Fail (life at or below the design life)" : "Fail (usage factor 1 or more)";
    std::int32_t line = s.legendLines;
    Legend(s, ++line, std::string(styled ? "Thick    : " : "Red      : ") + fail, kLongLegendWidth);
    Legend(s, ++line, std::string(styled ? "Dashed   : " : "Yellow   : ") + "In range (" + range + ")",
           kLongLegendWidth);
    Legend(s, ++line, std::string(styled ? "Thin     : " : "Green    : ") + "Pass", kLongLegendWidth);
}

// A count of 1 gives "1 label left out", 3 gives "3 labels left out"; zero or less adds no line.
void LabelsLeftOutLegend(ResultDisplayState& s, std::int32_t leftOut) {
    if (leftOut <= 0) return;
    Legend(s, s.legendLines + 1,
           std::to_string(leftOut) + (leftOut == 1 ? " label" : " labels") +
               " left out where they overlap: zoom in to see them",
           kLongLegendWidth);
}

namespace {

// The fatigue results of the last fatigue inputs drawn. Status of the gathering.
std::int32_t DrawFatigueResults(ResultDisplayState& s) {
    // Where the drawing shows no result colours (without colours, or the hidden display's grey
    // table) the edges tell the verdicts by their line style.
    const bool styled = !dw::ColourDrawing() || Hidden(s);
    // Selects the end step that matches the way begun: DWBHID after DWSHID, otherwise the factor
    // put back by DWOSRK.
    bool hiddenOn = false;
    float shrink = 0.95f;
    if (Hidden(s)) {
        std::int32_t st = 0;
        dw::DWSHID("ON", s.resolution, st);
        hiddenOn = true;
    } else {
        dw::DWOSRK("PUT", shrink);
    }
    std::int32_t gathered = 0;
    KBPCCR(s.runName, "Worst", 0, s.positionCode, s.parameterCode, s.elementLabels, s.nodeLabels, 0, s.lower,
           s.rangeKind, s.upper, s.shape, gathered);
    // `gathered` is not tested here: legend and labels are completed even after a nonzero result,
    // which Draw then turns into status 1.
    FatigueLegend(s);
    VerdictLegend(s, styled);
    if (hiddenOn) {
        dw::DWBHID();
    } else {
        // The factor of 0.95 is meant for the KBPCCR call only, so it goes back to 1 before the
        // labels are drawn.
        shrink = 1.0f;
        dw::DWOSRK("PUT", shrink);
    }
    std::int32_t leftOut = 0;
    // The number of labels left out is known only after this call, so its legend line comes last.
    dw::DWDLAB(leftOut);
    LabelsLeftOutLegend(s, leftOut);
    return gathered;
}

// The drawing steps of kinds 1-5, 7 and 8.
void Draw(ResultDisplayState& s, Request& r, bool isNew, int& status) {
    // The checks come before anything is opened or switched, so this return leaves nothing to end.
    // A refresh skips them and draws with the stored inputs.
    if (isNew && s.lastKind == 5 && !FatigueRunChecks(s, r, status)) return;
    if (r.plot) {
        r.destination = 2;
        database::DAGEIC("DISP DESTINA", r.savedDestination);
        // The old value has to be read before this write. The flag is set straight after it, so
        // EndRequest restores the destination on the failure returns below as well.
        database::DACHIC("DISP DESTINA", 2);
        r.destinationSwitched = true;
    }
    std::int32_t st = 0;
    dw::DWRSET(st);
    Legend(s, 1, "Model    : " + Setting("SUPERELEMENT", 80));
    if (s.extentPending) {
        // KBMEXT fills a copy, so a failed scan leaves the last good window in the state.
        std::array<float, 6> window = s.window;
        KBMEXT(window, st);
        if (st == 1) {
            support::MSGPUT("KBDISP: Model does not exist, cannot be displayed.");
            ActionCodeLine(r);
            support::MSGUSE(2);
            status = 1;
            return;
        }
        if (st != 0) {
            // The results file could not be read: there is no model to draw, and the window is
            // taken again at the next display.
            return ReportFailure(r, "KBMEXT", st, status);
        }
        s.window = window;
        // The size is the distance between the first two window values: 10 and 60 give 50. GTCSHP
        // receives it below.
        s.modelSize = std::fabs(s.window[0] - s.window[1]);
        std::int32_t made = 0;
        dw::DWNDIS("3D", kDisplayName, made);
        dw::DWSWIN("3D", kDisplayName, s.window, made);
        s.extentPending = false;
    }
    // A refresh does not come here and draws with the shape held in the state, which at program
    // start is 0 and -1.
    if (isNew) {
        std::int32_t shapeStatus = 0;
        frame::GTCSHP("NONE", " ", "ABSOLUTE", s.modelSize, s.deformationScale, 0.0f, s.interpolation, s.shape, s.scale,
                      shapeStatus);
    }
    dw::DWBDRW(st);
    if (st != 0) return ReportFailure(r, "DWBDRW", st, status);
    r.drawingBegun = true;
    dw::DWBDIS("3D", kDisplayName, st);
    if (st != 0) return ReportFailure(r, "DWBDIS", st, status);
    r.displayBegun = true;
    switch (s.lastKind) {
        case 2:
        case 3:
        case 4:
            return;
        case 5: {
            const std::int32_t gathered = DrawFatigueResults(s);
            // A run that could not be drawn is a failed request; the picture drawn so far is ended.
            if (gathered != 0) status = 1;
            break;
        }
        // Kinds 1, 7 and 8 arrive here and get the same picture of the elements; KBDISP keeps kind
        // 6 away from Draw.
        default: {
            std::int32_t ds = 0;
            frame::DSPHID(s.presentation, s.resolution, s.elementLabels, s.nodeLabels, ds);
            Legend(s, 2, "Finite Elements");
            break;
        }
    }
    // These views point into s.legend, so no legend line may be changed between here and DWDMON.
    // legendLines cannot pass the end of the array because Legend refuses such numbers.
    std::vector<std::string_view> lines;
    for (std::int32_t i = 0; i < s.legendLines; ++i) lines.emplace_back(s.legend[static_cast<std::size_t>(i)]);
    dw::DWDMON(1.0f, 1.0f, s.legendLines, lines, st);
    if (st != 0) ReportFailure(r, "DWDMON", st, status);
}

// The last display of the command kept in the model, so that a later session's Refresh or Plot
// draws it again: kind, run, parameter code, range kind and text, bounds, presentation, labels.
constexpr std::string_view kKeptKey = "RESULT DISPLAY";

// A blank word becomes "-", since sscanf skips blanks and an empty field would shift the ones
// after it. TakeFromModel turns "-" back into blanks.
std::string Word(std::string_view text) {
    const std::string_view t = support::TrimBlank(text);
    return t.empty() ? std::string("-") : std::string(t);
}

// Writes twelve fields in the order in which TakeFromModel scans them, so both formats must change
// together. Run RUN1 with code 2, Below 20, upper limit 0, wireframe, no labels and resolution 1
// gives "5 RUN1 2 BELOW Below 20 0 0 0 0 0 1". Nine digits are enough to bring a float back
// unchanged.
void KeepInModel(const ResultDisplayState& s) {
    char text[200];
    std::snprintf(text, sizeof text, "%d %s %d %s %s %.9g %.9g %d %d %d %d %.9g", static_cast<int>(s.lastKind),
                  Word(s.runName).c_str(), static_cast<int>(s.parameterCode), Word(s.rangeKind).c_str(),
                  Word(s.rangeText).c_str(), static_cast<double>(s.lower), static_cast<double>(s.upper),
                  Hidden(s) ? 1 : 0, s.elementLabels ? 1 : 0, s.materialLabels ? 1 : 0, s.nodeLabels ? 1 : 0,
                  static_cast<double>(s.resolution));
    std::int32_t st = 0;
    database::DADETC(kKeptKey, " ", " ", st);
    database::DACHTC(kKeptKey, text);
}

// The display kept in the model, taken when this session has drawn none yet.
void TakeFromModel(ResultDisplayState& s) {
    // With nothing kept, lastKind stays below 1 and KBDISP ends the request without drawing.
    if (!database::DAEXIS("TC", kKeptKey)) return;
    const std::string text = Setting(kKeptKey, 80);
    int kind = 0, code = 0, hidden = 0, element = 0, material = 0, node = 0;
    char run[16] = {}, rangeKind[16] = {}, rangeText[16] = {};
    float lower = 0.0f, upper = 0.0f, resolution = 1.0f;
    // The width 15 leaves room for the closing null in the 16-character arrays. Values are scanned
    // into locals, so a text that does not yield all twelve leaves the state untouched.
    if (std::sscanf(text.c_str(), "%d %15s %d %15s %15s %g %g %d %d %d %d %g", &kind, run, &code, rangeKind, rangeText,
                    &lower, &upper, &hidden, &element, &material, &node, &resolution) != 12)
        return;
    // Kind 6 is never written by KeepInModel, since KBDISP returns before it; such a kept text is
    // ignored, like one outside 1 to 8.
    if (kind < 1 || kind > 8 || kind == 6) return;
    auto field = [](const char* word, std::size_t length) {
        return support::PadBlank(std::string_view(word) == "-" ? std::string_view() : std::string_view(word), length);
    };
    s.lastKind = kind;
    s.runName = support::RightJustified(support::TrimBlank(field(run, 8)), 8);
    s.parameterCode = code;
    s.positionCode = code == 0 ? 0 : -2;
    // The name is looked up again from the code; a code that is in no row keeps USFmax.
    s.parameterName = "USFmax";
    for (const Parameter& p : kParameters)
        if (p.code == code) {
            s.parameterName = std::string(p.internal);
            break;
        }
    s.rangeKind = field(rangeKind, 8);
    s.rangeText = field(rangeText, 8);
    s.lower = lower;
    s.upper = upper;
    // Only a hidden flag is kept, so the presentation comes back as one of these two texts, both
    // of which Hidden reads correctly by their first letter.
    s.presentation = hidden != 0 ? "Hidden Surface" : "Wireframe";
    s.elementLabels = element != 0;
    s.materialLabels = material != 0;
    s.nodeLabels = node != 0;
    s.resolution = resolution;
    fatigue::TheApplicationState().currentRunName = s.runName;
}

// A label switch of the dialog: its toggle's logical, or a nonzero integer under the ident.
bool Flag(std::string_view ident) {
    bool on = false;
    int st = 0;
    ui::XSGLOG(ident, on, st);
    if (st == 0) return on;
    std::int32_t value = 0;
    ui::XSGINT(ident, value, st);
    // When neither a logical nor an integer can be read, the switch counts as off.
    return st == 0 && value != 0;
}

}  // namespace

ResultDisplayState& TheResultDisplay() {
    static ResultDisplayState state;
    return state;
}

// Assigns to the same object, so references taken earlier stay valid. extentPending becomes true
// again, and the next drawing takes the model window anew.
void ResetResultDisplay() { TheResultDisplay() = ResultDisplayState{}; }

// Only sets a mark; Draw does the scan when a display is next made.
void ResultDisplayExtentPending() { TheResultDisplay().extentPending = true; }

bool NoSuperelementToDraw() {
    std::int32_t saved = 0, ds = 0, superelement = 0;
    database::GETDIR(saved);
    // The current directory must be noted before SETDIR changes it, as this number is the way back
    // after the check.
    database::SETDIR(SuperelementDirectoryOpen() ? 2 : 1, ds);
    environment::EFCKSE(superelement);
    database::SETDIR(saved, ds);
    // EFCKSE fills in a status rather than a superelement number: 0 means there is one to draw.
    return superelement != 0;
}

// The tests run in a fixed order: plot and refresh, then the label and presentation dialogs, then
// the display texts. The dialog and refresh texts also begin with "Dis+", so they are taken out
// before TXABBR compares what is left with the display texts.
void KBDISP(std::span<char> actionText, int& status) {
    status = 0;
    ResultDisplayState& s = TheResultDisplay();
    Request r;
    r.action = std::string(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    const std::string_view a = r.action;
    std::int32_t st = 0;
    // The graphs of the environment and of the response statistics need no superelement: their
    // replots are handed on before the check.
    r.plot = StartsWith(a, "Plo") || StartsWith(a, "Fil+Plo");
    // Dis+Plo counts as a refresh: it does not begin with "Plo", so the destination is not
    // switched for it.
    const bool refresh = !r.plot && (StartsWith(a, "Refresh") || StartsWith(a, "Dis+Ref") || StartsWith(a, "Ref+Acc") ||
                                     StartsWith(a, "Dis+Plo"));
    if (r.plot || refresh) {
        database::DAGEIC("DISP DESTINA", r.savedDestination);
        r.destination = r.savedDestination;
        const std::string origin(support::TrimBlank(Setting("DISPLAY ORIGIN", 20)));
        if (origin == "MORSKA") {
            r.handedOn = true;
            environment::EFCPLO(actionText, status);
            return EndRequest(r);
        }
        if (origin == "TAVLUND FREQ") {
            r.handedOn = true;
            ResponseStatisticsReplot(r, status);
            return EndRequest(r);
        }
        if (NoSuperelementToDraw()) {
            status = 1;
            return EndRequest(r);
        }
        // The kept display is used only while the state has none; once something has been
        // displayed, the state takes precedence.
        if (s.lastKind < 1) TakeFromModel(s);
        // No display yet, or a stress transfer display, which has no picture here: the request
        // ends with status 0.
        if (s.lastKind < 1 || s.lastKind == 6) return EndRequest(r);
        Draw(s, r, false, status);
        return EndRequest(r);
    }
    if (NoSuperelementToDraw()) {
        status = 1;
        return EndRequest(r);
    }
    if (a == "Dis+Lab+Upd") {
        // The dialog's toggles take logicals.
        ui::XSPLOG("MemFlg", s.elementLabels, st);
        ui::XSPLOG("MatFlg", s.materialLabels, st);
        ui::XSPLOG("NodFlg", s.nodeLabels, st);
        return EndRequest(r);
    }
    // The update steps copy the state into the dialog and draw nothing; the accept steps below go
    // the other way.
    if (a == "Dis+Pre+Upd") {
        ui::XSPALT("PreMod", support::PadBlank(s.presentation, 30), st);
        ui::XSPREA("Resol", s.resolution, st);
        return EndRequest(r);
    }
    if (a == "Dis+Lab+Acc" || a == "Dis+Pre+Acc") {
        if (a == "Dis+Lab+Acc") {
            s.elementLabels = Flag("MemFlg");
            s.materialLabels = Flag("MatFlg");
            s.nodeLabels = Flag("NodFlg");
        } else {
            std::string mode(30, ' ');
            ui::XSGALT("PreMod", mode, st);
            if (st == 0) s.presentation = std::string(support::TrimBlank(mode));
            // Read into a local, so a failed read leaves the resolution in the state as it was.
            float resolution = s.resolution;
            ui::XSGREA("Resol", resolution, st);
            if (st == 0) s.resolution = resolution;
        }
        // Drawn as not new, so the fatigue dialog is not read again. Before the first display the
        // choices are just stored for later.
        if (s.lastKind >= 1 && s.lastKind != 6) Draw(s, r, false, status);
        return EndRequest(r);
    }
    const int kind = support::TXABBR(a, std::span<const std::string_view>(kDisplayTexts), 8);
    // Recognised by its lead alone, so a longer text beginning with Dis+Str reaches KBDIST
    // whatever TXABBR finds.
    const bool stressTransfer = StartsWith(a, "Dis+Str");
    if (kind < 1 && !stressTransfer) {
        support::MSGPUT("KBDISP: Unknown action code :");
        support::MSGADD(1, a);
        support::MSGUSE(2);
        status = 1;
        return EndRequest(r);
    }
    // Stored before drawing because Draw and FatigueRunChecks work from the state, not from the
    // action text.
    s.lastKind = stressTransfer ? 6 : kind;
    if (s.lastKind == 6) {
        // The stress transfer functions draw nothing here: their command has the text unchanged.
        KBDIST(actionText, status, static_cast<int>(r.action.size()));
        return EndRequest(r);
    }
    Draw(s, r, true, status);
    // Status 0 alone does not prove a picture: an empty run list ends with 0 too. drawingBegun
    // tells the two apart.
    if (status == 0 && r.drawingBegun) KeepInModel(s);
    EndRequest(r);
}

void RedrawLastDisplay() {
    // While displays go to the plot file the screen keeps what it shows: a change of the area's
    // size writes no page.
    constexpr std::int32_t kScreenDestination = 1;  // DISP DESTINA: 1 the screen, 2 the plot file
    std::int32_t destination = kScreenDestination;
    database::DAGEIC("DISP DESTINA", destination);
    if (destination != kScreenDestination) return;
    // Takes the refresh path of KBDISP. The text is a local string because KBDISP wants a span of
    // writable characters.
    std::string text = support::PadBlank("Dis+Ref+Acc", 40);
    int status = 0;
    KBDISP(text, status);
}

}  // namespace kalbro::application
