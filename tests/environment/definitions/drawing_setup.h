// The drawing module as the environment's displays use it in the tests: its routines in the
// environment's drawing table, the spectral engine in the spectral table, the recording device
// for driver type 0 and the module started; and readers of what a display left in the module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::environment::testing {

// Installs the tables and the recording device and starts the drawing module (as model
// initiation does).
void StartDrawing();

// The X and Y values and the legend (trimmed) of curve `id` of the curve table.
struct CurveData {
    std::vector<float> x, y;
    std::string legend;
};
CurveData CurveOf(std::int32_t id);

// Of the graph display "MORSKA GRAPH": the text box (trimmed lines), an axis title, a title
// line, an axis scale ("LOG" or "LINEAR").
std::vector<std::string> TextBox();
std::string AxisTitle(const std::string& axis);
std::string TitleLine(std::int32_t line);
std::string AxisScale(const std::string& axis);

// A function of FUN in the current directory with its control data and points.
void AddFunctionWithPoints(const std::string& name, const std::string& type, const std::vector<float>& parameters,
                           const std::vector<float>& x, const std::vector<float>& y);

}  // namespace kalbro::environment::testing
