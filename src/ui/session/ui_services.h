// The real services of the environment for the support library's services table: messages,
// printed lines and the viewer, the callback registry, the banner query, operating-system
// commands and the program options. The program's start-up calls InstallUiServices().
#pragma once

#include "support/messages/support_services.h"

namespace kalbro::ui {

// Sets every entry that the ui library serves (all but WINDUP, which the interface-file toolkit
// serves); other entries are left as they are.
void FillSupportServices(support::SupportServices& services);
// Fills the table in use with the ui services and installs it.
void InstallUiServices();

}  // namespace kalbro::ui
