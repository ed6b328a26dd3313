// The routines a fatigue run reaches that live outside this folder or are built after it: the
// element selection and the run deletion of the application, and the two check drivers. The
// application's start-up installs them; tests install fakes. An entry never installed answers
// with a placeholder that reports what is missing and status 1.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

// The element selection (KBSELR): selection argument (8; blank: the current selection), status
// out: -1 error (reported), 0 a walk is prepared, positive the record of the one element named.
using SelectionRoutine = void (*)(std::string_view selection, std::int32_t& status);
// The run deletion (KBDRUN): run name (8, right-justified), status out.
using RunDeletionRoutine = void (*)(std::string_view runName, std::int32_t& status);
// A check driver (KBFATC elements, SHLFRAH hotspots): status out 0 completed, 1 failed (the
// driver has reported why), 2 stopped by the capacity check of the run.
using CheckDriverRoutine = void (*)(std::int32_t& status);
// The dump of one check point during a stochastic run (KBDMPR): the check-point kind (the value
// of FATIGUE CHECK POINTS), the element type, status out (0, or the status of a failing file
// operation).
using CheckPointDumpRoutine = void (*)(std::string_view kind, std::int32_t elementType, std::int32_t& status);

inline constexpr std::int32_t kCheckCompleted = 0, kCheckFailed = 1, kCheckCapacityStop = 2;

struct CheckServices {
    SelectionRoutine KBSELR = nullptr;
    RunDeletionRoutine KBDRUN = nullptr;
    CheckDriverRoutine KBFATC = nullptr;
    CheckDriverRoutine SHLFRAH = nullptr;
    CheckPointDumpRoutine KBDMPR = nullptr;
    // The dump of a run from its saved part results, at the end of the run (KBPDMP).
    CheckDriverRoutine KBPDMP = nullptr;
};

// The services in use; no entry is null (a missing one is its placeholder).
const CheckServices& TheCheckServices();
// Installs the services; a null entry takes its placeholder.
void InstallCheckServices(const CheckServices& services);
// The placeholders: KBSELR and KBDRUN give the not-implemented warning naming the routine, the
// check drivers report that the driver is not available, the dump that it is not available;
// each answers status 1.
CheckServices CheckServicesDefaults();

}  // namespace kalbro::fatigue
