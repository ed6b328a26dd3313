// The printed tables of response variables: first order at one wave direction and Froude
// number, second order at a pair of directions.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::response_statistics {

// Operation 1 begins the table "RESVAR", 2 prints the block of one variable, 3 ends it. Status
// 0; -1 when the user stopped the print or for another operation; the reader's status when the
// variable's control data or values cannot be read.
void RSRV1P(std::int32_t operation, std::string_view name, float direction, float froude, std::int32_t& status);
void RSRV2P(std::int32_t operation, std::string_view name, float direction1, float direction2, float froude,
            std::int32_t& status);

}  // namespace kalbro::response_statistics
