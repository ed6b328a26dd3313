// Data-group lookup by name for the record store.
#pragma once

#include <string_view>

#include "files/dhs_control.h"

namespace kalbro::files {

inline constexpr I8 kPredefinedOnly = 7309;
inline constexpr I8 kUnknownGroup = 7331;

// Looks NAME (8 characters) up among the pointer-table entries of the current
// selection, then of the top level, then among the predefined data groups.
// IND = 18 j - 17 for entry j (0 otherwise), NREF = code mod 10, IREC =
// (code mod 100) div 10, ISTAT 0, 7309 or 7331.  The last hit is remembered.
void FDGR73(std::string_view NAME, I8& IND, I8& NREF, I8& IREC, I8& ISTAT);
// Forgets the remembered entry (a file was opened, closed or selected, or its tables
// changed); every lookup made before then is out of date.
void FDGR73_forget();
// Counts the FDGR73_forget calls: a lookup kept with the count of its time holds only
// while the count is unchanged.
I8 FDGR73_generation();
// Forgets the remembered entry because a table of the record store is being made, changed or given
// a header (PTAB73), without putting the lookups of a file out of date (the generation stays).
void FDGR73_tables_changed();
// Counts the FDGR73_forget and FDGR73_tables_changed calls: a lookup of a header kept with the
// count of its time is the lookup's answer while the count is unchanged.
I8 FDGR73_changes();
// True when the last call was answered from the remembered entry.
bool FDGR73_last_was_cached();

}  // namespace kalbro::files
