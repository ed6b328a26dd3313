// Deletion of a run of the check family together with the check results recorded for its
// members: the records of CHK or PCH that the run's RES array addresses, the run's record of the
// check-table directory CTB and the RUN record itself.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::environment {

// The callback of "Fatigue Check Results" (Delete menu): "Del+Chk+Upd" and "Del+Fcf+Upd"
// propose a run name, "Del+Chk+Acc", "Del+Fcf+Acc", "Del+Ucf+Acc" and "Del+Run+Acc" delete the
// run named by RunNam. Status 0 done, 1 refused.
void GCDELU(std::span<char> action, int& status);

// Deletes the check results of the run (name right-justified in 8 characters) and the run.
// Status 1 when the run's type refuses the deletion (nothing deleted), else unchanged.
void GCDELC(std::string_view name, int& status);

}  // namespace kalbro::environment
