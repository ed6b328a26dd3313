// The start-up information of the environment: the program's banner values and, for the journal
// header, the access time, computer, operating system, installation, processor and user.
#pragma once

#include <cstdint>
#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

struct StartupInfo {
    Text module;             // "Module"
    Text versionId;          // "Version ID"
    Text versionDate;        // "Version Date"
    Text subtitle;           // "Subtitle"
    Text implUpdate;         // "Impl Update"
    Text accessTime;         // "Access Time"
    Text computer;           // "Computer"
    Text operSystem;         // "Oper System"
    Text installation;       // "Installation"
    std::int32_t cpuId = 0;  // "CPU Id"
    Text userName;           // "User Name"
    std::string title;
    std::string firstArgument;  // the first argument of KxInit
};
StartupInfo& Startup();
void StartupInfoReset();

// brief 1: only the banner values; 0: also access time, computer, system, installation, CPU and
// user. Read from the routine registered as VERSION_0, else from STARTUPINFO.
void KxStartupInfo(int brief);

}  // namespace kalbro::ui
