/*
 * Projects a point onto a straight line and finds the surface code of an element for a located
 * point. KBAUXS takes the element type from the element record, has the point search fill the
 * natural coordinates and the outside flag, and passes these to AuxiliarySurfaceCode. That rule
 * branches by family and then by type, to the prism rule or to the face tables of the hexahedra.
 * KBPLIN is independent of this path.
 */
#include "application/hotspots/point_line_helpers.h"

#include <array>
#include <cmath>
#include <string>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/point_search.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {

namespace {

constexpr double kTolerance = static_cast<double>(1.0e-4f);
constexpr std::int32_t kShellFamily = 2, kSolidFamily = 5;
constexpr int kElementWords = 1100;

// Axis xi, eta, zeta; side negative, positive.
constexpr std::int32_t kIhex20[3][2] = {{1, 2}, {3, 4}, {5, 6}};
constexpr std::int32_t kLhex21[3][2] = {{3, 5}, {4, 2}, {6, 1}};

// An inside point gets an end face by the sign of zeta alone, and zeta = 0 gives 5. An outside
// point may also get a side face or an edge.
std::int32_t PrismCode(std::span<const double, 4> c, bool outside) {
    const double l1 = c[0], l2 = c[1], zeta = c[2], l3 = c[3];
    if (!outside) return zeta < -kTolerance ? 4 : 5;
    if (l1 > -kTolerance && l2 > -kTolerance && l3 > -kTolerance) {
        if (zeta < -kTolerance) return 4;
        if (zeta > kTolerance) return 5;
        if (l1 == l2 && l2 == l3) return 0;
        // The side face of the smallest area coordinate, the first one on a tie.
        if (l1 <= l2 && l1 <= l3) return 1;
        return l2 <= l3 ? 2 : 3;
    }
    // Beyond a side, the edge code joins the end (40 or 50) and the side: L1 = -0.2, L2 = 0.5, L3
    // = 0.7, zeta = 0.3 gives 51. Two small area coordinates match no side and give 0.
    const std::int32_t end = zeta > 0.0 ? 50 : 40;
    if (l1 < kTolerance && l2 > kTolerance && l3 > kTolerance) return end + 1;
    if (l2 < kTolerance && l1 > kTolerance && l3 > kTolerance) return end + 2;
    if (l3 < kTolerance && l1 > kTolerance && l2 > kTolerance) return end + 3;
    return 0;
}

}  // namespace

// With A = (0,0), B = (4,0), P = (1,3): dd = 16, dp = 4, t = 0.25, Q = (1,0), distance 3. t is not
// limited to 0..1, so Q may lie beyond A or B.
void KBPLIN(std::span<const double> p, std::span<const double> a, std::span<const double> b, std::span<double> q,
            double& distance, double& t, std::int32_t n) {
    t = 0.0;
    distance = 0.0;
    if (n < 1) return;
    const std::size_t m = static_cast<std::size_t>(n);
    if (p.size() < m || a.size() < m || b.size() < m || q.size() < m) return;
    double dd = 0.0, dp = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        const double d = b[i] - a[i];
        dd += d * d;
        dp += d * (p[i] - a[i]);
    }
    t = dd > 0.0 ? dp / dd : 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        // q must not share storage with p, because the distance reads p[i] after q[i] is written.
        q[i] = t * b[i] + (1.0 - t) * a[i];
        sum += (q[i] - p[i]) * (q[i] - p[i]);
    }
    distance = std::sqrt(sum);
}

const std::int32_t (*HexahedronFaceCodes(std::int32_t type))[2] {
    if (type == 20) return kIhex20;
    if (type == 21) return kLhex21;
    return nullptr;
}

std::int32_t AuxiliarySurfaceCode(std::int32_t type, std::int32_t family, std::span<const double, 4> natural,
                                  bool outside) {
    if (family == kShellFamily) {
        const double zeta = natural[2];
        if (std::fabs(zeta) < kTolerance) return 0;
        return zeta > 0.0 ? 2 : 1;
    }
    if (family != kSolidFamily) return -2;
    if (type == 31 || type == 33) return 0;
    if (type == 30 || type == 32) return PrismCode(natural, outside);
    const auto* faces = HexahedronFaceCodes(type);
    if (faces == nullptr) return -2;
    const double xi = std::fabs(natural[0]), eta = std::fabs(natural[1]), zeta = std::fabs(natural[2]);
    // Zeta wins ties over the others, eta over xi.
    const std::size_t axis = zeta >= std::max(xi, eta) ? 2 : (xi <= eta ? 1 : 0);
    // For (0.2, -0.9, 0.5) eta is largest and negative, so type 20 gives 3 and type 21 gives 4. An
    // exact zero counts as the negative side.
    return faces[axis][natural[axis] > 0.0 ? 1 : 0];
}

void KBAUXS(std::int32_t element, std::int32_t internal, std::span<const double, 3> point, std::int32_t& code,
            std::int32_t& status) {
    status = 0;
    std::array<float, kElementWords> words{};
    const std::array<int, 1> key = {internal};
    int nw = 0, st = 0;
    interface_file::GRES73("GELMNT1", nw, key, 1, words, kElementWords, st);
    // The type is the fourth word, so a shorter record is as useless as a failed read.
    if (st != 0 || nw < 4) {
        support::MSGPUT("ERROR: Could not find element definition");
        support::MSGPUT("       Element no.: " + std::to_string(element) + " Status: " + std::to_string(st));
        support::MSGUSE(2);
        status = -1;
        return;
    }
    const std::int32_t type = static_cast<std::int32_t>(std::lround(words[3]));
    std::int32_t family = 0, kst = 0;
    support::ELTKND(type, family, kst);
    fatigue::KBGCON();
    code = -2;
    std::int32_t candidate = internal, flag = 1, outside = 0, notConverged = 0;
    std::array<std::int32_t, 20> containment{};
    std::array<double, 4> ep{}, ip{};
    std::array<double, 3> epXyz{};
    std::array<double, 14> closest{};
    fatigue::KBLOCP("Id-aux", kTolerance, point, candidate, flag, -1, containment, ep, ip, epXyz, closest, outside,
                    notConverged, status);
    // The code is set whatever status the location returned, so a caller tests status first.
    code = AuxiliarySurfaceCode(type, family, ep, outside != 0);
}

}  // namespace kalbro::application
