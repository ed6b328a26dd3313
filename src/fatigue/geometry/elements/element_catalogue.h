// The element vocabulary of the fatigue checks: the ten shell and solid element types that
// can be checked, their natural coordinates and element points, the shared geometry
// constants, the sizes of the stress records and arrays, the hotspot dialog idents and the
// framed status report of the geometry routines.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

/// Natural-coordinate kinds: (Xi, Eta, Zeta, -), (L1, L2, L3, Zeta) or (L1, L2, L3, L4).
enum class NaturalKind { kQuadri, kTriang, kTetra };

/// One supported element type.
struct ElementTypeEntry {
    int32_t type;
    std::string_view name;
    int32_t nodes;
    int32_t family;     // 2 shell, 5 solid
    int32_t dimension;  // 2 surface, 3 solid
    int32_t element_points;
    std::string_view kind_text;  // "Quadri", "Triang", "Tetra"
    NaturalKind kind;
    std::string_view dialog_label;
};

inline constexpr std::array<ElementTypeEntry, 10> kElementTypes = {{
    {20, "IHEX20", 20, 5, 3, 8, "Quadri", NaturalKind::kQuadri, "IHEX20 Hexahedron"},
    {21, "LHEX21", 8, 5, 3, 8, "Quadri", NaturalKind::kQuadri, "LHEX21 Hexahedron"},
    {24, "FQUS24", 4, 2, 2, 10, "Quadri", NaturalKind::kQuadri, "FQUS24 Quadrilateral shell"},
    {25, "FTRS25", 3, 2, 2, 8, "Triang", NaturalKind::kTriang, "FTRS25 Triangular shell"},
    {26, "SCTS26", 6, 2, 2, 6, "Triang", NaturalKind::kTriang, "SCTS26 Triangular shell"},
    {28, "SCQS28", 8, 2, 2, 8, "Quadri", NaturalKind::kQuadri, "SCQS28 Quadrilateral shell"},
    {30, "IPRI30", 15, 5, 3, 8, "Triang", NaturalKind::kTriang, "IPRI30 Triangular prism"},
    {31, "ITET31", 10, 5, 3, 4, "Tetra", NaturalKind::kTetra, "ITET31 Tetrahedron"},
    {32, "TPRI32", 6, 5, 3, 8, "Triang", NaturalKind::kTriang, "TPRI32 Triangular prism"},
    {33, "TETR33", 4, 5, 3, 4, "Tetra", NaturalKind::kTetra, "TETR33 Thetrahedron"},
}};

/// The catalogue entry of a type, or nullptr when the type is not one of the ten.
const ElementTypeEntry* ElementTypeFind(int32_t type);

/// True for the four shells: FQUS24, FTRS25, SCTS26 and SCQS28.
constexpr bool IsShellType(int32_t type) { return type == 24 || type == 25 || type == 26 || type == 28; }
/// True for the two tetrahedra, ITET31 and TETR33.
constexpr bool IsTetrahedron(int32_t type) { return type == 31 || type == 33; }
/// True when the check points of the kind take an element's stored point stresses as they are:
/// "STRS-PNT", "MID-PLAN" and "MEMBRANE" always, "SURF-PNT" for a tetrahedron.
bool KindCopiesElementPoints(std::string_view kind, int32_t type);

/// Element points of a type from its dimension and node count: 8 by default; for a surface
/// type 10 with 4 nodes, 6 with 6 nodes, 8 with 3 or 8 nodes; for a solid 4 for types 31
/// and 33 and 8 for all others.
int32_t ElementPointCount(int32_t type, int32_t dimension, int32_t nodes);

/// Entries of the "KALBRO ELEMENTS" setting and its new-model default: entry t (1-based)
/// holds t when type t is supported, else 0.
inline constexpr int32_t kSupportedTypeEntries = 200;
std::array<int32_t, kSupportedTypeEntries> DefaultSupportedTypes();
/// True when the type lies in 1..200 and its entry holds the type itself.
bool TypeIsSupported(std::span<const int32_t> setting, int32_t type);

// Sizes of the stress records and arrays.  A complex record of a 27-point element with 20
// components per point needs 5 + 27 * 20 * 2 = 1085 words; an element stress array holds
// six components of up to 27 points in two parts.
inline constexpr int32_t kMaxStressPoints = 27;
inline constexpr int32_t kRvstressBufferWords = 1100;
inline constexpr int32_t kElementStressWords = 5 + kMaxStressPoints * 6 * 2;  // 329
/// Words read for one element or node record of the results file.
inline constexpr int32_t kRecordBufferWords = 1100;

/// The shared geometry constants of point location and the inverse mappings.
struct GeometryConstants {
    double zero = 0.0;
    double one = 0.0;
    double two = 0.0;
    double half = 0.0;
    double third = 0.0;
    double quarter = 0.0;
    double tol5 = 0.0;  // 1e-5
    double tol6 = 0.0;  // 1e-6
    bool filled = false;
};
/// Fills the constant block; may be called any number of times.
void KBGCON();
/// The constant block (filled on first use when no KBGCON call came before).
const GeometryConstants& GeometryConstantBlock();

/// The 42 hotspot dialog idents in order.
std::array<std::string_view, 42> HotspotDialogIdents();
/// Writes the 42 idents into idents_to_clear (each entry `length` characters, blank-padded;
/// m entries) and blanks the first entry equal to each non-blank ident to set.
void KBHIDS(std::span<const std::string_view> idents_to_set, std::span<char> idents_to_clear, int32_t m,
            int32_t length);

/// Framed status report of a failed call: nothing for status 0; otherwise a warning
/// (status > 0) or error (status < 0) with up to six labelled values, naming the called and
/// the calling routine (the called routine blank when the failure is the caller's own).
void KBSTRP(std::string_view called, std::string_view caller, std::string_view first_line, std::string_view second_line,
            std::span<const std::string_view> labels, std::span<const int32_t> values, int32_t label_count,
            int32_t status);

/// Integer value of a 4-byte word of the results file, rounded half away from zero.  False
/// (value untouched) when the word is not finite or lies outside the 32-bit range.
bool WordToInteger(float word, int32_t& value);

}  // namespace kalbro::fatigue
