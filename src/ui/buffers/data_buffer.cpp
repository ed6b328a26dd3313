// Data buffers: buffers, entries and typed access.
#include "ui/buffers/data_buffer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>

#include "support/text_handling.h"
#include "support/messages/message_status.h"

namespace kalbro::ui {

namespace {

// Holds named buffers of keyed, typed values in one shared state block and reads, writes and walks
// the entries of whichever buffer is current. Entry operations reach it through BfCurrentBuffer
// and search it with BfFindEntry. Reads then pass a type check in FindTyped or FindVector; typed
// puts go through EntryForPut and reach BfAppendEntry for a new key. A failure composes its
// message first and then records the status. The current pointer is shared by all callers, so
// select a buffer before working on its entries.
constexpr const char* kTypeTexts[8] = {"INT", "IVC", "REA", "RVC", "DBL", "DVC", "TXT", "TVC"};

std::string TypeName(int code) { return (code >= 1 && code <= 8) ? kTypeTexts[code - 1] : ""; }

// Records a failure in the interface status word and composes its message.
void Fail(const char* routine, int status, const std::string& line) {
    support::CuMsgPut(line.c_str());
    support::CuStatusReport("DATABUF", routine, status, 2);
}

void FailNotFound(const char* routine, std::string_view key) {
    support::CuMsgPut("Cannot find any data with key:");
    std::string k(key);
    support::CuMsgAdd(1, k.empty() ? " " : k.c_str());
    support::CuStatusReport("DATABUF", routine, kBfNotFound, 2);
}

void FailType(const char* routine, std::string_view key, int held, const std::string& wanted) {
    std::string line = "Key: " + std::string(key) + " contains " + TypeName(held) + " data, not " + wanted + " data";
    Fail(routine, kBfWrongType, line);
}

void FailMemory(const char* routine) {
    support::CuMsgPut("Out of memory in:");
    support::CuMsgAdd(1, routine);
    support::CuStatusReport("DATABUF", routine, kBfNoMemory, 2);
}

// Leaves exactly n values in the target. With n = 5 and three values given, three are copied and
// resize adds two zeros, or absent texts. n must not be negative, since it is converted to an
// unsigned size; VectorPut returns before this for n of 0 or less.
template <typename T>
void AssignVector(std::vector<T>& to, int n, std::span<const T> from) {
    std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(n), from.size());
    to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(m));
    to.resize(static_cast<std::size_t>(n));
}

}  // namespace

DataBufferState& DataBuffers() {
    static DataBufferState state;
    return state;
}

// Adds the buffer without looking for an existing one of that name; BfSelectBuffer searches first.
// The address stays valid while more buffers are appended, because they are list nodes.
BfBuffer* BfAppendBuffer(std::string_view name) {
    try {
        auto& s = DataBuffers();
        s.buffers.emplace_back();
        s.buffers.back().name = std::string(name);
        return &s.buffers.back();
    } catch (const std::bad_alloc&) {
        support::CuMsgPut("Cannot append buffer with name:");
        std::string n(name);
        support::CuMsgAdd(1, n.c_str());
        support::CuStatusReport("DATABUF", "BfAppendBuffer", kBfNoMemory, 2);
        return nullptr;
    }
}

void BfSelectBuffer(std::string_view name) {
    auto& s = DataBuffers();
    for (auto& b : s.buffers) {
        // Buffer names are compared without regard to case whatever the buffer's own caseSensitive
        // flag says, as that flag governs keys. "Work" and "WORK" select the same buffer.
        if (support::SameTextNoCase(b.name, name)) {
            s.current = &b;
            return;
        }
    }
    BfBuffer* b = BfAppendBuffer(name);
    // When the buffer cannot be created, current stays as it was, possibly null. That is why
    // callers of BfCurrentBuffer test its result.
    if (b == nullptr) {
        support::CuMsgPut("Cannot select buffer named:");
        std::string n(name);
        support::CuMsgAdd(1, n.c_str());
        return;
    }
    s.current = b;
}

BfBuffer* BfCurrentBuffer() {
    auto& s = DataBuffers();
    if (s.current == nullptr) BfSelectBuffer("DEFAULT");
    return s.current;
}

// Changes how later lookups in the current buffer compare keys; stored keys are not touched. If
// "a" and "A" were both put while the flag was on, turning it off makes either spelling find the
// one put first.
void BfSetCaseSensitive(int flag) {
    if (BfBuffer* b = BfCurrentBuffer()) b->caseSensitive = flag != 0;
}

void BfClearBuffer() {
    if (BfBuffer* b = BfCurrentBuffer()) {
        b->entries.clear();
        // Clearing the list destroys the node the cursor may point to, so the walk is ended here.
        // BfNextEntry then returns false until BfFirstEntry starts again.
        b->cursorValid = false;
    }
}

// Searches from the oldest entry and returns the first match. A miss leaves no message, since for
// a put it simply means a new key; the typed reads report it themselves.
BfEntry* BfFindEntry(std::string_view key) {
    BfBuffer* b = BfCurrentBuffer();
    if (b == nullptr) return nullptr;
    for (auto& e : b->entries) {
        if ((b->caseSensitive ? support::SameText(e.key, key) : support::SameTextNoCase(e.key, key))) return &e;
    }
    return nullptr;
}

// Does not check whether the key exists, so callers must have searched with BfFindEntry to keep
// keys unique. The new entry has count 0 until the caller fills it.
BfEntry* BfAppendEntry(std::string_view key, int type) {
    BfBuffer* b = BfCurrentBuffer();
    if (b == nullptr) return nullptr;
    try {
        BfEntry e;
        e.key = std::string(key);
        e.type = type;
        b->entries.push_back(std::move(e));
        return &b->entries.back();
    } catch (const std::bad_alloc&) {
        std::string line = "Cannot append key: " + std::string(key) + " of type:";
        support::CuMsgPut(line.c_str());
        support::CuMsgAddInt(1, type);
        support::CuStatusReport("DATABUF", "BfAppendEntry", kBfNoMemory, 2);
        return nullptr;
    }
}

void BfDeleteEntry(BfEntry* entry) {
    BfBuffer* b = BfCurrentBuffer();
    if (entry == nullptr || b == nullptr) return;
    for (auto it = b->entries.begin(); it != b->entries.end(); ++it) {
        if (&*it == entry) {
            // The cursor already stands on the next entry to deliver. If that one is erased, the
            // cursor must step on first, or the walk would continue from a destroyed node.
            if (b->cursorValid && b->cursor == it) b->cursor = std::next(it);
            b->entries.erase(it);
            return;
        }
    }
}

void BfDelete(std::string_view key) { BfDeleteEntry(BfFindEntry(key)); }

int BfGetCount(std::string_view key) {
    BfEntry* e = BfFindEntry(key);
    return e ? e->count : 0;
}

int BfGetTextLen(std::string_view key) {
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr) return 0;
    if (e->type == kBfTxt) return e->text ? static_cast<int>(e->text->size()) : 0;
    if (e->type == kBfTvc) {
        // For a text vector the longest element counts, which is the width a field needs to take
        // any of them uncut. "ab", an absent text and "wxyz" give 4.
        std::size_t n = 0;
        for (const auto& t : e->texts)
            if (t) n = std::max(n, t->size());
        return static_cast<int>(n);
    }
    return 0;
}

std::optional<std::string> BfTypeText(int code) {
    if (code < 1 || code > 8) return std::nullopt;
    return std::string(kTypeTexts[code - 1]);
}

std::optional<std::string> BfGetTypeText(std::string_view key) {
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr) return std::nullopt;
    return BfTypeText(e->type);
}

// Restarts the walk and delivers the first entry through BfNextEntry. The cursor belongs to the
// buffer, so two nested walks over the same buffer would move each other's position.
bool BfFirstEntry(std::string_view& key, int& type) {
    BfBuffer* b = BfCurrentBuffer();
    if (b == nullptr) return false;
    b->cursor = b->entries.begin();
    b->cursorValid = true;
    return BfNextEntry(key, type);
}

bool BfNextEntry(std::string_view& key, int& type) {
    BfBuffer* b = BfCurrentBuffer();
    if (b == nullptr || !b->cursorValid || b->cursor == b->entries.end()) {
        key = {};
        type = 0;
        return false;
    }
    // The key is a view into the entry's own string and ends with the entry, so copy it before
    // deleting.
    key = b->cursor->key;
    type = b->cursor->type;
    // Stepping on before returning lets the caller delete the entry just delivered and go on with
    // the walk.
    ++b->cursor;
    return true;
}

// ---- scalar reads ----

namespace {

// Accepts the exact type alone: a one-element IVC is not read as an INT. On null the reason is
// already recorded as -1 or -2, and the scalar getters fetch it with CuStatusValue, so nothing may
// report another status in between.
BfEntry* FindTyped(const char* routine, std::string_view key, int type, const char* wanted) {
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr) {
        FailNotFound(routine, key);
        return nullptr;
    }
    if (e->type != type) {
        FailType(routine, key, e->type, wanted);
        return nullptr;
    }
    return e;
}

// Entry for a vector read: the vector type or its scalar twin.
BfEntry* FindVector(const char* routine, std::string_view key, int vtype, int stype, int& status) {
    BfEntry* e = BfFindEntry(key);
    if (e == nullptr) {
        FailNotFound(routine, key);
        status = kBfNotFound;
        return nullptr;
    }
    if (e->type != vtype && e->type != stype) {
        FailType(routine, key, e->type, TypeName(vtype) + " or " + TypeName(stype));
        status = kBfWrongType;
        return nullptr;
    }
    status = kBfOk;
    return e;
}

// Number of values a vector read delivers; 0 when nothing is to be delivered.
int ReadCount(const BfEntry& e, bool scalar, int max, int first) {
    if (first < 0) return 0;
    if (scalar && first != 0) return 0;
    // With 10 values, first 4 and max 3, six remain and three are delivered; with max 0 all six
    // are. A first index at or past the count gives 0.
    int n = e.count - first;
    if (max > 0 && max < n) n = max;
    return n > 0 ? n : 0;
}

// Common body of the four vector getters. allocText must contain one %d for the number of values.
// vec returns a reference to the entry's vector, so that the wanted range alone is copied.
template <typename T>
int VectorRead(const char* routine, const char* allocText, std::string_view key, int vtype, int stype, int max,
               int first, int& count, std::vector<T>& values, const std::vector<T>& (*vec)(const BfEntry&),
               T (*scalar)(const BfEntry&)) {
    count = 0;
    values.clear();
    int status = kBfOk;
    BfEntry* e = FindVector(routine, key, vtype, stype, status);
    if (e == nullptr) return status;
    int n = ReadCount(*e, e->type == stype, max, first);
    // An empty range is a success with count 0, so callers must look at count and not at the
    // status alone.
    if (n == 0) return kBfOk;
    try {
        if (e->type == stype) {
            values.assign(1, scalar(*e));
        } else {
            const auto& v = vec(*e);
            values.assign(v.begin() + first, v.begin() + first + n);
        }
    } catch (const std::bad_alloc&) {
        char line[80];
        std::snprintf(line, sizeof line, allocText, n);
        Fail(routine, kBfNoMemory, line);
        return kBfNoMemory;
    }
    count = n;
    return kBfOk;
}

const std::vector<std::int32_t>& IntsOf(const BfEntry& e) { return e.ints; }
std::int32_t IntOf(const BfEntry& e) { return e.intValue; }
const std::vector<float>& RealsOf(const BfEntry& e) { return e.reals; }
float ReaOf(const BfEntry& e) { return e.reaValue; }
const std::vector<double>& DoublesOf(const BfEntry& e) { return e.doubles; }
double DblOf(const BfEntry& e) { return e.dblValue; }
const std::vector<BfText>& TextsOf(const BfEntry& e) { return e.texts; }
BfText TxtOf(const BfEntry& e) { return e.text; }

}  // namespace

int BfGetInt(std::string_view key, std::int32_t& value) {
    value = 0;
    BfEntry* e = FindTyped("BfGetInt", key, kBfInt, "INT");
    if (e == nullptr) return support::CuStatusValue();
    value = e->intValue;
    return kBfOk;
}

int BfGetRea(std::string_view key, float& value) {
    value = 0.0f;
    BfEntry* e = FindTyped("BfGetRea", key, kBfRea, "REA");
    if (e == nullptr) return support::CuStatusValue();
    value = e->reaValue;
    return kBfOk;
}

int BfGetDbl(std::string_view key, double& value) {
    value = 0.0;
    BfEntry* e = FindTyped("BfGetDbl", key, kBfDbl, "DBL");
    if (e == nullptr) return support::CuStatusValue();
    value = e->dblValue;
    return kBfOk;
}

int BfGetTxt(std::string_view key, BfText& text) {
    text.reset();
    BfEntry* e = FindTyped("BfGetTxt", key, kBfTxt, "TXT");
    if (e == nullptr) return support::CuStatusValue();
    try {
        // An absent text is copied as absent and still gives kBfOk; the caller has to test the
        // optional.
        text = e->text;
    } catch (const std::bad_alloc&) {
        FailMemory("BfGetTxt");
        return kBfNoMemory;
    }
    return kBfOk;
}

int BfGetIvc(std::string_view key, int max, int first, int& count, std::vector<std::int32_t>& values) {
    return VectorRead("BfGetIvc", "Cannot allocate int vector of %d values", key, kBfIvc, kBfInt, max, first, count,
                      values, IntsOf, IntOf);
}

int BfGetRvc(std::string_view key, int max, int first, int& count, std::vector<float>& values) {
    return VectorRead("BfGetRvc", "Cannot allocate float vector of %d values", key, kBfRvc, kBfRea, max, first, count,
                      values, RealsOf, ReaOf);
}

int BfGetDvc(std::string_view key, int max, int first, int& count, std::vector<double>& values) {
    return VectorRead("BfGetDvc", "Cannot allocate double vector of %d values", key, kBfDvc, kBfDbl, max, first, count,
                      values, DoublesOf, DblOf);
}

int BfGetTvc(std::string_view key, int max, int first, int& count, std::vector<BfText>& texts) {
    return VectorRead("BfGetTvc", "Cannot allocate text vector of %d values", key, kBfTvc, kBfTxt, max, first, count,
                      texts, TextsOf, TxtOf);
}

int BfGetTv1(std::string_view key, int index, BfText& text) {
    text.reset();
    int status = kBfOk;
    BfEntry* e = FindVector("BfGetTv1", key, kBfTvc, kBfTxt, status);
    if (e == nullptr) return status;
    // An index outside the vector is an error here, while BfGetTvc gives an empty result. A TXT
    // entry takes index 0 alone, and no index at all while its count is 0.
    int limit = e->type == kBfTxt ? std::min(e->count, 1) : e->count;
    if (index < 0 || index >= limit) {
        char line[200];
        std::snprintf(line, sizeof line, "Illegal index: %d for %s Key: ", index, TypeName(e->type).c_str());
        Fail("BfGetTv1", kBfBadIndex, std::string(line) + std::string(key));
        return kBfBadIndex;
    }
    try {
        text = e->type == kBfTxt ? e->text : e->texts[static_cast<std::size_t>(index)];
    } catch (const std::bad_alloc&) {
        FailMemory("BfGetTv1");
        return kBfNoMemory;
    }
    return kBfOk;
}

// ---- writes ----

namespace {

// Entry for a scalar or vector put: existing entry of the type, a new entry, or none (-2/-99).
BfEntry* EntryForPut(const char* routine, std::string_view key, int type, bool create, int& status) {
    status = kBfOk;
    BfEntry* e = BfFindEntry(key);
    if (e != nullptr) {
        // A put does not change the type of an existing entry; the key has to be deleted before it
        // can hold another type.
        if (e->type != type) {
            FailType(routine, key, e->type, TypeName(type));
            status = kBfWrongType;
            return nullptr;
        }
        return e;
    }
    // Null with kBfOk tells VectorPut that the key is absent, which is why it tests status before
    // the pointer.
    if (!create) return nullptr;
    e = BfAppendEntry(key, type);
    if (e == nullptr) status = kBfNoMemory;
    return e;
}

// With n of 0 or less an existing entry keeps its key, type and place but loses its values, and a
// missing key is not created. The given values must not lie in the entry's own vector, because
// that is cleared before they are copied.
template <typename T>
int VectorPut(const char* routine, std::string_view key, int type, int n, std::span<const T> values,
              std::vector<T> BfEntry::*field) {
    int status = kBfOk;
    BfEntry* e = EntryForPut(routine, key, type, false, status);
    if (status != kBfOk) return status;
    if (e != nullptr) {
        (e->*field).clear();
        e->count = 0;
    }
    if (n <= 0) return kBfOk;
    if (e == nullptr) {
        e = BfAppendEntry(key, type);
        if (e == nullptr) return kBfNoMemory;
    }
    try {
        AssignVector(e->*field, n, values);
    } catch (const std::bad_alloc&) {
        FailMemory(routine);
        return kBfNoMemory;
    }
    // Until this line count is 0, so an allocation failure above leaves an entry that reads as
    // empty.
    e->count = n;
    return kBfOk;
}

}  // namespace

int BfPutInt(std::string_view key, std::int32_t value) {
    int status = kBfOk;
    BfEntry* e = EntryForPut("BfPutInt", key, kBfInt, true, status);
    if (e == nullptr) return status;
    e->intValue = value;
    e->count = 1;
    return kBfOk;
}

int BfPutRea(std::string_view key, float value) {
    int status = kBfOk;
    BfEntry* e = EntryForPut("BfPutRea", key, kBfRea, true, status);
    if (e == nullptr) return status;
    e->reaValue = value;
    e->count = 1;
    return kBfOk;
}

int BfPutDbl(std::string_view key, double value) {
    int status = kBfOk;
    BfEntry* e = EntryForPut("BfPutDbl", key, kBfDbl, true, status);
    if (e == nullptr) return status;
    e->dblValue = value;
    e->count = 1;
    return kBfOk;
}

int BfPutTxt(std::string_view key, const BfText& text) {
    int status = kBfOk;
    BfEntry* e = EntryForPut("BfPutTxt", key, kBfTxt, true, status);
    if (e == nullptr) return status;
    try {
        e->text = text;
    } catch (const std::bad_alloc&) {
        e->text.reset();
        FailMemory("BfPutTxt");
        return kBfNoMemory;
    }
    e->count = 1;
    return kBfOk;
}

// The type code and the member pointer must belong together: reads of IVC entries take their
// values from ints through IntsOf.
int BfPutIvc(std::string_view key, int n, std::span<const std::int32_t> values) {
    return VectorPut("BfPutIvc", key, kBfIvc, n, values, &BfEntry::ints);
}

int BfPutRvc(std::string_view key, int n, std::span<const float> values) {
    return VectorPut("BfPutRvc", key, kBfRvc, n, values, &BfEntry::reals);
}

int BfPutDvc(std::string_view key, int n, std::span<const double> values) {
    return VectorPut("BfPutDvc", key, kBfDvc, n, values, &BfEntry::doubles);
}

int BfPutTvc(std::string_view key, int n, std::span<const BfText> texts) {
    return VectorPut("BfPutTvc", key, kBfTvc, n, texts, &BfEntry::texts);
}

}  // namespace kalbro::ui
