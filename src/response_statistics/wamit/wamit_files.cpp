// Opening and reading the text files of a WAMIT run.
#include "response_statistics/wamit/wamit_files.h"

#include <cmath>
#include <string>
#include <vector>

#include "interface_file/record_delete.h"
#include "interface_file/record_writer.h"
#include "support/messages/file_open_close.h"
#include "support/format_io.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

std::string RunFileName(std::string_view prefix, std::string_view name, std::string_view extension) {
    std::string full(support::TrimBlank(prefix));
    full += support::TrimBlank(name);
    full += support::TrimBlank(extension);
    return full;
}

bool OpenRunFile(int unit, std::string_view prefix, std::string_view name, std::string_view extension) {
    const std::string full = RunFileName(prefix, name, extension);
    // The length is taken after trimming, so padding does not count: 72 characters pass, and 73
    // are refused before the unit is touched.
    if (full.size() > kLongestFileName) {
        support::MSGPUT("The name of the WAMIT file is too long:");
        support::MSGPUT(full);
        support::MSGUSE(2);
        return false;
    }
    int status = 0;
    support::UTOPEN(unit, "", full, "", "OLD", "FORMATTED", status);
    return status == 0;
}

void CloseRunFile(int unit) {
    if (!support::UnitIsConnected(unit)) return;
    int status = 0;
    support::UTCLOS(unit, status);
}

namespace {

// List-directed read of the first `count` values of a line; 0, -1 when the line holds fewer,
// or the reading error.
int ReadFirst(const std::string& line, std::span<double> values, std::size_t count) {
    // Each item is bound to one element of values, so the numbers land there directly; count must
    // not exceed values.size().
    std::vector<support::ReadItem> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(values[i]);
    return support::ReadListFromText(line, std::span<const support::ReadItem>(items));
}

}  // namespace

LineRead ReadNumbers(int unit, std::span<double> values, int* found) {
    std::string line;
    for (;;) {
        // Any nonzero status ends the reading, so a failed read also comes back as kEnd.
        if (support::UnitReadLine(unit, line) != 0) return LineRead::kEnd;
        // A line of nothing but blanks, tabs, carriage returns and commas counts as blank and is
        // skipped.
        if (line.find_first_not_of(" \t\r,") != std::string::npos) break;
    }
    // Tabs become blanks so that they separate values like any other gap in the line.
    for (char& c : line)
        if (c == '\t') c = ' ';
    const int st = ReadFirst(line, values, values.size());
    if (st == 0) {
        if (found) *found = static_cast<int>(values.size());
        return LineRead::kRead;
    }
    // Only -1 means too few values; any other error is kBad, and found is then left as the caller
    // set it.
    if (st != -1) return LineRead::kBad;
    if (found) {
        // A short line: the longest leading run of numbers it holds.
        *found = 0;
        // The full count has just failed, so the search starts one below it and takes the first
        // count that reads. With five values wanted and the line "1 2 3", counts 4 and 3 are tried
        // and found becomes 3; it stays 0 when not even one number reads.
        for (std::size_t k = values.size() - 1; k >= 1; --k) {
            if (ReadFirst(line, values, k) == 0) {
                *found = static_cast<int>(k);
                break;
            }
        }
    }
    return LineRead::kShort;
}

bool ModeNumber(double value, int& mode) {
    // The bound of 1.0e9 keeps the rounded value inside the range of int, so the cast below is
    // defined. Zero and negative numbers pass; limits such as kHighestMode are left to the caller.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9) return false;
    const double r = std::round(value);
    // A value within 1.0e-6 of an integer is taken: 3.0000005 gives 3, while 3.01 is refused and
    // mode keeps its old value.
    if (std::fabs(r - value) > 1.0e-6) return false;
    mode = static_cast<int>(r);
    return true;
}

int StoreRecord(std::string_view name, std::span<float> record) {
    int maxw = static_cast<int>(record.size());
    int status = 0;
    interface_file::PRES73(name, static_cast<int>(record.size()), record, maxw, status);
    return status;
}

void DeleteRecord(std::string_view name, std::span<const int> keys) {
    interface_file::I8 nw = 0;
    int status = 0;
    // The status is dropped, so the caller does not learn whether a record was deleted.
    interface_file::DREC73(name, nw, keys, static_cast<int>(keys.size()), status);
}

void TransferAborted(std::initializer_list<std::string_view> middle) {
    support::MSGPUT("Error detected when transferring");
    for (std::string_view m : middle) support::MSGPUT(m);
    support::MSGPUT("The operation has been aborted.");
    support::MSGUSE(2);
}

}  // namespace kalbro::response_statistics::wamit
