// Directories: creating and opening a directory into a slot of the memory block (DSDIRO), ending
// its definition phase (DSDIRU) and the queries and the switch of the current directory.
//
// The control data of an existing directory are outside input: before they are used, the entry,
// the stored header, the control length, MSDIR and every file-record vector entry are checked
// against the file; a directory that fails is reported as a read failure and nothing is written.
#include <algorithm>
#include <array>

#include "database/database_kernel.h"

namespace kalbro::database {

namespace {
// Creates, opens, checks, queries and selects directories, each of which occupies a numbered slot
// in the kernel's memory block. DSDIRO obtains a slot, reserves page frames, builds or reads the
// control data, fills the slot and makes it current; DSDIRU later ends the definition phase and
// closes the directory if errors were counted. The remaining functions read the slots or change
// which one is current. Unit 0 stands for a directory held in memory only, without any file work.
// The slot words, the current slot and the file names are kernel state shared by all these
// functions.
std::string FileNameOf(std::int32_t unit) {
    const auto it = Kernel().fileNames.find(unit);
    return it == Kernel().fileNames.end() ? std::string(" ") : it->second;
}

void Blank(std::span<char> text) { std::fill(text.begin(), text.end(), ' '); }

// Unpacked text with NUL characters shown as blanks.
void UnpackBlank(std::span<char> text, std::span<const std::int32_t> words, std::int32_t count) {
    DSUNPK(text, words, count, static_cast<std::int32_t>(text.size()));
    for (char& c : text) {
        if (c == '\0') c = ' ';
    }
}

// Last record in use of a file: from an open directory of the unit, else header word 28.
std::int32_t LastRecordOf(std::int32_t unit, std::int32_t& status) {
    status = 0;
    const std::int32_t mcdir = Word(kMCDIR);
    for (std::int32_t s = 1; s <= mcdir; ++s) {
        // An open directory of the same unit answers from memory, without a file read. A nonzero
        // directory number marks the slot as occupied.
        if (SlotWord(kIDDIR, s) != 0 && SlotWord(kUNDIR, s) == unit) return SlotWord(kLSTRC, s);
    }
    std::array<std::int32_t, 1> w28{};
    ReadFileWords(unit, kHeaderWords, w28, status);
    return w28[0];
}

// The value goes only into the message; the caller gets -13 whatever the cause was.
void DamagedDirectory(std::int32_t unit, std::int32_t value, std::int32_t& istat) {
    const std::int32_t v[1] = {value};
    DSERRO(-13, "DSDIRO", v, FileNameOf(unit));
    istat = -13;
}

// Counts the directory as open in its last step, so call it once per opened slot and only after
// the frames are reserved. The zeroed error count is the one DSDIRU tests.
void FillSlot(std::int32_t slot, std::int32_t dbuni, std::int32_t iddir, std::int32_t jmode, std::int32_t dbuni2,
              std::int32_t jpar, std::span<const std::int32_t> text20, std::int64_t cmdir, std::int32_t dbdir,
              std::int32_t szddt, std::int32_t msdir, std::int32_t lstrc) {
    SetSlotWord(kUNDIR, slot, dbuni);
    SetSlotWord(kIDDIR, slot, iddir);
    SetSlotWord(kDOSTA, slot, jmode);
    SetSlotWord(kXXUNI, slot, dbuni2);
    SetSlotWord(kPMDIR, slot, jpar);
    SetSlotWord(kNEDIR, slot, 0);
    std::span<std::int32_t> slotText = WordSpan(SlotTextPosition(slot), 20);
    std::copy(text20.begin(), text20.end(), slotText.begin());
    SetSlotWord(kCMDIR, slot, static_cast<std::int32_t>(cmdir));
    SetSlotWord(kDBDIR, slot, dbdir);
    SetSlotWord(kSZDDT, slot, szddt);
    SetSlotWord(kSLMSDIR, slot, msdir);
    SetSlotWord(kLSTRC, slot, lstrc);
    SetWord(kNODIR, Word(kNODIR) + 1);
}
}  // namespace

// For a new directory, mxtab, mxfld and msdir are requests, adjusted in place; for an existing one
// they are results read from the file.
void DSDIRO(std::int32_t dbuni, std::int32_t iddir, std::int32_t jmode, std::int32_t dbuni2, std::int32_t jpar,
            std::span<char> text, std::int32_t& mxtab, std::int32_t& mxfld, std::int32_t& msdir, std::int32_t& istat) {
    if (dbuni < 0) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-28, "DSDIRO", v);
    }
    // Unit 0 is accepted only with JNEWRW, since a directory without a file cannot be opened
    // again.
    if (jmode < JNEWRW || jmode > JOLDR || (jmode != JNEWRW && dbuni == 0)) {
        const std::int32_t v[1] = {jmode};
        DSERRO(-27, "DSDIRO", v);
    }
    if (dbuni2 < 0) {
        const std::int32_t v[1] = {dbuni2};
        DSERRO(-28, "DSDIRO", v);
    }
    if (dbuni2 > 0 && Kernel().fileNames.contains(dbuni2)) {
        const std::int32_t v[1] = {dbuni2};
        DSERRO(-29, "DSDIRO", v);
    }
    istat = 0;
    if (jpar != JCOMON && jpar != JPARAM) {
        const std::int32_t v[1] = {jpar};
        DSERRO(-30, "DSDIRO", v);
    }
    std::int64_t space = msdir;
    if (jmode == JNEWRW) {
        if (mxtab < 1) mxtab = 48;
        if (mxfld < 1) mxfld = 144;
        // The space is rounded up to whole pages, so kPageWords + 1 becomes 2 * kPageWords; a
        // value below 1 takes the default. The sum is formed in 64 bits, so a request near the
        // 32-bit limit does not overflow.
        space = msdir < 1 ? 16777216LL : (static_cast<std::int64_t>(msdir) + kPageWords - 1) / kPageWords * kPageWords;
        if (space / 2 > kMaxSpaceWords / 2) {
            const std::int32_t v[3] = {static_cast<std::int32_t>(std::min<std::int64_t>(space, kMaxInt)), 4, 3};
            DSERRO(-39, "DSDIRO", v);
        }
        msdir = static_cast<std::int32_t>(space);
    }

    std::int32_t slot = 0;
    DSIDRL(jmode, dbuni, iddir, slot, istat);
    if (istat != 0) return;
    // In this call the slot comes back negated. The sign is turned for use as an index, and DSIPAL
    // gets the negative form again.
    slot = -slot;
    // Guards are indexed by slot from 1, hence the extra element. The list only grows, and the
    // entry is reset so that nothing from an earlier directory in this slot remains.
    Kernel().slotGuards.resize(std::max<std::size_t>(Kernel().slotGuards.size(), static_cast<std::size_t>(slot) + 1));
    Kernel().slotGuards[static_cast<std::size_t>(slot)] = SlotGuard{};

    if (jmode == JNEWRW) {
        // Control data are 30 header words, 39 per table (29 for the table block, 10 for its
        // state) and 31 per field. The defaults 48 and 144 give 30 + 1872 + 4464 = 6366 words.
        const std::int64_t length = 30 + 39LL * mxtab + 31LL * mxfld;
        // The space has a + 1 pages. Behind the control data lie two vectors with one word per
        // page, so length + 2 * (a + 1) words are needed, rounded up to whole frames.
        const std::int64_t a = (static_cast<std::int64_t>(msdir) - 1) / kPageWords;
        const std::int64_t frames64 = (2 * a + length + 1) / kPageWords + 1;
        std::int64_t position = 0;
        if (frames64 > Word(kMXPAG)) {
            const std::int32_t v[1] = {
                static_cast<std::int32_t>(std::min<std::int64_t>(frames64 * kPageWords, kMaxInt))};
            DSERRO(-10, "DSDIRO", v);
            istat = -10;
            return;
        }
        const auto frames = static_cast<std::int32_t>(frames64);
        DSIPAL(1, frames, -slot, -1, 0, position, istat);
        if (istat != 0) return;
        std::int32_t first = 0;
        // Only the control data and the first vector go to the file, so the second vector is not
        // counted here.
        const auto records = static_cast<std::int32_t>((length + a) / kPageWords + 1);
        if (dbuni > 0) {
            DSIFEX(dbuni, records, -1, first, istat);
            if (istat != 0) {
                // The slot is not filled yet, so the frames must be given back here.
                DSIPFR(frames, slot, position);
                return;
            }
        }
        std::array<std::int32_t, 20> packed{};
        DSPACK(packed, std::string_view(text.data(), text.size()), 20,
               static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 80)));
        FillSlot(slot, dbuni, iddir, jmode, dbuni2, jpar, packed, position, dbuni > 0 ? first : 0,
                 static_cast<std::int32_t>(length), msdir, dbuni > 0 ? first + records - 1 : 0);
        // Zero in the code word of a table block and in the kind word of a field block means free,
        // so clearing the control data leaves every table and field available. The page vectors
        // start as kUndefined instead: no page has a file record yet.
        for (std::int32_t& w : WordSpan(position, length)) w = 0;
        for (std::int32_t& w : WordSpan(position + length, 2 * (a + 1))) w = kUndefined;
        SetWord(position, mxtab);
        SetWord(position + 1, mxfld);
        SetWord(position + kDIADEL - 1, -1);
        SetWord(position + kDSZMIN - 1, 6);
        DSICUR(slot);
        // A directory in memory is complete here; time stamps, file entry and clean point are for
        // files only.
        if (dbuni == 0) return;
        for (std::int32_t t = 0; t < 4; ++t) StampNow(WordSpan(position + kDITIME - 1 + 5 * t, 5));
        // The control data are written before DSIDEN enters the directory in the file, so the
        // entry is not made if that write fails. Each later step likewise runs only while the
        // status is 0.
        DSIWWD(dbuni, kPageWords, first, position, position, position + length + a, istat);
        std::int32_t dbdir = first, ln = static_cast<std::int32_t>(length), ms = msdir;
        if (istat == 0)
            DSIDEN(2, dbuni, iddir, text.first(std::min<std::size_t>(text.size(), 80)), dbdir, ln, ms, istat);
        if (istat == 0) istat = GuardCleanPoint(slot);
        if (istat != 0) {
            // The code of the failing step goes into the message, while the caller gets -14.
            const std::int32_t v[1] = {istat};
            DSERRO(-14, "DSDIRO", v, FileNameOf(dbuni));
            istat = -14;
            return;
        }
        return;
    }

    // Open an existing directory.
    Blank(text);
    mxtab = 0;
    mxfld = 0;
    msdir = 0;
    std::array<char, 80> entryText{};
    std::int32_t dbdir = 0, length = 0, space32 = 0;
    DSIDEN(1, dbuni, iddir, entryText, dbdir, length, space32, istat);
    if (istat != 0) {
        DamagedDirectory(dbuni, istat == -3 ? -1 : istat, istat);
        return;
    }
    std::array<std::int32_t, kHeaderWords> header{};
    ReadFileWords(dbuni, 1, header, istat);
    std::int32_t st = 0;
    const std::int32_t lastRecord = LastRecordOf(dbuni, st);
    const std::int32_t fileRecords = FileRecordCount(dbuni);
    // The file header has 28 words and each directory entry 23; header[26] gives the number of
    // entries. Ten entries need 258 words, that is 257 / kPageWords + 1 records. A directory's own
    // records must come after these.
    const std::int64_t nrec = (23LL * header[26] + 27) / kPageWords + 1;
    bool sound =
        istat == 0 && st == 0 && dbdir > nrec && space32 > 0 && space32 % kPageWords == 0 && space32 <= kMaxSpaceWords;
    const std::int64_t a = sound ? (static_cast<std::int64_t>(space32) - 1) / kPageWords : 0;
    std::array<std::int32_t, 2> stored{};
    if (sound) {
        // Last record holding the control data and first vector. It must not exceed the last
        // record in use nor the file's record count; a negative count skips the second test.
        const std::int64_t lastOfArea = dbdir + (length + a) / kPageWords;
        sound = length > 0 && lastOfArea <= lastRecord && (fileRecords < 0 || lastOfArea <= fileRecords);
    }
    if (sound) {
        ReadFileWords(dbuni, (static_cast<std::int64_t>(dbdir) - 1) * kPageWords + 1, stored, istat);
        // The first two words are the table and field limits. The length recomputed from them must
        // equal the entry's length, otherwise block positions derived from the limits could lie
        // outside the control data: 48 and 144 are accepted only with 6366.
        sound = istat == 0 && stored[0] >= 1 && stored[1] >= 1 && 30 + 39LL * stored[0] + 31LL * stored[1] == length;
    }
    if (!sound) {
        DamagedDirectory(dbuni, -1, istat);
        return;
    }
    // Same frame count as for a new directory. It is tested before any frame is reserved, so this
    // return has nothing to release.
    const std::int64_t frames64 = (2 * a + length + 1) / kPageWords + 1;
    if (frames64 > Word(kMXPAG)) {
        const std::int32_t v[1] = {static_cast<std::int32_t>(std::min<std::int64_t>(frames64 * kPageWords, kMaxInt))};
        DSERRO(-10, "DSDIRO", v);
        istat = -10;
        return;
    }
    const auto frames = static_cast<std::int32_t>(frames64);
    std::int64_t position = 0;
    DSIPAL(1, frames, -slot, 1, 0, position, istat);
    if (istat != 0) return;
    DSIRWD(dbuni, kPageWords, dbdir, position, position, position + length + a, istat);
    bool vectorSound = istat == 0;
    for (std::int64_t v = 0; vectorSound && v <= a; ++v) {
        const std::int32_t record = Word(position + length + v);
        // Each page either has no record or one behind the directory entries and within the
        // records in use. The first bad entry ends the loop.
        vectorSound = record == kUndefined || (record > nrec && record <= lastRecord);
    }
    if (!vectorSound) {
        DSIPFR(frames, slot, position);
        DamagedDirectory(dbuni, istat == -3 ? -1 : (istat != 0 ? istat : -1), istat);
        return;
    }
    // The second vector is not stored in the file, so it starts undefined at every opening.
    for (std::int32_t& w : WordSpan(position + length + a + 1, a + 1)) w = kUndefined;
    std::array<std::int32_t, 20> packed{};
    DSPACK(packed, std::string_view(entryText.data(), entryText.size()), 20, 80);
    FillSlot(slot, dbuni, iddir, jmode, dbuni2, jpar, packed, position, dbdir, length, space32, lastRecord);
    DSICUR(slot);
    // Opening stamps the kDRTIME field and writes back only the directory header, not the whole
    // control data.
    StampNow(WordSpan(position + kDRTIME - 1, 5));
    DSIWWD(dbuni, kPageWords, dbdir, position, position, position + kDirHeaderWords - 1, istat);
    if (istat == 0) istat = GuardCleanPoint(slot);
    if (istat != 0) {
        const std::int32_t v[1] = {istat};
        DSERRO(-14, "DSDIRO", v, FileNameOf(dbuni));
        istat = -14;
    }
    mxtab = Word(position);
    mxfld = Word(position + 1);
    msdir = space32;
    // At most 72 of the 80 characters are returned; a shorter text takes what fits, and a longer
    // one keeps the blanks set above.
    const std::size_t n = std::min<std::size_t>(text.size(), 72);
    std::copy(entryText.begin(), entryText.begin() + static_cast<std::ptrdiff_t>(n), text.begin());
}

// With no counted errors the directory stays open and istat keeps what DSIDRL gave. Otherwise it
// is closed through DSDIRS and istat is -60.
void DSDIRU(std::int32_t dbuni, std::int32_t iddir, std::int32_t iopt, std::string_view /*text*/, std::int32_t& istat) {
    istat = 0;
    if (dbuni < 0) {
        const std::int32_t v[1] = {dbuni};
        DSERRO(-28, "DSDIRU", v);
    }
    if (iopt != 0) {
        const std::int32_t v[1] = {iopt};
        DSERRO(-27, "DSDIRU", v);
    }
    std::int32_t slot = 0;
    DSIDRL(0, dbuni, iddir, slot, istat);
    const std::int32_t errors = SlotWord(kNEDIR, slot);
    if (errors <= 0) return;
    const std::int32_t v[3] = {errors, dbuni, iddir};
    DSERRO(-60, "DSDIRU", v);
    // DSDIRS takes the unit and directory by reference, so copies are passed. Its own status is
    // dropped, because the counted errors are the result to report.
    std::int32_t unit = dbuni, dir = iddir, st = 0;
    DSDIRS(unit, dir, 3, st);
    istat = -60;
}

// Answers for the current directory only. The name and space come from its slot, the four times
// and the limits from its control data; all results are cleared before the test for a current
// slot.
void DSDIRQ(std::span<char> name, std::span<char> text1, std::span<char> text2, std::span<char> text3,
            std::span<char> text4, std::int32_t& mxtab, std::int32_t& mxfld, std::int32_t& msdir, std::int32_t& iw5,
            std::int32_t& iw7, std::int32_t& iw8) {
    Blank(name);
    Blank(text1);
    Blank(text2);
    Blank(text3);
    Blank(text4);
    mxtab = mxfld = msdir = iw5 = iw7 = iw8 = 0;
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, "DSDIRQ", {});
    UnpackBlank(name, WordSpan(SlotTextPosition(slot), 20), 20);
    const std::int64_t e = Word(kOFDCT);
    UnpackBlank(text1, WordSpan(e + kDITIME - 1, 5), 5);
    UnpackBlank(text2, WordSpan(e + kDCTIME - 1, 5), 5);
    UnpackBlank(text3, WordSpan(e + kDWTIME - 1, 5), 5);
    UnpackBlank(text4, WordSpan(e + kDRTIME - 1, 5), 5);
    mxtab = DirWord(kDMXTAB);
    mxfld = DirWord(kDMXFLD);
    msdir = SlotWord(kSLMSDIR, slot);
    iw5 = DirWord(5);
    iw7 = DirWord(7);
    iw8 = DirWord(8);
}

// Lets a caller list the slots by number. Without a memory block, or with a slot number out of
// range, it returns zeros and a blank name; the size test comes first because the slot limit is
// itself a word of that block.
void DSDIRN(std::int32_t islot, std::int32_t& dbuni, std::int32_t& iddir, std::span<char> name) {
    Blank(name);
    dbuni = 0;
    iddir = 0;
    if (Kernel().sizia == 0 || islot < 1 || islot > Word(kMCDIR)) return;
    dbuni = SlotWord(kUNDIR, islot);
    iddir = SlotWord(kIDDIR, islot);
    UnpackBlank(name, WordSpan(SlotTextPosition(islot), 20), 20);
}

bool DirectoryOpen(std::int32_t dbuni, std::int32_t iddir) {
    // Directories in memory have unit 0 and are therefore never reported as open here.
    if (dbuni <= 0 || Kernel().sizia == 0) return false;
    for (std::int32_t slot = 1; slot <= Word(kMCDIR); ++slot)
        if (SlotWord(kUNDIR, slot) == dbuni && SlotWord(kIDDIR, slot) == iddir) return true;
    return false;
}

// Searches upward from the number after the given one: after 3 starts at 4, and a negative value
// starts at 1. Numbers open in memory are skipped without reading the file; an entry without a
// start record is free. The result 0 means that none was found.
std::int32_t FreeDirectoryAfter(std::int32_t dbuni, std::int32_t after) {
    if (dbuni <= 0) return 0;
    for (std::int32_t d = std::max(after, 0) + 1;; ++d) {
        if (DirectoryOpen(dbuni, d)) continue;
        std::array<char, 80> text{};
        std::int32_t dbdir = 0, szddt = 0, msdir = 0, st = 0;
        DSIDEN(1, dbuni, d, text, dbdir, szddt, msdir, st);
        if (st != 0) return 0;  // beyond the directories the file can hold
        if (dbdir <= 0) return d;
    }
}

void DSDIRG(std::int32_t& dbuni, std::int32_t& iddir) {
    dbuni = 0;
    iddir = 0;
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) return;
    dbuni = SlotWord(kUNDIR, slot);
    iddir = SlotWord(kIDDIR, slot);
}

// Counterpart of DSDIRG. The pair 0, 0, which DSDIRG gives when no directory is current, is
// accepted and changes nothing, so a saved pair can be passed back without a test.
void DSDIRP(std::int32_t dbuni, std::int32_t iddir, std::int32_t& istat) {
    istat = 0;
    if (dbuni == 0 && iddir == 0) return;
    std::int32_t slot = 0;
    DSIDRL(0, dbuni, iddir, slot, istat);
    DSICUR(slot);
}

}  // namespace kalbro::database
