// Location of a point among candidate elements: the bounding-box test, the inverse
// mapping of every remaining candidate, the inside test, the list of the elements that
// contain the point and the record of the closest candidate.  The candidates come from the
// element records of the results file (node coordinates, and for shells thicknesses with
// the eccentricities already added).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

struct CandidateElement {
    int32_t internal = 0;
    int32_t external = 0;
    int32_t type = 0;
    int32_t family = 0;  // 2 shell, 5 solid
    std::vector<double> x, y, z;
    std::vector<double> thickness;  // shells: per node
};

/// An element record of the results file (GELMNT1) read from its words: external and
/// internal number, type and node numbers.  Status 0; -1 (a level-2 message) when a word
/// is not an integer, the type has no node count, the element has more than 27 nodes or
/// its node list runs past the words read.
struct ElementRecord {
    int32_t external = 0;
    int32_t internal = 0;
    int32_t type = 0;
    std::vector<int32_t> nodes;
};
int32_t ReadElementRecord(std::span<const float> words, int32_t words_read, ElementRecord& record);

/// Capacity of the containment list.
inline constexpr int32_t kMaxContainingElements = 19;

/// The closest-candidate record (14 values): external number, distance from the point, the
/// element point's X, Y, Z, its four natural coordinates, the input point's four natural
/// coordinates (as iterated), the element type.  The distance starts at 1e8.
using ClosestRecord = std::array<double, 14>;

struct LocationResult {
    std::vector<int32_t> found;       // external numbers of the containing elements
    int32_t dropped = 0;              // containing elements beyond the capacity
    std::array<double, 4> ep{};       // final natural coordinates in the first containing element
    std::array<double, 4> ip{};       // its coordinates before any clamping
    std::array<double, 3> ep_xyz{};   // their image
    ClosestRecord closest{};          // distance (value 2) starts at 1e8
    std::array<double, 8> weights{};  // corner weights in the first containing element
    bool outside = true;              // no element contains the point
    bool not_converged = false;       // an inverse mapping did not converge
};

/// Tries the candidates in order.  tolerance: a length, turned into a natural-coordinate
/// tolerance per candidate; face: the face code of the inverse mappings; option < 0 inverts
/// every candidate even outside its box; stop_at_first: end at the first containing
/// candidate (a given element tried first).  The print unit gets the reports of the inverse
/// mappings (print switch 0).
void LocatePoint(std::span<const CandidateElement> candidates, std::span<const double, 3> point, double tolerance,
                 int32_t face, int32_t option, bool stop_at_first, std::string_view ident, int32_t iw,
                 LocationResult& result);

}  // namespace kalbro::fatigue
