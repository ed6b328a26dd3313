// Readers of the panel pressures of a WAMIT run (.5p with its current companions, .5pd,
// .5pr) and the tank steps after the .1 and .5p files.
#pragma once

#include <string_view>
#include <vector>

#include "response_statistics/wamit/wamit_files.h"

namespace kalbro::response_statistics::wamit {

// The first-order panel-pressure tables, (Re, Im) pairs of NJ x nref x NI entries; the entry
// of (reference r, I, J) is at ((r - 1) * NI + I - 1) * NJ + J (1-based). Kept in memory only.
struct PanelPressureTable {
    int ni = 0;
    int nj = 0;
    int references = 0;
    std::vector<float> values;  // 2 per entry
    static long long Position(int r, int i, int j, int ni, int nj) {
        return (static_cast<long long>(r - 1) * ni + (i - 1)) * nj + j;
    }
};
struct PanelPressureTables {
    PanelPressureTable pressures;    // W1PANPRE
    PanelPressureTable diffraction;  // W1DPANPR
};
PanelPressureTables& CurrentPanelPressures();

// Most entries (NJ x nref x NI) of one panel-pressure table.
inline constexpr long long kMostPanelEntries = 50'000'000;

// Panel pressures of .5p ("W1PANPRE") or .5pd ("W1DPANPR") into their table; ni out.
int RW1PPR(int unit, std::string_view recordName, const ReaderSettings& settings, int& ni);
// .5p corrected for a current with .5pU and .5pV.
int RW1PPR_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings, int& ni);
// Radiation pressures of .5pr into W1RPANPR records.
int RW1RPR(int unit, std::string_view recordName, int count, const ReaderSettings& settings, int& ni);
// The tank step after .5p: the tank list is empty, so it sets up its work lists and returns.
int RW1PAP_TNK(int unit, std::string_view prefix, std::string_view name, std::string_view recordName,
               const ReaderSettings& settings, int& ni);

}  // namespace kalbro::response_statistics::wamit
