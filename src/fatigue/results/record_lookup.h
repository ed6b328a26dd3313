// Record lookup by name for the member, section, joint, material and SN-curve tables, and the
// switch of the key sorting of the usage-factor table around bulk writes.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

// Finds the record of kind "MEM", "SEC", "JNT", "MAT" or "SNC" named `name`. Members and joints
// are looked for in the current directory only, sections and materials there and then in the
// common directory (1), SN curves in the common directory only (SNC, then SN2 where it exists).
// Status 0 found in the current directory, 1 found in the common directory, -1 found but hidden
// (SEC.VIS or MAT.VIS is 1), -2 not found (address -1). `directory` is where it was found. The
// current directory is the same afterwards. Another kind is a programming error that ends the
// program.
void GNCADR(std::string_view kind, std::string_view name, std::int32_t& directory, std::int32_t& address,
            std::int32_t& status);

// Switches the key sorting off ("OFF") or on (any other mode): for kind "MEMBER" of USE.INT, for
// any other kind of PCH.NAM, USE.INT and USB.INT, each where the current directory holds it.
void GCSORT(std::string_view kind, std::string_view mode);

// The number of entries of the dynamic integer-array field of a record (RUN.MEM, RUN.HOT); 0 when
// nothing is stored, never negative.
void KBDYNL(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t& count);

}  // namespace kalbro::fatigue
