// Services table of the data handling system with its defaults.
#include "files/dhs_services.h"

namespace kalbro::files {

DhsServices& dhs_services() {
    static DhsServices services;
    return services;
}

std::int64_t call_VQFOPT() { return dhs_services().VQFOPT ? dhs_services().VQFOPT() : 0; }
std::int64_t call_VQFSNO() { return dhs_services().VQFSNO ? dhs_services().VQFSNO() : 0; }
void call_DHSHOOK() {
    if (dhs_services().DHSHOOK) dhs_services().DHSHOOK();
}

}  // namespace kalbro::files
