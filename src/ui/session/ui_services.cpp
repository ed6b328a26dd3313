// The ui library's routines behind the support library's services table.
#include "ui/session/ui_services.h"

#include "ui/callbacks/callback_registry.h"
#include "ui/arguments/command_line.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"

namespace kalbro::ui {

void FillSupportServices(support::SupportServices& s) {
    s.AIMSGS = [](int code, int kind, std::string_view text) { AIMSGS(code, kind, text); };
    s.KxMsgShow = [](int code, std::string_view text) {
        std::string t(text);
        if (!t.empty() && t.back() != '\n') t += '\n';
        KxMsgAppend(t);
        KxMsgShow(code >= 0 && code <= 2 ? 100 + code : code, MsgBox::None());
    };
    s.AIMSGB = [](int code, std::string_view text) { AIMSGB(code, text); };
    s.AIMSGL = [](int status, std::string_view text) { AIMSGL(status, text); };
    s.AIPRLN = [](std::string_view text) { AIPRLN(text); };
    s.KxPrintView = [] { return KxPrintView(); };
    s.KxCbkFindRoutine = [](const char* name) { return KxCbkFindRoutine(name); };
    s.KxCbkRoutineKind = [](const support::CallbackRoutine& r) { return KxCbkRoutineKind(r); };
    s.DPSTAT = [](int mode, int& status) { DPSTAT(mode, status); };
    s.GETVRS = [](std::string_view name, std::string_view key, std::span<char> answer) { GETVRS(name, key, answer); };
    s.KxOsCommand = [](const char* command, int noWait) { KxOsCommand(command, noWait); };
    s.GetKnownArgInt = [](const char* name, int& status) { return GetKnownArgInt(name, status); };
    s.GetKnownArg = [](const char* name, int& status) -> support::CuText {
        std::optional<std::string> v = GetKnownArg(name, status);
        if (!v) return nullptr;
        support::CuText t = support::CuStrDup(v->c_str());
        if (!t) status = -99;
        return t;
    };
    s.GetKnownArgNum = [](const char* name, int& status) { return static_cast<float>(GetKnownArgNum(name, status)); };
}

void InstallUiServices() {
    support::SupportServices s = support::Services();
    FillSupportServices(s);
    support::InstallSupportServices(s);
}

}  // namespace kalbro::ui
