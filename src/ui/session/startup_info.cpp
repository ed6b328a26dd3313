#include "ui/session/startup_info.h"

#include <variant>

#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::ui {

StartupInfo& Startup() {
    static StartupInfo info;
    return info;
}

void StartupInfoReset() { Startup() = StartupInfo{}; }

namespace {

void ReadText(const char* key, Text& field) {
    if (KxAiExists(key) == 0) return;
    int status = 0;
    auto value = KxAiGetValAsText(key, kFieldText, status);
    field = (status == 0 && value) ? value : Text{};
}

}  // namespace

void KxStartupInfo(int brief) {
    StartupInfo& info = Startup();
    CallbackRoutine version = KxCbkFindRoutine(kReservedVersion0);
    if (auto* banner = std::get_if<support::BannerRoutine>(&version)) {
        AICLRB();
        XSVERS(brief != 0 ? 1 : 0, *banner);
    } else {
        CallbackRoutine startup = KxCbkFindRoutine(kReservedStartupInfo);
        if (std::holds_alternative<std::monostate>(startup)) {
            info.title = info.firstArgument;
            return;
        }
        AICLRB();
        char text[2] = " ";
        int status = 0;
        KxCbkCallRoutine(kReservedStartupInfo, text, status);
        if (status != 0) return;
    }
    ReadText("Module", info.module);
    ReadText("Version ID", info.versionId);
    ReadText("Version Date", info.versionDate);
    ReadText("Subtitle", info.subtitle);
    ReadText("Impl Update", info.implUpdate);
    ReadText("Access Time", info.accessTime);
    ReadText("Computer", info.computer);
    ReadText("Oper System", info.operSystem);
    ReadText("Installation", info.installation);
    if (KxAiExists("CPU Id") != 0) {
        std::int32_t value = 0;
        if (KxAiGetInt("CPU Id", value) == 0) info.cpuId = value;
    }
    ReadText("User Name", info.userName);
    if (info.module && !info.module->empty()) {
        info.title = *info.module;
        if (info.versionId && !info.versionId->empty()) info.title += "  " + *info.versionId;
    } else {
        info.title = info.firstArgument;
    }
}

}  // namespace kalbro::ui
