// Lookups by key: the finders DSKEYC (character key), DSKEYI (integer or address key) and DSKIA1
// (integer-array key), the positional read DSADIX, their argument check DSICKY, and the lookups
// by name DSKEYN and DSEXIS.
//
// Character keys are packed four 7-bit characters to a word, first character in the highest
// byte; only the field's LSFLD characters take part, blanks after them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"
#include "support/text_handling.h"

namespace kalbro::database {

namespace {

// Only JIAK2 and JAAK2 fields keep both a forward and a reverse order. This test decides which
// jksign values are legal and which index order is read.
bool TwoOrders(std::int32_t kind) { return kind == JIAK2 || kind == JAAK2; }

// A two-order field must be asked for with JFORWD or JREVER, any other field with JNONE. JFORWD on
// a JIKEY field therefore raises -90, although forward is the order it would be read in.
void CheckSign(std::string_view routine, std::int32_t idfld, std::int32_t jksign) {
    const bool two = TwoOrders(Fld(idfld, kFldKind));
    if (two ? (jksign != JFORWD && jksign != JREVER) : jksign != JNONE) {
        const std::int32_t v[1] = {jksign};
        DSERRO(-90, routine, v);
    }
}

// Turns jksign into an order that the index calls accept. JNONE becomes JFORWD, and so does JREVER
// on a one-order field, which can get here when the checking level is below 5.
std::int32_t OrderOf(std::int32_t idfld, std::int32_t jksign) {
    return jksign == JREVER && TwoOrders(Fld(idfld, kFldKind)) ? JREVER : JFORWD;
}

// Shared end of the finders. It expects the key already in index form, with one word per key word
// of the field, and leaves iarec at JNOADR unless the search sets it.
void Find(std::int32_t idtab, std::int32_t idfld, std::int32_t order, std::span<const std::int32_t> key,
          std::int32_t& ixkey, std::int32_t& iarec) {
    if (CurrentSlot() < 1) DSERRO(-71, "DSIFND", {});
    const std::int32_t n = StateWord(idtab, kStateRecords);
    iarec = JNOADR;
    // An empty table is answered without a search: no record, and position 1, where a first key
    // would stand.
    if (n <= 0) {
        ixkey = 1;
        return;
    }
    DSIFND(1, idtab, idfld, order, n, static_cast<std::int32_t>(key.size()), key, iarec, ixkey);
}

// Packed words of a character key: the first LSFLD characters of the text, blanks after.
std::vector<std::int32_t> PackKey(std::int32_t idfld, std::string_view text) {
    const std::int32_t m = KeyWordCount(idfld);
    const std::int32_t lsfld = Fld(idfld, kFldTextLength);
    std::vector<std::int32_t> words(static_cast<std::size_t>(m));
    // Takes the shorter of the text and LSFLD. With LSFLD 6, "ABCDEFGH" gives 6 characters and
    // "AB" gives 2, the rest being blanks. The clamp to 0 keeps a negative length from turning
    // into a huge unsigned one.
    const auto used =
        static_cast<std::int32_t>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(lsfld, 0))));
    DSPACK(words, text, m, used);
    return words;
}

bool Blank(std::string_view text) { return support::TXTLEN(text) == 0; }

}  // namespace

// The value of kind names the family the caller expects: 0 any key, 1 integer or address, 2
// character, 3 array. For 2 and 3 the caller's length must reach the field's own length; a longer
// one is accepted.
void DSICKY(std::int32_t idtab, std::int32_t idfld, std::int32_t kind, bool mustBeSorted, std::int32_t length,
            std::int32_t& status) {
    status = 0;
    DSICTB(1, idtab, status);
    DSICFL(1, idfld, status);
    // Both ids can be valid on their own and still not belong together, so the field's owning
    // table is compared as well.
    if (Fld(idfld, kFldTable) != idtab) {
        const std::int32_t v[2] = {idfld, idtab};
        DSERRO(-84, "DSICKY", v);
    }
    const std::int32_t kd = Fld(idfld, kFldKind);
    const std::int32_t one[1] = {idfld};
    switch (kind) {
        case 0:
            break;
        case 1:
            if (kd != JIKEY && kd != JAKEY) DSERRO(-93, "DSICKY", one);
            break;
        case 2:
            if (kd != JCKEY) DSERRO(-94, "DSICKY", one);
            if (length < Fld(idfld, kFldTextLength)) {
                const std::int32_t v[4] = {length, Fld(idfld, kFldTextLength), idtab, idfld};
                DSERRO(-96, "DSICKY", v);
            }
            break;
        case 3:
            if (kd != JIAKY && kd != JIAK2 && kd != JAAKY && kd != JAAK2) DSERRO(-95, "DSICKY", one);
            if (length < Fld(idfld, kFldArrayLength)) {
                const std::int32_t v[4] = {length, Fld(idfld, kFldArrayLength), idtab, idfld};
                DSERRO(-97, "DSICKY", v);
            }
            break;
        default:
            DSERRO(-2, "DSICKY", {});
    }
    // With kind 0 the switch tests nothing, so this is the check that turns away a field that is
    // no key at all.
    if (!IsKeyKind(kd)) DSERRO(-92, "DSICKY", one);
    // The sort state is kept on the field's index table, not on idtab. State 0 means that neither
    // order is sorted; 1 stands for forward, 2 for reverse and 3 for both.
    if (mustBeSorted && StateWord(Fld(idfld, kFldIndexTable), kStateSort) == 0) DSERRO(-98, "DSICKY", one);
}

void DSKEYC(std::int32_t idtab, std::int32_t idfld, std::string_view key, std::int32_t& ixkey, std::int32_t& iarec) {
    std::int32_t status = 0;
    // At level 5 and above a text shorter than LSFLD raises -96. Below that level it is simply
    // filled with blanks by PackKey.
    if (Word(kICHCK) >= 5) DSICKY(idtab, idfld, 2, true, static_cast<std::int32_t>(key.size()), status);
    const std::vector<std::int32_t> words = PackKey(idfld, key);
    Find(idtab, idfld, JFORWD, words, ixkey, iarec);
}

void DSKEYI(std::int32_t idtab, std::int32_t idfld, std::int32_t key, std::int32_t& ixkey, std::int32_t& iarec) {
    std::int32_t status = 0;
    if (Word(kICHCK) >= 5) DSICKY(idtab, idfld, 1, true, 1, status);
    const std::int32_t words[1] = {key};
    Find(idtab, idfld, JFORWD, words, ixkey, iarec);
}

// Variant for callers that can guess the position, for example when keys are looked up in rising
// order. A right guess saves the search; a wrong one costs one extra probe and then gives the
// normal result.
void DSKEYI(std::int32_t idtab, std::int32_t idfld, std::int32_t key, std::int32_t hint, std::int32_t& ixkey,
            std::int32_t& iarec) {
    std::int32_t status = 0;
    if (Word(kICHCK) >= 5) DSICKY(idtab, idfld, 1, true, 1, status);
    const std::int32_t words[1] = {key};
    // Without a current slot the probe is skipped, so that Find reports the -71 error in the same
    // way as for the other finders.
    if (CurrentSlot() >= 1 && DSIFNDAt(idfld, JFORWD, StateWord(idtab, kStateRecords), words, hint, iarec)) {
        ixkey = hint;
        return;
    }
    Find(idtab, idfld, JFORWD, words, ixkey, iarec);
}

void DSKIA1(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::span<const std::int32_t> key,
            std::int32_t lkey, std::int32_t& ixkey, std::int32_t& iarec) {
    std::int32_t status = 0;
    if (Word(kICHCK) >= 5) {
        DSICKY(idtab, idfld, 3, true, lkey, status);
        CheckSign("DSKIA1", idfld, jksign);
    }
    // The key is brought to the exact word count of the field. For a three-word field {7, 2} is
    // searched as {7, 2, 0}, and words beyond the third are dropped.
    std::vector<std::int32_t> words(static_cast<std::size_t>(KeyWordCount(idfld)), 0);
    std::copy_n(key.begin(), std::min(words.size(), key.size()), words.begin());
    Find(idtab, idfld, OrderOf(idfld, jksign), words, ixkey, iarec);
}

void DSADIX(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::int32_t ixkey, std::int32_t& iarec) {
    std::int32_t status = 0;
    const std::int32_t level = Word(kICHCK);
    if (level >= 5) {
        DSICKY(idtab, idfld, 0, true, 0, status);
        CheckSign("DSADIX", idfld, jksign);
    }
    if (CurrentSlot() < 1) DSERRO(-71, "DSADIX", {});
    const std::int32_t n = StateWord(idtab, kStateRecords);
    iarec = JNOADR;
    // Positions run from 1 to the record count. Outside that range iarec stays JNOADR, and error
    // -91 is raised only from checking level 3 on.
    if (ixkey < 1 || ixkey > n) {
        if (level >= 3) {
            const std::int32_t v[3] = {ixkey, n, idtab};
            DSERRO(-91, "DSADIX", v);
        }
        return;
    }
    std::int32_t first = 0, last = 0, leaf = 0;
    const std::int32_t order = OrderOf(idfld, jksign);
    DSIPOS(idfld, order, ixkey, first, last, leaf);
    iarec = IndexEntry(idfld, order, ixkey);
    DSPAGE(JPT, leaf);
}

// Sets istat to 0 when a record is found, 1 when no record has the key and 2 when the name is
// unknown. A mode of 0 or less takes text as the key, 1 takes the first integer, and a larger mode
// is the length of an array key.
std::int32_t DSKEYN(std::string_view name, std::int32_t mode, std::span<const std::int32_t> ikeys,
                    std::string_view text, std::int32_t& istat) {
    istat = 0;
    std::int32_t idtab = 0, idfld = 0, kind = 0, st = 0;
    DSIDNM(name, idtab, idfld, kind, st);
    if (st != 0) {
        istat = 2;
        return JNOADR;
    }
    std::int32_t ixkey = 0, iarec = JNOADR;
    if (mode == 1) {
        DSKEYI(idtab, idfld, ikeys.empty() ? 0 : ikeys[0], ixkey, iarec);
    } else if (mode <= 0) {
        DSKEYC(idtab, idfld, text, ixkey, iarec);
    } else {
        // For array keys text carries the order instead of a key. Trailing blanks are cut so that
        // "REVERSE  " still matches; any other word gives JNONE, which suits the one-order fields.
        const std::string order = support::TXTLEN(text) > 0
                                      ? std::string(text.substr(0, static_cast<std::size_t>(support::TXTLEN(text))))
                                      : "";
        const std::int32_t jksign = order == "FORWARD" ? JFORWD : order == "REVERSE" ? JREVER : JNONE;
        DSKIA1(idtab, idfld, jksign, ikeys, mode, ixkey, iarec);
    }
    if (iarec == JNOADR) istat = 1;
    return iarec;
}

// With a type and a name, one record must match both. With one of them blank the other decides
// alone, and with both blank the answer is whether the table has a record.
bool DSEXIS(std::string_view keyName, std::string_view type, std::string_view name) {
    std::int32_t idtab = 0, idfld = 0, kind = 0, st = 0;
    DSIDNM(keyName, idtab, idfld, kind, st);
    if (st != 0) return false;
    std::int32_t typeTable = 0, typeField = 0;
    const bool typeGiven = !Blank(type);
    if (typeGiven) {
        // The type field is found by naming rule: the first four characters of the key name
        // followed by TYP, so "PARTNAM" leads to "PARTTYP". If there is no such field, the answer
        // is false.
        std::string typeName(keyName.substr(0, std::min<std::size_t>(4, keyName.size())));
        typeName += "TYP";
        DSIDNM(typeName, typeTable, typeField, kind, st);
        if (st != 0) return false;
    }
    std::int32_t n = 0;
    DSNREC(idtab, n);
    std::int32_t ixkey = 0, iarec = JNOADR;
    // The name as a text of the key's full length (blanks after it).
    std::string padded(name.substr(0, std::min<std::size_t>(name.size(), 80)));
    padded.resize(80, ' ');
    if (!typeGiven) {
        if (Blank(name)) return n > 0;
        DSKEYC(idtab, idfld, padded, ixkey, iarec);
        return iarec != JNOADR;
    }
    // The type is compared as a prefix of at most 16 characters: "AB" also matches a record whose
    // type is "ABC".
    const auto l = static_cast<std::size_t>(std::min(support::TXTLEN(type), 16));
    auto matches = [&](std::int32_t record) {
        std::string value(16, ' ');
        std::int32_t len = 16;
        DSCHR1(JGET, idtab, record, typeField, value, len);
        return value.compare(0, l, type.substr(0, l)) == 0;
    };
    // A type without a name has no key to search by, so the records are read one by one in index
    // order until one fits.
    if (Blank(name)) {
        for (std::int32_t p = 1; p <= n; ++p) {
            DSADIX(idtab, idfld, JNONE, p, iarec);
            if (matches(iarec)) return true;
        }
        return false;
    }
    DSKEYC(idtab, idfld, padded, ixkey, iarec);
    if (iarec == JNOADR) return false;
    const std::vector<std::int32_t> wanted = PackKey(idfld, padded);
    std::vector<std::int32_t> key(wanted.size());
    // Several records may share the name. The walk goes up from the position found and tests the
    // type of each; as the index is sorted, the first different key ends the run.
    for (std::int32_t p = ixkey; p <= n; ++p) {
        DSADIX(idtab, idfld, JNONE, p, iarec);
        ReadKey(iarec, idfld, key);
        if (key != wanted) return false;
        if (matches(iarec)) return true;
    }
    return false;
}

}  // namespace kalbro::database
