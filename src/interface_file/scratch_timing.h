// Scratch-array slots, the timing print, the error hook and the banner of the
// record library.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::interface_file {

inline constexpr int kScratchSlots = 99;

struct ScratchSlot {
    int state = -2;  // -2 not opened, 0 free, 1 in use, 2 protected
    std::string owner = "      ";
    std::string description;  // 50 characters
};

// The registry (slot s at index s - 1).
std::span<ScratchSlot> scratch_slots();
// Fills the registry for NCDA configured scratch arrays (10 taken as 30), as
// the toolkit start does.
void scratch_setup(int NCDA);

void SCAL73(std::string_view OWNER, std::string_view DESCR, int& ISLOT, int& ISTAT);
void SCFR73(int ISLOT, int& ISTAT);
void SCFN73(std::string_view OWNER, std::span<char> DESCR, int& ISLOT, int& ISTAT);

// Clock of TIMS73: seconds since midnight and CPU seconds (tests inject one).
struct TimingClock {
    std::function<double()> clock;  // real-clock seconds since midnight
    std::function<double()> cpu;    // CPU seconds
};
void set_timing_clock(TimingClock clock);  // empty members restore the system clocks
void timing_reset();                       // forgets the last reading and the day offset

void TIMS73(float& CLOCK, float& CPU, float& CHANNEL, int MODE);

// Empty hook called after errors of the data handling routines.
void DHSHOOK();
// Banner of the record library.
void TIRMAXD(std::span<char> NAME, std::span<char> PURPOSE, std::span<char> VERSION, std::span<char> TEXT1,
             std::span<char> TEXT2, std::span<char> DATE);

}  // namespace kalbro::interface_file
