/*
 * Keeps the spectral routines in one static table that is created on first use; installing assigns
 * over it, so references handed out earlier see the new entries.
 */
#include "environment/definitions/tables/spectral_services.h"

#include "support/messages/support_services.h"

namespace kalbro::environment {

namespace {

SpectralServices& Table() {
    static SpectralServices table;
    return table;
}

}  // namespace

const SpectralServices& SpectralServicesTable() { return Table(); }

void InstallSpectralServices(const SpectralServices& services) { Table() = services; }

void SpectralEntryMissing(std::string_view name) { support::ServiceEntryMissing("spectral", name, name); }

}  // namespace kalbro::environment
