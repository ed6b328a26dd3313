/*
 * Holds the fixed names and texts of standard result components, reads the heading and frequency
 * lists out of WDRESREF reference records, and builds names for general response variables. RSWDRL
 * gathers the distinct headings or frequencies, and RSWDRP finds the records that belong to one of
 * them, with the value of the other kind. Both walk the keys up to HighestReference and read
 * through ReadReference, which checks a record's length before its entries are used. RSSRTI then
 * gives an ascending order for such values without moving them.
 */
#include "response_statistics/import/result_naming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/element_types.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

// The entries of this and the following component tables stand in the same order as the component
// numbers in kSix or kHorizontal.
constexpr std::array<NamedComponent, 6> kForces{{
    {"FORCE1", "First order excitation force in x-direction", "Force"},
    {"FORCE2", "First order excitation force in y-direction", "Force"},
    {"FORCE3", "First order excitation force in z-direction", "Force"},
    {"FORCE4", "First order excitation moment about x-axis", "Moment"},
    {"FORCE5", "First order excitation moment about y-axis", "Moment"},
    {"FORCE6", "First order excitation moment about z-axis", "Moment"},
}};
constexpr std::array<NamedComponent, 6> kMotions{{
    {"SURGE", "Rigid body motion in x-direction", "Displacement"},
    {"SWAY", "Rigid body motion in y-direction", "Displacement"},
    {"HEAVE", "Rigid body motion in z-direction", "Displacement"},
    {"ROLL", "Rigid body motion about x-axis", "Angle (rad)"},
    {"PITCH", "Rigid body motion about y-axis", "Angle (rad)"},
    {"YAW", "Rigid body motion about z-axis", "Angle (rad)"},
}};
constexpr std::array<NamedComponent, 3> kHorizontalDrift{{
    {"HDRFT1", "Second order horisontal mean drift force in x-direction", "Force"},
    {"HDRFT2", "Second order horisontal mean drift force in y-direction", "Force"},
    {"HDRFT6", "Second order horisontal mean drift moment about z-axis", "Moment"},
}};
constexpr std::array<NamedComponent, 6> kMeanDrift{{
    {"DRIFT1", "Second order mean drift force in x-direction", "Force"},
    {"DRIFT2", "Second order mean drift force in y-direction", "Force"},
    {"DRIFT3", "Second order mean drift force in z-direction", "Force"},
    {"DRIFT4", "Second order mean drift moment about x-axis", "Moment"},
    {"DRIFT5", "Second order mean drift moment about y-axis", "Moment"},
    {"DRIFT6", "Second order mean drift moment about z-axis", "Moment"},
}};
constexpr std::array<int, 6> kSix{1, 2, 3, 4, 5, 6};
// Component numbers, not positions: the third horizontal drift entry, HDRFT6, is number 6.
constexpr std::array<int, 3> kHorizontal{1, 2, 6};

// Each row joins a record name, a group name, its components and their numbers; the last two must
// have equal length and order.
constexpr std::array<FixedGroup, 4> kGroups{{
    {"W1EXFORC", "EXCITATION-FORCE", kForces, kSix},
    {"W1MOTION", "RIGID-MOTION", kMotions, kSix},
    {"W2HDRIFT", "DRIFT-FORCE", kHorizontalDrift, kHorizontal},
    {"W2MDRIFT", "MEAN-DRIFT-FORCE", kMeanDrift, kSix},
}};

int Nint(float v) { return static_cast<int>(std::lround(v)); }

// Room of one WDRESREF record: the header words and up to 100 entries.
constexpr int kReferenceRoom = 304;

void BadReference(int key) {
    support::MSGPUT("Result reference record $$$$$$ of WDRESREF is damaged");
    support::MSGIIN(key);
    support::MSGUSE(2);
}

// Any kind other than "HEAD" is taken as frequency.
int KindCode(std::string_view kind) { return kind == "HEAD" ? kHeadingKind : kFrequencyKind; }

// Reads WDRESREF record `key` into buf; the number of entries out (checked against the words
// read). Returns the record-library status, or 1 when there is no record of that key, -1 when
// the record is damaged.
int ReadReference(int key, std::array<float, kReferenceRoom>& buf, int& entries) {
    int nw = 0, st = 0;
    const std::array<int, 1> ref{key};
    interface_file::GRES73("WDRESREF", nw, ref, 1, buf, kReferenceRoom, st);
    // Codes below 0 are passed on as errors, while anything else without data becomes 1, which
    // callers treat as a gap in the keys and skip.
    if (st != 0 || nw <= 0) return st < 0 ? st : 1;
    const float e = nw >= 4 ? buf[3] : -1.0F;
    // Tested before rounding, because rounding a value that is not finite gives no usable integer;
    // -1 then marks the record as damaged.
    entries = std::isfinite(e) ? Nint(e) : -1;
    if (entries < 0 || 4 + 3 * entries > nw) {
        BadReference(key);
        return -1;
    }
    return 0;
}

int HighestReference(int& count) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 1> highest{};
    interface_file::GNRC73("WDRESREF", nrec, highest, nref, st);
    count = st == 0 ? highest[0] : 0;
    // An error with a record count of 0 is taken as a file without references, so callers get an
    // empty list and status 0.
    return st < 0 && nrec != 0 ? st : 0;
}

}  // namespace

// The view is on constant data that lasts for the whole program, as are the pointers from
// FindFixedGroup.
std::span<const FixedGroup> FixedGroups() { return kGroups; }

// The name must match exactly, case and blanks included; nullptr when no group has it.
const FixedGroup* FindFixedGroup(std::string_view group) {
    for (const FixedGroup& g : kGroups)
        if (g.group == group) return &g;
    return nullptr;
}

// Collects each index of the kind once, with the value from its first appearance, in the order of
// the record keys and not sorted. Status 1 means that a further index turned up when the room was
// full; the first `room` entries are then kept. A damaged record ends the walk with a negative
// status.
void RSWDRL(std::string_view kind, int room, int& n, std::vector<int>& indices, std::vector<float>& values,
            int& status) {
    status = 0;
    n = 0;
    indices.clear();
    values.clear();
    int highest = 0;
    status = HighestReference(highest);
    if (status < 0) return;
    const int code = KindCode(kind);
    std::array<float, kReferenceRoom> buf{};
    for (int key = 1; key <= highest; ++key) {
        int entries = 0;
        const int st = ReadReference(key, buf, entries);
        if (st == 1) continue;
        if (st < 0) {
            status = st;
            return;
        }
        // Second-order references (word 3 is 2) hold entries of another layout.
        if (Nint(buf[2]) != 1) continue;
        for (int e = 0; e < entries; ++e) {
            // Entries are kind, index and value, three words each after the four header words:
            // entry 1 starts at word offset 7, its value at 9.
            const std::size_t at = static_cast<std::size_t>(4 + 3 * e);
            if (Nint(buf[at]) != code) continue;
            const int index = Nint(buf[at + 1]);
            // Repeats are dropped before the room is tested, so a full list still accepts indices
            // it already holds.
            if (std::find(indices.begin(), indices.end(), index) != indices.end()) continue;
            if (n >= room) {
                status = 1;
                return;
            }
            indices.push_back(index);
            values.push_back(buf[at + 2]);
            ++n;
        }
    }
}

// Lists the first-order records that hold the given heading or frequency index, each with the
// value of its partner entry. For a heading index the values are therefore frequencies, and the
// reverse. refs holds record keys in ascending order, parallel to values.
void RSWDRP(std::string_view kind, int index, int room, int& n, std::vector<int>& refs, std::vector<float>& values,
            int& status) {
    status = 0;
    n = 0;
    refs.clear();
    values.clear();
    int highest = 0;
    status = HighestReference(highest);
    if (status < 0) return;
    const int code = KindCode(kind);
    const int other = code == kHeadingKind ? kFrequencyKind : kHeadingKind;
    std::array<float, kReferenceRoom> buf{};
    for (int key = 1; key <= highest; ++key) {
        int entries = 0;
        const int st = ReadReference(key, buf, entries);
        if (st == 1) continue;
        if (st < 0) {
            status = st;
            return;
        }
        // Only records with exactly one pair of entries can be resolved to a partner.
        if (Nint(buf[2]) != 1 || entries != 2) continue;
        for (int e = 0; e < 2; ++e) {
            const std::size_t at = static_cast<std::size_t>(4 + 3 * e);
            if (Nint(buf[at]) != code || Nint(buf[at + 1]) != index) continue;
            // The partner is the other of the two entries: for e = 0 it starts at 7, for e = 1 at
            // 4.
            const std::size_t o = static_cast<std::size_t>(4 + 3 * (1 - e));
            // Two entries of the same kind, or a partner of an unknown one, end the search with
            // status -1.
            if (Nint(buf[o]) != other) {
                status = -1;
                return;
            }
            if (n >= room) {
                status = 1;
                return;
            }
            refs.push_back(key);
            values.push_back(buf[o + 2]);
            ++n;
            // One record is listed at most once.
            break;
        }
    }
}

// Gives 1-based positions: values 3, 1, 2 give the order 2, 3, 1. Equal values keep their original
// sequence. A negative n counts as 0, and n must not exceed the number of values.
void RSSRTI(std::span<const float> values, int n, std::vector<int>& order) {
    order.resize(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a - 1)] < values[static_cast<std::size_t>(b - 1)];
    });
}

namespace {

// A number in 8 characters without its leading blanks ("N.N." when nothing is left).
std::string GeneralNumber(int value) {
    std::string text = std::to_string(value);
    // A number that does not fit is shown as asterisks: 123456789 has nine digits and gives eight
    // of them.
    if (text.size() > 8) text = std::string(8, '*');
    return text.empty() ? "N.N." : text;
}

}  // namespace

// Joins a lead for the kind, the component name if CMPNAM supplies one, and the place. Kinds 4 and
// 5 name an element and stress point, kind 6 an element and section, the rest a node, where point
// is not used. Kind 1 with number 12 and no component name gives "Dis_Node_12".
std::string RSGRTX(int kind, int component, int number, int point) {
    if (kind < 1 || kind > 7) return "General response variable";
    std::array<char, 8> name{};
    name.fill(' ');
    std::int32_t st = 0;
    const std::array<std::int32_t, 1> components{component};
    support::CMPNAM(kind, 1, components, name, 8, st);
    const std::string_view trimmed = support::TrimBlank(std::string_view(name.data(), name.size()));
    // Without a component name the underscore is dropped too, so no double underscore arises.
    const std::string part = st == 0 && !trimmed.empty() ? std::string(trimmed) + "_" : "";
    static constexpr std::array<std::string_view, 7> kLead{"Dis_",    "Vel_",   "Acc_",  "Stress_",
                                                           "Strain_", "Force_", "Force_"};
    std::string text = std::string(kLead[static_cast<std::size_t>(kind - 1)]) + part;
    if (kind == 4 || kind == 5) return text + "Element_" + GeneralNumber(number) + "_StrPt_" + GeneralNumber(point);
    if (kind == 6) return text + "Element_" + GeneralNumber(number) + "_Section_" + GeneralNumber(point);
    return text + "Node_" + GeneralNumber(number);
}

}  // namespace kalbro::response_statistics
