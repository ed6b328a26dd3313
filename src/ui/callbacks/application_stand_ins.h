// STAND-INS for the application's own routines until the application shell exists: the
// registration, the banner routine, the model initiation and the exit routine. They record what
// they receive and print one trace line each on standard output, so that a run can be checked.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kalbro::ui {

struct StandInRecord {
    std::vector<std::string> actions;  // "KBINIT(Initiate+Upd)", "KBEXIT(Fil+Exit+Acc)", ...
    std::vector<std::string> keys;     // "Prefix=...;Model=...;Device=...;Status=..." per KBINIT call
    int kbinitUpdateAnswer = 0;        // status the stand-in KBINIT answers to "+Upd"
    int kbinitAcceptAnswer = 0;        // ... and to "+Acc"
    bool trace = true;                 // print the trace lines
};
StandInRecord& StandIns();

// Stand-in of the application's registration: registers VERSION_0, KBINIT and KBEXIT.
void StandInKBRGCB();
// Stand-in banner: program name KALBRO and a version.
void StandInVERSION_0(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                      std::span<char> remarks, std::span<char> date);
// Stand-in model initiation: records the action text and the keys Prefix, Model, Device and
// Status; answers kbinitUpdateAnswer / kbinitAcceptAnswer.
void StandInKBINIT(std::span<char> actionText, int& status);
// Stand-in exit routine: records the action text and answers 0.
void StandInKBEXIT(std::span<char> actionText, int& status);

}  // namespace kalbro::ui
