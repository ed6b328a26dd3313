// The start step of the windowed front end: the journal and database dialog shown before the
// application starts, or skipped when the file values come from the command line.
#pragma once

namespace kalbro::ui::window {

// 0: the step is done (or there is none) and the run goes on. The step ends the program itself
// on Cancel (status 0) and on a journal that cannot be opened (status 1).
int KxCreateJnlDbs();

}  // namespace kalbro::ui::window
