// Headless stand-in of the drawing module's start, stop and device catalogue. This machine has
// no screen driver, so the catalogue knows one display device, "DUMMY" (number 1), which is both
// the display list and its default; the hardcopy list is empty. The start routines answer 0 and
// the stop does nothing; the first start restarts the graphics kernel (ZOPL). The drawing
// routines of the element geometry (lines, colours, markers) are the kernel's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "application/shell/upper_folder_entries.h"

namespace kalbro::graphics {

// Device catalogue: requests "DISPLAY-LIST", "HARDCOPY-LIST", "DISPLAY-DEFAULT",
// "HARDCOPY-DEFAULT" and "DEVICE-NAME" as the drawing module answers them; any other request
// status -99.
void DWDEVL(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
            std::int32_t size, std::int32_t& count, std::int32_t& status);
std::int32_t DWINIT();
std::int32_t DWNDIS(std::string_view name, std::string_view type);
void DWEXIT();
std::int32_t DWWGCO(std::int32_t object, std::int32_t colourEntry);

// The drawing module's entries for the application's start-up; also installs the diagram level's
// error trace in the kernel.
void FillGraphicsEntries(application::UpperFolderEntries& entries);

}  // namespace kalbro::graphics
