// The pointer tables of the data groups of hydrodynamic results on the current output file.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::response_statistics::wamit {

// A data group of hydrodynamic results and its number of reference keys.
struct ResponseGroup {
    std::string_view name;
    int keys;
};
// The 23 groups, in the order their pointer tables are created.
std::span<const ResponseGroup> ResponseGroups();

// Creates the pointer tables of the 23 groups; the first negative status met, else 0.
int RSPTAB();

}  // namespace kalbro::response_statistics::wamit
