// The members of a new run: the elements of the current selection grouped into element kinds,
// the kinds kept in the run state and the record addresses appended to the run's member list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

inline constexpr std::int32_t kElementKinds = 10, kKindNodes = 20, kMemberSlice = 5000;

// One element kind: finite-element type number, VTF keyword, shell kind, node count and node
// order (20 positions, 0 past the nodes).
struct ElementKind {
    std::int32_t type;
    std::string_view keyword;
    bool shell;
    std::int32_t nodes;
    std::array<std::int32_t, kKindNodes> order;
};
// The kinds in their fixed slot order.
std::span<const ElementKind, kElementKinds> ElementKindTable();
// The slot (0-based) of an element type, -1 for a type of no kind.
std::int32_t ElementKindSlot(std::int32_t type);

// Classifies the current selection into the run state's element kinds and appends the members
// to RUN.MEM of the current run (kind by kind, in slices of at most 5000). Status 0, or 1 when
// an append fails (reported).
void KBRMEM(std::int32_t& status);

// Appends record addresses to the run record's list: "MEM" RUN.MEM, "HOT" RUN.HOT. Status 0, or
// 1 for an unknown selector or a failing append (reported).
void KBRSUB(std::string_view selector, std::int32_t runRecord, std::span<const std::int32_t> addresses,
            std::int32_t& status);

// Test hook: called with the size of every append of KBRSUB (null: none).
void SetMemberAppendObserver(void (*observer)(std::string_view selector, std::size_t count));

}  // namespace kalbro::fatigue
