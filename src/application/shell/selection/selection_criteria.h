// The selection criteria that look at the elements themselves: inside a box (KBSVOL), of a
// material, element type, shell thickness or SN curve (KBMTYP), lying in a plane through three
// nodes (KBSPLN), connected to nodes (GSMJNT). Each walks the candidates once: mode "Only" and
// "Include" add a matching element to the selection set (the caller has emptied it for Only),
// "Exclude" removes it, any other mode changes nothing. The set holds records of the element
// table MEM of the directory given.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::application {

// The elements all of whose nodes of the results file lie inside the box (LX, HX, LY, HY, LZ,
// HZ), bounds included.
void KBSVOL(std::string_view mode, std::span<const float, 6> box, std::int32_t set, std::int32_t directory,
            std::int32_t sub);

// Criterion code "Mat", "Typ", "Thc" or "Snc", read under the same exchange-buffer key. Status
// 0 done, 1 operand missing or unknown (message issued), negative a failed read; any other
// code returns at once.
void KBMTYP(std::string_view code, std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
            std::int32_t& status);

// The elements of supported types whose nodes lie within the tolerance PntTol of the plane
// through the nodes Pnt1, Pnt2, Pnt3. Status 1 with a message when a node or the plane is
// missing.
void KBSPLN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// Elements connected to the nodes named under JntCon (a joint, a set of joints, blank or CURRENT,
// ALL), walked by the frame's joint walk: every element of a joint's JNT.MEM that is not
// deleted. Status 1 when the walk yields no joint (or the frame handed in no walk), negative a
// failed read of JntCon.
void GSMJNT(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status);

// The check of a criterion's operands without changing the set (the messages of the criterion,
// status as the criterion would give it): SELECT ... ONLY empties the set only for a criterion
// it can apply. Criterion as MemOpt ("Plane", "Element Type", "With Material", ...).
void CheckCriterionOperands(std::string_view criterion, std::int32_t& status);

// The ten element-type names of the type criterion with their numbers.
struct ElementTypeName {
    std::string_view name;
    std::int32_t number;
};
std::span<const ElementTypeName> ElementTypeNames();

}  // namespace kalbro::application
