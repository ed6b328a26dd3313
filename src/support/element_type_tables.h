// Constant data of the finite-element type tables (internal to the support
// library; the lookups in element_types.h are the public interface).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::support::element_data {

// One line of an element's wire frame: 2 or 3 local node numbers, and for the
// variable-node solids the optional node the line passes through (0 = none).
struct DisplayLine {
    std::int8_t count;
    std::array<std::int16_t, 3> nodes;
    std::int16_t optional;
};

// One row of the per-type table.  Row 71 stands for the types 100..163; its
// node count -2 means "work it out from the type number".
struct TypeRow {
    bool defined;
    std::int32_t family;
    std::int32_t nodes;
    std::int32_t dimension;
    std::int32_t line_count;    // number of display lines (table column)
    std::int32_t longest_line;  // largest node count of a display line
    std::span<const DisplayLine> lines;
};

inline constexpr int kTypeRows = 71;
inline constexpr int kVariableSolidRow = 71;
inline constexpr int kMaxFaceNodes = 8;

struct Face {
    std::int32_t count;
    std::array<std::int16_t, kMaxFaceNodes> nodes;
};

// Row of a type index 1..71.
const TypeRow& type_row(int index);
// Face lists of a solid base type (20, 21, 30-33, 36-38, 100); empty when none.
std::span<const Face> faces_of(int base_type);
// Component names of a result type 1..7; empty for any other.
std::span<const std::string_view> component_names(int result_type);

}  // namespace kalbro::support::element_data
