/*
 * Turns a named section into thin plates and draws a beam element in its deflected shape as a mesh
 * of quadrilaterals. GTSPLT resolves the type word, lets Plates work out the strips about the
 * centroid and copies them into the caller's arrays. FWDBED takes such arrays, or pipe radii, sets
 * up axes for the element and walks along it, joining the outline of each slice to the one before.
 * SliceCount and FacetCount decide how fine that mesh is. Nothing is kept here between calls: the
 * plates pass from GTSPLT to FWDBED through the caller.
 */
#include "frame/section_plates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <numbers>
#include <vector>

#include "frame/beam_interpolation.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

namespace dw = graphics::drawing;

// Plates compares against these same spellings, so a name added here also needs a branch there, or
// it yields no plates.
constexpr std::array<std::string_view, 12> kTypes = {"GBARM", "GBEAMG", "GBOX",  "GCHAN",  "GCHANR", "GDOBO",
                                                     "GIORH", "GIORHR", "GLSEC", "GLSECR", "GTONP",  "GUSYI"};

// One strip, given by the two ends of its middle line relative to the centroid and its thickness.
struct Plate {
    float y1, z1, y2, z2, t;
};

using Vec = std::array<float, 3>;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scale(const Vec& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back as zero instead of being divided by its length; FWDBED relies on this
// to notice that a cross product has vanished.
Vec Unit(const Vec& a) {
    const float n = Norm(a);
    return n > 0.0F ? Scale(a, 1.0F / n) : Vec{0.0F, 0.0F, 0.0F};
}

// Geometry value i (from 1), 0 where the section has fewer.
float Value(std::span<const float> g, std::size_t i) { return i >= 1 && i <= g.size() ? g[i - 1] : 0.0F; }

// Height and thickness of one arm of the GBEAMG cross from its moment of inertia and its
// section modulus value.
void BeamArm(float area, float inertia, float modulus, float& size, float& thickness) {
    if (modulus > 0.0F) {
        // Each arm gets half the area, so the two arms of the cross add up to the whole: area 20,
        // inertia 1000 and modulus 100 give size 10 and thickness 1.
        size = inertia / modulus;
        thickness = size != 0.0F ? area / (2.0F * size) : 0.0F;
    } else {
        // Without a modulus the arm is a rectangle ten times as high as it is thick. Its inertia
        // is then the fourth power of the height over 120, hence the fourth root; a negative
        // inertia counts as 0.
        size = std::sqrt(std::sqrt(std::max(0.0F, 120.0F * inertia)));
        thickness = 0.1F * size;
    }
}

// Where a branch needs them, it finds the centroid height e and the sideways offset yc and
// subtracts them from the plate ends. A zero divisor gives an offset of 0. Missing geometry values
// read as 0, so a short list gives degenerate plates, not an error.
std::vector<Plate> Plates(std::string_view type, std::span<const float> g, float length) {
    const auto v = [&](std::size_t i) { return Value(g, i); };
    std::vector<Plate> p;
    if (type == "GBARM") {
        const float h = v(1), bt = v(2), bb = v(3);
        // Centroid of a trapezoid above its bottom edge: h = 6 with 2 at the top and 4 at the
        // bottom gives 6 * 8 / 18 = 2.67; equal widths give h / 2.
        const float e = bt + bb != 0.0F ? h * (2.0F * bt + bb) / (3.0F * (bt + bb)) : 0.0F;
        const float t = 0.1F * h;
        p = {{-bb / 2, -e, bb / 2, -e, t},
             {bb / 2, -e, bt / 2, h - e, t},
             {bt / 2, h - e, -bt / 2, h - e, t},
             {-bt / 2, h - e, -bb / 2, -e, t}};
    } else if (type == "GBEAMG") {
        const float area = v(2);
        float hz = 0.0F, tz = 0.0F, hy = 0.0F, ty = 0.0F;
        BeamArm(area, v(4), v(8), hz, tz);
        BeamArm(area, v(5), v(9), hy, ty);
        // An arm longer than the reference length would dwarf the element, so both arms are cut to
        // that length together.
        if (length < hz || length < hy) {
            hz = hy = length;
            tz = ty = 0.1F * length;
        }
        // Written as "not above 0" so that a NaN is replaced as well as zero and negative values.
        if (!(hz > 0.0F)) hz = 0.05F * length;
        if (!(hy > 0.0F)) hy = 0.05F * length;
        if (!(tz > 0.0F)) tz = 0.01F * length;
        if (!(ty > 0.0F)) ty = 0.01F * length;
        p = {{0, -hz / 2, 0, 0, tz}, {0, 0, 0, hz / 2, tz}, {-hy / 2, 0, 0, 0, ty}, {0, 0, hy / 2, 0, ty}};
    } else if (type == "GBOX") {
        const float h = v(1), tw = v(2), tb = v(3), tt = v(4), b = v(5);
        // Plate areas are taken without overlap: the webs count only the clear height between top
        // and bottom plate.
        const float hw = h - tt - tb, a = (tb + tt) * b + 2 * hw * tw;
        const float e =
            a != 0.0F ? (b * tb * tb / 2 + 2 * hw * tw * (tb + h - tt) / 2 + b * tt * (h - tt / 2)) / a : 0.0F;
        // The webs are drawn on their middle lines, which lie b - tw apart, not on the outer
        // faces.
        const float w = b - tw;
        p = {{-w / 2, tb / 2 - e, w / 2, tb / 2 - e, tb},
             {w / 2, tb / 2 - e, w / 2, h - tt / 2 - e, tw},
             {w / 2, h - tt / 2 - e, -w / 2, h - tt / 2 - e, tt},
             {-w / 2, tb / 2 - e, -w / 2, h - tt / 2 - e, tw}};
    } else if (type == "GCHAN" || type == "GCHANR") {
        const float h = v(1), tw = v(2), b = v(3), tf = v(4);
        const float k = std::round(v(8));
        const float hw = h - 2 * tf, a = tw * hw + 2 * b * tf;
        // Measured from the outer face of the web: h = 10, tw = 1, b = 4, tf = 1 give hw = 8, a =
        // 16 and yc = 40 / 32 = 1.25, so the web lies at -0.75 and the flange tips at 2.75.
        const float yc = a != 0.0F ? (tw * tw * hw + 2 * b * b * tf) / (2 * a) : 0.0F;
        // Any code that does not round to 0 mirrors the section in y; heights are untouched.
        const float s = k == 0.0F ? 1.0F : -1.0F;
        p = {{s * (tw / 2 - yc), tf / 2 - h / 2, s * (b - yc), tf / 2 - h / 2, tf},
             {s * (tw / 2 - yc), tf / 2 - h / 2, s * (tw / 2 - yc), h / 2 - tf / 2, tw},
             {s * (tw / 2 - yc), h / 2 - tf / 2, s * (b - yc), h / 2 - tf / 2, tf}};
    } else if (type == "GDOBO") {
        const float h = v(1), tw = v(2), b = v(3), tt = v(4), tb = v(5);
        const float hw = h - tt - tb, a = (tt + tb) * b + hw * tw;
        const float e = a != 0.0F ? (b * (tt * (h - tt / 2) + tb * tb / 2) + hw * tw * (tb + hw / 2)) / a : 0.0F;
        p = {{-b / 2, tb / 2 - e, b / 2, tb / 2 - e, tb},
             {0, tb / 2 - e, 0, h - tt / 2 - e, tw},
             {-b / 2, h - tt / 2 - e, b / 2, h - tt / 2 - e, tt}};
    } else if (type == "GIORH" || type == "GIORHR" || type == "GTONP") {
        // GTONP: its flange on top and its plate below take the places of the I-section's flanges.
        const float h = v(1), tw = v(2), bt = v(3), tt = v(4), bb = v(5), tb = v(6);
        const float hw = h - tt - tb, a = bt * tt + bb * tb + hw * tw;
        // With h = 10, tw = 1, a top flange 4 x 1 and a bottom flange 8 x 1, a is 20 and e = (38 +
        // 40 + 4) / 20 = 4.1, below mid-height because the bottom flange is heavier.
        const float e = a != 0.0F ? (bt * tt * (h - tt / 2) + hw * tw * (tb + hw / 2) + bb * tb * tb / 2) / a : 0.0F;
        p = {{-bb / 2, tb / 2 - e, bb / 2, tb / 2 - e, tb},
             {0, tb / 2 - e, 0, h - tt / 2 - e, tw},
             {-bt / 2, h - tt / 2 - e, bt / 2, h - tt / 2 - e, tt}};
    } else if (type == "GLSEC" || type == "GLSECR") {
        const float h = v(1), tw = v(2), b = v(3), tf = v(4);
        const float k = std::round(v(7));
        const float hw = h - tf, a = b * tf + tw * hw;
        const float e = a != 0.0F ? (tw * hw * (tf + hw / 2) + b * tf * tf / 2) / a : 0.0F;
        const float yc = a != 0.0F ? (tw * tw * hw + b * b * tf) / (2 * a) : 0.0F;
        const float s = k == 0.0F ? 1.0F : -1.0F;
        // The upright leg starts at the middle of the flat leg and ends at the full height h, as
        // there is no top flange whose middle line it could meet.
        p = {{s * (tw / 2 - yc), tf / 2 - e, s * (b - yc), tf / 2 - e, tf},
             {s * (tw / 2 - yc), tf / 2 - e, s * (tw / 2 - yc), h - e, tw}};
    } else if (type == "GUSYI") {
        const float h = v(1), tw = v(2), bt = v(3), b1 = v(4), tt = v(5), bb = v(6), b2 = v(7), tb = v(8);
        const float hw = h - tt - tb, a = bb * tb + bt * tt + tw * hw;
        // Sideways distances count from the web here; b1 and b2 are the flange edges on the
        // positive side. With bt = 4 and b1 = 3 the top flange runs from -1 to 3 and its centre is
        // at 1.
        const float yc = a != 0.0F ? ((b1 - bt / 2) * bt * tt + (b2 - bb / 2) * bb * tb) / a : 0.0F;
        const float e = a != 0.0F ? (bt * tt * (h - tt / 2) + bb * tb * tb / 2 + tw * hw * (tb + hw / 2)) / a : 0.0F;
        p = {{b2 - bb - yc, tb / 2 - e, b2 - yc, tb / 2 - e, tb},
             {-yc, tb / 2 - e, -yc, h - tt / 2 - e, tw},
             {b1 - bt - yc, h - tt / 2 - e, b1 - yc, h - tt / 2 - e, tt}};
    }
    return p;
}

}  // namespace

void GTSPLT(std::string_view type, std::span<const float> geometry, float length, std::int32_t& plates,
            std::span<float> y, std::span<float> z, std::span<float> thickness, std::int32_t& status) {
    plates = 0;
    status = -1;
    std::string word(support::TrimBlank(type));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int index = support::TXABBR(word, kTypes, static_cast<int>(kTypes.size()));
    // The index counts from 1; below that there is no match, and the caller keeps 0 plates and
    // status -1 as set at the start.
    if (index < 1) return;
    const std::vector<Plate> p = Plates(kTypes[static_cast<std::size_t>(index - 1)], geometry, length);
    // Each plate needs two places in y and in z and one in thickness. Shorter arrays cut the
    // number of plates while the status is still 0, so callers should provide room for kMaxPlates.
    const std::size_t n = std::min({p.size(), y.size() / 2, z.size() / 2, thickness.size()});
    for (std::size_t i = 0; i < n; ++i) {
        y[2 * i] = p[i].y1;
        y[2 * i + 1] = p[i].y2;
        z[2 * i] = p[i].z1;
        z[2 * i + 1] = p[i].z2;
        thickness[i] = p[i].t;
    }
    plates = static_cast<std::int32_t>(n);
    status = 0;
}

std::int32_t SliceCount(bool pipe, float length, float size, float windowDiagonal, float resolution) {
    // The lower bound keeps the root real for a zero or negative resolution. Because of the root,
    // four times the resolution value doubles the count.
    const float s = std::sqrt(std::max(resolution, 1e-10F));
    float n = 0.0F;
    // At resolution 1 a pipe of length 5 in a window of diagonal 50 gets 10 slices; plates of
    // length 10 and size 1 get 20. A zero divisor gives the upper limit.
    if (pipe)
        n = windowDiagonal > 0.0F ? std::round(s * 100.0F * length / windowDiagonal) : 200.0F;
    else
        n = size > 0.0F ? 2.0F * std::round(length * s / size) : 200.0F;
    return static_cast<std::int32_t>(std::clamp(n, 8.0F, 200.0F));
}

std::int32_t FacetCount(float r1, float r2, float windowDiagonal, float resolution) {
    const float s = std::sqrt(std::max(resolution, 1e-10F));
    float m = 120.0F;
    // A tapered pipe uses the sum of its radii with half the factor, which is the mean radius: r1
    // = r2 = 1 and diagonal 50 give 40 facets, the same as an untapered radius of 1.
    if (windowDiagonal > 0.0F)
        m = r2 > 0.0F ? std::round(s * 1000.0F * (r1 + r2) / windowDiagonal)
                      : std::round(r1 * 2000.0F * s / windowDiagonal);
    return static_cast<std::int32_t>(std::clamp(m, 12.0F, 120.0F));
}

void FWDBED(std::int32_t member, std::span<const float, 3> start, std::span<const float, 3> end,
            std::span<const float, 3> orientation, float r1, float r2, std::int32_t plates, std::span<const float> y,
            std::span<const float> z, std::span<const float> thickness, std::string_view mode, float startXi,
            float endXi, std::span<const float, 12> displacements, float resolution, std::int32_t& status) {
    status = 0;
    const bool pipe = r1 > 0.0F;
    // The thicknesses only limit the count here; the plates are drawn as surfaces without depth.
    const std::int32_t count =
        pipe ? 0
             : std::clamp(plates, 0,
                          static_cast<std::int32_t>(std::min({y.size() / 2, z.size() / 2, thickness.size()})));
    // A plate model without plates (an unknown section type) has nothing to draw.
    if (!pipe && count < 1) {
        status = -1;
        return;
    }
    // The element in its own node order: node 1 at natural coordinate -1.
    const bool swapped = startXi > endXi;
    Vec p1{start[0], start[1], start[2]}, p2{end[0], end[1], end[2]};
    std::array<float, 12> ends{};
    std::copy(displacements.begin(), displacements.end(), ends.begin());
    if (swapped) {
        std::swap(p1, p2);
        // The six values of an end move with its point; exchanging only the points would bend the
        // element the wrong way.
        std::swap_ranges(ends.begin(), ends.begin() + 6, ends.begin() + 6);
    }
    const Vec d = Sub(p2, p1);
    const float length = Norm(d);
    // Coincident ends leave no direction to build axes from, so nothing is drawn and the status
    // stays 0.
    if (!(length > 0.0F)) return;
    const Vec v{orientation[0], orientation[1], orientation[2]};
    const Vec ex = Unit(d);
    // With d along x and the orientation along z, ey comes out along y and ez along z: ez is the
    // part of the orientation square to the element.
    Vec ey = Unit(Cross(v, d));
    // An orientation that is zero or parallel to the element gives no ey, so global z is tried and
    // then global y, which cannot both be parallel to d.
    if (Norm(ey) == 0.0F) ey = Unit(Cross(Vec{0.0F, 0.0F, 1.0F}, d));
    if (Norm(ey) == 0.0F) ey = Unit(Cross(Vec{0.0F, 1.0F, 0.0F}, d));
    const Vec ez = Unit(Cross(d, ey));
    // End displacements in the element's axes.
    std::array<float, 12> local{};
    // The twelve values are four vectors, two per end, and each is projected on the three axes
    // separately.
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec g{ends[3 * k], ends[3 * k + 1], ends[3 * k + 2]};
        local[3 * k] = Dot(g, ex);
        local[3 * k + 1] = Dot(g, ey);
        local[3 * k + 2] = Dot(g, ez);
    }
    float size = pipe ? (r2 > 0.0F ? (r1 + r2) / 2.0F : r1) : 0.0F;
    for (std::int32_t i = 0; i < count && !pipe; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        // The largest |y| and |z| of a plate are combined even if they belong to different ends,
        // so the size is never below the true distance of either end: (3, 0) and (0, 4) give 5.
        const float a = std::max(std::fabs(y[2 * u]), std::fabs(y[2 * u + 1]));
        const float b = std::max(std::fabs(z[2 * u]), std::fabs(z[2 * u + 1]));
        size = std::max(size, std::sqrt(a * a + b * b));
    }
    std::array<float, 6> window{};
    dw::DWWIND("GETtemp", window);
    const float diagonal = std::hypot(window[1] - window[0], window[3] - window[2]);
    const std::int32_t slices = SliceCount(pipe, length, size, diagonal, resolution);
    const std::int32_t facets = pipe ? FacetCount(r1, r2, diagonal, resolution) : 0;
    // The section outline points (y, z) at radius 1 for a pipe, the plate ends for plates.
    std::vector<std::array<float, 2>> outline;
    if (pipe) {
        // The loop includes m = facets, which repeats the first point and closes the tube; the
        // number of pieces is therefore one less than the number of points.
        for (std::int32_t m = 0; m <= facets; ++m) {
            const float angle = 2.0F * std::numbers::pi_v<float> * static_cast<float>(m) / static_cast<float>(facets);
            outline.push_back({std::cos(angle), std::sin(angle)});
        }
    }
    // Length and size are handed over before the loop asks for the position of each slice with
    // code 2.
    dw::DWLSTR(1, length, size);
    std::vector<Vec> previous, current;
    for (std::int32_t k = 0; k <= slices; ++k) {
        const float along = dw::DWLSTR(2, static_cast<float>(k) / static_cast<float>(slices));
        const float f = along / length;
        const float xi = -1.0F + 2.0F * f;
        std::array<float, 2> linear{};
        std::array<float, 4> slope{}, transverse{};
        std::array<float, 6> shape{};
        FWSHPF(xi, length, mode, linear, slope, transverse);
        FWSHPA(local, linear, slope, transverse, shape);
        // Only the first three shape values, the displacements of the axis, are used. The outline
        // is placed along the undeformed ey and ez, so the slices shift but do not turn.
        const Vec axis =
            Add(Add(p1, Scale(d, f)), Add(Add(Scale(ex, shape[0]), Scale(ey, shape[1])), Scale(ez, shape[2])));
        current.clear();
        if (pipe) {
            // r1 belongs to f = 0: from 2 to 1, a quarter of the way along, the radius is 1.75.
            const float radius = r2 > 0.0F ? r1 + (r2 - r1) * f : r1;
            for (const auto& c : outline)
                current.push_back(Add(axis, Add(Scale(ey, radius * c[0]), Scale(ez, radius * c[1]))));
        } else {
            for (std::int32_t i = 0; i < count; ++i) {
                const std::size_t u = static_cast<std::size_t>(i);
                for (std::size_t j = 0; j < 2; ++j)
                    current.push_back(Add(axis, Add(Scale(ey, y[2 * u + j]), Scale(ez, z[2 * u + j]))));
            }
        }
        // The first slice has no predecessor and only fills the points that the next one joins to.
        if (k > 0) {
            const std::size_t pieces = pipe ? outline.size() - 1 : static_cast<std::size_t>(count);
            for (std::size_t i = 0; i < pieces; ++i) {
                // Neighbouring pipe facets share a point, while every plate owns a pair: piece 1
                // uses points 1 and 2 on a pipe but 2 and 3 on plates.
                const std::size_t a = pipe ? i : 2 * i, b = a + 1;
                // A plate whose ends coincide would give a polygon without area.
                if (!pipe && y[a] == y[b] && z[a] == z[b]) continue;
                // The corners go round the quadrilateral; listing both previous points first and
                // then a, b of the current slice would cross its sides.
                const std::array<Vec, 4> corner = {previous[a], current[a], current[b], previous[b]};
                std::array<float, 4> cx{}, cy{}, cz{};
                for (std::size_t c = 0; c < 4; ++c) {
                    cx[c] = corner[c][0];
                    cy[c] = corner[c][1];
                    cz[c] = corner[c][2];
                }
                std::int32_t st = 0;
                dw::DWDPOL(member, -1, 4, cx, cy, cz, 0, 1, st);
                if (st != 0) {
                    status = -1;
                    return;
                }
            }
        }
        previous.swap(current);
    }
}

}  // namespace kalbro::frame
