// Specific points of the common directory: creation and change, and their printed table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kalbro::response_statistics {

// Mode 1 creates the point (refused when the name exists), mode 2 changes it (refused when it
// does not); then its text (72) and coordinates are written. Status 0, or 1 after the refusal.
// Works in the current directory.
void RSSPPC(std::int32_t mode, std::string_view name, std::string_view text, const std::array<float, 3>& xyz,
            std::int32_t& status);

// The table "POINTS" of specific points: operation 1 begins the print, 2 prints the row of a
// specific point, 4 of a relative-motion point, 3 ends it. Status 0; -1 when the print was
// stopped or the operation is none of these; the reader's status when the point cannot be read.
void RSPPTP(std::int32_t operation, std::string_view name, std::int32_t& status);

}  // namespace kalbro::response_statistics
