// Names, types, texts and units of the response variables a body transfer creates from the
// first-order result groups of a results interface file, and the readers of the results
// reference group WDRESREF (wave headings and frequencies).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// One response variable of a first-order group with six components (or fewer): its name, text
// line 1 and units line.
struct NamedComponent {
    std::string_view name, text, units;
};
// A first-order result group whose components are fixed response variables.
struct FixedGroup {
    std::string_view group, type;
    std::span<const NamedComponent> components;
    // Component numbers (1..6) of the stored values, in the order of the names.
    std::span<const int> modes;
};
// W1EXFORC, W1MOTION, W2HDRIFT, W2MDRIFT.
std::span<const FixedGroup> FixedGroups();
// The group of that name, nullptr when it is not one of the fixed ones.
const FixedGroup* FindFixedGroup(std::string_view group);

// Most headings and frequencies of one body.
inline constexpr int kMostHeadings = 360;
inline constexpr int kMostFrequencies = 201;
// Entry kinds of a WDRESREF record.
inline constexpr int kHeadingKind = 1;
inline constexpr int kFrequencyKind = 2;

// The distinct indices of the entries of that kind ("HEAD" or "FREQ") over all WDRESREF records,
// with the first value met for each, at most room. Status 1 when room is reached, -1 on a bad
// record (a message at level 2), a negative record-library status on a read error, else 0.
void RSWDRL(std::string_view kind, int room, int& n, std::vector<int>& indices, std::vector<float>& values,
            int& status);
// For every reference record (word 3 is 1, two entries) whose entry of that kind has the index,
// its key and the value of the other entry, at most room. Status -1 when the other entry is not
// of the other kind or a record is bad, 1 when room is reached.
void RSWDRP(std::string_view kind, int index, int room, int& n, std::vector<int>& refs, std::vector<float>& values,
            int& status);
// The order 1..n of values ascending (a stable order for equal values).
void RSSRTI(std::span<const float> values, int n, std::vector<int>& order);

// The text of a general response: kind 1..3 displacement, velocity or acceleration of a node,
// 4 and 5 stress and strain of an element at a stress point, 6 the force of an element at a
// section, 7 the force at a node; the component named from the component table of the kind's
// result type (left out when it has none). Any other kind: "General response variable".
std::string RSGRTX(int kind, int component, int number, int point);

}  // namespace kalbro::response_statistics
