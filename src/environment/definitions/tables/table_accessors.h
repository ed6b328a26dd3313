// Accessors of the environment tables and small helpers that the environment commands, the
// prints, the fatigue run and the response statistics call: the control data of a function, the
// thickness correction of an SN curve, the deterministic wave directions, the start of a member
// walk with its sort key, right-justifying exchange-buffer getters, text and name helpers,
// lookups, sorts with companions and the stochastic-curve switch. Texts are blank-padded fields
// of the caller's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// The control data of function `name` of FUN in the current directory. "PUT" writes (a missing
// function is created with count parameters), any other operation reads. Type, the three texts
// (each textLength characters in texts), the two scales and count parameters; count becomes the
// smaller of count and the parameters the record holds. A read of a missing function gives
// "Function named ... does not exist", count 0 and status -1; else status 0.
void EFFUNA(std::string_view operation, std::string_view name, std::span<char> type, std::span<char> texts,
            std::int32_t textLength, std::span<std::int32_t> scales, std::int32_t& count, std::span<float> parameters,
            std::int32_t& status);

// The thickness data (reference thickness, limit thickness, exponent) of SN curve `name`
// (16 characters) in SNC or SN2: "GET" reads, "PUT" writes (0, 0, 0 when the reference
// thickness is 0 or negative). Status -1 for a curve in neither table, -2 for another
// operation; left as the caller set it on success.
void EFTSNC(std::string_view operation, std::string_view name, std::span<float, 3> thickness, std::int32_t& status);

// The angles of the DWD records in degrees, in the order of their DIR keys: (k + 36000) / 100 -
// 360 in single precision with k the angle in hundredths of a degree. As EFLFWD.
void EFLDWD(std::int32_t capacity, std::int32_t& count, std::span<float> angles, std::int32_t& overflow);

// Starts the member walk for the selection argument (8 characters): blank or " CURRENT" the
// current selection (the set " DEFAULT" when none is chosen), "     ALL" every member, any
// other text a member or a named member set. Status: a positive record address for a single
// member, 0 a walk started, -1 failure (with its message).
void EFMSEL(std::string_view selection, std::int32_t& status);
// The sort key of a member: its name (up to 8 characters), lower case folded, packed into two
// words, the first character most significant.
void EFNKEY(std::int32_t directory, std::int32_t sub, std::int32_t table, std::int32_t record, std::int32_t nameField,
            std::span<std::int32_t> key);

// Exchange-buffer getters that right-justify what they get, whatever the get returned.
void EFGTRJ(std::string_view key, std::span<char> text, int& status);
void EFGVRJ(std::string_view key, std::span<char> texts, std::int32_t elementLength, std::int32_t capacity,
            std::int32_t& count, int& status);

// Moves the text from its first non-blank character (at most 132 characters) to the start of
// its field; a blank text is not changed.
void EFLJST(std::span<char> text);
// Builds a name from the words of the text joined by "-"; when the name is longer than the
// text, "-" and the real (F6.4, left-justified) follow. Nothing is written past the name.
void EFNMRL(std::string_view text, float value, std::span<char> name);

// The first position (from 1) with tolerance >= |value - list(i)|, -1 when there is none.
std::int32_t EFFTOL(float value, std::span<const float> list, std::int32_t count, float tolerance);
// The first position (from 1) whose element equals the text (blank-padded), -1 when none.
std::int32_t EFFTXT(std::string_view text, std::span<const char> list, std::int32_t elementLength, std::int32_t count);

// An array of 4-byte elements (reals or integers) that a sort moves bit for bit.
class FourByteArray {
public:
    FourByteArray(std::span<float> values) : bytes_(std::as_writable_bytes(values)) {}
    FourByteArray(std::span<std::int32_t> values) : bytes_(std::as_writable_bytes(values)) {}
    FourByteArray(std::vector<float>& values) : FourByteArray(std::span<float>(values)) {}
    FourByteArray(std::vector<std::int32_t>& values) : FourByteArray(std::span<std::int32_t>(values)) {}
    std::size_t size() const { return bytes_.size() / 4; }
    void Exchange(std::size_t i, std::size_t j);

private:
    std::span<std::byte> bytes_;
};

// The exchange sort of EFISRT with one or two companions moved along with the values.
void EFSRT2(std::int32_t mode, std::int32_t count, std::span<float> values, FourByteArray companion,
            std::span<std::int32_t> index);
void EFSRT3(std::int32_t mode, std::int32_t count, std::span<float> values, FourByteArray companion1,
            FourByteArray companion2, std::span<std::int32_t> index);

// The stochastic-curve switch (initially 1): "GET" gives it in value; any other option sets it
// to 1 when value is not 0, else 0.
void EFSTSW(std::string_view option, std::int32_t& value);

}  // namespace kalbro::environment
