// Accessors through which the long-term analyses store their results and read their inputs:
// long-term fatigue (FAC/FAD), the per-direction data of long-term responses (LTD) and of
// second-order transfer functions (2TD), and the SN curves of the library. The same rules as the
// other accessors hold: handles looked up in the current directory, records found by their
// 8-character name, directions in degrees outside and radians inside, a stored entry within
// "TOLER DIR DEG" (and "TOLER FROUDE") reused. Beside them the two readers that gather the
// first-order references of the second-order groups of a results interface file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "environment/sn_curve_record.h"

namespace kalbro::response_statistics {

// Control data of a long-term fatigue analysis: text (72) and SN-curve name (16).
struct FatigueControl {
    std::string text;
    std::string snCurve;
};
// "GET" reads text, SN-curve name and the total damages (as many as damages has room for; count
// is how many were returned); "PUT" writes text and SN-curve name, creating the record when the
// name is new; "TDM" writes the first count damages. A GET or TDM of a name not stored: level-2
// message, status -1.
void RSFACC(std::string_view option, std::string_view name, FatigueControl& control, std::span<float> damages,
            std::int32_t& count, std::int32_t& status);

// The sea states of one direction entry of a long-term fatigue analysis.
struct FatigueSeaStates {
    std::vector<float> hs, tz, occurrence, damage;
};
// Stores one (direction in degrees, Froude number) entry of a long-term fatigue analysis: the
// wave statistics of the direction (8), its probability, its damage and the sea states. Status -1
// after a level-2 message when the analysis is not stored, -3 for sea-state lists of unequal
// length.
void RSFADP(std::string_view name, float direction, float froude, std::string_view statistics, float probability,
            float damage, const FatigueSeaStates& seaStates, std::int32_t& status);
// Reads the stored entry of (direction, Froude number): status -1 without a message when there
// is none.
void RSFADG(std::string_view name, float direction, float froude, std::string& statistics, float& probability,
            float& damage, FatigueSeaStates& seaStates, std::int32_t& status);

// Stores one (direction in degrees, Froude number) entry of a long-term response: parameters,
// probability levels and responses. Status -1 after a level-2 message when the response is not
// stored, -3 when probabilities and responses differ in length.
void RSLTDP(std::string_view name, float direction, float froude, std::span<const float> parameters,
            std::span<const float> probabilities, std::span<const float> responses, std::int32_t& status);

// Stores one entry (two directions in degrees, Froude number) of a second-order transfer function:
// the frequency pairs and the values at each pair. Status -1 after a level-2 message when the
// function is not stored, -3 for lists of unequal length.
void RS2TDP(std::string_view name, float direction1, float direction2, float froude, std::span<const float> frequency1,
            std::span<const float> frequency2, std::span<const float> real, std::span<const float> imaginary,
            std::int32_t& status);

// Every field of the SN curve named, and its units index, from the current directory. Status -1
// after a level-2 message when there is no such curve.
void RSSNCG(std::string_view name, environment::SnCurveRecord& curve, std::int32_t& units, std::int32_t& status);

// A pair of wave directions (degrees) met in a second-order group.
struct DirectionPair {
    float first = 0.0f, second = 0.0f;
};
// The distinct direction pairs of the records of the second-order data group whose body key
// (word 2) is bodyKey, in the order met; at most room pairs (status 1 when more exist). A group
// the file does not hold: status -2. A referenced first-order record that is not a two-entry
// reference: the level-2 message naming the group, status -1.
void RSW1RF(std::string_view group, std::int32_t bodyKey, std::int32_t room, std::vector<DirectionPair>& pairs,
            std::int32_t& status);
// The values of the records of the group (body key bodyKey) whose direction pair is within
// "TOLER DIR DEG" of the pair asked for: per record its two frequencies and the six complex
// values, at most room records (status 1 when more exist). Status and messages as RSW1RF.
struct SecondOrderRecord {
    float frequency1 = 0.0f, frequency2 = 0.0f;
    std::array<float, 6> real{}, imaginary{};
};
void RSW2RF(std::string_view group, std::int32_t bodyKey, DirectionPair pair, std::int32_t room,
            std::vector<SecondOrderRecord>& records, std::int32_t& status);
// Both at once, in one walk of the group: the direction pairs in the order met (at most pairRoom;
// status 1 when more exist, those left out) with the records of each (at most recordRoom; the
// pair's overflow mark set when more exist). Status and messages as RSW1RF.
struct DirectionPairRecords {
    DirectionPair pair;
    std::vector<SecondOrderRecord> records;
    bool overflow = false;
};
void RSW2GR(std::string_view group, std::int32_t bodyKey, std::int32_t pairRoom, std::int32_t recordRoom,
            std::vector<DirectionPairRecords>& pairs, std::int32_t& status);

}  // namespace kalbro::response_statistics
