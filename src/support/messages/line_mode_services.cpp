// The line-mode stand-ins of the support library's services table (support_services.h), its
// option store and the report of an empty services entry.
#include "support/messages/support_services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/messages/program_start.h"
#include "support/messages/system_error.h"
#include "support/messages/walkback.h"

// Writes messages to the standard streams and keeps pending lines, options, banners and a call
// status in module-wide storage. LineModeServices hands these functions out as one table, so every
// copy of the table works on the same storage. Message lines gather in g_pending until a call with
// a code of 0 or more takes them out together and passes them to KxMsgShow. LineModeOptionSet
// fills g_options, and the argument functions look names up there through FindOption, which
// accepts unique abbreviations. ServiceEntryMissing goes through the message buffer instead and
// ends in MSGSYS.
extern char** environ;

namespace kalbro::support {

namespace {

// ----------------------------------------------------------------- message window stand-in
std::string g_pending;  // pending lines, each followed by a newline

void ShowLineMode(int code, std::string_view text) {
    std::FILE* out = (code == 2 || code == 102) ? stderr : stdout;
    // Standard output is flushed even when the text goes to stderr, so that lines printed earlier
    // appear ahead of it.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), out);
    // An empty text prints nothing, not even a newline.
    if (!text.empty() && text.back() != '\n') std::fputc('\n', out);
    std::fflush(out);
}

void StandInKxMsgShow(int code, std::string_view text) {
    ShowLineMode(code, text);
    MSGLOG(text);
}

// Code -1 collects a line, and a code of 0 or more shows what was collected and ignores its own
// text. For example -1 "A  ", -1 "B", then 0 shows "A", newline, "B", newline as one message.
void StandInAimsgs(int code, int, std::string_view text) {
    if (code < -1) return;
    if (code == -1) {
        g_pending += TrimBlankRight(text);
        g_pending += '\n';
        return;
    }
    std::string message = std::move(g_pending);
    // A moved-from string has an unspecified value, so it is cleared explicitly. This happens
    // before the message is shown, so the next block starts empty.
    g_pending.clear();
    if (message.empty()) return;
    KxMsgShow(code, message);
}

// Codes other than 102 become 0, so code 2 goes to standard output here, although ShowLineMode
// itself would send it to stderr. Unlike StandInKxMsgShow, this path does not call MSGLOG.
void StandInAimsgb(int code, std::string_view text) { ShowLineMode(code == 102 ? 102 : 0, TrimBlankRight(text)); }

// Status 0 collects a line, a positive status shows the collected lines, and a negative one does
// nothing.
void StandInAimsgl(int status, std::string_view text) {
    if (status == 0) {
        g_pending += TrimBlankRight(text);
        g_pending += '\n';
    } else if (status > 0) {
        StandInAimsgs(0, -1, " ");
    }
}

void StandInAiprln(std::string_view) {}  // line mode has no print window: the line is dropped

int StandInKxPrintView() { return 1; }  // no captured pages: go on

// ----------------------------------------------------------------- registry stand-ins
int g_lastCallStatus = 0;

CallbackRoutine StandInFindRoutine(const char* name) {
    const CallbackRegistryEntry* entry = CuNameTableFind(name);
    return entry ? entry->routine : CallbackRoutine{};
}

// Searches the registry by routine, not by name, and the first match gives the kind. Kind 0 covers
// both an empty routine and one that is not registered.
int StandInRoutineKind(const CallbackRoutine& routine) {
    if (std::holds_alternative<std::monostate>(routine)) return 0;
    for (const CallbackRegistryEntry* e = TheCallbackRegistry().first.get(); e; e = e->next.get())
        if (e->routine == routine) return e->kind;
    return 0;
}

// Modes other than 1 and 2 leave both the stored status and the argument unchanged.
void StandInDpstat(int mode, int& status) {
    if (mode == 1)
        status = g_lastCallStatus;
    else if (mode == 2)
        g_lastCallStatus = status;
}

// Banner buffers of the query, module-wide: they keep the last banner asked for.
char g_banner[6][255];

void StandInGetvrs(std::string_view name, std::string_view key, std::span<char> answer) {
    std::span<char> b[6];
    // Each span is cut to its banner width, so a width in kBannerWidths must not exceed the 255
    // characters of a row.
    for (int i = 0; i < 6; ++i) b[i] = std::span<char>(g_banner[i], static_cast<std::size_t>(kBannerWidths[i]));
    CallbackRoutine routine;
    int status = 0;
    CuFindRoutine(name, routine, status);
    if (status == 0) {
        CuCallRoutine12(routine, b[0], b[1], b[2], b[3], b[4], b[5]);
    } else {
        // With no such routine the stored call status becomes 1 and the banners are blanked, so a
        // valid key answers with blanks and not with the banner of an earlier query.
        int one = 1;
        DPSTAT(2, one);
        for (auto& s : b) PadBlankInto(s, "");
    }
    const char k = key.empty() ? ' ' : key[0];
    for (int i = 0; i < 6; ++i) {
        if (k == kBannerKeys[i]) {
            PadBlankInto(answer, std::string_view(b[i].data(), b[i].size()));
            return;
        }
    }
    PadBlankInto(answer, "Error in GETVRS");
}

void StandInOsCommand(const char* command, int noWait) {
    if (!command) return;
    // Flushes all output streams first, so text already written by the program comes before the
    // output of the command.
    std::fflush(nullptr);
    const char* argv[] = {"/bin/sh", "-c", command, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return;  // a failure to start is not reported
    if (noWait != 0) return;
    int waitStatus = 0;
    // A signal can interrupt waitpid, so the wait is repeated on EINTR. The exit status of the
    // command is dropped.
    while (::waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {}
}

// ----------------------------------------------------------------- option store stand-in
std::vector<std::pair<std::string, std::string>> g_options;

// Index of the option the name abbreviates uniquely; -1 ambiguous, -2 none.
int FindOption(const char* name) {
    if (!name || g_options.empty()) return -2;
    std::vector<const char*> names;
    // The names are in the order of g_options, so the index found is valid for both. The pointers
    // refer to the stored strings and serve for this one search.
    for (const auto& o : g_options) names.push_back(o.first.c_str());
    return CuStrArrayAbbrev(std::span<const char* const>(names), name);
}

// Status is 0 for a number, 1 for an option that is absent or empty, 2 for an ambiguous
// abbreviation and -1 for text that is not an int. So "12 " gives 12, while "12x" gives status -1.
int StandInArgInt(const char* name, int& status) {
    const int i = FindOption(name);
    if (i == -1) {
        status = 2;
        return 0;
    }
    if (i < 0 || g_options[static_cast<std::size_t>(i)].second.empty()) {
        status = 1;
        return 0;
    }
    const std::string& text = g_options[static_cast<std::size_t>(i)].second;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    while (end && *end == ' ') ++end;
    if (end == text.c_str() || (end && *end != '\0') || errno != 0 || v > INT_MAX || v < -INT_MAX) {
        status = -1;
        return 0;
    }
    status = 0;
    return static_cast<int>(v);
}

CuText StandInArg(const char* name, int& status) {
    const int i = FindOption(name);
    if (i == -1) {
        status = 2;
        return nullptr;
    }
    if (i < 0 || g_options[static_cast<std::size_t>(i)].second.empty()) {
        status = 1;
        return nullptr;
    }
    CuText copy = CuStrDup(g_options[static_cast<std::size_t>(i)].second.c_str());
    status = copy ? 0 : -99;
    return copy;
}

float StandInArgNum(const char*, int& status) {
    status = 1;  // the table of named values is never filled
    return 0.0f;
}

// ----------------------------------------------------------------- windup stand-in
void StandInWindup() {
    WriteOutputAndStdout(" ***** WINDUP ROUTINE FOR VQFTOOL CALLED");
    int guard = 0;
    UTWDGG(guard);
    // A nonzero guard leads to the error lines, UTSTOP and UTABRT, and UTWDGS is reached with a
    // zero guard.
    if (guard != 0) {
        WriteOutputAndStdout(" ***** ERROR WHEN SAVING MODEL FILE");
        WriteOutputAndStdout("       Terminated by Vqftool:WINDUP");
        UTSTOP("VQFTOOL");
        UTABRT(1);
    }
    UTWDGS();
    // No interface files are open before the toolkit exists: nothing to save.
    WriteOutputAndStdout(" Vqftool files saved by \"Vqftool:WINDUP\"");
}

}  // namespace

SupportServices LineModeServices() {
    SupportServices s;
    s.AIMSGS = StandInAimsgs;
    s.KxMsgShow = StandInKxMsgShow;
    s.AIMSGB = StandInAimsgb;
    s.AIMSGL = StandInAimsgl;
    s.AIPRLN = StandInAiprln;
    s.KxPrintView = StandInKxPrintView;
    s.KxCbkFindRoutine = StandInFindRoutine;
    s.KxCbkRoutineKind = StandInRoutineKind;
    s.DPSTAT = StandInDpstat;
    s.GETVRS = StandInGetvrs;
    s.KxOsCommand = StandInOsCommand;
    s.GetKnownArgInt = StandInArgInt;
    s.GetKnownArg = StandInArg;
    s.GetKnownArgNum = StandInArgNum;
    s.WINDUP = StandInWindup;
    return s;
}

void ServiceEntryMissing(std::string_view table, std::string_view entry, std::string_view stopName) {
    MSGPUT("Programming error: the " + std::string(table) + " service $$$$$$$$$$$$$$$$$$$$ is not");
    // The field must be filled before the next line is added by MSGPUT, in step with the scan
    // position. An entry name wider than the field shows as stars.
    MSGITX(entry);
    MSGPUT("installed.");
    MSGSYS(stopName);  // the report shows the lines of the buffer
}

void LineModeOptionSet(std::string_view name, std::string_view value) {
    for (auto& o : g_options) {
        // The name must match exactly here, although lookups take abbreviations: setting "ab" when
        // "abc" exists adds a second option. An empty value is stored but reads as not given.
        if (o.first == name) {
            o.second = std::string(value);
            return;
        }
    }
    g_options.emplace_back(std::string(name), std::string(value));
}

void LineModeOptionsClear() { g_options.clear(); }

}  // namespace kalbro::support
