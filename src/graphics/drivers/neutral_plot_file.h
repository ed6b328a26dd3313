// The neutral plot file device (type 13): pictures as a device-independent stream of pen-plotter
// steps, triples (x, y, code) of 4-byte reals packed into unformatted sequential records of 200
// words on the run-time unit that the plot-file routine opened (13 unless the option word or the
// device variant names another). The driver turns coordinates into plotter units (an 80 by 80
// area), draws dashed lines, stroke characters and markers itself, and hands every step to the
// record writer `PLOTS`/`PLOT`.
//
// Codes: 6 start of plot (0, unit), 3 move, 2 draw, 12 select pen (pen, 0), 16 new frame,
// 999 end of plot, 0 padding. After the end-of-plot triple its record is padded and written, two
// end records (-1 ... -200) follow and the unit steps back over the second, so that a further
// plot on the unit replaces it.
//
// The first failed record write is kept: nothing more is written, the status inquiry answers a
// driver error, and the plot-file close learns it from `PLOTRS`.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::drivers {

// The entry: call kind 1 resets the driver state, 2 a drawing request, 3 the end of the plot,
// 4 an inquiry.
void NEUDRV(std::int32_t& kind);

// The record writer. `PLOTS` starts a plot on the unit (a header triple (b, unit, 6)); on the
// unit already open it does nothing, on another unit it ends the open plot with a message first.
// `PLOT` appends a triple; a code of 32 or more ends the plot.
void PLOTS(std::int32_t a, std::int32_t b, std::int32_t unit);
void PLOT(float x, float y, std::int32_t code);

// Forgets the open plot of the record writer, for the close of the plot file: the next `PLOTS`
// starts afresh with its header triple, on any unit. Returns the input/output status of the
// first record write that failed since the plot started (0 when every record was written).
std::int32_t PLOTRS();

// The marker strokes the driver draws: 40 stroke bytes (bit 6 draw, bits 3 to 5 the x digit,
// bits 0 to 2 the y digit, digits 0 to 4 over the marker's box) and the first stroke of markers
// 0 to 8 (from 1; marker n ends before the start of n + 1).
std::span<const std::uint8_t, 40> NeutralMarkerStrokes();
std::span<const std::int32_t, 9> NeutralMarkerStarts();

}  // namespace kalbro::graphics::drivers
