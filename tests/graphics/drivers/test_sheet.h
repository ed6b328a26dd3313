// The driver test sheet: one picture that uses every request the file drivers draw with, in
// normalised units (x 0 to 1.4, y 0 to 1). The same sheet goes through each driver.
#pragma once

#include "driver_harness.h"

namespace kalbro::graphics::drivers::testing {

void DrawTestSheet(Driver& d);

}  // namespace kalbro::graphics::drivers::testing
