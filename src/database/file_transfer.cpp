// Database file transfers: open, close, record allocation, whole-record and word-range reads and
// writes over the unit I/O layer, and the packing of texts into words.
//
// A database file is a direct-access file of 16,384-byte records (4096 words). Words are 32-bit
// little-endian on file, which is the byte order of the memory block on this host.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "database/database_kernel.h"
#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::database {

static_assert(std::endian::native == std::endian::little,
              "database words are stored little-endian: add a byte swap for this host");

namespace {
std::string UnitText(std::int32_t unit) {
    std::string number = std::to_string(unit);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    if (number.size() > 3) number = "***";
    return "FORTRAN UNIT " + number;
}

// Reports a failed write to the database file on the unit: its name and the system's reason.
void ReportWriteFailure(std::int32_t unit) {
    const auto it = Kernel().fileNames.find(unit);
    ReportFileFailure("write to", it == Kernel().fileNames.end() ? UnitText(unit) : it->second);
}

void WriteRecords(std::int32_t unit, std::int32_t firstRecord, std::span<std::int32_t> words, std::int32_t& status);

// Core of the range transfers over a plain word array: array[0] is file word firstWord.
void RangeTransfer(bool write, std::int32_t unit, std::int64_t firstWord, std::span<std::int32_t> words,
                   std::int32_t& status) {
    status = 0;
    if (words.empty()) return;
    const std::int64_t lastWord = firstWord + static_cast<std::int64_t>(words.size()) - 1;
    const std::int64_t firstRecord = (firstWord - 1) / kPageWords + 1;
    const std::int64_t lastRecord = (lastWord - 1) / kPageWords + 1;
    std::array<std::int32_t, kPageWords> buffer{};
    for (std::int64_t r = firstRecord; r <= lastRecord; ++r) {
        const std::int64_t recFirst = (r - 1) * kPageWords + 1;
        const std::int64_t from = std::max(recFirst, firstWord);
        const std::int64_t to = std::min(recFirst + kPageWords - 1, lastWord);
        std::span<std::int32_t> part =
            words.subspan(static_cast<std::size_t>(from - firstWord), static_cast<std::size_t>(to - from + 1));
        if (r > kMaxInt) {
            status = -3;
            return;
        }
        const auto record = static_cast<std::int32_t>(r);
        if (part.size() == static_cast<std::size_t>(kPageWords)) {
            if (write) {
                // The whole records from here to the last whole one of the range, written as runs.
                const std::int64_t last = lastWord % kPageWords == 0 ? lastRecord : lastRecord - 1;
                if (last > kMaxInt) {
                    status = -3;
                    return;
                }
                const auto whole = words.subspan(static_cast<std::size_t>(from - firstWord),
                                                 static_cast<std::size_t>((last - r + 1) * kPageWords));
                WriteRecords(unit, record, whole, status);
                if (status != 0) return;
                r = last;
                continue;
            }
            DSIORW('R', unit, record, part, kPageWords, status);
            if (status != 0) return;
            continue;
        }
        DSIORW('R', unit, record, buffer, kPageWords, status);
        if (status != 0) {
            if (!write) return;
            // Only a record that is not on the file yet reads as zeros for the words around the
            // new ones: any other failed read fails the write, and nothing is written.
            if (status != -3) {
                const auto it = Kernel().fileNames.find(unit);
                ReportFileFailure("read from", it == Kernel().fileNames.end() ? UnitText(unit) : it->second);
                return;
            }
            buffer.fill(0);
            status = 0;
        }
        const std::size_t offset = static_cast<std::size_t>(from - recFirst);
        if (write) {
            std::copy(part.begin(), part.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
            DSIORW('W', unit, record, buffer, kPageWords, status);
            if (status != 0) return;
        } else {
            std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(offset),
                      buffer.begin() + static_cast<std::ptrdiff_t>(offset + part.size()), part.begin());
        }
    }
}

bool AnyOpenSlotOfUnit(std::int32_t unit, std::int32_t& lstrc) {
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == unit) {
            lstrc = SlotWord(kLSTRC, s);
            return true;
        }
    }
    return false;
}
}  // namespace

void DSIFOP(std::int32_t unit, std::string_view openStatus, std::int32_t recordWords, std::string_view fileName,
            std::int32_t& status) {
    int st = 0;
    support::UTOPDA(unit, "", fileName, "", openStatus, recordWords, "UNFORMATTED", st);
    status = st;
    if (st != 0) {
        const std::int32_t v[1] = {st};
        DSERRO(-11, "DSIFOP", v, fileName);
        return;
    }
    Kernel().fileNames[unit] = support::TrimBlankRight(fileName);
    SetUnitEntry(unit, 1);
}

void DSIFCL(std::int32_t unit, std::int32_t /*recordWords*/, std::int32_t /*reserved*/, std::string_view disposition,
            std::int32_t& status) {
    int st = 0;
    const auto known = Kernel().fileNames.find(unit);
    const std::string name = known == Kernel().fileNames.end() ? std::string() : known->second;
    if (support::TrimBlankRight(disposition) == "delete") {
        st = support::UnitClose(unit, support::CloseDisposition::kDelete);
    } else {
        support::UTCLSD(unit, st);
    }
    Kernel().fileNames.erase(unit);
    Kernel().guards.erase(unit);
    SetUnitEntry(unit, 0);
    status = 0;
    if (st != 0) {
        status = -1;
        const std::int32_t v[1] = {st};
        DSERRO(-15, "DSIFCL", v, UnitText(unit));
        ReportFileFailure("close", name.empty() ? UnitText(unit) : name);
    }
}

void DSIFA1(std::int32_t unit, std::int32_t /*recordWords*/, std::int32_t firstRecord, std::int32_t records,
            std::int32_t& status) {
    status = 0;
    if (records <= 0) return;
    // Records that the file holds, or that its last completed step had, are written with zeros
    // (their before-images taken as for any write); those after both are claimed without a write:
    // they read as zeros, and the room for them is set aside, so that a full disc is met here.
    const std::int64_t held = std::max<std::int64_t>(support::UnitWrittenRecords(unit), GuardCleanRecords(unit));
    const std::int64_t end = static_cast<std::int64_t>(firstRecord) + records;
    const std::int64_t claimFrom = std::clamp<std::int64_t>(held + 1, firstRecord, end);
    std::array<std::int32_t, kPageWords> zeros{};
    for (std::int64_t r = firstRecord; r < claimFrom && status == 0; ++r)
        DSIORW('W', unit, static_cast<std::int32_t>(r), zeros, kPageWords, status);
    if (status == 0 && claimFrom < end) {
        // The claim is a write of the run: the guard writes the open's header first (and reports
        // its own failure).
        status = GuardClaim(unit);
        if (status == 0) {
            status = support::UnitClaimDirect(unit, claimFrom, end - claimFrom);
            if (status != 0) ReportWriteFailure(unit);
        }
    }
    if (status != 0) {
        const std::int32_t v[1] = {status};
        DSERRO(-12, "DSIFA1", v, UnitText(unit));
    }
}

void DSIFEX(std::int32_t unit, std::int32_t records, std::int32_t writeSwitch, std::int32_t& firstRecord,
            std::int32_t& status) {
    status = 0;
    std::int32_t last = 0;
    const bool open = AnyOpenSlotOfUnit(unit, last);
    if (!open) {
        std::array<std::int32_t, 1> w28{};
        ReadFileWords(unit, kHeaderWords, w28, status);
        if (status != 0) {
            firstRecord = 0;
            return;
        }
        last = w28[0];
    }
    if (last < 1 || last > kMaxInt - records) {
        firstRecord = 0;
        status = -3;
        return;
    }
    firstRecord = last + 1;
    if (writeSwitch % 2 != 0) {
        DSIFA1(unit, kPageWords, firstRecord, records, status);
        if (status != 0) {
            firstRecord = 0;
            return;
        }
    }
    const std::int32_t newLast = firstRecord + records - 1;
    if (!open) {
        const std::int32_t w28[1] = {newLast};
        WriteFileWords(unit, kHeaderWords, w28, status);
        return;
    }
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == unit) SetSlotWord(kLSTRC, s, newLast);
    }
}

namespace {

// Page writes of a database file between two starts of its write-back (4 MiB of 16 KiB pages).
constexpr std::int32_t kWritesPerWriteBack = 256;

// After every kWritesPerWriteBack page writes of the unit, its file's write-back to the disc is
// started, so that the disc takes the pages while the step goes on and the fsync of the step's end
// waits only for what the step wrote last. A hint only: what is durable, and when a failed
// write-back is reported, stays with the fsync.
void StartWriteBackAfter(std::int32_t unit, std::int32_t pages) {
    std::int32_t& writes = Kernel().writesSinceWriteBack[unit];
    writes += pages;
    if (writes < kWritesPerWriteBack) return;
    writes = 0;
    support::UnitStartWriteBack(unit);
}

}  // namespace

void DSIORW(char mode, std::int32_t unit, std::int32_t record, std::span<std::int32_t> words, std::int32_t count,
            std::int32_t& status) {
    count = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(words.size()));
    auto bytes = std::as_writable_bytes(words.first(static_cast<std::size_t>(count)));
    if (mode == 'W') {
        // A record of the last completed step is copied to the before-image file first; its write
        // may be held back until the copies of its group are durable.
        bool held = false;
        status = GuardRecordWrite(unit, record, words.first(static_cast<std::size_t>(count)), held);
        if (status != 0 || held) return;
        status = support::UnitWriteDirect(unit, record, bytes);
        if (status != 0) {
            ReportWriteFailure(unit);
        } else {
            StartWriteBackAfter(unit, 1);
        }
    } else if (mode == 'R') {
        status = 0;
        if (GuardHeldRecord(unit, record, words.first(static_cast<std::size_t>(count)))) return;
        status = support::UnitReadDirect(unit, record, bytes);
        if (status == support::IoStatus::kNonExistentRecord) status = -3;
    } else {
        status = -999;
    }
}

void DSIRDP(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int32_t records,
            std::int64_t position, std::int32_t& status) {
    status = 0;
    for (std::int32_t i = 0; i < records; ++i) {
        std::span<std::int32_t> page = WordSpan(position + static_cast<std::int64_t>(i) * recordWords, recordWords);
        DSIORW('R', unit, firstRecord + i, page, recordWords, status);
        if (status != 0) return;
    }
}

namespace {

// Writes the whole records firstRecord.. from `words` (a whole number of records): each run of
// records that go to the file as they are (no image to take, nothing held back) with one write,
// any other record through the guarded record write.
void WriteRecords(std::int32_t unit, std::int32_t firstRecord, std::span<std::int32_t> words, std::int32_t& status) {
    status = 0;
    const auto records = static_cast<std::int32_t>(words.size() / kPageWords);
    auto pages = [&](std::int32_t i, std::int32_t count) {
        return words.subspan(static_cast<std::size_t>(i) * kPageWords, static_cast<std::size_t>(count) * kPageWords);
    };
    std::int32_t i = 0;
    while (i < records) {
        std::int32_t j = i;
        while (j < records && GuardPlainWrite(unit, firstRecord + j, status)) ++j;
        if (status != 0) return;
        if (j > i) {
            status = support::UnitWriteDirectRecords(unit, firstRecord + i, std::as_bytes(pages(i, j - i)));
            if (status != 0) {
                ReportWriteFailure(unit);
                return;
            }
            StartWriteBackAfter(unit, j - i);
            i = j;
            continue;
        }
        DSIORW('W', unit, firstRecord + i, pages(i, 1), kPageWords, status);
        if (status != 0) return;
        ++i;
    }
}

}  // namespace

void DSIWRP(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int32_t records,
            std::int64_t position, std::int32_t& status) {
    status = 0;
    if (records <= 0) return;
    if (recordWords != kPageWords) {
        for (std::int32_t i = 0; i < records && status == 0; ++i) {
            DSIORW('W', unit, firstRecord + i,
                   WordSpan(position + static_cast<std::int64_t>(i) * recordWords, recordWords), recordWords, status);
        }
        return;
    }
    WriteRecords(unit, firstRecord, WordSpan(position, static_cast<std::int64_t>(records) * kPageWords), status);
}

void DSIRWD(std::int32_t unit, std::int32_t /*recordWords*/, std::int32_t firstRecord, std::int64_t start,
            std::int64_t first, std::int64_t last, std::int32_t& status) {
    if (last < first) {
        status = 0;
        return;
    }
    RangeTransfer(false, unit, static_cast<std::int64_t>(firstRecord - 1) * kPageWords + (first - start) + 1,
                  WordSpan(first, last - first + 1), status);
}

void DSIWWD(std::int32_t unit, std::int32_t /*recordWords*/, std::int32_t firstRecord, std::int64_t start,
            std::int64_t first, std::int64_t last, std::int32_t& status) {
    if (last < first) {
        status = 0;
        return;
    }
    RangeTransfer(true, unit, static_cast<std::int64_t>(firstRecord - 1) * kPageWords + (first - start) + 1,
                  WordSpan(first, last - first + 1), status);
}

void ReadFileWords(std::int32_t unit, std::int64_t firstWord, std::span<std::int32_t> words, std::int32_t& status) {
    RangeTransfer(false, unit, firstWord, words, status);
}

void WriteFileWords(std::int32_t unit, std::int64_t firstWord, std::span<const std::int32_t> words,
                    std::int32_t& status) {
    std::vector<std::int32_t> copy(words.begin(), words.end());
    RangeTransfer(true, unit, firstWord, copy, status);
}

std::int32_t FileRecordCount(std::int32_t unit) {
    support::UnitInquiry answer;
    if (support::UnitInquire(unit, answer) != 0 || !answer.opened || answer.size < 0) return -1;
    const std::int64_t records = answer.size / kRecordBytes;
    return records > kMaxInt ? kMaxInt : static_cast<std::int32_t>(records);
}

bool TruncateFile(std::int32_t unit, std::int32_t records) {
    const auto it = Kernel().fileNames.find(unit);
    if (it == Kernel().fileNames.end() || records < 1) return false;
    return support::UnitSetLength(unit, static_cast<std::int64_t>(records) * kRecordBytes) == 0;
}

void DSPACK(std::span<std::int32_t> words, std::string_view text, std::int32_t count, std::int32_t textLength) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(textLength, 0)), text.size());
    const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), words.size());
    // Words whose four characters all lie in the text: the characters' low seven bits at once.
    const std::size_t whole = std::min(limit, length / 4);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < whole; ++i) {
        const unsigned char* c = bytes + 4 * i;
        const std::uint32_t value = static_cast<std::uint32_t>(c[0]) << 24 | static_cast<std::uint32_t>(c[1]) << 16 |
                                    static_cast<std::uint32_t>(c[2]) << 8 | static_cast<std::uint32_t>(c[3]);
        words[i] = static_cast<std::int32_t>(value & 0x7f7f7f7fu);
    }
    for (auto i = static_cast<std::int32_t>(whole); static_cast<std::size_t>(i) < limit; ++i) {
        std::uint32_t value = 0;
        for (int j = 0; j < 4; ++j) {
            const std::size_t c = static_cast<std::size_t>(4 * i + j);
            const unsigned char ch = c < length ? static_cast<unsigned char>(text[c]) : ' ';
            value = value * 256u + (ch % 128u);
        }
        words[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(value);
    }
}

void DSUNPK(std::span<char> text, std::span<const std::int32_t> words, std::int32_t count, std::int32_t textLength) {
    std::fill(text.begin(), text.end(), ' ');
    const std::int32_t length = std::min<std::int32_t>(textLength, static_cast<std::int32_t>(text.size()));
    if (length < 1) return;
    const std::int32_t n =
        std::min<std::int32_t>({(length - 1) / 4 + 1, count, static_cast<std::int32_t>(words.size())});
    for (std::int32_t i = 0; i < n; ++i) {
        const auto value = static_cast<std::uint32_t>(words[static_cast<std::size_t>(i)]);
        for (int j = 0; j < 4; ++j) {
            const std::int32_t c = 4 * i + j;
            if (c >= length) break;
            text[static_cast<std::size_t>(c)] = static_cast<char>((value >> (8 * (3 - j))) & 0x7fu);
        }
    }
}

void StampNow(std::span<std::int32_t> fiveWords) {
    std::string stamp = Kernel().fixedStamp;
    if (stamp.empty()) {
        std::array<char, 11> date{};
        std::array<char, 8> time{};
        support::UTDATE(date);
        support::UTTIME(time);
        stamp = std::string(date.data(), 7) + std::string(date.data() + 9, 2) + " " + std::string(time.data(), 8);
    }
    DSPACK(fiveWords, stamp, 5, static_cast<std::int32_t>(stamp.size()));
}

}  // namespace kalbro::database
