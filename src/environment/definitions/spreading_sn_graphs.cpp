/*
 * Draws wave spreading functions and SN curves through the drawing and spectral service tables.
 * EFDSSP and EFDSSN take the same path: read the definition from the database, turn it into
 * vectors of points, add those as curves, set the titles, and call DWDGRA last. CosinePowerCurve
 * and SnCurvePoints do the arithmetic alone and touch neither database nor display. A curve that
 * cannot be added ends a spreading graph with status -1, whereas EFDSSN counts it in the status
 * and goes on with the next name.
 */
#include "environment/definitions/spreading_sn_graphs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/sn_curve_record.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {

constexpr std::int32_t kMostPoints = 1001;
constexpr std::int32_t kTextLength = 72;
constexpr float kDegrees = 57.2957764f;
constexpr float kRadians = 0.0174532924f;
// The smallest normal single-precision number. SnCurvePoints takes S1, M1 or M2 as zero when its
// size is below this.
constexpr float kTiny = 1.17549435e-38f;

const DrawingServices& D() { return DrawingServicesTable(); }

void AxisTitle(std::string_view axis, std::string_view text) {
    std::string title(text);
    DrawingEntry(D().DWOATI, "DWOATI")("PUT", axis, title);
}

void TitleLine(std::int32_t line, std::string_view text) {
    std::string title(text.substr(0, std::min<std::size_t>(text.size(), 60)));
    DrawingEntry(D().DWOTIT, "DWOTIT")("PUT", line, title);
}

void Style(std::string_view object, std::int32_t curve, std::string_view value) {
    std::string text(value);
    DrawingEntry(D().DWOTYP, "DWOTYP")("PUT", object, curve, text);
}

void SetLogarithmic(std::string_view axis) {
    std::string scale = "LOG";
    DrawingEntry(D().DWOASP, "DWOASP")("PUT", axis, scale);
}

// A curve over the vector xId and a new vector of the values, of the kind, with a blank legend.
bool AddCurve(std::int32_t xId, std::span<const float> y, std::string_view kind, std::int32_t& curve) {
    const DrawingServices& d = D();
    std::int32_t yId = -1, st = 0;
    curve = -1;
    // Each step runs only when the one before returned status 0, because it uses the vector or
    // curve number just obtained. The caller may use curve only when the result is true.
    DrawingEntry(d.DWSDAT, "DWSDAT")(yId, std::int32_t(y.size()), y, st);
    if (st == 0) DrawingEntry(d.DWSCRV, "DWSCRV")(xId, yId, -1, -1, " ", curve, st);
    if (st == 0) DrawingEntry(d.DWOCUR, "DWOCUR")("ADD", curve, kind, st);
    return st == 0;
}

// A text-box line of the SN graph: the label from character 1, the value right-justified in
// characters 8 to 20.
std::string BoxLine(std::string_view label, float value) {
    std::array<char, 13> field{};
    field.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Right", "Pretty", 5, field, 13, used);
    return support::PadBlank(label, 7) + std::string(field.data(), field.size());
}

// The SN curve as a curve of kind Points; false with the level-1 message when it cannot be added.
bool AddSnCurve(std::string_view legend, std::span<const float> cycles, std::span<const float> stresses) {
    std::int32_t xId = -1, yId = -1, curve = -1, st = 0;
    DrawingEntry(D().DWSXYC, "DWSXYC")(std::int32_t(cycles.size()), cycles, stresses, legend, "Points", xId, yId, curve,
                                       st);
    if (st == 0) return true;
    support::MSGPUT("Too many curves. Display of");
    support::MSGADD(1, support::TrimBlank(legend));
    support::MSGADD(1, "ignored.");
    support::MSGUSE(1);
    return false;
}

}  // namespace

// Every interior weight is cos(d) to the power n, divided by the sum of all of them. With n = 2
// and a spacing of 30 the interior directions are -60, -30, 0, 30 and 60, the powers 0.25, 0.75,
// 1, 0.75 and 0.25 add up to 3, and the weight at 0 becomes 0.333. The spacing must be positive:
// with zero or less, d never reaches 90 and the loop does not end.
void CosinePowerCurve(std::int32_t n, float spacing, std::vector<float>& directions, std::vector<float>& weights) {
    directions.assign(1, -90.0f);
    weights.assign(1, 0.0f);
    float sum = 0.0f;
    const float pi = 3.14159265f;
    for (std::int32_t k = 1;; ++k) {
        // Computed from k and not by repeated addition, so that rounding errors do not build up
        // along the curve.
        const float d = -90.0f + float(k) * spacing;
        if (!(d < 90.0f)) break;
        const float w = std::fabs(std::pow(std::cos(pi * d / 180.0f), float(n)));
        directions.push_back(d);
        weights.push_back(w);
        sum += w;
    }
    // The end point is added whatever the spacing, so the last interval is shorter than the others
    // when the spacing does not divide 180.
    directions.push_back(90.0f);
    weights.push_back(0.0f);
    // With a spacing of 180 or more there is no interior point, the sum stays 0 and the division
    // must be skipped.
    if (sum > 0.0f)
        for (std::size_t i = 0; i + 1 < weights.size(); ++i) weights[i] /= sum;
}

// Each segment follows log N = logA - M * log S, a straight line on logarithmic axes, so its two
// end points are enough. S0 must be positive, since its logarithm is taken. The curve starts one
// decade of stress above S0 and runs towards lower stresses.
void SnCurvePoints(const std::array<float, 10>& p, std::vector<float>& cycles, std::vector<float>& stresses) {
    const float m0 = p[0], s0 = p[1], logN0 = p[2], logA0 = p[3], m1 = p[4], s1 = p[5], logN1 = p[6], logA1 = p[7],
                m2 = p[8], logA2 = p[9];
    auto n = [](float exponent) { return std::pow(10.0f, exponent); };
    stresses = {10.0f * s0, s0};
    // With M0 = 3, S0 = 100, logN0 = 7 and logA0 = 13 the first point is at stress 1000 and 10 to
    // the power 13 - 3 * 3 = 4 cycles, the second at stress 100 and 10 to the power 7.
    cycles = {n(logA0 - m0 * std::log10(10.0f * s0)), n(logN0)};
    if (std::fabs(s1) < kTiny) {
        if (std::fabs(m1) < kTiny) {
            // No second bend and no second slope: the curve goes on level at S0 for two decades of
            // cycles, for example from logN 7 to 9.
            stresses.push_back(s0);
            cycles.push_back(n(logN0 + 2.0f));
        } else {
            // A second slope without a second bend is drawn one decade of stress down. With S0 =
            // 100, M1 = 5 and logA1 = 17 it ends at stress 10 and 10 to the power 12 cycles.
            stresses.push_back(0.1f * s0);
            cycles.push_back(n(logA1 - m1 * std::log10(0.1f * s0)));
        }
    } else {
        // With a second bend the curve passes through (logN1, S1), and the third segment is
        // handled from there as the second one was from S0: level if M2 is zero, else down one
        // decade of stress.
        stresses.push_back(s1);
        cycles.push_back(n(logN1));
        if (std::fabs(m2) < kTiny) {
            stresses.push_back(s1);
            cycles.push_back(n(logN1 + 2.0f));
        } else {
            stresses.push_back(0.1f * s1);
            cycles.push_back(n(logA2 - m2 * std::log10(0.1f * s1)));
        }
    }
}

void EFDSSP(std::string_view name, float spacing, std::int32_t& status) {
    status = 0;
    std::array<char, 16> typeField{};
    typeField.fill(' ');
    std::string texts(std::size_t(3 * kTextLength), ' ');
    std::array<std::int32_t, 2> scales{};
    std::array<float, 1> parameter{};
    std::int32_t count = 1, st = 0;
    EFFUNA("GET", name, typeField, texts, kTextLength, scales, count, parameter, st);
    if (st != 0) {
        status = -1;
        return;
    }
    const std::string type(support::TrimBlank(std::string_view(typeField.data(), typeField.size())));
    const bool cosine = type == "WAV-SPR-COS";
    std::vector<float> x, y;
    std::int32_t n = 0;
    if (type == "WAV-SPR-USER") {
        x.assign(kMostPoints, 0.0f);
        y.assign(kMostPoints, 0.0f);
        std::int32_t points = 0;
        SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(name, points, x, y, st);
        if (st != 0 || points <= 0) {
            support::MSGPUT("No points specified for wave spreading function");
            support::MSGADD(1, name);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        // The count is limited to the buffer size before the vectors are cut to it, as their sizes
        // are what the drawing calls later pass as the number of points.
        points = std::min(points, kMostPoints);
        x.resize(std::size_t(points));
        y.resize(std::size_t(points));
        for (float& v : x) v *= kDegrees;
    } else {
        // Written as a negation so that a spacing that is not a number is refused too. It also
        // keeps CosinePowerCurve from looping without end.
        if (!(spacing > kSmallestSpacing)) {
            support::MSGPUT("Spacing too small. Max value is:");
            support::MSGARE(1, kSmallestSpacing, "Pretty", 5);
            support::MSGPUT("Cannot display wave spreading function:");
            support::MSGADD(1, name);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        // The exponent is stored as a real number and rounded to the nearest integer, so 3.6 gives
        // 4. Without a parameter it is 0, which makes all interior weights equal.
        n = count >= 1 ? std::int32_t(std::lround(parameter[0])) : 0;
        CosinePowerCurve(n, spacing, x, y);
    }
    const DrawingServices& d = D();
    std::int32_t xId = -1, curve = -1;
    DrawingEntry(d.DWSDAT, "DWSDAT")(xId, std::int32_t(x.size()), x, st);
    if (st != 0 || !AddCurve(xId, y, "Points", curve)) {
        status = -1;
        return;
    }
    // These styles must be set before the histogram is added, because the second AddCurve
    // overwrites curve with the number of the new one.
    Style("CURVE-LINE", curve, "SOLID");
    Style("CURVE-MARKER", curve, "NONE");
    if (cosine) {
        std::vector<float> relative(x.size()), weights(x.size(), 0.0f);
        // WVSPRW gets the directions in radians, while the histogram is drawn over xId, the vector
        // in degrees that the curve already uses.
        for (std::size_t i = 0; i < x.size(); ++i) relative[i] = x[i] * kRadians;
        float sum = 0.0f;
        SpectralEntry(SpectralServicesTable().WVSPRW, "WVSPRW")(n, relative, std::int32_t(relative.size()), weights,
                                                                sum);
        if (!AddCurve(xId, weights, "Histogram", curve)) {
            status = -1;
            return;
        }
        Style("CURVE-FILL", curve, "HATCHED");
    }
    AxisTitle("X", "Relative wave direction (Deg)");
    AxisTitle("Y", "Weight");
    // The title is composed in the message buffer and taken back out, so that nothing is shown.
    support::MSGPUT("Wave Spreading function:");
    support::MSGADD(1, name);
    if (cosine) {
        support::MSGADD(0, ", Cos**");
        support::MSGAIN(0, n);
    }
    std::array<char, 80> title{};
    int length = 0;
    support::MSGPOP(title, length);
    support::MSGCLR();
    TitleLine(5, support::TrimBlankRight(std::string_view(title.data(), title.size())));
    // Only the first of the three texts of the function goes into the title.
    TitleLine(6, support::TrimBlank(std::string_view(texts).substr(0, kTextLength)));
    std::int32_t drawn = 0;
    DrawingEntry(d.DWDGRA, "DWDGRA")(drawn);
    if (drawn != 0) status = -1;
}

void EFDSSN(std::span<const std::string> names, std::int32_t& status) {
    status = 0;
    SetLogarithmic("X");
    SetLogarithmic("Y");
    SnCurveFields fields;
    const bool known = LookUpSnCurveFields(fields);
    // curves counts the curves drawn in all, fromLast those drawn for the latest name that gave a
    // curve. Together they tell at the end whether the graph shows a single SN curve definition.
    std::int32_t curves = 0, fromLast = 0;
    SnCurveRecord last;
    float lastSlk = 0.0f;
    for (const std::string& name : names) {
        const std::int32_t record = known ? FindSnCurve(fields, name) : -1;
        if (record < 0) {
            if (InElevationSnTable(name)) {
                support::MSGPUT("SN curve $$$$$$$$ belongs to the elevation");
                support::MSGITX(name);
                support::MSGPUT("dependent type that is not supported ");
                support::MSGPUT("in Display feature.");
            } else {
                support::MSGPUT("SN curve $$$$$$$$ does not exist.");
                support::MSGITX(name);
            }
            support::MSGUSE(1);
            ++status;
            continue;
        }
        SnCurveRecord c;
        ReadSnCurve(fields, record, c);
        // The ten parameters must all be there: a shorter list is not drawn.
        std::array<float, 10> par{};
        std::int32_t stored = 0;
        // par is read only to learn how many values are stored; the points are computed from
        // c.par.
        database::DSRAR1(database::JGET, fields.table, record, fields.par, par, 10, stored);
        if (stored != 10) {
            support::MSGPUT("SN curve $$$$$$$$ has not the ten parameters of a curve.");
            support::MSGITX(name);
            support::MSGUSE(1);
            ++status;
            continue;
        }
        // The second, shifted curve is drawn only when a single name is given. With several names
        // slk is 0 and each gives one curve at most.
        const float slk = names.size() == 1 && fields.hasSlk ? c.slk : 0.0f;
        std::vector<float> cycles, stresses;
        SnCurvePoints(c.par, cycles, stresses);
        std::string legend = support::PadBlank(support::TrimBlank(name), 40);
        legend = std::string(support::TrimBlankRight(legend));
        const std::string first = slk > 0.0f ? legend + ", Deterministic" : legend;
        if (!AddSnCurve(first, cycles, stresses)) {
            ++status;
            continue;
        }
        ++curves;
        fromLast = 1;
        if (slk > 0.0f) {
            // Raising the stress by this factor moves the curve by 2 * slk in log N along the
            // slope M0. With slk = 0.2 and M0 = 3 the factor is 10 to the power 0.133, so a stress
            // of 100 becomes 135.9.
            const float factor = std::pow(10.0f, 2.0f * slk / c.par[0]);
            for (float& s : stresses) s *= factor;
            if (AddSnCurve(legend + ", Stochastic mean", cycles, stresses)) {
                ++curves;
                fromLast = 2;
            } else {
                // The first curve stays in the graph; only the shifted one is reported as skipped.
                ++status;
            }
        }
        last = c;
        lastSlk = slk;
    }
    if (curves == 0) {
        support::MSGPUT("No SN curve is displayed");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    // The parameter box describes one definition, so it appears for one curve or for the two
    // curves of the same name. Two names with one curve each give curves = 2 and fromLast = 1, and
    // no box.
    if (curves == 1 || (curves == 2 && fromLast == 2)) {
        static constexpr std::array<std::string_view, 10> kLabels = {"M0", "S0",    "logN0", "logA0", "M1",
                                                                     "S1", "logN1", "logA1", "M2",    "logA2"};
        std::vector<std::string> box = {"Parameter values"};
        // Parameters that are zero or negative get no line, so the box is shorter for a curve
        // without a second bend.
        for (std::size_t i = 0; i < 10; ++i)
            if (last.par[i] > 0.0f) box.push_back(BoxLine(kLabels[i], last.par[i]));
        // The same shift of 2 * slk as in the second curve: logA0 = 13 and lastSlk = 0.2 give
        // 13.4. Without a shift the line repeats logA0.
        if (box.size() < 20) box.push_back(BoxLine("logK0", last.par[3] + 2.0f * lastSlk));
        if (box.size() < 20) box.push_back(BoxLine("S(lK0)", lastSlk));
        std::int32_t n = std::int32_t(box.size());
        DrawingEntry(D().DWOPTX, "DWOPTX")("PUT", n, box);
    }
    AxisTitle("X", "Number of cycles");
    AxisTitle("Y", "Stress");
    TitleLine(5, "SN curve");
    std::int32_t drawn = 0;
    DrawingEntry(D().DWDGRA, "DWDGRA")(drawn);
    if (drawn != 0) status = -1;
}

}  // namespace kalbro::environment
