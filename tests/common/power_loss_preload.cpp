// The power loss of power_loss.h for the built program: loaded into it (LD_PRELOAD) by a
// whole-program sweep, it installs the plan from the environment before the program starts.
//   KALBRO_POWER_LOSS_PREFIX   the files watched (the model file's name, as the program opens it)
//   KALBRO_POWER_LOSS_AT       the counted fsync at which the power fails (0 or unset: only counted)
//   KALBRO_POWER_LOSS_PATTERN  FirstPiece, MiddlePiece, LastPiece or All
//   KALBRO_POWER_LOSS_COUNT    a file that holds the number of fsyncs counted so far (written at each)
// Without a prefix the library does nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/power_loss.h"

namespace {

namespace tf = kalbro::testing_faults;

void WriteCount() {
    const char* file = std::getenv("KALBRO_POWER_LOSS_COUNT");
    if (file == nullptr || *file == '\0') return;
    if (std::FILE* f = std::fopen(file, "w"); f != nullptr) {
        std::fprintf(f, "%lld\n", static_cast<long long>(tf::LossPlan().syncs));
        std::fclose(f);
    }
}

// The plan's hook, and the count written down after each fsync it counts (the program may end
// without running the handlers of atexit).
int CountedLossAtSync(kalbro::support::UnitCall call, std::string_view file) {
    const int answer = tf::LossAtSync(call, file);
    if (call == kalbro::support::UnitCall::kSync && tf::Watched(file)) WriteCount();
    return answer;
}

__attribute__((constructor)) void StartFromEnvironment() {
    const char* prefix = std::getenv("KALBRO_POWER_LOSS_PREFIX");
    if (prefix == nullptr || *prefix == '\0') return;
    const char* at = std::getenv("KALBRO_POWER_LOSS_AT");
    const char* pattern = std::getenv("KALBRO_POWER_LOSS_PATTERN");
    tf::Loss loss = tf::Loss::kAll;
    for (const tf::Loss l : {tf::Loss::kFirstPiece, tf::Loss::kMiddlePiece, tf::Loss::kLastPiece, tf::Loss::kAll})
        if (pattern != nullptr && std::string(pattern) == tf::LossName(l)) loss = l;
    tf::StartPowerLoss(prefix, at == nullptr ? 0 : std::atoll(at), loss);
    kalbro::support::SetUnitFaultHook(&CountedLossAtSync);
}

}  // namespace
