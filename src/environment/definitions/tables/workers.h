// The workers of the environment commands. Each command callback hands the action text of a
// dialog event to one of them by the dispatch tables of command_frame.h; a worker answers with
// status 0 when the action was done and 1 when it was not (the dialog stays open).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::environment {

// Assign menu (EFCASS).
void EFAEQD(std::span<char> action, int& status);  // earthquake damping function
void EFAEQS(std::span<char> action, int& status);  // earthquake spectrum
void EFAWDP(std::span<char> action, int& status);  // wave direction probability
void EFAWSS(std::span<char> action, int& status);  // wave spectrum shape
void EFAWSF(std::span<char> action, int& status);  // wave spreading function
void EFAWST(std::span<char> action, int& status);  // wave statistics
void EFAINW(std::span<char> action, int& status);  // individual wave
void EFASNT(std::span<char> action, int& status);  // thickness correction of SN curves

// Create and Change menus (EFCCRE).
void EFCEQD(std::span<char> action, int& status);  // earthquake damping function
void EFCEQS(std::span<char> action, int& status);  // earthquake spectrum
void EFCWSF(std::span<char> action, int& status);  // wave spreading function
void EFCWST(std::span<char> action, int& status);  // wave statistics
void EFCSNC(std::span<char> action, int& status);  // SN curve

// Delete menu (EFCDEL); definition_deletion.cpp.
void EFDLQD(std::span<char> action, int& status);  // earthquake damping functions
void EFDLQS(std::span<char> action, int& status);  // earthquake spectra
void EFDLSP(std::span<char> action, int& status);  // wave spreading functions
void EFDLWS(std::span<char> action, int& status);  // wave statistics
void EFDLSN(std::span<char> action, int& status);  // SN curves

// Display dialogs of the environment definitions (EFCDIS); display_command.cpp. For a text that
// ends with "Acc" the graph is set up first and the drawing ended after the action; a display
// that succeeded is remembered for the replot.
void EFCDSW(std::span<char> action, int& status);

// The settings the Print callback reads before every call, for the print workers.
struct PrintSettings {
    std::int32_t orientation = 0;  // PRINT ORIENT
    std::int32_t destination = 0;  // PRINT DESTIN
    float gravity = 0.0f;          // GRAVITY
    float toleranceHs = 0.0f;      // TOLERANCE HS
};

// Print menu (EFCPRI).
void PrintDefinitionAction(std::span<char> action, const PrintSettings& settings, int& status);

}  // namespace kalbro::environment
