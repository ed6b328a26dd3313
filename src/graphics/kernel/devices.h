// The device workers behind the device routines: selection, clear, end of picture, viewport, and
// the rules by which a device keeps its pictures.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::kernel {

// Makes the device of type n mod 100 current (-1: none); error 013 when it is not open.
void SelectByNumber(std::int32_t n);
// Makes entry e (1 to 4, 0 none) current without a flush (for the buffer's own announcements).
void SelectEntry(std::int32_t e);
void GCLEAR(std::int32_t mode);
void GENDPC();
void GVPSET(std::int32_t axes, std::span<const float> values);
// True when the current device keeps its pictures in the buffer.
bool CurrentDeviceKeeps();

}  // namespace kalbro::graphics::kernel
