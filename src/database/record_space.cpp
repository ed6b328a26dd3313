// Record space of a directory: areas with boundary tags, the allocator (deleted areas first, then
// fresh space page by page), the circular deleted-area list with merging of deleted neighbours,
// the per-table creation-order chains, the address check and the deletion of a record.
//
// Area layout (words): 1 head (own address; minus the address once deleted), 2 previous, 3 next
// (record chain of the table, or the deleted-area list), 4 table, 5 allocated length, data, and
// the tail word (own address, or minus it). Lengths are even; an area of up to 4096 words never
// crosses a page end; a longer one covers whole pages from a page start.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

// Reports status -3 with two numbers that describe the spot, then stops. It does not return, so
// the callers go on after a check without an else branch.
[[noreturn]] void AddressingError(std::string_view routine, std::int32_t a, std::int32_t b) {
    const std::int32_t v[2] = {a, b};
    DSERRO(-3, routine, v);
    InternalStop();
}

// True when the address lies in the used space of the current directory on a page that exists.
bool InsideUsedSpace(std::int32_t address) {
    if (address <= 0) return false;
    // An address is the zero-based word times 8 plus a generation in the low three bits: 32777 is
    // word 4097, generation 1, on page 1.
    const std::int64_t word = address / 8;
    if (word >= DirWord(kDSZDIR)) return false;
    const std::int32_t page = address / 32768;
    if (page >= CurrentPageCount()) return false;
    return Word(MemoryPositionPosition(page)) != kUndefined || Word(FileRecordPosition(page)) != kUndefined;
}

// k counts from 1 as in the area layout, so 3 is the successor. The address is translated at each
// call, which lets callers work on several areas without keeping positions.
std::int32_t AreaWord(std::int32_t address, std::int32_t k) { return Word(RecordPosition(address) + k - 1); }

void PutAreaWord(std::int32_t address, std::int32_t k, std::int32_t value) {
    SetWord(RecordPosition(address) + k - 1, value);
    DSPAGE(JPDT, address);
}

// Position of a deleted area of the list, with its head and length checked.
std::int64_t DeletedArea(std::string_view routine, std::int32_t address) {
    if (!InsideUsedSpace(address)) AddressingError(routine, address, 0);
    const std::int64_t position = RecordPosition(address);
    const std::int32_t length = Word(position + 4);
    // A listed area must carry its own negated address; a live record, or a link with another
    // generation, fails here before its words are used as links.
    if (Word(position) != -address || length < kMinArea || length % 2 != 0) {
        AddressingError(routine, address, Word(position));
    }
    return position;
}

// Takes a deleted area out of the list; the head moves to its predecessor when it was the head.
void UnlinkDeleted(std::int32_t address) {
    // Changes just the ring and its head. The totals of deleted words and areas are left to
    // DSIDLB, which corrects them for the areas it merges.
    const std::int64_t position = DeletedArea("DSIDLB", address);
    const std::int32_t pred = Word(position + 1);
    const std::int32_t succ = Word(position + 2);
    // An area that is its own successor is the sole member, so the list becomes empty, marked by
    // -1.
    if (succ == address) {
        SetDirWord(kDIADEL, -1);
        return;
    }
    DeletedArea("DSIDLB", pred);
    DeletedArea("DSIDLB", succ);
    // In a ring of two, pred and succ are the same area, and these two stores leave it linked to
    // itself both ways.
    PutAreaWord(pred, 3, succ);
    PutAreaWord(succ, 2, pred);
    if (DirWord(kDIADEL) == address) SetDirWord(kDIADEL, pred);
}

}  // namespace

// A reused place gets a new address, so old references to it can be told apart: word 100 goes from
// 801 to 802, and a check of 801 then gives -75. The same number returns after seven steps.
std::int32_t NextGeneration(std::int32_t generation) { return generation >= 7 ? 1 : generation + 1; }

void RecordAddressError(std::int32_t address) { AddressingError("DSIADR", address, 0); }

// Returns space without the head, tail and length of a live record; DSIRLK writes those. Until
// then the neighbour checks in DSIDLB cannot rely on this area. On status -9 the address stays
// JNOADR and the position undefined.
void DSIDAL(std::int32_t /*idtab*/, std::int32_t& length, std::int64_t& position, std::int32_t& address,
            std::int32_t& status) {
    status = 0;
    position = kUndefined;
    address = JNOADR;
    // Held in 64 bits so that rounding up cannot overflow. 7 words become 8, and 5000 become 8192,
    // two whole pages.
    std::int64_t request = std::max(length, kMinArea);
    if (request % 2 != 0) ++request;
    if (request > kPageWords) request = (request + kPageWords - 1) / kPageWords * kPageWords;
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, "DSIDAL", {});
    const std::int32_t msdir = SlotWord(kSLMSDIR, slot);
    if (request > msdir) {
        const std::int32_t v[2] = {static_cast<std::int32_t>(std::min<std::int64_t>(request, kMaxInt)), msdir};
        DSERRO(-9, "DSIDAL", v);
        status = -9;
        return;
    }
    const auto len = static_cast<std::int32_t>(request);
    const std::int32_t szmin = std::max(DirWord(kDSZMIN), kMinArea);

    // Deleted areas first: the first fitting one from the list's head.
    const std::int32_t head = DirWord(kDIADEL);
    // kDMXDEL may overstate the largest deleted area, since taking one does not lower it unless
    // the list empties. It serves to skip a walk that cannot succeed.
    if (head != -1 && DirWord(kDMXDEL) >= len) {
        std::int32_t a = head;
        std::int32_t largest = 0;
        // A ring of n areas is back at its head after n steps; a damaged chain that misses the
        // head ends in an error here instead of looping forever.
        const std::int64_t guard = static_cast<std::int64_t>(std::max(DirWord(kDNDDIR), 0)) + 1;
        for (std::int64_t step = 0;; ++step) {
            if (step > guard) AddressingError("DSIDAL", a, head);
            std::int64_t pos = DeletedArea("DSIDAL", a);
            const std::int32_t areaLength = Word(pos + 4);
            const std::int32_t succ = Word(pos + 2);
            const std::int32_t pred = Word(pos + 1);
            // A run longer than a page is kept for requests longer than a page: a request of 100
            // words passes over a deleted area of 8192.
            if (areaLength >= len && (areaLength <= kPageWords || len > kPageWords)) {
                const std::int32_t word = a / 8;
                const std::int32_t generation = a % 8;
                const std::int32_t rest = areaLength - len;
                // The rest stays behind only if it is at least szmin and at least as long as the
                // request. For 40 words, an area of 70 is given whole, as 30 would remain; an area
                // of 100 is cut, leaving 60, if szmin allows it.
                if (rest < szmin || rest < len) {
                    if (succ == a) {
                        SetDirWord(kDIADEL, -1);
                        SetDirWord(kDSDDIR, 0);
                        SetDirWord(kDNDDIR, 0);
                        SetDirWord(kDMXDEL, 0);
                    } else {
                        DeletedArea("DSIDAL", pred);
                        DeletedArea("DSIDAL", succ);
                        PutAreaWord(pred, 3, succ);
                        PutAreaWord(succ, 2, pred);
                        // The next search starts behind the place just taken.
                        SetDirWord(kDIADEL, succ);
                        SetDirWord(kDSDDIR, DirWord(kDSDDIR) - areaLength);
                        SetDirWord(kDNDDIR, DirWord(kDNDDIR) - 1);
                    }
                    length = areaLength;
                    address = word * 8 + NextGeneration(generation);
                    position = RecordPosition(address);
                    return;
                }
                // Cut the request from the end of the deleted area.
                const std::int32_t newWord = word + rest;
                // Only multi-page runs get here, since a one-page area leaves less than a page.
                // The part cut off starts at a page of its own, which needs its own map entries.
                // They follow from the old first page: with k = 2, the file record is 2 higher and
                // the memory position 8192 higher.
                if (rest >= kPageWords) {
                    if (newWord % kPageWords != 0) AddressingError("DSIDAL", a, rest);
                    const std::int32_t oldPage = word / kPageWords;
                    const std::int32_t newPage = newWord / kPageWords;
                    const std::int32_t k = newPage - oldPage;
                    const std::int32_t record = Word(FileRecordPosition(oldPage));
                    const std::int32_t mapped = Word(MemoryPositionPosition(oldPage));
                    SetWord(FileRecordPosition(newPage), record == kUndefined ? kUndefined : record + k);
                    SetWord(MemoryPositionPosition(newPage),
                            mapped == kUndefined ? kUndefined : mapped + k * kPageWords);
                    if (mapped != kUndefined) {
                        const std::int32_t frame = (mapped - 1) / kPageWords + k;
                        SetPageVector(kTMPAG, frame, std::max(Word(kTIMEC), 1));
                    }
                }
                pos = DeletedArea("DSIDAL", a);
                // The deleted area keeps its address and links, so just its length and tail
                // change. With word 100, length 100 and a request of 40, it shrinks to 60 words
                // and the new area starts at word 160.
                SetWord(pos + 4, rest);
                SetWord(pos + rest - 1, -a);
                DSPAGE(JPDT, a);
                SetDirWord(kDIADEL, a);
                // The area stays on the list, so the word total drops by the request while the
                // count of areas is unchanged.
                SetDirWord(kDSDDIR, DirWord(kDSDDIR) - len);
                length = len;
                address = newWord * 8 + NextGeneration(generation);
                position = RecordPosition(address);
                return;
            }
            largest = std::max(largest, areaLength);
            a = succ;
            if (a == head) break;
        }
        // The walk went full circle without a fit, so this value is exact, and later requests
        // above it go straight to fresh space.
        SetDirWord(kDMXDEL, largest);
    }

    // Fresh space at the end of the used space.
    const std::int32_t szdir = DirWord(kDSZDIR);
    if (szdir % 2 != 0 || szdir < 0) AddressingError("DSIDAL", szdir, 2);
    const std::int32_t within = szdir % kPageWords;
    const bool inPage = within != 0 && len <= kPageWords && within + len <= kPageWords;
    // With 4000 words used, a request of 50 starts at 4000, while one of 200 would cross the page
    // end and starts at 4096.
    std::int64_t start = inPage || within == 0 ? szdir : static_cast<std::int64_t>(szdir) - within + kPageWords;
    std::int32_t taken = len;
    if (!inPage) {
        if (start + len > msdir) {
            const std::int32_t v[2] = {len, msdir};
            DSERRO(-9, "DSIDAL", v);
            status = -9;
            return;
        }
        const std::int32_t pages = (len - 1) / kPageWords + 1;
        std::int64_t fresh = 0;
        // The new pages are obtained before the used size or any area is changed, so a failure
        // leaves the record space as it was.
        DSINWP(static_cast<std::int32_t>(start / kPageWords), pages, fresh, status);
        if (status != 0) return;
        if (within != 0) {
            // The rest of the partly used page becomes a deleted area.
            const std::int32_t newAddress = static_cast<std::int32_t>(start) * 8 + 1;
            DSPAGE(JPF, newAddress);
            const std::int32_t restAddress = szdir * 8 + 1;
            const std::int64_t restPos = RecordPosition(restAddress);
            const std::int32_t restLength = kPageWords - within;
            // DSIDLB takes the length from the area itself and checks it, so the rest must look
            // like a complete area first. The links of -1 are placeholders that it replaces on
            // linking or leaves inside a merged area.
            SetWord(restPos, -restAddress);
            SetWord(restPos + 1, -1);
            SetWord(restPos + 2, -1);
            SetWord(restPos + 3, 0);
            SetWord(restPos + 4, restLength);
            SetWord(restPos + restLength - 1, -restAddress);
            DSIDLB(restPos, restAddress);
            DSPAGE(JPRT, newAddress);
        }
    }
    if (taken <= kPageWords) {
        const std::int64_t left = kPageWords - (start % kPageWords + taken);
        // A page rest below szmin, or shorter than the request, goes along with it: 100 words at
        // word 3900 become 196. This also keeps the rest that a later page change turns into a
        // deleted area at 6 words or more.
        if (left > 0 && (left < szmin || left < taken)) taken += static_cast<std::int32_t>(left);
    }
    // Raised only now, because DSIDLB above compares the end of its area with the old used size.
    SetDirWord(kDSZDIR, static_cast<std::int32_t>(start + taken));
    length = taken;
    address = static_cast<std::int32_t>(start) * 8 + 1;
    position = RecordPosition(address);
}

// Joins the area with deleted neighbours on the same page, then links the result in before the old
// head and makes it the new head. Lengths and addresses of neighbours are cross-checked before
// they are used, and a mismatch stops the program.
void DSIDLB(std::int64_t position, std::int32_t address) {
    DSPAGE(JPF, address);
    std::int64_t pos = RecordPosition(address);
    (void)position;
    const std::int32_t original = Word(pos + 4);
    if (original < kMinArea || original % 2 != 0) AddressingError("DSIDLB", address, original);
    std::int32_t length = original;
    // The released place holds the negated address at once, merged or not.
    SetWord(pos, -address);
    SetWord(pos + length - 1, -address);
    std::int32_t areaAddress = address;
    std::int32_t areaWord = address / 8;
    int merges = 0;
    // An area at a page start has no neighbour before it on its page, and multi-page runs are not
    // merged.
    if (length <= kPageWords && areaWord % kPageWords != 0) {
        // The word before the head is the tail of the preceding area, negative when that area is
        // deleted.
        const std::int32_t tail = Word(pos - 1);
        if (tail == INT32_MIN) AddressingError("DSIDLB", address, tail);
        const std::int32_t before = std::abs(tail);
        const std::int32_t beforeWord = before / 8;
        if (before <= 0 || beforeWord >= areaWord || beforeWord / kPageWords != areaWord / kPageWords) {
            AddressingError("DSIDLB", address, tail);
        }
        const std::int64_t beforePos = pos - (areaWord - beforeWord);
        if (Word(beforePos) != tail || Word(beforePos + 4) != areaWord - beforeWord) {
            AddressingError("DSIDLB", address, tail);
        }
        // Releasing word 160 with 40 words behind a deleted area at word 100 with 60 words gives
        // one area at word 100 with 100 words, under the address of the earlier one.
        if (tail < 0) {
            UnlinkDeleted(before);
            length += areaWord - beforeWord;
            areaAddress = before;
            areaWord = beforeWord;
            // Unlinking touches other areas of the ring and may bring in their pages, so the
            // position is translated again.
            pos = RecordPosition(areaAddress);
            ++merges;
        }
    }
    if (length <= kPageWords) {
        const std::int32_t end = areaWord + length;
        // No area follows at a page end or at the end of the used space, and reading a head there
        // would pick up foreign words.
        if (end % kPageWords != 0 && end != DirWord(kDSZDIR)) {
            const std::int64_t nextPos = pos + length;
            const std::int32_t next = Word(nextPos);
            const std::int32_t nextLength = Word(nextPos + 4);
            if (next == INT32_MIN || std::abs(next) / 8 != end || nextLength < kMinArea ||
                end % kPageWords + nextLength > kPageWords) {
                AddressingError("DSIDLB", address, next);
            }
            if (next < 0) {
                UnlinkDeleted(-next);
                length += nextLength;
                pos = RecordPosition(areaAddress);
                ++merges;
            }
        }
    }
    SetWord(pos, -areaAddress);
    SetWord(pos + 4, length);
    SetWord(pos + length - 1, -areaAddress);
    const std::int32_t head = DirWord(kDIADEL);
    if (head == -1) {
        // The first member of an empty list is its own predecessor and successor, which
        // UnlinkDeleted and DSIDAL recognise as a ring of one.
        SetWord(pos + 1, areaAddress);
        SetWord(pos + 2, areaAddress);
    } else {
        const std::int32_t headPred = AreaWord(head, 2);
        PutAreaWord(headPred, 3, areaAddress);
        PutAreaWord(head, 2, areaAddress);
        pos = RecordPosition(areaAddress);
        SetWord(pos + 1, headPred);
        SetWord(pos + 2, head);
    }
    SetDirWord(kDIADEL, areaAddress);
    // The words of merged neighbours are already in the total, so just the released length is
    // added. The count changes by 1 less the merges: with both neighbours deleted, two listed
    // areas become one.
    SetDirWord(kDSDDIR, DirWord(kDSDDIR) + original);
    SetDirWord(kDNDDIR, DirWord(kDNDDIR) + 1 - merges);
    SetDirWord(kDMXDEL, std::max(DirWord(kDMXDEL), length));
    DSPAGE(JPRDT, address);
}

// Writes the whole record, tail included, before the former last record points to it. The former
// last one must still carry its own address, or the program stops before its link is changed.
void DSIRLK(std::int32_t idtab, std::int32_t length, std::int64_t /*position*/, std::int32_t address) {
    const std::int32_t last = StateWord(idtab, kStateLast);
    std::int64_t pos = RecordPosition(address);
    SetWord(pos, address);
    SetWord(pos + 1, last);
    SetWord(pos + 2, JNOADR);
    SetWord(pos + 3, idtab);
    SetWord(pos + 4, length);
    SetWord(pos + length - 1, address);
    DSPAGE(JPF, address);
    if (last != JNOADR) {
        if (!InsideUsedSpace(last) || AreaWord(last, 1) != last) AddressingError("DSIRLK", last, idtab);
        PutAreaWord(last, 3, address);
    }
    DSPAGE(JPRDT, address);
    SetStateWord(idtab, kStateLast, address);
    // The record count is still the old one here, so 0 means that this record also starts the
    // chain.
    if (StateWord(idtab, kStateRecords) == 0) SetStateWord(idtab, kStateFirst, address);
    SetStateWord(idtab, kStateRecords, StateWord(idtab, kStateRecords) + 1);
    SetStateWord(idtab, kStateWordTotal, StateWord(idtab, kStateWordTotal) + length);
}

// Needs the links and length still in the record, so it must run before DSIDLB, which overwrites
// the links. The head remains positive here; DSIDLB marks it deleted.
void DSIRCD(std::int32_t idtab, std::int64_t /*position*/, std::int32_t address) {
    const std::int64_t pos = RecordPosition(address);
    const std::int32_t table = Word(pos + 3);
    if (table != idtab) {
        const std::int32_t v[3] = {idtab, address, table};
        DSERRO(-76, "DSIRCD", v);
    }
    const std::int32_t prev = Word(pos + 1);
    const std::int32_t next = Word(pos + 2);
    const std::int32_t length = Word(pos + 4);
    SetStateWord(idtab, kStateRecords, StateWord(idtab, kStateRecords) - 1);
    SetStateWord(idtab, kStateWordTotal, StateWord(idtab, kStateWordTotal) - length);
    SetStateWord(idtab, kStateDeleted, StateWord(idtab, kStateDeleted) + 1);
    DSPAGE(JPF, address);
    if (prev == JNOADR) {
        SetStateWord(idtab, kStateFirst, next);
    } else {
        if (!InsideUsedSpace(prev) || AreaWord(prev, 1) != prev) AddressingError("DSIRCD", prev, address);
        PutAreaWord(prev, 3, next);
    }
    // For the sole record of a table both links are JNOADR, and so are the first and last address
    // afterwards.
    if (next == JNOADR) {
        SetStateWord(idtab, kStateLast, prev);
    } else {
        if (!InsideUsedSpace(next) || AreaWord(next, 1) != next) AddressingError("DSIRCD", next, address);
        PutAreaWord(next, 2, prev);
    }
    DSPAGE(JPRDT, address);
}

std::int32_t CheckAddress(std::int32_t iarec) {
    std::int64_t pos = 0;
    return CheckAddress(iarec, pos);
}

// Sorts out why a record failed the quick inline test, and also accepts live multi-page records,
// which that test does not cover.
std::int32_t CheckRecordAtFully(std::int32_t iarec, std::int64_t pos) {
    const std::int32_t head = Word(pos);
    const std::int32_t word = iarec / 8;
    if (head == -iarec) return -74;
    if (head != iarec) {
        if (head != INT32_MIN && std::abs(head) / 8 == word) return -75;  // the place was taken again
        // The head names another place: when the address starts an area of its page by the
        // lengths of the areas before it, the head itself is damaged.
        const std::int32_t pageStart = word / kPageWords * kPageWords;
        const std::int64_t base = pos - (word - pageStart);
        std::int64_t x = pageStart;
        // Steps from area to area by length from the page start. With areas of 60 and 40 words
        // there, an address at word 100 is met exactly, so its head is damaged (-3); word 80 is
        // stepped over, so no record starts there (-75).
        while (x < word) {
            const std::int32_t length = Word(base + (x - pageStart) + 4);
            if (length < kMinArea || length % 2 != 0) return -3;
            x += length;
        }
        return x == word ? -3 : -75;
    }
    const std::int32_t length = Word(pos + 4);
    const bool fits =
        length >= kMinArea &&
        (length <= kPageWords ? word % kPageWords + length <= kPageWords
                              : word % kPageWords == 0 && static_cast<std::int64_t>(word) + length <= DirWord(kDSZDIR));
    // The tail is read only when the length fits, since a bad length would point outside the area.
    if (!fits || Word(pos + length - 1) != iarec) return -3;
    return 0;
}

// The position is set once the page can be translated, also for a deleted or damaged record. For
// -71, or an address outside the used space, it keeps its former value.
std::int32_t CheckAddress(std::int32_t iarec, std::int64_t& pos) {
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) return -71;
    // InsideUsedSpace and RecordPosition in one: the page's map entry is read once, and a mapped
    // page is translated (and counted) as DSIADR translates it.
    if (iarec <= 0 || iarec / 8 >= DirWord(kDSZDIR)) return -75;
    const std::int32_t page = iarec / 32768;
    if (page >= (SlotWord(kSLMSDIR, slot) - 1) / kPageWords + 1) return -75;
    const std::int32_t mapped = Word(MemoryPositionPosition(page));
    if (mapped != kUndefined) {
        CountPageTranslation();
        pos = static_cast<std::int64_t>(mapped) + (iarec / 8) % kPageWords;
    } else {
        if (Word(FileRecordPosition(page)) == kUndefined) return -75;
        pos = RecordPosition(iarec);
    }
    return CheckRecordAt(iarec, pos);
}

RecordTranslator::RecordTranslator() : slot_(CurrentSlot()) {
    // Without a directory the fields stay 0, which makes Check answer -71. The values are copies,
    // so an object must not be used across an allocation or a change of directory.
    if (slot_ < 1) return;
    directoryWords_ = DirWord(kDSZDIR);
    pages_ = (SlotWord(kSLMSDIR, slot_) - 1) / kPageWords + 1;
    memoryPositions_ = MemoryPositionPosition(0);
}

void DSICAD(std::int32_t idtab, std::int32_t iarec, std::int32_t& status) {
    status = CheckAddress(iarec);
    if (status == 0) return;
    if (status == -71) DSERRO(-71, "DSICAD", {});
    if (status == -3) {
        // Status -3 arises only after the page was reached, so the length word can be read for the
        // report.
        const std::int32_t v[2] = {iarec, Word(RecordPosition(iarec) + 4)};
        DSERRO(-3, "DSICAD", v);
        InternalStop();
    }
    const std::int32_t v[2] = {idtab, iarec};
    DSERRO(status, "DSICAD", v);
}

void DSRECD(std::int32_t idtab, std::int32_t iarec, std::int32_t& istat) {
    istat = 0;
    const std::int32_t level = Word(kICHCK);
    std::int32_t status = 0;
    if (level < 1 || level > 5) DSERRO(-2, "DSRECD", {});
    // Level 5 checks the table and the address, levels 2 to 4 the address alone, and level 1
    // neither.
    if (level == 5) DSICTB(1, idtab, status);
    if (level >= 2) DSICAD(idtab, iarec, status);
    RecordPosition(iarec);
    DSPAGE(JPF, iarec);
    if (idtab >= 1 && idtab <= DirWord(kDMXTAB)) {
        const std::int32_t keys = Word(TablePosition(idtab, kTabKeyFields));
        // The key entries go first, while the record still holds its key values and the record
        // count, passed as the number of entries, still includes it. DSIRCD lowers that count.
        if (keys > 0) DSIKYD(1, keys, idtab, StateWord(idtab, kStateRecords), iarec);
    }
    DSIRCD(idtab, RecordPosition(iarec), iarec);
    DSIDLB(RecordPosition(iarec), iarec);
    DSPAGE(JPRDT, iarec);
}

}  // namespace kalbro::database
