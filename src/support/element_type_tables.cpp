// Constant data of the finite-element types: per-type rows, wire-frame display
// lines, solid face lists and result component names.
#include "support/element_type_tables.h"

namespace kalbro::support::element_data {
namespace {

// The casts are needed because braces refuse to narrow an int parameter. The unused third place is
// 0, so only the first count entries are node numbers: L(2, 3) gives count 2, nodes 2, 3, 0 and
// optional 0.
constexpr DisplayLine L(int a, int b) { return {2, {std::int16_t(a), std::int16_t(b), 0}, 0}; }
constexpr DisplayLine L(int a, int b, int c) { return {3, {std::int16_t(a), std::int16_t(b), std::int16_t(c)}, 0}; }
// Three-node line whose middle node is optional (variable-node solids).
constexpr DisplayLine O(int a, int b, int c) {
    // The middle node goes in twice, among the nodes and as the optional one: O(8, 25, 4) gives
    // nodes 8, 25, 4 and optional 25.
    return {3, {std::int16_t(a), std::int16_t(b), std::int16_t(c)}, std::int16_t(b)};
}

// The sides stand in the order of the corner they leave out: 2-3 is opposite node 1, 1-3 opposite
// 2 and 1-2 opposite 3. kTriangle6 keeps that order.
constexpr DisplayLine kTriangle3[] = {L(2, 3), L(1, 3), L(1, 2)};
constexpr DisplayLine kTriangle6[] = {L(2, 5, 3), L(1, 6, 3), L(1, 4, 2)};
// Corners are 1 to 4 here, with 5 to 8 between them as in 1-5-2. kQuad8 numbers the same shape
// round its rim (corners 1, 3, 5, 7), so the two lists are not interchangeable.
constexpr DisplayLine kQuad8Type8[] = {L(2, 6, 3), L(5, 7), L(1, 8, 4), L(1, 5, 2), L(8, 6), L(4, 7, 3)};
constexpr DisplayLine kQuad4[] = {L(1, 2), L(2, 3), L(3, 4), L(4, 1)};
constexpr DisplayLine kBar2[] = {L(1, 2)};
constexpr DisplayLine kBar3[] = {L(1, 2, 3)};
// Twelve edges come first (base, uprights, top), then two crossing lines for each of the six
// faces, joining opposite midside nodes: 8-4 and 6-2 on the base. Together they make the line
// count of 24 in row 20.
constexpr DisplayLine kSolid20[] = {
    L(1, 2, 3),    L(3, 4, 5),    L(5, 6, 7),    L(7, 8, 1),    L(1, 9, 13), L(3, 10, 15), L(5, 11, 17), L(7, 12, 19),
    L(13, 14, 15), L(15, 16, 17), L(17, 18, 19), L(19, 20, 13), L(8, 4),     L(6, 2),      L(9, 10),     L(2, 14),
    L(10, 11),     L(4, 16),      L(11, 12),     L(6, 18),      L(12, 9),    L(8, 20),     L(20, 16),    L(14, 18)};
constexpr DisplayLine kSolid8[] = {L(1, 2), L(2, 3), L(3, 4), L(4, 1), L(1, 5), L(2, 6),
                                   L(3, 7), L(4, 8), L(5, 6), L(6, 7), L(7, 8), L(8, 5)};
constexpr DisplayLine kQuad8[] = {L(3, 4, 5), L(2, 6), L(1, 8, 7), L(7, 6, 5), L(8, 4), L(1, 2, 3)};
// Nine edges, then two crossing lines on each of the three four-sided faces, such as 7-8 and 2-11;
// the triangular ends get none, hence 15.
constexpr DisplayLine kSolid30[] = {L(1, 2, 3),  L(3, 4, 5),    L(5, 6, 1),    L(1, 7, 10),   L(3, 8, 12),
                                    L(5, 9, 14), L(10, 11, 12), L(12, 13, 14), L(14, 15, 10), L(7, 8),
                                    L(2, 11),    L(8, 9),       L(4, 13),      L(9, 7),       L(6, 15)};
constexpr DisplayLine kSolid31[] = {L(1, 2, 3), L(3, 4, 5), L(5, 6, 1), L(1, 7, 10), L(3, 8, 10), L(5, 9, 10)};
constexpr DisplayLine kSolid32[] = {L(1, 2), L(2, 3), L(3, 1), L(1, 4), L(2, 5), L(3, 6), L(4, 5), L(5, 6), L(6, 4)};
constexpr DisplayLine kSolid33[] = {L(1, 2), L(2, 3), L(3, 1), L(1, 4), L(2, 4), L(3, 4)};
// The first twelve entries are kSolid20's edges in the same order, with its nodes 3, 10 and 15
// merged into node 9. The edge they formed becomes 9-9-9, a line of no length that still fills a
// place among the 24.
constexpr DisplayLine kSolid36[] = {
    L(1, 2, 9),   L(9, 3, 4),   L(4, 5, 6),    L(6, 7, 1),    L(1, 8, 12), L(9, 9, 9), L(4, 10, 15), L(6, 11, 17),
    L(12, 13, 9), L(9, 14, 15), L(15, 16, 17), L(17, 18, 12), L(7, 3),     L(5, 2),    L(8, 9),      L(2, 13),
    L(9, 7),      L(3, 14),     L(10, 11),     L(5, 16),      L(11, 8),    L(7, 18),   L(18, 14),    L(13, 16)};
constexpr DisplayLine kSolid37[] = {L(1, 2, 7), L(7, 8, 9),   L(9, 3, 4),   L(4, 5, 1), L(1, 6, 11),  L(7, 7, 7),
                                    L(9, 9, 9), L(4, 10, 14), L(11, 12, 7), L(7, 8, 9), L(9, 13, 14), L(14, 15, 11),
                                    L(5, 8),    L(3, 2),      L(6, 7),      L(2, 12),   L(7, 9),      L(8, 8),
                                    L(9, 10),   L(3, 13),     L(10, 6),     L(5, 15),   L(15, 8),     L(12, 13)};
// Here two neighbouring faces of kSolid20 have shrunk, to 5-6-7 and 7-8-9, so three edges and two
// crossing lines come down to single nodes.
constexpr DisplayLine kSolid38[] = {L(1, 2, 5), L(5, 6, 7), L(7, 8, 9),   L(9, 3, 1), L(1, 4, 10), L(5, 5, 5),
                                    L(7, 7, 7), L(9, 9, 9), L(10, 11, 5), L(5, 6, 7), L(7, 8, 9),  L(9, 12, 10),
                                    L(3, 6),    L(8, 2),    L(4, 5),      L(2, 11),   L(5, 7),     L(6, 6),
                                    L(7, 9),    L(8, 8),    L(9, 4),      L(3, 12),   L(12, 6),    L(11, 8)};
constexpr DisplayLine kQuad9[] = {L(3, 4, 5), L(2, 9, 6), L(1, 8, 7), L(7, 6, 5), L(8, 9, 4), L(1, 2, 3)};
// The order is kSolid20's, but the crossing lines pass through the centre nodes 21 to 26, each
// shared by the two lines of its face: 25 is in both 8-25-4 and 6-25-2.
constexpr DisplayLine kVariableSolid[] = {L(1, 2, 3),    L(3, 4, 5),    L(5, 6, 7),    L(7, 8, 1),    L(1, 9, 13),
                                          L(3, 10, 15),  L(5, 11, 17),  L(7, 12, 19),  L(13, 14, 15), L(15, 16, 17),
                                          L(17, 18, 19), L(19, 20, 13), O(8, 25, 4),   O(6, 25, 2),   O(9, 23, 10),
                                          O(2, 23, 14),  O(10, 22, 11), O(4, 22, 16),  O(11, 24, 12), O(6, 24, 18),
                                          O(12, 21, 9),  O(8, 21, 20),  O(20, 26, 16), O(14, 26, 18)};

// Carries the type number beside its row, so that kRows can skip undefined numbers and need not be
// in order.
struct RowEntry {
    int type;
    TypeRow row;
};

constexpr std::span<const DisplayLine> kNone{};

// The defined types: type, then defined, family, nodes, dimension, number of
// display lines, longest display line, display lines.
constexpr RowEntry kRows[] = {
    {2, {true, 0, 2, 1, 0, 0, kNone}},
    {3, {true, 1, 3, 2, 3, 2, kTriangle3}},
    {5, {true, 0, 4, 2, 0, 0, kNone}},
    {6, {true, 1, 6, 2, 3, 3, kTriangle6}},
    {8, {true, 1, 8, 2, 6, 3, kQuad8Type8}},
    {9, {true, 1, 4, 2, 4, 2, kQuad4}},
    {10, {true, 8, 2, 1, 1, 2, kBar2}},
    {11, {true, 10, 1, 0, 0, 0, kNone}},
    {12, {true, 10, 2, 1, 0, 0, kNone}},
    {13, {true, 12, 2, 1, 0, 0, kNone}},
    {15, {true, 9, 2, 1, 1, 2, kBar2}},
    {16, {true, 0, 2, 1, 1, 2, kBar2}},
    {17, {true, 0, 2, 1, 1, 2, kBar2}},
    {18, {true, 11, 1, 0, 0, 0, kNone}},
    {19, {true, 12, 1, 0, 0, 0, kNone}},
    {20, {true, 5, 20, 3, 24, 3, kSolid20}},
    {21, {true, 5, 8, 3, 12, 2, kSolid8}},
    {22, {true, 0, 0, 3, 0, 0, kNone}},
    {23, {true, 9, 3, 1, 1, 3, kBar3}},
    {24, {true, 2, 4, 2, 4, 2, kQuad4}},
    {25, {true, 2, 3, 2, 3, 2, kTriangle3}},
    {26, {true, 2, 6, 2, 3, 3, kTriangle6}},
    {27, {true, 3, 6, 2, 3, 3, kTriangle6}},
    {28, {true, 2, 8, 2, 6, 3, kQuad8}},
    {29, {true, 3, 8, 2, 6, 3, kQuad8}},
    {30, {true, 5, 15, 3, 15, 3, kSolid30}},
    {31, {true, 5, 10, 3, 6, 3, kSolid31}},
    {32, {true, 5, 6, 3, 9, 2, kSolid32}},
    {33, {true, 5, 4, 3, 6, 2, kSolid33}},
    {34, {true, 13, 6, 2, 3, 3, kTriangle6}},
    {35, {true, 13, 8, 2, 6, 3, kQuad8}},
    {36, {true, 4, 18, 3, 24, 3, kSolid36}},
    {37, {true, 4, 15, 3, 24, 3, kSolid37}},
    {38, {true, 4, 12, 3, 24, 3, kSolid38}},
    {40, {true, 11, 2, 1, 0, 0, kNone}},
    {41, {true, 7, 3, 2, 0, 2, kNone}},
    {42, {true, 7, 4, 2, 0, 2, kNone}},
    {43, {true, 7, 6, 2, 0, 3, kNone}},
    {44, {true, 7, 8, 2, 0, 3, kNone}},
    {45, {true, 0, 1, 1, 0, 0, kNone}},
    {46, {true, 0, 2, 1, 0, 0, kNone}},
    {47, {true, 0, 1, 1, 0, 0, kNone}},
    {51, {true, 0, 2, 1, 0, 0, kNone}},
    {52, {true, 0, 4, 1, 0, 0, kNone}},
    {55, {true, 6, 6, 1, 0, 0, kNone}},
    {56, {true, 6, 8, 2, 0, 0, kNone}},
    {57, {true, 6, 16, 2, 0, 0, kNone}},
    {58, {true, 6, 18, 2, 0, 0, kNone}},
    {59, {true, 2, 3, 2, 3, 2, kTriangle3}},
    {60, {true, 2, 4, 2, 4, 2, kQuad4}},
    {61, {true, 2, 9, 2, 6, 3, kQuad9}},
    {70, {true, 14, -1, -1, 0, 0, kNone}},
    {kVariableSolidRow, {true, 5, -2, 3, 24, 3, kVariableSolid}},
};

// Spreads kRows over all 71 places: type 2 goes to index 1, and kVariableSolidRow to index 70, the
// last. Numbers without an entry, such as 1 or 4, stay undefined with no lines. If a type were
// entered twice, the later entry would win without a message.
constexpr std::array<TypeRow, kTypeRows> build_rows() {
    std::array<TypeRow, kTypeRows> rows{};
    for (auto& row : rows) row = TypeRow{false, 0, 0, 0, 0, 0, kNone};
    for (const auto& entry : kRows) rows[entry.type - 1] = entry.row;
    return rows;
}

// Worked out at compile time, so a type number in kRows outside 1..71 stops the build, and the
// table is ready before any dynamic initialisation.
constexpr std::array<TypeRow, kTypeRows> kTable = build_rows();

// The count serves as the next free place while the nodes go in; places after it stay 0, so F({3,
// 2, 4}) has count 3 and five zeros. A ninth node would fail at compile time in the constexpr
// lists below.
constexpr Face F(std::initializer_list<int> nodes) {
    Face face{0, {}};
    for (int node : nodes) face.nodes[face.count++] = std::int16_t(node);
    return face;
}

// Nodes run round the rim of a face, corners and midside nodes in turn. The base runs backwards
// (7, 6, 5 ...) and the top forwards, so that all six faces turn the same way seen from outside;
// new lists need the same care.
constexpr Face kFaces20[] = {F({7, 8, 1, 9, 13, 20, 19, 12}), F({5, 11, 17, 16, 15, 10, 3, 4}),
                             F({1, 2, 3, 10, 15, 14, 13, 9}), F({7, 12, 19, 18, 17, 11, 5, 6}),
                             F({7, 6, 5, 4, 3, 2, 1, 8}),     F({19, 20, 13, 14, 15, 16, 17, 18})};
constexpr Face kFaces21[] = {F({5, 6, 7, 8}), F({1, 2, 6, 5}), F({2, 3, 7, 6}),
                             F({3, 4, 8, 7}), F({4, 1, 5, 8}), F({1, 4, 3, 2})};
constexpr Face kFaces30[] = {F({3, 4, 5, 9, 14, 13, 12, 8}), F({5, 6, 1, 7, 10, 15, 14, 9}),
                             F({1, 2, 3, 8, 12, 11, 10, 7}), F({1, 6, 5, 4, 3, 2}), F({10, 11, 12, 13, 14, 15})};
constexpr Face kFaces31[] = {F({3, 4, 5, 9, 10, 8}), F({5, 6, 1, 7, 10, 9}), F({1, 2, 3, 8, 10, 7}),
                             F({1, 6, 5, 4, 3, 2})};
constexpr Face kFaces32[] = {F({2, 3, 6, 5}), F({3, 1, 4, 6}), F({1, 2, 5, 4}), F({1, 3, 2}), F({6, 4, 5})};
constexpr Face kFaces33[] = {F({3, 2, 4}), F({1, 3, 4}), F({2, 1, 4}), F({1, 2, 3})};
// Two of the six faces have six nodes instead of eight, because their side at node 9 has no
// length.
constexpr Face kFaces36[] = {F({1, 8, 12, 18, 17, 11, 6, 7}), F({4, 10, 15, 14, 9, 3}),
                             F({1, 2, 9, 13, 12, 8}),         F({4, 5, 6, 11, 17, 16, 15, 10}),
                             F({1, 7, 6, 5, 4, 3, 9, 2}),     F({9, 14, 15, 16, 17, 18, 12, 13})};
constexpr Face kFaces37[] = {F({1, 6, 11, 15, 14, 10, 4, 5}), F({11, 12, 7, 8, 9, 13, 14, 15}), F({1, 2, 7, 12, 11, 6}),
                             F({4, 10, 14, 13, 9, 3}), F({4, 3, 9, 8, 7, 2, 1, 5})};
// Four faces, as two have shrunk to lines; nodes 5 to 9 lie on both eight-node faces.
constexpr Face kFaces38[] = {F({1, 4, 10, 12, 9, 3}), F({5, 2, 1, 3, 9, 8, 7, 6}), F({1, 2, 5, 11, 10, 4}),
                             F({10, 11, 5, 6, 7, 8, 9, 12})};

constexpr std::string_view kDisplacementNames[] = {"X", "Y", "Z", "RX", "RY", "RZ"};
// Position gives the component number, counted from 1. COMP27 to COMP29 hold places 27 to 29,
// which keeps SIGEQU at 30.
constexpr std::string_view kStressNames[] = {
    "SIGXX",  "SIGYY",  "SIGZZ",  "TAUXY",  "TAUXZ",  "TAUYZ",  "SIGMX",  "SIGMY",  "SIGBYX", "SIGBZX", "SIGBXY",
    "SIGBZY", "SIGBXZ", "SIGBYZ", "TAUBXY", "TAUBXZ", "TAUBYX", "TAUBYZ", "TAUBZX", "TAUBZY", "TAUTXY", "TAUTXZ",
    "TAUTZY", "SIGRR",  "TAURZ",  "HOOP",   "COMP27", "COMP28", "COMP29", "SIGEQU", "SIGP1",  "SIGP2",  "SIGP3"};
// These 26 names match the first 26 stress names place for place, so an insertion in one list must
// be made in the other.
constexpr std::string_view kStrainNames[] = {"EPSXX",  "EPSYY",  "EPSZZ",  "GAMXY",  "GAMXZ",  "GAMYZ",  "EPSMX",
                                             "EPSMY",  "EPSBYX", "EPSBZX", "EPSBXY", "EPSBZY", "EPSBXZ", "EPSBYZ",
                                             "GAMBXY", "GAMBXZ", "GAMBYX", "GAMBYZ", "GAMBZX", "GAMBZY", "GAMTXY",
                                             "GAMTXZ", "GAMTZY", "EPSRR",  "GAMRZ",  "HOOP"};
// Each M name stands nine places after the N name of the same axes: NXX is 1, MXX is 10.
constexpr std::string_view kSectionForceNames[] = {"NXX", "NXY", "NXZ", "NYX", "NYY", "NYZ", "NZX", "NZY", "NZZ", "MXX",
                                                   "MXY", "MXZ", "MYX", "MYY", "MYZ", "MZX", "MZY", "MZZ", "NXXE"};
constexpr std::string_view kForceNames[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

}  // namespace

// The index is not checked, so it must already be within 1..71, with the types 100..163 brought to
// 71. The row of an undefined type comes back too; test its defined flag before using the rest.
const TypeRow& type_row(int index) { return kTable[static_cast<std::size_t>(index - 1)]; }

// The spans look into constant tables and stay valid for the whole run. Type 100 shares the
// 20-node lists, so its centre nodes 21 to 26 appear in no face.
std::span<const Face> faces_of(int base_type) {
    switch (base_type) {
        case 20:
        case 100:
            return kFaces20;
        case 21:
            return kFaces21;
        case 30:
            return kFaces30;
        case 31:
            return kFaces31;
        case 32:
            return kFaces32;
        case 33:
            return kFaces33;
        case 36:
            return kFaces36;
        case 37:
            return kFaces37;
        case 38:
            return kFaces38;
        default:
            return {};
    }
}

// Lengths differ by result type (6, 33, 26, 19 and 6 names), so compare a component number with
// the size before taking entry number less 1.
std::span<const std::string_view> component_names(int result_type) {
    switch (result_type) {
        case 1:
        case 2:
        case 3:
            return kDisplacementNames;
        case 4:
            return kStressNames;
        case 5:
            return kStrainNames;
        case 6:
            return kSectionForceNames;
        case 7:
            return kForceNames;
        default:
            return {};
    }
}

}  // namespace kalbro::support::element_data
