// CREATE LONG-TERM-DISTRIBUTION (Create > Long Term Distribution, KBLTDCreate): named Weibull
// and histogram distributions of the stress-block method into the superelement's table LTD, and
// the fill of the distribution list "LngTrmDst".
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Actions "Cre+Lng+Upd" (the default shape parameter), "Cre+Lng+...+Acc" (the dialog stored by
/// its distribution type; a name that exists is overwritten) and "LngTrmDst+Fil". A histogram
/// whose two columns differ in length is refused with a message, status 1 and nothing stored.
/// Status 0, or the status of the failing step. Any other action: nothing done.
void KBLTDCreate(std::span<char> actionText, int& status);

/// The directory guard of the commands: the superelement's directory 2 current (status of the
/// superelement check, 1 when it cannot be made current); `switched` tells whether it was.
void KBDIRE(std::int32_t& saved, bool& switched, std::int32_t& status);
/// Restores what KBDIRE switched (status 1 when that fails, else unchanged; 0 when nothing was).
void KBDIRX(std::int32_t saved, bool switched, std::int32_t& status);

}  // namespace kalbro::fatigue
