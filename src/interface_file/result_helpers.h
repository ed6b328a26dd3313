// Helpers of the element and nodal result readers: accepted component codes,
// placing a record's values in component order, and adding a value set turned
// by a phase angle.
#pragma once

#include <span>

namespace kalbro::interface_file {

void KBRCMP(std::span<const int> ICODES, int N, int& NVALID, std::span<int> IACC, int& ISTAT);
void KBRSCT(std::span<const float> VALUES, int NCOUNT, int NCOMP, std::span<const int> IACC, int ICMPLX, int NPLACE,
            std::span<float> PLACED, int& ISTAT);
// Layouts: 0 real, 1 complex pairs, 2 complex halves.
void KBSROT(int N, int LIN, std::span<const float> IN, float FACTOR, float ANGLE, int LOUT, std::span<float> OUT,
            int& ISTAT);

}  // namespace kalbro::interface_file
