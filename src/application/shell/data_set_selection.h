// SELECT DATA-SET: the data sets of the model (one SUP record each in the common directory) and
// the switch to one of them: its database directory becomes current and its superelement is
// selected in the results file.
#pragma once

#include <span>
#include <string>

namespace kalbro::application {

// The name of the current data set: "COMMON" with the common directory current, else the SUP
// record whose directory is the current one (blank when there is none).
std::string CurrentDataSet();

// "Upd" shows the current data set, "Fil" lists the data sets, "Acc" switches to the one named
// under "Name". Status 0 done, 1 refused (message issued).
void KBSELF(std::span<char> action, int& status);

}  // namespace kalbro::application
