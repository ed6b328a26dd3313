// The model the list tests of line mode give their commands on: a sea environment, a spreading
// function and an SN curve for every element of the small panel, enough for a run.
#pragma once

#include <string>

namespace kalbro::application::program_test {

inline const std::string kListStartPanel =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
    "CREATE WAVE-STATISTICS NAME SEA TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 4 8 0.5 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE PIERSON-MOSKOWITZ SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME SEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n";

}  // namespace kalbro::application::program_test
