// The 200 predefined data groups: names with their codes (record type x 10 +
// number of keys), numbered by their place; unused places are blank.
#pragma once

#include <span>
#include <string_view>

#include "files/dhs_services.h"

namespace kalbro::interface_file {

inline constexpr int kPredefinedPlaces = 200;

struct PredefinedPlace {
    int place = 0;
    std::string_view name;  // blank for an unused place
    int code = 0;
};

// All 200 places in order (place i at index i - 1).
std::span<const PredefinedPlace> predefined_places();
// The used places as the data-group provider hands them to the lookup.
std::span<const files::PredefinedGroup> predefined_groups();
// Code of a predefined name (8 characters compared, blank padded), -1 when the
// name is not predefined.
int predefined_code(std::string_view name);

}  // namespace kalbro::interface_file
