// The centre matrix of an element of the current results file, read from its stress-point
// definition (RDPOINTS) and grid coordinates (RDIELCOR): the matrix that gives the centroid,
// the centres of the two stress-point layers and the centres of the two surfaces.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Z (8 x 5, column order: rows the stress points of the two layers, columns centroid, layer
/// centres, surface centres) of the element for the check face.  nok, noj, noi: the grid the
/// caller expects; a record with another grid is refused.  Status 0; the record store's status
/// of a failed read, -1 for an inconsistent number of transformation matrices, -2 for a damaged
/// record (each with its report); Z is written only on success.
void KBCNTM(int32_t internal_element, int32_t check_face, int32_t nok, int32_t noj, int32_t noi, std::span<float, 40> z,
            int32_t& status);

}  // namespace kalbro::fatigue
