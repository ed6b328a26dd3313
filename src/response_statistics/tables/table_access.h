// Accessors of the library's other tables: the data-set directory of a body, long-term
// responses, body-matrix control data, workability analyses, specific and relative-motion
// points, the wave directions of the common directory and the directional wave spectra; beside
// them the encounter-frequency transformation and the value count of an exchange-buffer key.
// They follow the accessor pattern of transfer_function_access.h (option "PUT" writes, handles
// resolved in the current directory, directions in degrees outside and radians inside, first
// stored match wins, outputs sized to what is stored).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Makes the data-set directory of the body named (16 characters) current: status 0. A name not
// in SUP, or an entry whose directory cannot be made current: status 1, no message, the
// caller's directory current again.
void RSBODY(std::string_view name, std::int32_t& status);

// Control data of a long-term response: type (16) and three text lines (72).
struct LongTermControl {
    std::string type;
    std::array<std::string, 3> text;
};
void RSLTCC(std::string_view option, std::string_view name, LongTermControl& control, std::int32_t& status);
// Distinct directions (degrees) and Froude numbers of a long-term response, in stored order.
void RSLTDF(std::string_view name, std::vector<float>& directions, std::vector<float>& froude, std::int32_t& status);
// The long-term result of one direction and Froude number.
struct LongTermResult {
    std::vector<float> probabilities, values, parameters;
};
void RSLTDG(std::string_view name, float direction, float froude, LongTermResult& result, std::int32_t& status);
// The response at the first stored probability level within 0.0001 of probability; status -2
// without a message when there is none.
void RSLTPV(std::string_view name, float direction, float froude, float probability, float& value,
            std::int32_t& status);

// The storage key of a body matrix. A coupled pair of bodies (owner " i. j", a point as its third
// character) is keyed in the common directory by the five characters of the pair followed by the
// first three letters of the kind: " 1. 2ADD". Any other owner is a body, whose matrix is keyed
// by the kind itself (eight characters) in the body's data-set directory.
std::string BodyMatrixKey(std::string_view owner, std::string_view kind);
bool CoupledMatrixOwner(std::string_view owner);
// Body-matrix control data: two text lines (72) and the eight parameters. A read of a missing
// matrix names its kind ("Added mass matrix does not exist" ...), status -1. The caller's
// directory is current afterwards.
struct MatrixControl {
    std::array<std::string, 2> text;
    std::array<float, 8> parameters{};
    std::int32_t count = 0;
};
void RSMACC(std::string_view option, std::string_view owner, std::string_view kind, MatrixControl& control,
            std::int32_t& status);

// Workability control data: text, directions (degrees), the wave statistics of each direction
// (names of nameLength characters) and the total occurrences of each direction. A write stores
// as many directions as given (the three lists of equal length, else status -3).
struct WorkabilityControl {
    std::string text;
    std::vector<float> directions;
    std::vector<std::string> statistics;
    std::vector<float> occurrences;
};
void RSWACC(std::string_view option, std::string_view name, WorkabilityControl& control, std::int32_t& status);
// The response variables of a workability analysis (8 characters each).
void RSWARV(std::string_view name, std::vector<std::string>& variables, std::int32_t& status);
// The allowable level and the values of one response variable of a workability analysis.
void RSWADG(std::string_view name, std::string_view variable, float& allowable, std::vector<float>& values,
            std::int32_t& status);
// Adds the allowable level and the values (one per direction) of one response variable to a
// workability analysis, replacing a result of the same name. Status -1 after a level-2 message
// when the analysis is not stored.
void RSWADP(std::string_view name, std::string_view variable, float allowable, std::span<const float> values,
            std::int32_t& status);
// The elements (length characters each) of a dynamic text field of a record.
std::vector<std::string> ReadTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length);

// A specific point (SPP) or relative-motion point (RMP): text (72) and coordinates.
void RSSPPG(std::string_view name, std::string& text, std::array<float, 3>& coordinates, std::int32_t& status);
void RSRMPG(std::string_view name, std::string& text, std::array<float, 3>& coordinates, std::int32_t& status);

// The integer key of a wave direction: nearest integer of (360 + degrees) x 100.
std::int32_t WaveDirectionKey(float degrees);
// A wave direction of the common directory: "GET" reads text (72), probability and wave
// statistics (8), status -1 without a message when there is none; any other option writes,
// creating the record. The caller's directory is current afterwards.
void RSFWDA(std::string_view option, float angle, std::string& text, float& probability, std::string& statistics,
            std::int32_t& status);

// Directional-wave-spectrum control data: type (16), three text lines (72), two integer codes and
// the parameters. A read of a name not stored, or in a directory without the directional-spectrum
// tables, gives status 1 without a message. A write of a name not stored creates the record with
// room for the parameters given; a later write stores at most that room.
struct DirectionalControl {
    std::string type;
    std::array<std::string, 3> text;
    std::array<std::int32_t, 2> scale{};
    std::vector<float> parameters;
};
void RSDWCC(std::string_view option, std::string_view name, DirectionalControl& control, std::int32_t& status);
// One heading (degrees) of a directional wave spectrum: frequencies and densities. The put reuses
// the entry of a stored heading within "TOLER DIR DEG" (its data replaced) or appends one; the get
// reads that entry. A name not stored (put and get) or a heading not stored (get) is reported at
// level 2, status -1, nothing written; lists of unequal length give status -3.
void RSDWCP(std::string_view name, float heading, std::span<const float> frequencies, std::span<const float> densities,
            std::int32_t& status);
void RSDWCG(std::string_view name, float heading, std::vector<float>& frequencies, std::vector<float>& densities,
            std::int32_t& status);
// The stored headings (degrees) of a directional wave spectrum in stored order; status -1
// without a message when the name is not stored.
void RSDWCH(std::string_view name, std::vector<float>& headings, std::int32_t& status);

// Turns wave frequencies into encounter frequencies for the Froude number and the heading
// (radians): w + (U / g) w^2 cos(heading), U = froude sqrt(L g), g "GRAVITY" and L the
// "CHAR LENGTH" of the current data set. An empty list is left as it is.
void RSENCF(float froude, float heading, std::span<float> frequencies);

// Sets the table printer's opening-mode word (see support::PTSOMD); the workability print passes
// 3, so that its next table opens with mode 1.
void RSPTMD(std::int32_t mode);

// Number of values and text length of an exchange-buffer key: status the buffer's, 1 when it
// holds no values.
void RSBFNL(std::string_view key, std::int32_t& count, std::int32_t& length, std::int32_t& status);

}  // namespace kalbro::response_statistics
