// The reports of the element lookup, the nodal thicknesses, the member data and the SN
// curves of a check position, as their routines issue them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

/// Why the element lookup failed.
enum class ElementLookupFailure { kNoSuperelement, kIllegalNumber, kStatus };

/// The lookup's own message (level 2): "Model does not exist", "Input element number ... is
/// illegal." or the plain "Error return from KBELCH".
void ReportElementLookup(ElementLookupFailure failure, int32_t number);

/// The nodal-thickness routine's report of a lookup status (7200, 7210, 7220, 7230) for an
/// element; other statuses issue nothing.
void ReportThicknessLookup(int32_t status, int32_t internal_element);
/// The nodal-thickness routine's report of missing geometry numbers or thickness records.
void ReportMissingThickness(int32_t external_element, int32_t internal_element, int32_t type);

/// The member-data routine's report of a material that is not in the model (severity 3).
void ReportMissingMaterial(std::string_view material, std::string_view element_text);
/// The member-data routine's report of a section that is found in no directory
/// (severity 0); the caller then stops through the system error.
void ReportMissingSection(int32_t position);
/// The programming-error reports of an invalid code and of more values than a column
/// holds (severity 0); the caller then stops through the system error.
void ReportInvalidMemberCode(std::string_view code);
void ReportColumnOverflow(std::string_view code, int32_t nout, int32_t imax);

/// The SN-curve routine's warning for a curve that is not in the model (severity 2).
void ReportMissingCurve(std::string_view name);

}  // namespace kalbro::fatigue
