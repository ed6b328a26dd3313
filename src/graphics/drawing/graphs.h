// The graph routines of the drawing module: the data vector store and the curve table, the graph
// options of the selected GRAPH display, the drawing of graphs and pies, and the element drawing's
// two small switches and pick that the model displays use. Texts in are blank-padded or trimmed
// as they come; texts out are blank-padded to the length of the field they stand for. Statuses
// are returned through the last argument.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drawing/graph_record.h"

namespace kalbro::graphics::drawing {

// --- Data vectors -----------------------------------------------------------------------------

// Stores a real vector of `n` values. `id` below 1: a new vector, whose id comes back in `id`;
// otherwise the values of the real vector `id` are replaced. Status 0 done, 1 store full, 2 id
// unknown.
void DWSDAT(std::int32_t& id, std::int32_t n, std::span<const float> values, std::int32_t& status);
// Stores a text vector of `n` texts of `length` characters each (texts shorter are blank-padded,
// longer ones cut), with the same id rules and statuses as DWSDAT.
void DWSTXT(std::int32_t& id, std::int32_t n, std::span<const std::string> texts, std::int32_t length,
            std::int32_t& status);
// Number of values (texts) of the vector `id`; 0 when unknown.
std::int32_t DWLDAT(std::int32_t id);
// Copies at most `n` values of the real vector `id` from position `first` (below 2 counts as 1);
// `n` becomes the number copied. Status 0, or 2 with n = 0 when no real vector has that id.
void DWGDAT(std::int32_t id, std::int32_t first, std::int32_t& n, std::span<float> values, std::int32_t& status);
// The same for a text vector: each text out is blank-padded to `length`; status 4 when the stored
// texts were longer than `length` (cut), 0 otherwise, 2 with n = 0 when unknown.
void DWGTXT(std::int32_t id, std::int32_t first, std::int32_t& n, std::span<std::string> texts, std::int32_t& status,
            std::int32_t length);

// --- Curves -----------------------------------------------------------------------------------

// `curveId` below 0 creates a curve (its id comes back; -1 when 100 exist); otherwise makes that
// curve current. Status 0, or 1 when the curve was never created.
void DWSCUR(std::int32_t& curveId, std::int32_t& status);
// Creates a curve over the given vectors (ids below 1 are left unset) with the legend.
void DWSCRV(std::int32_t xId, std::int32_t yId, std::int32_t zId, std::int32_t labelId, std::string_view legend,
            std::int32_t& curveId, std::int32_t& status);
// Gets ("G") or puts ("P") the X, Y, Z, A or Label vector id of the current curve.
void DWOARR(std::string_view option, std::string_view vectorName, std::int32_t& vectorId);
// Gets or puts the legend (60 characters) of the current curve.
void DWOLEG(std::string_view option, std::string& legend);
// Stores both vectors, defines the curve and adds it to the selected graph with the curve type.
void DWSXYC(std::int32_t n, std::span<const float> x, std::span<const float> y, std::string_view legend,
            std::string_view curveType, std::int32_t& xId, std::int32_t& yId, std::int32_t& curveId,
            std::int32_t& status);

// --- Graph options of the selected GRAPH display -------------------------------------------------

// "G": "Adjust" or "Fixed" into `cadj`; "P": first letter A or F.
void DWOGAD(std::string_view option, std::string& cadj);
// Axis scale: "G" gives "LOG" or "LINEAR"; "P" makes the axis linear when the second letter of
// `scale` is I, logarithmic otherwise. Axis "X", "Y", anything else Z.
void DWOASP(std::string_view option, std::string_view axis, std::string& scale);
// Fixed axis limits: "G" gives the switch and, when fixed, lower, upper and step; "P" stores them.
void DWOALM(std::string_view option, std::string_view axis, bool& fixed, float& lower, float& upper, float& step);
// Axis title: "G", "P" (unless locked), "L" lock, "U" unlock.
void DWOATI(std::string_view option, std::string_view axis, std::string& title);
// Title line `line` (1..8) of every graph: "G" or "P". No state check.
void DWOTIT(std::string_view option, std::int32_t line, std::string& text);
// Legend title of the selected graph.
void DWOLTI(std::string_view option, std::string& text);
// Plot texts (at most 20 of 26 characters): "G" returns min(count, stored) texts, "P" stores
// min(count, 20) texts; `count` comes back as the number handled.
void DWOPTX(std::string_view option, std::int32_t& count, std::span<std::string> texts);
// "ADD": appends the curve to the selected graph with the curve type. Status 3 state check
// failed, 2 curve not created, 1 graph full (50 curves), 0 otherwise.
void DWOCUR(std::string_view option, std::int32_t curveId, std::string_view curveType, std::int32_t& status);
// Curve type of a curve of the selected graph: "G" gives its name (blank when unknown), "P" sets it.
void DWOCTY(std::string_view option, std::int32_t curveId, std::string& curveType);
// Style of an object: TEXT (the display's font), CURVE-LINE, CURVE-MARKER or CURVE-FILL of a curve.
// Option "PUT" stores `value`; any other option returns the name of the current value in it.
void DWOTYP(std::string_view option, std::string_view object, std::int32_t curveId, std::string& value);
// Contour levels of the last curve of the selected graph: "G" or "P".
void DWOCON(std::string_view option, float& minimum, float& maximum, float& step);

// --- Drawing ----------------------------------------------------------------------------------

// Draws the selected graph while it is being drawn. Status 0 drawn, 1 not (messages given).
void DWDGRA(std::int32_t& status);
// Axis range of the selected graph for axis "X", "Y" or "Z": lower and upper limit and tick step.
void DWWAXE(std::string_view axis, std::span<float, 2> limits, float& step, std::int32_t& status);
// Draws one curve of the selected graph. Status 0, 1 not drawn (message), 2 not in the graph,
// 3 state check failed.
void DWDCUR(std::int32_t curveId, std::int32_t& status);
// Lowest and highest value of one axis of a curve. Status 0; 1 text vector; 2 missing.
void DWWRNG(std::string_view axis, std::int32_t curveId, float& lowest, float& highest, std::int32_t& status);
// Default marker and line type of the k-th drawn curve, for a value below 0.
void DWWMRK(std::int32_t k, std::int32_t& marker);
void DWWLTY(std::int32_t k, std::int32_t& lineType);
// The points (from 1) of an n-point curve that get a marker: five spread over a curve of more
// than 20 points drawn with a line, every point otherwise.
std::vector<std::int32_t> MarkedPoints(std::int32_t n, std::int32_t lineType);
// Smallest and largest of n values taken every stride-th; 0 for n <= 0.
float DWVMIN(std::int32_t n, std::span<const float> values, std::int32_t stride);
float DWVMAX(std::int32_t n, std::span<const float> values, std::int32_t stride);
// Draws one pie of the selected pie graph into the frame. Status 0, 1 not drawn (message), 2 not
// a Pie2D curve of the graph, 3 state check failed.
void DWWPIE(std::int32_t curveId, float left, float right, float top, float bottom, std::int32_t& status);

// --- Element drawing switches and pick ----------------------------------------------------------

// Sets the label-alignment switch when `value` is 0 or 1.
void DWLALG(std::int32_t value);
// The current label-alignment switch (0 after start).
std::int32_t LabelAlignment();
// The object of the last pick picture drawn at the point (x, y) of the device, in normalised
// device coordinates: count 1 with its identity, 0 when nothing was hit. A picture drawn with the
// hidden display has no pick picture: count 0, with the warning (once in a program run).
void DWPKAT(float x, float y, std::int32_t flag, std::int32_t& count, std::int32_t& identity);

}  // namespace kalbro::graphics::drawing
