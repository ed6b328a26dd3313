// The PRINT command of the frequency-domain data: the superelements and data sets, and the
// dialogs of the matrix, spectrum, response-variable, short-term, specific-point and workability
// prints (defaults and value lists).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::response_statistics {

enum class PrintAction {
    kSuperelements,
    kDataSets,
    kOverview,
    kMatrixUpdate,
    kMatrixBodyUpdate,
    kMatrixBodyList,
    kMatrixElementList,
    kMatrixFrequencyList,
    kSpectrumUpdate,
    kSpectrumNumberList,
    kSingleSpectrumNumberList,
    kCoSpectrumNumberList,
    kSpectrumAccept,
    kVariableUpdate,
    kVariableNameList,
    kVariableName2List,
    kVariableDirectionList,
    kVariableAccept,
    kSecondStatUpdate,
    kForceList,
    kSpectrumNameList,
    kSpreadingList,
    kDirectionList,
    kShortTermUpdate,
    kShortTermNumberList,
    kStatisticsUpdate,
    kStatisticsReferenceList,
    kPointUpdate,
    kPointNameList,
    kPointAccept,
    kWorkabilityNameList,
    kWorkabilityAccept,
};

struct PrintActionEntry {
    std::string_view action;
    PrintAction what;
    std::string_view detail;  // matrix kind, list key or spectrum kind of the entry
};

// The actions compared on their whole length (the "Pri+Sup", "Pri+Dat" and "Pri+Ovv" prefixes
// are matched on seven characters first).
std::span<const PrintActionEntry> PrintActions();
// The 36 matrix element numbers 11..16, 21..26, ..., 61..66.
std::span<const std::int32_t> MatrixElementNumbers();

// The callback of the PRINT commands of the frequency-domain data. Status 0 done, 1 refused or
// failed. The current directory is the same afterwards.
void KBPRIF(std::string_view action, std::int32_t& status);

}  // namespace kalbro::response_statistics
