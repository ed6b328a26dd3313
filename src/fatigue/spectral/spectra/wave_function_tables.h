// The wave routines that read and write the model database: the points of a
// function of table FUN (abscissas FUN.FRQ, ordinates FUN.AMP, the record
// found by its key FUN.NAM), and the deterministic wave directions of table
// DWD loaded into the deterministic-wave arrays.
//
// The field identifiers are looked up by name at every call, so a call is
// never served by identifiers of another model or directory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fatigue/spectral/spectra/deterministic_waves.h"

namespace kalbro::fatigue {

/// Most points a function holds for the readers.
inline constexpr int32_t kMaxFunctionPoints = 1001;

/// Stores the n abscissas x and ordinates y as the points of the function
/// named (its first 8 characters) in the current directory, replacing any
/// points stored before.  Status 0; -1 when the directory has no FUN table,
/// no function has that name, n is negative or a span is shorter than n:
/// nothing is written then.
void WVFUNN(std::string_view name, int32_t n, std::span<const float> x, std::span<const float> y, int32_t& status);

/// Reads the points of the function named (its first 8 characters) in the
/// current directory: at most 1001 pairs and no more than x and y hold.  n is
/// the count read (0 for a function without points).  Status 0, or -1 when
/// the directory has no FUN table or no function has that name: nothing is
/// written then.
void WVFUNG(std::string_view name, int32_t& n, std::span<float> x, std::span<float> y, int32_t& status);

/// Loads the deterministic wave directions of table DWD (common directory 1;
/// the current directory is restored before the return) in creation order
/// into waves.  ndir is the number of DWD records; status 0, or -1 when no
/// deterministic analysis is possible (see DeterministicWaveSetup for the
/// messages).
void WVDETF(DeterministicWaves& waves, int32_t& ndir, int32_t& status);

/// The same into the deterministic-wave arrays of the program run.
void WVDETF(int32_t& ndir, int32_t& status);

/// The deterministic-wave arrays of the program run, as the last WVDETF left
/// them; the stress-block and deterministic check loops read them.
DeterministicWaves& DeterministicWaveArrays();

}  // namespace kalbro::fatigue
