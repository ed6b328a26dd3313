#include "application/prints/result_prints.h"
#include "application/shell/registration.h"

namespace kalbro::application {

void RegisterResultPrints() { SetCommandRoutine("KBPRIU", &KBPRIU); }

}  // namespace kalbro::application
