// A plan for the unit layer's fault seam (support::SetUnitFaultHook): counts the calls on the
// files whose path starts with a prefix (a model file, its before-image file and its folder) and
// fails the Nth with an errno, fails every call from the Nth on (a full disk), or ends the process
// at the Nth as a kill would. Reads are counted only by a plan for reads (StartReadPlan), which
// counts nothing else: the sweeps of writes count the same calls whatever is read.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/unit_io.h"

namespace kalbro::testing_faults {

// Exit code of a process ended by the plan.
inline constexpr int kKilledExit = 77;

struct UnitFaultPlan {
    std::string prefix;       // calls on paths that start with it are counted ("." counts too)
    std::int64_t failAt = 0;  // the counted call that fails; 0: none (the calls are only counted)
    int error = 0;            // errno given; 0: the process ends at that call
    bool every = false;       // every counted call from failAt on fails
    std::int64_t calls = 0;   // counted calls so far
    bool reads = false;       // the reads are counted, and only they
};

inline UnitFaultPlan& Plan() {
    static UnitFaultPlan plan;
    return plan;
}

inline int PlannedFault(support::UnitCall call, std::string_view file) {
    UnitFaultPlan& p = Plan();
    if (p.prefix.empty() || (!file.starts_with(p.prefix) && file != ".")) return 0;
    if ((call == support::UnitCall::kRead) != p.reads) return 0;
    ++p.calls;
    if (p.failAt == 0 || p.calls < p.failAt || (!p.every && p.calls > p.failAt)) return 0;
    if (p.error == 0) ::_exit(kKilledExit);
    return p.error;
}

// Installs the plan (calls counted from 0).
inline void StartPlan(const std::string& prefix, std::int64_t failAt, int error, bool every = false) {
    Plan() = UnitFaultPlan{prefix, failAt, error, every, 0};
    support::SetUnitFaultHook(&PlannedFault);
}

// The same plan for the reads of the files.
inline void StartReadPlan(const std::string& prefix, std::int64_t failAt, int error, bool every = false) {
    StartPlan(prefix, failAt, error, every);
    Plan().reads = true;
}

inline void StopPlan() {
    support::SetUnitFaultHook(nullptr);
    Plan().prefix.clear();
}

}  // namespace kalbro::testing_faults
