// The command routine of the dialog "Stress Transfer Function" (DISPLAY
// STRESS-TRANSFER-FUNCTION): the selection of result points, check positions or hotspots, stress
// points, components and wave directions, and the run that evaluates every chosen function from
// the results file and writes it as a curve series into a "CurvePlot" VTF file.
#pragma once

#include <span>

namespace kalbro::application {

// Called by the result display command with every action text that begins with "Dis+Str";
// textLength is the length of the significant text (a value beyond the span is cut to it).
// Status out: 0 done, 1 stay (the dialog remains open for correction), or the exchange buffer's
// status code when an element number cannot be read.
void KBDIST(std::span<char> actionText, int& status, int textLength);

}  // namespace kalbro::application
