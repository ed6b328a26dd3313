// Record lookup by name in the model tables, with the directory the record was found in.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::application {

// The environment's lookup EFCADR under the application's name. Table code "MEM", "SEC", "JNT", "MAT", "TYP" or "SNC" (first 3 characters count). Finds the
// record whose name is the key: MEM and JNT in the current directory, SEC and MAT there and
// then in directory 1, SNC in directory 1 only (SNC, then SN2). Status 0 found, -1 found but marked deleted
// (SEC, MAT with VIS 1), -2 not found (and always for TYP, whose field has no key index). The
// caller's current directory is kept. Any other code ends the program as a programming error.
void KBCADR(std::string_view table, std::string_view key, std::int32_t& directory, std::int32_t& record,
            std::int32_t& status);

}  // namespace kalbro::application
