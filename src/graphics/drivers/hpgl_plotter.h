// The HP-GL pen plotters (types 4, 9, 18, 80 and 83: the 7475, 7470, 7580 family, 7550 and 7440)
// on a serial line or in a plot file. Besides the drawing instructions the driver speaks the
// plotters' device-control sequences (ESC .): it switches the plotter between terminal and plotter
// data, reads status, limits and digitised points, and waits for the operator at page and pen
// changes. Offline (option word 3 not 0) it never reads and never waits.
//
// Online, every reply read waits at most the reply limit and every status loop at most the poll
// limit. When a limit passes the plot is stopped: a message names the plotter, nothing more is
// sent or read, and the status inquiry answers a driver error, as it does after a failed write.
//
// The escape 2324 copies request words into the device stream unchanged. It is the program's own
// pass-through: no command may hand it text a user typed.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drivers {

// The entry of all five types: call kind 2 a drawing request, 3 the end of the plot, 4 an inquiry.
void HPGDRV(std::int32_t& kind);

// The limits of the plotter's answers, in milliseconds: one reply line, and one status loop
// (counted in its 500 ms waits). 10 s and 120 s unless a test sets others.
struct PlotterPeerLimits {
    int replyMs = 10000;
    int pollMs = 120000;
};
PlotterPeerLimits& PlotterLimits();

}  // namespace kalbro::graphics::drivers
