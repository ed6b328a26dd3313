// The error reporter of the model database: framed report lines of every DS status and the
// fatal stop of the two fatal classes.
//
// A fatal internal error (class 5) leaves every database file as of its directories' last clean
// point: nothing is written, the before-images of pages evicted since then are put back and the
// files are closed without counting a close (the next open reports the unclosed file). A fatal
// programming error of a caller (class 4) saves and closes every file as a normal end does.
#include <algorithm>
#include <array>
#include <string>

#include "database/database_kernel.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/walkback.h"

namespace kalbro::database {

namespace {
constexpr std::size_t kLineLength = 79;
constexpr std::size_t kTextColumn = 18;  // column 19, 0-based
// The failures to extend, write or close a database file: told once in a write watch.
constexpr std::int32_t kExtendFailureStatus = -12, kWriteFailureStatus = -14, kCloseFailureStatus = -15;
constexpr std::string_view kRecursionLine = "%DS--------FATAL: Recursive CALL DSERRO";

const CatalogueEntry* FindEntry(std::int32_t status) {
    for (const CatalogueEntry& e : ErrorCatalogue()) {
        if (e.status == status) return &e;
    }
    return nullptr;
}

const CatalogueEntry kIllegalNumber{0, 5, {"Illegal error number = $$$$"}, 1};

void PutAt(std::string& line, std::size_t column, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && column + i < line.size(); ++i) line[column + i] = text[i];
}

// Fills the "$" runs of the template lines with the values in order.
void FillValues(std::vector<std::string>& lines, const std::vector<bool>& fixed, std::span<const std::int32_t> values,
                int used) {
    int next = 0;
    for (std::size_t l = 0; l < lines.size() && next < used; ++l) {
        if (!fixed[l]) continue;
        std::string& line = lines[l];
        std::size_t c = 0;
        while (c < line.size() && next < used) {
            if (line[c] != '$') {
                ++c;
                continue;
            }
            std::size_t end = c;
            while (end < line.size() && line[end] == '$') ++end;
            const std::size_t width = end - c;
            const std::string digits = std::to_string(values[static_cast<std::size_t>(next)]);
            ++next;
            if (digits.size() > width) {
                for (std::size_t i = c; i < end; ++i) line[i] = '*';
            } else {
                for (std::size_t i = c; i < end; ++i) line[i] = ' ';
                PutAt(line, end - digits.size(), digits);
            }
            c = end;
        }
    }
}

std::string IoText(std::int32_t status, std::int32_t ioStatus) {
    if (status == -13 && ioStatus == -1) return "DATABASE file is empty or incomplete";
    std::array<char, support::kIoErrorTextLength> text{};
    support::UTIOER(ioStatus, text);
    return std::string(support::TrimBlankRight(std::string_view(text.data(), text.size())));
}

void IssueLine(std::string_view line, int severity) {
    support::MSGPUT(line);
    support::MSGUSE(severity);
}

// Class-5 tail: no page, control data, entry or header is written.
[[noreturn]] void RestoreCloseAndExit() {
    DatabaseKernel& k = Kernel();
    std::vector<std::int32_t> units;
    for (const auto& [unit, name] : k.fileNames) units.push_back(unit);
    for (std::int32_t unit : units) {
        GuardRestoreUnit(unit);
        std::int32_t status = 0;
        DSIFCL(unit, kPageWords, 0, "keep", status);
    }
    support::WALK();
    support::UTABRT(1);
}

[[noreturn]] void RecursiveStop(const std::vector<std::string>& lines) {
    IssueLine(kRecursionLine, 5);
    for (const std::string& line : lines) IssueLine(line, 0);
    support::WALK();
    support::UTABRT(1);
}

void DumpBeforeStop() {
    if (Kernel().sizia > 0) DSDUMP(Word(kIDUNI), 0);
}
}  // namespace

int ErrorClass(std::int32_t status) {
    const CatalogueEntry* e = FindEntry(status);
    return e == nullptr ? 0 : e->errorClass;
}

std::vector<std::string> ComposeReport(std::int32_t status, std::string_view routine,
                                       std::span<const std::int32_t> values, std::string_view text) {
    const CatalogueEntry* entry = FindEntry(status);
    std::int32_t illegal[1] = {status};
    if (entry == nullptr) {
        entry = &kIllegalNumber;
        values = illegal;
    }
    std::vector<std::string> lines;
    std::vector<bool> fixed;
    std::string header(kLineLength, ' ');
    std::size_t firstBody = 0;
    const std::string name = std::string(routine.substr(0, std::min<std::size_t>(6, routine.size())));
    switch (entry->errorClass) {
        case 1:
            PutAt(header, 0, "%DS--------INFO:");
            PutAt(header, kTextColumn, entry->lines[0]);
            firstBody = 1;
            break;
        case 2:
            PutAt(header, 0, "%DS--------ERROR: TABLE description ERROR detected in " + name);
            break;
        case 3:
            PutAt(header, 0, "%DS--------ERROR: FIELD description ERROR detected in " + name);
            break;
        case 4:
            PutAt(header, 0, "%DS--------FATAL: PROGRAMMING ERROR detected in " + name);
            break;
        default:
            PutAt(header, 0, "%DS--------FATAL: INTERNAL DS ERROR detected in " + name);
            break;
    }
    lines.push_back(header);
    fixed.push_back(true);
    const std::string trimmedText(support::TrimBlankRight(text));
    for (std::size_t i = firstBody; i < entry->lines.size(); ++i) {
        std::string line(kLineLength, ' ');
        std::string_view t = entry->lines[i];
        bool isFixed = true;
        if (t == "(text)") {
            PutAt(line, kTextColumn, trimmedText);
            isFixed = false;
        } else if (t == "(io)") {
            PutAt(line, kTextColumn, IoText(status, values.empty() ? 0 : values[0]));
            isFixed = false;
        } else if (t.ends_with("(text)")) {
            PutAt(line, kTextColumn, std::string(t.substr(0, t.size() - 6)) + trimmedText);
            isFixed = false;
        } else {
            PutAt(line, kTextColumn, t);
        }
        lines.push_back(line);
        fixed.push_back(isFixed);
    }
    const int used = std::min<int>(entry->values, static_cast<int>(values.size()));
    FillValues(lines, fixed, values, used);
    return lines;
}

void DSERRO(std::int32_t status, std::string_view routine, std::span<const std::int32_t> values,
            std::string_view text) {
    DatabaseKernel& k = Kernel();
    int cls = ErrorClass(status);
    if (cls == 0) cls = 5;
    const std::vector<std::string> lines = ComposeReport(status, routine, values, text);
    const bool writeFailure =
        status == kExtendFailureStatus || status == kWriteFailureStatus || status == kCloseFailureStatus;
    if (writeFailure && !NoteWriteFailure(false)) return;
    if (cls >= 4) {
        if (k.fatalGuard) RecursiveStop(lines);
        k.fatalGuard = true;
        DumpBeforeStop();
    }
    for (const std::string& line : lines) IssueLine(line, 0);
    if (cls < 4) return;
    // A programming error saves what the run has made, unless it comes in the middle of a
    // save group: the files are then put back as they were before the group.
    if (cls == 4 && !GuardAnyGroup()) {
        std::int32_t st = 0;
        if (k.sizia > 0) DSDBFS(0, 0, st);
        support::WALK();
        support::UTABRT(1);
    }
    RestoreCloseAndExit();
}

void InternalStop() {
    DatabaseKernel& k = Kernel();
    if (k.fatalGuard) RecursiveStop({});
    k.fatalGuard = true;
    DumpBeforeStop();
    RestoreCloseAndExit();
}

}  // namespace kalbro::database
