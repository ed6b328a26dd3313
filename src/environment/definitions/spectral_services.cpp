#include "environment/definitions/spectral_services.h"

#include "support/message_buffer.h"
#include "support/system_error.h"

namespace kalbro::environment {

namespace {

SpectralServices& Table() {
    static SpectralServices table;
    return table;
}

}  // namespace

const SpectralServices& Services() { return Table(); }

void InstallSpectralServices(const SpectralServices& services) { Table() = services; }

void SpectralEntryMissing(std::string_view name) {
    support::MSGPUT("The routine");
    support::MSGADD(1, name);
    support::MSGADD(1, "is not installed.");
    support::MSGSYS(name);
}

}  // namespace kalbro::environment
