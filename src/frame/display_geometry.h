// Member geometry for the displays: the eccentricities that move a member's ends off its joints,
// its segments with their relative positions, the displacements of a load case at points along
// its elements, and the type and values of its sections and materials.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::frame {

// Room of the member arrays (segments of MEM.CON, MEM.LEN, MEM.SEC ...).
inline constexpr std::int32_t kMemberSegments = 150;

// Eccentricities of both ends (end 1 x, y, z, then end 2), zeros unless the setting
// "ECCENTRICITY USED" is 1; an end whose ECC record is missing keeps zeros. Status 0, -1 for
// the member record -1.
void GTMECC(std::int32_t member, std::span<float, 6> eccentricities, std::int32_t& status);

// The segments of a member whose length is above 0: their element numbers (signed), lengths,
// relative positions (count + 1 values, the last 1) and indexes (from 1) in the member arrays.
// At most the room of the spans is delivered.
void GTMSEG(std::int32_t member, std::int32_t& count, std::span<std::int32_t> elements, std::span<float> lengths,
            std::span<float> positions, std::span<std::int32_t> indexes);

// Displacements (kind 1) of a load case record (-1 none) at n element points: element number
// (signed: the element runs against the member), element length and natural coordinate (-1 the
// element's first node in member direction). System "GLOBAL"; mode "RIGID", "TOTAL" or "REL...";
// the member's 12 direction cosines. Real results 6 per point, complex 12 per point. Status 0,
// -1 no load case, a negative node-read status; an unreadable element record ends the points
// (reported) with the status as it was.
void GTEDSP(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> lengths,
            std::span<const float> coordinates, std::int32_t loadCase, std::int32_t kind, std::string_view system,
            std::string_view mode, std::span<const float> cosines, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float> real, std::span<float> complex, std::int32_t& status);

// Section or material data: "GEO" the section type and its geometry values (SEC.PRO for
// "GBEAMG"), "PRO" the type and SEC.PRO, "MAT" "ELASTIC" and MAT.PRO, of the record in the
// directory given. At most the room of `values` is written; `count` is the number delivered.
// Another kind is a programming error that ends the program.
void GNTMRM(std::string_view kind, std::int32_t record, std::int32_t directory, std::string& type,
            std::span<float> values, std::int32_t& count);

}  // namespace kalbro::frame
