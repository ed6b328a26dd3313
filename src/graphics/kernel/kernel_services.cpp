/*
 * Keeps one process-wide table of function pointers through which the kernel calls routines
 * installed from above it.
 */
#include "graphics/kernel/kernel_services.h"

#include <cstdio>

namespace kalbro::graphics::kernel {

namespace {

KernelServices& Table() {
    static KernelServices services;
    return services;
}

int IndexOfType(std::int32_t type) {
    // A device type is not its slot number: type 35 sits at index 7, so lookups by type go through
    // this search.
    for (int i = 0; i < kDriverTypeCount; ++i)
        if (kDriverTypes[i] == type) return i;
    return -1;
}

}  // namespace

const KernelServices& Services() { return Table(); }

// Replaces the whole table, driver entries included, so entries installed one by one must come
// after it.
void InstallKernelServices(const KernelServices& services) { Table() = services; }

bool InstallDriverEntry(std::int32_t type, DriverEntry entry) {
    const int i = IndexOfType(type);
    if (i < 0) return false;
    Table().drivers[i] = entry;
    return true;
}

void InstallErrorTrace(ErrorTrace trace) { Table().GCALBY = trace; }

DriverEntry DriverEntryOf(std::int32_t type) {
    const int i = IndexOfType(type);
    return i < 0 ? nullptr : Table().drivers[i];
}

std::vector<std::string> EmptyKernelEntries() {
    std::vector<std::string> empty;
    if (Table().GCALBY == nullptr) empty.emplace_back("GCALBY");
    for (int i = 0; i < kDriverTypeCount; ++i) {
        // Type 0 always has the kernel's own entry behind it.
        if (Table().drivers[i] != nullptr || kDriverTypes[i] == 0) continue;
        char name[16];
        // Type 35 gives "DRIVER 0035", 11 characters and the terminator, within the 16 bytes.
        std::snprintf(name, sizeof name, "DRIVER %04d", static_cast<int>(kDriverTypes[i]));
        empty.emplace_back(name);
    }
    return empty;
}

}  // namespace kalbro::graphics::kernel
