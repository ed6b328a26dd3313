// Reading and writing the first- and second-order transfer functions (response variables) of
// the current directory: a TRC (2TC) control record per name, with one TRD (2TD) data record per
// (wave direction, Froude number) entry.
//
// Every table accessor of the library follows one pattern: the option "PUT" writes, any other
// option reads; field handles are resolved in the current directory; a control record is found
// by its 8-character name; a read of a name not stored is reported at level 2 with status -1
// and empty outputs; a write of control data creates the record. Directions cross these
// interfaces in degrees and are stored in radians; an entry matches when its direction lies
// within "TOLER DIR DEG" and its Froude number within "TOLER FROUDE" of the request, the first
// stored match winning. Directions are compared as plain numbers (0 and 360 degrees differ).
// Outputs are sized to what is stored.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = 0.017453292f;

// Field handles of one accessor: the table and field of each "TAB.FLD" name in the directory
// that is current when Resolve runs. Handles are valid for one directory only (the tables are
// defined in a different order in the common and the data-set directories), so Resolve looks
// the names up again at every call: a model opened anew may reuse a directory number.
class FieldHandles {
public:
    FieldHandles(std::initializer_list<std::string_view> names);
    // False when a name is unknown in the current directory (its table is not defined there).
    bool Resolve();
    std::int32_t Table(std::size_t i) const { return tables_[i]; }
    std::int32_t Field(std::size_t i) const { return fields_[i]; }

private:
    std::vector<std::string_view> names_;
    std::vector<std::int32_t> tables_, fields_;
};

// The record of a character key of keyLength characters (name cut or padded), JNOADR when
// there is none.
std::int32_t FindNamedRecord(std::int32_t table, std::int32_t field, std::string_view name, std::size_t keyLength);
// The name cut or padded to n characters.
std::string FixedText(std::string_view text, std::size_t n);

// The direction of the accessors' option text: "PUT" writes, any other text reads.
std::int32_t AccessDirection(std::string_view option);
// Replace direction of the dynamic-array routines: empty the array, then append.
inline constexpr std::int32_t kReplaceDirection = 5;
// The elements of a dynamic real or integer field of a record, as many as are stored.
template <typename T>
std::vector<T> DynamicValues(std::int32_t table, std::int32_t record, std::int32_t field);

// Writes the texts (each cut or padded to length) or reals into a dynamic field, replacing what
// it held; an empty list empties a field that held something.
void WriteTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length,
                const std::vector<std::string>& texts);
void WriteReals(std::int32_t table, std::int32_t record, std::int32_t field, std::vector<float> values);
// Creates a record with empty dynamic fields and stores its 8-character name: the record, or
// JNOADR when none can be made.
std::int32_t CreateNamed(std::int32_t table, std::int32_t nameField, std::string_view name);

// Control data of a transfer function: type (16), three text lines (72), complex flag, water depth.
struct TransferControl {
    std::string type;
    std::array<std::string, 3> text;
    std::int32_t complex = 0;
    float depth = 0.0f;
};
// Values of one first-order entry.
struct TransferValues {
    std::vector<float> frequency, real, imaginary;
};
// Values of one second-order entry: frequency pairs and the values at each pair.
struct SecondOrderValues {
    std::vector<float> frequency1, frequency2, real, imaginary;
};

// Control data of a first-order transfer function: "PUT" writes (creating the record), any other
// option reads (texts padded to their field lengths).
void RSTRCC(std::string_view option, std::string_view name, TransferControl& control, std::int32_t& status);
// The values of the entry matching the direction (degrees) and Froude number.
void RSTRDG(std::string_view name, float direction, float froude, TransferValues& values, std::int32_t& status);
// The real and imaginary value at the first frequency within "TOLERANCE FR" of frequency;
// status -2 without a message when there is none (values unchanged).
void RSTRFV(std::string_view name, float direction, float froude, float frequency, float& real, float& imaginary,
            std::int32_t& status);
// Writes count values of each list at the entry matching the direction and Froude number, or
// appends a new entry; the record ends with exactly these values. count is set to 0 when the name
// is not stored; a count beyond a list's size gives status -3 and writes nothing.
void RSTRDP(std::string_view name, float direction, float froude, std::int32_t& count, std::span<const float> frequency,
            std::span<const float> real, std::span<const float> imaginary, std::int32_t& status);
// Control data of a second-order transfer function, as RSTRCC.
void RS2TCC(std::string_view option, std::string_view name, TransferControl& control, std::int32_t& status);
// The values of the second-order entry matching both directions and the Froude number.
void RS2TDG(std::string_view name, float direction1, float direction2, float froude, SecondOrderValues& values,
            std::int32_t& status);

}  // namespace kalbro::response_statistics
