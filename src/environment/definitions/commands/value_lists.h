// The environment value lists: the fills that the value-list callback EFCLST hands each list's
// fill request ("<list>+Fil") to. Each puts one vector under the list's identifier: names of
// wave spectra, spreading functions, wave statistics, earthquake functions and SN curves, or
// the angles of the wave directions in degrees. Status 0 when the list was put, 1 when the put
// failed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::environment {

inline constexpr std::int32_t kValueListCapacity = 1000;

void ListWaveSpr(std::span<char> action, int& status);    // "WaveSpr": spreading functions
void ListWaveSprN(std::span<char> action, int& status);   // "WaveSprN": "NONE", then the same
void ListWaveStat(std::span<char> action, int& status);   // "WaveStat": every wave statistics
void ListWaveScat(std::span<char> action, int& status);   // "WaveScat": scatter diagrams
void ListWaveDirec(std::span<char> action, int& status);  // "WaveDirec": frequency-domain directions
void ListWaveDirD(std::span<char> action, int& status);   // "WaveDirD": deterministic directions
void ListSNCurve(std::span<char> action, int& status);    // "SNCurve": SNC, then SN2
void ListSNCrv(std::span<char> action, int& status);      // the SN-curve library lists "SNCrv..."
void ListSNCuser(std::span<char> action, int& status);    // "SNCuser": the user's own curves
void ListEQDamp(std::span<char> action, int& status);     // "EQDamp": earthquake damping
void ListEQSpec(std::span<char> action, int& status);     // "EQSpec": earthquake spectra
void ListWaveSpec(std::span<char> action, int& status);   // "WaveSpec": wave spectra, then DWC

// The type prefix of an SN-curve library list ("SNCrvHSE" gives "LIBRARY-HSE", "SNCrvAll" a
// blank prefix); false for a name that is none of the eleven library lists.
bool SnCurveLibraryPrefix(std::string_view list, std::string_view& prefix);
// The SN-curve library list fill: the SNC curves whose type starts with the list's prefix, in
// key order, names of 16 characters one after another in names (at most capacity of them).
// count 0 for an unknown list.
void EFLSNL(std::string_view list, std::int32_t capacity, std::int32_t& count, std::span<char> names);

}  // namespace kalbro::environment
