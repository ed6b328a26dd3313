// The exchange buffer: typed access with the environment status codes, markers, text
// conversions and the state and flag lists.
#include "ui/buffers/exchange_buffer.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "support/text_handling.h"
#include "support/messages/message_status.h"
#include "support/string_utilities.h"
#include "ui/buffers/debug_settings.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// The marker is a separate entry in the same buffer, stored under the prefixed key. The argument
// may itself be a marker key: KxAiGetValidate passes a validate key, so both prefixes then stand
// before the original key.
std::string UndefinedKey(std::string_view key) { return std::string(kUndefinedPrefix) + std::string(key); }

std::string ValidateKey(std::string_view key) { return std::string(kValidatePrefix) + std::string(key); }

// An empty text counts as blank, because all_of holds on an empty range. The cast is needed
// because isspace is undefined for negative char values.
bool Blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Drops what a silent internal operation left in the status word and the message buffer.
void Quietly() {
    // -1 is also the code KxAiStatus passes when it decides not to show the message.
    if (support::CuStatusIsBad()) support::CuStatusIssue(-1);
}

}  // namespace

// The default branch turns any buffer status not named above it into kAiOther, so a new buffer
// status needs its own case here to be told apart by callers.
int KxAiStatusCode(int bufferStatus) {
    switch (bufferStatus) {
        case kBfOk:
            return kAiOk;
        case kBfNotFound:
            return kAiNotFound;
        case kBfWrongType:
            return kAiWrongType;
        case kBfBadIndex:
            return kAiBadIndex;
        case kBfTextCut:
            return kAiTextCut;
        case kBfVectorTextsCut:
            return kAiVectorTextsCut;
        case kBfNoMemory:
            return kAiNoMemory;
        default:
            return kAiOther;
    }
}

// The Bf routines take no buffer argument, so the functions below call this first to direct their
// access to the exchange buffer.
void KxAiSelect() {
    auto& s = DataBuffers();
    // Looked up before the select, so that case sensitivity is switched on only when the buffer
    // was not yet in the list, and not again on later calls.
    bool exists = std::any_of(s.buffers.begin(), s.buffers.end(),
                              [](const BfBuffer& b) { return support::SameTextNoCase(b.name, kExchangeBufferName); });
    BfSelectBuffer(kExchangeBufferName);
    if (!exists) BfSetCaseSensitive(1);
}

// Turns what the last Bf call left in the status word into the returned code and disposes of its
// message. Call it once, directly after the access whose outcome is wanted.
int KxAiStatus() {
    // Value and severity are copied before CuStatusIssue runs below, because the return value is
    // computed from them afterwards.
    int value = support::CuStatusValue();
    int severity = support::CuStatusSeverity();
    int level = Debug().callbackTraceLevel;
    bool issue = false;
    // A missing key is tested first, whatever its severity, and shows a message only above trace
    // level 1. Severity 1 needs a level above 0, and other failures are issued at any level.
    // Example: kBfNotFound at level 1 passes -1 to CuStatusIssue, yet the caller still receives
    // kAiNotFound.
    if (value == kBfNotFound)
        issue = level > 1;
    else if (severity == 1)
        issue = level > 0;
    else if (value != 0 || severity != 0)
        issue = true;
    else
        issue = level > 1;
    support::CuStatusIssue(issue ? 3 : -1);
    // A zero value with a nonzero severity would map to success, so it is reported as kAiOther
    // instead.
    if (value == 0 && severity != 0) return kAiOther;
    return KxAiStatusCode(value);
}

// ---- typed access ----

int KxAiGetInt(std::string_view key, std::int32_t& value) {
    // The pattern of the typed routines: select the buffer, make one Bf access, then let
    // KxAiStatus collect the result. The return value of the Bf call is not used, since the
    // outcome is taken from the status word.
    KxAiSelect();
    BfGetInt(key, value);
    return KxAiStatus();
}

int KxAiGetRea(std::string_view key, float& value) {
    KxAiSelect();
    BfGetRea(key, value);
    return KxAiStatus();
}

int KxAiGetDbl(std::string_view key, double& value) {
    KxAiSelect();
    BfGetDbl(key, value);
    return KxAiStatus();
}

int KxAiGetTxt(std::string_view key, BfText& text) {
    KxAiSelect();
    BfGetTxt(key, text);
    return KxAiStatus();
}

int KxAiGetBool(std::string_view key, std::int32_t& value) {
    KxAiSelect();
    BfGetInt(key, value);
    // Any nonzero integer becomes 1, so a stored -5 reads as 1. This runs before the status is
    // known and therefore also applies to whatever value holds after a failed read; callers must
    // check the status first.
    if (value != 0) value = 1;
    return KxAiStatus();
}

int KxAiGetIvc(std::string_view key, int& count, std::vector<std::int32_t>& values) {
    KxAiSelect();
    BfGetIvc(key, 0, 0, count, values);
    return KxAiStatus();
}

int KxAiGetRvc(std::string_view key, int& count, std::vector<float>& values) {
    KxAiSelect();
    BfGetRvc(key, 0, 0, count, values);
    return KxAiStatus();
}

int KxAiGetDvc(std::string_view key, int& count, std::vector<double>& values) {
    KxAiSelect();
    BfGetDvc(key, 0, 0, count, values);
    return KxAiStatus();
}

int KxAiGetTvc(std::string_view key, int& count, std::vector<BfText>& texts) {
    KxAiSelect();
    BfGetTvc(key, 0, 0, count, texts);
    return KxAiStatus();
}

// Storing a value ends the undefined state of the key. The marker is deleted before the put, so it
// is not restored when the put then fails. The other put routines follow the same order.
int KxAiPutInt(std::string_view key, std::int32_t value) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutInt(key, value);
    return KxAiStatus();
}

int KxAiPutRea(std::string_view key, float value) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutRea(key, value);
    return KxAiStatus();
}

int KxAiPutDbl(std::string_view key, double value) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutDbl(key, value);
    return KxAiStatus();
}

int KxAiPutTxt(std::string_view key, const BfText& text) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutTxt(key, text);
    return KxAiStatus();
}

// Stored as an integer entry holding 0 or 1, which is what KxAiGetBool reads back; the removal of
// the undefined marker comes with KxAiPutInt.
int KxAiPutBool(std::string_view key, std::int32_t value) { return KxAiPutInt(key, value != 0 ? 1 : 0); }

// n and the span are handed on as given, with no comparison here, so the caller must keep the two
// consistent.
int KxAiPutIvc(std::string_view key, int n, std::span<const std::int32_t> values) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutIvc(key, n, values);
    return KxAiStatus();
}

int KxAiPutRvc(std::string_view key, int n, std::span<const float> values) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutRvc(key, n, values);
    return KxAiStatus();
}

int KxAiPutDvc(std::string_view key, int n, std::span<const double> values) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutDvc(key, n, values);
    return KxAiStatus();
}

int KxAiPutTvc(std::string_view key, int n, std::span<const BfText> texts) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
    BfPutTvc(key, n, texts);
    return KxAiStatus();
}

// ---- markers ----

int KxAiExists(std::string_view key) {
    KxAiSelect();
    // A key exists when it holds at least one value or carries the undefined marker. An entry with
    // a count of 0 and no marker is therefore reported as absent.
    if (BfGetCount(key) > 0) return 1;
    return BfFindEntry(UndefinedKey(key)) != nullptr ? 1 : 0;
}

void KxAiDelete(std::string_view key) {
    KxAiSelect();
    if (BfEntry* e = BfFindEntry(key)) {
        BfDeleteEntry(e);
        BfDelete(UndefinedKey(key));
    }
}

void KxAiUndefine(std::string_view key) {
    KxAiSelect();
    std::string marker = UndefinedKey(key);
    // A marker entry of another type is removed first, so that the integer put below does not meet
    // it. The stored 0 carries no information: KxAiExists and KxAiTypeText test only whether the
    // marker is present.
    if (BfEntry* e = BfFindEntry(marker); e != nullptr && e->type != kBfInt) BfDeleteEntry(e);
    BfPutInt(marker, 0);
    // The value goes once the marker has been written. The key may have had no value at all, and
    // Quietly then drops whatever status that leaves, as this routine reports nothing to its
    // caller.
    BfDelete(key);
    Quietly();
}

void KxAiRemoveUndefined(std::string_view key) {
    KxAiSelect();
    BfDelete(UndefinedKey(key));
}

void KxAiSetValidate(std::string_view key, std::int32_t result) {
    KxAiSelect();
    BfPutInt(ValidateKey(key), result);
    Quietly();
}

// Looks for an answer in three steps: a stored integer result, then an undefined marker on the
// validate key itself, then the key. Example: a key with a value but no result gives -1, after
// KxAiSetValidate(key, 3) it gives 3, and a key that does not exist gives 0.
std::int32_t KxAiGetValidate(std::string_view key) {
    KxAiSelect();
    std::string marker = ValidateKey(key);
    if (BfEntry* e = BfFindEntry(marker); e != nullptr && e->type == kBfInt && e->count > 0) return e->intValue;
    if (BfFindEntry(UndefinedKey(marker)) != nullptr) return 0;
    return KxAiExists(key) ? -1 : 0;
}

std::optional<std::string> KxAiTypeText(std::string_view key) {
    KxAiSelect();
    // A value entry takes precedence over the marker. Only the presence of the entry counts here,
    // not its number of values, which differs from the test in KxAiExists.
    if (BfEntry* e = BfFindEntry(key)) return BfTypeText(e->type);
    if (BfFindEntry(UndefinedKey(key)) != nullptr) return std::string("UND");
    return std::nullopt;
}

// The first character must be a letter or digit; '_' and '-' are accepted only after it. So "7-b"
// passes, while "-b", "a b" and an empty text fail. Nothing is trimmed here, so surrounding blanks
// make a text fail.
bool KxIsIdent(std::string_view text) {
    if (text.empty() || !std::isalnum(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// ---- text conversions ----

namespace {

// Shows an error box naming the routine, the field type and the key. The key may be null, because
// KxAiGetValAsText checks the field type before the key.
void IllegalFieldType(const char* routine, int fieldType, const char* key) {
    char number[32];
    std::snprintf(number, sizeof number, " %d and Ident ", fieldType);
    KxMsgAppend(std::string(routine) + " called with illegal fieldtype:");
    KxMsgAppend(std::string(number) + (key != nullptr ? key : "NULL") + "\n");
    KxMsgBlankLines(1);
    KxMsgShow(kMsgError, MsgBox::None());
}

// Shapes a stored text for its field type. kFieldText keeps its blanks, and the other types are
// trimmed. For "  a b " a name field returns "a b" with kAiConversionFailed, while the remaining
// types return "a b" and leave the status alone.
std::optional<std::string> TextForType(const BfText& text, int fieldType, int& status) {
    std::string t = text.value_or("");
    if (fieldType == kFieldText) return t;
    std::string trimmed(support::TrimWhiteSpace(t));
    if (fieldType == kFieldName) {
        // A blank name yields no text but leaves the status unchanged, so KxAiGetValAsText can
        // return nullopt with status 0. Callers must test both.
        if (trimmed.empty()) return std::nullopt;
        if (!KxIsIdent(trimmed)) status = kAiConversionFailed;
        return trimmed;
    }
    // For the remaining types a blank text becomes one space, not an empty string.
    if (trimmed.empty()) return std::string(" ");
    return trimmed;
}

std::string FloatText(float v) {
    support::CuText t = support::CuFloatText(v);
    // A null result is turned into bad_alloc so that the catch blocks of the two reading routines
    // report it as kAiConversionNoMemory.
    if (!t) throw std::bad_alloc();
    return t.get();
}

std::string DoubleText(double v) {
    support::CuText t = support::CuDoubleText(v);
    if (!t) throw std::bad_alloc();
    return t.get();
}

}  // namespace

std::optional<std::string> KxAiGetValAsText(const char* key, int fieldType, int& status) {
    status = 0;
    // Types 1 to 3 are the numeric ones and 4 to 7 the text ones, as KxAiPutVecFromText splits
    // them; with this check the default branch below sees only text types.
    if (fieldType < 1 || fieldType > 7) {
        status = kAiIllegalFieldType;
        IllegalFieldType("KxAiGetValAsText", fieldType, key);
        return std::nullopt;
    }
    if (key == nullptr) {
        status = kAiMissingArgument;
        return std::nullopt;
    }
    try {
        switch (fieldType) {
            case kFieldInt: {
                std::int32_t v = 0;
                status = KxAiGetInt(key, v);
                if (status != 0) return std::nullopt;
                return std::to_string(v);
            }
            case kFieldReal: {
                float v = 0;
                status = KxAiGetRea(key, v);
                if (status != 0) return std::nullopt;
                return FloatText(v);
            }
            case kFieldDouble: {
                double v = 0;
                status = KxAiGetDbl(key, v);
                if (status != 0) return std::nullopt;
                return DoubleText(v);
            }
            default: {
                BfText t;
                status = KxAiGetTxt(key, t);
                if (status != 0) return std::nullopt;
                // The status goes in by reference: a name that is no identifier is still returned,
                // together with kAiConversionFailed.
                return TextForType(t, fieldType, status);
            }
        }
    } catch (const std::bad_alloc&) {
        status = kAiConversionNoMemory;
        return std::nullopt;
    }
}

std::vector<std::string> KxAiGetVecAsText(const char* key, int fieldType, int* count, int& status) {
    status = 0;
    std::vector<std::string> out;
    if (key == nullptr || count == nullptr) {
        status = kAiMissingArgument;
        // The count is zeroed wherever there is a pointer to write to, so that callers do not loop
        // over a stale count after an error.
        if (count != nullptr) *count = 0;
        return out;
    }
    *count = 0;
    if (fieldType < 1 || fieldType > 7) {
        status = kAiIllegalFieldType;
        IllegalFieldType("KxAiGetVecAsText", fieldType, key);
        return out;
    }
    try {
        int n = 0;
        if (fieldType == kFieldInt) {
            std::vector<std::int32_t> v;
            status = KxAiGetIvc(key, n, v);
            for (auto x : v) out.push_back(std::to_string(x));
        } else if (fieldType == kFieldReal) {
            std::vector<float> v;
            status = KxAiGetRvc(key, n, v);
            for (auto x : v) out.push_back(FloatText(x));
        } else if (fieldType == kFieldDouble) {
            std::vector<double> v;
            status = KxAiGetDvc(key, n, v);
            for (auto x : v) out.push_back(DoubleText(x));
        } else {
            std::vector<BfText> v;
            status = KxAiGetTvc(key, n, v);
            for (const auto& t : v) {
                // A single bad name does not fail the whole list, and a blank one becomes "" so
                // that later elements keep their positions. As names, {"A", " ", "b c"} comes back
                // as {"A", "", "b c"} with status 0.
                int ignored = 0;
                std::optional<std::string> s = TextForType(t, fieldType, ignored);
                out.push_back(s.value_or(""));
            }
        }
    } catch (const std::bad_alloc&) {
        // Elements converted before memory ran out are dropped; the count is still 0 from the
        // start of the routine.
        out.clear();
        status = kAiConversionNoMemory;
        return out;
    }
    // Any nonzero status discards the values, even when the read delivered some of them. The count
    // is then taken from the list returned, not from n.
    if (status != 0) out.clear();
    *count = static_cast<int>(out.size());
    return out;
}

int KxAiPutValFromText(const char* key, int fieldType, const char* text) {
    if (key == nullptr || text == nullptr) return kAiMissingArgument;
    if (fieldType < 1 || fieldType > 7) return kAiIllegalFieldType;
    switch (fieldType) {
        case kFieldInt: {
            int v = 0;
            // The text is parsed before the buffer is touched, so a failed conversion leaves the
            // old value and its undefined marker in place.
            if (support::CuParseInt(text, v) != 1) return kAiConversionFailed;
            return KxAiPutInt(key, v);
        }
        case kFieldReal: {
            float v = 0;
            if (support::CuParseFloat(text, v) != 1) return kAiConversionFailed;
            return KxAiPutRea(key, v);
        }
        case kFieldDouble: {
            double v = 0;
            if (support::CuParseDouble(text, v) != 1) return kAiConversionFailed;
            return KxAiPutDbl(key, v);
        }
        case kFieldName:
            // The name is checked as given, without trimming: " AB" is refused here, although a
            // stored " AB" is trimmed when read as a name.
            if (!KxIsIdent(text)) return kAiConversionFailed;
            return KxAiPutTxt(key, std::string(text));
        default:
            return KxAiPutTxt(key, std::string(text));
    }
}

int KxAiPutVecFromText(const char* key, int fieldType, int count, const char* const* texts) {
    if (key == nullptr || texts == nullptr) return kAiMissingArgument;
    // Nothing to store counts as success. The test stands before the field type check, so an
    // illegal type with count 0 also returns 0, and existing values stay.
    if (count <= 0) return 0;
    try {
        std::span<const char* const> list(texts, static_cast<std::size_t>(count));
        if (fieldType >= 1 && fieldType <= 3) {
            // A single null or blank element means "no value" for numeric types: the key becomes
            // undefined and the call succeeds. With two or more elements a null is refused as a
            // failed conversion instead.
            if (count == 1 && (list[0] == nullptr || Blank(list[0]))) {
                KxAiUndefine(key);
                return 0;
            }
            if (fieldType == kFieldInt) {
                std::vector<std::int32_t> v(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) {
                    int x = 0;
                    // All elements are converted into a local vector before the put, so one bad
                    // element leaves the stored vector unchanged.
                    if (list[i] == nullptr || support::CuParseInt(list[i], x) != 1) return kAiConversionFailed;
                    v[static_cast<std::size_t>(i)] = x;
                }
                return KxAiPutIvc(key, count, v);
            }
            if (fieldType == kFieldReal) {
                std::vector<float> v(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) {
                    if (list[i] == nullptr || support::CuParseFloat(list[i], v[static_cast<std::size_t>(i)]) != 1)
                        return kAiConversionFailed;
                }
                return KxAiPutRvc(key, count, v);
            }
            std::vector<double> v(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                if (list[i] == nullptr || support::CuParseDouble(list[i], v[static_cast<std::size_t>(i)]) != 1)
                    return kAiConversionFailed;
            }
            return KxAiPutDvc(key, count, v);
        }
        if (fieldType >= 4 && fieldType <= 7) {
            std::vector<BfText> v;
            // A null pointer becomes a BfText without a value, which stays distinct from an empty
            // text.
            for (const char* t : list) v.push_back(t != nullptr ? BfText(t) : BfText());
            return KxAiPutTvc(key, count, v);
        }
        return kAiIllegalFieldType;
    } catch (const std::bad_alloc&) {
        return kAiConversionNoMemory;
    }
}

// ---- state and flag lists ----

namespace {

// Puts the name into its own list and takes it out of the opposite one, ignoring case. With
// "ClrAppState" holding {"a", "RUN"}, KxAiSetAppState("Run") adds "Run" to "SetAppState" and
// leaves {"a"} in the other.
void ListUpdate(std::string_view own, std::string_view opposite, std::string_view name) {
    if (Blank(name)) return;
    KxAiSelect();
    try {
        std::vector<BfText> texts;
        int n = 0;
        if (BfEntry* e = BfFindEntry(own); e != nullptr) {
            // The put below replaces the list with what was read, so a read that was not fully
            // successful ends the update before names could be lost; the opposite list is then
            // untouched.
            if (BfGetTvc(own, 0, 0, n, texts) != kBfOk) {
                Quietly();
                return;
            }
            bool present = std::any_of(texts.begin(), texts.end(),
                                       [&](const BfText& t) { return t && support::SameTextNoCase(*t, name); });
            if (!present) {
                texts.emplace_back(std::string(name));
                BfPutTvc(own, static_cast<int>(texts.size()), texts);
            }
        } else {
            BfText one{std::string(name)};
            BfPutTvc(own, 1, std::span<const BfText>(&one, 1));
        }
        if (BfFindEntry(opposite) != nullptr) {
            // The vector still holds the names of the own list and is reused for the opposite one.
            texts.clear();
            if (BfGetTvc(opposite, 0, 0, n, texts) != kBfOk) {
                Quietly();
                return;
            }
            auto it = std::find_if(texts.begin(), texts.end(),
                                   [&](const BfText& t) { return t && support::SameTextNoCase(*t, name); });
            if (it != texts.end()) {
                // Removing the first match is enough for lists kept by this function, since it
                // adds a name only when no spelling of it is present.
                texts.erase(it);
                BfPutTvc(opposite, static_cast<int>(texts.size()), texts);
            }
        }
    } catch (const std::bad_alloc&) {}
    // Also reached after bad_alloc, which may leave the own list updated and the opposite one not;
    // the callers get no status either way.
    Quietly();
}

}  // namespace

// Each pair passes the same two keys in swapped order, so the latest call decides which list holds
// the name. A key spelled differently in one of them would address another list, as the buffer is
// set case-sensitive when first selected.
void KxAiSetAppState(std::string_view name) { ListUpdate("SetAppState", "ClrAppState", name); }
void KxAiClrAppState(std::string_view name) { ListUpdate("ClrAppState", "SetAppState", name); }
void KxAiSetAppFlag(std::string_view name) { ListUpdate("SetAppFlag", "ClrAppFlag", name); }
void KxAiClrAppFlag(std::string_view name) { ListUpdate("ClrAppFlag", "SetAppFlag", name); }

}  // namespace kalbro::ui
