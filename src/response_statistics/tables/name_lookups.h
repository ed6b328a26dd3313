// Lookups over the response-statistics tables shared by the dialogs, the prints and the
// workers: name lists by type class, the body list with its coupled pairs, the storage key of a
// body or body-pair matrix, the frequencies of a stored matrix, and the distinct wave
// directions and Froude numbers of a first-order transfer function.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Type classes: the ten first-order classes in list order, the basic group, and the
// second-order sum and difference groups.
std::span<const std::string_view> FirstOrderClasses();
std::span<const std::string_view> BasicClasses();
std::span<const std::string_view> SumClasses();
std::span<const std::string_view> DifferenceClasses();
// Matrix kinds ("ADDMASS" ...) and the not-found message of each, by their first three letters.
std::span<const std::string_view> MatrixKinds();
std::string_view MissingMatrixMessage(std::string_view kind);

// Names of fieldName's table ("TRC.NAM") whose type belongs to the class of typeText, at most
// capacity of elementLength characters. "TRC.NAM" with a blank type lists the ten first-order
// classes in order, "BASIC" the basic group, "2TC.NAM" with "SUM" or "DIF" that group; any
// other type lists the names of that type. Class order and key order are kept; a name repeated
// after the "EXCITATION-FORCE" names (and anywhere in an "SPP.NAM" list) is dropped at its
// second occurrence.
void RSNAML(std::string_view fieldName, std::string_view typeText, std::int32_t capacity, std::int32_t& count,
            std::span<char> names, std::int32_t elementLength);

// Removes the first "COMMON" of the body list, then, when "MULTIPLE BODY" is 1, appends every
// ordered pair "A-B" of two different bodies while the count is below the capacity; overflow
// counts the pairs that did not fit.
void RSBDPR(std::int32_t capacity, std::span<char> names, std::int32_t& count, std::int32_t& overflow,
            std::int32_t elementLength);

// The storage key of a body or body pair ("A-B"): the first body is the longest listed SUP body
// (not "COMMON") that equals the text or is followed in it by "-"; the second the last body equal
// to the rest. Both found: key " i. j" of their list positions; only the first: the text itself.
// Status -1 (names blank) when no first body is found.
void RSBDKY(std::string_view text, std::span<char> key, std::span<char> first, std::span<char> second,
            std::int32_t& status);

// Frequencies of a stored matrix: a pair key (third character ".") reads the coupled matrix of
// the common directory, anything else the body's matrix of the current directory. count in:
// capacity; out: number read. Status -1 with the kind's message when there is no such matrix.
// The current directory is the same afterwards.
void RSMFRQ(std::string_view pairKey, std::string_view kind, std::int32_t& count, std::span<float> frequencies,
            std::int32_t& status);

// Distinct wave directions (degrees) and Froude numbers of the transfer function, in the order
// of their first appearance, within the tolerances "TOLER DIR DEG" and "TOLER FROUDE". Status -1
// with a message when there is no transfer function of that name.
void RSTRDF(std::string_view name, std::vector<float>& directions, std::vector<float>& froude, std::int32_t& status);

}  // namespace kalbro::response_statistics
