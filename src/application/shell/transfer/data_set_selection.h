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

// Opens the directory of every data set of a reopened model that is not open yet (the bodies
// read by FILE READ in earlier sessions), so that commands naming any body find it; with
// `currentBody` the directory of the body named by "BODY NAME" becomes current again, as it was
// when the model was closed. Status 0, or 1 after a message naming the data set whose directory
// cannot be opened.
void OpenDataSetDirectories(bool currentBody, int& status);

// "Upd" shows the current data set, "Fil" lists the data sets, "Acc" switches to the one named
// under "Name". Status 0 done, 1 refused (message issued).
void KBSELF(std::span<char> action, int& status);

}  // namespace kalbro::application
