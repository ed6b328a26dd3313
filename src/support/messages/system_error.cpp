// System errors, misuse reports of the message module, the walkback and the windup guard.
#include "support/messages/system_error.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support {

namespace {

bool g_windupGuard = false;

void WriteStdout(std::string_view record) {
    std::fflush(stdout);
    std::string line(record);
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(1, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

// True when the unit is the preconnected standard output stream.
bool UnitIsStandardOutput(int unit) {
    if (unit != kStandardOutputUnit) return false;
    UnitInquiry answer;
    if (UnitInquire(unit, answer) != 0) return false;
    return answer.opened && answer.name.empty() && !answer.scratch;
}

}  // namespace

void WriteOutputAndStdout(std::string_view record) {
    int input = 0;
    int output = 0;
    UTUNIT(2, input, output);
    if (UnitIsStandardOutput(output) || !UnitIsConnected(output)) {
        if (UnitIsConnected(output)) {
            UnitWriteLine(output, record);
            UnitFlush(output);
        } else {
            WriteStdout(record);
        }
        return;
    }
    UnitWriteLine(output, record);
    UnitFlush(output);
    if (UnitIsStandardOutput(kStandardOutputUnit)) UnitFlush(kStandardOutputUnit);
    WriteStdout(record);
}

void MSGSYS(std::string_view name) {
    const MessageBuffer& b = MessageBufferState();
    const std::string stars(static_cast<std::size_t>(std::max(b.nstars, 0)), '*');
    std::string line = stars + " SYSTEM ERROR IN ROUTINE: " + std::string(name) + " " + stars;
    if (line.size() > 100) line.resize(100);
    line.resize(100, ' ');
    AIMSGS(-1, -1, line);
    const std::string indent(static_cast<std::size_t>(std::max(b.nstars, 0)) + 1, ' ');
    for (int i = 1; i <= b.lineCount; ++i) {
        std::string_view text = MSGLINE(i);
        if (text.empty()) text = " ";
        AIMSGS(-1, -1, indent + std::string(text));
    }
    AIMSGS(-1, -1, " ");
    AIMSGS(102, -1, " ");
    MSGCLR();
    WINDUP();
    WALK();
    UTABRT(1);
}

void MSGILL(std::string_view routine, std::string_view text, int value) {
    MessageBuffer& b = MessageBufferMutable();
    if (TrimBlankRight(routine) == "NO ABORT") {
        b.abortFlag = false;
        return;
    }
    WriteOutputAndStdout("***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    WriteOutputAndStdout("      SUBROUTINE: " + std::string(routine));
    char number[32];
    std::snprintf(number, sizeof number, "%8d", value);
    WriteOutputAndStdout("      " + std::string(text) + " " + number);
    if (b.lineCount > 0) {
        WriteOutputAndStdout("      CONTENTS OF MESSAGE BUFFER:");
        for (int i = 1; i <= b.lineCount; ++i) {
            const std::string_view line = MSGLINE(i);
            WriteOutputAndStdout(line.empty() ? std::string(" ") : "      " + std::string(line));
        }
    } else {
        WriteOutputAndStdout("      MESSAGE BUFFER IS EMPTY.");
    }
    WriteOutputAndStdout(" ");
    if (b.abortFlag) {
        UTWDGC();
        WINDUP();
        WALK();
        UTABRT(1);
    }
    b.abortFlag = true;
}

void WALK() {
    WriteOutputAndStdout("        ");
    WriteOutputAndStdout("        ");
    WriteOutputAndStdout(" %PROGRAM WALKBACK BY VELTOR:WALK:");
    WriteOutputAndStdout(" " + std::string(33, '_'));
    WriteOutputAndStdout("        ");
    WriteOutputAndStdout(" %NOT IMPLEMENTED");
}

void UTWDGC() { g_windupGuard = false; }
void UTWDGS() { g_windupGuard = true; }
void UTWDGG(int& flag) { flag = g_windupGuard ? -1 : 0; }

void UTSCRH(int& lines) { lines = 0; }

void UTIDNT(std::string_view, std::string_view, std::string_view, std::string_view) {}

void UTIDNT(std::span<char> userName, int& batch) {
    UTUSER(userName);
    batch = UTBTCH();
}

}  // namespace kalbro::support
