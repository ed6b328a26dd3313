/*
 * Answers with fixed values and computes nothing: an empty list of result kinds, a null lookup,
 * zero for the worst position and the computation count, and status -1 from KBLTVP, KBLTPW and
 * KBLTPN. SetVtfBlockRoutine does not keep the routine it is given. LastVtfBlockCall returns a
 * reference to one static object, which stays valid between calls.
 */
#include "fatigue/spectral/long_term_parameters.h"

namespace kalbro::fatigue {

std::span<const VtfResultKind> VtfResultKinds() { return {}; }
const VtfResultKind* FindVtfResultKind(std::int32_t) { return nullptr; }
void SetVtfBlockRoutine(VtfBlockRoutine) {}
const VtfBlockCall& LastVtfBlockCall() {
    static VtfBlockCall call;
    return call;
}
std::int32_t VtfWorstPosition() { return 0; }
std::int64_t VtfLongTermComputations() { return 0; }
void VtfLongTermReset() {}
void KBLTVP(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::span<const std::int32_t>, float,
            std::span<const float>, std::span<const float>, std::span<const float, 3>, const VtfLongTermContext&,
            std::int32_t& status) {
    status = -1;
}
void KBLTPW(std::int32_t, std::int32_t, std::int32_t, VtfValueBuffer&, const VtfLongTermContext&,
            std::int32_t& status) {
    status = -1;
}
void KBLTPN(std::int32_t, std::int32_t, std::int32_t, VtfValueBuffer&, const VtfLongTermContext&,
            std::int32_t& status) {
    status = -1;
}

}  // namespace kalbro::fatigue
