// The services table of the support library: the table in use and the calls through it. Its
// line-mode stand-ins are in line_mode_services.cpp.
#include "support/messages/support_services.h"

namespace kalbro::support {

namespace {

SupportServices g_services = LineModeServices();

}  // namespace

bool ServicesComplete(const SupportServices& s) {
    return s.AIMSGS && s.KxMsgShow && s.AIMSGB && s.AIMSGL && s.AIPRLN && s.KxPrintView && s.KxCbkFindRoutine &&
           s.KxCbkRoutineKind && s.DPSTAT && s.GETVRS && s.KxOsCommand && s.GetKnownArgInt && s.GetKnownArg &&
           s.GetKnownArgNum && s.WINDUP;
}

const SupportServices& Services() { return g_services; }

void InstallSupportServices(const SupportServices& services) {
    const SupportServices standIn = LineModeServices();
    SupportServices s = services;
    if (!s.AIMSGS) s.AIMSGS = standIn.AIMSGS;
    if (!s.KxMsgShow) s.KxMsgShow = standIn.KxMsgShow;
    if (!s.AIMSGB) s.AIMSGB = standIn.AIMSGB;
    if (!s.AIMSGL) s.AIMSGL = standIn.AIMSGL;
    if (!s.AIPRLN) s.AIPRLN = standIn.AIPRLN;
    if (!s.KxPrintView) s.KxPrintView = standIn.KxPrintView;
    if (!s.KxCbkFindRoutine) s.KxCbkFindRoutine = standIn.KxCbkFindRoutine;
    if (!s.KxCbkRoutineKind) s.KxCbkRoutineKind = standIn.KxCbkRoutineKind;
    if (!s.DPSTAT) s.DPSTAT = standIn.DPSTAT;
    if (!s.GETVRS) s.GETVRS = standIn.GETVRS;
    if (!s.KxOsCommand) s.KxOsCommand = standIn.KxOsCommand;
    if (!s.GetKnownArgInt) s.GetKnownArgInt = standIn.GetKnownArgInt;
    if (!s.GetKnownArg) s.GetKnownArg = standIn.GetKnownArg;
    if (!s.GetKnownArgNum) s.GetKnownArgNum = standIn.GetKnownArgNum;
    if (!s.WINDUP) s.WINDUP = standIn.WINDUP;
    g_services = s;
}

void AIMSGS(int code, int kind, std::string_view text) { g_services.AIMSGS(code, kind, text); }
void KxMsgShow(int code, std::string_view text) { g_services.KxMsgShow(code, text); }
void AIMSGB(int code, std::string_view text) { g_services.AIMSGB(code, text); }
void AIMSGL(int status, std::string_view text) { g_services.AIMSGL(status, text); }
void AIPRLN(std::string_view text) { g_services.AIPRLN(text); }
int KxPrintView() { return g_services.KxPrintView(); }
CallbackRoutine KxCbkFindRoutine(const char* name) { return g_services.KxCbkFindRoutine(name); }
int KxCbkRoutineKind(const CallbackRoutine& routine) { return g_services.KxCbkRoutineKind(routine); }
void DPSTAT(int mode, int& status) { g_services.DPSTAT(mode, status); }
void GETVRS(std::string_view name, std::string_view key, std::span<char> answer) {
    g_services.GETVRS(name, key, answer);
}
void KxOsCommand(const char* command, int noWait) { g_services.KxOsCommand(command, noWait); }
int GetKnownArgInt(const char* name, int& status) { return g_services.GetKnownArgInt(name, status); }
CuText GetKnownArg(const char* name, int& status) { return g_services.GetKnownArg(name, status); }
float GetKnownArgNum(const char* name, int& status) { return g_services.GetKnownArgNum(name, status); }
void WINDUP() { g_services.WINDUP(); }

}  // namespace kalbro::support
