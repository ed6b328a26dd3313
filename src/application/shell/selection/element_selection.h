// The element selection: SELECT ELEMENTS and SELECT SET ELEMENT-SET build a named set of element
// records of the superelement (" DEFAULT" for the Elements dialog, the Selection Name of the
// Element Set dialog) one criterion at a time, keep it as the current selection and report its
// size; KBSELR resolves the element argument of a command and prepares the walk over it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// Kept from one SELECT call to the next for the program run.
struct ElementSelectionState {
    // The selection mode: "Only", "Include", "Exclude" or "Intersection".
    std::string mode = "Include";
    // The selection set the command used last (-1: none yet).
    std::int32_t lastSet = -1;
    // What the dialog's opening and set-name steps found before they wrote the count and took
    // the set: a refused criterion puts it back, so that a refused command leaves ELEMENTS SO
    // FAR, the last set used and the current selection as they were.
    bool held = false;
    std::int32_t heldCount = 0, heldLastSet = -1, heldSelection = 0;
};
ElementSelectionState& TheElementSelection();

// The callback of the Select menu's Elements and Element Set dialogs, of the Selection
// "Elements" and of the list ElementSet: "+Fil" fills the list, "+Nam" takes the Selection Name,
// "+Upd" fills a dialog, "+Acc" applies one criterion. Status 0 done, 1 refused (message
// issued), 2 no room for the work list.
void KBSELE(std::span<char> action, int& status);

// Resolves an element argument of 8 characters: blank or " CURRENT" (the current selection, or
// the set " DEFAULT" when none is current, or all elements), "     ALL", an element name or an
// element-set name. Status -1 after an error (message issued), 0 a walk over a set or all
// elements prepared (or nothing to walk for a hotspot check without a selection), a positive
// value the record address of the one element named. The caller takes the elements with GSMNXT
// and ends the walk with GSMEND. The walk over a set goes in name order.
void KBSELR(std::string_view name, std::int32_t& status);

// The number of elements of a selection set: the listed members, or for a complemented set the
// element records of the results file less the listed ones.
std::int32_t SelectionSetCount(std::int32_t set);

}  // namespace kalbro::application
