#include "ui/callbacks/application_stand_ins.h"

#include <cstdio>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::ui {

StandInRecord& StandIns() {
    static StandInRecord record;
    return record;
}

namespace {

std::string KeyText(const char* key) {
    int status = 0;
    auto v = KxAiGetValAsText(key, kFieldText, status);
    if (status != 0 || !v) return "<none>";
    return *v;
}

void Trace(const std::string& line) {
    if (!StandIns().trace) return;
    std::fflush(stdout);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

void StandInKBRGCB() {
    // The message module, without a message log (the application names its log file).
    support::MSGINI(0, 5, 2);
    AIRGCB(1, support::BannerRoutine(&StandInVERSION_0), "VERSION_0");
    AIRGCB(1, support::CallbackTextStatus(&StandInKBINIT), "KBINIT");
    AIRGCB(1, support::CallbackTextStatus(&StandInKBEXIT), "KBEXIT");
}

void StandInVERSION_0(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                      std::span<char> remarks, std::span<char> date) {
    support::BannerFill("KALBRO", "Stand-in banner of the application", "0.1-00", "Dec 31 2026", name, subtitle,
                        version, update, remarks, date);
}

void StandInKBINIT(std::span<char> actionText, int& status) {
    std::string action(support::TrimBlankRight({actionText.data(), actionText.size()}));
    StandInRecord& r = StandIns();
    r.actions.push_back("KBINIT(" + action + ")");
    std::string keys = "Prefix=" + KeyText("Prefix") + ";Model=" + KeyText("Model") + ";Device=" + KeyText("Device") +
                       ";Status=" + KeyText("Status");
    r.keys.push_back(keys);
    Trace("STAND-IN KBINIT(" + action + ") " + keys);
    status = 0;
    if (action.size() >= 4 && action.compare(action.size() - 4, 4, "+Upd") == 0) status = r.kbinitUpdateAnswer;
    if (action.size() >= 4 && action.compare(action.size() - 4, 4, "+Acc") == 0) status = r.kbinitAcceptAnswer;
}

void StandInKBEXIT(std::span<char> actionText, int& status) {
    std::string action(support::TrimBlankRight({actionText.data(), actionText.size()}));
    StandIns().actions.push_back("KBEXIT(" + action + ")");
    Trace("STAND-IN KBEXIT(" + action + ")");
    status = 0;
}

}  // namespace kalbro::ui
