// A small frame written as a results interface file for the whole-program tests: three columns,
// two top chords and a brace of two-node beams (BEAS, type 15) in the XZ plane, and one
// four-node shell (FQUS, type 24) as the floor, on one material, with one static result case.
//
//   node  2 (0,0,4) -- 3 (4,0,4) -- 5 (8,0,4)       chords: elements 2 (2-3), 4 (3-5)
//         |        /   |             |               columns: 1 (1-2), 3 (3-4), 5 (5-6)
//   node  1 (0,0,0)    4 (4,0,0)     6 (8,0,0)       brace: 6 (1-3)
//   floor shell 7: nodes 1, 4, 8 (4,4,0), 7 (0,4,0)
#pragma once

#include <string>

namespace kalbro::frame::testing {

// Writes STEM.VQN into the folder from a child process (the toolkit is started there). 0 when
// written.
int WriteFrameModelFile(const std::string& folder, const std::string& stem);

// The model NAME.MOD of the frame in the folder, made through the program: a new model that
// handles beams too (its "KALBRO ELEMENTS" setting given type 15 between sessions), FRAME.VQN
// transferred as superelement 1 in a second session, and then, as no command of the program
// writes sections, a section table SEC written into the superelement directory with the
// sections PIPE1 (GPIPE) of the columns, IBEAM (GIORH) of the chords and PIPE2 (GPIPE) of the
// brace in MEM.SEC, and the deleted section OLDSEC. Empty when made, else what failed.
std::string PrepareFrameModel(const std::string& folder, const std::string& name);

}  // namespace kalbro::frame::testing
