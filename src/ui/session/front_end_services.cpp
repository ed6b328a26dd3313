#include "ui/session/front_end_services.h"

namespace kalbro::ui {

namespace {
FrontEndServices& CurrentFrontEnd() {
    static FrontEndServices services;
    return services;
}
}  // namespace

const FrontEndServices& FrontEnd() { return CurrentFrontEnd(); }

void InstallFrontEndServices(const FrontEndServices& services) { CurrentFrontEnd() = services; }

}  // namespace kalbro::ui
