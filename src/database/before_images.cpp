// Before-image file of a database file: keeps a model file as it was at the end of its last
// completed step while the run writes it, so that a killed run costs the step in progress and
// nothing more (README.md tells the order of writes and the fsyncs).
//
// Every write of a record that the file had at the end of its last completed step is preceded by
// a copy of the record's old content in the companion file "<file>.BIM", made durable before the
// record is written. A step ends when a directory is saved outside a save group, when a save
// group ends completed and when the file is closed cleanly: the model file is made durable first,
// then the images of the directories whose records are all of the step are dropped. A release
// without saving, a fatal internal error and the next open after a killed run put images back
// and cut the file to its length at the end of the last completed step.
//
// Companion layout (32-bit little-endian words): -24680, 2, length of the model file in records
// at the end of the last completed step, the 28 header words of the model file then, and the
// CRC-32C of those 31 words; then entries of (directory number, record number, the record's 4096
// words, the CRC-32C of those 4098 words). Directory 0 stands for the records of the header and
// the directory entries. The first entry of a record holds its old content; a later entry of the
// same record is never used. An entry whose check fails was torn by a power loss before its fsync
// returned: it and what follows it are read as an entry cut short (their records were never
// written). A companion of the first layout (1: no checks) left by an earlier build is still read.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "database/database_kernel.h"
#include "support/checksum.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::database {

namespace {
constexpr std::int32_t kCompanionMagic = -24680;
constexpr std::int32_t kCompanionLayout = 2;                // with the checks
constexpr std::int32_t kUncheckedLayout = 1;                // of an earlier build
constexpr std::size_t kCompanionHeader = 3 + kHeaderWords;  // without its check
constexpr std::size_t kEntryKey = 2;                        // directory and record numbers
constexpr std::size_t kEntryWordsOnFile = kEntryKey + kPageWords + 1;

// The check of the words: the CRC-32C of their bytes, as a word of the file.
std::int32_t CheckOf(std::span<const std::int32_t> words) {
    return static_cast<std::int32_t>(support::Crc32c(std::as_bytes(words)));
}

// Puts the check of an entry laid out as on file (its last word) in place.
void Seal(std::span<std::int32_t> entry) { entry.back() = CheckOf(entry.first(entry.size() - 1)); }
// Images collected before the group is made durable with one fsync: 256 records of 16 KiB.
constexpr std::size_t kGroupRecords = 256;

struct Entry {
    std::int32_t directory = 0;
    std::int32_t record = 0;
    std::vector<std::int32_t> words;
};

std::string FileNameOf(std::int32_t unit) {
    const auto it = Kernel().fileNames.find(unit);
    return it == Kernel().fileNames.end() ? std::string(" ") : it->second;
}

// Current header words of the model file on the unit.
bool ModelHeader(std::int32_t unit, std::vector<std::int32_t>& header) {
    header.assign(kHeaderWords, 0);
    std::int32_t st = 0;
    ReadFileWords(unit, 1, header, st);
    return st == 0;
}

std::int32_t LastRecord(std::int32_t unit) {
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == unit) return SlotWord(kLSTRC, s);
    }
    std::vector<std::int32_t> header;
    if (!ModelHeader(unit, header)) return 0;
    return header[kHeaderWords - 1];
}

bool OtherOpenDirectory(std::int32_t unit, std::int32_t slot) {
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (s != slot && SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == unit) return true;
    }
    return false;
}

SlotGuard& SlotGuardOf(std::int32_t slot) {
    auto& guards = Kernel().slotGuards;
    if (guards.size() <= static_cast<std::size_t>(slot)) guards.resize(static_cast<std::size_t>(slot) + 1);
    return guards[static_cast<std::size_t>(slot)];
}

BeforeImageFile* GuardOf(std::int32_t unit) {
    auto it = Kernel().guards.find(unit);
    return it == Kernel().guards.end() ? nullptr : &it->second;
}

// Reads a companion file: its header (without its check) and all whole entries whose checks hold.
// False for a file that is not a companion or whose head fails its check.
bool ReadCompanion(const std::string& path, std::vector<std::int32_t>& head, std::vector<Entry>& entries) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    head.assign(kCompanionHeader + 1, 0);
    bool ok = std::fread(head.data(), sizeof(std::int32_t), kCompanionHeader, f) == kCompanionHeader &&
              head[0] == kCompanionMagic && (head[1] == kCompanionLayout || head[1] == kUncheckedLayout);
    const bool checked = ok && head[1] == kCompanionLayout;
    if (checked) {
        ok = std::fread(&head[kCompanionHeader], sizeof(std::int32_t), 1, f) == 1 &&
             head[kCompanionHeader] == CheckOf(std::span(head).first(kCompanionHeader));
    }
    head.resize(kCompanionHeader);
    entries.clear();
    std::vector<std::int32_t> words(checked ? kEntryWordsOnFile : kEntryWordsOnFile - 1);
    while (ok) {
        // An entry cut short, or one whose check fails, was never made durable: its record was never
        // written over, and no entry after it was made durable either.
        if (std::fread(words.data(), sizeof(std::int32_t), words.size(), f) != words.size()) break;
        if (checked && words.back() != CheckOf(std::span(words).first(kEntryWordsOnFile - 1))) break;
        Entry e;
        e.directory = words[0];
        e.record = words[1];
        e.words.assign(words.begin() + kEntryKey, words.begin() + kEntryKey + kPageWords);
        entries.push_back(std::move(e));
    }
    std::fclose(f);
    return ok;
}

void AppendEntry(std::vector<std::int32_t>& words, const Entry& e) {
    const std::size_t at = words.size();
    words.push_back(e.directory);
    words.push_back(e.record);
    words.insert(words.end(), e.words.begin(), e.words.end());
    words.push_back(0);
    Seal(std::span(words).subspan(at));
}

std::span<const std::byte> Bytes(const std::vector<std::int32_t>& words) { return std::as_bytes(std::span(words)); }

std::vector<std::int32_t> CompanionHead(const BeforeImageFile& g) {
    std::vector<std::int32_t> head = {kCompanionMagic, kCompanionLayout, g.cleanRecords};
    head.insert(head.end(), g.cleanHeader.begin(), g.cleanHeader.end());
    head.resize(kCompanionHeader + 1, 0);
    Seal(head);
    return head;
}

// Adds entries laid out as in the companion file to it, made first with its head when it is not
// on disk. The entries are durable when this returns 0 (and `entries` is emptied); after a failure
// they are kept for another try.
std::int32_t AddEntryWords(BeforeImageFile& g, std::vector<std::int32_t>& entries) {
    int st = 0;
    if (!g.exists) {
        // A new companion appears whole (written beside and renamed), so that a killed run never
        // leaves one without its head.
        std::vector<std::int32_t> words = CompanionHead(g);
        words.insert(words.end(), entries.begin(), entries.end());
        st = g.companion.Replace(g.path, Bytes(words));
    } else {
        st = g.companion.Append(g.path, Bytes(entries));
    }
    if (st != 0) {
        ReportFileFailure("write to", g.path);
        return st;
    }
    g.exists = true;
    entries.clear();
    return 0;
}

// Adds entries to the companion file; they are durable when this returns 0.
std::int32_t AddEntries(BeforeImageFile& g, const std::vector<Entry>& fresh) {
    std::vector<std::int32_t> words;
    for (const Entry& e : fresh) AppendEntry(words, e);
    const std::int32_t st = AddEntryWords(g, words);
    if (st != 0) return st;
    for (const Entry& e : fresh) g.imaged.insert(e.record);
    return 0;
}

// The images of the group made durable, then the records held back written. After a failure the
// records not written stay held (their images, when already durable, are not added again).
std::int32_t FlushGroup(BeforeImageFile& g, std::int32_t unit) {
    if (g.pendingWrites.empty()) return 0;
    if (!g.pendingImages.empty()) {
        if (const std::int32_t st = AddEntryWords(g, g.pendingImages); st != 0) return st;
    }
    // Records that follow one another on file are written with one write (kFlushRun at most).
    constexpr std::size_t kFlushRun = 64;
    std::array<std::span<const std::byte>, kFlushRun> run;
    auto it = g.pendingWrites.begin();
    while (it != g.pendingWrites.end()) {
        // An empty content: the caller writes the record once its image is durable.
        if (it->second.empty()) {
            g.imaged.insert(it->first);
            it = g.pendingWrites.erase(it);
            continue;
        }
        const std::int32_t first = it->first;
        std::size_t n = 0;
        auto end = it;
        while (end != g.pendingWrites.end() && n < kFlushRun && end->first == first + static_cast<std::int32_t>(n) &&
               end->second.size() == static_cast<std::size_t>(kPageWords)) {
            run[n++] = std::as_bytes(std::span(end->second));
            ++end;
        }
        // A record held shorter than a page goes alone, padded as any write pads it.
        const std::int32_t st = n > 0 ? support::UnitWriteDirectGather(unit, first, std::span(run.data(), n))
                                      : support::UnitWriteDirect(unit, first, std::as_bytes(std::span(it->second)));
        if (st != 0) {
            ReportFileFailure("write to", FileNameOf(unit));
            return st;
        }
        if (n == 0) end = std::next(it);
        for (auto w = it; w != end; ++w) g.imaged.insert(w->first);
        it = g.pendingWrites.erase(it, end);
    }
    return 0;
}

// The records held back and their images are forgotten: the file still holds the records as
// the last completed step left them.
void DropGroup(BeforeImageFile& g) {
    g.pendingImages.clear();
    g.pendingWrites.clear();
}

// Collects the image of record r (old content read from the file) for the group. The companion
// is made (its head alone) with the first image of a step, so that a run killed before the group
// is durable is still put back to the length of its last completed step. Returns 0, the status of
// a failed write or the read error.
// `content`, when given, is the record's old content already read.
std::int32_t CollectImage(BeforeImageFile& g, std::int32_t unit, std::int32_t directory, std::int32_t r,
                          std::span<const std::int32_t> content = {}) {
    if (!g.exists) {
        std::vector<std::int32_t> none;
        if (const std::int32_t st = AddEntryWords(g, none); st != 0) return st;
    }
    const std::size_t at = g.pendingImages.size();
    g.pendingImages.resize(at + kEntryWordsOnFile);
    g.pendingImages[at] = r <= g.headerRecords ? 0 : directory;
    g.pendingImages[at + 1] = r;
    const std::span<std::int32_t> words(g.pendingImages.data() + at + kEntryKey, static_cast<std::size_t>(kPageWords));
    if (content.size() == words.size()) {
        std::copy(content.begin(), content.end(), words.begin());
    } else if (support::UnitReadDirect(unit, r, std::as_writable_bytes(words)) != 0) {
        g.pendingImages.resize(at);
        ReportFileFailure("read from", FileNameOf(unit));
        return support::IoStatus::kReadError;
    }
    Seal(std::span(g.pendingImages).subspan(at, kEntryWordsOnFile));
    g.pendingWrites.try_emplace(r);
    return 0;
}

// Rewrites the companion file with `entries` only (removed when there are none).
std::int32_t Rewrite(BeforeImageFile& g, const std::vector<Entry>& entries) {
    int st = 0;
    if (entries.empty()) {
        st = g.companion.Remove(g.path);
        if (st == 0) g.exists = false;
    } else {
        std::vector<std::int32_t> words = CompanionHead(g);
        for (const Entry& e : entries) AppendEntry(words, e);
        st = g.companion.Replace(g.path, Bytes(words));
    }
    if (st != 0) ReportFileFailure("write to", g.path);
    g.imaged.clear();
    for (const Entry& e : entries) g.imaged.insert(e.record);
    return st;
}

// Writes the first image of each record back into the model file.
std::int32_t ApplyEntries(std::int32_t unit, const std::vector<Entry>& entries) {
    std::set<std::int32_t> done;
    for (const Entry& e : entries) {
        if (!done.insert(e.record).second) continue;
        const int st = support::UnitWriteDirect(unit, e.record, std::as_bytes(std::span(e.words)));
        if (st != 0) {
            ReportFileFailure("write to", FileNameOf(unit));
            return st;
        }
    }
    return 0;
}

std::int32_t CutAndSync(std::int32_t unit, std::int32_t records) {
    if (records > 0 && FileRecordCount(unit) > records && !TruncateFile(unit, records)) {
        ReportFileFailure("cut", FileNameOf(unit));
        return support::IoStatus::kWriteError;
    }
    const int st = support::UnitSync(unit);
    if (st != 0) ReportFileFailure("write to", FileNameOf(unit));
    return st;
}

// The header the open of the file writes, with the first write of the run: the file is made
// durable with it, as a completed step of its own.
// In a save group (the open of a model) it is one of the group's writes instead, covered by an
// image of record 1 like the others.
std::int32_t WriteOpenHeader(BeforeImageFile& g, std::int32_t unit) {
    if (!g.openPending) return 0;
    std::vector<std::int32_t> record(kPageWords, 0);
    int st = support::UnitReadDirect(unit, 1, std::as_writable_bytes(std::span(record)));
    if (st == 0 && g.group && !g.imaged.contains(1)) {
        Entry e;
        e.record = 1;
        e.words = record;
        st = AddEntries(g, {e});
        if (st != 0) return st;
    }
    if (st == 0) {
        std::copy(g.openHeader.begin(), g.openHeader.end(), record.begin());
        st = support::UnitWriteDirect(unit, 1, std::as_bytes(std::span(record)));
    }
    if (st == 0 && !g.group) st = support::UnitSync(unit);
    if (st != 0) {
        ReportFileFailure("write to", FileNameOf(unit));
        return st;
    }
    g.openPending = false;
    if (!g.group) g.cleanHeader = g.openHeader;
    return 0;
}

void ReportUnused(std::string_view fileName, std::string_view path) {
    support::MSGPUT("%DS--------INFO:   Before-image file does not match the DATABASE file");
    support::MSGUSE(0);
    support::MSGPUT(std::string(18, ' ') + std::string(path));
    support::MSGUSE(0);
    support::MSGPUT(std::string(18, ' ') + "was left unused for " + std::string(fileName));
    support::MSGUSE(0);
}

void StartGuard(std::int32_t unit, BeforeImageFile& g) {
    const auto it = Kernel().fileNames.find(unit);
    if (g.path.empty() && it != Kernel().fileNames.end()) {
        g.path = it->second + ".BIM";
        std::error_code ec;
        // A companion that was left unused stays as it is; this run keeps its images apart.
        if (std::filesystem::exists(g.path, ec)) g.path = it->second + ".BIM1";
    }
    g.imaged.clear();
    g.exists = false;
    g.group = false;
}
}  // namespace

void ReportFileFailure(std::string_view action, std::string_view fileName) {
    const int error = support::UnitLastError();
    const std::string lines[] = {
        "%DS--------ERROR:  Failed to " + std::string(action) + " " + std::string(support::TrimBlankRight(fileName)),
        std::string(18, ' ') + (error != 0 ? std::strerror(error) : "Input/output error"),
    };
    if (!NoteWriteFailure(true)) return;
    for (const std::string& line : lines) support::MSGPUT(line);
    support::MSGUSE(2);
}

bool NoteWriteFailure(bool firstLine) {
    DatabaseKernel& k = Kernel();
    ++k.writeFailures;
    if (!k.watchingWrites) return true;
    // In a watch only the first failure is told: its file and reason, and the database's line.
    if (firstLine || k.writeReports == 0) ++k.writeReports;
    return k.writeReports == 1;
}

std::int32_t WriteFailureCount() { return Kernel().writeFailures; }

void WatchWriteFailures(bool on) {
    DatabaseKernel& k = Kernel();
    k.watchingWrites = on;
    k.writeReports = 0;
}

void GuardFileOpened(std::int32_t unit) {
    BeforeImageFile& g = Kernel().guards[unit];
    if (const auto it = Kernel().fileNames.find(unit); it != Kernel().fileNames.end()) RemoveUnfinished(it->second);
    StartGuard(unit, g);
    ModelHeader(unit, g.cleanHeader);
    g.cleanRecords = g.cleanHeader[kHeaderWords - 1];
    g.headerRecords = static_cast<std::int32_t>((23LL * g.cleanHeader[26] + 27) / kPageWords + 1);
    g.openPending = false;
}

void GuardFileOpenedOld(std::int32_t unit, std::span<const std::int32_t> header) {
    BeforeImageFile& g = Kernel().guards[unit];
    StartGuard(unit, g);
    g.openHeader.assign(header.begin(), header.end());
    ModelHeader(unit, g.cleanHeader);
    g.cleanRecords = g.openHeader[kHeaderWords - 1];
    g.headerRecords = static_cast<std::int32_t>((23LL * g.cleanHeader[26] + 27) / kPageWords + 1);
    g.openPending = true;
}

std::int32_t GuardRecordWrite(std::int32_t unit, std::int32_t record, std::span<const std::int32_t> words, bool& held) {
    held = false;
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return 0;
    if (const std::int32_t st = WriteOpenHeader(*g, unit); st != 0) return st;
    if (record > g->cleanRecords || g->imaged.contains(record)) return 0;
    auto it = g->pendingWrites.find(record);
    if (it == g->pendingWrites.end()) {
        // A record that already holds these words is left as it is: its write would change
        // nothing, so it needs no image (a save writes every page changed since the directory
        // was opened, also those the last save wrote).
        // The read fills the whole record (zeros past the end of the file): nothing to clear first.
        std::vector<std::int32_t>& old = g->scratch;
        old.resize(static_cast<std::size_t>(kPageWords));
        if (support::UnitReadDirect(unit, record, std::as_writable_bytes(std::span(old))) != 0) {
            ReportFileFailure("read from", FileNameOf(unit));
            return support::IoStatus::kReadError;
        }
        const std::size_t n = std::min(words.size(), old.size());
        if (std::equal(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(n), old.begin()) &&
            std::all_of(old.begin() + static_cast<std::ptrdiff_t>(n), old.end(),
                        [](std::int32_t w) { return w == 0; })) {
            held = true;
            return 0;
        }
        const std::int32_t slot = Word(kCCDIR);
        const std::int32_t directory = slot >= 1 && SlotWord(kUNDIR, slot) == unit ? SlotWord(kIDDIR, slot) : 0;
        if (const std::int32_t st = CollectImage(*g, unit, directory, record, old); st != 0) return st;
        it = g->pendingWrites.find(record);
    }
    // Held as the file would hold it: a short write pads the record with zeros.
    const std::size_t n = std::min(words.size(), static_cast<std::size_t>(kPageWords));
    it->second.resize(static_cast<std::size_t>(kPageWords));
    std::copy_n(words.begin(), n, it->second.begin());
    std::fill(it->second.begin() + static_cast<std::ptrdiff_t>(n), it->second.end(), 0);
    held = true;
    return g->pendingWrites.size() >= kGroupRecords ? FlushGroup(*g, unit) : 0;
}

bool GuardHeldRecord(std::int32_t unit, std::int32_t record, std::span<std::int32_t> words) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr || g->pendingWrites.empty()) return false;
    const auto it = g->pendingWrites.find(record);
    if (it == g->pendingWrites.end() || it->second.empty()) return false;
    std::copy_n(it->second.begin(), std::min(words.size(), it->second.size()), words.begin());
    return true;
}

std::int32_t GuardFlush(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    return g == nullptr ? 0 : FlushGroup(*g, unit);
}

std::int32_t GuardCleanPoint(std::int32_t slot) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    SlotGuard& sg = SlotGuardOf(slot);
    sg.unsaved = false;
    BeforeImageFile* g = unit > 0 ? GuardOf(unit) : nullptr;
    if (g == nullptr) return 0;
    if (g->group) {
        sg.pending = true;
        return 0;
    }
    sg.pending = false;
    return GuardCommit(unit);
}

bool GuardBeforeWrite(std::int32_t slot, std::int32_t firstRecord, std::int32_t count) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    BeforeImageFile* g = unit > 0 ? GuardOf(unit) : nullptr;
    if (g == nullptr) return true;
    if (WriteOpenHeader(*g, unit) != 0) return false;
    SlotGuardOf(slot).unsaved = true;
    // The images join the group; the record writes that follow find them collected.
    for (std::int32_t r = firstRecord; r < firstRecord + count; ++r) {
        if (r > g->cleanRecords || g->imaged.contains(r) || g->pendingWrites.contains(r)) continue;
        if (CollectImage(*g, unit, SlotWord(kIDDIR, slot), r) != 0) return false;
    }
    return g->pendingWrites.size() < kGroupRecords || FlushGroup(*g, unit) == 0;
}

std::int32_t GuardCommit(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr || g->openPending) return 0;  // nothing written since the open
    std::int32_t st = FlushGroup(*g, unit);
    if (st != 0) return st;
    st = support::UnitSync(unit);
    if (st != 0) {
        ReportFileFailure("write to", FileNameOf(unit));
        return st;
    }
    // The directories whose records on file are not of this step keep their images.
    std::set<std::int32_t> keep;
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) == 0 || SlotWord(kUNDIR, s) != unit) continue;
        const SlotGuard& sg = SlotGuardOf(s);
        if (sg.unsaved || sg.pending) keep.insert(SlotWord(kIDDIR, s));
    }
    std::vector<Entry> kept;
    if (g->exists && !keep.empty()) {
        std::vector<std::int32_t> head;
        std::vector<Entry> entries;
        ReadCompanion(g->path, head, entries);
        for (Entry& e : entries)
            if (e.directory != 0 && keep.contains(e.directory)) kept.push_back(std::move(e));
    }
    ModelHeader(unit, g->cleanHeader);
    g->cleanRecords = LastRecord(unit);
    if (g->exists) return Rewrite(*g, kept);
    g->imaged.clear();
    return 0;
}

bool GuardPlainWrite(std::int32_t unit, std::int32_t record, std::int32_t& status) {
    status = 0;
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return true;
    status = WriteOpenHeader(*g, unit);
    if (status != 0) return false;
    // As GuardRecordWrite decides: a record after the last completed step, or one whose image is
    // durable already, is written as it is.
    return record > g->cleanRecords || g->imaged.contains(record);
}

std::int32_t GuardClaim(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    return g == nullptr ? 0 : WriteOpenHeader(*g, unit);
}

std::int32_t GuardCleanRecords(std::int32_t unit) {
    const BeforeImageFile* g = GuardOf(unit);
    return g == nullptr ? 0 : g->cleanRecords;
}

bool GuardWritten(std::int32_t unit) {
    const BeforeImageFile* g = GuardOf(unit);
    return g == nullptr || !g->openPending;
}

void BeginSaveGroup(std::int32_t dbuni) {
    BeforeImageFile* g = GuardOf(dbuni);
    if (g == nullptr) return;
    g->group = true;
    g->stepRecords = LastRecord(dbuni);
}

std::int32_t GuardStepRecords(std::int32_t unit) {
    const BeforeImageFile* g = GuardOf(unit);
    return g == nullptr || !g->group ? 0 : g->stepRecords;
}

void EndSaveGroup(std::int32_t dbuni, bool completed, std::int32_t& istat) {
    istat = 0;
    BeforeImageFile* g = GuardOf(dbuni);
    if (g == nullptr || !g->group) return;
    g->group = false;
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) == 0 || SlotWord(kUNDIR, s) != dbuni) continue;
        SlotGuard& sg = SlotGuardOf(s);
        // A directory saved in a group given up has records on file of no completed step.
        if (!completed && sg.pending) sg.unsaved = true;
        sg.pending = false;
    }
    if (!completed) return;
    const std::int32_t st = GuardCommit(dbuni);
    if (st != 0) {
        const std::int32_t v[1] = {st};
        DSERRO(-14, "DSDBFS", v, FileNameOf(dbuni));
        istat = -14;
    }
}

bool GuardAnyGroup() {
    for (const auto& [unit, g] : Kernel().guards)
        if (g.group) return true;
    return false;
}

void GuardRestoreSlot(std::int32_t slot) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    SlotGuard& sg = SlotGuardOf(slot);
    sg = SlotGuard{};
    BeforeImageFile* g = unit > 0 ? GuardOf(unit) : nullptr;
    if (g == nullptr) return;
    // The group first joins the file, so that every image of the slot is found there.
    FlushGroup(*g, unit);
    if (g->exists) {
        std::vector<std::int32_t> head;
        std::vector<Entry> entries;
        ReadCompanion(g->path, head, entries);
        std::vector<Entry> taken, kept;
        const std::int32_t directory = SlotWord(kIDDIR, slot);
        for (Entry& e : entries) (e.directory == directory ? taken : kept).push_back(std::move(e));
        if (!taken.empty() && ApplyEntries(unit, taken) == 0) Rewrite(*g, kept);
    }
    if (!OtherOpenDirectory(unit, slot) && LastRecord(unit) > g->cleanRecords) {
        // Records taken since the clean point are given back to the file.
        TruncateFile(unit, g->cleanRecords);
        SetSlotWord(kLSTRC, slot, g->cleanRecords);
    }
}

void GuardDropSlot(std::int32_t slot) { SlotGuardOf(slot) = SlotGuard{}; }

std::int32_t GuardFileClosed(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return 0;
    g->group = false;
    std::int32_t st = GuardCommit(unit);
    if (st == 0 && g->exists) {
        st = g->companion.Remove(g->path);
        if (st != 0) ReportFileFailure("remove", g->path);
    }
    if (st != 0) return st;
    Kernel().guards.erase(unit);
    return 0;
}

void GuardRestoreUnit(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return;
    DropGroup(*g);
    if (!g->openPending) {
        std::vector<std::int32_t> head;
        std::vector<Entry> entries;
        if (g->exists) ReadCompanion(g->path, head, entries);
        if (ApplyEntries(unit, entries) == 0 && CutAndSync(unit, g->cleanRecords) == 0 && g->exists)
            g->companion.Remove(g->path);
    }
    Kernel().guards.erase(unit);
}

namespace {
// Whether the companion file at `path` belongs to the file on the unit (see GuardInspectOnOpen).
bool Belongs(const std::string& path, std::int32_t unit, std::vector<std::int32_t>& header, std::int32_t& records) {
    std::vector<std::int32_t> head;
    std::vector<Entry> entries;
    bool matches = ReadCompanion(path, head, entries) && head[2] >= 1;
    if (matches) {
        // The header of the last completed step is the first image of record 1, or record 1
        // itself when the run never wrote it.
        std::vector<std::int32_t> current;
        const auto first = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.record == 1; });
        if (first != entries.end()) {
            current.assign(first->words.begin(), first->words.begin() + kHeaderWords);
        } else {
            matches = ModelHeader(unit, current);
        }
        matches = matches && std::equal(current.begin(), current.end(), head.begin() + 3);
    }
    if (!matches) return false;
    header.assign(head.begin() + 3, head.begin() + 3 + kHeaderWords);
    records = head[2];
    return true;
}

std::string& RecoveryPath() { return Kernel().recoveryPath; }
}  // namespace

void RemoveUnfinished(const std::string& name) {
    // A companion written beside its name and never renamed over it (a run killed in between) was
    // never in use: the file's lock is this run's, so no other run is writing it.
    for (const char* suffix : {".BIM.new", ".BIM1.new"}) {
        std::error_code ec;
        if (std::filesystem::exists(name + suffix, ec)) static_cast<void>(support::FileRemoveSynced(name + suffix));
    }
}

bool GuardInspectOnOpen(std::string_view fileName, std::int32_t unit, std::vector<std::int32_t>& header,
                        std::int32_t& records) {
    const std::string name(support::TrimBlankRight(fileName));
    RemoveUnfinished(name);
    RecoveryPath().clear();
    // A run that found an unused ".BIM" kept its images in ".BIM1".
    for (const char* suffix : {".BIM", ".BIM1"}) {
        const std::string path = name + suffix;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        if (Belongs(path, unit, header, records)) {
            RecoveryPath() = path;
            return true;
        }
        ReportUnused(name, path);
    }
    return false;
}

std::int32_t GuardRecoverOnOpen(std::int32_t unit, std::string_view /*fileName*/) {
    const std::string path = RecoveryPath();
    RecoveryPath().clear();
    if (path.empty()) return 0;
    std::vector<std::int32_t> head;
    std::vector<Entry> entries;
    if (!ReadCompanion(path, head, entries)) return 0;
    std::int32_t st = ApplyEntries(unit, entries);
    if (st == 0) st = CutAndSync(unit, head[2]);
    if (st == 0) {
        st = support::FileRemoveSynced(path);
        if (st != 0) ReportFileFailure("remove", path);
    }
    return st;
}

}  // namespace kalbro::database
