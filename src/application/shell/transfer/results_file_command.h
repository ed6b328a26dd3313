// FILE OPEN and FILE TRANSFER: the command routine behind the File menu's Open and Transfer
// items. FILE OPEN connects one results interface file to the model; FILE TRANSFER copies one
// superelement of it into a directory of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// Action texts "Opn+Upd", "Opn+Acc", "Tra+Upd", "Tra+Sup+Fil", "Tra+Acc" (found as substrings).
// Status 0 done, 1 refused or failed.
void KBRESF(std::span<char> actionText, int& status);

// Appends the RIF record of a connected results file; status of the record creation (-1 when
// the table is missing).
void KBRIFW(std::int32_t index, std::string_view prefix, std::string_view name, std::string_view date,
            std::int32_t& status);

// Defines the model tables of a superelement directory, in the order of the model file: MAT,
// MEM, JNT, POS, the set tables, USE, HOT and WNL, RUN, LTD, FLO, LC_SBM, DMR, DMD and DMDH. The
// status is handed to each definer and not tested between them.
void KBTABT(std::int32_t& status);

// The results file connected to the model, prefix, name and extension as one text ("PANEL.VQN");
// empty when the model holds no RIF record.
std::string ConnectedResultsFile();

// The extension that a Format text selects: "VQN..." ".VQN", "VQU..." ".VQU", "VQF..." ".VQF";
// any other text unchanged.
std::string FormatExtension(std::string_view format);

// Test injection: called with the step's name ("KBCRES", "LSTADD", "KBDIRL") once the step of
// FILE TRANSFER has run; a non-zero answer makes the step count as failed. Null: none.
using TransferStepHook = int (*)(std::string_view step);
void SetTransferFailureHook(TransferStepHook hook);

// The routine's memory between calls.
struct ResultsFileState {
    std::int32_t fileIndex = 0;         // current results-file index (0: none set yet)
    std::string loadset;                // loadset name
    std::vector<std::int32_t> keys;     // superelement keys of the file, in list order
    std::vector<std::int32_t> offered;  // keys offered in the list "Super"
    // Per listed superelement (same order as keys): type and index in the file's hierarchy and
    // the reference number.
    std::vector<std::int32_t> types, indexes, refs;
};
ResultsFileState& TheResultsFileState();

}  // namespace kalbro::application
