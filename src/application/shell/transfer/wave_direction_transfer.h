// The wave-data part of FILE TRANSFER: from the RES records of the load-case transfer it finds
// the wave directions, decides the fatigue check type (the setting "FATIGUE CHECK"), writes one
// FWD (stochastic) or DWD (deterministic, time history) record per direction and fills the
// frequency, direction and time-series arrays of the application state. It also gathers the
// external loads of the stress-block method (the ExternalLoadList).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalbro::application {

// Status of KBDIRL when the results contradict themselves (two directions with one key, a record
// that cannot be made, height lists that do not add up). Its lines have been given; the
// transfer fails and is undone.
inline constexpr std::int32_t kWaveDataDamaged = 2;

// Status 0; 1 no fatigue analysis is possible (the check type is then "NONE"); -6 out of
// memory; kWaveDataDamaged (the type is not stored). Ends with "Fatigue check type is set to"
// except for damaged results.
void KBDIRL(std::int32_t& status);

// The limits of the wave data of one model.
inline constexpr std::int32_t kWaveDirectionLimit = 36;
inline constexpr std::int32_t kWaveFrequencyLimit = 360;
inline constexpr std::int32_t kWaveHeightLimit = 10;
inline constexpr std::int32_t kHeightStepLimit = 36;

// Key of a wave direction (FWD.DIR, DWD.DIR): degrees x 100, rounded, plus 36000 (the
// environment's WaveDirectionKeyFromRadians).
std::int32_t DirectionKey(float radians);

// ---- ExternalLoadList (kept in the fatigue application state) ------------------------------
// Adds the case with internal number `slot` (1 to 6; other numbers are ignored) to the node of
// the external load, creating the node when it does not exist.
void KBXLAD(std::int32_t load, std::int32_t slot, std::span<const std::int32_t> identifiers,
            std::span<const float> values);
// Keeps only the nodes whose slots 1, 2 and 3 are filled; true when any remain.
bool KBXLPG();
// Frees the list.
void KBXLFR();
// The list of a model opened again, from the external loads' result cases of the common
// directory (when the session holds none).
void RestoreExternalLoads();

}  // namespace kalbro::application
