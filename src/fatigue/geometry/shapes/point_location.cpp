/*
 * Decodes element records from float words and searches a list of candidate elements for those
 * that contain a given point. A candidate first passes cheap checks of its arrays and an enlarged
 * bounding box, because the inverse mapping that follows (KBX230 for shells, XHZ330 for the rest)
 * is the costly step. The image it returns competes for the closest record, and only then does
 * CHCK30 decide whether the point counts as contained. The outcome is gathered in a
 * LocationResult, which LocatePoint resets on entry, so nothing carries over from an earlier
 * search.
 */
#include "fatigue/geometry/shapes/point_location.h"

#include <algorithm>
#include <cmath>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "fatigue/geometry/shapes/shell_inverse_mapping.h"
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {
void DamagedElementRecord(int32_t word) {
    using namespace kalbro::support;
    MSGPUT("ERROR: Damaged element definition (GELMNT1)");
    MSGPUT("       Record word: $$$$$$");
    MSGIIN(word);
    MSGUSE(2);
}
constexpr double kSolidFactor = static_cast<double>(1.73205f);
constexpr double kShellFactor = static_cast<double>(1.41421f);
}  // namespace

// Words are numbered from 1, so word w sits at index w - 1. The values are collected in a local
// record and moved out at the very end, so after -1 the caller's record still holds its old
// contents.
int32_t ReadElementRecord(std::span<const float> words, int32_t words_read, ElementRecord& record) {
    // The smaller of the two lengths bounds the reads, so a words_read larger than the span cannot
    // lead past its end.
    const int32_t available = std::min<int32_t>(words_read, static_cast<int32_t>(words.size()));
    ElementRecord r;
    auto word = [&](int32_t w, int32_t& v) {
        return w >= 1 && w <= available && WordToInteger(words[static_cast<std::size_t>(w - 1)], v);
    };
    if (!word(2, r.external)) return DamagedElementRecord(2), -1;
    if (!word(3, r.internal)) return DamagedElementRecord(3), -1;
    if (!word(4, r.type)) return DamagedElementRecord(4), -1;
    int32_t count = 0, status = 0;
    kalbro::support::ELNNOD(r.type, count, status);
    // Node numbers start at word 6, so a record needs 5 + count words: an 8-node element needs 13
    // and is refused when 12 are available.
    if (status != 0 || count < 1 || count > kMaxStressPoints || 5 + count > available)
        return DamagedElementRecord(4), -1;
    for (int32_t i = 0; i < count; ++i) {
        int32_t node = 0;
        if (!word(6 + i, node)) return DamagedElementRecord(6 + i), -1;
        r.nodes.push_back(node);
    }
    record = std::move(r);
    return 0;
}

void LocatePoint(std::span<const CandidateElement> candidates, std::span<const double, 3> point, double tolerance,
                 int32_t face, int32_t option, bool stop_at_first, std::string_view ident, int32_t iw,
                 LocationResult& result) {
    KBGCON();
    const double eps = GeometryConstantBlock().tol6;
    result = LocationResult{};
    result.closest.fill(0.0);
    result.closest[1] = 1e8;
    for (const auto& c : candidates) {
        const std::size_t n = c.x.size();
        const auto* entry = ElementTypeFind(c.type);
        if (entry == nullptr || n == 0 || c.y.size() != n || c.z.size() != n || static_cast<int32_t>(n) != entry->nodes)
            continue;
        const bool shell = c.family == 2;
        if (shell && c.thickness.size() != n) continue;
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (std::size_t i = 0; i < n; ++i) {
            const double p[3] = {c.x[i], c.y[i], c.z[i]};
            const double t = shell ? c.thickness[i] : 0.0;
            for (int k = 0; k < 3; ++k) {
                // A shell's box grows by the nodal thickness on both sides, so a flat shell lying
                // in a coordinate plane still gets a box with some depth.
                lo[k] = std::min(lo[k], p[k] - t);
                hi[k] = std::max(hi[k], p[k] + t);
            }
        }
        double diag = 0.0;
        bool in_box = true;
        for (int k = 0; k < 3; ++k) {
            const double d = hi[k] - lo[k];
            diag += d * d;
            // The box is widened by half its extent on each side: an element reaching from 0 to 2
            // accepts points from -1 to 3. A near miss can therefore still become the closest
            // candidate.
            if (point[static_cast<std::size_t>(k)] < lo[k] - d / 2 ||
                point[static_cast<std::size_t>(k)] > hi[k] + d / 2)
                in_box = false;
        }
        diag = std::sqrt(diag);
        if (!in_box && option >= 0) continue;
        // For a solid cube of edge 2 and a tolerance of 0.01, diag is 3.4641 and the result is
        // 0.005. CHCK30 allows twice that on a -1 to 1 coordinate, which is 0.01 in length again.
        // A box without extent uses the tolerance undivided.
        const double natural_tol = diag > 0 ? tolerance / diag * (shell ? kShellFactor : kSolidFactor) : tolerance;
        double a = 0, b = 0, cc = 0;
        std::array<double, 3> image{};
        std::array<double, 4> raw{};
        bool moved = false, not_found = false;
        int32_t ierr = 0;
        if (shell) {
            int32_t nf = 0, mv = 0;
            KBX230(a, b, cc, image, face, c.x, c.y, c.z, c.thickness, point[0], point[1], point[2], eps, natural_tol,
                   ident, c.type, c.external, static_cast<int32_t>(n), iw, 0, nf, raw, mv, ierr);
            moved = mv != 0;
            not_found = nf != 0;
        } else {
            XHZ330(a, b, cc, image, face, c.x, c.y, c.z, point[0], point[1], point[2], eps, natural_tol, ident, c.type,
                   c.external, static_cast<int32_t>(n), iw, 0, raw, moved, not_found, ierr);
        }
        if (not_found) result.not_converged = true;
        // A failed mapping leaves no usable image, so the candidate must drop out before the
        // distance is taken.
        if (ierr != 0 || not_found) continue;
        const bool tet = IsTetrahedron(c.type);
        std::array<double, 4> ep = {a, b, cc, tet ? 1 - a - b - cc : 1 - a - b};
        // Shell triangles carry (L1, L2, Zeta) with L3 fourth; the raw record of the solid
        // mapping holds the dependent coordinate fourth as well.
        for (double& v : ep)
            if (std::fabs(v) < 1e-6) v = 0.0;
        const double dist =
            std::sqrt((point[0] - image[0]) * (point[0] - image[0]) + (point[1] - image[1]) * (point[1] - image[1]) +
                      (point[2] - image[2]) * (point[2] - image[2]));
        // This runs before the inside test, so a point that was moved onto the element also counts
        // here. The comparison is strict: of two equally distant candidates the earlier one stays.
        if (dist < result.closest[1]) {
            result.closest = {static_cast<double>(c.external),
                              dist,
                              image[0],
                              image[1],
                              image[2],
                              ep[0],
                              ep[1],
                              ep[2],
                              ep[3],
                              raw[0],
                              raw[1],
                              raw[2],
                              raw[3],
                              static_cast<double>(c.type)};
        }
        int32_t match = 0, status = 0;
        CHCK30(match, a, b, cc, natural_tol, c.type, c.external, iw, 0, status);
        // Only a point the mapping did not move can lie in the element: judged on clamped
        // coordinates, every nearby element would contain it.
        if (moved || status != 0 || match == 0) continue;
        // The 20th containing element and those after it are only counted, so found.size() +
        // dropped is the full number of hits.
        if (static_cast<int32_t>(result.found.size()) >= kMaxContainingElements) {
            ++result.dropped;
            continue;
        }
        result.found.push_back(c.external);
        // Coordinates, image and weights belong to the first hit, so the order of the candidates
        // decides which element they describe when several share the point.
        if (result.found.size() == 1) {
            result.outside = false;
            result.ep = ep;
            result.ip = raw;
            result.ep_xyz = image;
            KBCWGT(c.type, ep, result.weights);
        }
        if (stop_at_first) return;
    }
}

}  // namespace kalbro::fatigue
