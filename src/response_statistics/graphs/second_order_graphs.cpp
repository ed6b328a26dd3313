/*
 * Draws amplitudes of second-order responses, which depend on pairs of frequencies. DISRVS hands
 * the scattered pairs and their amplitudes to the graph core as one surface or contour plot.
 * DISRV2 instead needs the pairs to form a full grid: BuildGrid checks and arranges them, CutKind
 * decides which frequency the cut is walked along, and CutAlong interpolates across the other to
 * give an x-y curve. DISRV2 goes through bodies, variables and direction pairs, gathers the curves
 * in a tally and draws once at the end, whereas DISRVS stops at the first failed check.
 */
#include "response_statistics/graphs/second_order_graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "graphics/drawing/graphs.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/complex_solver.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace dw = graphics::drawing;

namespace {

// "<name> does not contain all frequency combinations at Dir1 = d1  and Dir2 = d2. Graph display
// ignored."
void NotAGrid(std::string_view name, float direction1, float direction2, int level) {
    support::MSGPUT(support::TrimBlank(name));
    support::MSGADD(1, "does not contain all frequency");
    support::MSGADD(1, "combinations");
    support::MSGADD(1, "at Dir1 =");
    support::MSGADD(1, LegendNumber(direction1, 6, 1));
    support::MSGADD(1, "and Dir2 =");
    support::MSGADD(1, LegendNumber(direction2, 6, 1));
    support::MSGADD(0, ". Graph display ignored.");
    support::MSGUSE(level);
}

// The comparison is exact, with no tolerance, and an empty list counts as all equal.
bool AllEqual(const std::vector<float>& values) {
    if (values.empty()) return true;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low == *high;
}

// The amplitudes hold N1() times N2() values with the first index running fastest: with three
// first frequencies, element (2, 1) lies at 2 + 3 * 1 = 5. BuildGrid raises the largest value from
// what it finds here, so each set of points needs a fresh Grid.
struct Grid {
    std::vector<float> f1, f2;
    std::vector<float> amplitude;  // (i, j) at i + n1 * j
    float largest = 0.0F;
    std::size_t N1() const { return f1.size(); }
    std::size_t N2() const { return f2.size(); }
    float A(std::size_t i, std::size_t j) const { return amplitude[i + f1.size() * j]; }
};

// The full grid of the points with the first frequency varying fastest; false when they do not
// form one.
bool BuildGrid(const SecondOrderValues& v, std::size_t n, float tolerance, Grid& g) {
    if (n == 0) return false;
    // The row length is found by looking for the first return to the starting first frequency:
    // 0.4, 0.5, 0.6, 0.4, 0.5, 0.6 gives n1 = 3 and so two rows. If the starting value never
    // returns, all points form a single row.
    std::size_t n1 = 1;
    while (n1 < n && std::fabs(v.frequency1[n1] - v.frequency1[0]) > tolerance) ++n1;
    // A remainder means the last row is incomplete, so seven points with n1 = 3 are refused.
    if (n % n1 != 0) return false;
    const std::size_t n2 = n / n1;
    g.f1.assign(v.frequency1.begin(), v.frequency1.begin() + static_cast<std::ptrdiff_t>(n1));
    g.f2.clear();
    g.amplitude.assign(n, 0.0F);
    for (std::size_t j = 0; j < n2; ++j) {
        const float second = v.frequency2[j * n1];
        g.f2.push_back(second);
        for (std::size_t i = 0; i < n1; ++i) {
            const std::size_t p = j * n1 + i;
            // Each row must repeat the first frequencies of the first row in the same order and
            // keep one second frequency throughout, both within the tolerance. A failure here
            // leaves the grid partly filled, so the caller must drop it when false is returned.
            if (std::fabs(v.frequency1[p] - g.f1[i]) > tolerance) return false;
            if (std::fabs(v.frequency2[p] - second) > tolerance) return false;
            g.amplitude[p] = std::sqrt(v.real[p] * v.real[p] + v.imaginary[p] * v.imaginary[p]);
            g.largest = std::max(g.largest, g.amplitude[p]);
        }
    }
    return true;
}

// Linear interpolation with constant values beyond the ends.
float Interpolate(const std::vector<float>& xt, const std::vector<float>& yt, float x) {
    // A table of one entry has no interval to interpolate in, so its value holds for every x.
    if (yt.size() == 1) return yt[0];
    float y = 0.0F;
    std::int32_t st = 0;
    RSLINT("CONST", "CONST", static_cast<std::int32_t>(xt.size()), xt, yt, x, y, st);
    return y;
}

// The rows of the cut table: whether point k is based on the second frequency, the suffix of
// the X-axis title; false for a combination the graph does not draw.
bool CutKind(std::int32_t fixed, std::int32_t abscissa, bool& onSecond, std::string& suffix) {
    // With the first or second frequency fixed, the other one is the only thing left to vary, so
    // the abscissa code is ignored. With the difference or sum fixed the code matters: 1 and 2
    // choose a frequency, and otherwise only the opposite quantity is accepted, the sum against a
    // fixed difference or the difference against a fixed sum.
    if (fixed == 1) {
        onSecond = true;
        suffix = " for second direction";
    } else if (fixed == 2) {
        onSecond = false;
        suffix = " for first direction";
    } else if ((fixed == 3 || fixed == 4) && abscissa == 1) {
        onSecond = false;
        suffix = " for first direction";
    } else if ((fixed == 3 || fixed == 4) && abscissa == 2) {
        onSecond = true;
        suffix = " for second direction";
    } else if (fixed == 3 && abscissa == 4) {
        // Sum and difference cuts walk along the first frequency, because CutAlong works out their
        // abscissa from f1.
        onSecond = false;
        suffix = " for sum";
    } else if (fixed == 4 && abscissa == 3) {
        onSecond = false;
        suffix = " for difference";
    } else {
        return false;
    }
    return true;
}

// The abscissae and amplitudes along the cut.
void CutAlong(const Grid& g, std::int32_t fixed, std::int32_t abscissa, float value, std::vector<float>& x,
              std::vector<float>& y) {
    bool onSecond = false;
    std::string suffix;
    // The result is not tested here, so the caller must already have had this combination accepted
    // by CutKind, as DISRV2 does. A refused one would be treated as a walk along the first
    // frequency.
    CutKind(fixed, abscissa, onSecond, suffix);
    x.clear();
    y.clear();
    if (onSecond) {
        std::vector<float> column(g.N1());
        for (std::size_t k = 0; k < g.N2(); ++k) {
            // Collects the amplitudes over all first frequencies at one second frequency, the
            // table in which the cut point is then interpolated.
            for (std::size_t i = 0; i < g.N1(); ++i) column[i] = g.A(i, k);
            const float f2 = g.f2[k];
            // The first frequency at which the cut meets this f2. The difference is f1 - f2, so a
            // fixed difference gives value + f2 and a fixed sum gives value - f2: with value 1.0
            // and f2 = 0.4 these are 1.4 and 0.6. Where the result falls outside the grid, the
            // amplitude at the nearest end is used.
            const float at = fixed == 1 ? value : fixed == 3 ? value + f2 : value - f2;
            x.push_back(f2);
            y.push_back(Interpolate(g.f1, column, at));
        }
    } else {
        std::vector<float> row(g.N2());
        for (std::size_t k = 0; k < g.N1(); ++k) {
            for (std::size_t j = 0; j < g.N2(); ++j) row[j] = g.A(k, j);
            const float f1 = g.f1[k];
            // The same relations solved for the second frequency: f1 - value for a fixed
            // difference, value - f1 for a fixed sum.
            const float at = fixed == 2 ? value : fixed == 3 ? f1 - value : value - f1;
            // One formula serves both mixed cases. With a fixed difference the sum is f1 + (f1 -
            // value), with a fixed sum the difference is f1 - (value - f1), and both equal 2 f1 -
            // value. For a fixed sum of 1.0 and f1 = 0.8 the second frequency is 0.2 and the
            // abscissa 0.6.
            x.push_back(abscissa >= 3 && fixed >= 3 ? 2.0F * f1 - value : f1);
            y.push_back(Interpolate(g.f2, row, at));
        }
    }
}

}  // namespace

// The checks run from the body through the data and its extent to the contour levels, and each
// failure sets status to -1 and returns before a curve is stored. Only after StoreCurve succeeds
// are the axes and titles set and the graph drawn.
void DISRVS(std::string_view kind, std::string_view body, std::string_view name, float direction1, float direction2,
            float lowest, float highest, float step, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::string bodyName(support::TrimBlank(body));
    if (!bodyName.empty()) {
        std::int32_t st = 0;
        RSBODY(bodyName, st);
        if (st != 0) {
            UnknownBody(bodyName);
            status = -1;
            return;
        }
    }
    TransferControl control;
    SecondOrderValues v;
    std::int32_t st = 0;
    RS2TCC("GET", name, control, st);
    if (st == 0) RS2TDG(name, direction1, direction2, 0.0F, v, st);
    // The shortest of the four lists bounds every index below, should their lengths differ.
    const std::size_t n = std::min({v.frequency1.size(), v.frequency2.size(), v.real.size(), v.imaginary.size()});
    if (st != 0 || n == 0) {
        status = -1;
        return;
    }
    const bool contour = support::SameTextNoCase(support::TrimBlank(kind).substr(0, 1), "C");
    // A plane with one first or one second frequency has no extent to draw over.
    std::vector<float> w1(v.frequency1.begin(), v.frequency1.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> w2(v.frequency2.begin(), v.frequency2.begin() + static_cast<std::ptrdiff_t>(n));
    // The test is made on the frequencies as read, before they are converted to another abscissa.
    if (AllEqual(w1) || AllEqual(w2)) {
        NotAGrid(name, direction1, direction2, 2);
        status = -1;
        return;
    }
    std::vector<float> amplitude(n);
    float largest = 0.0F;
    for (std::size_t i = 0; i < n; ++i) {
        amplitude[i] = std::sqrt(v.real[i] * v.real[i] + v.imaginary[i] * v.imaginary[i]);
        largest = std::max(largest, amplitude[i]);
    }
    float scale = 1.0F;
    // Surface amplitudes reaching 1.0e6 are shown in thousands, so 2500000 is drawn as 2500 and
    // the Z title says so. Contours are left unscaled, which keeps them in the same units as the
    // levels the caller gave.
    if (!contour && largest >= 1.0e6F) {
        scale = 0.001F;
        for (float& a : amplitude) a *= scale;
    }
    const std::int32_t code = AbscissaCode();
    // Code 1 plots the frequencies as stored; for other codes both axes are converted alike, using
    // the depth from the control data.
    if (code != 1) {
        for (std::size_t i = 0; i < n; ++i) {
            w1[i] = fatigue::WVFCNV(code, w1[i], control.depth);
            w2[i] = fatigue::WVFCNV(code, w2[i], control.depth);
        }
    }
    // The product is positive only when the step is not zero and leads from lowest towards
    // highest: 0 to 10 by 2 gives 20 and passes, as does 10 to 0 by -2, while 10 to 0 by 2 gives
    // -20 and is refused. Written as a negation, the test also refuses levels that are not
    // numbers.
    if (contour && !((highest - lowest) * step > 0.0F)) {
        support::MSGPUT("Contour levels are unusable:");
        support::MSGPUT("Min:");
        support::MSGADD(1, PrettyNumber(lowest));
        support::MSGADD(2, "Max:");
        support::MSGADD(1, PrettyNumber(highest));
        support::MSGADD(2, "Step:");
        support::MSGADD(1, PrettyNumber(step));
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::int32_t curve = -1;
    if (!StoreCurve(w1, w2, amplitude, "", contour ? "Contour" : "Surface", curve)) {
        TooManyCurves(name);
        status = -1;
        return;
    }
    if (contour) {
        float low = lowest * scale, high = highest * scale, by = step * scale;
        dw::DWOCON("PUT", low, high, by);
    }
    // The maximum was taken before the amplitudes were scaled, so it needs the same factor to
    // match the stored curve.
    FixFlatAxis("Z", largest * scale);
    // Both horizontal axes carry frequencies in the same measure and share one title. Codes other
    // than 2 and 3 are titled as code 1, with the stored axis text supplied.
    const std::string axis = AbscissaTitle(code == 2 || code == 3 ? code : 1, Cut(control.text[1], 72));
    PutAxisTitle("X", axis);
    PutAxisTitle("Y", axis);
    PutAxisTitle("Z", scale == 1.0F ? "Amplitude" : "Amplitude / 1000");
    PutTitleLine(5, "Amplitude of Second order Response Variable");
    const std::array<std::string, 3> items{std::string(support::TrimBlank(name)),
                                           "Dir1=" + LegendNumber(direction1, 6, 1),
                                           "Dir2=" + LegendNumber(direction2, 6, 1)};
    PutTitleLine(6, ComposeLegend(bodyName, items));
    DrawGraph(status);
}

namespace {

// A cut beyond the curves one graph lists.
void CutIgnored(std::string_view name, float direction1, float direction2, std::string_view body) {
    // The insertions below follow the order of the dollar fields: the name, the first direction,
    // the second direction.
    support::MSGPUT("Too many curves. Display of $$$$$$$$ $$$.$ $$$.$");
    support::MSGITX(support::TrimBlank(name));
    support::MSGIRE(direction1);
    support::MSGIRE(direction2);
    if (!body.empty()) {
        support::MSGADD(1, "in body $$$$$$$$");
        support::MSGITX(body);
    }
    support::MSGADD(1, "ignored");
    support::MSGUSE(1);
}

}  // namespace

// Each usable grid yields one curve per body, variable and direction pair. Data that cannot be
// fetched is skipped silently and unsuitable data is skipped with a message, so the rest is still
// drawn. An unusable combination of fixed quantity and abscissa ends the whole call instead, as it
// would fail for every curve.
void DISRV2(std::span<const std::string> bodies, std::span<const std::string> variables,
            std::span<const float> directions1, std::span<const float> directions2, std::int32_t fixed,
            float fixedValue, std::int32_t abscissa, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    float tolerance = 0.001F;
    // This tolerance decides in BuildGrid whether two frequencies count as the same.
    database::DAGERC("TOLERANCE FR", tolerance);
    const std::int32_t code = AbscissaCode();
    CurveTally tally;
    tally.limit = kListedCurveLimit;
    float largest = 0.0F;
    std::string axisText;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::string& name : variables) {
            TransferControl control;
            std::int32_t st = 0;
            {
                // The inner block ends the life of the silent object before the messages below are
                // issued.
                SilentFetch silent;
                RS2TCC("GET", name, control, st);
            }
            if (st != 0) continue;
            if (control.complex != 1) {
                support::MSGPUT(support::TrimBlank(name));
                support::MSGADD(1, "does not contain complex data.");
                support::MSGADD(1, "Graph display ignored.");
                support::MSGUSE(1);
                continue;
            }
            for (const float d1 : directions1) {
                for (const float d2 : directions2) {
                    SecondOrderValues v;
                    {
                        SilentFetch silent;
                        RS2TDG(name, d1, d2, 0.0F, v, st);
                    }
                    const std::size_t n =
                        std::min({v.frequency1.size(), v.frequency2.size(), v.real.size(), v.imaginary.size()});
                    if (st != 0 || n == 0) continue;
                    Grid g;
                    if (!BuildGrid(v, n, tolerance, g)) {
                        NotAGrid(name, d1, d2, 1);
                        continue;
                    }
                    bool onSecond = false;
                    std::string suffix;
                    // This is tested only once a usable grid exists, so without data an illegal
                    // combination leads to the message for an empty graph instead. Returning here
                    // also leaves the curves already stored undrawn.
                    if (!CutKind(fixed, abscissa, onSecond, suffix)) {
                        support::MSGPUT("DISRV2 called with illegal value of IFIX:");
                        support::MSGAIN(1, fixed);
                        support::MSGADD(1, "and/or IABSC:");
                        support::MSGAIN(1, abscissa);
                        support::MSGUSE(2);
                        status = -1;
                        return;
                    }
                    // The maximum is that of the whole grid, not of the cut, so the value given to
                    // the Y axis does not depend on where the cut lies.
                    largest = std::max(largest, g.largest);
                    std::vector<float> x, y;
                    CutAlong(g, fixed, abscissa, fixedValue, x, y);
                    fatigue::WVABSC(code, control.depth, static_cast<std::int32_t>(x.size()), x, y);
                    const std::array<std::string, 3> items{std::string(support::TrimBlank(name)),
                                                           "Dir1=" + LegendNumber(d1, 6, 1),
                                                           "Dir2=" + LegendNumber(d2, 6, 1)};
                    std::string what = std::string(support::TrimBlank(name)) + " " + LegendNumber(d1, 5, 1) + " " +
                                       LegendNumber(d2, 5, 1);
                    if (!body.empty()) what += " in body " + body;
                    // The limit is tested before Add so that the message can name the directions
                    // and the body. The dropped cut still counts in the status.
                    if (tally.Full()) {
                        CutIgnored(name, d1, d2, body);
                        ++tally.status;
                        continue;
                    }
                    // The X title comes from the first curve added that yields a non-blank text;
                    // later curves do not replace it, even if their own axis text differs.
                    if (tally.Add(x, y, ComposeLegend(body, items), what) && axisText.empty())
                        axisText =
                            (code == 2 || code == 3 ? AbscissaTitle(code, "") : Cut(control.text[1], 72)) + suffix;
                }
            }
        }
    }
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No Second order response variable is displayed", status);
        return;
    }
    FixFlatAxis("Y", largest);
    PutAxisTitle("X", axisText);
    PutAxisTitle("Y", "Amplitude");
    PutTitleLine(5, "Amplitude of Second order Response Variable");
    static constexpr std::array<std::string_view, 4> kFixed{"(First direction)", "(Second direction)", "(Difference)",
                                                            "(Sum)"};
    // The clamp keeps the index within the four texts; a fixed code of 3 reads entry 2, the
    // difference.
    PutTitleLine(6, "Fixed frequency: " + PrettyNumber(fixedValue) + " " +
                        std::string(kFixed[static_cast<std::size_t>(std::clamp(fixed, 1, 4) - 1)]));
    DrawGraph(status);
}

}  // namespace kalbro::response_statistics
