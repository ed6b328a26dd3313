#include "application/prints/result_prints.h"
#include "application/shell/registration.h"

namespace kalbro::application {

void RegisterResultPrints() {
    SetCommandRoutine("KBPRIU", &KBPRIU);
    SetCommandRoutine("KBPRAD", &KBPRAD);
}

}  // namespace kalbro::application
