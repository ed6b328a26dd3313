// Loads on beam elements from the results file: the local axes, length and end offsets of a
// beam, the element loads of a load combination gathered in element axes, and the section forces
// carried from the first result point to a position along the element with those loads.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::frame {

// Axes, ends and offsets of a two-node (15) or three-node (23) beam. Ends: the first and last
// node (moved to the eccentric end points). Axes by columns with rows x, y and z (the matrix
// times a global vector gives its element components). Status 0; -1 another type or an
// unreadable element or node; -2 no usable transformation reference.
void FWELAX(std::int32_t element, std::int32_t& type, std::span<float, 6> ends, float& nodeLength, float& endLength,
            float& startOffset, float& endOffset, std::span<float, 9> axes, std::int32_t& status);

// The element loads of the combination record (RBLODCMB as read) on the element: lumped loads
// (count, then per load its position and resultant: 3 reals, 6 for a complex case) and
// line-load pieces (count, then per piece start, end, start and end intensities: 6 reals, 12 for
// a complex case, the real parts first). The largest entry of each list in indexes (from 1, 0
// for none). Status 0; -1 an element, record or count that does not fit; -2 a list is full; -3
// a following record cannot be read.
void FWELLD(std::int32_t element, std::span<const float> combination, std::int32_t complexFlag, std::int32_t turn,
            std::int32_t lumpedCapacity, std::int32_t pieceCapacity, float& nodeLength, float& endLength,
            std::span<float, 9> axes, std::span<float> lumped, std::span<float> pieces,
            std::span<std::int32_t, 2> indexes, std::int32_t& status);

// Section forces at xi from the forces at the first result point of the element's force record
// (components count and codes, and the places of codes 1, 2, 3, 10, 11, 12) and the element
// loads. Real forces Fx, Fy, Fz, Mx, My, Mz; complex forces real forces, real moments, imaginary
// forces, imaginary moments. Status 0.
void FWELFR(std::int32_t complexFlag, std::int32_t components, std::span<const std::int32_t, 6> places, float xi,
            float nodeLength, float endLength, std::span<const float> forces, std::span<const float> lumped,
            std::span<const float> pieces, std::span<float, 6> real, std::span<float, 12> complex,
            std::int32_t& status);

// The intensity of a linear load at the end of its covered part: q becomes p + (q - p) c / D.
void FWLINT(float p, float& q, float total, float covered);

}  // namespace kalbro::frame
