// Deterministic-wave set-up: the wave directions of a deterministic fatigue
// check with their result cases and individual waves.
//
// DeterministicWaveSetup is the computational core: it takes the DWD records
// as explicit data.  WVDETF (wave_function_tables.h) reads them from table
// DWD of the common directory and passes them on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::fatigue {

inline constexpr std::size_t kMaxIndividualWaves = 100;
inline constexpr std::size_t kMaxDeterministicResultCases = 3600;

/// One DWD record as read from the table.
struct DeterministicWaveRecord {
    int32_t direction = 0;                  // DIR
    float angle = 0.0f;                     // ANG, radians
    std::vector<int32_t> result_cases;      // RES
    std::string distribution;               // DIS (read, not passed on)
    std::vector<float> heights;             // HGT
    std::vector<float> periods;             // PER (read, not passed on)
    std::vector<float> occurrences;         // OCC, cumulative up to each height
    std::vector<float> result_case_counts;  // NST
    std::vector<float> amplification;       // DAF
};

/// Deterministic-wave arrays of one direction.
struct DeterministicDirection {
    float angle = 0.0f;
    float occurrence = 0.0f;  // OCC(1), 0 for a direction without waves
    int32_t wave_count = 0;
    std::vector<float> occurrences, result_case_counts, amplification, heights;
    std::vector<int32_t> result_cases;
};

/// The state block of the deterministic waves (one per run).
struct DeterministicWaves {
    std::vector<DeterministicDirection> directions;
    float occurrence_sum = 0.0f;
};

/// Loads the records into the arrays.  ndir is the number of records;
/// status 0, or -1 with a message (no records, no occurrences at all, or a
/// list longer than the arrays hold: 100 waves, 3600 result cases).
void DeterministicWaveSetup(const std::vector<DeterministicWaveRecord>& records, DeterministicWaves& waves,
                            int32_t& ndir, int32_t& status);

}  // namespace kalbro::fatigue
