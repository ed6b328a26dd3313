// The body matrices of a results interface file (W1MATRIX records) into the library's matrix
// tables: the matrices of one body in its data-set directory, those coupling two bodies in the
// common directory.
#pragma once

namespace kalbro::response_statistics {

// Transfers the matrices of body i (i equal to j) or the coupling matrices of the pair (i, j).
// The total damping of a body or pair is the viscous damping plus the potential damping at each
// frequency of the potential damping. Status 0; the status of a failing read or store.
void RSMATT(int bodyI, int bodyJ, int& status);

}  // namespace kalbro::response_statistics
