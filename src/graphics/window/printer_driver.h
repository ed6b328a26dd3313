// The printer driver (device type 6): the kernel's requests onto printer dots of the printer layer
// (printer_layer.h). `PRTDRV` is the entry; drawing requests go to `PRTREQ`, the open to `PRTOPN`.
// Connected lines are gathered into polylines of up to 200 points, fill areas collected, texts
// placed with national substitution and markers drawn from the drivers' marker strokes; every new
// frame of a picture becomes a print document of its own.
#pragma once

#include <array>
#include <cstdint>

namespace kalbro::graphics::window {

void PRTDRV(std::int32_t& kind);
void PRTREQ();
void PRTOPN();

inline constexpr std::array<std::int32_t, 3> kPrinterSetupAnswers = {4, 289, 35};
// The description integers 1 to 25 for a highest colour index.
std::array<std::int32_t, 25> PrinterDescription(std::int32_t highest);

}  // namespace kalbro::graphics::window
