// Database files: creating, opening and checking a database file (DSDBFO) and saving and closing
// its directories and the file (DSDBFS).
//
// File header, words 1..28 of record 1: -13579, 941101, 28, 23, times opened, times closed, 4096,
// 0, 0, 0, 4, 4, 8, 2, 3, 4096, 30, 16, 72, 29, 16, 72, 31, 10, 5, 1, MXDIR, NREC (the last record
// in use). The header of an existing file is outside input: the counts and the record numbers it
// gives are checked against the file before anything is used.
#include <algorithm>
#include <array>

#include "database/database_kernel.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::database {

namespace {
constexpr std::array<std::int32_t, 6> kRequiredParameters = {4, 4, 8, 2, 3, 4096};

std::array<std::int32_t, kHeaderWords> NewHeader(std::int32_t mxdir, std::int32_t nrec) {
    return {kFileMagic, kVersion,   kHeaderWords, kEntryWords, 1,  0,  kPageWords, 0,  0,  0,  4, 4, 8,     2,
            3,          kPageWords, 30,           16,          72, 29, 16,         72, 31, 10, 5, 1, mxdir, nrec};
}

void CloseKeep(std::int32_t unit) {
    std::int32_t st = 0;
    DSIFCL(unit, kPageWords, 0, "keep", st);
}

void CloseDelete(std::int32_t unit) {
    std::int32_t st = 0;
    DSIFCL(unit, kPageWords, 0, "delete", st);
}

void ReportIo(std::int32_t status, std::int32_t ioStatus, std::string_view name) {
    const std::int32_t v[1] = {ioStatus == -3 ? -1 : ioStatus};
    DSERRO(status, "DSDBFO", v, name);
}

// Adds one to the close count of the file on the unit and closes it (keep); a run that wrote
// nothing counted no open and leaves the file as it was.
void CountCloseAndClose(std::int32_t unit, std::int32_t& istat) {
    istat = 0;
    if (GuardWritten(unit)) {
        std::array<std::int32_t, kHeaderWords> header{};
        ReadFileWords(unit, 1, header, istat);
        if (istat == 0) {
            header[5] += 1;
            WriteFileWords(unit, 1, header, istat);
        }
        if (istat == 0) istat = GuardFileClosed(unit);
    }
    if (istat != 0) {
        const auto it = Kernel().fileNames.find(unit);
        const std::int32_t v[1] = {istat == -3 ? -1 : istat};
        DSERRO(-14, "DSDBFS", v, it == Kernel().fileNames.end() ? std::string(" ") : it->second);
        istat = -14;
        return;
    }
    Kernel().guards.erase(unit);
    DSIFCL(unit, kPageWords, 0, "keep", istat);
}

// The saves of one DSDBFS call are one step of each file: the guards' groups are open while it
// runs and given up when it stops early.
class SaveGroups {
public:
    explicit SaveGroups(std::int32_t unit) {
        for (auto& [u, g] : Kernel().guards)
            if (unit == 0 || u == unit) units_.push_back(u);
        for (std::int32_t u : units_) BeginSaveGroup(u);
    }
    ~SaveGroups() {
        for (std::int32_t u : units_) {
            std::int32_t st = 0;
            EndSaveGroup(u, false, st);
        }
    }
    // Ends the groups completed: the saves are durable and their images dropped.
    void Complete(std::int32_t& istat) {
        for (std::int32_t u : units_)
            if (istat == 0) EndSaveGroup(u, true, istat);
    }
    SaveGroups(const SaveGroups&) = delete;
    SaveGroups& operator=(const SaveGroups&) = delete;

private:
    std::vector<std::int32_t> units_;
};
// Takes the file's lock; a file another process holds is closed untouched (kFileInUse).
bool LockedForThisRun(std::int32_t unit, std::int32_t& istat) {
    long holder = 0;
    if (support::UnitLockExclusive(unit, holder) != support::kFileInUse) return true;
    Kernel().fileInUseHolder = holder;
    CloseKeep(unit);
    istat = kFileInUse;
    return false;
}
}  // namespace

long FileInUseHolder() { return Kernel().fileInUseHolder; }

void DSDBFO(std::int32_t dbuni, std::int32_t jstat, std::string_view fileName, std::int32_t& mxdir,
            std::int32_t& istat) {
    istat = 0;
    if (dbuni <= 0) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-28, "DSDBFO", v);
    }
    if (Kernel().fileNames.contains(dbuni)) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-29, "DSDBFO", v);
    }
    if (jstat != JNEW && jstat != JOLD && jstat != JSCR) {
        const std::int32_t v[1] = {jstat};
        DSERRO(-27, "DSDBFO", v);
    }
    if (jstat == JNEW && mxdir <= 0) {
        const std::int32_t v[1] = {mxdir};
        DSERRO(-26, "DSDBFO", v);
    }

    Kernel().fileInUseHolder = 0;
    if (jstat == JNEW || jstat == JSCR) {
        // A file in use elsewhere is neither kept as the previous version nor replaced.
        long holder = 0;
        if (jstat == JNEW && support::FileLockedElsewhere(fileName, holder) == support::kFileInUse) {
            Kernel().fileInUseHolder = holder;
            istat = kFileInUse;
            return;
        }
        DSIFOP(dbuni, jstat == JNEW ? "NEW" : "SCRATCH", kPageWords, fileName, istat);
        if (istat != 0) return;
        if (jstat == JNEW && !LockedForThisRun(dbuni, istat)) return;
        const std::int64_t nrec64 = mxdir > 0 ? (23LL * mxdir + 27) / kPageWords + 1 : 1;
        const auto nrec = static_cast<std::int32_t>(nrec64);
        DSIFA1(dbuni, kPageWords, 1, nrec, istat);
        if (istat != 0) {
            CloseDelete(dbuni);  // a file that could not be made is not left behind
            return;
        }
        const auto header = NewHeader(mxdir, nrec);
        WriteFileWords(dbuni, 1, header, istat);
        if (istat != 0) {
            ReportIo(-14, istat, fileName);
            CloseDelete(dbuni);
            return;
        }
        // A scratch file is never reopened: it needs no before-images.
        if (jstat == JNEW) GuardFileOpened(dbuni);
        return;
    }

    mxdir = 0;
    DSIFOP(dbuni, "OLD", kPageWords, fileName, istat);
    if (istat != 0) return;
    if (!LockedForThisRun(dbuni, istat)) return;
    // Nothing is written before the structure is checked: a before-image file left by a killed
    // run is checked against the header of its last completed step, and applied after that.
    const std::string name(support::TrimBlankRight(fileName));
    std::array<std::int32_t, kHeaderWords> header{};
    std::vector<std::int32_t> cleanHeader;
    std::int32_t cleanRecords = 0;
    const bool recover = GuardInspectOnOpen(fileName, dbuni, cleanHeader, cleanRecords);
    std::int32_t fileRecords = FileRecordCount(dbuni);
    if (recover) fileRecords = std::min(fileRecords, cleanRecords);
    if (fileRecords < 1) {
        istat = -3;
    } else if (recover) {
        std::copy(cleanHeader.begin(), cleanHeader.end(), header.begin());
    } else {
        ReadFileWords(dbuni, 1, header, istat);
    }
    if (istat != 0) {
        ReportIo(-13, istat, name);
        CloseKeep(dbuni);
        istat = -13;
        return;
    }
    if (header[0] != kFileMagic) {
        DSERRO(-16, "DSDBFO", {}, name);
        CloseKeep(dbuni);
        istat = -16;
        return;
    }
    if (header[1] < kOldestVersion) {
        const std::int32_t v[2] = {header[1], kVersion};
        DSERRO(-17, "DSDBFO", v, name);
        CloseKeep(dbuni);
        istat = -17;
        return;
    }
    bool parametersOk = true;
    std::array<std::int32_t, 12> values{};
    for (std::size_t i = 0; i < 6; ++i) {
        values[i] = header[10 + i];
        values[6 + i] = kRequiredParameters[i];
        parametersOk = parametersOk && header[10 + i] == kRequiredParameters[i];
    }
    if (!parametersOk) {
        DSERRO(-18, "DSDBFO", values, name);
        CloseKeep(dbuni);
        istat = -18;
        return;
    }
    const std::int64_t nrec = (23LL * header[26] + 27) / kPageWords + 1;
    const bool unclosed = header[4] != header[5];
    if (header[26] < 1 || nrec > fileRecords || (!unclosed && (header[27] < nrec || header[27] > fileRecords))) {
        ReportIo(-13, -3, name);
        CloseKeep(dbuni);
        istat = -13;
        return;
    }
    if (unclosed) {
        const std::int32_t v[2] = {header[4], header[5]};
        DSERRO(-19, "DSDBFO", v, name);
        header[27] = fileRecords;  // the last record that can be read
        // The unclosed run is reported once: from here on the counts balance again, so that a
        // clean close of this run does not make every later open report it anew.
        header[5] = header[4];
    }
    if (recover) {
        istat = GuardRecoverOnOpen(dbuni, fileName);
        if (istat != 0) {
            ReportIo(-14, istat, name);
            CloseKeep(dbuni);
            istat = -14;
            return;
        }
    }
    // Room that claims of a killed run set aside past the end is given back.
    if (const int given = support::UnitGiveBackRoom(dbuni); given != 0) {
        ReportFileFailure("cut", name);
        ReportIo(-14, given, name);
        CloseKeep(dbuni);
        istat = -14;
        return;
    }
    // The open is counted with the first write of the run (a step of its own): an open that is
    // refused later, or a run that writes nothing, leaves the file as it was.
    header[4] += 1;
    mxdir = header[26];
    GuardFileOpenedOld(dbuni, header);
}

void DSDBFS(std::int32_t dbuni, std::int32_t imode, std::int32_t& istat) {
    if (imode < 0 || imode == 4 || imode > 5) {
        const std::int32_t v[1] = {imode};
        DSERRO(-27, "DSDBFS", v);
    }
    if (dbuni < 0 || (dbuni == 0 && imode != 0)) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-28, "DSDBFS", v);
    }
    istat = 0;
    if (Kernel().sizia == 0) return;
    SaveGroups groups(imode == 0 ? 0 : dbuni);
    const std::int32_t mcdir = Word(kMCDIR);
    const std::int32_t open = Word(kNODIR);
    std::int32_t seen = 0;
    bool any = false;
    for (std::int32_t s = 1; s <= mcdir && seen < open; ++s) {
        if (SlotWord(kIDDIR, s) == 0) continue;
        ++seen;
        std::int32_t unit = SlotWord(kUNDIR, s);
        if (imode != 0 && unit != dbuni) continue;
        any = true;
        std::int32_t dir = SlotWord(kIDDIR, s);
        const std::int32_t mode = (imode == 0 && unit == 0) ? 3 : imode;
        DSDIRS(unit, dir, mode, istat);
        if (istat != 0) return;
    }
    if (imode == 0) {
        for (std::int32_t s = 1; s <= mcdir; ++s) {
            const std::int32_t unit = SlotWord(kUNDIR, s);
            if (unit <= 0) continue;
            for (std::int32_t t = s; t <= mcdir; ++t) {
                if (SlotWord(kUNDIR, t) == unit && SlotWord(kIDDIR, t) == 0) SetSlotWord(kUNDIR, t, 0);
            }
            if (!Kernel().fileNames.contains(unit)) continue;
            CountCloseAndClose(unit, istat);
            if (istat != 0) return;
        }
        // Database files without any directory opened are closed the same way.
        std::vector<std::int32_t> rest;
        for (const auto& [unit, name] : Kernel().fileNames) rest.push_back(unit);
        for (std::int32_t unit : rest) {
            CountCloseAndClose(unit, istat);
            if (istat != 0) return;
        }
        return;
    }
    if (!any) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-65, "DSDBFS", v);
    }
    if (imode == 2) {
        groups.Complete(istat);
    } else if (imode == 1 || imode == 3) {
        CountCloseAndClose(dbuni, istat);
    } else if (imode == 5) {
        Kernel().guards.erase(dbuni);
        DSIFCL(dbuni, kPageWords, 0, "delete", istat);
    }
}

bool DirectoryOnFile(std::int32_t dbuni, std::int32_t directory) {
    if (directory < 1 || !Kernel().fileNames.contains(dbuni)) return false;
    std::array<std::int32_t, kHeaderWords> header{};
    std::int32_t st = 0;
    ReadFileWords(dbuni, 1, header, st);
    if (st != 0 || directory > header[26]) return false;
    std::array<std::int32_t, 1> first{};
    ReadFileWords(dbuni, kHeaderWords + static_cast<std::int64_t>(directory - 1) * kEntryWords + 1, first, st);
    return st == 0 && first[0] > 0;
}

void AbandonFile(std::int32_t dbuni, std::int32_t& istat) {
    istat = 0;
    if (Kernel().sizia == 0 || !Kernel().fileNames.contains(dbuni)) return;
    GuardRestoreUnit(dbuni);
    const std::int32_t mcdir = Word(kMCDIR);
    bool current = false;
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        if (SlotWord(kUNDIR, s) != dbuni) continue;
        if (SlotWord(kIDDIR, s) != 0) {
            current = current || Word(kCCDIR) == s;
            for (std::int32_t w : {kIDDIR, kCMDIR, kDBDIR, kSZDDT, kSLMSDIR, kLSTRC}) SetSlotWord(w, s, 0);
            SetWord(kNODIR, Word(kNODIR) - 1);
            DSIPFR(0, s, 0);
        }
        SetSlotWord(kUNDIR, s, 0);
    }
    if (current) DSICUR(0);
    DSIFCL(dbuni, kPageWords, 0, "keep", istat);
}

}  // namespace kalbro::database
