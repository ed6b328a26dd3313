// Records of a table: creation of fixed-length (DSRECN) and variable-length (DSRECV) records,
// the clearing of their address fields, the creation-order walk (DSADAD), the record count
// (DSNREC) and the liveness query (DSRECQ).
//
// Creation order: allocate, link into the table's chain, zero the data and clear the address
// fields (tables with init mode JINIT), write the variable-length slots, and only then enter the
// record into the key indexes, which preset its key fields. A failure of the index step undoes
// the entries, the link and the block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

bool VariableKind(std::int32_t kind) {
    return kind == JIARV || kind == JAARV || kind == JRARV || kind == JDARV || kind == JCVAV || kind == JCAVF;
}

[[noreturn]] void Damaged(std::string_view routine, std::int32_t a, std::int32_t b) {
    const std::int32_t v[2] = {a, b};
    DSERRO(-3, routine, v);
    InternalStop();
}

void ZeroData(std::int64_t position) {
    const std::int32_t length = Word(position + 4);
    if (length > 6) {
        for (std::int32_t& w : WordSpan(position + 5, length - 6)) w = 0;
    }
}

// Allocates and links a record of `words` words; on success iarec and the position are set.
bool AllocateAndLink(std::int32_t idtab, std::int32_t words, std::int32_t& iarec, std::int32_t& istat) {
    std::int32_t length = words;
    std::int64_t position = 0;
    std::int32_t address = JNOADR;
    DSIDAL(idtab, length, position, address, istat);
    if (istat != 0) {
        iarec = JNOADR;
        return false;
    }
    DSIRLK(idtab, length, position, address);
    iarec = address;
    return true;
}

// Enters the new record into the key indexes; on failure undoes the record.
void EnterKeys(std::int32_t idtab, std::int32_t& iarec, std::int32_t& istat) {
    const std::int32_t keys = Tab(idtab, kTabKeyFields);
    if (keys <= 0) return;
    DSIRIX(keys, idtab, StateWord(idtab, kStateRecords), iarec, istat);
    if (istat == 0) return;
    DSPAGE(JPF, iarec);
    DSIRCD(idtab, RecordPosition(iarec), iarec);
    DSIDLB(RecordPosition(iarec), iarec);
    DSPAGE(JPRT, iarec);
    iarec = JNOADR;
}

}  // namespace

void DSIRIN(std::int32_t idtab, std::int64_t position) {
    const std::int32_t length = Word(position + 4);
    const std::int64_t dataFirst = position + 5;
    const std::int64_t dataLast = position + length - 2;
    auto clear = [&](std::int64_t first, std::int64_t count) {
        if (count <= 0) return;
        if (first < dataFirst || first + count - 1 > dataLast) Damaged("DSIRIN", Word(position), length);
        for (std::int32_t& w : WordSpan(first, count)) w = JNOADR;
    };
    // The table's fields in their order (at most as many as there are fields), each field block's
    // first words read at once: the clears write inside the record only, never a field block.
    const std::int32_t mxfld = DirWord(kDMXFLD);
    std::int32_t f = Tab(idtab, kTabFirstField);
    for (std::int32_t taken = 0; f >= 1 && f <= mxfld && taken < mxfld;) {
        constexpr std::int32_t kWordsRead = std::max({kFldKind, kFldOffset, kFldNext, kFldTable, kFldArrayLength});
        const std::span<const std::int32_t> block = WordSpan(FieldPosition(f, 1), kWordsRead);
        auto word = [&](std::int32_t k) { return block[static_cast<std::size_t>(k - 1)]; };
        const std::int32_t next = word(kFldNext);
        if (word(kFldTable) != idtab) {
            f = next;
            continue;
        }
        ++taken;
        f = next;
        const std::int32_t kind = word(kFldKind);
        const std::int64_t p = position + word(kFldOffset);
        if (kind == JAVAR) {
            clear(p, 1);
        } else if (kind == JAARF) {
            clear(p, word(kFldArrayLength));
        } else if (kind == JAARV) {
            if (p < dataFirst || p + 2 > dataLast) Damaged("DSIRIN", Word(position), length);
            const std::int32_t capacity = Word(p);
            const std::int32_t offset = Word(p + 2);
            if (capacity < 0 || offset < 3) Damaged("DSIRIN", Word(position), capacity);
            clear(p + offset, capacity);
        }
    }
}

void DSRECN(std::int32_t idtab, std::int32_t& iarec, std::int32_t& istat) {
    iarec = JNOADR;
    istat = 0;
    const bool level5 = Word(kICHCK) >= 5;
    if (level5) DSICTB(1, idtab, istat);
    // A table with variable-length fields (negative record length) is refused at every debug
    // level: its records need the capacities of their areas, which only DSRECV takes. Made here,
    // the record would have no areas behind its slots (and, for a table that is not cleared, slot
    // words left from earlier contents), so the caller's mistake would surface later as damage
    // found in a sound model file.
    if (Tab(idtab, kTabRecordLength) < 0 || (level5 && Tab(idtab, kTabRecordLength) == 0)) {
        const std::int32_t v[1] = {idtab};
        DSERRO(-81, "DSRECN", v);
    }
    if (CurrentSlot() < 1) DSERRO(-71, "DSRECN", {});
    const std::int32_t bytes = std::abs(Tab(idtab, kTabRecordLength));
    const std::int32_t words = (bytes - 1) / 4 + 2;
    if (!AllocateAndLink(idtab, words, iarec, istat)) return;
    if (Tab(idtab, kTabInitMode) == JINIT) {
        const std::int64_t position = RecordPosition(iarec);
        ZeroData(position);
        DSIRIN(idtab, position);
    }
    EnterKeys(idtab, iarec, istat);
}

void DSRECV(std::int32_t idtab, std::int32_t nvfld, std::span<const std::int32_t> aszfld,
            std::span<const std::int32_t> aidfld, std::int32_t& iarec, std::int32_t& istat) {
    iarec = JNOADR;
    istat = 0;
    const std::int32_t count =
        std::clamp<std::int32_t>(nvfld, 0, static_cast<std::int32_t>(std::min(aszfld.size(), aidfld.size())));
    if (Word(kICHCK) >= 5) {
        if (Tab(idtab, kTabRecordLength) > 0) {
            const std::int32_t v[1] = {idtab};
            DSERRO(-82, "DSRECV", v);
        }
        DSICTB(1, idtab, istat);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t f = aidfld[static_cast<std::size_t>(i)];
            DSICFL(1, f, istat);
            if (!VariableKind(Fld(f, kFldKind))) {
                const std::int32_t v[1] = {f};
                DSERRO(-83, "DSRECV", v);
            }
            if (Fld(f, kFldTable) != idtab) {
                const std::int32_t v[2] = {f, idtab};
                DSERRO(-84, "DSRECV", v);
            }
            if (aszfld[static_cast<std::size_t>(i)] < 0) {
                const std::int32_t v[3] = {i + 1, aszfld[static_cast<std::size_t>(i)], f};
                DSERRO(-85, "DSRECV", v);
            }
        }
        if (nvfld != Tab(idtab, kTabVariableFields)) {
            const std::int32_t v[2] = {nvfld, Tab(idtab, kTabVariableFields)};
            DSERRO(-86, "DSRECV", v);
        }
        for (std::int32_t i = 0; i < count; ++i) {
            for (std::int32_t j = i + 1; j < count; ++j) {
                if (aidfld[static_cast<std::size_t>(i)] == aidfld[static_cast<std::size_t>(j)]) {
                    const std::int32_t v[3] = {aidfld[static_cast<std::size_t>(i)], i + 1, j + 1};
                    DSERRO(-87, "DSRECV", v);
                }
            }
        }
    }
    if (CurrentSlot() < 1) DSERRO(-71, "DSRECV", {});

    // Layout of the variable areas, in bytes from the record's first word.
    struct Area {
        std::int32_t field, kind, capacity;
        std::int64_t byte;
    };
    ShortList<Area, 16> areas;
    const std::int64_t fixedBytes = std::abs(Tab(idtab, kTabRecordLength));
    std::int64_t byte = fixedBytes;
    std::int64_t words = (fixedBytes - 1) / 4 + 2;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t f = aidfld[static_cast<std::size_t>(i)];
        const std::int32_t kind = Fld(f, kFldKind);
        const std::int64_t n = std::max(aszfld[static_cast<std::size_t>(i)], 0);
        std::int64_t areaWords = 0;
        switch (kind) {
            case JIARV:
            case JAARV:
                areaWords = n;
                break;
            case JRARV:
                areaWords = (4 * n - 1) / 4 + 1;
                break;
            case JDARV:
                areaWords = (8 * n - 1) / 4 + 1;
                break;
            case JCVAV:
                areaWords = (n - 1) / 4 + 1;
                break;
            case JCAVF:
                areaWords = n * ((Fld(f, kFldTextLength) - 1) / 4 + 1);
                break;
            default:
                DSERRO(-2, "DSRECV", {});
                InternalStop();
        }
        std::int64_t at = (byte + 3) / 4 * 4;
        if (kind == JDARV && at % 8 != 0) {
            at += 4;
            ++areaWords;
            areas.push_back({f, kind, static_cast<std::int32_t>(n), at});
            byte = at + (areaWords - 1) * 4;
        } else {
            areas.push_back({f, kind, static_cast<std::int32_t>(n), at});
            byte = at + areaWords * 4;
        }
        words += areaWords;
        if (words > kMaxInt / 2) {
            const std::int32_t v[2] = {kMaxInt, SlotWord(kSLMSDIR, CurrentSlot())};
            DSERRO(-9, "DSRECV", v);
            istat = -9;
            return;
        }
    }
    if (!AllocateAndLink(idtab, static_cast<std::int32_t>(words), iarec, istat)) return;
    std::int64_t position = RecordPosition(iarec);
    const bool init = Tab(idtab, kTabInitMode) == JINIT;
    if (init) ZeroData(position);
    const std::int32_t length = Word(position + 4);
    for (const Area& a : areas) {
        const std::int32_t offset = Fld(a.field, kFldOffset);
        if (a.kind == JDARV) {
            const std::int64_t q = (position - 1) / 2 + 1 + offset;
            const std::int64_t slot = 2 * q - 1;
            if (slot < position + 5 || slot + 5 > position + length - 2) Damaged("DSRECV", iarec, offset);
            SetDoubleAt(slot, a.capacity);
            SetDoubleAt(slot + 2, -1.0);
            SetDoubleAt(slot + 4, static_cast<double>(a.byte / 8 - offset));
        } else {
            const std::int64_t p = position + offset;
            if (p < position + 5 || p + 2 > position + length - 2) Damaged("DSRECV", iarec, offset);
            const auto h3 = static_cast<std::int32_t>(a.byte / 4 - offset);
            if (a.kind == JRARV) {
                SetRealAt(p, static_cast<float>(a.capacity));
                SetRealAt(p + 1, -1.0F);
                SetRealAt(p + 2, static_cast<float>(h3));
            } else {
                SetWord(p, a.capacity);
                SetWord(p + 1, -1);
                SetWord(p + 2, h3);
            }
        }
    }
    DSPAGE(JPDT, iarec);
    if (init) DSIRIN(idtab, position);
    EnterKeys(idtab, iarec, istat);
}

void DSADAD(std::int32_t idtab, std::int32_t jdirct, std::int32_t& iarec) {
    const std::int32_t level = Word(kICHCK);
    std::int32_t status = 0;
    if (level >= 5) DSICTB(1, idtab, status);
    if (level >= 2 && iarec != JNOADR) DSICAD(idtab, iarec, status);
    if (jdirct != JALLNX && jdirct != JALLPV) {
        const std::int32_t v[1] = {jdirct};
        DSERRO(-89, "DSADAD", v);
        return;
    }
    if (CurrentSlot() < 1) DSERRO(-71, "DSADAD", {});
    if (iarec == JNOADR) {
        iarec = StateWord(idtab, jdirct == JALLNX ? 2 : 3);
        return;
    }
    iarec = Word(RecordPosition(iarec) + (jdirct == JALLNX ? 2 : 1));
}

void DSNREC(std::int32_t idtab, std::int32_t& nrec) {
    std::int32_t status = 0;
    if (Word(kICHCK) >= 5) DSICTB(1, idtab, status);
    if (CurrentSlot() < 1) DSERRO(-71, "DSNREC", {});
    nrec = StateWord(idtab, kStateRecords);
}

bool DSRECQ(std::int32_t iarec, std::int32_t idtab) {
    if (iarec == JNOADR) return false;
    const std::int32_t level = Kernel().sizia > 0 ? Word(kICHCK) : 0;
    if (level < 1 || level > 5) return false;
    if (level == 1) return true;
    if (CurrentSlot() < 1 || iarec <= 0) return false;
    if (CheckAddress(iarec) != 0) return false;
    return idtab <= 0 || Word(RecordPosition(iarec) + 3) == idtab;
}

}  // namespace kalbro::database
