#include "frame/element_display.h"

namespace kalbro::frame {

void DSPHID(std::string_view, float, bool, bool, std::int32_t& status) { status = 0; }

void ResetElementDisplay() {}

}  // namespace kalbro::frame
