// The model tables behind a check position: the result case a record of the load-case table
// stands for, a member's name, element and check positions, its material and section data per
// position, the SN curve of every position with library curves converted to the model's stress
// unit, and the weld normal line assigned to a hotspot or member.
//
// Field handles are looked up by name on every call, in the directory the table lives in, so a
// new model or a change of superelement can never leave a stale handle behind; the load-case
// reads of a time series take handles their caller looked up once for the series.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

/// The load case a record of the load-case table stands for: its type (RES.CAL), complex
/// flag (RES.CPX), internal load-case number (RES.IRS) and name (RES.NAM, 8 characters,
/// blank-padded into `name`).  The common directory is made current for the read and the
/// caller's directory current again before the return.  Status 0; -1 for the record address
/// -1, a record that is not in the table, or a model without the table (nothing read).
void KBRCAS(int32_t record, int32_t& type, int32_t& complex_flag, int32_t& internal_case, std::span<char> name,
            int32_t& status);

/// The field handles of the load-case table in the common directory: the table of RES.NAM (0
/// when the model has none) and the fields RES.NAM, RES.CAL, RES.CPX and RES.IRS (0 for one
/// that is not a field of that table).  A loop over many load cases (the steps of a time
/// series) looks them up once, with the model as it is, and reads each case with them.
struct ResultCaseFields {
    int32_t table = 0;
    int32_t name = 0;
    int32_t type = 0;
    int32_t complex_flag = 0;
    int32_t internal_case = 0;
};
/// The handles looked up in directory 1 (the caller's directory is current again on return).
ResultCaseFields ResultCaseFieldsOf();
/// KBRCAS with the handles given: the same reads and status without a lookup by name.
void KBRCAS(const ResultCaseFields& fields, int32_t record, int32_t& type, int32_t& complex_flag,
            int32_t& internal_case, std::span<char> name, int32_t& status);

/// The member's name (MEM.NAM, blank-padded into `name`; blank when the record or the
/// table is missing).
void KBMNAM(int32_t member_record, std::span<char> name);

/// The index (SUP.IDX) of the current superelement, the one named by the setting
/// "SUPERELEMENT", read in directory 1 (the caller's directory is current again on return);
/// 0 when the model holds no such superelement.
int32_t CurrentSuperelementIndex();

/// The member's number of check positions (MEM.NSP), element type (MEM.TYP) and the element
/// of each position: entries 1 to MEM.NSP of `elements` receive MEM.CON entry 1 (the array is
/// not touched when MEM.NSP is below 1, and never beyond its size).
void KBMCON(int32_t member_record, int32_t& positions, int32_t& type, std::span<int32_t> elements);

/// Member data per position by code: "GEO" section geometry, "PRO" section properties (a
/// tapered segment's computed from the interpolated geometry), "MAT" material properties,
/// "HSC" hotspot data of the section, "LEN" the segment length.  `values` holds `count` (IMAX
/// on entry) rows and n columns; on return `count` is the number of values stored per position
/// (NOUT).  A missing material gives its report and status 1 (later columns not written).  A
/// section found in no directory, any other code and NOUT > IMAX end the program through the
/// system error.  The caller's directory is current again on return.
void KBTMRM(std::string_view code, int32_t member_record, std::string_view element_text, int32_t n,
            std::span<const float> positions, int32_t& count, std::span<float> values, int32_t& status);

/// The SN curve of every position: names (n texts of `name_length` characters one after the
/// other) from the member's position record (POS.SNC), else the setting "DEFAULT SN CURVE";
/// the parameter vector of each curve (SNC.PAR, one column of `count` rows per position;
/// `count` out is the number of values of the last curve read) with library curves converted
/// by the modulus in the position's material values (20 per position, value 1 the modulus),
/// and the thickness-correction parameters (SNC.THI, three per position).  A missing curve is
/// warned and gets a zero column; every position is processed, then the status is 1.  Status
/// otherwise that of the restore of the caller's directory.  The thickness flags of the
/// positions (CheckPositionThicknessFlags) are written as the curves say.
void KBSNCP(int32_t member_record, int32_t n, std::span<const float> material, int32_t& count, std::span<char> names,
            std::span<float> parameters, std::span<float> thickness, int32_t& status, int32_t name_length);

/// The per-position thickness flags of the fatigue check: -1 for a library curve whose type
/// contains "_THCK", 0 for a curve that is not a library curve; others keep their value.
std::vector<int32_t>& CheckPositionThicknessFlags();

/// The weld normal line of a hotspot (kind "HOTSPOTS", HOT.NME, left-adjusted in 15) or a
/// member (MEM.NAM, right-adjusted in 8) in the system of the check-point stresses of up to
/// ten check points with their direction-cosine matrices (nine values each).  Flag 0 and
/// zero directions when the name or its line is not found, the line is "INACTIVE" or has no
/// direction.
void KBWNLR(int32_t points, std::string_view kind, std::string_view name, std::span<const float> cosines, int32_t& flag,
            float& sector_angle, std::span<float> directions);

}  // namespace kalbro::fatigue
