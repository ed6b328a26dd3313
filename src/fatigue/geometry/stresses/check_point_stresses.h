// Check-point stresses: the stress-point definition of an element read from its record
// words, and the element stress array built from one stress record of the results file
// (slot expansion, the transverse-shear rules of the curved shells, stress concentration
// factors and the rotation of stress points out of their own systems).
//
// An element stress array is single-precision words: word 1 the number of words, words
// 2..5 words 2..5 of the stress record (3 the internal element number, 4 the stress-point
// alternative, 5 the component-header reference), then per stress point six components
// (Sxx, Syy, Szz, Sxy, Szx, Syz) with one value per part.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

/// The stress-point definition of one element (its RDPOINTS record).
struct StressPointDefinition {
    int32_t coordinate_reference = 0;
    int32_t element_type = 0;
    int32_t stress_points = 0;  // NSP
    int32_t nok = 0, noj = 0, noi = 0;
    int32_t transformations = 0;                  // NSPTRA: 0, 1 or NSP
    std::vector<int32_t> grid;                    // stress-point number per grid position, 0 for none
    std::vector<std::array<float, 3>> positions;  // per grid position (0 for none)
    std::vector<int32_t> points_met;              // point numbers in grid order
    int32_t transformation_start = 0;             // 1-based word of the first transformation value
    // Per stress point: direction cosines (column-major) and the no-rotation flag (-1).
    std::vector<std::array<float, 9>> cosines;
    std::vector<int32_t> identity;
};

/// Reads the definition from the record words (1-based word w at words[w-1]) of which
/// `words_read` were read.  Every size, index and point number is checked against the
/// words read and the bounds of the element (27 stress points); a damaged record gives a
/// level-2 message and status -2, nothing else written.  A number of transformation
/// matrices other than 0, 1 or NSP gives the consistency report and status -1.
int32_t ReadStressPointDefinition(std::span<const float> words, int32_t words_read, int32_t internal_element,
                                  StressPointDefinition& definition, int32_t alternative = 1);

/// Options of the long-term stresses.
struct LongTermOptions {
    bool on = false;        // "On"
    bool with_scf = false;  // "Scf Yes"
    bool global = false;    // "Global"
};

/// Input of one element stress array.
struct StressRecordInput {
    std::string_view kind;           // FATIGUE CHECK POINTS
    int32_t family = 0;              // 2 shell, 5 solid
    int32_t components = 0;          // components of the record
    int32_t parts_minus_1 = 0;       // 0 real, 1 complex
    std::span<const int32_t> slots;  // slot 1..6 of every record component
    std::span<const float> record;   // the stress record words
    int32_t words_read = 0;
    bool scale = false;  // apply the stress concentration factors
    std::array<float, 3> scf{1, 1, 1};
    double hotspot_zeta = 0.0;  // zeta of the hotspot point (kind HOTSPOTS)
    LongTermOptions long_term;
};

/// Builds the element stress array (main) and the long-term array of one stress record.
/// Status 0; -1 for a record whose word count exceeds the words read, whose points exceed
/// the grid or the arrays, or whose slots lie outside 1..6 (a level-2 message each).  On
/// failure both arrays are marked empty (word 1 = 0).
int32_t ElementStressArray(const StressRecordInput& input, const StressPointDefinition& definition,
                           std::span<float> main, std::span<float> long_term);

}  // namespace kalbro::fatigue
