// Positions and node numbers of the element points of an element of the current results file,
// read from its records: the element's nodes (GELMNT1, GNODE, GCOORD), its stress-point
// definition (RDPOINTS, alternative 1) and grid coordinates (RDIELCOR), and, for the highest
// superelement's system, the superelement transformation.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalbro::fatigue {

struct ElementNumberIndex;

/// The element points of the check-point kind (15 characters) of the element: three positions
/// per element point, the external node number of each, the node table (positions of those
/// nodes in the element's node list) and the element-point count.  system: "CURRENT-
/// SUPERELEMENT" or "HIGHEST-SUPERELEMENT" (72 characters).  Corner points of solids come from
/// the corner nodes and need no stress-point definition (except TPRI32, whose grid decides its
/// points).  Status 0; the record store's status of a failed read (with its report); -1 for a
/// damaged record; -2 for a type without element points.  Nothing is kept between calls, so a
/// new results file or superelement never meets an old element's table or transformation.
void KBCPOS(int32_t internal_element, std::string_view kind, int32_t check_face, std::string_view system,
            std::span<float> positions, std::span<int32_t> node_numbers, std::array<int32_t, 10>& node_table,
            int32_t& count, int32_t& status);

/// The nodes of the results file KBCPOS has read for a caller that asks for the element points
/// of many elements of one file in turn (a print of all its elements): the external number and
/// coordinates of each node by its internal number, so that a node shared by its neighbours is
/// read once.  Only nodes read whole are kept; a node whose read failed is read again, with its
/// report, by the next element that holds it.  The caller keeps it no longer than the file
/// stays open and unchanged.
struct CheckPointNodes {
    struct Node {
        int32_t external = 0;
        double x = 0.0, y = 0.0, z = 0.0;
    };
    std::unordered_map<int32_t, Node> read;
    // The record buffer of the reads, kept from element to element instead of one a call.
    std::vector<float> buffer;
    // The element records a print's element number index has read (none: each is read).
    const ElementNumberIndex* elements = nullptr;
};

/// KBCPOS with the nodes already read taken from `nodes` and those read added to it: the same
/// outputs, status and reports.
void KBCPOS(CheckPointNodes& nodes, int32_t internal_element, std::string_view kind, int32_t check_face,
            std::string_view system, std::span<float> positions, std::span<int32_t> node_numbers,
            std::array<int32_t, 10>& node_table, int32_t& count, int32_t& status);

}  // namespace kalbro::fatigue
