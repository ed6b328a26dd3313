/*
 * Combines stored transfer functions with wave spectra into response spectra of one variable or
 * co-spectra of two, and stores each result as a numbered function. RSCRSC collects the selections
 * of the command and calls RSCRSP, which checks them and loops over Froude numbers, wave spectra
 * and main headings. For each contributing heading Compute returns moments and ordinates, which
 * RSCRSP stores as they are or adds up with the weights of the spreading or of a two-dimensional
 * spectrum. The running number comes from a counter kept per directory, which is read at the start
 * and written back at the end.
 */
#include "response_statistics/computation/response_spectra.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/stored_value_checks.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/function_records.h"
#include "response_statistics/computation/gamma_spectrum_moments.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr std::size_t kMostOrdinates = 201;
constexpr std::int32_t kMostSpectra = 99999;
constexpr std::size_t kParameters = 10;

// A parameter beyond the end of a short stored list reads as 0 instead of running past it.
float P(const std::vector<float>& p, std::size_t i) { return i < p.size() ? p[i] : 0.0f; }

// The wave spectrum of a main direction: its kind and, for tabulated spectra, the frequencies and
// ordinates.
struct WaveSpectrum {
    std::string name, type;
    bool directional = false;
    std::vector<float> parameters;
};

// The ordinates of a tabulated spectrum at a heading (the slice of a directional one); false
// when they cannot be read.
bool Ordinates(const WaveSpectrum& w, float heading, std::vector<float>& wf, std::vector<float>& s) {
    // A directional spectrum is looked up in the common directory and sliced at the heading; the
    // other kinds ignore the heading and give the same ordinates for each one.
    if (w.directional) {
        DirectoryGuard guard;
        DirectoryGuard::Common();
        std::int32_t st = 0;
        RSDWCG(w.name, heading, wf, s, st);
        return st == 0 && !wf.empty();
    }
    std::vector<float> x, y;
    if (!ReadFunctionPoints(w.name, x, y) || x.empty()) return false;
    if (w.type == "WAV-SPC-USER") {
        // A user spectrum is taken on 201 even points between its first and last frequency.
        wf.assign(kMostOrdinates, 0.0f);
        EQSPAC(x.front(), x.back(), wf, static_cast<std::int32_t>(kMostOrdinates));
        s.assign(kMostOrdinates, 0.0f);
        // A single pair has no interval to interpolate in, so its ordinate is used for the whole
        // grid.
        if (x.size() == 1)
            std::fill(s.begin(), s.end(), std::fabs(y.front()));
        else
            GRDINT(y, x, static_cast<std::int32_t>(x.size()), wf, static_cast<std::int32_t>(kMostOrdinates), s);
        // The absolute value is taken after the interpolation, so no ordinate on the new grid is
        // negative.
        for (float& v : s) v = std::fabs(v);
        return true;
    }
    // Other tabulated spectra are used on their own frequencies, so their length is limited here:
    // 201 points pass and 202 are refused.
    if (x.size() > kMostOrdinates) {
        support::MSGPUT("Wave spectrum " + std::string(support::TrimBlank(w.name)) + " has more than 201 ordinates");
        support::MSGUSE(2);
        return false;
    }
    wf = std::move(x);
    s = std::move(y);
    return true;
}

// Area under the points by the trapezoidal rule, summed in double precision. The points (0, 0),
// (1, 2), (3, 2) give 1 + 4 = 5. Fewer than two points give 0, and descending abscissas would turn
// the sign.
double Trapezoid(const std::vector<float>& x, const std::vector<float>& y) {
    double sum = 0.0;
    for (std::size_t i = 1; i < std::min(x.size(), y.size()); ++i)
        sum += 0.5 * (double(y[i]) + y[i - 1]) * (double(x[i]) - x[i - 1]);
    return sum;
}

// Rounding can push a difference such as 1 - a / b slightly below zero; the result is then 0
// rather than not a number.
float Root(double v) { return v > 0.0 ? static_cast<float>(std::sqrt(v)) : 0.0f; }

// One contribution: its ten parameters (from 0) and, for tabulated spectra, its ordinates on wf.
struct Contribution {
    // For one variable: 0 ordinate count, 1 to 4 the moments m0, m1, m2 and m4, 5 four times the
    // root of m0, 6 the mean period, 7 the bandwidth. For two variables: 1 the covariance, 2 the
    // correlation coefficient, 3 and 4 the two variances. RSCRSP fills 8 with the depth and 9 with
    // the Froude number.
    std::array<float, kParameters> p{};
    std::vector<float> wf, ordinates;
};

// The contribution of one direction; false when the transfer functions or the spectrum cannot
// be read (the messages issued).
enum class Outcome { Done, SkipDirection, NextSpectrum };

// SkipDirection makes RSCRSP drop the result of the current main heading and go on to the next
// one; NextSpectrum also drops the remaining headings of this wave spectrum. A partial sum is not
// stored in either case. The output c is reset only after the transfer functions have been read.
Outcome Compute(std::int32_t option, std::string_view v1, std::string_view v2, const WaveSpectrum& w, float hd,
                float froude, Contribution& c) {
    TransferValues h1, h2;
    std::int32_t st = 0;
    RSTRDG(v1, hd, froude, h1, st);
    if (st != 0) return Outcome::SkipDirection;
    if (option == 2) {
        RSTRDG(v2, hd, froude, h2, st);
        if (st != 0) return Outcome::SkipDirection;
    }
    c = Contribution{};
    // This sea state is handled through moments alone. Its wf and ordinates stay empty, which
    // later tells RSCRSP to store parameters without a table.
    if (w.type == "WAV-SPC-GAMMA") {
        const std::size_t nh = h1.frequency.size();
        if (nh > static_cast<std::size_t>(kGammaMostFrequencies) ||
            (option == 2 && h2.frequency.size() > static_cast<std::size_t>(kGammaMostFrequencies))) {
            support::MSGPUT("A General Gamma sea state takes at most 60 transfer-function frequencies");
            support::MSGUSE(2);
            return Outcome::NextSpectrum;
        }
        const float hs = P(w.parameters, 1), tz = P(w.parameters, 2), l = P(w.parameters, 4), n = P(w.parameters, 5);
        auto moments = [&](const std::vector<float>& f, const std::vector<float>& t, float& m0, float& m1, float& m2) {
            std::vector<float> omega(f), values(t);
            // Turns a table stored from high to low frequency into ascending order; the values
            // must be reversed with it to stay paired.
            if (omega.size() > 1 && omega.back() < omega.front()) {
                std::reverse(omega.begin(), omega.end());
                std::reverse(values.begin(), values.end());
            }
            std::int32_t gs = 0;
            GAMMOM(static_cast<std::int32_t>(omega.size()), omega, values, hs, tz, l, n, m0, m1, m2, gs);
        };
        PreparedTransfer q1;
        RSTFSQ(h1.frequency, h1.real, h1.imaginary, TransferForm::Squared, true, h1.frequency, q1);
        if (option == 1) {
            float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
            moments(h1.frequency, q1.values, m0, m1, m2);
            c.p[1] = m0;
            c.p[2] = m1;
            c.p[3] = m2;
            // With both moments negligible the derived values keep their zeros. Otherwise m0 = 4,
            // m1 = 1.6 and m2 = 1 give a height of 4 * 2 = 8, a period of 2 pi * 2 = 12.57 and a
            // bandwidth of sqrt(1 - 1.6 * 0.4) = 0.6.
            if (m0 >= 1e-15f || m2 >= 1e-15f) {
                c.p[5] = 4.0f * Root(m0);
                c.p[6] = m2 != 0.0f ? kTwoPi * Root(double(m0) / m2) : 0.0f;
                c.p[7] = (m2 != 0.0f && m0 != 0.0f) ? Root(1.0 - (double(m1) / m2) * (double(m1) / m0)) : 0.0f;
            }
            return Outcome::Done;
        }
        PreparedTransfer q2;
        RSTFSQ(h2.frequency, h2.real, h2.imaginary, TransferForm::Squared, true, h2.frequency, q2);
        // The real part of the first transfer function times the conjugate of the second. The
        // values are paired by index, without interpolation, and their moments are taken on the
        // first variable's frequencies.
        std::vector<float> cross(nh, 0.0f);
        for (std::size_t j = 0; j < nh && j < h2.real.size(); ++j)
            cross[j] = h1.real[j] * h2.real[j] + h1.imaginary[j] * h2.imaginary[j];
        float a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0, c0 = 0, c1 = 0, c2 = 0;
        moments(h1.frequency, q1.values, a0, a1, a2);
        moments(h2.frequency, q2.values, b0, b1, b2);
        moments(h1.frequency, cross, c0, c1, c2);
        c.p[0] = static_cast<float>(nh);
        c.p[1] = c0;
        c.p[3] = a0;
        c.p[4] = b0;
        // Covariance over the root of the product of the variances: 3 with variances 4 and 9 gives
        // 3 / 6 = 0.5. The threshold avoids dividing by zero when one variable has no response.
        c.p[2] = double(a0) * b0 > 1e-15 ? static_cast<float>(c0 / std::sqrt(double(a0) * b0)) : 0.0f;
        return Outcome::Done;
    }
    std::vector<float> wf, s;
    if (!Ordinates(w, hd, wf, s)) {
        support::MSGPUT("Cannot find wavespectrum: " + std::string(support::TrimBlank(w.name)));
        support::MSGUSE(1);
        return Outcome::NextSpectrum;
    }
    const std::size_t nw = wf.size();
    // Ends that differ by more than 0.01 only cause a message; the calculation goes on with the
    // ranges as they are.
    if (!h1.frequency.empty() &&
        (std::fabs(wf.front() - h1.frequency.front()) > 0.01f || std::fabs(wf.back() - h1.frequency.back()) > 0.01f)) {
        support::MSGPUT("Frequency range of wavespectrum:");
        support::MSGADD(1, support::TrimBlank(w.name));
        support::MSGADD(1, "is not consistent with frequency range");
        support::MSGADD(1, "of transfer function");
        support::MSGUSE(1);
    }
    c.wf = wf;
    c.p[0] = static_cast<float>(nw);
    // Prepares the amplitudes on the transfer function's own frequencies, puts them in ascending
    // order and lets WVRSPC form the response ordinates on the wave frequencies wf.
    auto response = [&](const TransferValues& h) {
        PreparedTransfer q;
        RSTFSQ(h.frequency, h.real, h.imaginary, TransferForm::Amplitude, true, h.frequency, q);
        std::vector<float> f(h.frequency), a(q.values);
        if (f.size() > 1 && f.back() < f.front()) {
            std::reverse(f.begin(), f.end());
            std::reverse(a.begin(), a.end());
        }
        std::vector<float> r(nw, 0.0f);
        fatigue::WVRSPC(static_cast<std::int32_t>(f.size()), f, a, static_cast<std::int32_t>(nw), wf, s, r);
        return r;
    };
    if (option == 1) {
        c.ordinates = response(h1);
        // A copy goes through RSENCF, since WVMOMS takes both lists; the stored ordinates remain
        // tabulated against wf. The heading is converted from degrees to radians for the call.
        std::vector<float> we(wf);
        RSENCF(froude, kPi * hd / 180.0f, we);
        const fatigue::GridMoments m = fatigue::WVMOMS(static_cast<std::int32_t>(nw), wf, we, c.ordinates);
        c.p[1] = m.m0;
        c.p[2] = m.m1;
        c.p[3] = m.m2;
        c.p[4] = m.m4;
        // The derived values stay 0 only when m2 and m4 are both negligible. The bandwidth here
        // uses m4: m0 = 4, m2 = 1.2 and m4 = 1 give sqrt(1 - 1.44 / 4) = 0.8.
        if (!(m.m2 < 1e-15f && m.m4 < 1e-15f)) {
            c.p[5] = 4.0f * Root(m.m0);
            c.p[6] = m.m2 != 0.0f ? kTwoPi * Root(double(m.m0) / m.m2) : 0.0f;
            c.p[7] = (m.m0 != 0.0f && m.m4 != 0.0f) ? Root(1.0 - double(m.m2) * m.m2 / (double(m.m0) * m.m4)) : 0.0f;
        }
        return Outcome::Done;
    }
    // The co-spectrum depends on the phase between the variables, so real and imaginary parts are
    // needed instead of amplitudes, both brought to wf before they are multiplied point by point.
    PreparedTransfer p1, p2;
    RSTFSQ(h1.frequency, h1.real, h1.imaginary, TransferForm::Parts, false, wf, p1);
    RSTFSQ(h2.frequency, h2.real, h2.imaginary, TransferForm::Parts, false, wf, p2);
    c.ordinates.assign(nw, 0.0f);
    for (std::size_t j = 0; j < nw; ++j)
        c.ordinates[j] = (p1.real[j] * p2.real[j] + p1.imaginary[j] * p2.imaginary[j]) * s[j];
    // The variances and the covariance are integrated with the same rule on the same grid, which
    // keeps the coefficient below consistent.
    const double a0 = Trapezoid(wf, response(h1)), b0 = Trapezoid(wf, response(h2)), c0 = Trapezoid(wf, c.ordinates);
    c.p[1] = static_cast<float>(c0);
    c.p[3] = static_cast<float>(a0);
    c.p[4] = static_cast<float>(b0);
    c.p[2] = a0 * b0 > 1e-15 ? static_cast<float>(c0 / std::sqrt(a0 * b0)) : 0.0f;
    return Outcome::Done;
}

// The weight of each of the variable's directions (degrees, ascending) about the main heading hr
// (radians) under the spreading; false when the weights cannot be formed.
bool SpreadingWeights(const std::vector<float>& directions, float hr, bool halfCircle, const std::string& type,
                      const std::vector<float>& parameters, std::string_view spreading, float tolerance,
                      std::vector<float>& weights) {
    const std::size_t n = directions.size();
    weights.assign(n, 0.0f);
    const bool cosine = type == "WAV-SPR-COS";
    // Only the cosine form uses the power, rounded to the nearest integer. A tabulated spreading
    // is described by its angles and table instead, and the cosine form passes a point count of 0
    // with both lists empty.
    const std::int32_t power = static_cast<std::int32_t>(std::lround(P(parameters, 0)));
    std::vector<float> angles, table;
    std::int32_t points = 0;
    if (!cosine) {
        if (!ReadFunctionPoints(spreading, angles, table)) return false;
        points = static_cast<std::int32_t>(angles.size());
    }
    const float main = NormalisedRadians(hr);
    std::int32_t st = 0;
    // The directions are mirrored only for a cosine spreading over a list that covers at most a
    // half circle. In the other cases the list goes to WVDIRM as given.
    if (!halfCircle || !cosine) {
        std::vector<float> radians(n);
        for (std::size_t i = 0; i < n; ++i) radians[i] = NormalisedRadians(directions[i] * kPi / 180.0f);
        fatigue::WVDIRM(points, power, angles, table, static_cast<std::int32_t>(n), radians, main, tolerance, weights,
                        st);
        return st == 0;
    }
    // Each given direction also stands for its opposite; the directions of the list of 2n within
    // 90 degrees of the main heading form the window.
    std::vector<float> list(2 * n);
    // Entry n + i is the opposite of entry i: 30 degrees also gives 210, and 200 also gives 20.
    // Adding or subtracting pi according to the half keeps the opposite within one turn.
    for (std::size_t i = 0; i < n; ++i) {
        const float theta = NormalisedRadians(directions[i] * kPi / 180.0f);
        list[i] = theta;
        list[n + i] = theta < kPi ? theta + kPi : theta - kPi;
    }
    std::vector<std::size_t> window;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float d = list[i];
        const bool inside = main >= kHalfPi
                                ? (d >= main - kHalfPi - tolerance && d <= main + kHalfPi + tolerance)
                                : (d <= main + kHalfPi + tolerance || d >= main + 3.0f * kHalfPi - tolerance);
        if (inside) window.push_back(i);
    }
    std::vector<float> members(window.size()), w(window.size(), 0.0f);
    for (std::size_t k = 0; k < window.size(); ++k) members[k] = list[window[k]];
    fatigue::WVDIRM(0, power, angles, table, static_cast<std::int32_t>(members.size()), members, main, tolerance, w,
                    st);
    // The remainder brings a mirrored entry back to its own direction: with n = 4, entry 6 belongs
    // to direction 2. The weights are added because a direction and its opposite can both lie in
    // the window, at its two edges.
    for (std::size_t k = 0; k < window.size(); ++k) weights[window[k] % n] += w[k];
    return st == 0;
}

// Directory numbers start at 1 and are limited to the 50 slots, so the caller must pass a list of
// at least 50 values.
std::int32_t& Counter(std::vector<std::int32_t>& values, std::int32_t d) {
    return values[static_cast<std::size_t>(std::clamp<std::int32_t>(d, 1, 50) - 1)];
}

// The wave spectra of the command as stored: a General Gamma spectrum's parameters and a user
// spectrum's pairs within the ranges of their input (a model stored before they were checked
// may hold one outside); false after the message naming the spectrum, the field and the value.
bool StoredSpectraInRange(const std::vector<std::string>& spectra) {
    constexpr std::string_view kClosing = "Cannot create response spectrum";
    for (const std::string& spectrum : spectra) {
        const std::string name(support::TrimBlank(spectrum));
        FunctionControl control;
        if (!ReadFunctionControl(name, control)) continue;  // a directional or missing one: reported by the run
        if (control.type == "WAV-SPC-GAMMA" &&
            !fatigue::GeneralGammaSpectrumInRange(name, control.parameters, kClosing))
            return false;
        std::vector<float> x, y;
        // A user spectrum whose points cannot be read passes this check, because the range test
        // runs only after a successful read; Ordinates then fails for it during the run.
        if (control.type == "WAV-SPC-USER" && ReadFunctionPoints(name, x, y) &&
            !fatigue::UserSpectrumPairsInRange(name, x, y, kClosing))
            return false;
    }
    return true;
}

}  // namespace

// The status is 0, or -1 after a failure; spectra stored before the failure stay. Option 1 makes
// spectra of variable1 and option 2 co-spectra of both variables. The main headings are in
// degrees, and a spreading of "NONE" means long-crested waves.
void RSCRSP(std::int32_t option, std::string_view variable1, std::string_view variable2,
            std::span<const float> directions, const std::vector<std::string>& spectra, std::string_view spreading,
            std::int32_t& status) {
    status = 0;
    if (option != 1 && option != 2) {
        support::MSGPUT("RSCRSP called with illegal IOPT:");
        support::MSGAIN(1, option);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    DirectoryGuard guard;
    if (!StoredSpectraInRange(spectra)) {
        status = -1;
        return;
    }
    const std::int32_t d = CurrentDirectory();
    const std::string_view counterKey = option == 1 ? "MAX_RE_SPEC" : "MAX_CO_SPEC";
    const std::int32_t kind = option == 1 ? 5 : 4;
    const std::string_view typeWord = option == 1 ? "RES-SPC-AUTO" : "RES-SPC-CROSS";
    std::vector<std::int32_t> counters(50, 0);
    {
        // All 50 counters are read, but only the one of the current directory is written back. The
        // list starts at zero, so a counter without a stored value begins the numbering at 1.
        std::int32_t count = 50, st = 0;
        database::DAGEIA(counterKey, 50, 1, count, counters, st);
    }
    // A stored counter outside 0..99999 names no spectrum: it counts as 0 or as full.
    std::int32_t number = std::clamp(Counter(counters, d), 0, kMostSpectra);
    const float toleranceDirection = RealSetting("TOLER DIR DEG"), toleranceFroude = RealSetting("TOLER FROUDE");
    const bool spread = support::TrimBlank(spreading) != "NONE";
    FunctionControl spreadControl;
    if (spread && !ReadFunctionControl(spreading, spreadControl)) {
        status = -1;
        return;
    }
    // A spreading function stored before its values were checked may hold one outside their ranges.
    if (spread) {
        std::vector<float> angles, weights;
        const bool cosine = spreadControl.type == "WAV-SPR-COS";
        // The cosine form is checked by its power and a tabulated one by its weights, so the
        // points are read only for the latter.
        if (!cosine) ReadFunctionPoints(spreading, angles, weights);
        if (!fatigue::SpreadingFunctionInRange(spreading, cosine, P(spreadControl.parameters, 0), weights,
                                               "Cannot create response spectrum")) {
            status = -1;
            return;
        }
    }
    TransferControl c1, c2;
    std::int32_t st = 0;
    RSTRCC("GET", variable1, c1, st);
    if (st != 0) {
        status = -1;
        return;
    }
    auto drift = [](const TransferControl& c) {
        const std::string_view t = support::TrimBlank(c.type);
        return t == "DRIFT-FORCE" || t == "MEAN-DRIFT-FORCE";
    };
    if (option == 2) {
        RSTRCC("GET", variable2, c2, st);
        if (st != 0) {
            status = -1;
            return;
        }
    }
    // Drift forces are turned down with a message but leave the status at 0, so the caller does
    // not see this as a failure.
    if (drift(c1) || (option == 2 && drift(c2))) {
        support::MSGPUT("Cannot create response spectrum for drift forces");
        support::MSGUSE(0);
        return;
    }
    std::vector<float> dirs1, fro1;
    RSTRDF(variable1, dirs1, fro1, st);
    if (st != 0 || dirs1.empty()) {
        status = -1;
        return;
    }
    // The loops below run over the first variable's directions and Froude numbers and use them to
    // read the second one too. The lists must therefore agree entry by entry within the
    // tolerances, not just hold the same values in another order.
    if (option == 2) {
        std::vector<float> dirs2, fro2;
        RSTRDF(variable2, dirs2, fro2, st);
        bool same = st == 0 && dirs2.size() == dirs1.size() && fro2.size() == fro1.size();
        for (std::size_t i = 0; same && i < dirs1.size(); ++i)
            same = std::fabs(dirs1[i] - dirs2[i]) <= toleranceDirection;
        for (std::size_t i = 0; same && i < fro1.size(); ++i) same = std::fabs(fro1[i] - fro2[i]) <= toleranceFroude;
        if (!same) {
            support::MSGPUT("Directions and Froude numbers must be");
            support::MSGPUT("identical for the two response variables.");
            support::MSGPUT("Cannot create response co-spectrum from");
            support::MSGADD(1, support::TrimBlank(variable1));
            support::MSGADD(1, "and");
            support::MSGADD(1, support::TrimBlank(variable2));
            support::MSGUSE(2);
            status = -1;
            return;
        }
    }
    const std::size_t nd1 = dirs1.size();
    const float span = std::fabs(dirs1.back() - dirs1.front());
    const bool halfCircle = span <= 180.0f + toleranceDirection;
    // The number of headings a half circle would hold at the mean spacing, both ends included.
    // Eight directions from 0 to 315 degrees have a span of 315 and a spacing of 45, so 180 / 45 +
    // 1 = 5 are expected. A single direction expects 1.
    const std::int32_t expected =
        nd1 > 1 && span > 0.0f ? static_cast<std::int32_t>(std::lround(180.0f / (span / float(nd1 - 1)))) + 1 : 1;
    const float toleranceRadians = toleranceDirection * kPi / 180.0f;
    bool reported = false;

    // The nesting fixes the numbering: the number runs fastest over the headings, then over the
    // wave spectra and slowest over the Froude numbers.
    for (const float froude : fro1) {
        for (const std::string& spectrumName : spectra) {
            WaveSpectrum wave;
            wave.name = std::string(support::TrimBlank(spectrumName));
            {
                // A directional spectrum first, then an ordinary function.
                DirectoryGuard inner;
                DirectoryGuard::Common();
                DirectionalControl control;
                std::int32_t ds = 0;
                RSDWCC("GET", support::PadBlank(wave.name, 8), control, ds);
                if (ds == 0) {
                    wave.directional = true;
                    wave.type = std::string(support::TrimBlank(control.type));
                    wave.parameters = control.parameters;
                }
            }
            FunctionControl control;
            // A name found neither as a directional spectrum nor as a function is reported and
            // passed over, and the status does not change.
            if (!wave.directional && ReadFunctionControl(wave.name, control)) {
                wave.type = control.type;
                wave.parameters = control.parameters;
            } else if (!wave.directional) {
                support::MSGPUT("Cannot find wavespectrum: " + wave.name);
                support::MSGUSE(1);
                continue;
            }
            const bool twoD = wave.type == "WAV-SPC-US2D";
            bool nextSpectrum = false;
            for (const float head : directions) {
                if (nextSpectrum) break;
                // A main heading is used only when it matches one of the variable's own directions
                // within the tolerance, with or without spreading; others are passed over without
                // a message.
                if (environment::EFFTOL(head, dirs1, static_cast<std::int32_t>(nd1), toleranceDirection) < 0) continue;
                // The contributing directions and their weights.
                std::vector<float> heads, weights;
                // The two-dimensional case is tested before the spreading, so a spectrum that
                // already depends on direction does not get the spreading weights as well.
                if (!spread && !twoD) {
                    heads = {head};
                    weights = {1.0f};
                } else if (twoD) {
                    heads = dirs1;
                    weights.assign(nd1, 1.0f);
                    // Each direction gets half the gap between its neighbours as a fraction of the
                    // circle, and the first and last wrap round through 360. For 0, 90, 180 and
                    // 270 the first is (90 + 360 - 270) / 2 / 360 = 0.25, as are the rest, which
                    // sum to 1. The directions must ascend; a lone direction keeps weight 1.
                    if (nd1 > 1) {
                        weights[0] = (dirs1[1] + 360.0f - dirs1[nd1 - 1]) / 2.0f / 360.0f;
                        for (std::size_t i = 1; i + 1 < nd1; ++i)
                            weights[i] = (dirs1[i + 1] - dirs1[i - 1]) / 2.0f / 360.0f;
                        weights[nd1 - 1] = (dirs1[0] + 360.0f - dirs1[nd1 - 2]) / 2.0f / 360.0f;
                    }
                } else {
                    heads = dirs1;
                    if (!SpreadingWeights(dirs1, kPi * head / 180.0f, halfCircle, spreadControl.type,
                                          spreadControl.parameters, spreading, toleranceRadians, weights)) {
                        status = -1;
                        return;
                    }
                    // Headings with a negligible weight are not counted as contributing. Too few
                    // of them only cause a warning, and the spectrum is still made.
                    const auto used = std::count_if(weights.begin(), weights.end(), [](float w) { return w > 1e-6f; });
                    if (used < expected) {
                        support::MSGPUT("WARNING: For the current response variable,");
                        support::MSGADD(1, "the no. of contributing headings");
                        support::MSGADD(1, "is smaller than expected!");
                        support::MSGADD(1,
                                        "Available headings are NOT symmetrical w.r.t. the main heading of concern.");
                        support::MSGUSE(1);
                    }
                }
                const bool accumulate = spread || twoD;
                Contribution total;
                bool skip = false;
                for (std::size_t i = 0; i < heads.size() && !skip; ++i) {
                    // A heading without weight is passed over before its transfer function is
                    // read, so a failing read there cannot stop the sum.
                    if (accumulate && weights[i] == 0.0f) continue;
                    Contribution c;
                    const Outcome o = Compute(option, variable1, variable2, wave, heads[i], froude, c);
                    if (o == Outcome::SkipDirection) {
                        skip = true;
                        break;
                    }
                    if (o == Outcome::NextSpectrum) {
                        nextSpectrum = true;
                        skip = true;
                        break;
                    }
                    if (!accumulate) {
                        total = std::move(c);
                        break;
                    }
                    const float w = weights[i];
                    // The first contribution supplies the frequencies, and later ordinates are
                    // added to it by position. For a Gamma sea state wf stays empty, so this block
                    // runs for each heading without disturbing the moments already summed.
                    if (total.wf.empty()) {
                        total.wf = c.wf;
                        total.ordinates.assign(c.ordinates.size(), 0.0f);
                        total.p[0] = c.p[0];
                    }
                    // Moments and variances are integrals and add up linearly with the weights.
                    // The coefficient, height, period and bandwidth do not, so their sums made
                    // here are replaced below.
                    for (std::size_t k = 1; k <= 7; ++k) total.p[k] += w * c.p[k];
                    for (std::size_t j = 0; j < std::min(total.ordinates.size(), c.ordinates.size()); ++j)
                        total.ordinates[j] += w * c.ordinates[j];
                    if (option == 2) {
                        const double ab = double(total.p[3]) * total.p[4];
                        total.p[2] = ab > 1e-15 ? static_cast<float>(total.p[1] / std::sqrt(ab)) : 0.0f;
                    }
                }
                if (skip) continue;
                // Heights must come from the summed moments: m0 of 4 and 0 at weight 0.5 each give
                // m0 = 2 and a height of 4 * 1.414 = 5.66, whereas averaging the heights 8 and 0
                // would give 4.
                if (accumulate && option == 1) {
                    const double m0 = total.p[1], m1 = total.p[2], m2 = total.p[3];
                    total.p[5] = total.p[6] = total.p[7] = 0.0f;
                    if (!(m0 < 1e-15 && m2 < 1e-15)) {
                        total.p[5] = 4.0f * Root(m0);
                        total.p[6] = m2 != 0.0 ? kTwoPi * Root(m0 / m2) : 0.0f;
                        total.p[7] = (m2 != 0.0 && m0 != 0.0) ? Root(1.0 - (m1 / m2) * (m1 / m0)) : 0.0f;
                    }
                }
                if (option == 2) total.p[5] = total.p[6] = total.p[7] = 0.0f;
                // For a co-spectrum too, the depth is taken from the first variable.
                total.p[8] = c1.depth;
                total.p[9] = froude;
                // The next free running number; a number whose name is in use is passed over, so
                // that no stored spectrum is overwritten.
                std::string name(8, ' ');
                // The test against stored names also covers a counter that lags behind the spectra
                // in the directory, as after a return that did not write it back.
                do {
                    ++number;
                    if (number > kMostSpectra) break;
                    std::int32_t ns = 0;
                    environment::EFNIRS(kind, number, name, ns);
                } while (database::DSEXIS("FUN.NAM", " ", name));
                const std::string text = RSDTXT(wave.name, " ", head, froude, variable1,
                                                option == 2 ? variable2 : std::string_view(" "), spreading);
                // From 99999 the increment gives 100000, which ends the search. The number is put
                // back to 99999 and stored, so a later call in this directory also finds the range
                // full.
                if (number > kMostSpectra) {
                    support::MSGPUT("Warning: Total number of response spectrum");
                    support::MSGPUT("cannot be more than 99999");
                    support::MSGUSE(2);
                    support::MSGPUT(option == 1 ? "Response spectrum using:" : "Response co spectrum using:");
                    support::MSGADD(1, support::TrimBlankRight(text));
                    support::MSGPUT("is not created");
                    support::MSGUSE(0);
                    number = kMostSpectra;
                    status = -1;
                    Counter(counters, d) = number;
                    std::array<std::int32_t, 1> back{number};
                    database::DACHIA(counterKey, 1, back, d, st);
                    return;
                }
                std::string type = support::PadBlank(typeWord, 16);
                // The three texts share one string, and each must be padded to exactly 72
                // characters so that the next one starts where EFFUNA expects it for the width it
                // is given.
                std::string texts = support::PadBlank(text, 72) + support::PadBlank("Angular Frequency (rad/s)", 72) +
                                    support::PadBlank("Energy density ((l**2)*s)", 72);
                std::array<std::int32_t, 2> scales{1, 1};
                std::vector<float> parameters(total.p.begin(), total.p.end());
                std::int32_t count = static_cast<std::int32_t>(kParameters), ps = 0;
                environment::EFFUNA("PUT", name, type, texts, 72, scales, count, parameters, ps);
                if (ps != 0) {
                    status = -1;
                    // Nothing was stored under this number, so it is given back for the next
                    // spectrum. The flag then ends the headings of this wave spectrum, while the
                    // other spectra are still tried.
                    --number;
                    nextSpectrum = true;
                    continue;
                }
                // The table is written after its function has been created under the same name. If
                // this fails, the function and its number stay in use and only the status tells of
                // it.
                if (!total.wf.empty()) {
                    std::int32_t ws = 0;
                    fatigue::WVFUNN(name, static_cast<std::int32_t>(total.wf.size()), total.wf, total.ordinates, ws);
                    if (ws != 0) status = -1;
                }
                // The title line is issued once per call, before the first number; the lines that
                // follow it list one spectrum each.
                if (!reported) {
                    support::MSGPUT(option == 1 ? "Created response spectrum" : "Created response co spectrum");
                    support::MSGUSE(0);
                    reported = true;
                }
                support::MSGPUT("  Number: $$$$$");
                support::MSGIIN(number);
                support::MSGADD(2, "using:");
                support::MSGADD(1, support::TrimBlankRight(text));
                support::MSGUSE(0);
            }
        }
    }
    // Written once after all loops, so the counter covers every number used in this call.
    Counter(counters, d) = number;
    std::array<std::int32_t, 1> back{number};
    database::DACHIA(counterKey, 1, back, d, st);
}

namespace {

// Issues the message and sets the status to 1. It returns nothing, which lets RSCRSC report and
// leave in a single return statement.
void Refuse(std::string_view line, std::int32_t& status) {
    support::MSGPUT(line);
    support::MSGUSE(2);
    status = 1;
}

}  // namespace

// An action containing "RCS" makes co-spectra of the two chosen responses; any other makes a
// spectrum for each selected variable. Directions, wave spectra and spreading are read first, as
// both ways need them. The -1 of RSCRSP becomes 1 here.
void RSCRSC(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    std::vector<float> directions;
    if (!ReadWaveDirections(directions)) {
        status = 1;
        return;
    }
    std::vector<std::string> spectra;
    if (!ReadTextVector("WavSpc", 72, spectra) || spectra.empty()) return Refuse("No wave spectra selected.", status);
    std::string spread;
    if (!ReadSpreadingName(spread)) {
        status = 1;
        return;
    }
    int st = 0;
    std::int32_t result = 0;
    if (action.find("RCS") != std::string_view::npos) {
        // The names are read into blank-filled buffers of eight characters and passed on with
        // their full length, since they carry no terminating zero. The second is read only if the
        // first was.
        std::array<char, 8> first{}, second{};
        first.fill(' ');
        second.fill(' ');
        ui::XSGTXT("Resp1", first, st);
        if (st == 0) ui::XSGTXT("Resp2", second, st);
        if (st != 0) {
            status = 1;
            return;
        }
        RSCRSP(2, {first.data(), first.size()}, {second.data(), second.size()}, directions, spectra, spread, result);
        status = result == 0 ? 0 : 1;
        return;
    }
    std::vector<std::string> variables;
    if (!ReadTextVector("ResNam", 72, variables) || variables.empty())
        return Refuse("No response variable is selected.", status);
    // The variables are run one after the other, and a failure of one does not keep the next from
    // being tried. Each call reads the counter again, so the numbering continues from the variable
    // before.
    for (const std::string& v : variables) {
        RSCRSP(1, FixedText(v, 8), " ", directions, spectra, spread, result);
        status = result == 0 ? 0 : 1;
    }
}

}  // namespace kalbro::response_statistics
