// The routines of the folders above the kernel that it calls: the error trace of the diagram level
// (GCALBY) and the driver entries, one per device type with a driver. The drawing module's start-up
// puts the kernel's own report in place of GCALBY until the diagrams install theirs; the driver
// installer fills the driver types the build holds. A driver type left empty is a fact of the
// build: it answers as a type without a driver. Type 0 answers with the kernel's own entry, which
// ignores every call, until a recording driver is installed for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::kernel {

using DriverEntry = void (*)(std::int32_t& functionCode);
using ErrorTrace = void (*)(ErrorRecord& record);

inline constexpr int kDriverTypeCount = 14;
// The types with a driver entry of their own, in the order of KernelServices::drivers.
inline constexpr std::int32_t kDriverTypes[kDriverTypeCount] = {0, 4, 6, 8, 9, 13, 18, 35, 72, 80, 83, 90, 93, 95};

struct KernelServices {
    ErrorTrace GCALBY = nullptr;
    DriverEntry drivers[kDriverTypeCount] = {};
};

const KernelServices& Services();
void InstallKernelServices(const KernelServices& services);
// Installs one entry, leaving the others (false for a type without its own entry).
bool InstallDriverEntry(std::int32_t type, DriverEntry entry);
void InstallErrorTrace(ErrorTrace trace);
// The entry of a type (null when not installed or the type has none).
DriverEntry DriverEntryOf(std::int32_t type);
// Names of the empty entries: "GCALBY" and "DRIVER nnnn" for each empty driver type.
std::vector<std::string> EmptyKernelEntries();

}  // namespace kalbro::graphics::kernel
