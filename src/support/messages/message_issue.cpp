// The initialisation of the message module, issuing the message buffer with a level, the level
// settings and the message log.
#include "support/messages/message_issue.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support {

namespace {

// Answer of the first MSGLOG call: 0 not asked yet, 1 connected, -1 not connected.
int g_logConnected = 0;

void Empty() { MSGCLR(); }

}  // namespace

// Puts the stored answer back to 0, so the next MSGLOG call asks about the log unit again.
void MessageLogReset() { g_logConnected = 0; }

void MSGINI(int unit, int nstars, int mstaru, int* nstarsOut, int* mstaruOut) {
    MessageBuffer& b = MessageBufferMutable();
    // The level-off counters are sized for the largest level: clip before anything else.
    if (mstaru > kMessageMaxLevel) {
        // The NO ABORT call comes first so that the MSGILL report after it does not end the
        // program; the same pair is used for the other tolerated misuses.
        MSGILL("NO ABORT", " ", 0);
        MSGILL("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", kMessageMaxLevel);
        mstaru = kMessageMaxLevel;
    }
    // A negative level becomes 0 without a report. The clipping has to come before the star check:
    // NSTARS 3 with MSTARU 12 gives MSTARU 10 first, and then NSTARS is raised to 10, not 12.
    if (mstaru < 0) mstaru = 0;
    if (nstars < mstaru) {
        MSGILL("NO ABORT", " ", 0);
        MSGILL("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", mstaru);
        nstars = mstaru;
    }
    if (nstarsOut) *nstarsOut = nstars;
    if (mstaruOut) *mstaruOut = mstaru;
    b.unit = unit;
    b.nstars = nstars;
    b.mstaru = mstaru;
    b.lineCount = 0;
    b.scan = 1;
    b.lstaru = 0;
    std::memset(b.lines, ' ', sizeof b.lines);
    MessageLogReset();
    MSGLVL("RESET", 0);
    // Levels 0 and 1 are information, 2 and 3 warnings, and 4 upwards errors until MSGSEV is
    // called again.
    MSGSEV(4, 2);
    MSGICK(0);
}

// Works out a level from the severity, drops the message if that level is off, and otherwise sends
// the lines followed by one closing call that carries the message code. Each path that finds lines
// in the buffer leaves it empty.
void MSGUSE(int isev) {
    MessageBuffer& b = MessageBufferMutable();
    int level = 0;
    if (isev == -100) {
        level = 0;
    } else if (isev == -1 || isev == 99) {
        level = b.lstaru;
    } else if (isev >= 0 && isev <= 98) {
        level = std::min(isev, b.mstaru);
    } else if (isev >= 100) {
        level = std::min(isev - 100, b.mstaru);
    } else {
        MSGILL("NO ABORT", " ", 0);
        MSGILL("MSGUSE", "ILLEGAL VALUE OF ISEV=", isev);
        level = b.lstaru;
    }
    // The level indexes levelOff below, so it is held within the array whichever branch set it.
    level = std::clamp(level, 0, kMessageMaxLevel);
    if (b.levelOff[level] > 0) {
        // The lines of a suppressed message are discarded too, or they would open the next
        // message.
        Empty();
        return;
    }
    if (b.lineCount == 0) return;
    const int nstars = std::max(b.nstars, 0);
    for (int i = 1; i <= b.lineCount; ++i) {
        std::string line(static_cast<std::size_t>(nstars) + 1, ' ');
        if (i == 1) {
            // The stars stand at the right end of their column: 5 star columns and level 2 give
            // three blanks, two stars and the separating blank. Level 0 gives no stars, and later
            // lines get blanks only.
            for (int c = std::max(nstars - level, 0); c < nstars; ++c) line[static_cast<std::size_t>(c)] = '*';
        }
        std::string_view text = MSGLINE(i);
        if (text.empty()) text = " ";
        line += text;
        // The environment receives lines of exactly 100 characters, star column included; longer
        // ones are cut.
        line.resize(100, ' ');
        AIMSGS(-1, -1, line);
    }
    int code = 0;
    if (isev == -100) {
        code = 110;
    } else {
        // The error threshold is tested first because IWAR lies below IERR. With thresholds 4 and
        // 2, severity 3 gives code 1 and severity 104 gives level 4 and code 102.
        if (level >= b.ierr)
            code = 2;
        else if (level >= b.iwar)
            code = 1;
        if (isev >= 99) code += 100;
    }
    AIMSGS(code, -1, " ");
    Empty();
}

void MSGDSU(int level) {
    MessageBuffer& b = MessageBufferMutable();
    if (level >= 0 && level <= b.mstaru) {
        b.lstaru = level;
        return;
    }
    b.lstaru = std::clamp(level, 0, b.mstaru);
    MSGILL("NO ABORT", " ", 0);
    MSGILL("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", b.lstaru);
}

void MSGLVL(std::string_view option, int level) {
    MessageBuffer& b = MessageBufferMutable();
    const std::string_view word = TrimBlankRight(option);
    if (word == "OFF") {
        // Each call adds one to the counters, so a level switched off twice needs two ON calls. A
        // negative level changes nothing.
        for (int i = 0; i <= std::min(level, b.mstaru); ++i) ++b.levelOff[i];
        return;
    }
    if (word == "ON") {
        for (int i = 0; i <= level; ++i) {
            // The limit is tested before the counter is read, so the index stays within MSTARU.
            if (i > b.mstaru || b.levelOff[i] <= 0) {
                MSGILL("NO ABORT", " ", 0);
                MSGILL("MSGLVL", "ILLEGAL \"ON: CALL. LEVEL=", level);
                return;
            }
            --b.levelOff[i];
        }
        return;
    }
    if (word == "RESET") {
        std::fill(std::begin(b.levelOff), std::end(b.levelOff), 0);
        return;
    }
    std::string text = "ILLEGAL VALUE OF OPTION = " + std::string(option);
    if (text.size() > 79) text.resize(79);
    MSGILL("MSGLVL", text, 0);
}

void MSGSEV(int ierr, int iwar) {
    MessageBuffer& b = MessageBufferMutable();
    if (iwar < ierr) {
        b.ierr = ierr;
        b.iwar = iwar;
        return;
    }
    MSGILL("NO ABORT", " ", 0);
    MSGILL("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", ierr);
}

void MSGLOG(std::string_view text) {
    const int unit = MessageBufferState().unit;
    if (unit <= 0) return;
    // The unit is asked about once. A log connected after that first call stays unused until
    // MessageLogReset.
    if (g_logConnected == 0) g_logConnected = UnitIsConnected(unit) ? 1 : -1;
    if (g_logConnected < 0) return;
    text = TrimBlankRight(text);
    std::size_t start = 0;
    // "a", two newlines and "b" give three records, the middle one a single blank. A newline at
    // the very end adds no further record.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        UnitWriteLine(unit, piece.empty() ? std::string_view(" ") : piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    UnitFlush(unit);
}

}  // namespace kalbro::support
