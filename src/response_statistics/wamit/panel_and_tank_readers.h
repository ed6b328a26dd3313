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
// Tanks of body 1 whose pressures and matrices WAMIT wrote to files of their own
// (WAMIT_5S.5p1_t, WAMIT_5S.11_t in the working folder). Nothing fills the list yet, so the
// tank steps end at once; a tank whose flag is on is passed over.
struct TankList {
    std::vector<bool> flags;
    std::vector<int> panels;
};
TankList& CurrentTankList();

// Tank panel pressures and tank matrices, unscaled (pressures) or in the HYDREL form (matrices),
// by (tank, I, J, heading index, period index) and (tank, I, J, period index).
struct TankTables {
    std::vector<float> headings;  // degrees
    std::vector<float> periods;
    std::vector<std::vector<float>> pressures;  // per tank: (Re, Im) per line read
    std::vector<std::vector<float>> matrices;   // per tank: (I, J, period, mass, damping) per line
};
TankTables& CurrentTankTables();

// The tank step after .5p: for every tank, its pressure file in place of WAMIT_5S.5p, read,
// copied back. The working folder's files are as they were afterwards, also after a failure.
int RW1PAP_TNK(int unit, std::string_view prefix, std::string_view name, std::string_view recordName,
               const ReaderSettings& settings, int& ni);
// The tank step after .1: for every tank, its matrix file in place of WAMIT_5S.1, read, put back.
int RW1MAT_TNK(std::string_view prefix, std::string_view name, int unit, const ReaderSettings& settings);

}  // namespace kalbro::response_statistics::wamit
