// The common field-access routine DSXXXX behind the 73 access entries, and the direct field
// positions DSFLDA and length words DSFLDL.
//
// One call: the argument checks of the debug level (5: direction, table, each field's number,
// kind, class and table), the access count (levels 4, 5), the record check (levels 2 to 5), the
// page marks (changed for JPUT, else last use), then each field moved by its class.
// Every position computed from a record's own words (variable-length slots) is checked to lie in
// the record's data before it is used; a mismatch stops through the internal-error path.
//
// Character fields: a JPUT of L characters into a fixed-length field (JCVAF, JCKEY) stores the
// text blank-padded to the field length, and each element written into a text-array place is
// padded to the element length, so that a shorter text never leaves old characters behind.
// JCVAV keeps its stored length L.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

// Moves values between a caller's variables and the words of a record. DSXXXX takes the expected
// field classes from this table, and AccessClass turns each field's stored kind into the class
// that picks the mover. The movers share one Record, which holds the translated position and the
// bounds that positions are checked against. ReadSlot decodes the slots of variable-length fields,
// and StoreKey takes the key stores, which may change the shared position. DSFLDA and DSFLDL move
// no values: they pass through FieldRecord and report positions or lengths.
constexpr std::array<EntryShape, 73> kEntryShapes = {{
    {1, "DSINT1", 1, {1, 0, 0, 0, 0, 0}},       {2, "DSINT2", 2, {1, 1, 0, 0, 0, 0}},
    {3, "DSINT3", 3, {1, 1, 1, 0, 0, 0}},       {4, "DSINT4", 4, {1, 1, 1, 1, 0, 0}},
    {5, "DSINT5", 5, {1, 1, 1, 1, 1, 0}},       {6, "DSINT6", 6, {1, 1, 1, 1, 1, 1}},
    {7, "DSIAR1", 1, {2, 0, 0, 0, 0, 0}},       {8, "DSIAR2", 2, {2, 2, 0, 0, 0, 0}},
    {9, "DSIAR3", 3, {2, 2, 2, 0, 0, 0}},       {10, "DSIAR4", 4, {2, 2, 2, 2, 0, 0}},
    {11, "DSIAR5", 5, {2, 2, 2, 2, 2, 0}},      {12, "DSIAR6", 6, {2, 2, 2, 2, 2, 2}},
    {13, "DSREA1", 1, {4, 0, 0, 0, 0, 0}},      {14, "DSREA2", 2, {4, 4, 0, 0, 0, 0}},
    {15, "DSREA3", 3, {4, 4, 4, 0, 0, 0}},      {16, "DSREA4", 4, {4, 4, 4, 4, 0, 0}},
    {17, "DSREA5", 5, {4, 4, 4, 4, 4, 0}},      {18, "DSREA6", 6, {4, 4, 4, 4, 4, 4}},
    {19, "DSRAR1", 1, {5, 0, 0, 0, 0, 0}},      {20, "DSRAR2", 2, {5, 5, 0, 0, 0, 0}},
    {21, "DSRAR3", 3, {5, 5, 5, 0, 0, 0}},      {22, "DSRAR4", 4, {5, 5, 5, 5, 0, 0}},
    {23, "DSRAR5", 5, {5, 5, 5, 5, 5, 0}},      {24, "DSRAR6", 6, {5, 5, 5, 5, 5, 5}},
    {25, "DSCHR1", 1, {10, 0, 0, 0, 0, 0}},     {26, "DSCHR2", 2, {10, 10, 0, 0, 0, 0}},
    {27, "DSCHR3", 3, {10, 10, 10, 0, 0, 0}},   {28, "DSCHR4", 4, {10, 10, 10, 10, 0, 0}},
    {29, "DSCHR5", 5, {10, 10, 10, 10, 10, 0}}, {30, "DSCHR6", 6, {10, 10, 10, 10, 10, 10}},
    {31, "DSCAR1", 1, {11, 0, 0, 0, 0, 0}},     {32, "DSCAR2", 2, {11, 11, 0, 0, 0, 0}},
    {33, "DSCAR3", 3, {11, 11, 11, 0, 0, 0}},   {34, "DSCAR4", 4, {11, 11, 11, 11, 0, 0}},
    {35, "DSCAR5", 5, {11, 11, 11, 11, 11, 0}}, {36, "DSCAR6", 6, {11, 11, 11, 11, 11, 11}},
    {37, "DSDBL1", 1, {7, 0, 0, 0, 0, 0}},      {38, "DSDBL2", 2, {7, 7, 0, 0, 0, 0}},
    {39, "DSDBL3", 3, {7, 7, 7, 0, 0, 0}},      {40, "DSDBL4", 4, {7, 7, 7, 7, 0, 0}},
    {41, "DSDBL5", 5, {7, 7, 7, 7, 7, 0}},      {42, "DSDBL6", 6, {7, 7, 7, 7, 7, 7}},
    {43, "DSDAR1", 1, {8, 0, 0, 0, 0, 0}},      {44, "DSDAR2", 2, {8, 8, 0, 0, 0, 0}},
    {45, "DSDAR3", 3, {8, 8, 8, 0, 0, 0}},      {46, "DSDAR4", 4, {8, 8, 8, 8, 0, 0}},
    {47, "DSDAR5", 5, {8, 8, 8, 8, 8, 0}},      {48, "DSDAR6", 6, {8, 8, 8, 8, 8, 8}},
    {49, "DSMX01", 4, {1, 1, 1, 2, 0, 0}},      {50, "DSMX02", 6, {1, 1, 1, 4, 4, 4}},
    {51, "DSMX03", 4, {1, 1, 1, 5, 0, 0}},      {52, "DSMX04", 5, {1, 1, 1, 10, 10, 0}},
    {53, "DSMX05", 4, {2, 4, 4, 4, 0, 0}},      {54, "DSMX06", 2, {2, 5, 0, 0, 0, 0}},
    {55, "DSMX07", 3, {2, 10, 10, 0, 0, 0}},    {56, "DSMX08", 4, {4, 4, 4, 5, 0, 0}},
    {57, "DSMX09", 5, {4, 4, 4, 10, 10, 0}},    {58, "DSMX10", 3, {5, 10, 10, 0, 0, 0}},
    {59, "DSMX11", 4, {1, 1, 2, 4, 0, 0}},      {60, "DSMX12", 4, {1, 1, 2, 5, 0, 0}},
    {61, "DSMX13", 4, {1, 1, 2, 10, 0, 0}},     {62, "DSMX14", 4, {1, 1, 4, 5, 0, 0}},
    {63, "DSMX15", 4, {1, 1, 4, 10, 0, 0}},     {64, "DSMX16", 4, {1, 1, 5, 10, 0, 0}},
    {65, "DSMX17", 3, {2, 4, 5, 0, 0, 0}},      {66, "DSMX18", 3, {2, 4, 10, 0, 0, 0}},
    {67, "DSMX19", 3, {2, 5, 10, 0, 0, 0}},     {68, "DSMX20", 3, {4, 5, 10, 0, 0, 0}},
    {69, "DSMX21", 4, {1, 2, 4, 5, 0, 0}},      {70, "DSMX22", 4, {1, 2, 4, 10, 0, 0}},
    {71, "DSMX23", 4, {1, 2, 5, 10, 0, 0}},     {72, "DSMX24", 4, {1, 4, 5, 10, 0, 0}},
    {73, "DSMX25", 4, {2, 4, 5, 10, 0, 0}},
}};

// The access count of a table (a table number outside the directory is not counted).
void CountAccess(std::int32_t t) {
    // The table number can arrive here unchecked: DSXXXX and FieldRecord count from level 4 on,
    // while DSICTB looks at the number only at level 5.
    if (t >= 1 && t <= DirWord(kDMXTAB)) SetStateWord(t, kStateAccesses, StateWord(t, kStateAccesses) + 1);
}

// Words needed for a text at four characters a word: 4 characters give 1 word, 5 give 2. Length 0
// also gives 1, because -1 / 4 truncates to 0, so an empty text still takes up one word in the
// bounds checks and in the packing.
std::int32_t TextWords(std::int32_t length) { return (length - 1) / 4 + 1; }

// The key arrays belong here too: they have no slot, and their length comes from the field's
// description. MoveArray adds the real and double fixed kinds itself.
bool FixedIntegerArray(std::int32_t kind) {
    return kind == JIARF || kind == JIAKY || kind == JIAK2 || kind == JAARF || kind == JAAKY || kind == JAAK2;
}
// These kinds are a subset of FixedIntegerArray. A put to one of them must go through StoreKey, so
// a new key array kind has to be added to both lists.
bool IntegerArrayKey(std::int32_t kind) { return kind == JIAKY || kind == JIAK2 || kind == JAAKY || kind == JAAK2; }

// DSERRO comes back to its caller for statuses of a class below 4. InternalStop after it keeps the
// promise not to return, on which the callers rely when they go on to use the value just checked.
[[noreturn]] void Damaged(std::int32_t iarec, std::int32_t idfld) {
    const std::int32_t v[2] = {iarec, idfld};
    DSERRO(-3, "DSXXXX", v);
    InternalStop();
}

// A slot value held as a REAL or DOUBLE, as the nearest integer; NaN or out of range is damage.
bool Rounded(double value, std::int32_t& out) {
    // The range is tested before the conversion because a value that does not fit 32 bits has no
    // defined result there. A capacity held as 9.9999 becomes 10.
    if (!std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return false;
    out = static_cast<std::int32_t>(std::lround(value));
    return true;
}

// The record being accessed: its first position and data bounds.
struct Record {
    // The address outlives a move of the record in memory, so Refresh can translate it again. The
    // field number serves only the damage report and is set anew for each field.
    std::int32_t address = 0, idfld = 0;
    // Integer position of the record's first word. It goes stale when work on other records brings
    // this one to another place.
    std::int64_t position = 0;
    std::int32_t length = 0;
    void Refresh() { At(RecordPosition(address)); }
    // The record at integer position `at` (as its address translates).
    void At(std::int64_t at) {
        position = at;
        // The fifth word of a record holds its length in words. The bounds in Inside are derived
        // from it, so it has to be read again whenever the position changes.
        length = Word(position + 4);
        if (length < 6) Damaged(address, idfld);
    }
    // Checks that integer positions first .. first+count-1 lie in the record's data.
    void Inside(std::int64_t first, std::int64_t count) const {
        // An empty area passes wherever it starts, so a slot of capacity 0 is not reported as
        // damage.
        if (count <= 0) return;
        // Data begins after five leading words and ends one word before the record's last. For
        // position 1000 and length 10 the allowed positions are 1005 to 1008; a length of 6 leaves
        // no data word at all.
        if (first < position + 5 || first + count - 1 > position + length - 2) Damaged(address, idfld);
    }
    std::int64_t P(std::int32_t offset) const { return position + offset; }
    // Integer position of double position q = (c-1)/2 + 1 + offset.
    std::int64_t Q(std::int32_t offset) const { return position + 2LL * offset; }
};

// Variable-length slot: capacity, stored length (-1 never stored) and data offset.
struct SlotValues {
    // The offset counts from the slot's own first value, not from the start of the record, and it
    // counts in elements: doubles for JDARV, single words for the other kinds.
    std::int32_t capacity = 0, stored = 0, offset = 0;
};

// The three slot values are held in the element type of the field, so JDARV has three doubles in
// six words and JRARV three reals. The slot itself is checked to lie in the record before it is
// read; the data area it points to is left to the caller to check.
SlotValues ReadSlot(const Record& r, std::int32_t kind, std::int64_t at) {
    SlotValues s;
    if (kind == JDARV) {
        r.Inside(at, 6);
        if (!Rounded(DoubleAt(at), s.capacity) || !Rounded(DoubleAt(at + 2), s.stored) ||
            !Rounded(DoubleAt(at + 4), s.offset)) {
            Damaged(r.address, r.idfld);
        }
    } else if (kind == JRARV) {
        r.Inside(at, 3);
        if (!Rounded(RealAt(at), s.capacity) || !Rounded(RealAt(at + 1), s.stored) ||
            !Rounded(RealAt(at + 2), s.offset)) {
            Damaged(r.address, r.idfld);
        }
    } else {
        r.Inside(at, 3);
        s = {Word(at), Word(at + 1), Word(at + 2)};
    }
    // An offset below 3 would lay the data over the slot's own three values. A negative stored
    // length passes, as it marks a slot never stored: capacity 10, stored -1, offset 3 is valid,
    // while stored 11 is damage.
    if (s.capacity < 0 || s.stored > s.capacity || s.offset < 3) Damaged(r.address, r.idfld);
    return s;
}

// Only the second slot value changes, written in the same type in which ReadSlot reads it.
// Capacity and offset stay as they are, so positions computed before the call still hold.
void WriteStored(std::int32_t kind, std::int64_t at, std::int32_t stored) {
    if (kind == JDARV) {
        SetDoubleAt(at + 2, stored);
    } else if (kind == JRARV) {
        SetRealAt(at + 1, static_cast<float>(stored));
    } else {
        SetWord(at + 1, stored);
    }
}

// A slot never stored reads as full: capacity 8 with stored -1 gives 8, while a stored 0 stays 0
// and reads as empty.
std::int32_t StoredOrCapacity(const SlotValues& s) { return s.stored < 0 ? s.capacity : s.stored; }

void CheckLength(std::int32_t status, std::int32_t value, std::int32_t lower, std::int32_t upper, std::int32_t idtab,
                 std::int32_t idfld) {
    // Below level 3 a bad length is not reported at all. The callers therefore clamp the value
    // after this call and must not take its return as proof that the length fits.
    if (Word(kICHCK) < 3 || (value >= lower && value <= upper)) return;
    const std::int32_t v[5] = {value, lower, upper, idtab, idfld};
    DSERRO(status, "DSXXXX", v);
}

// The index table of the field decides: without a positive sort state there, StoreKey writes the
// key words with no index work.
bool KeySorted(std::int32_t idfld) { return StateWord(Fld(idfld, kFldIndexTable), kStateSort) > 0; }

// Stores key words, moving the record's index entries first when the key changes.
void StoreKey(std::int32_t idtab, Record& r, std::int32_t idfld, std::int64_t at, std::span<const std::int32_t> key) {
    bool differs = false;
    // The key is compared word by word with what the record holds, so storing the same key again
    // leaves the index alone.
    for (std::size_t i = 0; i < key.size(); ++i) differs = differs || Word(at + static_cast<std::int64_t>(i)) != key[i];
    if (differs && KeySorted(idfld)) {
        std::int32_t result = 0;
        // The record still holds the old key during this call; the new words are written only
        // after it.
        DSIKYX(idtab, r.address, idfld, static_cast<std::int32_t>(key.size()), key, 0, result);
        // Index work reads other records and can leave this one at another position, so only the
        // distance from the record's start is kept. With position 1000 and a key at 1012 the
        // distance is 12; if the record is then found at 5000, the key is written at 5012. The
        // caller's Record is refreshed too, for the fields that follow.
        const std::int64_t shift = at - r.position;
        r.Refresh();
        at = r.position + shift;
    }
    for (std::size_t i = 0; i < key.size(); ++i) SetWord(at + static_cast<std::int64_t>(i), key[i]);
    // The index work may have stamped other pages since the call began, so this record's page is
    // marked changed and most recently used once more.
    DSPAGE(JPDT, r.address);
}

void PackInto(std::int64_t at, std::int32_t words, std::span<const char> text, std::int32_t length) {
    // The length given may exceed the caller's buffer. Limiting it to the buffer's size keeps
    // DSPACK from being told to take characters that are not there.
    const auto used = std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(text.size()));
    // Words that InsideBlock accepts are packed in place through a span. Others are packed into a
    // temporary first and stored one at a time through SetWord.
    if (words > 0 && InsideBlock(at, words)) {
        DSPACK(WordSpan(at, words), std::string_view(text.data(), text.size()), words, used);
        return;
    }
    // Texts of up to 128 characters are packed on the stack.
    ShortWords<32> room(words);
    const std::span<std::int32_t> packed = room.words();
    DSPACK(packed, std::string_view(text.data(), text.size()), words, used);
    for (std::int32_t i = 0; i < words; ++i) SetWord(at + i, packed[static_cast<std::size_t>(i)]);
}

void UnpackFrom(std::int64_t at, std::int32_t words, std::span<char> text) {
    const std::span<const std::int32_t> source = WordSpan(at, words);
    // The count handed over is the size of the caller's buffer, not the field's length. The length
    // goes back to the caller separately, through the field's len.
    DSUNPK(text, source, words, static_cast<std::int32_t>(text.size()));
}

// Number of elements that may be copied: the smallest of the caller's stated size, the field's
// count and the real size of the span. With n1 = 10, a count of 7 and a span of 5 it is 5; a
// negative n1 gives 0.
template <typename T>
std::size_t Bounded(std::int32_t n1, std::int32_t count, std::span<T> array) {
    const std::int64_t n = std::min<std::int64_t>({n1, count, static_cast<std::int64_t>(array.size())});
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void MoveInteger(bool put, std::int32_t idtab, Record& r, const AccessField& a, std::int32_t kind) {
    const std::int64_t at = r.P(Fld(a.idfld, kFldOffset));
    r.Inside(at, 1);
    if (!put) {
        *a.ivalue = Word(at);
        return;
    }
    // Key kinds differ from plain integers only on a put: a bare SetWord would change the key
    // without moving the record's index entries.
    if (kind == JIKEY || kind == JAKEY) {
        const std::int32_t key[1] = {*a.ivalue};
        StoreKey(idtab, r, a.idfld, at, key);
        return;
    }
    SetWord(at, *a.ivalue);
}

// Integer, real and double arrays (fixed or variable length).
template <typename T>
void MoveArray(bool put, std::int32_t idtab, Record& r, const AccessField& a, std::int32_t kind, std::span<T> array) {
    constexpr bool isDouble = std::is_same_v<T, double>;
    // Positions count 4-byte words, so a double advances by two.
    constexpr std::int64_t step = isDouble ? 2 : 1;
    const std::int32_t offset = Fld(a.idfld, kFldOffset);
    const std::int64_t at = isDouble ? r.Q(offset) : r.P(offset);
    const bool fixed = kind == JRARF || kind == JDARF || FixedIntegerArray(kind);
    const std::int32_t lafld = Fld(a.idfld, kFldArrayLength);
    SlotValues slot;
    std::int64_t data = at;
    std::int32_t room = lafld;
    if (fixed) {
        // A fixed array has no slot to tell its size, so a length below 1 in the field's
        // description can only be reported as damage.
        if (lafld < 1) Damaged(r.address, a.idfld);
    } else {
        slot = ReadSlot(r, kind, at);
        room = slot.capacity;
        // For JDARV with its slot at 1007 and offset 3 the data starts at 1013, just behind the
        // six slot words. For JIARV with the same numbers it starts at 1010.
        data = at + step * slot.offset;
    }
    // The whole room is checked, not just the part to be moved, so any count later clamped to the
    // room needs no check of its own.
    r.Inside(data, step * room);
    auto get = [&](std::size_t i) -> T {
        const std::int64_t pos = data + step * static_cast<std::int64_t>(i);
        if constexpr (isDouble)
            return DoubleAt(pos);
        else if constexpr (std::is_same_v<T, float>)
            return RealAt(pos);
        else
            return Word(pos);
    };
    auto set = [&](std::size_t i, T value) {
        const std::int64_t pos = data + step * static_cast<std::int64_t>(i);
        if constexpr (isDouble)
            SetDoubleAt(pos, value);
        else if constexpr (std::is_same_v<T, float>)
            SetRealAt(pos, value);
        else
            SetWord(pos, value);
    };
    // 4-byte values inside the block move as the bytes of their words, as get and set move them.
    constexpr bool wordSized = sizeof(T) == sizeof(std::int32_t);
    if (!put) {
        const std::int32_t stored = fixed ? lafld : StoredOrCapacity(slot);
        // The copy is cut to what the caller can hold, but n2 returns the field's own count. With
        // 12 stored values and n1 = 5, five are copied and n2 is 12, which lets the caller see
        // that more exist.
        const std::size_t n = Bounded(a.n1, stored, array);
        bool moved = false;
        if constexpr (wordSized) {
            // The block copy needs all the words in one contiguous piece of the block. Otherwise
            // the element loop below fetches each value through its own position.
            if (n > 0 && InsideBlock(data, static_cast<std::int64_t>(n))) {
                std::memmove(array.data(), WordSpan(data, static_cast<std::int64_t>(n)).data(), n * sizeof(T));
                moved = true;
            }
        }
        if (!moved)
            for (std::size_t i = 0; i < n; ++i) array[i] = get(i);
        *a.n2 = stored;
        return;
    }
    // A variable-length array may be stored empty, a fixed one may not.
    const std::int32_t lower = fixed ? 1 : 0;
    CheckLength(-104, *a.n2, lower, room, idtab, a.idfld);
    // The room is never negative here, since ReadSlot refuses a negative capacity and a fixed
    // length is at least 1, so the bounds of the clamp are in order.
    const std::int32_t count = std::clamp(*a.n2, 0, room);
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (IntegerArrayKey(kind)) {
            // A key array is always compared and stored at its full length. Elements past the end
            // of the caller's span are filled from the record: with length 3 and a span of 2, the
            // third word keeps its old value.
            std::vector<std::int32_t> key(static_cast<std::size_t>(lafld));
            for (std::size_t i = 0; i < key.size(); ++i) key[i] = i < array.size() ? array[i] : get(i);
            // The record may have moved during this call, which leaves the positions computed
            // above stale. Nothing after it may use them, hence the return.
            StoreKey(idtab, r, a.idfld, at, key);
            return;
        }
    }
    if (!fixed) WriteStored(kind, at, count);
    // Elements from n up to the room keep the values they had.
    const std::size_t n = Bounded(a.n1, count, array);
    if constexpr (wordSized) {
        if (n > 0 && InsideBlock(data, static_cast<std::int64_t>(n))) {
            std::memmove(WordSpan(data, static_cast<std::int64_t>(n)).data(), array.data(), n * sizeof(T));
            return;
        }
    }
    for (std::size_t i = 0; i < n; ++i) set(i, array[i]);
}

void MoveCharacter(bool put, std::int32_t idtab, Record& r, const AccessField& a, std::int32_t kind) {
    const std::int64_t at = r.P(Fld(a.idfld, kFldOffset));
    const std::int32_t lsfld = Fld(a.idfld, kFldTextLength);
    std::int64_t data = at;
    std::int32_t room = lsfld;
    SlotValues slot;
    // Only JCVAV has a slot; for the fixed kinds the room is the text length of the field's
    // description, which is tested instead.
    if (kind == JCVAV) {
        slot = ReadSlot(r, kind, at);
        room = slot.capacity;
        data = at + slot.offset;
    } else if (lsfld < 1 || lsfld > 4 * 4096) {
        Damaged(r.address, a.idfld);
    }
    // The words of the full capacity are checked, so each shorter length used below lies inside as
    // well.
    r.Inside(data, TextWords(room));
    if (!put) {
        // A JCVAV never stored gives its whole capacity as length, and a fixed field gives its
        // full length with the padding counted.
        const std::int32_t length = kind == JCVAV ? StoredOrCapacity(slot) : lsfld;
        UnpackFrom(data, TextWords(length), a.text);
        *a.len = length;
        return;
    }
    const std::int32_t lower = kind == JCVAV ? 0 : 1;
    CheckLength(-106, *a.len, lower, room, idtab, a.idfld);
    const std::int32_t length = std::clamp(*a.len, 0, room);
    if (kind == JCVAV) {
        SetWord(at + 1, length);
        // Only the words of the new length are written. With 12 characters stored and a new text
        // of 5, two words are replaced and the third keeps old characters, which the new stored
        // length of 5 shuts out.
        PackInto(data, TextWords(length), a.text, length);
        return;
    }
    const std::int32_t words = TextWords(lsfld);
    if (kind == JCKEY) {
        // The key is packed aside, padded to the whole field, because StoreKey has to compare it
        // with the words still in the record.
        std::vector<std::int32_t> key(static_cast<std::size_t>(words));
        DSPACK(key, std::string_view(a.text.data(), a.text.size()), words,
               std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(a.text.size())));
        StoreKey(idtab, r, a.idfld, at, key);
        return;
    }
    // All the words of the field are packed, not only those the text fills, so the rest of the
    // field is blanked.
    PackInto(data, words, a.text, length);
}

void MoveCharacterArray(bool put, std::int32_t idtab, Record& r, const AccessField& a, std::int32_t kind) {
    const std::int64_t at = r.P(Fld(a.idfld, kFldOffset));
    const std::int32_t lsfld = Fld(a.idfld, kFldTextLength);
    const std::int32_t lafld = Fld(a.idfld, kFldArrayLength);
    // This test precedes the word count, which the element positions and the bounds check are
    // built on.
    if (lsfld < 1 || lsfld > 4 * 4096) Damaged(r.address, a.idfld);
    // Each element starts on a word of its own: a text length of 10 takes 3 words, so element k
    // begins at data + 3k.
    const std::int32_t words = TextWords(lsfld);
    std::int64_t data = at;
    std::int32_t room = lafld;
    SlotValues slot;
    if (kind == JCAVF) {
        slot = ReadSlot(r, kind, at);
        room = slot.capacity;
        data = at + slot.offset;
    } else if (lafld < 1) {
        Damaged(r.address, a.idfld);
    }
    // The product is formed in 64 bits, so a large capacity read from a slot cannot wrap round and
    // pass the check.
    r.Inside(data, static_cast<std::int64_t>(room) * words);
    const std::int32_t capacity = a.texts.Count();
    if (!put) {
        const std::int32_t count = kind == JCAVF ? StoredOrCapacity(slot) : lafld;
        // The number of elements copied is also limited by the places the caller offers, while n2
        // below still returns the field's full count.
        const std::int32_t n = std::max(0, std::min({a.n1, count, capacity}));
        for (std::int32_t k = 0; k < n; ++k)
            UnpackFrom(data + static_cast<std::int64_t>(k) * words, words, a.texts.Element(k));
        *a.n2 = count;
        *a.len = lsfld;
        return;
    }
    CheckLength(-106, *a.len, 1, lsfld, idtab, a.idfld);
    CheckLength(-104, *a.n2, kind == JCAVF ? 0 : 1, room, idtab, a.idfld);
    const std::int32_t length = std::clamp(*a.len, 0, lsfld);
    // The text length is clamped to one element and the count to the room, each on its own, since
    // neither check above is active below level 3.
    const std::int32_t count = std::clamp(*a.n2, 0, room);
    if (kind == JCAVF) SetWord(at + 1, count);
    const std::int32_t n = std::max(0, std::min({a.n1, count, capacity}));
    for (std::int32_t k = 0; k < n; ++k) {
        // Each element is packed over all its words, so a shorter text blanks the remainder of its
        // place. Places from n on are not touched.
        PackInto(data + static_cast<std::int64_t>(k) * words, words, a.texts.Element(k), length);
    }
}

}  // namespace

// Dynamic kinds get classes of their own, so that DSXXXX can refuse them with a status of their
// own. A kind not listed gives 0, and a new kind has to be added here before any entry can reach
// it.
std::int32_t AccessClass(std::int32_t kdfld) {
    switch (kdfld) {
        case JIVAR:
        case JIKEY:
        case JAVAR:
        case JAKEY:
            return kClassInteger;
        case JIARF:
        case JIARV:
        case JIAKY:
        case JIAK2:
        case JAARF:
        case JAARV:
        case JAAKY:
        case JAAK2:
            return kClassIntegerArray;
        case JIARD:
        case JAARD:
            return kClassDynamicInteger;
        case JRVAR:
            return kClassReal;
        case JRARF:
        case JRARV:
            return kClassRealArray;
        case JRARD:
            return kClassDynamicReal;
        case JDVAR:
            return kClassDouble;
        case JDARF:
        case JDARV:
            return kClassDoubleArray;
        case JDARD:
            return kClassDynamicDouble;
        case JCVAF:
        case JCVAV:
        case JCKEY:
            return kClassCharacter;
        case JCAFF:
        case JCAVF:
            return kClassCharacterArray;
        default:
            return 0;
    }
}

std::span<const EntryShape> EntryShapes() { return kEntryShapes; }

void DSXXXX(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t code,
            std::span<AccessField> fields) {
    if (code < 1 || code > 73) DSERRO(-2, "DSXXXX", {});
    // Codes count from 1 and the row is found by position alone, so the rows must stay in code
    // order. Code 49 takes row 48: four fields of classes 1, 1, 1 and 2.
    const EntryShape& shape = kEntryShapes[static_cast<std::size_t>(code - 1)];
    // The number of fields and their classes are compared at all debug levels, because the movers
    // use the caller's pointers and spans according to the class.
    if (static_cast<std::int32_t>(fields.size()) != shape.fields) DSERRO(-2, "DSXXXX", {});
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].entryClass != shape.classes[i]) DSERRO(-2, "DSXXXX", {});
    }
    const std::int32_t level = Word(kICHCK);
    std::int32_t status = 0;
    if (level >= 5) {
        const bool direction = jdir == JPUT || jdir == JGET ||
                               ((jdir == JINS || jdir == JREM) && (code == 10 || code == 20 || code == 40));
        if (!direction) {
            const std::int32_t v[2] = {code, jdir};
            DSERRO(-102, "DSXXXX", v);
        }
        DSICTB(1, idtab, status);
        const std::int32_t mxfld = DirWord(kDMXFLD);
        for (const AccessField& a : fields) {
            // JNONE marks a place the caller does not use. It is passed over here and in the
            // transfer loop, and on a JGET the variables of that place are left unchanged.
            if (a.idfld == JNONE) continue;
            // The number is tested first, as the kind, class and table tests below all look up the
            // field's description by it.
            if (a.idfld < 1 || a.idfld > mxfld) {
                const std::int32_t v[2] = {a.idfld, mxfld};
                DSERRO(-41, "DSXXXX", v);
            }
            const std::int32_t kind = Fld(a.idfld, kFldKind);
            if (kind < JIVAR || kind > JCKEY) {
                const std::int32_t v[1] = {a.idfld};
                DSERRO(-42, "DSXXXX", v);
            }
            if (AccessClass(kind) != a.entryClass) {
                const std::int32_t v[2] = {code, a.idfld};
                DSERRO(-103, "DSXXXX", v);
            }
            if (Fld(a.idfld, kFldTable) != idtab) {
                const std::int32_t v[2] = {a.idfld, idtab};
                DSERRO(-84, "DSXXXX", v);
            }
        }
    }
    if (CurrentSlot() < 1) DSERRO(-71, "DSXXXX", {});
    if (level >= 4) CountAccess(idtab);
    // The record check gives the record's position too (a record it refuses is reported by
    // DSICAD as before).
    std::int64_t checked = 0;
    // Below level 2 the address is not checked at all and live stays false; the position then
    // comes from Refresh.
    const bool live = level >= 2 && CheckAddress(iarec, checked) == 0;
    // This runs only for an address that CheckAddress has refused, so a good record is checked
    // once, not twice.
    if (level >= 2 && !live) DSICAD(idtab, iarec, status);
    const bool put = jdir == JPUT;
    Record r;
    r.address = iarec;
    if (live)
        r.At(checked);
    else
        r.Refresh();
    DSPAGE(put ? JPDT : JPT, iarec);
    const std::int32_t mxfld = DirWord(kDMXFLD);
    for (const AccessField& a : fields) {
        if (a.idfld == JNONE) continue;
        // The number is tested again because the checks above run only at level 5, and the next
        // lines read the field's description by it.
        if (a.idfld < 1 || a.idfld > mxfld) {
            const std::int32_t v[2] = {a.idfld, mxfld};
            DSERRO(-41, "DSXXXX", v);
        }
        const std::int32_t kind = Fld(a.idfld, kFldKind);
        const std::int32_t cls = AccessClass(kind);
        // The record's position holds from field to field: only a key field's store reads other
        // records (the page of this one pinned meanwhile), and it takes the position anew itself.
        r.idfld = a.idfld;
        // Values of dynamic fields are not moved here. If the report returns, the field is skipped
        // and the remaining ones are still handled.
        if (cls == kClassDynamicInteger || cls == kClassDynamicReal || cls == kClassDynamicDouble) {
            const std::int32_t v[2] = {cls, a.idfld};
            DSERRO(-110, "DSXXXX", v);
            continue;
        }
        if (cls == 0) DSERRO(-2, "DSXXXX", {});
        if (cls != a.entryClass) {
            // A value of another class would be read or written as slot or text words.
            const std::int32_t v[2] = {code, a.idfld};
            DSERRO(-103, "DSXXXX", v);
        }
        switch (cls) {
            case kClassInteger:
                MoveInteger(put, idtab, r, a, kind);
                break;
            case kClassIntegerArray:
                // The span passed decides the element type of MoveArray, and with it the word step
                // and the way values are read and written.
                MoveArray(put, idtab, r, a, kind, a.iarr);
                break;
            case kClassReal: {
                const std::int64_t at = r.P(Fld(a.idfld, kFldOffset));
                r.Inside(at, 1);
                if (put)
                    SetRealAt(at, *a.rvalue);
                else
                    *a.rvalue = RealAt(at);
                break;
            }
            case kClassRealArray:
                MoveArray(put, idtab, r, a, kind, a.rarr);
                break;
            case kClassDouble: {
                const std::int64_t at = r.Q(Fld(a.idfld, kFldOffset));
                // A double covers two words, so both must lie in the record's data.
                r.Inside(at, 2);
                if (put)
                    SetDoubleAt(at, *a.dvalue);
                else
                    *a.dvalue = DoubleAt(at);
                break;
            }
            case kClassDoubleArray:
                MoveArray(put, idtab, r, a, kind, a.darr);
                break;
            case kClassCharacter:
                MoveCharacter(put, idtab, r, a, kind);
                break;
            case kClassCharacterArray:
                MoveCharacterArray(put, idtab, r, a, kind);
                break;
            default:
                DSERRO(-2, "DSXXXX", {});
        }
        // The record's page took the newest use stamp and its changed mark when the call began
        // (or again in the key move of a key field, which stamps it last): nothing between has
        // stamped another page, so a stamp per field would only advance the clock and leave the
        // order of the pages' stamps, which decides the eviction, as it is.
    }
}

namespace {

// Checks of DSFLDA (withCount) and DSFLDL by the check level; the record's first position.
std::int64_t FieldRecord(std::string_view routine, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld,
                         bool withCount) {
    const std::int32_t level = Word(kICHCK);
    std::int32_t status = 0;
    // Only levels 1 to 5 are accepted here; DSXXXX makes no such test.
    if (level < 1 || level > 5) DSERRO(-2, routine, {});
    if (level == 5) {
        DSICTB(1, idtab, status);
        DSICFL(1, idfld, status);
    }
    if (CurrentSlot() < 1) DSERRO(-71, routine, {});
    // DSFLDA counts as an access to the table, while DSFLDL, which asks only for lengths, does
    // not.
    if (withCount && level >= 4) CountAccess(idtab);
    if (level >= 2) DSICAD(idtab, iarec, status);
    // DSICFL has looked at the field only at level 5, so at the lower levels this is the test that
    // guards the reads of the field's description.
    if (idfld < 1 || idfld > DirWord(kDMXFLD)) {
        const std::int32_t v[2] = {idfld, DirWord(kDMXFLD)};
        DSERRO(-41, routine, v);
    }
    const std::int32_t kind = Fld(idfld, kFldKind);
    // A dynamic field has no position or length of its own to report here, so it gets the same
    // status as in DSXXXX.
    if (kind == JIARD || kind == JAARD || kind == JRARD || kind == JDARD) {
        const std::int32_t v[2] = {kind, idfld};
        DSERRO(-110, routine, v);
    }
    if (kind < JIVAR || kind > JCKEY) DSERRO(-2, routine, {});
    return RecordPosition(iarec);
}

}  // namespace

// Gives the first and last position of a field's data. They are integer positions except for the
// double kinds, where they count doubles. For a variable-length field they span the whole
// capacity, not just the stored part, and for a slot of capacity 0, JCVAV aside, last is first -
// 1.
void DSFLDA(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int64_t& first, std::int64_t& last) {
    Record r;
    r.address = iarec;
    r.idfld = idfld;
    r.position = FieldRecord("DSFLDA", idtab, iarec, idfld, true);
    // Set by hand, as the position comes from FieldRecord and not from At; Inside needs the length
    // for the slot checks below.
    r.length = Word(r.position + 4);
    DSPAGE(JPT, iarec);
    const std::int32_t kind = Fld(idfld, kFldKind);
    const std::int32_t offset = Fld(idfld, kFldOffset);
    const std::int32_t lafld = Fld(idfld, kFldArrayLength);
    const std::int32_t w = TextWords(Fld(idfld, kFldTextLength));
    const std::int64_t p = r.position + offset;
    // Doubles are numbered in pairs of words. For a record at 101 and offset 3 this gives 50 + 1 +
    // 3 = 54, and double 54 begins at integer position 2 * 54 - 1 = 107, the same place as Q
    // gives.
    const std::int64_t q = (r.position - 1) / 2 + 1 + offset;
    switch (kind) {
        case JIVAR:
        case JIKEY:
        case JAVAR:
        case JAKEY:
        case JRVAR:
            first = last = p;
            break;
        case JIARF:
        case JIAKY:
        case JIAK2:
        case JAARF:
        case JAAKY:
        case JAAK2:
        case JRARF:
            first = p;
            last = p + lafld - 1;
            break;
        case JDVAR:
            first = last = q;
            break;
        case JDARF:
            first = q;
            last = q + lafld - 1;
            break;
        case JIARV:
        case JAARV:
        case JRARV: {
            const SlotValues s = ReadSlot(r, kind, p);
            first = p + s.offset;
            last = first + s.capacity - 1;
            // The slot words come from the file: the area they give must lie in the record,
            // since the caller indexes memory with these positions.
            r.Inside(first, s.capacity);
            break;
        }
        case JDARV: {
            // ReadSlot works with integer positions, so the double position is turned back: 54
            // becomes 107.
            const SlotValues s = ReadSlot(r, kind, 2 * q - 1);
            // The offset counts doubles: from 54 with offset 3 the data starts at double 57,
            // integer position 113, directly after the slot.
            first = q + s.offset;
            last = first + s.capacity - 1;
            r.Inside(2 * first - 1, 2LL * s.capacity);
            break;
        }
        case JCVAF:
        case JCKEY:
            first = p;
            last = p + w - 1;
            break;
        case JCVAV: {
            const SlotValues s = ReadSlot(r, kind, p);
            first = p + s.offset;
            // The same rounding as in TextWords: a capacity of 9 gives first + 2, three words. A
            // capacity of 0 gives last equal to first, one word.
            last = first + (s.capacity - 1) / 4;
            r.Inside(first, TextWords(s.capacity));
            break;
        }
        case JCAFF:
            first = p;
            // Four elements of 3 words each end at p + 11; the product is widened so that it
            // cannot overflow 32 bits.
            last = p + static_cast<std::int64_t>(lafld) * w - 1;
            break;
        case JCAVF: {
            const SlotValues s = ReadSlot(r, kind, p);
            first = p + s.offset;
            last = first + static_cast<std::int64_t>(s.capacity) * w - 1;
            r.Inside(first, static_cast<std::int64_t>(s.capacity) * w);
            break;
        }
        default:
            DSERRO(-2, "DSFLDA", {});
    }
}

// Gives the lengths of a field: n1 and n2 are the array capacity and stored count, l1 and l2 the
// text capacity and stored length. For the fixed kinds both values of a pair are the same. The
// page gets no use mark here, unlike in DSFLDA.
void DSFLDL(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& n1, std::int32_t& n2,
            std::int32_t& l1, std::int32_t& l2) {
    Record r;
    r.address = iarec;
    r.idfld = idfld;
    r.position = FieldRecord("DSFLDL", idtab, iarec, idfld, false);
    r.length = Word(r.position + 4);
    const std::int32_t kind = Fld(idfld, kFldKind);
    const std::int32_t offset = Fld(idfld, kFldOffset);
    const std::int32_t lafld = Fld(idfld, kFldArrayLength);
    const std::int32_t lsfld = Fld(idfld, kFldTextLength);
    // Whatever does not apply to the kind stays JNONE; a single integer, real or double returns
    // all four that way.
    n1 = n2 = l1 = l2 = JNONE;
    switch (kind) {
        case JIVAR:
        case JIKEY:
        case JAVAR:
        case JAKEY:
        case JRVAR:
        case JDVAR:
            break;
        case JIARF:
        case JIAKY:
        case JIAK2:
        case JAARF:
        case JAAKY:
        case JAAK2:
        case JRARF:
        case JDARF:
            n1 = n2 = lafld;
            break;
        case JIARV:
        case JAARV:
        case JRARV:
        case JDARV: {
            // Only the slot itself is checked against the record. Its data area is not, since no
            // position is handed out.
            const SlotValues s = ReadSlot(r, kind, kind == JDARV ? r.Q(offset) : r.P(offset));
            n1 = s.capacity;
            // The raw slot value goes out, so a field never stored shows a negative count here,
            // where a JGET through DSXXXX would return the capacity.
            n2 = s.stored;
            break;
        }
        case JCVAF:
        case JCKEY:
            l1 = l2 = lsfld;
            break;
        case JCVAV: {
            const SlotValues s = ReadSlot(r, kind, r.P(offset));
            l1 = s.capacity;
            l2 = s.stored;
            break;
        }
        case JCAFF:
            n1 = n2 = lafld;
            l1 = l2 = lsfld;
            break;
        case JCAVF: {
            const SlotValues s = ReadSlot(r, kind, r.P(offset));
            n1 = s.capacity;
            n2 = s.stored;
            // The slot of JCAVF holds only the element count; the text length is the same for all
            // its elements and comes from the field's description.
            l1 = l2 = lsfld;
            break;
        }
        default:
            DSERRO(-2, "DSFLDL", {});
    }
}

}  // namespace kalbro::database
