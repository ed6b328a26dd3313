// The result display: the model of the current superelement drawn in the 3D display "KBDISP",
// alone or with the fatigue results of a run, and drawn again for Refresh, Plot and the Label and
// Presentation dialogs. A refresh or plot after a display of the environment definitions
// ("MORSKA") or of the response statistics ("TAVLUND FREQ") is handed to that display's replot.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kalbro::application {

// What the display command keeps for the program run.
struct ResultDisplayState {
    std::int32_t lastKind = -1;  // 1..8 of the display texts; -1 nothing drawn yet
    float resolution = 1.0f;
    bool extentPending = true;
    float deformationScale = 1.0f;
    std::string presentation = "Wireframe";
    std::string interpolation = "LINEAR";
    bool elementLabels = false, materialLabels = false, nodeLabels = false;
    std::array<float, 6> window{};
    float modelSize = 0.0f;
    std::array<std::int32_t, 2> shape{0, -1};  // shape code and load case record
    std::array<float, 2> scale{1.0f, 0.0f};
    // The inputs of the last fatigue-results display.
    std::string runName = std::string(8, ' ');
    std::string parameterName = std::string(30, ' ');
    std::int32_t parameterCode = 0, positionCode = 0;
    std::string rangeText = std::string(8, ' ');
    std::string rangeKind = "ABOVE   ";
    float lower = 0.0f, upper = 0.0f;
    // The legend of the last drawing: the model line, the inputs, the verdict lines and the count
    // of the labels left out.
    std::array<std::string, 11> legend{};
    std::int32_t legendLines = 0;
};
ResultDisplayState& TheResultDisplay();
// Back to the state of program start.
void ResetResultDisplay();
// The model window is taken again at the next display (the drawing module was started again).
void ResultDisplayExtentPending();

// The legend lines of a fatigue-results display after the model line: run, parameter, range and
// its one limit ("Limit") or, for "BETWEEN", its two ("Above", "Below"); the count ends at 5 or 6.
void FatigueLegend(ResultDisplayState& s);
// The verdict lines of a fatigue-results display after them, one for each edge colour, named by
// its colour or, where the drawing shows no colours (`styled`), by its line style: the failing
// ("Fail (usage factor 1 or more)", for the fatigue life "Fail (life at or below the design
// life)"), the ones in the range ("In range (...)", the range as given) and the others ("Pass").
void VerdictLegend(ResultDisplayState& s, bool styled);
// The line of the labels left out, after the others, when there are any.
void LabelsLeftOutLegend(ResultDisplayState& s, std::int32_t leftOut);

// True when the model holds no superelement to draw, after the warning that says so; a model
// that has had no transfer yet has no superelement directory. The current directory stays.
bool NoSuperelementToDraw();

// The display command. Status 0 done, 1 failed.
void KBDISP(std::span<char> actionText, int& status);

// Draws the last display again as Display > Refresh does (the graph of the environment or of the
// response statistics included), for the graphics area when its size has changed. Nothing is
// journalled; with no display made yet nothing is drawn.
void RedrawLastDisplay();

}  // namespace kalbro::application
