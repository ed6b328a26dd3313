// The command routine of the dialog "Stress Transfer Function" (DISPLAY
// STRESS-TRANSFER-FUNCTION): the selection of result points, check positions or hotspots, stress
// points, components and wave directions, and the run that evaluates every chosen function from
// the results file and writes it as a curve series into a "CurvePlot" VTF file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// Called by the result display command with every action text that begins with "Dis+Str";
// textLength is the length of the significant text (a value beyond the span is cut to it).
// Status out: 0 done, 1 stay (the dialog remains open for correction), or the exchange buffer's
// status code when an element number cannot be read.
void KBDIST(std::span<char> actionText, int& status, int textLength);

// What the command keeps while the program runs: the file status accepted last ("New"), the
// status text of the curve file and its plot block counter (continued by an "Old" run), the
// "Display by" choice, and the element number, result point count and element kind (shell) of
// the last element found.
struct StressTransferMemory {
    bool fileNew = false;
    std::string statusText = "NEW";
    std::int32_t blockCounter = 0;
    bool vyrent = true;
    std::int32_t lastElement = 0;
    std::int32_t resultPoints = 0;
    bool shell = false;
};
StressTransferMemory& TheStressTransferMemory();

// The highest *2DPLOTSERIES block id of a curve file (0 for a file without one or that cannot
// be read).
std::int32_t HighestPlotBlock(const std::string& path);

// Whether a stress component name belongs to the names of a component table kind (1 plane, 2
// without Szz, 3 all): left-adjusted and upper-cased it equals an upper-cased name of either
// column.
bool StressComponentAccepted(std::string_view name, std::int32_t kind);

}  // namespace kalbro::application
