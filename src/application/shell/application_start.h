// The program's start-up wiring: every table through which a lower folder calls a higher one is
// filled here with the real routines, so that the environment, the database, the file layer,
// the results toolkit, the fatigue engine and the model directory reach the routines above them.
//
// The folders above the application (the drawing module, the frame and member tables) cannot be
// named from here: the program entry hands their routines in through UpperFolderEntries
// (upper_folder_entries.h). An entry it leaves empty, and an application routine not built yet,
// is filled with a placeholder that says the routine is not available and answers a failure, so
// no table entry stays empty.
#pragma once

#include <string>
#include <vector>

#include "application/shell/settings/upper_folder_entries.h"

namespace kalbro::application {

// Fills every services table of the lower folders and hands the application's registration to
// the environment's program entry. Returns the number of entries still empty afterwards (0).
int KalbroStartServices(const UpperFolderEntries& upper);

// The names ("table.entry") of every entry of the services tables that is empty now.
std::vector<std::string> EmptyServiceEntries();

// The names ("table.entry") of every entry of the tables the start-up fills that holds no real
// routine now: empty, a fallback, a placeholder of the upper entries ("up.") or a stand-in of the
// frame family's table ("family.").
std::vector<std::string> StandInServiceEntries();

// Names of the routines that were filled with a placeholder at the last start-up.
const std::vector<std::string>& PlaceholderServiceEntries();

}  // namespace kalbro::application
