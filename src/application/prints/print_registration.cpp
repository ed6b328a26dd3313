/*
 * Binds the result print routines to their command names and hooks the two check point dump
 * routines into the check services.
 */
#include "application/prints/dump_files.h"
#include "application/prints/long_term_print.h"
#include "application/prints/result_prints.h"
#include "application/shell/registration.h"
#include "fatigue/check/check_services.h"

namespace kalbro::application {

void RegisterResultPrints() {
    SetCommandRoutine("KBPRIU", &KBPRIU);
    SetCommandRoutine("KBPRAD", &KBPRAD);
    SetCommandRoutine("KBDLTR", &KBDLTR);
    SetCommandRoutine("KBDUMR", &KBDUMR);
    // The dump of every check point during a stochastic run.
    fatigue::CheckServices check = fatigue::TheCheckServices();
    check.KBDMPR = &KBDMPR;
    check.KBPDMP = &KBPDMP;
    // `check` is a copy, so the two new pointers take effect only through this call.
    fatigue::InstallCheckServices(check);
}

}  // namespace kalbro::application
