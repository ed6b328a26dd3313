// Directory control: the current directory, the lookup of open directories in the slot table,
// the directory entries on file, saving and releasing a directory (DSDIRS) and the
// current-directory helpers GETDIR / SETDIR of the model database.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "database/database_kernel.h"

namespace kalbro::database {

namespace {
std::string FileNameOf(std::int32_t unit) {
    const auto it = Kernel().fileNames.find(unit);
    return it == Kernel().fileNames.end() ? std::string(" ") : it->second;
}
}  // namespace

void DSICUR(std::int32_t slot) {
    if (slot < 1) {
        SetWord(kCCDIR, 0);
        for (std::int32_t w = kOFDCT; w <= kOFCMA; ++w) SetWord(w, kUndefined);
        return;
    }
    const std::int32_t e = SlotWord(kCMDIR, slot);
    const std::int32_t mxtab = Word(e);
    const std::int32_t mxfld = Word(static_cast<std::int64_t>(e) + 1);
    const std::int32_t szpav = (SlotWord(kSLMSDIR, slot) - 1) / kPageWords + 1;
    SetWord(kCCDIR, slot);
    SetWord(kOFDCT, e);
    SetWord(kOFTAB, e + 1);
    SetWord(kOFFLD, e + 29 * mxtab - 1);
    SetWord(kOFRCA, Word(kOFFLD) + 31 * mxfld + 21);
    SetWord(kOFDBA, Word(kOFRCA) + 10 * mxtab + 10);
    SetWord(kOFCMA, Word(kOFDBA) + szpav);
}

void DSIDEN(std::int32_t operation, std::int32_t unit, std::int32_t directory, std::span<char> text,
            std::int32_t& dbdir, std::int32_t& szddt, std::int32_t& msdir, std::int32_t& status) {
    std::array<std::int32_t, kHeaderWords> header{};
    ReadFileWords(unit, 1, header, status);
    if (status != 0) return;
    if (directory < 1 || directory > header[26]) {
        status = -62;
        return;
    }
    const std::int64_t first = kHeaderWords + static_cast<std::int64_t>(kEntryWords) * (directory - 1) + 1;
    std::array<std::int32_t, kEntryWords> entry{};
    if (operation == 1) {
        ReadFileWords(unit, first, entry, status);
        if (status != 0) return;
        dbdir = entry[0];
        szddt = entry[1];
        msdir = entry[2];
        DSUNPK(text, std::span<const std::int32_t>(entry).subspan(3), 20, static_cast<std::int32_t>(text.size()));
        return;
    }
    entry[0] = dbdir;
    entry[1] = szddt;
    entry[2] = msdir;
    DSPACK(std::span<std::int32_t>(entry).subspan(3), std::string_view(text.data(), text.size()), 20,
           static_cast<std::int32_t>(text.size()));
    WriteFileWords(unit, first, entry, status);
}

void DSIDRL(std::int32_t mode, std::int32_t unit, std::int32_t directory, std::int32_t& slot, std::int32_t& status) {
    status = 0;
    slot = 0;
    const std::int32_t mcdir = Word(kMCDIR);
    const std::int32_t nodir = Word(kNODIR);
    if (mode != 0 && nodir >= mcdir) {
        const std::int32_t v[3] = {unit, directory, mcdir};
        DSERRO(-64, "DSIDRL", v);
    }
    std::int32_t firstFree = 0;
    std::int32_t used = 0;
    for (std::int32_t s = 1; s <= mcdir && used < nodir; ++s) {
        if (SlotWord(kIDDIR, s) == 0) {
            if (firstFree == 0) firstFree = s;
            continue;
        }
        ++used;
        if (SlotWord(kUNDIR, s) == unit && SlotWord(kIDDIR, s) == directory) {
            if (mode == 0) {
                slot = s;
                return;
            }
            const std::int32_t v[2] = {unit, directory};
            DSERRO(-66, "DSIDRL", v);
        }
    }
    if (mode == 0) {
        const std::int32_t v[2] = {unit, directory};
        DSERRO(-67, "DSIDRL", v);
    }
    if (unit > 0) {
        std::array<char, 80> text{};
        std::int32_t dbdir = 0, szddt = 0, msdir = 0;
        DSIDEN(1, unit, directory, text, dbdir, szddt, msdir, status);
        if (status == -62) {
            std::array<std::int32_t, 1> mxdir{};
            std::int32_t st = 0;
            ReadFileWords(unit, 27, mxdir, st);
            const std::int32_t v[4] = {unit, directory, directory, mxdir[0]};
            DSERRO(-62, "DSIDRL", v);
        }
        if (status != 0) {
            const std::int32_t v[1] = {status == -3 ? -1 : status};
            DSERRO(-13, "DSIDRL", v, FileNameOf(unit));
            status = -13;
            return;
        }
        if (dbdir <= 0 && (mode == JOLDRW || mode == JOLDR)) {
            const std::int32_t v[2] = {unit, directory};
            DSERRO(-63, "DSIDRL", v);
        }
        if (dbdir > 0 && mode == JNEWRW) {
            const std::int32_t v[2] = {unit, directory};
            DSERRO(-61, "DSIDRL", v);
        }
    }
    slot = firstFree != 0 ? -firstFree : -(used + 1);
}

// Information about the run that starts at `page`: its virtual page, the pages of its area and
// whether any page of the run is changed. False when the area head does not describe the run.
bool RunArea(std::int32_t page, std::int32_t& virtualPage, std::int32_t& pages, bool& changed) {
    const std::int32_t slot = std::abs(PageVector(kALPAG, page));
    const std::int32_t mxpag = Word(kMXPAG);
    const std::int64_t start = static_cast<std::int64_t>(page) * kPageWords + 1;
    const std::int32_t head = Word(start);
    const std::int32_t length = Word(start + 4);
    std::int32_t runPages = 1;
    while (page + runPages < mxpag && PageVector(kTMPAG, page + runPages) < 0 &&
           std::abs(PageVector(kALPAG, page + runPages)) == slot) {
        ++runPages;
    }
    changed = false;
    for (std::int32_t i = 0; i < runPages; ++i) changed = changed || PageVector(kCDPAG, page + i) == -1;
    if (head == kUndefined || head == INT32_MIN || length < 6) return false;
    virtualPage = std::abs(head) / 32768;
    pages = (length - 1) / kPageWords + 1;
    return virtualPage < CurrentPageCount() && pages <= runPages && Word(MemoryPositionPosition(virtualPage)) == start;
}

void DSDIRS(std::int32_t& dbuni, std::int32_t& iddir, std::int32_t mode, std::int32_t& istat) {
    istat = 0;
    if (mode < 0 || mode == 4 || mode > 5) {
        const std::int32_t v[1] = {mode};
        DSERRO(-27, "DSDIRS", v);
    }
    if (dbuni < 0 || (dbuni == 0 && mode < 3)) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-28, "DSDIRS", v);
    }
    const std::int32_t previous = Word(kCCDIR);
    std::int32_t slot = 0;
    DSIDRL(0, dbuni, iddir, slot, istat);
    DSICUR(slot);
    dbuni = SlotWord(kUNDIR, slot);
    iddir = SlotWord(kIDDIR, slot);
    const bool save = mode <= 2;
    const bool close = mode != 2;
    const std::int32_t unit = dbuni;
    const std::int32_t mxpag = Word(kMXPAG);

    // The areas this save puts on file, or finds there: first frame and frames.
    std::vector<std::pair<std::int32_t, std::int32_t>> saved;
    // Changed areas that follow one another in memory and on file are written as one run. An
    // area of the run is let go (close) once the run is written: a failed write leaves every
    // area of its run in memory, as it leaves the failed area.
    struct {
        std::int32_t record = 0, pages = 0;
        std::int64_t position = 0;
        std::vector<std::int32_t> areas;  // virtual pages of the run
    } run;
    auto writeRun = [&]() {
        if (run.pages == 0) return true;
        DSIWRP(unit, kPageWords, run.record, run.pages, run.position, istat);
        if (istat != 0) {
            const std::int32_t v[1] = {istat};
            DSERRO(-14, "DSDIRS", v, FileNameOf(unit));
            DSICUR(previous);
            return false;
        }
        if (close)
            for (const std::int32_t v : run.areas) SetWord(MemoryPositionPosition(v), kUndefined);
        run.pages = 0;
        run.areas.clear();
        return true;
    };
    for (std::int32_t p = 0; p < mxpag; ++p) {
        if (PageVector(kALPAG, p) != slot || PageVector(kTMPAG, p) <= 0) continue;
        std::int32_t virtualPage = 0, pages = 0;
        bool changed = false;
        if (!RunArea(p, virtualPage, pages, changed)) {
            const std::int32_t v[2] = {Word(static_cast<std::int64_t>(p) * kPageWords + 1), p};
            DSERRO(-3, "DSDIRS", v);
        }
        if (save && changed) {
            const std::int32_t record = Word(FileRecordPosition(virtualPage));
            if (record < 1 || record > SlotWord(kLSTRC, slot) - pages + 1) {
                const std::int32_t v[2] = {Word(static_cast<std::int64_t>(p) * kPageWords + 1), record};
                DSERRO(-3, "DSDIRS", v);
            }
            saved.emplace_back(p, pages);
            // An area that the last save put on file and that nothing has marked changed since
            // holds its words there: the guarded write would find them and leave the records be.
            bool onFile = true;
            for (std::int32_t i = 0; i < pages && onFile; ++i)
                onFile = static_cast<std::size_t>(p + i) < Kernel().savedFrames.size() &&
                         Kernel().savedFrames[static_cast<std::size_t>(p + i)] != 0;
            if (onFile) {
#ifndef NDEBUG
                // A test build reads the records back: a change that was never marked shows here.
                std::vector<std::int32_t> held(static_cast<std::size_t>(kPageWords), 0);
                for (std::int32_t i = 0; i < pages; ++i) {
                    std::int32_t rs = 0;
                    DSIORW('R', unit, record + i, held, kPageWords, rs);
                    const auto frame = WordSpan(static_cast<std::int64_t>(p + i) * kPageWords + 1, kPageWords);
                    if (rs != 0 || !std::equal(held.begin(), held.end(), frame.begin())) {
                        const std::int32_t v[2] = {record + i, p + i};
                        DSERRO(-3, "DSDIRS", v);
                    }
                }
#endif
                if (close) SetWord(MemoryPositionPosition(virtualPage), kUndefined);
                continue;
            }
            const std::int64_t position = static_cast<std::int64_t>(p) * kPageWords + 1;
            const bool follows = run.pages > 0 && record == run.record + run.pages &&
                                 position == run.position + static_cast<std::int64_t>(run.pages) * kPageWords;
            if (!follows) {
                if (!writeRun()) return;
                run.record = record;
                run.position = position;
            }
            run.pages += pages;
            run.areas.push_back(virtualPage);
            continue;
        }
        if (close) SetWord(MemoryPositionPosition(virtualPage), kUndefined);
    }
    if (!writeRun()) return;

    if (save) {
        StampNow(WordSpan(static_cast<std::int64_t>(Word(kOFDCT)) + kDWTIME - 1, 5));
        const std::int64_t e = SlotWord(kCMDIR, slot);
        const std::int32_t szddt = SlotWord(kSZDDT, slot);
        const std::int32_t szpav = CurrentPageCount();
        DSIWWD(unit, kPageWords, SlotWord(kDBDIR, slot), e, e, e + szddt + szpav - 1, istat);
        std::array<char, 80> text{};
        if (istat == 0) {
            DSUNPK(text, WordSpan(SlotTextPosition(slot), 20), 20, 80);
            std::int32_t dbdir = SlotWord(kDBDIR, slot), ln = szddt, ms = SlotWord(kSLMSDIR, slot);
            DSIDEN(2, unit, iddir, text, dbdir, ln, ms, istat);
        }
        if (istat == 0) {
            const std::int32_t w28[1] = {SlotWord(kLSTRC, slot)};
            WriteFileWords(unit, kHeaderWords, w28, istat);
        }
        if (istat == 0) istat = GuardCleanPoint(slot);
        if (istat != 0) {
            const std::int32_t v[1] = {istat};
            DSERRO(-14, "DSDIRS", v, FileNameOf(unit));
            istat = -14;
            DSICUR(previous);
            return;
        }
        if (!close) {
            // The saved areas' words are on file (or held for it) as the frames hold them.
            std::vector<std::uint8_t>& frames = Kernel().savedFrames;
            if (frames.size() < static_cast<std::size_t>(mxpag)) frames.resize(static_cast<std::size_t>(mxpag), 0);
            for (const auto& [first, count] : saved)
                for (std::int32_t f = first; f < first + count && f < mxpag; ++f)
                    frames[static_cast<std::size_t>(f)] = 1;
        }
    }

    if (close) {
        if (mode == 3) GuardRestoreSlot(slot);
        if (mode == 5) GuardDropSlot(slot);
        if (mode != 0) SetSlotWord(kUNDIR, slot, 0);
        SetSlotWord(kIDDIR, slot, 0);
        SetSlotWord(kCMDIR, slot, 0);
        SetSlotWord(kDBDIR, slot, 0);
        SetSlotWord(kSZDDT, slot, 0);
        SetSlotWord(kSLMSDIR, slot, 0);
        SetSlotWord(kLSTRC, slot, 0);
        SetWord(kNODIR, Word(kNODIR) - 1);
        DSICUR(0);
        DSIPFR(0, slot, 0);
        if (mode == 5 && unit > 0) {
            std::array<char, 80> blank{};
            blank.fill(' ');
            std::int32_t zero1 = 0, zero2 = 0, zero3 = 0;
            DSIDEN(2, unit, iddir, blank, zero1, zero2, zero3, istat);
            if (istat != 0) {
                const std::int32_t v[1] = {istat};
                DSERRO(-14, "DSDIRS", v, FileNameOf(unit));
            }
        }
    }
    if (previous >= 1 && SlotWord(kIDDIR, previous) != 0) DSICUR(previous);
}

namespace {
// Records of the file that an open directory holds: the control data, or an area of its used space
// (a page with a record of its own and the pages after it in the used space that have none: the
// rest of a long area).
struct HeldRecords {
    std::int32_t record = 0;
    std::int32_t count = 0;
    std::int32_t slot = 0;
    std::int32_t page = -1;  // -1: the control data, which stay where the directory's entry says
};

// The records the open directories of the unit hold past record `start`, by record number; false
// when two of them overlap or one lies past `last` (then nothing is moved).
bool HeldPast(std::int32_t unit, std::int32_t start, std::int32_t last, std::vector<HeldRecords>& held) {
    held.clear();
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kIDDIR, s) == 0 || SlotWord(kUNDIR, s) != unit) continue;
        DSICUR(s);
        const std::int32_t pages = CurrentPageCount();
        const std::int32_t control = (SlotWord(kSZDDT, s) + pages - 1) / kPageWords + 1;
        if (SlotWord(kDBDIR, s) + control - 1 > start) held.push_back({SlotWord(kDBDIR, s), control, s, -1});
        const auto used = static_cast<std::int32_t>(
            std::min<std::int64_t>((static_cast<std::int64_t>(DirWord(kDSZDIR)) + kPageWords - 1) / kPageWords, pages));
        // Every page with a record counts, also one past the used space; the rest of a long
        // area lies within it.
        for (std::int32_t v = 0; v < pages; ++v) {
            const std::int32_t record = Word(FileRecordPosition(v));
            if (record == kUndefined) continue;
            std::int32_t count = 1;
            while (v + count < used && Word(FileRecordPosition(v + count)) == kUndefined) ++count;
            if (record + count - 1 > start) held.push_back({record, count, s, v});
        }
    }
    std::sort(held.begin(), held.end(), [](const HeldRecords& a, const HeldRecords& b) { return a.record < b.record; });
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].record < 1 || held[i].record + held[i].count - 1 > last) return false;
        if (i > 0 && held[i].record < held[i - 1].record + held[i - 1].count) return false;
    }
    return true;
}

// Copies records from..from+count-1 to to..: false (reported) when a read or a write fails.
bool MoveRecords(std::int32_t unit, std::int32_t from, std::int32_t to, std::int32_t count,
                 std::vector<std::int32_t>& words, std::int32_t& status) {
    words.assign(static_cast<std::size_t>(count) * kPageWords, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        std::span<std::int32_t> record =
            std::span(words).subspan(static_cast<std::size_t>(i) * kPageWords, static_cast<std::size_t>(kPageWords));
        DSIORW('R', unit, from + i, record, kPageWords, status);
        if (status == -3) {
            status = 0;  // a record claimed and never written reads as zeros
        } else if (status != 0) {
            ReportFileFailure("read from", FileNameOf(unit));
            return false;
        }
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::span<std::int32_t> record =
            std::span(words).subspan(static_cast<std::size_t>(i) * kPageWords, static_cast<std::size_t>(kPageWords));
        DSIORW('W', unit, to + i, record, kPageWords, status);
        if (status != 0) return false;
    }
    return true;
}
}  // namespace

void GiveBackStepRoom(std::int32_t dbuni, std::int32_t& istat) {
    istat = 0;
    const std::int32_t start = GuardStepRecords(dbuni);
    if (start < 1 || Kernel().sizia == 0 || start < GuardCleanRecords(dbuni)) return;
    const std::int32_t mcdir = Word(kMCDIR);
    std::int32_t last = 0;
    for (std::int32_t s = 1; s <= mcdir; ++s)
        if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == dbuni) last = std::max(last, SlotWord(kLSTRC, s));
    if (last <= start) return;
    const std::int32_t previous = Word(kCCDIR);
    std::vector<HeldRecords> held;
    const bool sound = HeldPast(dbuni, start, last, held);
    // The areas go down in the order of their records, each to a place below its own that no
    // other area holds, so that a failed move leaves it (and every one after it) where it was;
    // an area that would overlap its own place stays. Every record written lies past the step's
    // start, after the last completed step: the before-images need none of them.
    std::int32_t next = start + 1;
    std::vector<std::int32_t> words;
    for (const HeldRecords& h : held) {
        if (!sound) break;
        std::int32_t at = h.record;
        if (istat == 0 && h.page >= 0 && h.record >= next + h.count) {
            if (MoveRecords(dbuni, h.record, next, h.count, words, istat)) {
                DSICUR(h.slot);
                SetWord(FileRecordPosition(h.page), next);
                at = next;
            } else {
                const std::int32_t v[1] = {istat};
                DSERRO(-14, "DSDIRS", v, FileNameOf(dbuni));
            }
        }
        next = std::max(next, at + h.count);
    }
    if (sound) {
        const std::int32_t newLast = next - 1;
        for (std::int32_t s = 1; s <= mcdir; ++s)
            if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == dbuni) SetSlotWord(kLSTRC, s, newLast);
        // The header's last record in use may have been written by a save of the step.
        std::array<std::int32_t, 1> w28{};
        std::int32_t st = 0;
        ReadFileWords(dbuni, kHeaderWords, w28, st);
        if (st == 0 && w28[0] > newLast) {
            w28[0] = newLast;
            WriteFileWords(dbuni, kHeaderWords, w28, st);
        }
        if (st == 0 && !TruncateFile(dbuni, newLast)) {
            ReportFileFailure("cut", FileNameOf(dbuni));
            st = -14;
        }
        if (st != 0 && istat == 0) {
            const std::int32_t v[1] = {st};
            DSERRO(-14, "DSDIRS", v, FileNameOf(dbuni));
            istat = -14;
        }
    }
    DSICUR(previous >= 1 && SlotWord(kIDDIR, previous) != 0 ? previous : 0);
}

void GETDIR(std::int32_t& iddir) {
    std::int32_t unit = 0;
    DSDIRG(unit, iddir);
}

void SETDIR(std::int32_t iddir, std::int32_t& istat) {
    istat = 0;
    if (iddir == 0) return;  // restoring "no current directory" is no error
    DSDIRP(Kernel().modelUnit, iddir, istat);
}

void SetModelDatabaseUnit(std::int32_t unit) { Kernel().modelUnit = unit; }

std::int32_t ModelDatabaseUnit() { return Kernel().modelUnit; }

}  // namespace kalbro::database
