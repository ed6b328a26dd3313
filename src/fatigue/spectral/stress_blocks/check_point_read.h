// The one reading path of the check-point stresses of a result case: the stress record of the
// element (RVSTRESS), its component header (RDSTRESS, read again only when the record names
// another), the scaling, the element stress array and the element-point array of the kind, and
// the stress vector of one check point taken from them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "interface_file/record_read.h"

namespace kalbro::fatigue {

/// Components read from one component header.
inline constexpr int32_t kMaxHeaderComponents = 20;

/// The reading state of one element (or hotspot point), kept from one result case to the next.
struct CheckPointRead {
    std::vector<float> record = std::vector<float>(static_cast<std::size_t>(kRecordBufferWords));
    // Words at the start of the record buffer that may not be zero: a read clears them before
    // it delivers its words (the rest are zero already). A caller that writes into the buffer
    // itself leaves it at the whole buffer.
    int32_t dirty_words = kRecordBufferWords;
    int32_t words = 0;                           // words of the record read
    int32_t record_status = 0;                   // record store's status of the last RVSTRESS read
    interface_file::GroupHandle73 stress_group;  // RVSTRESS, looked up once per results file
    int32_t header_reference = 0;                // RDSTRESS reference of the last header read (0: none)
    int32_t components = 0;                      // components of that header
    std::array<int32_t, kMaxHeaderComponents> slots{};
    int32_t total_words = 0;  // words of the element stress array
    int32_t element_type = 0;
    StressPointDefinition definition;
    std::vector<float> main = std::vector<float>(static_cast<std::size_t>(kElementStressWords));
    std::vector<float> long_term = std::vector<float>(static_cast<std::size_t>(kElementStressWords));
    std::vector<float> points = std::vector<float>(static_cast<std::size_t>(kElementStressWords));
    std::vector<float> long_term_points = std::vector<float>(static_cast<std::size_t>(kElementStressWords));
    std::array<float, 12> at_hotspot{};
    std::array<float, 12> long_term_at_hotspot{};
};

struct CheckPointReadCall {
    int32_t element = 0;        // internal element number
    int32_t internal_case = 0;  // key 1 of RVSTRESS; 0: the record is already in the buffer
    std::int64_t entry = 0;     // the record's pointer-table entry from StressRecordEntries (0: not known)
    int32_t parts_minus_1 = 0;  // 0 real, 1 complex
    int32_t first_case = 1;     // the stress-point grid is read when both flags are 1
    int32_t first_frequency = 1;
    std::string_view kind;  // FATIGUE CHECK POINTS
    int32_t hotspot_record = -1;
    int32_t selector = 1;  // hotspot point: 1 H, 2 t/2, 3 3t/2
    std::array<float, 3> scf{1, 1, 1};
    float factor = 1.0f;  // applied to every stress word
    LongTermOptions long_term;
    bool long_term_pass = false;  // the long-term element-point array is formed too
};

/// Reads the RVSTRESS record of `call` (its internal case and element) into the buffer, clearing
/// first only the words an earlier read left. 0; 1 after a failed read (its status in
/// `record_status`, no message).
int32_t ReadStressRecord(CheckPointRead& read, const CheckPointReadCall& call);
/// The same with the record's pointer-table entry from StressRecordEntries (0: not known).
int32_t ReadStressRecord(CheckPointRead& read, const CheckPointReadCall& call, std::int64_t entry);
/// The pointer-table entries of the RVSTRESS records of `element` at the internal cases `cases`,
/// read in one pass for the reads of a block of time steps (as KeyedEntries73 gives them: -1 no
/// record, 0 where the read looks the entry up itself). They hold while the results file is not
/// written.
void StressRecordEntries(CheckPointRead& read, int32_t element, std::span<const int32_t> cases,
                         std::span<std::int64_t> entries);

/// Reads the record (unless it is in the buffer), its header, scales it and forms the arrays.
/// Status 0; 1 after a failed RVSTRESS read (its status in `record_status`, no message: the
/// caller reports it), a record longer than the words read, a value that is not a number or a
/// failed header (message issued); the negative status of a failed array step (reported there).
int32_t ReadCheckPointStresses(CheckPointRead& read, const CheckPointReadCall& call, int32_t& check_face);

/// The stress vector (6 x parts values) of check point n (1 ...) whose element point is
/// `point`: the hotspot stresses for the kind HOTSPOTS; the mean of element points p and
/// p + E/2 for MID-PLAN and MEMBRANE on shells (family 2); element point p otherwise, point 1
/// for the first check point of a centre kind. `point` receives the element point taken.
void CheckPointVector(const CheckPointRead& read, bool long_term, std::string_view kind, int32_t family,
                      int32_t element_points, int32_t n, int32_t& point, int32_t parts_minus_1,
                      std::span<float, 12> vector);
/// The kind's part of CheckPointVector, decided once for the many calls of one element: the
/// kind HOTSPOTS, a centre kind, the mean of the two sides (MID-PLAN and MEMBRANE on shells).
struct CheckPointSource {
    bool hotspots = false;
    bool centre = false;
    bool mean_of_sides = false;
};
CheckPointSource CheckPointSourceOf(std::string_view kind, int32_t family);
/// CheckPointVector with the kind decided.
void CheckPointVector(const CheckPointRead& read, bool long_term, const CheckPointSource& kind, int32_t element_points,
                      int32_t n, int32_t& point, int32_t parts_minus_1, std::span<float, 12> vector);

/// Where CheckPointVector takes the stresses of check point n from: the hotspot stresses, or the
/// words of the element point taken (`point`) in the element-point array of `array_words` words
/// and, for the mean of the two sides, the other side's (-1: none; `first` -1: zeros). The same
/// for every result case of the element of the same parts.
struct CheckPointPlace {
    bool hotspot = false;
    int32_t point = 0;
    std::ptrdiff_t first = -1;
    std::ptrdiff_t second = -1;
};
CheckPointPlace CheckPointPlaceOf(const CheckPointSource& kind, int32_t element_points, int32_t n, int32_t point,
                                  int32_t parts_minus_1, std::size_t array_words);
/// The six real stresses of a check point (CheckPointVector's first six, not long-term) from its
/// place for a real case.
void CheckPointRealStresses(const CheckPointRead& read, const CheckPointPlace& place, std::span<float, 6> stresses);

/// The weld-normal-line inputs of an element: the direction cosines (nine values a point) of its
/// first `points` stress points, the identity for a point the definition does not hold.
std::vector<float> PointCosines(const StressPointDefinition& definition, int32_t points);

}  // namespace kalbro::fatigue
