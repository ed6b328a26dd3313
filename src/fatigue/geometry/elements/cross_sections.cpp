/*
 * Computes the stiffness and strength properties of beam sections and the coordinates of their
 * stress points. SCTPRO picks a shape function by record type; it reads the geometry through Geo
 * and fills a Props vector whose index is the place number. Shapes also hand back centroid
 * distances where the stress points need them. SCTPRO then builds the points relative to the
 * centroid and copies the vector out, one index lower. The section is split into rectangles,
 * triangles or rings, and shear areas follow the pattern I * b / S times a shear factor.
 */
#include "fatigue/geometry/elements/cross_sections.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

constexpr float kPi = 3.1415927f;

// Geometry value k (1-based); 0 beyond the values given.
struct Geo {
    // A missing value reads as 0, so a shear factor left out makes its shear area 0, while
    // dimensions used as divisors have to be given. k must be at least 1, because k - 1 is the
    // index.
    std::span<const float> g;
    float operator()(int k) const {
        return static_cast<std::size_t>(k) <= g.size() ? g[static_cast<std::size_t>(k - 1)] : 0.0f;
    }
};

float Sq(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
int RoundHalfAway(float x) { return static_cast<int>(std::lround(x)); }

// The values 2..17 of the property vector (P[2] .. P[17]).
using Props = std::array<float, 18>;

// Ring of outer diameter D and wall T, with both axes alike. s is the static moment of half the
// ring, cut through two walls, hence the width 2 * T in the shear areas. For D = 10, T = 1 and
// factor 1, iy is about 289.8 and s about 40.67, giving 14.25, roughly half the area of 28.27.
// Places 16 and 17 are not set.
void Pipe(const Geo& g, Props& p) {
    const float D = g(2), T = g(3), sfy = g(4), sfz = g(5);
    const float d = D - 2 * T;
    const float it = kPi * (Cube(D) * D - Cube(d) * d) / 32;
    const float iy = it / 2;
    p[2] = kPi * T * (D - T);
    p[3] = it;
    p[4] = iy;
    p[5] = iy;
    p[6] = 0;
    p[7] = it / (D / 2);
    p[8] = iy / (D / 2);
    p[9] = iy / (D / 2);
    const float s = (Cube(D) - Cube(d)) / 12;
    p[14] = s;
    p[15] = s;
    p[10] = sfy * 2 * iy * T / s;
    p[11] = sfz * 2 * iy * T / s;
    p[12] = 0;
    p[13] = 0;
}

// Trapezoid: W1 the far face, W2 the face at the reference edge.
void Bar(float H, float W1, float W2, float sfy, float sfz, Props& p, float& g_out) {
    // The section is a rectangle of width W2 plus a triangle of width f on each side. f is
    // negative when W1 < W2, and the same terms then subtract the triangles. g is the centroid's
    // height above the W2 face, and l the half width at that height.
    const float f = (W1 - W2) / 2;
    const float g = H * (2 * W1 + W2) / (3 * (W1 + W2));
    const float h = H - g;
    const float l = W1 / 2 - h * f / H;
    const float o = 2 * l * H * H / (H * H + f * f);
    const float A = H * (W1 + W2) / 2;
    const float Iy = (Sq(H / 2 - g) * W2 + Sq(2 * H / 3 - g) * f) * H + W2 * Cube(H) / 12 + 2 * f * Cube(H) / 36;
    const float Iz = Cube(W2) * H / 12 + Cube(f) * H / 18 + H * f * Sq(f / 3 + W2 / 2);
    const float Sz = (Sq(W2) / 8 + f * (W2 / 4 + f / 6)) * H;
    const float Sy = W2 * g * g / 2 + g * g * (l - W2 / 2) / 3;
    float it, wt;
    // o is the width of a substitute rectangle, equal to W1 when both faces are equal. The exact
    // comparison catches only a true square; near-squares take the general formula, which at n = 1
    // gives about 0.1407 and 0.2054, close to these constants. Below, n is long side over short
    // side, so it stays above 1.
    if (H == o) {
        it = 0.141f * Sq(Sq(H));
        wt = 0.208f * Cube(H);
    } else {
        const float n = H < o ? o / H : H / o;
        const float alpha = (1 - 0.63f / n + 0.052f / (Sq(Sq(n)) * n)) / 3;
        const float beta = alpha / (1 - 0.63f / (Cube(n) + 1));
        if (H < o) {
            it = alpha * o * Cube(H);
            wt = beta * o * H * H;
        } else {
            it = alpha * H * Cube(o);
            wt = beta * H * o * o;
        }
    }
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = 0;
    p[7] = wt;
    p[8] = Iy / std::max(g, h);
    p[9] = 2 * Iz / std::max(W1, W2);
    // For a plain rectangle Iz / Sz is 2 / 3 of the width, so factor 1 gives a shear area of two
    // thirds of A.
    p[10] = H * Iz * sfy / Sz;
    p[11] = 2 * Iy * l * sfz / Sy;
    p[12] = 0;
    // With W1 = W2 the first term is 0 and g is H / 2, so the shear centre falls on the centroid.
    p[13] = 0.354f * H * (W1 - W2) / (W1 + W2) + H / 2 - g;
    p[14] = Sy;
    p[15] = Sz;
    p[16] = W2 / 2;
    p[17] = g;
    g_out = g;
}

void Box(const Geo& g, Props& p, float& zc_out) {
    const float HZ = g(1), TY = g(2), T1 = g(3), T2 = g(4), B = g(5), sfy = g(6), sfz = g(7);
    const float hw = HZ - T1 - T2, Aw = TY * hw, A1 = T1 * B, A2 = T2 * B;
    const float da = HZ - (T1 + T2) / 2, db = B - TY;
    const float A = A1 + A2 + 2 * Aw;
    // Closed thin-walled cell: four times the squared area inside the wall mid-lines, divided by
    // the sum of wall length over thickness. da and db are therefore distances between plate
    // mid-planes, not outer dimensions.
    const float it = 4 * Sq(da * db) / (db / T1 + db / T2 + 2 * da / TY);
    const float zc = (A1 * T1 / 2 + (HZ - T2 / 2) * A2 + 2 * Aw * (HZ + T1 - T2) / 2) / A;
    const float Iy = ((Cube(T1) + Cube(T2)) * B + 2 * TY * Cube(hw)) / 12 + Sq(zc - T1 / 2) * A1 +
                     Sq(HZ - T2 / 2 - zc) * A2 + 2 * Aw * Sq((HZ + T1 - T2) / 2 - zc);
    const float Iz = (Cube(B) * (T1 + T2) + 2 * hw * Cube(TY)) / 12 + Sq(db) * Aw / 2;
    const float Sy = A1 * (zc - T1 / 2) + Sq(zc - T1) * TY;
    const float Sz = Sq(B) * (T1 + T2) / 8 + Aw * db / 2;
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = 0;
    // With one thickness t throughout, this reduces to 2 * da * db * t.
    p[7] = (da + db) * it / (da * db);
    p[8] = std::min(Iy / (HZ - zc), Iy / zc);
    p[9] = 2 * Iz / B;
    p[10] = Iz / Sz * (T1 + T2) * sfy;
    p[11] = Iy / Sy * 2 * TY * sfz;
    p[12] = 0;
    // Shear centre relative to the centroid, placed between the flange mid-planes and drawn
    // towards the thicker flange. Equal flanges give 0.
    p[13] = HZ - T2 / 2 - zc - T1 * da / (T1 + T2);
    p[14] = Sy;
    p[15] = Sz;
    p[16] = B / 2;
    p[17] = zc;
    zc_out = zc;
}

void Channel(const Geo& g, Props& p, float& m_out) {
    const float HZ = g(1), TY = g(2), BT = g(3), TT = g(4), sfy = g(5), sfz = g(6), K = g(8);
    const float hw = HZ - 2 * TT;
    const float A = 2 * TT * BT + TY * hw;
    // Centroid distance from the outer face of the web, so BT - m is the distance to the flange
    // tips. SCTPRO needs it for the stress points.
    const float m = (2 * TT * BT * BT + hw * TY * TY) / (2 * A);
    float it, wt;
    if (TT != TY) {
        it = 1.12f * (2 * BT * Cube(TT) + Cube(TY) * hw) / 3;
        wt = it / std::max(TT, TY);
    } else {
        it = Cube(TY) * (2 * BT + hw - 2.6f * TY) / 3;
        wt = it / TY;
    }
    const float Iy = Cube(hw) * TY / 12 + 2 * (Cube(TT) * BT / 12 + Sq((TT + hw) / 2) * BT * TT);
    const float Iz =
        2 * (Cube(BT) * TT / 12 + Sq(BT / 2 - m) * BT * TT) + Cube(TY) * hw / 12 + TY * hw * Sq(m - TY / 2);
    const float Sz = Sq(BT - m) * TT;
    const float Sy = (TT + hw) * BT * TT / 2 + hw * hw * TY / 8;
    const float d = BT - TY / 2;
    const float e = TT != TY ? d * d * TT / (2 * d * TT + TY * (HZ - TT) / 3) : d * d * Sq(HZ - TT) * TT / (4 * Iy);
    // The shear centre lies beyond the web, e from its mid-plane. Unmirrored, the web is at
    // negative y, hence the sign change for K below 0.5; SCTPRO mirrors its points by the same K,
    // and the two must stay in step.
    float ey = (m - TY / 2) + e;
    if (K < 0.5f) ey = -ey;
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = 0;
    p[7] = wt;
    p[8] = 2 * Iy / HZ;
    p[9] = std::min(Iz / (BT - m), Iz / m);
    p[10] = Iz / Sz * 2 * TT * sfy;
    p[11] = Iy / Sy * TY * sfz;
    p[12] = ey;
    p[13] = 0;
    p[14] = Sy;
    p[15] = Sz;
    // Distance from the centroid to the edge at negative y: the web's outer face, or the flange
    // tips once the section is mirrored.
    p[16] = K >= 0.5f ? BT - m : m;
    p[17] = HZ / 2;
    m_out = m;
}

void IBeam(const Geo& g, Props& p, float& zc_out) {
    const float HZ = g(1), TY = g(2), BT = g(3), TT = g(4), BB = g(5), TB = g(6), sfy = g(7), sfz = g(8);
    const float hw = HZ - TT - TB, At = BT * TT, Ab = BB * TB, Aw = TY * hw;
    const float A = Aw + At + Ab;
    const float zc = ((HZ - TT / 2) * At + (hw / 2 + TB) * Aw + (TB / 2) * Ab) / A;
    const float Iy = Cube(TT) * BT / 12 + Sq(HZ - TT / 2 - zc) * At + Cube(hw) * TY / 12 + Sq(hw / 2 + TB - zc) * Aw +
                     Cube(TB) * BB / 12 + Sq(zc - TB / 2) * Ab;
    float it, wt;
    if (TT == TY && TY == TB) {
        it = Cube(TT) * (BT + hw + BB - 1.2f * TT) / 3;
        wt = it / TT;
    } else {
        it = 1.3f * (BT * Cube(TT) + hw * Cube(TY) + BB * Cube(TB)) / 3;
        wt = it / std::max({TT, TY, TB});
    }
    const float Iz = (Cube(TY) * hw + TB * Cube(BB) + TT * Cube(BT)) / 12;
    const float Sz = (BT * BT * TT + BB * BB * TB + TY * TY * hw) / 8;
    // Mean of the static moments below and above the centroid. In theory they are equal, since zc
    // is the centroid.
    const float Sy = ((Sq(zc - TB) + Sq(hw - zc + TB)) * TY / 2 + Ab * (zc - TB / 2) + At * (HZ - TT / 2 - zc)) / 2;
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = 0;
    p[7] = wt;
    p[8] = std::min(Iy / zc, Iy / (HZ - zc));
    p[9] = 2 * Iz / std::max(BB, BT);
    p[10] = (TB + TT) * Iz / Sz * sfy;
    p[11] = TY * Iy / Sy * sfz;
    p[12] = 0;
    // Shear centre height as the mean of the flange mid-plane heights, weighted by thickness times
    // width cubed, less zc. Equal flanges give 0.
    p[13] = (TT * (HZ - TT / 2) * Cube(BT) + Cube(BB) * TB * TB / 2) / (TT * Cube(BT) + TB * Cube(BB)) - zc;
    p[14] = Sy;
    p[15] = Sz;
    p[16] = BB / 2;
    p[17] = zc;
    zc_out = zc;
}

void Angle(const Geo& g, Props& p) {
    const float HZ = g(1), TY = g(2), BT = g(3), TT = g(4), sfy = g(5), sfz = g(6), K = g(7), R = g(8);
    const float hw = HZ - TT, zw = hw / 2 + TT, At = BT * TT;
    // The last term is the fillet area, (1 - pi / 4) * R * R. The fillet enters A, and so the
    // divisors of u and v, but not their moment sums.
    const float A = TY * hw + At + 0.214601815f * R * R;
    const float u = (hw * TY * TY + TT * BT * BT) / (2 * A);
    const float v = (hw * zw * TY + At * TT / 2) / A;
    // Diameter of the circle inscribed where the legs meet; for R = 0 and equal thickness t it is
    // about 1.17 * t.
    const float Dj = 6 * R + 2 * (TY + TT - std::sqrt(4 * R * (2 * R + TY + TT) + 2 * TY * TT));
    float t1, b1, t2, b2;
    // Leg 1 is the thicker one and takes the full outer length including the corner; leg 2 gets
    // the remainder, so the corner is counted once.
    if (TT > TY) {
        t1 = TT, b1 = BT, t2 = TY, b2 = hw;
    } else {
        t1 = TY, b1 = HZ, t2 = TT, b2 = BT - TY;
    }
    const float alpha = (0.076f * R / t1 + 0.07f) * t2 / t1;
    const float r1 = Sq(t1 / b1), r2 = Sq(t2 / b2);
    const float it = Cube(t1) * (b1 - 0.63f * t1 * (1 - r1 * r1 / 12)) / 3 +
                     Cube(t2) * (b2 - 0.315f * t2 * (1 - r2 * r2 / 192)) / 3 + alpha * Sq(Sq(Dj));
    const float m = v - TT / 2, pp = u - TY / 2;
    const float Iy = (Cube(hw) * TY + Cube(TT) * BT) / 12 + Sq(zw - v) * TY * hw + m * m * At;
    const float Iz = (hw * Cube(TY) + Cube(BT) * TT) / 12 + TY * hw * pp * pp + At * Sq(BT / 2 - u);
    const float Sy = Sq(HZ - v) * TY / 2;
    const float Sz = Sq(BT - u) * TT / 2;
    float iyz = (TT * m * (u * u - Sq(BT - u)) - TY * pp * (Sq(HZ - v) - Sq(hw - HZ + v))) / 2;
    // Mirroring y reverses the sign of the product of inertia.
    if (K >= 0.5f) iyz = -iyz;
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = iyz;
    p[7] = it / Dj;
    p[8] = Iy / std::max(v, HZ - v);
    p[9] = Iz / std::max(u, BT - u);
    p[10] = TT * Iz / Sz * sfy;
    p[11] = TY * Iy / Sy * sfz;
    p[12] = K >= 0.5f ? pp : -pp;
    p[13] = -m;
    p[14] = Sy;
    p[15] = Sz;
    p[16] = K >= 0.5f ? BT - u : u;
    p[17] = v;
}

void Unsymmetric(const Geo& g, Props& p, float& Kout, float& Fout) {
    const float HZ = g(1), TY = g(2), BT = g(3), B1 = g(4), TT = g(5), BB = g(6), B2 = g(7), TB = g(8), sfy = g(9),
                sfz = g(10);
    const float hw = HZ - TB - TT, Ab = BB * TB, At = BT * TT, Aw = TY * hw;
    // Offsets of the flange centres from the web mid-plane, from which B1, B2 and the centroid
    // offset K are also measured. A flange centred on the web has offset 0.
    const float ob = B2 - BB / 2, ot = B1 - BT / 2;
    const float A = Ab + At + Aw;
    const float F = (TB * Ab / 2 + (hw / 2 + TB) * Aw + (HZ - TT / 2) * At) / A;
    const float K = (ob * Ab + ot * At) / A;
    float it, wt;
    if (TT == TY && TY == TB) {
        it = (BT + hw + BB - 2.6f * TT) * Cube(TT) / 3;
        wt = it / TT;
    } else {
        it = 1.1f * (Cube(TT) * BT + Cube(TY) * hw + Cube(TB) * BB) / 3;
        wt = it / std::max({TT, TY, TB});
    }
    const float Iy = (Cube(TT) * BT + Cube(hw) * TY + Cube(TB) * BB) / 12 + Sq(HZ - F - TT / 2) * At +
                     Sq(TB / 2 - F) * Ab + Sq(hw / 2 + TB - F) * Aw;
    const float Iz =
        K * K * Aw + (Cube(BT) * TT + Cube(TY) * hw + Cube(BB) * TB) / 12 + Sq(K - ot) * At + Sq(K - ob) * Ab;
    const float Wz = std::min(Iz / (std::max(B1, B2) - K), Iz / (std::max(BT - B1, BB - B2) + K));
    // K - ot is minus the y of the top flange's centre, and likewise for the other parts, which is
    // why the sum is negated.
    const float Iyz = -((K - ot) * At * (HZ - TT / 2 - F) + K * Aw * (hw / 2 + TB - F) + Ab * (TB / 2 - F) * (K - ob));
    const float Sy = At * (HZ - TT / 2 - F) + Sq(HZ - TT - F) * TY / 2;
    const float X = Sq(B1 - K) * TT + Sq(B2 - K) * TB;
    // Negative while the centroid axis still runs through the web, which is then cut. Otherwise
    // the web lies wholly on one side, and on the side summed here only if K is negative.
    const float M = std::fabs(K) - TY / 2;
    float Sz;
    if (M < 0)
        Sz = (X + hw * M * M) / 2;
    else
        Sz = X / 2 + (K < 0 ? Aw * M : 0.0f);
    const float hc = HZ - (TT + TB) / 2;
    const float delta = Iy * Iz - Iyz * Iyz;
    // Either branch equals B1 - K, the distance from the centroid to the flange edge: B1 = 100
    // gives 105 for K = -5 and 95 for K = 5.
    const float a1 = K < 0 ? B1 + std::fabs(K) : B1 - std::fabs(K);
    const float a2 = K < 0 ? B2 + std::fabs(K) : B2 - std::fabs(K);
    // With both flanges centred on the web, K and Iyz are 0 and the squared widths cancel, so ey
    // is 0. delta is a divisor and must not be 0.
    const float ey = TB * (hc / 2) / delta *
                         (((Cube(B2) + Cube(BB - B2)) / 3 - a2 * B2 * B2 - (BB - a2) * Sq(BB - B2)) * Iyz -
                          (F - TB / 2) * Iz * (B2 * B2 - Sq(BB - B2))) -
                     K;
    const float ez =
        (TB / 2 - F) - TT * (hc / 2) / delta *
                           (((Cube(B1) + Cube(BT - B1)) / 3 - a1 * B1 * B1 - (BT - a1) * Sq(BT - B1)) * Iy +
                            (HZ - TT / 2 - F) * Iyz * (B1 * B1 - Sq(BT - B1)));
    p[2] = A;
    p[3] = it;
    p[4] = Iy;
    p[5] = Iz;
    p[6] = Iyz;
    p[7] = wt;
    p[8] = std::min(Iy / (HZ - F), Iy / F);
    p[9] = Wz;
    p[10] = Iz / Sz * (TT + TB) * sfy;
    p[11] = Iy / Sy * TY * sfz;
    p[12] = ey;
    p[13] = ez;
    p[14] = Sy;
    p[15] = Sz;
    p[16] = BB + K - B2;
    p[17] = F;
    Kout = K;
    Fout = F;
}

// The setting "EXTREME FIBRE"; 0 without a model database or when it is not defined.
int32_t ExtremeFibre() {
    static constexpr std::string_view kKey = "EXTREME FIBRE";
    int32_t value = 0;
    if (database::ModelDatabaseUnit() > 0 && database::DAEXIS("IC", kKey)) database::DAGEIC(kKey, value);
    return value;
}

}  // namespace

void SCTPRO(std::string_view type, std::span<const float> geometry, bool stress_points, std::span<float, 20> properties,
            int32_t& point_count, std::span<SectionStressPoint, 24> points, int32_t& status) {
    status = 0;
    point_count = 0;
    const std::string_view t = support::TrimBlankRight(type);
    const Geo g{geometry};
    Props p{};
    // Preloaded from the caller, so a place the shape does not set keeps its value when the vector
    // is copied back, as 16 and 17 do for a pipe.
    for (int k = 2; k <= 17; ++k) p[static_cast<std::size_t>(k)] = properties[static_cast<std::size_t>(k - 1)];
    std::vector<std::pair<float, float>> sp;
    if (t == "GBOX") {
        float zc = 0;
        Box(g, p, zc);
        const float HZ = g(1), TY = g(2), T1 = g(3), T2 = g(4), B = g(5);
        // The setting moves the points from the plate mid-planes to the outer faces. For B = 200
        // and TY = 10, yo is 100 instead of 95, while yi stays at the web's inner face, 90.
        const bool ext = ExtremeFibre() != 0;
        const float zb = ext ? -zc : -(zc - T1 / 2);
        const float zf = ext ? (HZ - T2 - zc) + T2 : HZ - T2 / 2 - zc;
        const float yo = ext ? B / 2 : (B - TY) / 2;
        const float yi = (B - TY) / 2 - TY / 2;
        const float g2 = HZ - T2 - zc, g1 = -(zc - T1);
        sp = {{yo, 0},  {yo, g2},  {yo, zf},  {yi, zf},  {0, zf}, {-yi, zf}, {-yo, zf}, {-yo, g2},
              {-yo, 0}, {-yo, g1}, {-yo, zb}, {-yi, zb}, {0, zb}, {yi, zb},  {yo, zb},  {yo, g1}};
    } else if (t == "GCHANR" || t == "GCHAN") {
        float m = 0;
        Channel(g, p, m);
        const float HZ = g(1), TY = g(2), BT = g(3), TT = g(4), K = g(8);
        const float zf = HZ / 2 - TT / 2, hh = HZ / 2 - TT, yw = m - TY / 2, yi = m - TY;
        sp = {{BT - m, -zf}, {0, -zf},  {-yi, -zf}, {-yw, -zf}, {-yw, -hh},  {-yw, 0},
              {-yw, hh},     {-yw, zf}, {-yi, zf},  {0, zf},    {BT - m, zf}};
        if (RoundHalfAway(K) == 1)
            for (auto& q : sp) q.first = -q.first;
    } else if (t == "GIORHR" || t == "GIORH") {
        float zc = 0;
        IBeam(g, p, zc);
        const float HZ = g(1), BT = g(3), TT = g(4), BB = g(5), TB = g(6);
        const float hw = HZ - TT - TB;
        // Heights from the centroid: gg to the underside of the top flange, k and a to the flange
        // mid-planes. The last four points are outer flange corners.
        const float gg = HZ - TT - zc, k = gg + TT / 2, a = hw - gg + TB / 2;
        sp = {{BT / 2, k},
              {0, k},
              {-BT / 2, k},
              {0, gg},
              {0, 0},
              {0, -(hw - gg)},
              {BB / 2, -a},
              {0, -a},
              {-BB / 2, -a},
              {BT / 2, gg + TT},
              {-BT / 2, gg + TT},
              {BB / 2, -(a + TB / 2)},
              {-BB / 2, -(a + TB / 2)}};
    } else if (t == "GLSECR" || t == "GLSEC") {
        Angle(g, p);
        const float HZ = g(1), TY = g(2), BT = g(3), TT = g(4), K = g(7);
        const float hw = HZ - TT, zw = hw / 2 + TT, At = BT * TT;
        // The points use a centroid recomputed from the two legs alone, so for R > 0 it differs
        // slightly from the one behind the properties.
        const float area = TY * hw + At;  // without the fillet
        const float u = (hw * TY * TY + TT * BT * BT) / (2 * area);
        const float v = (hw * zw * TY + At * TT / 2) / area;
        const float c = -(v - TT / 2), q = u - TY, yw = u - TY / 2;
        const float s = RoundHalfAway(K) == 1 ? 1.0f : -1.0f;
        sp = {{-s * (BT - u), c}, {-s * (BT - u) / 2, c}, {0, c},          {s * q, c}, {s * yw, c}, {s * yw, -(v - TT)},
              {s * yw, 0},        {s * yw, zw - v},       {s * yw, HZ - v}};
    } else if (t == "GPIPE") {
        Pipe(g, p);
        const float r = g(2) / 2;
        // Steps of 15 degrees on the outer radius: point 1 is at (r, 0), point 7 at (0, r). The 24
        // points fill the output span exactly.
        for (int k = 1; k <= 24; ++k) {
            const float theta = static_cast<float>(k - 1) * 15.0f * kPi / 180.0f;
            sp.push_back({r * std::cos(theta), r * std::sin(theta)});
        }
    } else if (t == "GUSYI") {
        float K = 0, F = 0;
        Unsymmetric(g, p, K, F);
        const float HZ = g(1), TY = g(2), BT = g(3), B1 = g(4), TT = g(5), BB = g(6), B2 = g(7), TB = g(8);
        (void)TY;
        const float zt = HZ - TT / 2 - F, zb = TB / 2 - F;
        sp = {{B1 - K, zt}, {-K, zt},     {B1 - K - BT, zt}, {-K, zt - TT / 2}, {-K, 0},
              {-K, TB - F}, {B2 - K, zb}, {-K, zb},          {B2 - K - BB, zb}};
    } else if (t == "GBARM") {
        // The calculator sees W2 in place 2 and W1 in place 3; the formulas read W1, W2.
        const float H = g(1), W1 = g(2), W2 = g(3);
        float gc = 0;
        Bar(H, W1, W2, g(4), g(5), p, gc);
        // c is the half width at the centroid, interpolated between the faces. H = 100, W1 = 60,
        // W2 = 40 gives gc = 53.3 and c = 25.3, the same as l in Bar.
        const float h = H - gc, c = (W1 * gc / H + W2 * h / H) / 2;
        sp = {{c, 0}, {W1 / 2, h}, {0, h}, {-W1 / 2, h}, {-c, 0}, {-W2 / 2, -gc}, {0, -gc}, {W2 / 2, -gc}, {0, 0}};
    } else if (t == "GBEAMG" || t == "GRINGT" || t == "GRINGF") {
        // These types are accepted with status 0, but only value 1 is written and no points are
        // returned.
        properties[0] = 0.0f;
        return;
    } else {
        using namespace kalbro::support;
        MSGPUT("S/R SCTPRO called with illegal section type $$$$$$$$ ");
        MSGITX(t);
        MSGUSE(0);
        status = -1;
        return;
    }
    properties[0] = 0.0f;
    for (int k = 2; k <= 17; ++k) properties[static_cast<std::size_t>(k - 1)] = p[static_cast<std::size_t>(k)];
    if (!stress_points) return;
    point_count = static_cast<int32_t>(std::min<std::size_t>(sp.size(), 24));
    for (int32_t k = 0; k < point_count; ++k) {
        auto& out = points[static_cast<std::size_t>(k)];
        out.y = sp[static_cast<std::size_t>(k)].first;
        out.z = sp[static_cast<std::size_t>(k)].second;
        const std::string number = std::to_string(k + 1);
        // Right-aligned to three characters: "  1" for the first point, " 24" for the last of a
        // pipe.
        out.label = std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number;
    }
}

}  // namespace kalbro::fatigue
