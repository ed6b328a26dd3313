// Table and field descriptions of the current directory (DSTAB, DSFLD, DEDYFD), their record
// layout, and the table and field checks (DSICTB, DSICFL).
//
// For a new directory the descriptions are stored; for an existing one the same calls check the
// stored descriptions. Every description error is counted in the directory's slot; the end of
// the definition phase (DSDIRU) rejects a directory with errors.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "database/database_kernel.h"
#include "database/descriptor_words.h"

namespace kalbro::database {

namespace {
// A name takes four words of four characters. What follows the 16th character is ignored, so two
// names that differ only beyond it count as the same name.
std::array<std::int32_t, 4> PackName(std::string_view name) {
    std::array<std::int32_t, 4> words{};
    DSPACK(words, name, 4, static_cast<std::int32_t>(std::min<std::size_t>(name.size(), 16)));
    return words;
}

bool SameName(std::int64_t position, const std::array<std::int32_t, 4>& name) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (Word(position + static_cast<std::int64_t>(i)) != name[i]) return false;
    }
    return true;
}

void StoreWords(std::int64_t position, std::span<const std::int32_t> words) {
    for (std::size_t i = 0; i < words.size(); ++i) SetWord(position + static_cast<std::int64_t>(i), words[i]);
}

// The description takes 18 words, or 72 characters, and longer text is cut. All 18 words are
// written even for a short text, so nothing of an earlier description remains behind it.
void StoreText(std::int64_t position, std::string_view text) {
    std::array<std::int32_t, 18> words{};
    DSPACK(words, text, 18, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 72)));
    StoreWords(position, words);
}

// Reports the error and counts it against the current directory. Errors of the call itself, such
// as a bad mode or no current directory, go to DSERRO directly and are not counted.
void TableError(std::int32_t status, std::string_view routine, std::span<const std::int32_t> values,
                std::string_view item = " ") {
    DSERRO(status, routine, values, item);
    CountDescriptionError();
}

// The state is cleared first and the exceptions are written over it, so the order of the steps
// matters. The sort word is -1 for an application table, 3 for the kinds JIAK2 and JAAK2, and 1
// for the other index tables.
void InitTableState(std::int32_t t, std::int32_t kind) {
    for (std::int32_t k = 1; k <= kTableStateWords; ++k) SetStateWord(t, k, 0);
    for (std::int32_t k : {2, 3, 9, 10}) SetStateWord(t, k, -1);
    if (kind == JAPPL) {
        SetStateWord(t, kStateSort, -1);
    } else {
        SetStateWord(t, kStateSort, (kind == JIAK2 || kind == JAAK2) ? 3 : 1);
    }
}

std::int32_t RequireCurrent(std::string_view routine) {
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, routine, {});
    return slot;
}

// Smallest record allocation of the tables described so far (control-block word 10).
void UpdateMinimumBlock() {
    const std::int32_t t = DirWord(kDIDTBC);
    if (t < 1 || t > DirWord(kDMXTAB)) return;
    // The record length is in bytes and negative for a variable record, hence the absolute value.
    // It is rounded up to words, one word is added for the end of the area, and the sum is made
    // even: 20 bytes give 5 + 1 = 6 words, 45 bytes give 12 + 1 = 13 and so 14.
    std::int32_t words = (std::abs(Tab(t, kTabRecordLength)) - 1) / 4 + 2;
    if (words % 2 != 0) ++words;
    const std::int32_t current = DirWord(kDSZMIN);
    // A stored 6 counts as the starting value and is replaced by whatever is measured next. After
    // that only a smaller allocation replaces the value.
    if (current == 6 || words < current) SetDirWord(kDSZMIN, words);
}

// Follows the next links from the first field until a link leaves the range 1 to mxfld. The guard
// ends the loop after mxfld steps if damaged links form a ring. A table without fields gives 0.
std::int32_t LastFieldOf(std::int32_t t) {
    std::int32_t f = Tab(t, kTabFirstField);
    const std::int32_t mxfld = DirWord(kDMXFLD);
    std::int32_t guard = 0;
    while (f >= 1 && f <= mxfld && Fld(f, kFldNext) >= 1 && Fld(f, kFldNext) <= mxfld && ++guard <= mxfld)
        f = Fld(f, kFldNext);
    return f >= 1 && f <= mxfld ? f : 0;
}
}  // namespace

void CountDescriptionError() {
    const std::int32_t slot = CurrentSlot();
    if (slot >= 1) SetSlotWord(kNEDIR, slot, SlotWord(kNEDIR, slot) + 1);
}

// Modes 1 and 2 require a table that is defined and differ only in the status they give, mode 3
// checks the range alone, and mode 4 requires a number that is still free. status is 0 if the
// check passes.
void DSICTB(std::int32_t mode, std::int32_t table, std::int32_t& status) {
    status = 0;
    if (mode < 1 || mode > 4) DSERRO(-2, "DSICTB", {});
    if (CurrentSlot() < 1) DSERRO(-71, "DSICTB", {});
    const std::int32_t mxtab = DirWord(kDMXTAB);
    if (table < 1 || table > mxtab) {
        status = mode == 1 ? -36 : -31;
        const std::int32_t v[2] = {table, mxtab};
        TableError(status, "DSICTB", v);
        return;
    }
    const bool defined = Tab(table, kTabCode) != 0;
    const std::int32_t v[1] = {table};
    if ((mode == 1 || mode == 2) && !defined) {
        status = mode == 1 ? -37 : -33;
        TableError(status, "DSICTB", v);
    } else if (mode == 4 && defined) {
        status = -32;
        TableError(status, "DSICTB", v);
    }
}

// Works like DSICTB for fields, but modes 3 and 4, which precede a new description, also require a
// current table, since a field is attached to the table described last.
void DSICFL(std::int32_t mode, std::int32_t field, std::int32_t& status) {
    status = 0;
    if (mode < 1 || mode > 4) DSERRO(-2, "DSICFL", {});
    if (CurrentSlot() < 1) DSERRO(-71, "DSICFL", {});
    const std::int32_t mxfld = DirWord(kDMXFLD);
    if (field < 1 || field > mxfld) {
        status = mode == 1 ? -41 : -55;
        const std::int32_t v[2] = {field, mxfld};
        TableError(status, "DSICFL", v);
        return;
    }
    const bool defined = Fld(field, kFldKind) != 0;
    const std::int32_t v[1] = {field};
    if ((mode == 1 || mode == 2) && !defined) {
        status = mode == 1 ? -42 : -57;
        TableError(status, "DSICFL", v);
        return;
    }
    if (mode == 4 && defined) {
        status = -56;
        TableError(status, "DSICFL", v);
        return;
    }
    if ((mode == 3 || mode == 4) && DirWord(kDIDTBC) == 0) {
        status = -44;
        TableError(status, "DSICFL", {});
    }
}

// Describes a table and makes it the current one for the DSFLD calls that follow. In a JPARAM
// directory the caller must give the number; otherwise a positive idtab is used as it is, and 0 or
// less means a search by name. When the call is refused before a number is chosen, idtab keeps its
// value.
void DSTAB(std::int32_t& idtab, std::string_view nmtab, std::int32_t inist, std::string_view text) {
    const std::int32_t slot = RequireCurrent("DSTAB ");
    const bool param = SlotWord(kPMDIR, slot) == JPARAM;
    const std::int32_t mxtab = DirWord(kDMXTAB);
    if (Word(kICHCK) >= 5) {
        std::int32_t st = 0;
        if (param) {
            DSICTB(3, idtab, st);
            if (st != 0) return;
        }
        if (inist != JINIT && inist != JNONE) {
            const std::int32_t v[2] = {inist, idtab};
            TableError(-34, "DSTAB ", v);
            return;
        }
    }
    const auto name = PackName(nmtab);
    std::int32_t chosen = 0;
    bool existing = false;
    if (param || idtab > 0) {
        // The range is tested again because the check by DSICTB above runs only at check level 5
        // or higher, and Tab is read next.
        if (idtab < 1 || idtab > mxtab) {
            const std::int32_t v[2] = {idtab, mxtab};
            TableError(-31, "DSTAB ", v);
            return;
        }
        chosen = idtab;
        existing = Tab(chosen, kTabCode) != 0;
        // A number that is already in use may be described again, but only under the same name.
        // Otherwise the call would take over another table's entry.
        if (existing && !SameName(TablePosition(chosen, kTabName), name)) {
            const std::int32_t v[3] = {0, 0, idtab};
            TableError(-54, "DSTAB ", v, "NMTAB of IKTAB");
            return;
        }
    } else {
        // The search runs through all numbers before a free one is taken. If 2 is free and the
        // name is stored under 3, the result must be 3; stopping at 2 would store the table twice.
        std::int32_t firstFree = 0;
        for (std::int32_t t = 1; t <= mxtab; ++t) {
            if (Tab(t, kTabCode) != 0) {
                if (SameName(TablePosition(t, kTabName), name)) {
                    chosen = t;
                    existing = true;
                    break;
                }
            } else if (firstFree == 0) {
                firstFree = t;
            }
        }
        if (chosen == 0) chosen = firstFree;
        if (chosen == 0) {
            const std::int32_t v[2] = {mxtab + 1, mxtab};
            TableError(-31, "DSTAB ", v);
            return;
        }
    }
    idtab = chosen;
    // Must come before the current table changes: it measures the table described until now, whose
    // fields are complete at this point.
    UpdateMinimumBlock();
    SetDirWord(kDIDTBC, chosen);
    if (!existing) {
        // With no last field, the first DSFLD call for this table starts a new chain instead of
        // linking to a field of the previous table.
        SetDirWord(kDIDFLC, 0);
        SetTab(chosen, kTabInitMode, inist);
        SetTab(chosen, kTabCode, JAPPL);
        // The record begins with the five head words of its area, 20 bytes, and DSFLD adds the
        // fields behind them.
        SetTab(chosen, kTabRecordLength, 20);
        for (std::int32_t k = 4; k <= 7; ++k) SetTab(chosen, k, 0);
        StoreWords(TablePosition(chosen, kTabName), name);
        InitTableState(chosen, JAPPL);
    } else {
        // For a stored table the last field is looked up, so a field that is added later is linked
        // at the end of the chain.
        SetDirWord(kDIDFLC, LastFieldOf(chosen));
        // Differences from the stored description are reported and counted, but the call goes on,
        // so one run can show several of them.
        if (inist != Tab(chosen, kTabInitMode)) {
            const std::int32_t v[2] = {inist, chosen};
            TableError(-34, "DSTAB ", v);
        }
        if (Tab(chosen, kTabCode) != JAPPL) {
            const std::int32_t v[3] = {JAPPL, Tab(chosen, kTabCode), chosen};
            TableError(-35, "DSTAB ", v, "ICODE");
        }
    }
    StoreText(TablePosition(chosen, kTabText), text);
}

// Describes a field of the current table. A stored field is compared with the arguments; a new one
// is linked into the table, placed in the record and, for a key or dynamic kind, given an index
// table of the same name. idfld and iktab return the numbers chosen.
void DSFLD(std::int32_t& idfld, std::string_view nmfld, std::int32_t kdfld, std::int32_t& iktab, std::int32_t lblck,
           std::int32_t lafld, std::int32_t lsfld, std::string_view text) {
    const std::int32_t slot = RequireCurrent("DSFLD ");
    const bool param = SlotWord(kPMDIR, slot) == JPARAM;
    const std::int32_t mxfld = DirWord(kDMXFLD);
    const std::int32_t mxtab = DirWord(kDMXTAB);
    const std::int32_t t = DirWord(kDIDTBC);
    if (t < 1 || t > mxtab) {
        TableError(-44, "DSFLD ", {});
        return;
    }
    const bool keyOrDynamic = IsKeyKind(kdfld) || IsDynamicKind(kdfld);
    std::int32_t element = 0, size = 0;
    // The range test comes first, so FieldSize sees only kinds from JIVAR to JCKEY. It sets the
    // element size used for alignment and the field size, which is negative for a variable field.
    const bool sized = kdfld >= JIVAR && kdfld <= JCKEY && FieldSize(kdfld, lafld, lsfld, element, size);
    if (Word(kICHCK) >= 5) {
        std::int32_t st = 0;
        bool bad = false;
        // Collects the errors instead of returning at the first one, so a single call reports all
        // wrong arguments before it gives up.
        auto report = [&](std::int32_t status, std::int32_t a, std::int32_t b) {
            const std::int32_t v[2] = {a, b};
            TableError(status, "DSFLD ", v);
            bad = true;
        };
        if (param) {
            DSICFL(3, idfld, st);
            bad = st != 0;
        }
        if (!sized) report(-45, kdfld, idfld);
        if (!keyOrDynamic) {
            // Arguments that do not apply to a kind must be given as JNONE. This shows up calls
            // whose arguments were written for a different kind.
            if (iktab != JNONE) report(-47, iktab, idfld);
            if (lblck != JNONE) report(-48, lblck, idfld);
        } else {
            if (param) {
                // Checks the range only. Whether the index table may already be defined depends on
                // whether the field is new, which is not known until the field has been looked up.
                DSICTB(3, iktab, st);
                bad = bad || st != 0;
            }
            if (lblck < 2) report(-46, lblck, idfld);
        }
        if (IsFixedArrayKind(kdfld)) {
            if (lafld < 1) report(-49, lafld, idfld);
        } else if (lafld != JNONE) {
            report(-50, lafld, idfld);
        }
        if (kdfld == JCKEY && (lsfld < 1 || lsfld > 80)) {
            const std::int32_t v[3] = {lsfld, 80, idfld};
            TableError(-51, "DSFLD ", v);
            bad = true;
        }
        if (IsFixedCharacterKind(kdfld)) {
            if (lsfld < 1) report(-52, lsfld, idfld);
        } else if (lsfld != JNONE) {
            report(-53, lsfld, idfld);
        }
        if (bad) return;
    } else if (!sized) {
        // A kind without a size rule has no layout: it is refused at every check level.
        const std::int32_t v[2] = {kdfld, idfld};
        TableError(-45, "DSFLD ", v);
        return;
    }

    const auto name = PackName(nmfld);
    std::int32_t chosen = 0;
    bool existing = false;
    if (param || idfld > 0) {
        if (idfld < 1 || idfld > mxfld) {
            const std::int32_t v[2] = {idfld, mxfld};
            TableError(-55, "DSFLD ", v);
            return;
        }
        chosen = idfld;
        existing = Fld(chosen, kFldKind) != 0;
        if (existing && !SameName(FieldPosition(chosen, kFldName), name)) {
            const std::int32_t v[3] = {0, 0, idfld};
            TableError(-54, "DSFLD ", v, "NMFLD of IDFLD");
            return;
        }
    } else {
        std::int32_t firstFree = 0;
        for (std::int32_t f = 1; f <= mxfld; ++f) {
            if (Fld(f, kFldKind) != 0) {
                if (SameName(FieldPosition(f, kFldName), name)) {
                    chosen = f;
                    existing = true;
                    break;
                }
            } else if (firstFree == 0) {
                firstFree = f;
            }
        }
        if (chosen == 0) chosen = firstFree;
        if (chosen == 0) {
            const std::int32_t v[2] = {mxfld + 1, mxfld};
            TableError(-55, "DSFLD ", v);
            return;
        }
    }
    idfld = chosen;
    // Tested before the field is compared or stored; only a table that has no field yet gets this
    // one as its first.
    if (Tab(t, kTabFirstField) == 0) SetTab(t, kTabFirstField, chosen);

    auto mismatch = [&](std::string_view item, std::int32_t given, std::int32_t stored) {
        if (given == stored) return;
        const std::int32_t v[3] = {given, stored, chosen};
        TableError(-54, "DSFLD ", v, item);
    };
    if (existing) {
        mismatch("KDFLD", kdfld, Fld(chosen, kFldKind));
        mismatch("IDTBC", t, Fld(chosen, kFldTable));
        mismatch("LAFLD", lafld, Fld(chosen, kFldArrayLength));
        mismatch("LSFLD", lsfld, Fld(chosen, kFldTextLength));
        if (keyOrDynamic) {
            // A caller that leaves iktab at 0 gets the stored number back, so the comparison below
            // passes and the caller learns which index table belongs to the field.
            if (!param && iktab == 0) iktab = Fld(chosen, kFldIndexTable);
            // An index table carries the name of its field, so a different name shows that iktab
            // points to an unrelated table.
            if (iktab >= 1 && iktab <= mxtab && !SameName(TablePosition(iktab, kTabName), name)) {
                const std::int32_t v[3] = {iktab, 0, chosen};
                TableError(-54, "DSFLD ", v, "NMTAB of IKTAB");
            }
            mismatch("IKTAB", iktab, Fld(chosen, kFldIndexTable));
            mismatch("LBLCK", lblck, Fld(chosen, kFldBlockEntries));
        }
        // The stored field becomes the link point, so a new field described next is inserted
        // directly behind it.
        SetDirWord(kDIDFLC, chosen);
        return;
    }

    // A new field, linked after the last field of the table.
    const std::int32_t previous = DirWord(kDIDFLC);
    SetFld(chosen, kFldKind, kdfld);
    SetFld(chosen, kFldPrevious, previous);
    SetFld(chosen, kFldNext, 0);
    // Inserts the field between previous and its successor. With the chain 5, 7 and previous = 5,
    // a new field 9 gives 5, 9, 7, with the links in both directions adjusted. The test against
    // chosen prevents a field from being linked to itself.
    if (previous >= 1 && previous <= mxfld && previous != chosen) {
        const std::int32_t next = Fld(previous, kFldNext);
        SetFld(chosen, kFldNext, next);
        SetFld(previous, kFldNext, chosen);
        if (next >= 1 && next <= mxfld) SetFld(next, kFldPrevious, chosen);
    }
    SetFld(chosen, kFldTable, t);
    SetFld(chosen, kFldArrayLength, lafld);
    SetFld(chosen, kFldTextLength, lsfld);
    std::int32_t indexTable = JNONE;
    if (keyOrDynamic) {
        if (param || iktab > 0) {
            if (iktab < 1 || iktab > mxtab) {
                const std::int32_t v[2] = {iktab, mxtab};
                TableError(-31, "DSFLD ", v);
                // The field is already in the chain, so it must become the last field even though
                // its description is refused; the next field is then linked behind it. The counted
                // error remains in the slot.
                SetDirWord(kDIDFLC, chosen);
                return;
            }
            if (Tab(iktab, kTabCode) != 0) {
                const std::int32_t v[1] = {iktab};
                TableError(-32, "DSFLD ", v);
                SetDirWord(kDIDFLC, chosen);
                return;
            }
            indexTable = iktab;
        } else {
            std::int32_t firstFree = 0;
            for (std::int32_t k = 1; k <= mxtab && indexTable == JNONE; ++k) {
                // A new field needs a new index table, so a table that already has the name is an
                // error. JNONE means that no table has been chosen yet, while 0 after the loop
                // means that there is no free number.
                if (Tab(k, kTabCode) != 0 && SameName(TablePosition(k, kTabName), name)) {
                    const std::int32_t v[3] = {k, 0, chosen};
                    TableError(-54, "DSFLD ", v, "NMTAB of IKTAB");
                    indexTable = k;
                } else if (Tab(k, kTabCode) == 0 && firstFree == 0) {
                    firstFree = k;
                }
            }
            if (indexTable == JNONE) indexTable = firstFree;
            if (indexTable == 0) {
                const std::int32_t v[2] = {mxtab + 1, mxtab};
                TableError(-31, "DSFLD ", v);
                SetDirWord(kDIDFLC, chosen);
                return;
            }
        }
        iktab = indexTable;
    }
    SetFld(chosen, kFldIndexTable, keyOrDynamic ? indexTable : JNONE);
    SetFld(chosen, kFldBlockEntries, keyOrDynamic ? lblck : JNONE);
    StoreWords(FieldPosition(chosen, kFldName), name);
    StoreText(FieldPosition(chosen, kFldText), text);

    // Layout: offset in element units, record length in bytes (negative once variable).
    const std::int32_t length = Tab(t, kTabRecordLength);
    // Rounds the record length up to a multiple of the element size, then counts the offset in
    // elements from the start of the record. With a length of 20 and an element and size of 8, the
    // length becomes 24, the offset is 3 and the new record length is 32.
    const std::int32_t magnitude = (std::abs(length) + element - 1) / element * element;
    SetFld(chosen, kFldOffset, magnitude / element);
    // Once a variable field has been added the length stays negative, and its magnitude keeps
    // growing for the layout. A length of 24 and a size of -8 give -32; a following field of 4
    // bytes with element 4 gets offset 8 and leaves -36.
    if (size < 0 || length < 0) {
        SetTab(t, kTabRecordLength, -std::abs(size) - magnitude);
    } else {
        SetTab(t, kTabRecordLength, magnitude + size);
    }
    if (size < 0) SetTab(t, kTabVariableFields, Tab(t, kTabVariableFields) + 1);
    if (IsKeyKind(kdfld)) {
        // The first key is set while the key count is still 0, so the count must be raised
        // afterwards.
        if (Tab(t, kTabKeyFields) == 0) SetTab(t, kTabFirstKey, chosen);
        SetTab(t, kTabKeyFields, Tab(t, kTabKeyFields) + 1);
    }
    if (keyOrDynamic) {
        SetTab(indexTable, kTabInitMode, JNONE);
        // The code of an index table is the kind of its field, and its first-field word points
        // back to that field. A code other than JAPPL is what lets DSTAB refuse a call that
        // describes it as an application table.
        SetTab(indexTable, kTabCode, kdfld);
        SetTab(indexTable, kTabRecordLength, 20);
        SetTab(indexTable, kTabFirstField, chosen);
        for (std::int32_t k = 5; k <= 7; ++k) SetTab(indexTable, k, 0);
        StoreWords(TablePosition(indexTable, kTabName), name);
        InitTableState(indexTable, kdfld);
    }
    SetDirWord(kDIDFLC, chosen);
}

// Stores the field as a JIARF array of 6 elements and keeps the dynamic kind outside the
// directory. Starting with idfld at 0 makes DSFLD search by name. If DSFLD refuses the call before
// choosing a number, idfld stays 0 and no kind is recorded.
void DEDYFD(std::int32_t& idfld, std::string_view nmfld, std::int32_t kddyn, std::string_view text) {
    idfld = 0;
    std::int32_t iktab = JNONE;
    DSFLD(idfld, nmfld, JIARF, iktab, JNONE, 6, JNONE, text);
    if (idfld >= 1 && idfld <= kMaxFields) Kernel().dynamicKinds[static_cast<std::size_t>(idfld - 1)] = kddyn;
}

// Returns -1 for a number out of range and, after ResetDynamicKinds, for a field that DEDYFD has
// not described. The list is indexed by field number alone, so directories share its entries.
std::int32_t DynamicKind(std::int32_t idfld) {
    if (idfld < 1 || idfld > kMaxFields) return -1;
    return Kernel().dynamicKinds[static_cast<std::size_t>(idfld - 1)];
}

void ResetDynamicKinds() { std::fill(Kernel().dynamicKinds.begin(), Kernel().dynamicKinds.end(), -1); }

}  // namespace kalbro::database
