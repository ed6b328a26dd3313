/*
 * Looks up machine constants by 1-based index in fixed tables. The floating-point lookups answer
 * an index outside the table with zero, while the integer lookup reports it and ends the program.
 * DMCONS(4) also serves as the convergence tolerance of GAUSNW.
 */
#include "numerics/machine_constants.h"

#include "numerics/numerics_output.h"

namespace kalbro::numerics {

float RMCONS(int32_t index) {
    static constexpr float kValues[5] = {1.17549449e-38f, 1.7014118e+38f, 5.9604645e-08f, 1.1920929e-07f, 0.30103f};
    if (index < 1 || index > 5) return 0.0f;
    return kValues[index - 1];
}

double DMCONS(int32_t index) {
    static constexpr double kValues[5] = {2.225073859e-308, 1.797693134e+308, 1.110223024625157e-16,
                                          2.220446049250314e-16, 0.3010299956639812};
    if (index < 1 || index > 5) return 0.0;
    return kValues[index - 1];
}

int32_t I1MACH(int32_t index) {
    static constexpr int32_t kValues[16] = {5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -127, 127, 56, -127, 127};
    if (index < 1 || index > 16) {
        WriteNumericsRecord("1ERROR    1 IN I1MACH - I OUT OF BOUNDS");
        // The table access below relies on this call not returning.
        EndNumericsProgram(1);
    }
    return kValues[index - 1];
}

}  // namespace kalbro::numerics
