/*
 * Turns an error code into a report and ends the program when the error is serious. GERROR fills a
 * record from the state that GENTRY and the routine left behind, flushes an open picture and
 * passes the record to a handler, if one is set, or else to GERREP. GERREP chooses the long or the
 * short form, whose lines go out through GTXNUM. From severity 3 up the devices are then closed
 * and the program stops, so code after such a GERROR call does not run.
 */
#include "graphics/kernel/error_report.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/message_catalogue.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routine_table.h"
#include "support/messages/file_open_close.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::graphics::kernel {

namespace {

// The errors whose long report names the argument and its value.
constexpr std::array<std::int32_t, 10> kArgumentErrors = {9, 10, 11, 13, 22, 30, 31, 41, 44, 45};

// Set when a routine name or message for the long form was not found; short reports follow until
// GRPFRM is called.
bool longFormBroken = false;

void WriteLine(const std::string& line) {
    int in = 0, out = 0;
    support::UTUNIT(2, in, out);
    // Reports reach the output at once: a fatal stop or a crash may follow.
    support::UnitWriteLine(out, line);
    support::UnitFlush(out);
    ReportState& r = Report();
    // A failing user file is mentioned once on the normal output and then dropped, or each later
    // line would fail again.
    if (r.userReportUnit != 0 && support::UnitWriteLine(r.userReportUnit, line) != 0) {
        support::UnitWriteLine(out, " Error when writing to user specified file");
        r.userReportUnit = 0;
    }
}

// The record holds number, routine, argument, severity, call, value and version in elements 0 to
// 6; kFields brings them into printing order.
void ShortReport(const ErrorRecord& rec) {
    static constexpr std::array<const char*, 7> kLabels = {"**ZOPL ERROR   ", "* SEVERITY     ", "* CALL NO.     ",
                                                           "* ROUTINE NO.  ", "* ARGUMENT NO. ", "* VALUE        ",
                                                           "**ZOPL VERSION "};
    // Order of the lines: number, severity, call, routine, argument, value, version.
    static constexpr std::array<int, 7> kFields = {0, 3, 4, 1, 2, 5, 6};
    for (std::size_t i = 0; i < kLabels.size(); ++i) GTXNUM(kLabels[i], rec[static_cast<std::size_t>(kFields[i])]);
}

// The message from the user's file: false when the catalogue must stand in.
bool UserMessage(std::int32_t number) {
    const ReportState& r = Report();
    std::ifstream in(r.userFileName);
    if (!in) {
        GTXNUM(" Could not open user supplied error message file");
        return false;
    }
    char wanted[8];
    // Records in the file begin with the number in three digits: error 11 is sought as 011.
    std::snprintf(wanted, sizeof wanted, "%03d", static_cast<int>(number));
    std::string record;
    while (std::getline(in, record)) {
        if (record.compare(0, 3, wanted) != 0) continue;
        for (;;) {
            GTXNUM("  " + (record.size() > 4 ? record.substr(4, 76) : std::string()));
            // A plus sign in the fourth column makes the next record a continuation, whatever
            // number it begins with.
            if (record.size() < 4 || record[3] != '+' || !std::getline(in, record)) break;
        }
        return true;
    }
    if (in.bad()) GTXNUM(" Error when reading from user supplied error message file");
    return false;
}

void LongReport(const ErrorRecord& rec) {
    const std::string name(NameOfRoutine(rec[1]));
    // Number -1 marks a record that only names a calling routine and is not an error.
    if (rec[0] == -1) {
        GTXNUM("  * Called by routine    : " + name);
        return;
    }
    GTXNUM(" ");
    GTXNUM("  ****************************");
    GTXNUM("  *** ZOPL-F Error message ***");
    GTXNUM("  ****************************");
    GTXNUM(" ");
    // The catalogue also steps in when the user's file cannot be opened or lacks the number.
    if (Report().userFile == 0 || !UserMessage(rec[0])) {
        const std::vector<std::string_view> lines = MessageLines(rec[0]);
        for (std::size_t i = 0; i < lines.size(); ++i)
            GTXNUM((i == 0 ? std::string("  ** ") : std::string(5, ' ')) + std::string(lines[i]));
    }
    GTXNUM(" ");
    GTXNUM("  * Routine giving error : " + name);
    GTXNUM("  * Severity code        :", rec[3]);
    GTXNUM("  * Call no.             :", rec[4]);
    // Error 11 from GCHKAR gets the two extra lines; error 7, which concerns no argument, does
    // not.
    for (std::int32_t n : kArgumentErrors) {
        if (n != rec[0]) continue;
        GTXNUM("  * Argument no.         :", rec[2]);
        GTXNUM("  * Value of argument    :", rec[5]);
    }
    GTXNUM("  * ZOPL-F version       :", rec[6]);
    GTXNUM(" ");
}

[[noreturn]] void FatalStop() {
    ReportState& r = Report();
    // The flag is raised before CloseDown because an error during the release can lead here again;
    // the second time CloseDown is skipped.
    if (!r.closingDown) {
        r.closingDown = true;
        CloseDown();
    }
    support::WINDUP();
    support::UTABRT(1);
}

}  // namespace

void GTXNUM(std::string_view text, std::optional<std::int32_t> number) {
    std::string line(text);
    if (number) {
        char field[16];
        std::snprintf(field, sizeof field, "%7d", static_cast<int>(*number));
        line += field;
    }
    WriteLine(line);
}

void GRPFRM(std::int32_t form) {
    Report().form = form == 1 ? 1 : 0;
    longFormBroken = false;
}

void GRPMSG(std::string_view fileName) {
    ReportState& r = Report();
    // The file is not opened here, so a wrong name shows only at the first long report. An empty
    // name goes back to the catalogue.
    r.userFileName = std::string(fileName.substr(0, static_cast<std::size_t>(GTXLEN(fileName))));
    r.userFile = r.userFileName.empty() ? 0 : 1;
}

void GERREP(ErrorRecord& record) {
    if (Report().form == 1 && !longFormBroken) {
        // Both the routine name and the message must be found, since the long form prints text in
        // place of their numbers.
        const bool named = !NameOfRoutine(record[1]).empty();
        const bool known = record[0] == -1 || !MessageLines(record[0]).empty();
        if (named && known) {
            LongReport(record);
            return;
        }
        longFormBroken = true;
    }
    if (record[0] == -1) {
        GTXNUM("* Called by   ", record[1]);
        return;
    }
    ShortReport(record);
}

void GERROR(std::int32_t code, std::int32_t value) {
    EntryState& e = Entry();
    ReportState& r = Report();
    // The code is ten times the error number plus the severity: 113 is error 11 with severity 3.
    const std::int32_t number = code / 10;
    const std::int32_t severity = code % 10;
    e.lastError = number;
    r.record = {number, e.routine, e.argument, severity, e.callCounter, value, kVersion};
    if (Segments().openId > 0) {
        // What was drawn so far reaches the device before the report.
        Requests().command = 71;
        std::int32_t f = 4;
        GDRIVR(f);
    }
    // The handler works on a copy, so r.record keeps the original. Severity was taken from the
    // code, so a handler that merely returns does not prevent the stop.
    ErrorRecord copy = r.record;
    if (Services().GCALBY != nullptr)
        Services().GCALBY(copy);
    else
        GERREP(copy);
    if (severity >= 3) FatalStop();
}

}  // namespace kalbro::graphics::kernel
