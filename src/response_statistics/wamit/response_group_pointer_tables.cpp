// Pointer tables of the hydrodynamic data groups.
#include "response_statistics/wamit/response_group_pointer_tables.h"

#include <algorithm>
#include <array>

#include "interface_file/pointer_tables.h"

namespace kalbro::response_statistics::wamit {

namespace {

constexpr std::array<ResponseGroup, 23> kGroups{{
    {"WGLOBDEF", 0}, {"WBODCON", 1},  {"WDRESREF", 1}, {"WFKPOINT", 1}, {"WFLUIDKN", 2}, {"WBODY", 1},
    {"WSECTION", 2}, {"W1SFORCE", 3}, {"W1EXFORC", 2}, {"W1MOTION", 2}, {"W2HDRIFT", 2}, {"W2MDRIFT", 2},
    {"W1MATRIX", 1}, {"WGRESPON", 3}, {"WSCATTER", 2}, {"W2EXFDIF", 2}, {"W2EXFSUM", 2}, {"W1PANPRE", 3},
    {"WPANPRE", 2},  {"IDENT", 1},    {"WMRPOINT", 1}, {"WRMPOINT", 1}, {"W1RELMOT", 2},
}};

// The tables grow with the keys stored (a fixed size would refuse the references of a
// longer run).
constexpr std::array<int, 3> kFirstSizes{-1, 0, 0};

}  // namespace

std::span<const ResponseGroup> ResponseGroups() { return kGroups; }

int RSPTAB() {
    int status = 0;
    for (const ResponseGroup& g : kGroups) {
        int st = 0;
        const std::size_t dims = static_cast<std::size_t>(std::max(g.keys, 1));
        interface_file::PTAB73(g.name, std::span<const int>(kFirstSizes.data(), dims), g.keys, st);
        if (st < 0 && status == 0) status = st;
    }
    return status;
}

}  // namespace kalbro::response_statistics::wamit
