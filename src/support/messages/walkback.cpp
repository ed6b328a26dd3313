// The walkback, the windup guard and the records of the reports that end the program.
#include "support/messages/walkback.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/messages/file_open_close.h"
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

}  // namespace kalbro::support
