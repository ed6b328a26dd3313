/*
 * Packs the kernel's requests into one record buffer and writes it out whenever it is full. CMFDRV
 * is the single entry: a load resets the buffer, inquiry 0 opens the file, requests are appended,
 * and the end call writes the last record and closes the unit. All steps share the one CommandFile
 * behind State(), so the load has to come before the open, whose choice of dimensions it would
 * otherwise undo.
 */
#include "graphics/drivers/command_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {

namespace {

constexpr int kUnit = 8;
constexpr std::size_t kRecordWords = 280;
constexpr std::int32_t kZeroOmitted = 0x400;
constexpr std::int32_t kOpenFailed = 133;

struct CommandFile {
    std::array<std::int32_t, kRecordWords> record{};
    // Between calls this is at most 278, because Append writes the record and goes back to 0 on
    // reaching 279.
    std::size_t last = 0;  // the last word filled, from 0 (word 0 is the tag)
    bool twoDimensional = true;
    // Holds the result of a failed open until inquiry 3 fetches and clears it.
    std::int32_t openStatus = 0;
};

CommandFile& State() {
    static CommandFile state;
    return state;
}

// Q sits in the lowest byte, and WriteRecord puts out low bytes first, so the file shows the
// letters in reading order.
constexpr std::int32_t Tag() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>('Q') | static_cast<std::uint32_t>('Z') << 8 |
                                     static_cast<std::uint32_t>('P') << 16 | static_cast<std::uint32_t>('L') << 24);
}

bool WriteRecord() {
    const CommandFile& f = State();
    std::array<std::byte, 4 * kRecordWords> bytes{};
    for (std::size_t i = 0; i < kRecordWords; ++i) {
        const auto v = static_cast<std::uint32_t>(f.record[i]);
        // Shifting instead of copying memory keeps the byte order of the file the same on every
        // machine.
        for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<std::byte>((v >> (8 * b)) & 0xFFu);
    }
    return support::UnitWriteRecord(kUnit, bytes) == support::IoStatus::kOk;
}

void Load() {
    CommandFile& f = State();
    f.record.fill(0);
    f.record[0] = Tag();
    f.last = 0;
    f.twoDimensional = true;
}

void Open(kernel::RequestArea& a) {
    CommandFile& f = State();
    a.Exchange(6) = 9;
    // Inquiry word 9 is option word 3. Only Load sets the flag back to true.
    if (a.Exchange(9) == 1) f.twoDimensional = false;
    std::string name(support::TrimBlank(kernel::Attributes().deviceTexts[0]));
    if (name.size() > 50) name.resize(50);
    if (name.empty() && ::isatty(STDIN_FILENO) == 1) {
        support::UnitWriteLine(6, "Name of file where ZOPL-F commands are to be stored:");
        std::string line;
        if (support::UnitReadLine(5, line) == support::IoStatus::kOk) name = support::TrimBlank(line);
    }
    // Starting from a failure lets a name that is still empty reach the error branch below without
    // an attempt to open.
    int status = support::IoStatus::kFileName;
    if (!name.empty()) {
        support::OpenSettings settings;
        settings.file = name;
        settings.status = "UNKNOWN";
        settings.form = "UNFORMATTED";
        status = support::UnitOpen(kUnit, settings);
    }
    if (status != support::IoStatus::kOk) {
        support::UnitWriteLine(6, "Error when opening file");
        f.openStatus = kOpenFailed;
    }
}

void Append(kernel::RequestArea& a) {
    CommandFile& f = State();
    // Operation word 0 is the kernel's probe for a driver, not a request of a picture.
    if (a.Word(1) == 0) return;
    std::int32_t n = std::min<std::int32_t>(a.count, static_cast<std::int32_t>(a.words.size()));
    std::int32_t first = a.Word(1);
    // The z coordinate is the last word, so shortening the count drops it. A four-word request
    // starting with 0x15 is stored as three words starting with 0x415; one that already carries
    // the bit keeps its length. The kernel's own words stay unchanged.
    if (f.twoDimensional && (first & 15) == 5 && (first & kZeroOmitted) == 0) {
        first |= kZeroOmitted;
        --n;
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        f.record[++f.last] = i == 1 ? first : a.Word(i);
        // A request may run across two records: its next word then lands in word 1, and the tag in
        // word 0 stays in place. If the write fails, the rest of the request is dropped.
        if (f.last == kRecordWords - 1) {
            f.last = 0;
            if (!WriteRecord()) {
                a.status = -1;
                return;
            }
        }
    }
}

void End() {
    CommandFile& f = State();
    // The words after the last request are zero, as in a first record: a replayer finds no
    // requests left over from the record before.
    std::fill(f.record.begin() + static_cast<std::ptrdiff_t>(f.last) + 1, f.record.end(), 0);
    // A record is written even when no request is waiting, and then holds just the tag and zeros.
    if (!WriteRecord()) kernel::Requests().status = -1;
    support::UnitClose(kUnit);
    f.last = 0;
}

}  // namespace

void CMFDRV(std::int32_t& kind) {
    kernel::RequestArea& a = kernel::Requests();
    switch (kind) {
        case kCallLoad:
            Load();
            break;
        case kCallRequest:
            Append(a);
            break;
        case kCallEnd:
            End();
            break;
        case kCallInquiry:
            switch (InquiryCode(a.command)) {
                case 0:
                    Open(a);
                    break;
                case 1: {
                    const float reals[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.001956564f, 0.001f};
                    // The empty list means that no integers are answered, only as many of the six
                    // reals as the kernel asks for.
                    CopyDescription(a, {}, reals);
                    break;
                }
                case 3:
                    // Reading the status also clears it, so a failure is reported once.
                    a.Exchange(1) = State().openStatus;
                    State().openStatus = 0;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace kalbro::graphics::drivers
