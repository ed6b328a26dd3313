// What the drawing module installs for its entries when the start-up hands them to the application
// (application/display/graphics_entries.h): the diagram level's error trace in the kernel and the
// drawing services of the environment. Every routine of a later folder that the start-up hands on
// is added there.
#pragma once

namespace kalbro::graphics::drawing {

// Installs the diagram level's error trace and the environment's drawing services.
void InstallDrawingEntries();

}  // namespace kalbro::graphics::drawing
