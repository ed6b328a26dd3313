// Deletion of environment definitions: the Delete menu's workers (declared in workers.h) remove
// wave spreading functions and earthquake functions (FUN), wave statistics (WST) and SN curves
// (SNC) by the names chosen in the dialog's list "Name". Only the named record goes; whatever
// names it elsewhere in the model keeps the name.
#pragma once

namespace kalbro::environment {

// The deleted-last flags of the spreading functions and the wave statistics: set by every
// accept, cleared by the next empty list fill, which then answers without a message.
struct DeletionState {
    bool spreadingDeletedLast = false;
    bool statisticsDeletedLast = false;
};
DeletionState& Deletion();

}  // namespace kalbro::environment
