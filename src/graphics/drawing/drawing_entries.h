// The drawing module's routines that the program's start-up hands on to the application and the
// lower folders: the device catalogue, the start, the named displays, the stop and the object
// colours, the kernel's line, colour and marker routines for the element geometry, the label
// alignment switch and the module's banner. The start-up copies them into the application's
// table of upper-folder entries (application/display/graphics_entries.h). Every routine of a
// later folder that the start-up hands on is added here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "support/callback_registry_list.h"

namespace kalbro::graphics::drawing {

struct DrawingEntries {
    void (*DWDEVL)(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                   std::int32_t size, std::int32_t& count, std::int32_t& status) = nullptr;
    void (*DWINIT)(std::string_view program, std::string_view version, std::string_view keywords, std::int32_t plotUnit,
                   std::int32_t& status) = nullptr;
    void (*DWNDIS)(std::string_view type, std::string_view name, std::int32_t& status) = nullptr;
    void (*DWEXIT)() = nullptr;
    void (*LINE3)(float x, float y, float z, std::int32_t code) = nullptr;
    void (*COTIND)(std::int32_t colour) = nullptr;
    void (*MARKER)(std::int32_t type) = nullptr;
    std::int32_t (*DWWGCO)(std::int32_t object, std::int32_t colourEntry) = nullptr;
    void (*DWLALG)(std::int32_t value) = nullptr;
    // The drawing module's banner (the second banner of the program).
    support::BannerRoutine banner = nullptr;
};

// The drawing module's entries. Installs on the way the diagram level's error trace in the
// kernel and the drawing services of the environment.
DrawingEntries InstallDrawingEntries();

}  // namespace kalbro::graphics::drawing
