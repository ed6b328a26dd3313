/*
 * Supplies the numerical and text helpers for spectrum work: grids, interpolation, grouped
 * sorting, scatter tables, transfer functions, response scales and description lines. GRDINM does
 * the interpolation; GRDINT is its plain form, and RSTFSQ uses that to bring a transfer function
 * onto a frequency grid. GRPSR3 builds on GRPSRT, and WSTGRD finds its classes and cells with the
 * same tolerance search. Most array routines cut the requested count to the shortest span given,
 * so a count that is too large or negative is harmless to memory.
 */
#include "response_statistics/computation/spectrum_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "numerics/machine_constants.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// The grid comparisons allow the relative machine spacing.
float Tolerance() { return numerics::RMCONS(4); }

// A negative n gives 0 and one beyond either array gives the shorter length.
std::int32_t Count(std::int32_t n, std::size_t a, std::size_t b) {
    return std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min(a, b)));
}

}  // namespace

void EQSPAC(float a, float b, std::span<float> x, std::int32_t n) {
    const std::int32_t count = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(x.size()));
    if (count < 1) return;
    // A single point is handled apart because the formula below would divide by count - 1 = 0.
    if (count == 1) {
        x[0] = a;
        return;
    }
    // From 0 to 10 with five points this gives 0, 2.5, 5, 7.5 and 10; b below a gives a falling
    // grid.
    for (std::int32_t i = 1; i <= count; ++i)
        x[static_cast<std::size_t>(i - 1)] = a + static_cast<float>(i - 1) / static_cast<float>(count - 1) * (b - a);
}

// Linear interpolation in one forward pass, which needs table and grid to run in the same
// direction. Grid points outside the table stay 0. With x = 1, 2, 3, y = 10, 20, 30, no weights
// and factor 1, the grid 0.5, 1, 1.5, 2.5, 4 gives 0, 10, 15, 25, 0.
void GRDINM(std::span<const float> xtab, std::span<const float> ytab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<const float> w, float factor, std::span<float> y) {
    const std::int32_t table = Count(nt, xtab.size(), ytab.size());
    const std::int32_t grid = Count(ng, omg.size(), y.size());
    std::fill(y.begin(), y.begin() + grid, 0.0f);
    if (table < 1 || grid < 1) return;
    const float eps = Tolerance();
    // Multiplying differences by this sign lets the same comparisons serve rising and falling
    // grids. A one-point grid counts as rising.
    const float sign = grid > 1 && omg[static_cast<std::size_t>(grid - 1)] < omg[0] ? -1.0f : 1.0f;
    auto weight = [&](std::int32_t g) {
        // Grid points beyond the end of w have weight 1, so an empty w means no weighting.
        return static_cast<std::size_t>(g) < w.size() ? w[static_cast<std::size_t>(g)] : 1.0f;
    };
    // The first grid point at or beyond the table's start takes the first value.
    std::int32_t g = 0;
    while (g < grid && !((xtab[0] - omg[static_cast<std::size_t>(g)]) * sign <= eps)) ++g;
    if (g >= grid) return;
    // The factor applies to this first point alone; the interpolated points below get just their
    // weight.
    y[static_cast<std::size_t>(g)] = ytab[0] * weight(g) * factor;
    ++g;
    for (std::int32_t i = 1; i < table && g < grid; ++i) {
        const float x0 = xtab[static_cast<std::size_t>(i - 1)], x1 = xtab[static_cast<std::size_t>(i)];
        const float y0 = ytab[static_cast<std::size_t>(i - 1)], y1 = ytab[static_cast<std::size_t>(i)];
        while (g < grid && (omg[static_cast<std::size_t>(g)] - x1) * sign <= eps) {
            // Two table points at the same x would divide by 0; t = 0 then takes the earlier
            // value.
            const float t = x1 != x0 ? (omg[static_cast<std::size_t>(g)] - x0) / (x1 - x0) : 0.0f;
            y[static_cast<std::size_t>(g)] = (y0 + (y1 - y0) * t) * weight(g);
            ++g;
        }
    }
}

void GRDINT(std::span<const float> ytab, std::span<const float> xtab, std::int32_t nt, std::span<const float> omg,
            std::int32_t ng, std::span<float> y) {
    // The table arguments change places here: GRDINT takes y before x, GRDINM x before y.
    GRDINM(xtab, ytab, nt, omg, ng, {}, 1.0f, y);
}

// Picks a response code and scale from the type name. An unlisted type, or a force whose name does
// not end in 1 to 6, leaves code and scale as the caller set them, so they need values beforehand.
void RSRTYP(std::string_view variable, std::string_view type, float rho, float g, float length, std::int32_t& code,
            float& scale) {
    type = support::TrimBlank(type);
    variable = support::TrimBlank(variable);
    if (type == "RIGID-MOTION") {
        const bool translation = variable == "SURGE" || variable == "SWAY" || variable == "HEAVE";
        code = translation ? 1 : 2;
        scale = translation ? 1.0f : length;
    } else if (type == "SECTIONAL-FORCE" || type == "EXCITATION-FORCE") {
        const char last = variable.empty() ? ' ' : variable.back();
        const float base = rho * (length / 6.5f);
        if (last >= '1' && last <= '3') {
            code = 6;
            // Reduces to 1 / (base * length); endings 4 to 6 below have one more length in the
            // divisor.
            scale = length / (base * length * length);
        } else if (last >= '4' && last <= '6') {
            code = 7;
            scale = length / (base * length * length * length);
        }
    } else if (type == "GENERAL-RESPONSE") {
        code = 3;
        scale = length;
    } else if (type == "RES-VAR-DISP") {
        code = 1;
        scale = 1.0f;
    } else if (type == "RES-VAR-VELOCITY") {
        code = 4;
        scale = std::sqrt(length / g);
    } else if (type == "RES-VAR-ACCEL") {
        code = 5;
        scale = length / g;
    } else if (type.substr(0, 7) == "RES-VAR") {
        // Catches the remaining types that begin with RES-VAR, so it must come after the three
        // exact names above.
        code = 3;
        scale = length;
    } else if (type == "PANEL-PRESSURE") {
        code = 8;
        scale = 1.0f;
    } else if (type == "SEA-SURFACE-ELEV") {
        code = 9;
        scale = 1.0f;
    }
}

// Sorts values inside runs of neighbouring near-equal keys, ascending for mode 1 and descending
// otherwise. The keys are not moved, so equal keys must already be adjacent. index receives the
// position, from 1, that each value had on entry.
void GRPSRT(std::int32_t mode, float tolerance, std::int32_t n, std::span<const float> keys, std::span<float> values,
            std::span<std::int32_t> index) {
    const std::int32_t count =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min({keys.size(), values.size(), index.size()})));
    for (std::int32_t i = 0; i < count; ++i) index[static_cast<std::size_t>(i)] = i + 1;
    std::vector<std::pair<float, std::int32_t>> group;
    for (std::int32_t first = 0; first < count;) {
        std::int32_t last = first + 1;
        // Each key is compared with its neighbour, not with the start of the group. With tolerance
        // 0.1 the keys 1.0, 1.08 and 1.16 form one group although the ends differ by 0.16.
        while (last < count &&
               std::fabs(keys[static_cast<std::size_t>(last)] - keys[static_cast<std::size_t>(last - 1)]) <= tolerance)
            ++last;
        group.clear();
        for (std::int32_t i = first; i < last; ++i)
            group.emplace_back(values[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(i)]);
        // The stable sort keeps equal values in their order of entry.
        std::stable_sort(group.begin(), group.end(), [mode](const auto& a, const auto& b) {
            return mode == 1 ? a.first < b.first : a.first > b.first;
        });
        for (std::int32_t i = first; i < last; ++i) {
            values[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - first)].first;
            index[static_cast<std::size_t>(i)] = group[static_cast<std::size_t>(i - first)].second;
        }
        first = last;
    }
}

void GRPSR3(std::int32_t mode, float tolerance, std::int32_t n, std::span<float> keys, std::span<float> values,
            std::span<std::int32_t> index) {
    const std::int32_t count =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min({keys.size(), values.size(), index.size()})));
    if (count < 1) return;
    const std::size_t c = static_cast<std::size_t>(count);
    // Keys ascending, carrying the values; order holds where each came from.
    std::vector<std::int32_t> order(c);
    // The values travel as raw four-byte items. This sort must come first, because GRPSRT sees
    // groups only among neighbouring keys.
    environment::EFSRT2(1, count, keys.first(c), environment::FourByteArray(values.first(c)), order);
    // Within the groups of near-equal keys the values are sorted, carrying their positions.
    std::vector<std::int32_t> within(c);
    GRPSRT(mode, tolerance, count, keys.first(c), values.first(c), within);
    // Joins the two moves: within leads back to the key-sorted list, order from there to the
    // input. Keys 2, 1, 1 with values 5, 9, 7 and mode 1 become 1, 1, 2 with 7, 9, 5, and index
    // points to the third, second and first input entries.
    for (std::size_t i = 0; i < c; ++i) index[i] = order[static_cast<std::size_t>(within[i] - 1)];
}

namespace {

// Position of the value among the collected ones within the tolerance, -1 when none.
std::int32_t Known(const std::vector<float>& collected, float value, float tolerance) {
    for (std::size_t i = 0; i < collected.size(); ++i)
        if (std::fabs(collected[i] - value) <= tolerance) return static_cast<std::int32_t>(i);
    return -1;
}

// The first value met stands for those within the tolerance of it. Unlike the chained groups of
// GRPSRT, 1.0, 1.08 and 1.16 with tolerance 0.1 give two classes, 1.0 and 1.16. n must not exceed
// the number of values.
std::vector<float> Distinct(const std::vector<float>& values, std::size_t n, float tolerance) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i)
        if (Known(out, values[i], tolerance) < 0) out.push_back(values[i]);
    std::vector<std::int32_t> index(out.size());
    environment::EFISRT(1, static_cast<std::int32_t>(out.size()), out, index);
    return out;
}

}  // namespace

void WSTGRD(std::string_view name, float hsTolerance, float tzTolerance, ScatterTable& table, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    static FieldHandles h{"WST.NAM", "WST.HSI", "WST.TZI", "WST.PRB"};
    // When the handles or the named record are not found, the function returns -1 and leaves table
    // as it was.
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : database::JNOADR;
    if (record == database::JNOADR) {
        status = -1;
        return;
    }
    const std::int32_t wst = h.Table(0);
    const std::vector<float> hs = DynamicValues<float>(wst, record, h.Field(1));
    const std::vector<float> tz = DynamicValues<float>(wst, record, h.Field(2));
    const std::vector<float> prb = DynamicValues<float>(wst, record, h.Field(3));
    // Cell i needs its Hs, Tz and probability, so the shortest of the three lists sets the count,
    // capped at kScatterMostCells.
    const std::size_t cells = std::min({hs.size(), tz.size(), prb.size(), static_cast<std::size_t>(kScatterMostCells)});
    table.hs = Distinct(hs, cells, hsTolerance);
    table.tz = Distinct(tz, cells, tzTolerance);
    table.probability.assign(table.hs.size() * table.tz.size(), 0.0f);
    for (std::size_t i = 0; i < cells; ++i) {
        const std::int32_t row = Known(table.hs, hs[i], hsTolerance), column = Known(table.tz, tz[i], tzTolerance);
        // Stored by rows of Hs: with four Tz classes, row 1 and column 2 is element 6. Pairs
        // absent from the record keep 0, and a later cell falling on the same pair replaces the
        // earlier one.
        if (row >= 0 && column >= 0)
            table.probability[static_cast<std::size_t>(row) * table.tz.size() + static_cast<std::size_t>(column)] =
                prb[i];
    }
}

void RSTFSQ(std::span<const float> frequency, std::span<const float> real, std::span<const float> imaginary,
            TransferForm form, bool onGrid, std::span<const float> grid, PreparedTransfer& prepared) {
    const std::size_t n = std::min({frequency.size(), real.size(), imaginary.size()});
    std::vector<float> f(frequency.begin(), frequency.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> re(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> im(imaginary.begin(), imaginary.begin() + static_cast<std::ptrdiff_t>(n));
    // Falling frequencies are turned round with their values, since the interpolation needs a
    // table that runs the same way as a rising grid.
    if (n > 1 && f.back() < f.front()) {
        std::reverse(f.begin(), f.end());
        std::reverse(re.begin(), re.end());
        std::reverse(im.begin(), im.end());
    }
    auto onto = [&](const std::vector<float>& y) {
        // Values already on the grid are copied by position without looking at the frequencies; a
        // short list is filled up with zeros.
        if (onGrid) {
            std::vector<float> out(grid.size(), 0.0f);
            std::copy_n(y.begin(), std::min(y.size(), out.size()), out.begin());
            return out;
        }
        std::vector<float> out(grid.size(), 0.0f);
        GRDINT(y, f, static_cast<std::int32_t>(n), grid, static_cast<std::int32_t>(grid.size()), out);
        return out;
    };
    prepared = PreparedTransfer{};
    // This form fills real and imaginary and leaves values empty; the other forms do the reverse.
    if (form == TransferForm::Parts) {
        prepared.real = onto(re);
        prepared.imaginary = onto(im);
        return;
    }
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float squared = re[i] * re[i] + im[i] * im[i];
        // The modulus is formed before interpolation, and the order matters: halfway between 1 and
        // -1 the interpolated modulus is 1, while interpolated parts would give 0. For 3 + 4i the
        // squared form gives 25, the other 5.
        v[i] = form == TransferForm::Squared ? squared : std::sqrt(squared);
    }
    prepared.values = onto(v);
}

namespace {

// A number left-adjusted in six characters.
std::string Six(float value) {
    std::array<char, support::kRealFormatBufferSingle> text{};
    // The blanks fill up the six characters when the number is shorter.
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "L", "P", 0, text, 6, used);
    return std::string(text.data(), 6);
}

}  // namespace

std::string RSDTXT(std::string_view prefix, std::string_view name, float direction, float froude,
                   std::string_view variable1, std::string_view variable2, std::string_view spreading) {
    std::string line(support::TrimBlankRight(prefix));
    const std::string_view named = support::TrimBlank(name);
    // RSSTRS passes the first and last spectrum of a family here, so AB1 and AB9 start the line as
    // AB1-AB9.
    if (!named.empty()) line += "-" + std::string(named);
    line += "  Dir=" + Six(direction);
    if (DataSetHasForwardSpeeds()) line += "  Fro=" + Six(froude);
    const std::string_view first = support::TrimBlank(variable1), second = support::TrimBlank(variable2);
    line += "  " + std::string(first);
    // A second variable equal to the first is left out: HEAVE with PITCH reads HEAVE-PITCH, HEAVE
    // with HEAVE just HEAVE.
    if (!second.empty() && second != first) line += "-" + std::string(second);
    const std::string_view spread = support::TrimBlank(spreading);
    if (spread != "NONE") line += "  " + std::string(spread);
    // Built in place, not through the message buffer: lines pending there stay untouched.
    return support::PadBlank(line, 46);
}

}  // namespace kalbro::response_statistics
