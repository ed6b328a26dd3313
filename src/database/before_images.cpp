// Before-image file of a database file: keeps a model file as it was at its directories' last
// clean point (creation, open or save of a directory) while pages are evicted in between.
//
// Before an evicted page is written over a file record that its directory already had at its
// clean point, the record's old content is copied to the companion file "<file>.BIM". A save of
// the directory drops its images; a release without saving, a fatal internal error and the next
// open after a killed run put them back and cut the file to its clean length; a clean close of the
// file removes the companion file.
//
// Companion layout (32-bit little-endian words): -24680, 1, clean length of the model file in
// records, the 28 header words of the model file at the clean point; then entries of
// (directory number, record number, the record's 4096 words).
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "database/database_kernel.h"
#include "support/fixed_text.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::database {

namespace {
constexpr std::int32_t kCompanionMagic = -24680;
constexpr std::size_t kCompanionHeader = 3 + kHeaderWords;
constexpr std::size_t kEntryLength = 2 + kPageWords;

struct Entry {
    std::int32_t directory = 0;
    std::int32_t record = 0;
    std::vector<std::int32_t> words;
};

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

bool WriteWords(std::FILE* f, std::span<const std::int32_t> words) {
    return std::fwrite(words.data(), sizeof(std::int32_t), words.size(), f) == words.size();
}

bool SyncClose(std::FILE* f) {
    bool ok = std::fflush(f) == 0;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

// Reads a companion file: its header and all complete entries.
bool ReadCompanion(const std::string& path, std::vector<std::int32_t>& head, std::vector<Entry>& entries) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    head.assign(kCompanionHeader, 0);
    bool ok = std::fread(head.data(), sizeof(std::int32_t), head.size(), f) == head.size() &&
              head[0] == kCompanionMagic && head[1] == 1;
    entries.clear();
    while (ok) {
        Entry e;
        std::array<std::int32_t, 2> key{};
        if (std::fread(key.data(), sizeof(std::int32_t), 2, f) != 2) break;
        e.directory = key[0];
        e.record = key[1];
        e.words.assign(kPageWords, 0);
        if (std::fread(e.words.data(), sizeof(std::int32_t), kPageWords, f) != static_cast<std::size_t>(kPageWords)) {
            break;  // an entry cut short by a killed run was never used: its record is unchanged
        }
        entries.push_back(std::move(e));
    }
    std::fclose(f);
    return ok;
}

bool WriteCompanion(const std::string& path, std::span<const std::int32_t> head, const std::vector<Entry>& entries) {
    const std::string temporary = path + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = WriteWords(f, head);
    for (const Entry& e : entries) {
        const std::int32_t key[2] = {e.directory, e.record};
        ok = ok && WriteWords(f, key) && WriteWords(f, e.words);
    }
    ok = SyncClose(f) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

void RemoveCompanion(BeforeImageFile& g) {
    std::error_code ec;
    if (!g.path.empty()) std::filesystem::remove(g.path, ec);
    g.exists = false;
}

std::vector<std::int32_t> CompanionHead(const BeforeImageFile& g) {
    std::vector<std::int32_t> head = {kCompanionMagic, 1, g.cleanRecords};
    head.insert(head.end(), g.cleanHeader.begin(), g.cleanHeader.end());
    head.resize(kCompanionHeader, 0);
    return head;
}

// Writes the images back into the model file and cuts the file to the clean length.
void ApplyEntries(std::int32_t unit, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        std::vector<std::int32_t> words = e.words;
        std::int32_t st = 0;
        DSIORW('W', unit, e.record, words, kPageWords, st);
    }
}

// Keeps the entries not of `directory` (all entries are dropped for directory 0).
void RewriteWithout(BeforeImageFile& g, std::int32_t directory, std::vector<Entry>* taken) {
    if (!g.exists) return;
    std::vector<std::int32_t> head;
    std::vector<Entry> entries;
    ReadCompanion(g.path, head, entries);
    std::vector<Entry> kept;
    for (Entry& e : entries) {
        if (directory == 0 || e.directory == directory) {
            if (taken != nullptr) taken->push_back(std::move(e));
        } else {
            kept.push_back(std::move(e));
        }
    }
    if (kept.empty()) {
        RemoveCompanion(g);
    } else {
        WriteCompanion(g.path, CompanionHead(g), kept);
    }
}

BeforeImageFile* GuardOf(std::int32_t unit) {
    auto it = Kernel().guards.find(unit);
    return it == Kernel().guards.end() ? nullptr : &it->second;
}

SlotGuard& SlotGuardOf(std::int32_t slot) {
    auto& guards = Kernel().slotGuards;
    if (guards.size() <= static_cast<std::size_t>(slot)) guards.resize(static_cast<std::size_t>(slot) + 1);
    return guards[static_cast<std::size_t>(slot)];
}

void ReportUnused(std::string_view fileName, std::string_view path) {
    support::MSGPUT("%DS--------INFO:   Before-image file does not match the DATABASE file");
    support::MSGUSE(0);
    support::MSGPUT(std::string(18, ' ') + std::string(path));
    support::MSGUSE(0);
    support::MSGPUT(std::string(18, ' ') + "was left unused for " + std::string(fileName));
    support::MSGUSE(0);
}
}  // namespace

void GuardFileOpened(std::int32_t unit) {
    BeforeImageFile& g = Kernel().guards[unit];
    const auto it = Kernel().fileNames.find(unit);
    if (g.path.empty() && it != Kernel().fileNames.end()) {
        g.path = it->second + ".BIM";
        std::error_code ec;
        // A companion that was left unused stays as it is; this run keeps its images apart.
        if (std::filesystem::exists(g.path, ec)) g.path = it->second + ".BIM1";
    }
    ModelHeader(unit, g.cleanHeader);
    g.cleanRecords = g.cleanHeader[kHeaderWords - 1];
}

void GuardCleanPoint(std::int32_t slot) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    SlotGuard& sg = SlotGuardOf(slot);
    sg.imaged.clear();
    if (unit <= 0) return;
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return;
    sg.cleanRecords = SlotWord(kLSTRC, slot);
    ModelHeader(unit, g->cleanHeader);
    g->cleanRecords = LastRecord(unit);
    RewriteWithout(*g, SlotWord(kIDDIR, slot), nullptr);
}

bool GuardBeforeWrite(std::int32_t slot, std::int32_t firstRecord, std::int32_t count) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    BeforeImageFile* g = GuardOf(unit);
    if (unit <= 0 || g == nullptr) return true;
    SlotGuard& sg = SlotGuardOf(slot);
    std::vector<Entry> fresh;
    for (std::int32_t r = firstRecord; r < firstRecord + count; ++r) {
        if (r > sg.cleanRecords || sg.imaged.contains(r)) continue;
        Entry e;
        e.directory = SlotWord(kIDDIR, slot);
        e.record = r;
        e.words.assign(kPageWords, 0);
        std::int32_t st = 0;
        DSIORW('R', unit, r, e.words, kPageWords, st);
        if (st != 0) return false;
        fresh.push_back(std::move(e));
    }
    if (fresh.empty()) return true;
    std::FILE* f = std::fopen(g->path.c_str(), g->exists ? "ab" : "wb");
    if (f == nullptr) return false;
    bool ok = true;
    if (!g->exists) ok = WriteWords(f, CompanionHead(*g));
    for (const Entry& e : fresh) {
        const std::int32_t key[2] = {e.directory, e.record};
        ok = ok && WriteWords(f, key) && WriteWords(f, e.words);
    }
    ok = SyncClose(f) && ok;
    if (!ok) return false;
    g->exists = true;
    for (const Entry& e : fresh) sg.imaged.insert(e.record);
    return true;
}

void GuardRestoreSlot(std::int32_t slot) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    SlotGuard& sg = SlotGuardOf(slot);
    sg.imaged.clear();
    BeforeImageFile* g = GuardOf(unit);
    if (unit <= 0 || g == nullptr) return;
    std::vector<Entry> taken;
    RewriteWithout(*g, SlotWord(kIDDIR, slot), &taken);
    ApplyEntries(unit, taken);
    if (!OtherOpenDirectory(unit, slot) && LastRecord(unit) > g->cleanRecords) {
        // Records taken since the clean point are given back to the file.
        TruncateFile(unit, g->cleanRecords);
        SetSlotWord(kLSTRC, slot, g->cleanRecords);
    }
}

void GuardDropSlot(std::int32_t slot) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    SlotGuardOf(slot).imaged.clear();
    BeforeImageFile* g = GuardOf(unit);
    if (unit <= 0 || g == nullptr) return;
    RewriteWithout(*g, SlotWord(kIDDIR, slot), nullptr);
}

void GuardFileClosed(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return;
    RemoveCompanion(*g);
    Kernel().guards.erase(unit);
}

void GuardRestoreUnit(std::int32_t unit) {
    BeforeImageFile* g = GuardOf(unit);
    if (g == nullptr) return;
    std::vector<Entry> taken;
    RewriteWithout(*g, 0, &taken);
    ApplyEntries(unit, taken);
    std::int32_t records = FileRecordCount(unit);
    if (records > g->cleanRecords && g->cleanRecords > 0) TruncateFile(unit, g->cleanRecords);
    RemoveCompanion(*g);
}

void GuardRecoverOnOpen(std::int32_t unit, std::string_view fileName) {
    const std::string name(support::TrimBlankRight(fileName));
    const std::string path = name + ".BIM";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::vector<std::int32_t> head;
    std::vector<Entry> entries;
    std::vector<std::int32_t> header;
    const bool readable = ReadCompanion(path, head, entries);
    const bool matches = readable && ModelHeader(unit, header) &&
                         std::equal(header.begin(), header.end(), head.begin() + 3) && head[2] >= 1;
    if (!matches) {
        ReportUnused(name, path);
        return;
    }
    ApplyEntries(unit, entries);
    if (FileRecordCount(unit) > head[2]) TruncateFile(unit, head[2]);
    std::filesystem::remove(path, ec);
}

}  // namespace kalbro::database
