// Small services of the environment definitions: the superelement check of the commands that
// need elements, generated names with a kind prefix and a number, integer texts, the exchange
// sort of reals with their index, the natural-order sort of names, the frequency-domain wave
// directions in degrees, and the name list of the records of one table by type prefix.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// Status 1 with the warning "This database does not contain any superelements." when the
// current directory is the common directory 1, else 0 silently.
void EFCKSE(std::int32_t& status);

// The text becomes blank with the integer right-justified in its first width characters.
void EFITXR(std::int32_t value, std::span<char> text, std::int32_t width);

// Generated names: the three-character prefix (kind 0: the name's own first three characters;
// 4 "IRC", 5 "IRS", 6 "ISR") and the number right-justified in the five characters after it.
// A number outside 1..99999 writes "*****" and gives status -1. Any other kind changes nothing.
void EFNIRS(std::int32_t kind, std::int32_t number, std::span<char> name, std::int32_t& status);
// Reads the number after the three-character prefix; flag 0, or -1 when it is not an integer.
void EFNPFX(std::string_view name, std::int32_t& number, std::int32_t& flag);

// Exchange sort of count values with the positions (from 1) they came from: mode 1 ascending,
// any other mode descending. A NaN never causes an exchange.
void EFISRT(std::int32_t mode, std::int32_t count, std::span<float> values, std::span<std::int32_t> index);

// Sorts count names of elementLength characters each (one after another in names) ascending,
// a trailing number comparing by its value (JS2 before JS10).
void EFUNQN(std::int32_t count, std::span<char> names, std::int32_t elementLength);

// The angles of the FWD records in degrees, in the order of their DIR keys: count delivered (at
// most capacity and the size of angles), overflow the number of records that did not fit.
void EFLFWD(std::int32_t capacity, std::int32_t& count, std::span<float> angles, std::int32_t& overflow);

// Names of the records of the table of the NAM field fieldName ("FUN.NAM") whose type starts
// with the prefix (blank: every record), in key order. Array form: at most capacity elements of
// elementLength characters (and no more than names holds); a longer list is cut with the
// capacity message. Vector form: the list grows as needed. FUN.NAM with the prefix "WAV-SPC" is
// sorted with EFUNQN. An unknown table gives an empty list and "Names in field ... do not exist!".
void EFFLNA(std::string_view fieldName, std::string_view prefix, std::int32_t capacity, std::int32_t& count,
            std::span<char> names, std::int32_t elementLength);
void EFFLNA(std::string_view fieldName, std::string_view prefix, std::int32_t& count, std::vector<std::string>& names,
            std::int32_t elementLength);

}  // namespace kalbro::environment
