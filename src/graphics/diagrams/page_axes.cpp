// Pages, axes and scales: the definitions, the lazy scale computation, the selection of the
// current axis, the conversions between plot, page and device lengths, and the nice ranges and
// number formats of axis labels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

// Ends the axis selection, keeping the outward offset reached on its side.
void EndSelection() {
    DiagramState& d = Diagram();
    CurrentAxis& c = d.current;
    // Keeps both subscripts within 0 and 1: with no axis selected, or with side 0 for an axis
    // placed at the pen, there is no slot to store the offset in.
    if (c.axis >= 1 && c.axis <= 2 && c.side >= 1 && c.side <= 2)
        d.savedOffset[static_cast<std::size_t>(c.axis - 1)][static_cast<std::size_t>(c.side - 1)] = c.offset;
    c.axis = 0;
    c.framed = false;
}

// The common tail of the axis definitions.
void GAXDEF(std::int32_t direction) {
    DiagramState& d = Diagram();
    const std::size_t i = static_cast<std::size_t>(direction - 1);
    // The scales are only marked stale here. GAXSCA works them out at the next use, so x and y can
    // be defined in either order.
    d.scalesValid = false;
    d.changed[i] = true;
    d.defined[i] = true;
    // The current axis holds copies of the range, step and spacing, which the new definition has
    // just made out of date.
    EndSelection();
    kernel::LINE(0.5f, 1.0f, 0);
}

// The defined range of the first n values (as MIMATB, without its entry).
void DataRange(std::span<const float> values, std::int32_t n, std::int32_t increment, float& vmin, float& vmax) {
    const float undefined = Diagram().undefined;
    // The limits start the wrong way round so that the first defined value replaces both. If all
    // values are missing, vmin stays above vmax.
    vmin = undefined;
    vmax = -undefined;
    std::size_t at = 0;
    // n counts the values taken, not the positions passed: with an increment of 3 the elements 0,
    // 3, 6 are read. The size of the span ends the loop early when n asks for more.
    for (std::int32_t i = 0; i < n && at < values.size(); ++i, at += static_cast<std::size_t>(increment)) {
        const float v = values[at];
        if (v >= undefined) continue;
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
    }
}

// Turns an axis number into the direction it is mapped to. The number must already be checked to
// lie in 1 to 3, as it is used as a subscript.
std::int32_t Direction(std::int32_t axis) { return Diagram().axisMap[static_cast<std::size_t>(axis - 1)]; }

}  // namespace

void GAXSCA() {
    DiagramState& d = Diagram();
    for (std::size_t i = 0; i < 2; ++i) {
        // Both x and y must be defined. The early return leaves scalesValid false, so the next use
        // tries again.
        if (!d.defined[i]) {
            RaiseError(613, 0);
            return;
        }
        if (d.changed[i] || d.pageChanged[i]) {
            // Example: an axis from 0 to 10 with step 2 on the page range 0.15 to 0.85 gets scale
            // 0.07, offset 0.15 and spacing 0.14. Reversed, 10 to 0 with step -2, it gets scale
            // -0.07 and offset 0.85, and the spacing stays positive.
            d.scale[i] = (d.pageHigh[i] - d.pageLow[i]) / (d.end[i] - d.start[i]);
            d.offset[i] = d.pageLow[i] - d.start[i] * d.scale[i];
            d.spacing[i] = d.step[i] * d.scale[i];
            d.changed[i] = false;
            d.pageChanged[i] = false;
        }
        const float l = d.start[i] / d.step[i];
        if (std::fabs(l) < 32000.0f) {
            // Rounds the start up to a whole number of steps: start 3 and step 2 give 1.5, plus
            // 0.9999 is 2.4999, cut to 2, so the first tick is 4. Cutting goes towards zero, so a
            // negative quotient gets 1 less: -1.5 becomes -1.5001, then -1, a tick at -2. Falling
            // just short of 1 keeps a start that is a multiple, give or take rounding, on its own
            // tick; the slack is wider above 1000, where floats are coarser.
            float m = std::fabs(l) > 1000.0f ? 0.99f : 0.9999f;
            if (l < 0.0f) m -= 1.0f;
            d.firstTick[i] = std::trunc(l + m) * d.step[i];
        } else {
            d.firstTick[i] = d.start[i];
        }
        // The 1 counts the first tick and the 0.0001 absorbs rounding: from 4 to 10 by 2 is 3 +
        // 1.0001, cut to 4 ticks.
        d.tickCount[i] = static_cast<std::int32_t>(std::trunc((d.end[i] - d.firstTick[i]) / d.step[i] + 1.0001f));
        d.firstDistance[i] = d.scale[i] * (d.firstTick[i] - d.start[i]);
    }
    kernel::GIDMAT(d.pageMatrix);
    // The same mapping as in PLOPAG in matrix form: scales on the diagonal, offsets in elements 12
    // and 13.
    d.pageMatrix[0] = d.scale[0];
    d.pageMatrix[5] = d.scale[1];
    d.pageMatrix[12] = d.offset[0];
    d.pageMatrix[13] = d.offset[1];
    d.scalesValid = true;
}

void DEFPAG(float low, float high, std::int32_t direction) {
    GLVENT(kDEFPAG);
    direction = CheckArgument(direction, 1, 3, 3);
    DiagramState& d = Diagram();
    EndSelection();
    const std::size_t i = static_cast<std::size_t>(direction - 1);
    if (low >= high) {
        GLVARG(2);
        RaiseError(623, 0);
    }
    d.pageLow[i] = low;
    d.pageHigh[i] = high;
    d.pageChanged[i] = true;
    d.scalesValid = false;
    GLVEXI();
}

void DEFAX(float start, float end, float step, std::int32_t axis) {
    GLVENT(kDEFAX);
    axis = CheckArgument(axis, 1, 3, 4);
    if (start == end) {
        GLVARG(2);
        RaiseError(623, 0);
    } else if ((start < end && step <= 0.0f) || (start > end && step >= 0.0f)) {
        // The step has to point from start to end: positive for 0 to 10, negative for 10 to 0.
        GLVARG(3);
        RaiseError(623, 0);
    }
    DiagramState& d = Diagram();
    const std::int32_t direction = Direction(axis);
    const std::size_t i = static_cast<std::size_t>(direction - 1);
    d.start[i] = start;
    d.end[i] = end;
    d.step[i] = step;
    GAXDEF(direction);
    GLVEXI();
}

void DEFAXA(std::span<const float> values, std::int32_t n, std::int32_t axis) {
    GLVENT(kDEFAXA);
    // The sign of n is a switch, not part of the count: a negative n asks for a reversed axis.
    const std::int32_t count = CheckArgument(std::abs(n), 1, 10000, 2);
    axis = CheckArgument(axis, 1, 3, 3);
    float vmin = 0.0f, vmax = 0.0f, start = 0.0f, end = 0.0f, step = 0.0f;
    // MIMATB and NICLAB are full entries that push and pop their own level, so an error inside
    // them is traced back to DEFAXA.
    MIMATB(values, count, 1, vmin, vmax);
    NICLAB(vmin, vmax, 5, start, end, step);
    if (n < 0) {
        std::swap(start, end);
        step = -step;
    }
    DiagramState& d = Diagram();
    const std::int32_t direction = Direction(axis);
    const std::size_t i = static_cast<std::size_t>(direction - 1);
    d.start[i] = start;
    d.end[i] = end;
    d.step[i] = step;
    GAXDEF(direction);
    GLVEXI();
}

void DEFAXX(std::span<const float> values, std::int32_t n, std::int32_t axis) {
    GLVENT(kDEFAXX);
    const std::int32_t count = CheckArgument(std::abs(n), 1, 10000, 2);
    axis = CheckArgument(axis, 1, 3, 3);
    float vmin = 0.0f, vmax = 0.0f, start = 0.0f, end = 0.0f;
    MIMATB(values, count, 1, vmin, vmax);
    // Whole-number limits and a step of 1 put a tick on each integer: data from 0.2 to 3.7 give
    // the range 0 to 4 with five ticks.
    NIGLAB(vmin, vmax, start, end);
    float step = 1.0f;
    if (n < 0) {
        std::swap(start, end);
        step = -1.0f;
    }
    DiagramState& d = Diagram();
    const std::int32_t direction = Direction(axis);
    const std::size_t i = static_cast<std::size_t>(direction - 1);
    d.start[i] = start;
    d.end[i] = end;
    d.step[i] = step;
    GAXDEF(direction);
    GLVEXI();
}

void SELAX(std::int32_t axis) {
    GLVENT(kSELAX);
    DiagramState& d = Diagram();
    const std::int32_t a = std::abs(axis);
    // The range test comes first because Direction uses the number as a subscript. An axis mapped
    // to the third direction cannot be selected.
    if (a < 1 || a > 2 || Direction(a) < 1 || Direction(a) > 2) {
        GLVARG(1);
        RaiseError(113, axis);
        GLVEXI();
        return;
    }
    // Must run before savedOffset is read below: selecting the same axis and side again then
    // carries on at the offset already reached.
    EndSelection();
    if (!d.scalesValid) GAXSCA();
    const std::int32_t dir = Direction(a);
    const std::size_t i = static_cast<std::size_t>(dir - 1);
    const std::size_t o = 1 - i;
    CurrentAxis& c = d.current;
    c.axis = dir;
    c.side = axis > 0 ? 1 : 2;
    // The sign times the across vector points away from the plot on both sides. For x at the low
    // edge that is -1 x (0, 1), downwards; for y, across is (-1, 0), so +1 at the low edge points
    // left.
    if (dir == 1) {
        c.sign = c.side == 1 ? -1.0f : 1.0f;
        c.along = {1.0f, 0.0f};
        c.across = {0.0f, 1.0f};
        c.origin = {d.pageLow[0], c.side == 1 ? d.pageLow[1] : d.pageHigh[1]};
    } else {
        c.sign = c.side == 1 ? 1.0f : -1.0f;
        c.along = {0.0f, 1.0f};
        c.across = {-1.0f, 0.0f};
        c.origin = {c.side == 1 ? d.pageLow[0] : d.pageHigh[0], d.pageLow[1]};
    }
    (void)o;
    c.start = d.start[i];
    c.end = d.end[i];
    c.step = d.step[i];
    c.firstTick = d.firstTick[i];
    c.length = d.pageHigh[i] - d.pageLow[i];
    c.firstDistance = d.firstDistance[i];
    c.spacing = d.spacing[i];
    c.count = d.tickCount[i];
    c.offset = d.savedOffset[i][static_cast<std::size_t>(c.side - 1)];
    GLVEXI();
}

void PLOPAG(float x, float y, float& xp, float& yp) {
    GLVENT(kPLOPAG);
    const DiagramState& d = Diagram();
    // The reference d sees the scales that GAXSCA writes, so they can be used straight after the
    // call.
    if (!d.scalesValid) GAXSCA();
    xp = d.scale[0] * x + d.offset[0];
    yp = d.scale[1] * y + d.offset[1];
    GLVEXI();
}

void PAGPLO(float xp, float yp, float& x, float& y) {
    GLVENT(kPAGPLO);
    const DiagramState& d = Diagram();
    if (!d.scalesValid) GAXSCA();
    x = (xp - d.offset[0]) / d.scale[0];
    y = (yp - d.offset[1]) / d.scale[1];
    GLVEXI();
}

void MMLENG(std::string_view unit, float& dx, float& dy) {
    GLVENT(kMMLENG);
    static const char* const kUnits[] = {"PLO", "PAG", "WIN", "NDC"};
    const std::int32_t k = GKWMAT(kUnits, 4, 3, unit);
    if (k == 0) {
        GLVARG(1);
        RaiseError(682, -1);
        GLVEXI();
        return;
    }
    // For NDC these lengths of 1 stay as they are; the other units replace them by the NDC length
    // of one unit along x and y.
    float lx = 1.0f, ly = 1.0f;
    if (k == 1 || k == 2) {
        float px = 1.0f, py = 1.0f;
        if (k == 1) {
            // Taking the difference of two converted points cancels the page offset and leaves the
            // length of one plot unit.
            float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
            PLOPAG(0.0f, 0.0f, x0, y0);
            PLOPAG(1.0f, 1.0f, x1, y1);
            px = x1 - x0;
            py = y1 - y0;
        }
        // The origin and the ends of the two unit vectors are carried through to NDC. Measuring
        // with hypot keeps the lengths right even when the mapping turns the axes.
        const float ux[3] = {0.0f, px, 0.0f}, uy[3] = {0.0f, 0.0f, py};
        float nx[3], ny[3];
        for (int p = 0; p < 3; ++p) {
            float wx = 0.0f, wy = 0.0f, wz = 0.0f, nz = 0.0f;
            kernel::USRWIN(ux[p], uy[p], 0.0f, wx, wy, wz);
            kernel::WINNDC(wx, wy, wz, nx[p], ny[p], nz);
        }
        lx = std::hypot(nx[1] - nx[0], ny[1] - ny[0]);
        ly = std::hypot(nx[2] - nx[0], ny[2] - ny[0]);
    } else if (k == 3) {
        float nx0 = 0.0f, ny0 = 0.0f, nx1 = 0.0f, ny1 = 0.0f, nz = 0.0f;
        kernel::WINNDC(0.0f, 0.0f, 0.0f, nx0, ny0, nz);
        kernel::WINNDC(1.0f, 1.0f, 0.0f, nx1, ny1, nz);
        lx = std::fabs(nx1 - nx0);
        ly = std::fabs(ny1 - ny0);
    }
    std::int32_t none[1] = {0};
    float reals[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    kernel::DATDEV(none, 0, reals, 4);
    const float s = reals[3];
    // The result is how many units make up 0.001 / s in NDC: s = 0.2 and lx = 0.5 give 0.01. The
    // large value replaces a division by zero when a unit has no length or s is not positive.
    dx = lx == 0.0f || s <= 0.0f ? 1000000.0f : 0.001f / s / lx;
    dy = ly == 0.0f || s <= 0.0f ? 1000000.0f : 0.001f / s / ly;
    GLVEXI();
}

void UNDEF(float& marker) {
    GLVENT(kUNDEF);
    marker = Diagram().undefined;
    GLVEXI();
}

void MIMATB(std::span<const float> values, std::int32_t n, std::int32_t increment, float& vmin, float& vmax) {
    GLVENT(kMIMATB);
    n = CheckArgument(n, 1, 10000, 2);
    // An increment below 1 is taken as 1, so the loop moves forward.
    DataRange(values, n, increment < 1 ? 1 : increment, vmin, vmax);
    GLVEXI();
}

void NICLAB(float vmin, float vmax, std::int32_t intervals, float& start, float& end, float& step) {
    GLVENT(kNICLAB);
    intervals = CheckArgument(intervals, 1, 1000, 3);
    // Written as a negation so that a NaN limit is caught too. The limits then come back unchanged
    // with a step of 0.
    if (!(vmin < vmax)) {
        GLVARG(1);
        RaiseError(113, 0);
        start = vmin;
        end = vmax;
        step = 0.0f;
        GLVEXI();
        return;
    }
    const float dd = (vmax - vmin) / static_cast<float>(intervals);
    const float e = std::log10(dd);
    // Finds the power of ten below the raw interval. Truncation rounds towards zero, hence the 1
    // less below 1: 0.03 has the logarithm -1.52, which becomes -2. An exact 0.1 also ends at -2,
    // and the factor 10 below makes up for it.
    float f = std::trunc(e);
    if (dd < 1.0f) f -= 1.0f;
    const float g = std::pow(10.0f, f);
    const float r = dd / g;
    // The limits are the geometric means of neighbouring factors, such as the root of 2 x 5. For 1
    // to 9.3 in 5 intervals the raw 1.66 gives step 2, and the range becomes 0 to 10.
    const float factor = r < 1.414214f ? 1.0f : r < 3.162278f ? 2.0f : r < 7.071068f ? 5.0f : 10.0f;
    step = g * factor;
    const float h = vmin / step;
    float l = std::trunc(h);
    if (h < 0.0f) l -= 1.0f;
    // Puts back a multiple that was rounded down one step too far: h = -2 was taken to -3 above
    // and returns to -2.
    if (std::fabs(1.0f - h + l) < 2.0e-5f) l += 1.0f;
    const float o = vmax / step;
    float t = std::ceil(o);
    if (std::fabs(t - o - 1.0f) < 2.0e-5f) t -= 1.0f;
    // The tolerances may have moved a limit slightly inside the data, so the wider value is kept
    // at each end.
    start = std::min(l * step, vmin);
    end = std::max(t * step, vmax);
    GLVEXI();
}

void NIGLAB(float emin, float emax, float& start, float& end) {
    GLVENT(kNIGLAB);
    if (!(emin < emax)) {
        GLVARG(1);
        RaiseError(113, 0);
        start = emin;
        end = emax;
        GLVEXI();
        return;
    }
    start = std::trunc(emin);
    // Truncation already rounds a positive minimum down and a negative maximum up, so only the
    // opposite signs need a further step: -1.5 to 3.2 becomes -2 to 4. Values within 0.00001 of an
    // integer stay on it.
    if (emin < 0.0f && std::fabs(emin - start) > 1.0e-5f) start -= 1.0f;
    end = std::trunc(emax);
    if (emax >= 0.0f && std::fabs(emax - end) > 1.0e-5f) end += 1.0f;
    GLVEXI();
}

void NICFMT(float a, float b, float step, std::int32_t& kind, std::int32_t& width, std::int32_t& decimals) {
    GLVENT(kNICFMT);
    // The step comes first because its magnitude is the reference: a limit smaller than that is
    // skipped and does not add digits.
    const float values[3] = {step, b, a};
    std::int32_t wMax = 0, cMax = 0, dMax = 0;
    bool haveReference = false;
    std::int32_t reference = 0;
    for (int n = 0; n < 3; ++n) {
        const float v = values[n];
        const float av = std::fabs(v);
        if (av < 1.0e-30f) continue;
        // The small addition keeps an exact power of ten from falling into the decade below
        // through rounding.
        const float g = std::log10(av) + 1.0e-4f;
        std::int32_t h = static_cast<std::int32_t>(std::trunc(g));
        if (av < 1.0f && g != std::trunc(g)) h -= 1;
        if (n == 0) {
            haveReference = true;
            reference = h;
        } else if (haveReference && h < reference) {
            continue;
        }
        float m = av * std::pow(10.0f, static_cast<float>(-h));
        float o = m - std::trunc(m);
        float t = 1.0e-4f;
        std::int32_t k = 1;
        // Counts the significant digits k of the mantissa, at most 6. The tolerance grows tenfold
        // with m, so it keeps its relative size, and a fraction just below 1 also ends the count.
        if (o >= t) {
            while (true) {
                if (o > 1.0f - t) break;
                m *= 10.0f;
                t *= 10.0f;
                ++k;
                if (k >= 6) break;
                o = m - std::trunc(m);
                if (o < t) break;
            }
        }
        // Decimals follow from digits and magnitude: 0.25 has k = 2 and h = -1, hence 2 decimals.
        const std::int32_t c = k - h - 1;
        std::int32_t w = std::max(h + 1, 1);
        if (v < 0.0f) ++w;
        wMax = std::max(wMax, w);
        cMax = std::max(cMax, c);
        dMax = std::max(dMax, k);
    }
    if (a < 0.0f) wMax = std::max(wMax, 1);
    // Plain notation may be up to 5 characters wider than the digits it shows. Limits 0 and 10
    // with step 2.5 give fixed point of width 4 with 1 decimal; 0 to 1000000 by 200000 needs 7
    // against a limit of 6 and goes to exponent form.
    const std::int32_t limit = dMax + 5;
    if (wMax <= limit && cMax == 0) {
        kind = 1;
        width = wMax;
        decimals = 0;
    } else if (wMax + cMax + 1 <= limit) {
        kind = 2;
        width = wMax + cMax + 1;
        decimals = cMax;
    } else {
        kind = 3;
        width = dMax == 1 ? 7 : dMax + 5;
        if (a < 0.0f) ++width;
        decimals = std::max(dMax - 1, 1);
    }
    GLVEXI();
}

void NIGFMT(float e1, float e2, std::int32_t& kind, std::int32_t& width, std::int32_t& decimals) {
    GLVENT(kNIGFMT);
    // The exponents are cut to whole powers of ten, and the lower one also serves as the step: 0
    // and 3 give 1 and 1000, an integer format of width 4.
    const float a = std::pow(10.0f, std::trunc(e1));
    const float b = std::pow(10.0f, std::trunc(e2));
    NICFMT(a, b, a, kind, width, decimals);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
