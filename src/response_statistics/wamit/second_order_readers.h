// Second-order results of a WAMIT run: the references of (heading, heading, frequency,
// frequency) pairs, and the readers of second-order forces, motions, drift damping, wave
// elevation and panel pressures.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "response_statistics/wamit/wamit_files.h"

namespace kalbro::response_statistics::wamit {

// Most entries nh^2 x nf^2 of the second-order reference table.
inline constexpr long long kMostSecondOrderPairs = 2'000'000;

// The second-order references of the current conversion.
struct SecondOrderReferences {
    int nh = 0;
    int nf = 0;
    std::vector<int> table;           // (i1, i2, j1, j2)
    std::vector<unsigned char> used;  // (m, i1, i2, j1, j2)
    bool pointerTablesMade = false;   // of the RW2STR groups, on this conversion's file
    long long Index(int i1, int i2, int j1, int j2) const {
        return (((static_cast<long long>(j2 - 1) * nf + (j1 - 1)) * nh + (i2 - 1)) * nh + (i1 - 1));
    }
};
SecondOrderReferences& CurrentSecondOrderReferences();

// Numbers every pair after the nh x nf first-order references and writes its WDRESREF
// record. Every call remakes the table for its own counts. Status 0 or -1.
int RW2WDR(int nh, int nf, std::span<const float> headings, std::span<const float> frequencies);
// Reference of kind m (1 sum, 2 difference) for two headings (degrees) and two frequencies.
void RW2REF(int kind, float heading1, float heading2, float omega1, float omega2, int& reference, int& status);
// The table entry of (i1, i2, j1, j2).
void RW2RFG(int i1, int i2, int j1, int j2, int& reference, int& status);
// Stores a record (word 1 its length) when its word 3 is not 0.
int RW2STR(std::string_view recordName, std::span<float> record);

// Sum- or difference-frequency forces or motions (.11s/.12s, .16s, .16d).
int RW2QTY(int unit, std::string_view recordName);
// Difference-frequency forces without the equal-frequency terms (.11d/.12d).
int RW2EXD(int unit, std::string_view recordName);
// The equal-frequency terms of the difference-frequency forces and motions from the .9 file.
int RW2DGF(int unit, std::string_view recordName, float headingTolerance);
int RW2DGM(int unit, std::string_view recordName, float headingTolerance);
// Wave drift damping (.8BD) into W2WDDMAT records.
int RW2DDM(int unit, std::string_view recordName, const ReaderSettings& settings);
// Second-order wave elevation (.15s/.15d); the field-point count out.
int RW2FLU(int unit, std::string_view recordName, int& points);
// Second-order panel pressures (.13s/.13d); NI out.
int RW2PAN(int unit, std::string_view recordName, int& ni);

}  // namespace kalbro::response_statistics::wamit
