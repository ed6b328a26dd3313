// The interface status word and the string entries of the message module.
#include "support/messages/message_status.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::support {

namespace {

// The name arrays have no default values, so they are blanked here; MSGSTN then returns blank
// names even before the first MSGSTR.
InterfaceStatus g_status = [] {
    InterfaceStatus s;
    std::memset(s.routine, ' ', sizeof s.routine);
    std::memset(s.setter, ' ', sizeof s.setter);
    return s;
}();

// A string_view must not be built from a null pointer. The blank given instead trims to nothing,
// so the "set by" and "in" parts are left out of the reports.
std::string_view OrBlank(const char* text) { return text ? std::string_view(text) : " "; }

}  // namespace

const InterfaceStatus& InterfaceStatusState() { return g_status; }

// The text goes into the message buffer and is not issued here. The status word is updated whether
// tracing is on or off.
void MSGSTR(std::string_view routine, std::string_view setter, int value, int severity) {
    if (g_status.trace != 0) {
        switch (severity) {
            case 2:
                MSGPUT("ERROR (status");
                break;
            case 1:
                MSGPUT("WARNING(status");
                break;
            case 0:
                MSGPUT("OK (status");
                break;
            default:
                MSGPUT("UNKNOWN (status");
                break;
        }
        // The first argument is the number of blanks set before the piece: one before the value,
        // none before the closing parenthesis.
        MSGAIN(1, value);
        MSGADD(0, ")");
        if (!TrimBlankRight(setter).empty()) {
            MSGADD(1, "set by");
            MSGADD(1, setter);
        }
        if (!TrimBlankRight(routine).empty()) {
            MSGADD(1, "in");
            MSGADD(1, routine);
        }
    }
    g_status.value = value;
    g_status.severity = severity;
    PadBlankInto(g_status.routine, routine);
    PadBlankInto(g_status.setter, setter);
}

void MSGSTG(int& value, int& severity) {
    value = g_status.value;
    severity = g_status.severity;
}

int MSGSTE() { return g_status.severity == 2 ? -1 : 0; }

// The thresholds serve as levels, so MSGUSE derives the matching code: with IERR 4, an error and
// box 2 give severity 104 and code 102. Box 0 frames every message, 1 warnings and errors, 2
// errors only, and 3 or more none.
void MSGSTU(int box) {
    const MessageBuffer& b = MessageBufferState();
    int level = 0;
    bool asBox = false;
    if (g_status.severity == 2) {
        level = b.ierr;
        asBox = box <= 2;
    } else if (g_status.severity == 1) {
        level = b.iwar;
        asBox = box <= 1;
    } else {
        // OK and unknown severities are both issued as information at level 0.
        level = 0;
        asBox = box == 0;
    }
    if (box == -1) {
        MSGCLR();
    } else {
        MSGUSE(asBox ? level + 100 : level);
    }
    // The reset comes last because the level and the box are chosen from the severity it clears.
    MSGSTZ();
}

void MSGSTN(std::span<char> routine, std::span<char> setter) {
    // The stored names have no terminating NUL, so their full length is passed.
    PadBlankInto(routine, std::string_view(g_status.routine, sizeof g_status.routine));
    PadBlankInto(setter, std::string_view(g_status.setter, sizeof g_status.setter));
}

// Only the first letter of the option counts; any value other than 0 turns tracing on.
void MSGSTO(std::string_view option, int value) {
    if (!option.empty() && (option[0] == 'S' || option[0] == 's')) g_status.trace = value;
}

// With any other option the caller's value stays as it was.
void MSGSTQ(std::string_view option, int& value) {
    if (!option.empty() && (option[0] == 'S' || option[0] == 's')) value = g_status.trace;
}

void MSGTRC(std::string_view routine, std::string_view setter, std::string_view item) {
    if (g_status.trace == 0) return;
    MSGPUT("TRACE:");
    if (!TrimBlankRight(item).empty()) MSGADD(1, item);
    if (!TrimBlankRight(setter).empty()) {
        MSGADD(1, "set by");
        MSGADD(1, setter);
    }
    if (!TrimBlankRight(routine).empty()) {
        MSGADD(1, "in");
        MSGADD(1, routine);
    }
}

// The trace switch is left alone, so tracing outlasts each issued or cleared status.
void MSGSTZ() {
    g_status.value = 0;
    g_status.severity = 0;
    std::memset(g_status.routine, ' ', sizeof g_status.routine);
    std::memset(g_status.setter, ' ', sizeof g_status.setter);
}

int CuStatusSeverity() { return g_status.severity; }
int CuStatusValue() { return g_status.value; }
// An unknown severity such as 3 counts as bad here but not as an error in CuStatusIsError.
int CuStatusIsBad() { return g_status.severity != 0 ? 1 : 0; }
int CuStatusIsError() { return g_status.severity == 2 ? 1 : 0; }
void CuStatusIssue(int box) { MSGSTU(box); }

void CuStatusReport(const char* routine, const char* setter, int value, int severity) {
    MSGSTR(OrBlank(routine), OrBlank(setter), value, severity);
}

void CuTrace(const char* routine, const char* setter, const char* item) {
    MSGTRC(OrBlank(routine), OrBlank(setter), OrBlank(item));
}

void CuMsgPut(const char* text) {
    if (text == nullptr || *text == '\0') return;
    MSGPUT(text);
}

void CuMsgAdd(int n, const char* text) {
    if (text == nullptr || *text == '\0') return;
    MSGADD(n, text);
}

void CuMsgAddInt(int n, int value) { MSGAIN(n, value); }

}  // namespace kalbro::support
