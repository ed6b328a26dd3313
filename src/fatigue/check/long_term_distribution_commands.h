// CREATE LONG-TERM-DISTRIBUTION (Create > Long Term Distribution, KBLTDCreate): named Weibull
// and histogram distributions of the stress-block method into the superelement's table LTD, and
// the fill of the distribution list "LngTrmDst". ASSIGN LONG-TERM-DISTRIBUTION (KBLTDAssign): a
// distribution, acceleration factor and total cycles for one fatigue load of an external load
// (tables FLO and LC_SBM), with the print of the assignments; the fills of the lists "ExtLoa"
// (KBLEXT) and "FatLoa" (KBLFLO).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Actions "Cre+Lng+Upd" (the default shape parameter), "Cre+Lng+...+Acc" (the dialog stored by
/// its distribution type; a name that exists is overwritten) and "LngTrmDst+Fil". A histogram
/// whose two columns differ in length is refused with a message, status 1 and nothing stored.
/// Status 0, or the status of the failing step. Any other action: nothing done.
void KBLTDCreate(std::span<char> actionText, int& status);

/// Actions "Ass+Lng+Upd" (the first external load), "Ass+Lng+ELo+Upd" (the fatigue loads of the
/// chosen external load and the default cycles), "Ass+Lng+Acc" (the assignment: one FLO record
/// per slot of an external load, rewritten by a later assignment; an unknown distribution or
/// fatigue load asks the input again, status 1) and "Ass+Lng+Sho+Upd" (the print "ELOASS").
/// Any other action: the input asked again, status 1.
void KBLTDAssign(std::span<char> actionText, int& status);

/// "ExtLoa+Fil": the ids of the external loads as an integer list (undefined when there are
/// none); -1 when the list cannot be put.
void KBLEXT(int& status);
/// "FatLoa+Fil": the fatigue loads of the chosen external load (the first when none is chosen)
/// and the default total cycles under "N0"; -1 when the external load is not known.
void KBLFLO(int& status);

/// The directory guard of the commands: the superelement's directory 2 current (status of the
/// superelement check, 1 when it cannot be made current); `switched` tells whether it was.
void KBDIRE(std::int32_t& saved, bool& switched, std::int32_t& status);
/// Restores what KBDIRE switched (status 1 when that fails, else unchanged; 0 when nothing was).
void KBDIRX(std::int32_t saved, bool switched, std::int32_t& status);

}  // namespace kalbro::fatigue
