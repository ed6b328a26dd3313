// Stand-in of the picture-code store still to come: it accepts every request and keeps nothing,
// answers 0 as the length of a kept segment, and a hit search finds nothing.
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

void GPCSTO(std::int32_t& functionCode) {
    RequestArea& a = Requests();
    if (functionCode == 4 && a.command % 256 == 69) a.Exchange(1) = 0;
    // A hit search finds nothing.
    if (functionCode == 5)
        for (int i = 1; i <= 10; ++i) a.Word(i) = 0;
}

}  // namespace kalbro::graphics::kernel
