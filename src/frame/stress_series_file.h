// The definition of a fatigue stress time-series file: whether one is used, whether it is read
// or written, and its prefix, name and file form, kept for the whole run.
#pragma once

#include <span>
#include <string>

namespace kalbro::frame {

// "Def+FST+Upd" puts the current values into the dialog (the defaults on the first call);
// "Def+FST+Acc" takes them back. The file form (a point and three letters) is offered and
// taken back without its point. Any other action does nothing. Status: that of the last
// exchange-buffer call.
void GCDFST(std::span<char> action, int& status);

// The values kept.
struct StressSeriesFile {
    bool used = false;
    bool write = false;
    std::string modeText, prefix, name, form;
    bool defaulted = false;
};
const StressSeriesFile& StressSeriesFileDefinition();
// Back to the state at program start (tests).
void ResetStressSeriesFile();

}  // namespace kalbro::frame
