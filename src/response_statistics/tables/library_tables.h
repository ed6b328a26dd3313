// The eighteen tables of the response-statistics library: bodies, global body matrices, specific
// and relative-motion points, first- and second-order transfer functions, long-term responses,
// workability analyses, long-term fatigue analyses and speed-reduction curves. Each object has a
// control table keyed by name and, where it holds curves, a data table whose records the control
// record lists. Directions are stored in radians, Froude numbers unchanged.
#pragma once

#include <cstdint>
#include <span>

#include "environment/table_schemas.h"

namespace kalbro::response_statistics {

// BOD, LTC, LTD, MAC, MAD, SPP, RMP, TIC, TRC, TRD, 2TC, 2TD, WAC, WAD, FAC, FAD, SPD, SPC in
// the order of their definition, each with its fields in record order.
std::span<const environment::TableSchema> LibraryTableSchemas();

// DWC and DWF, the directional wave spectra (control record per spectrum, a data record of
// frequencies and densities per direction).
std::span<const environment::TableSchema> DirectionalSpectrumSchemas();

// Defines the eighteen tables, then DWC and DWF, in the current directory, inside its definition phase (after the
// field dictionary and the dynamic-array storage tables, before the phase is closed). Every
// table is defined with JINIT; key fields get a key index of their own. Status always 0: a
// refused definition is reported by the database when the phase ends.
void RSDTAB(std::int32_t& status);

}  // namespace kalbro::response_statistics
