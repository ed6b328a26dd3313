// Record lookups of the environment definitions: the type of a named record, and the record
// address of a named member, section, joint, material, member type or SN curve with the
// directory it was found in.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

// The type of the record `name` of the table ("FUN", "SNC", "WST" or any table with NAM and TYP
// fields), blank-padded to the caller's length. The name is searched at the key field's own
// length (16 for SNC). Status 0 found, 1 no such record, -1 the table has no NAM or TYP field;
// the type is blank unless found.
void EFGTYP(std::string_view table, std::string_view name, std::span<char> type, std::int32_t& status);

// Kind "MEM", "SEC", "JNT", "MAT", "TYP" or "SNC" (first 3 characters count). MEM and JNT are
// searched in the current directory, SEC and MAT there and then in directory 1, SNC in
// directory 1 only (SNC, then SN2 when that table exists). Status 0 found, -1 found but marked
// by VIS 1 (SEC, MAT), -2 not found (and always for TYP, whose field has no key index); the
// address is -1 when none. The caller's current directory is kept. Any other kind ends the
// program as a programming error.
void EFCADR(std::string_view kind, std::string_view name, std::int32_t& directory, std::int32_t& record,
            std::int32_t& status);

}  // namespace kalbro::environment
