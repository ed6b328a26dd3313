/*
 * Walks bodies, variables, directions and Froude numbers and turns each transfer function it can
 * fetch into curves. DISRV1 reads the settings and runs the loops; DrawEntry fetches one function,
 * converts it and stores its curves. A Walk carries the settings and what the first stored curve
 * decides, such as the titles, while a CurveTally counts curves displayed and rejected. Amplitude
 * graphs gather many curves, but the other two kinds stop at the first function stored. Phase and
 * amplitude needs a strict order: the main display is shrunk and drawn first, then the phase
 * display is opened above it with the phase curve defined earlier.
 */
#include "response_statistics/graphs/transfer_function_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fatigue/spectral/spectra/frequency_measures.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/graphs.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace dw = graphics::drawing;

namespace {

constexpr float kPi = 3.1415927F;
constexpr float kSmallestNormal = 1.1754944e-38F;

// Names the responses whose values are angles, so that DrawEntry converts just these to degrees.
bool IsRotation(std::string_view name) {
    const std::string_view n = support::TrimBlank(name);
    return n == "ROLL" || n == "PITCH" || n == "YAW";
}

bool GeneralResponse(const TransferControl& control) { return support::TrimBlank(control.type) == "GENERAL-RESPONSE"; }

// Reports a curve that could not be stored. The values are handed over in the order of the $
// fields, and the Froude number and body fields are added only when there is something to put in
// them.
void CurveIgnored(std::string_view name, float direction, std::span<const float> froude, float fr,
                  std::string_view body) {
    support::MSGPUT("Too many curves. Display of $$$$$$$$ $$$.$");
    support::MSGITX(support::TrimBlank(name));
    support::MSGIRE(direction);
    if (!froude.empty()) {
        support::MSGADD(1, "$$.$$");
        support::MSGIRE(fr);
    }
    if (!body.empty()) {
        support::MSGADD(1, "in body $$$$$$$$");
        support::MSGITX(body);
    }
    support::MSGADD(1, "ignored");
    support::MSGUSE(1);
}

// Begins the display; on failure begins the main display again so that one display is open.
bool Begin(std::string_view name) {
    std::int32_t st = 0;
    dw::DWBDIS(kGraphType, name, st);
    if (st == 0) return true;
    // The main display is not tried a second time when it was itself the one that failed.
    if (name != kGraphDisplayName) dw::DWBDIS(kGraphType, kGraphDisplayName, st);
    return false;
}

// Gives a display the full width and the part of the height from low to high, as fractions of the
// drawing area.
bool Viewport(std::string_view name, float low, float high) {
    const std::array<float, 4> viewport{0.0F, 1.0F, low, high};
    std::int32_t st = 0;
    dw::DWSVPT(kGraphType, name, viewport, st);
    return st == 0;
}

// Settings of one DISRV1 call together with the results that DrawEntry hands back through it.
struct Walk {
    std::int32_t abscissa = 1, ordinate = 1, units = 1;
    // True until a curve has been stored; a rejected curve leaves it set, so the next one still
    // supplies the titles.
    bool first = true;
    std::string axisText;
    std::string line5, line6;
    // The phase curve is defined while the amplitude graph is open and added to the phase display
    // later by this number.
    std::int32_t phaseCurve = -1;
    // Largest amplitude met, in the units drawn; DISRV1 hands it to FixFlatAxis.
    float largest = 0.0F;
};

// Title lines 5 and 6 of the phase-and-amplitude and the real-and-imaginary graphs.
void ComposeTitles(Walk& w, std::string_view name, const TransferControl& control, float direction,
                   std::span<const float> froude, float fr, std::string_view body) {
    const bool general = GeneralResponse(control);
    // A general response is described by its own text, cut to 46 characters, in place of its
    // variable name.
    const std::string subject = general ? Cut(control.text[0], 46) : std::string(support::TrimBlank(name));
    if (w.ordinate == 2)
        w.line5 = std::string(general ? "Phase and Amplitude of" : "Phase and Amplitude of Response Variable:") + " " +
                  subject;
    else
        w.line5 =
            std::string(general ? "Real and Imaginary part of" : "Real and Imaginary part of Response Variable:") +
            " " + subject;
    w.line6 = "for Direction: " + PrettyNumber(direction);
    if (!froude.empty()) w.line6 += " and Froude number: " + FixedNumber(fr, 13, 2);
    if (!body.empty()) w.line6 += " and Body: " + std::string(body);
}

// One direction and Froude number of a variable; true when the walk ends after it.
bool DrawEntry(Walk& w, CurveTally& tally, std::string_view name, const TransferControl& control, float direction,
               std::span<const float> froude, float fr, std::string_view body, bool bodies) {
    // A function that cannot be fetched, or has no points, is passed over without being counted as
    // ignored.
    TransferValues v;
    std::int32_t st = 0;
    {
        SilentFetch silent;
        RSTRDG(name, direction, fr, v, st);
    }
    // The shortest of the three lists sets the number of points: lengths 20, 20 and 18 give 18.
    const std::size_t n = std::min({v.frequency.size(), v.real.size(), v.imaginary.size()});
    if (st != 0 || n == 0) return false;
    std::vector<float> x(v.frequency.begin(), v.frequency.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> re(v.real.begin(), v.real.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> im(v.imaginary.begin(), v.imaginary.begin() + static_cast<std::ptrdiff_t>(n));
    // Converting before the amplitude is formed puts amplitude, real and imaginary part in the
    // same unit. The phase is unaffected, since both parts grow by the same factor.
    if (w.units == 2 && IsRotation(name)) {
        for (std::size_t i = 0; i < n; ++i) {
            re[i] *= 180.0F / kPi;
            im[i] *= 180.0F / kPi;
        }
    }
    std::vector<float> amplitude(n), phase(n, 0.0F);
    for (std::size_t i = 0; i < n; ++i) {
        amplitude[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
        // A vanishing amplitude has no meaningful phase and keeps 0. Otherwise the result lies
        // within -180 to 180 degrees, the range of the phase axis: real part 0 and imaginary part
        // 1 give 90.
        if (w.ordinate == 2 && amplitude[i] > kSmallestNormal) phase[i] = std::atan2(im[i], re[i]) * 180.0F / kPi;
        w.largest = std::max(w.largest, amplitude[i]);
    }
    const std::int32_t count = static_cast<std::int32_t>(n);
    if (w.abscissa == 4) {
        RSENCF(fr, direction * kPi / 180.0F, x);
    } else if (w.abscissa == 5) {
        // Division by two pi turns angular frequency into cycles per unit time: 6.2832 becomes 1.
        for (float& f : x) f *= 0.5F / kPi;
    } else {
        fatigue::WVABSC(w.abscissa, control.depth, count, x, amplitude);
        // For these two abscissas the remaining lists are turned round to stay in step with x and
        // amplitude; otherwise a phase or real part would be drawn at the wrong abscissa.
        if (w.abscissa == 2 || w.abscissa == 3) {
            std::reverse(phase.begin(), phase.end());
            std::reverse(re.begin(), re.end());
            std::reverse(im.begin(), im.end());
        }
    }
    if (w.first) w.axisText = Cut(control.text[1], 46);
    bool stored = false;
    if (w.ordinate == 1) {
        std::vector<std::string> items;
        // With bodies selected the variable name is used even for a general response.
        items.push_back(!bodies && GeneralResponse(control) ? Cut(control.text[0], 46)
                                                            : std::string(support::TrimBlank(name)));
        items.push_back("Dir=" + LegendNumber(direction, 6, 1));
        if (!froude.empty()) items.push_back("Fro=" + LegendNumber(fr, 6, 2));
        std::int32_t curve = -1;
        stored = StoreCurve(x, amplitude, {}, ComposeLegend(body, items), "Points", curve);
        if (stored && w.first) {
            PutTitleLine(5, "Amplitude of Response Variable");
            PutTitleLine(6, "");
        }
    } else if (w.ordinate == 2) {
        std::int32_t curve = -1;
        // Only the amplitude goes into the open graph here; the phase is merely defined, and not
        // at all if the amplitude was refused.
        stored = StoreCurve(x, amplitude, {}, "", "Points", curve) && DefineCurve(x, phase, "", w.phaseCurve);
    } else {
        std::int32_t curve = -1;
        stored = StoreCurve(x, re, {}, "Real part", "Points", curve) &&
                 StoreCurve(x, im, {}, "Imaginary part", "Points", curve);
    }
    // Returning false lets the walk go on, so with phase or real and imaginary part the next
    // function is tried instead.
    if (!stored) {
        CurveIgnored(name, direction, froude, fr, body);
        ++tally.status;
        return false;
    }
    ++tally.displayed;
    // Must come before the flag is cleared, as the titles describe the first function stored.
    if (w.ordinate != 1 && w.first) ComposeTitles(w, name, control, direction, froude, fr, body);
    w.first = false;
    return w.ordinate != 1;
}

}  // namespace

void DISRV1(std::span<const std::string> bodies, std::span<const std::string> variables,
            std::span<const float> directions, std::span<const float> froude, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    Walk w;
    w.abscissa = AbscissaCode();
    w.ordinate = IntegerSetting("ORDINATE VALUES", 1);
    if (w.ordinate < 1 || w.ordinate > 3) w.ordinate = 1;
    w.units = IntegerSetting("ORDINATE UNITS", 1);
    // One Froude number of 0 keeps the inner loop running once when none are given. DrawEntry
    // still receives the empty list, which is how titles and legends know to leave the number out.
    const std::array<float, 1> noFroude{0.0F};
    const std::span<const float> froudes = froude.empty() ? std::span<const float>(noFroude) : froude;

    std::array<std::string, 4> userTitles;
    std::int32_t userLines = 0;
    // The user's title lines are read before the display is ended, because they are to stand on
    // the upper graph and the lower one is cleared of them.
    if (w.ordinate == 2) {
        for (std::int32_t line = 1; line <= 4; ++line) {
            std::string& t = userTitles[static_cast<std::size_t>(line - 1)];
            dw::DWOTIT("GET", line, t);
            if (!support::TrimBlank(t).empty()) ++userLines;
        }
        std::int32_t st = 0;
        dw::DWEDIS(st);
        // Each user title line gives the phase graph 0.05 more of the height: with two lines the
        // split is at 0.5, with four at 0.4.
        const float split = 0.6F - 0.05F * static_cast<float>(userLines);
        const bool placed = st == 0 && Viewport(kGraphDisplayName, 0.0F, split);
        // Begin stands first in the condition so that the display is opened again even when the
        // viewport could not be set.
        if (!Begin(kGraphDisplayName) || !placed) {
            status = -1;
            return;
        }
        for (std::int32_t line = 1; line <= 6; ++line) PutTitleLine(line, "");
    }

    CurveTally tally;
    const BodyWalk walk(bodies);
    bool done = false;
    for (std::size_t k = 0; k < walk.Passes() && !done; ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::string& name : variables) {
            if (done) break;
            TransferControl control;
            std::int32_t st = 0;
            {
                SilentFetch silent;
                RSTRCC("GET", name, control, st);
            }
            if (st != 0) continue;
            // Phase, real and imaginary part need a complex function; others are skipped without a
            // message.
            if (w.ordinate != 1 && control.complex != 1) continue;
            for (const float direction : directions) {
                if (done) break;
                for (const float fr : froudes) {
                    if (DrawEntry(w, tally, name, control, direction, froude, fr, body, walk.Selected())) {
                        done = true;
                        break;
                    }
                }
            }
        }
    }
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No Response variable is displayed", status);
        return;
    }
    FixFlatAxis("Y", w.largest);
    const std::string xTitle = AbscissaTitle(w.abscissa, w.axisText);
    PutAxisTitle("X", xTitle);
    PutAxisTitle("Y", w.ordinate == 3 ? "Real / Imaginary part" : "Amplitude");
    if (w.ordinate == 3) {
        PutTitleLine(5, w.line5);
        PutTitleLine(6, w.line6);
    }
    DrawGraph(status);
    if (w.ordinate != 2) return;

    // The phase graph above the amplitude graph.
    std::int32_t st = 0;
    dw::DWEDIS(st);
    const float split = 0.6F - 0.05F * static_cast<float>(userLines);
    dw::DWIDIS(kGraphType, kPhaseDisplayName, st);
    bool ok = st == 0 && Viewport(kPhaseDisplayName, split, 1.0F);
    // The call comes before "&& ok" so that the main display gets its full area back even if the
    // phase viewport failed.
    ok = Viewport(kGraphDisplayName, 0.0F, 1.0F) && ok;
    if (!ok) {
        Begin(kGraphDisplayName);
        status = -1;
        return;
    }
    if (!Begin(kPhaseDisplayName)) {
        status = -1;
        return;
    }
    std::string adjust = "Adjust";
    dw::DWOGAD("PUT", adjust);
    for (std::int32_t line = 1; line <= 4; ++line) PutTitleLine(line, userTitles[static_cast<std::size_t>(line - 1)]);
    PutTitleLine(5, w.line5);
    PutTitleLine(6, w.line6);
    // Adds the curve that DrawEntry defined while the amplitude graph was open.
    dw::DWOCUR("ADD", w.phaseCurve, "Points", st);
    if (st != 0) status = -1;
    FixAxis("Y", -180.0F, 180.0F, 90.0F);
    PutAxisTitle("X", xTitle);
    PutAxisTitle("Y", "Phase");
    DrawGraph(status);
}

}  // namespace kalbro::response_statistics
