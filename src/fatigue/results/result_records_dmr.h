// The records of the stress-block damage tables: the result set of a run (DMR), the damages of an
// element position (DMD, keyed by element and position) and of a hotspot (DMDH, keyed by the
// hotspot number), each with the damage per stress block and wave direction (SBD, NB x ND values
// in the caller's order) and per stress block summed over the directions (NB values). The
// superelement's directory must be current.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

/// Creates a DMR record and makes it the current one: name (15), description (72), the active
/// components and the damage method. A positive creation status writes no field and is
/// returned; status 0 otherwise (also -1 for a model without the table: nothing created).
void KBDMRP(std::string_view name, std::string_view text, std::span<const std::int32_t> components, std::int32_t method,
            std::int32_t& status);

/// The current DMR record; false when there is none.
struct DamageResultSet {
    std::string name;
    std::string text;
    std::vector<std::int32_t> components;
    std::int32_t method = 0;
};
bool ReadDamageResultSet(DamageResultSet& set);

/// One DMD or DMDH record.
struct BlockDamageRecord {
    std::int32_t element = 0;   // DMD: element number; DMDH: the hotspot number
    std::int32_t position = 0;  // DMD only
    std::vector<float> blockDirection;
    std::vector<float> block;
};

/// A DMD record of element and position with NB x ND damages per block and direction and NB per
/// block (as many values as the spans hold and the counts ask). Status 0, or the creation's.
void KBDMDP(std::int32_t element, std::int32_t position, std::int32_t blocks, std::int32_t directions,
            std::span<const float> blockDirection, std::span<const float> block, std::int32_t& status);
/// A DMDH record of the hotspot.
void WriteHotspotBlockDamage(std::int32_t hotspot, std::int32_t blocks, std::int32_t directions,
                             std::span<const float> blockDirection, std::span<const float> block, std::int32_t& status);

/// Walks the DMD (or DMDH) records in table order: restart bit 0 set starts from the beginning.
/// False after the last record.
bool NextElementBlockDamage(std::int32_t restart, BlockDamageRecord& record);
bool NextHotspotBlockDamage(std::int32_t restart, BlockDamageRecord& record);

/// The DMD record of element and position (JNOADR when none).
std::int32_t FindElementBlockDamage(std::int32_t element, std::int32_t position);

}  // namespace kalbro::fatigue
