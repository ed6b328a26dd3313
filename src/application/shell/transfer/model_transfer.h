// The copy of a superelement's finite element model from the connected results interface file
// into the tables of the current superelement directory. Each step takes the status only
// (0 done) and reports its own failures.
#pragma once

#include <cstdint>
#include <string_view>

#include "application/shell/transfer/named_set_transfer.h"

namespace kalbro::application {

// Materials: one MAT record per linear elastic isotropic material record (MISOSEL) of the file.
// Properties are the words from word 3 on (at least 8 values); the seventh and eighth property
// become the first property / 1050 and 1.5 times that. No material at all is not a failure.
// A read error of the file gives its status after the transfer error message.
void KBCMAT(std::int32_t& status);

// Joints: one JNT record per node record (GNODE) in key order, named by the node's text record
// (upper case) or by its external number, with its coordinates, its boundary conditions when
// the file has them, and room for 80 connected elements in each of the two member lists. The
// model's bounding box is widened by every joint. No joint at all: status 1.
void KBCJNT(std::int32_t& status);

// Elements: one MEM record per element record (GELMNT1) whose type is accepted by the setting
// "KALBRO ELEMENTS" (entry t equals t); other elements are listed as not treated. Each element
// gets its joints (and is entered in their member lists), its material, eccentricity and
// transformation numbers, its stress-point count, its direction cosines (from the file's
// stress-point record, else from the element geometry) and the two default check-position
// records. Status 1 when no element was transferred, -1 after a read or database error or
// when an element refers to a material that was not transferred.
void KBCMEM(std::int32_t& status);

// The model transfer of the selected superelement into the current (new) superelement
// directory: materials, joints, the default check positions, elements and named sets, each
// only when the step before returned 0; then the unit factors from the first UNITS record.
// Returns the status of the step that failed, else 0.
void KBTRMO(std::int32_t& status);

// The model keeps the unit factors of its results file in the real-array setting named here
// (two values, words 3 and 4 of the UNITS record), so that a later session that reopens the
// model checks with the factors of the transfer. A model transferred before the setting
// existed has none.
inline constexpr std::string_view kResultUnitsSetting = "RESULTS FILE UNITS";
// Puts the unit factors of the application state into the setting.
void SaveResultUnits();
// The unit factors of the application state from the setting; both -1 when the model has none
// or it does not hold two values.
void RestoreResultUnits();

}  // namespace kalbro::application
