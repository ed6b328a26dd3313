// XS* and AI* routines of the application-side binding of the exchange buffer.
#include "ui/buffers/exchange_binding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/message_status.h"
#include "support/messages/module_banners.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/buffers/padded_text.h"

namespace kalbro::ui {

namespace {

// The key without trailing blanks; false when memory runs out (status 157).
bool Key(std::string_view key, std::string& out, int& status) {
    try {
        out = PaddedToText(key);
        return true;
    } catch (const std::bad_alloc&) {
        status = kAiNoMemory;
        return false;
    }
}

// The buffer key of a vector and the count of values it holds: false (status set) for a key the
// buffer cannot take.
bool VectorCount(std::string_view key, std::string& k, std::int32_t& stored, int& status) {
    // The BF routines work on whichever buffer is current, so the selection comes before any of
    // them. The scalar and vector routines below keep this order.
    KxAiSelect();
    if (!Key(key, k, status)) return false;
    stored = 0;
    // The result is not checked here; callers look for a failure with MSGSTE or KxAiStatus. A
    // missing key just gives 0, and the vector gets find that out in their fetch.
    BFGNVL(k, stored);
    return true;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A text cut or blank-padded to n characters.
// Status of a put; on success the undefined marker of the key goes.
int AfterPut(const std::string& key) {
    // KxAiStatus comes right after the put because it deals with the message the put may have
    // left. A failed put keeps the marker, since no new value was stored.
    int status = KxAiStatus();
    if (status == kAiOk) KxAiRemoveUndefined(key);
    return status;
}

// Composes one message in parts, such as an INT vector with a key truncated from 10 values stored
// to 4 fetched, and records status -3. Callers run it before KxAiStatus, so the loss is on record
// when that call is made.
void TruncationMessage(const char* routine, const char* what, const std::string& key, int stored, int fetched) {
    support::MSGPUT(std::string("ERROR from ") + routine + ":");
    support::MSGPUT(what);
    support::MSGADD(1, key.empty() ? " " : key);
    support::MSGADD(1, "truncated from");
    support::MSGAIN(1, stored);
    support::MSGADD(1, "values (stored) to");
    support::MSGAIN(1, fetched);
    support::MSGADD(1, "values (fetched).");
    support::CuStatusReport("KOVAXI", routine, kBfBadIndex, 2);
}

}  // namespace

// ---- scalars ----

void XSGTXT(std::string_view key, std::span<char> text, int& status) {
    std::fill(text.begin(), text.end(), ' ');
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    // The returned status is dropped because a failing BFGTXT has recorded it too; KxAiStatus then
    // supplies the status for the application. The numeric scalar gets work in the same way.
    BFGTXT(k, text);
    status = KxAiStatus();
}

void XSGALT(std::string_view key, std::span<char> text, int& status) { XSGTXT(key, text, status); }

void XSPTXT(std::string_view key, std::string_view text, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    // BFPTXT drops trailing blanks. A key that already holds another type is refused and keeps its
    // old value, as with the numeric puts.
    BFPTXT(k, text);
    status = AfterPut(k);
}

void XSPALT(std::string_view key, std::string_view text, int& status) { XSPTXT(key, text, status); }

void XSGINT(std::string_view key, std::int32_t& value, int& status) {
    value = 0;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFGINT(k, value);
    status = KxAiStatus();
}

void XSPINT(std::string_view key, std::int32_t value, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFPINT(k, value);
    status = AfterPut(k);
}

void XSGREA(std::string_view key, float& value, int& status) {
    value = 0.0f;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFGREA(k, value);
    status = KxAiStatus();
}

void XSPREA(std::string_view key, float value, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFPREA(k, value);
    status = AfterPut(k);
}

void XSGDBL(std::string_view key, double& value, int& status) {
    value = 0.0;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFGDBL(k, value);
    status = KxAiStatus();
}

void XSPDBL(std::string_view key, double value, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFPDBL(k, value);
    status = AfterPut(k);
}

// Logicals are stored as INT entries, and any nonzero value reads as true. A failed read also
// gives false, so status must be checked to tell the two apart.
void XSGLOG(std::string_view key, bool& value, int& status) {
    std::int32_t v = 0;
    XSGINT(key, v, status);
    value = status == kAiOk && v != 0;
}

void XSPLOG(std::string_view key, bool value, int& status) { XSPINT(key, value ? 1 : 0, status); }

// ---- vectors ----

void XSGTVC(std::string_view key, std::span<char> texts, int elementLength, int maxn, int& n, int& status) {
    n = 0;
    std::string k;
    std::int32_t stored = 0;
    if (!VectorCount(key, k, stored, status)) return;
    if (support::MSGSTE()) {
        status = KxAiStatus();
        return;
    }
    std::int32_t got = 0;
    if (maxn < 1) {
        // Nothing may be written: the key is still checked, the values are not delivered.
        std::vector<char> scratch(static_cast<std::size_t>(std::max(elementLength, 1)), ' ');
        // One value is read into the scratch field so that a missing key or a wrong type is still
        // found. Resetting got afterwards keeps n at 0.
        BFGTVC(k, 1, 1, got, scratch, std::max(elementLength, 1));
        got = 0;
    } else {
        // 60 characters with length 20 give room for 3 elements, so maxn = 10 is lowered to 3.
        // Comparing in size_t works because maxn is at least 1 here.
        std::size_t room = elementLength > 0 ? texts.size() / static_cast<std::size_t>(elementLength) : 0;
        int limit = static_cast<int>(std::min<std::size_t>(room, static_cast<std::size_t>(maxn)));
        if (limit < 1) limit = 1;  // a request for at least one value; no room gives none
        BFGTVC(k, limit, 1, got, texts, elementLength);
    }
    n = got;
    // Too few values are reported only if the fetch itself recorded nothing, so that an earlier
    // failure is not replaced by this message.
    if (!support::MSGSTE() && support::CuStatusValue() == 0 && n < stored)
        TruncationMessage("XSGTVC", "TXT vector with key", k, stored, n);
    status = KxAiStatus();
}

namespace {

// Carries out the steps of XSGTVC for plain numbers, with fetch hiding which BF routine reads the
// type. With 10 values stored, maxn 4 and room for 6, limit is 4, n becomes 4 and the cut from 10
// to 4 is reported.
template <typename T, typename Fetch>
void NumericVectorGet(const char* routine, const char* what, std::string_view key, std::span<T> values, int maxn,
                      int& n, int& status, Fetch fetch) {
    n = 0;
    std::string k;
    std::int32_t stored = 0;
    if (!VectorCount(key, k, stored, status)) return;
    if (support::MSGSTE()) {
        status = KxAiStatus();
        return;
    }
    std::int32_t got = 0;
    if (maxn < 1) {
        std::array<T, 1> scratch{};
        fetch(k, 1, got, std::span<T>(scratch));
        got = 0;
    } else {
        int limit = static_cast<int>(std::min<std::size_t>(values.size(), static_cast<std::size_t>(maxn)));
        fetch(k, limit, got, values.first(static_cast<std::size_t>(limit)));
    }
    n = got;
    if (!support::MSGSTE() && support::CuStatusValue() == 0 && n < stored)
        TruncationMessage(routine, what, k, stored, n);
    status = KxAiStatus();
}

}  // namespace

void XSGIVC(std::string_view key, std::span<std::int32_t> values, int maxn, int& n, int& status) {
    NumericVectorGet("XSGIVC", "INT vector with key", key, values, maxn, n, status,
                     [](const std::string& k, int max, std::int32_t& got, std::span<std::int32_t> v) {
                         // An empty span makes the limit 0, which the vector read would take as no
                         // limit. Raised to 1, it asks for one value, and BFGIVC then copies none
                         // because the span has no room.
                         if (max < 1) max = 1;
                         BFGIVC(k, max, 1, got, v);
                     });
}

void XSGRVC(std::string_view key, std::span<float> values, int maxn, int& n, int& status) {
    NumericVectorGet("XSGRVC", "REA vector with key", key, values, maxn, n, status,
                     [](const std::string& k, int max, std::int32_t& got, std::span<float> v) {
                         if (max < 1) max = 1;
                         BFGRVC(k, max, 1, got, v);
                     });
}

void XSGNVL(std::string_view key, int& n, int& status) {
    n = 0;
    std::string k;
    std::int32_t stored = 0;
    if (!VectorCount(key, k, stored, status)) return;
    status = KxAiStatus();
    // n stays 0 unless the status is 0. The type is not checked: a scalar holding a value gives 1.
    if (status == 0) n = std::max(stored, 0);
}

// Gives the largest count among the keys, but not less than least: counts 3 and 7 with least 5
// give 7, counts 3 and 4 give 5. Keys whose count fails are passed over.
int XSROOM(std::span<const std::string_view> keys, int least) {
    int room = least;
    for (const std::string_view key : keys) {
        int n = 0, st = 0;
        XSGNVL(key, n, st);
        if (st == 0) room = std::max(room, n);
    }
    return room;
}

// Compares the longest of the given vectors with most, and fetches or cuts nothing. With 12 rows
// and most = 10 it composes the message, adds closing if there is one, and returns false after
// MSGUSE.
bool XSLIST(std::span<const std::string_view> keys, std::string_view list, int most, std::string_view closing) {
    const int given = XSROOM(keys, 0);
    if (given <= most) return true;
    support::MSGPUT(std::string(list) + ": " + std::to_string(given) + " rows given, at most " + std::to_string(most) +
                    " can be stored.");
    if (!closing.empty()) support::MSGPUT(closing);
    support::MSGUSE(2);
    return false;
}

void XSGTV1(std::string_view key, int index, std::span<char> text, int& status) {
    std::fill(text.begin(), text.end(), ' ');
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    BFGTV1(k, index, text);
    status = KxAiStatus();
}

void XSPTVC(std::string_view key, std::span<const char> texts, int elementLength, int n, int& nstored, int& status) {
    nstored = n;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) {
        nstored = 0;
        return;
    }
    void (*listOperation)(std::string_view) = nullptr;
    if (k == "SetAppFlag")
        listOperation = KxAiSetAppFlag;
    else if (k == "ClrAppFlag")
        listOperation = KxAiClrAppFlag;
    else if (k == "SetAppState")
        listOperation = KxAiSetAppState;
    else if (k == "ClrAppState")
        listOperation = KxAiClrAppState;
    // These four keys, compared with exact case, are commands and not data: the elements go one by
    // one to the chosen routine, and BFPTVC is not called.
    if (listOperation != nullptr) {
        for (int i = 0; i < n && elementLength > 0; ++i) {
            std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(elementLength);
            if (start >= texts.size()) break;
            std::string_view field(texts.data() + start, std::min<std::size_t>(elementLength, texts.size() - start));
            // Passes at most 80 characters, the width XSTEST also uses when it compares flags and
            // states.
            listOperation(support::TrimBlankRight(field.substr(0, std::min<std::size_t>(80, field.size()))));
        }
    } else {
        BFPTVC(k, n, texts, elementLength);
    }
    status = KxAiStatus();
    if (status == kAiOk)
        KxAiRemoveUndefined(k);
    else
        nstored = 0;
}

void XSPIVC(std::string_view key, std::span<const std::int32_t> values, int n, int& nstored, int& status) {
    nstored = n;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) {
        nstored = 0;
        return;
    }
    BFPIVC(k, n, values);
    // Must come before AfterPut, whose KxAiStatus issues or drops the message that a failed put
    // leaves.
    if (support::MSGSTE()) nstored = 0;
    status = AfterPut(k);
}

void XSPRVC(std::string_view key, std::span<const float> values, int n, int& nstored, int& status) {
    nstored = n;
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) {
        nstored = 0;
        return;
    }
    BFPRVC(k, n, values);
    if (support::MSGSTE()) nstored = 0;
    status = AfterPut(k);
}

// ---- markers and control ----

void AIUNDF(std::string_view key, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    // A later successful put of the same key calls KxAiRemoveUndefined and so takes this marker
    // away again.
    KxAiUndefine(k);
    status = KxAiStatus();
}

void AIVALD(std::string_view key, std::int32_t value, int& status) {
    KxAiSelect();
    std::string k;
    if (!Key(key, k, status)) return;
    KxAiSetValidate(k, value);
    status = KxAiStatus();
}

void AINTRY(std::int32_t value) { KxAiPutInt("XS New Try", value); }

void AICLRB() {
    KxAiSelect();
    BfClearBuffer();
}

// ---- tests ----

bool XSTEST(std::string_view kind, std::string_view name) {
    KxAiSelect();
    try {
        std::string k8 = Upper(support::PadBlank(kind, 8));
        std::string prefix = k8.substr(0, 3);
        // These kinds test the ending of the name alone and do not read an entry. Kind "UPDATE"
        // with name "OrdUpd" compares "UPD" with "UPD" and gives true; a name under three
        // characters gives false.
        if (prefix == "ACC" || prefix == "FIL" || prefix == "PCK" || prefix == "UPD") {
            std::string n(support::TrimBlankRight(name));
            if (n.size() < 3) return false;
            return Upper(n.substr(n.size() - 3)) == prefix;
        }
        if (k8 == "FLAG    " || k8 == "APPSTATE") {
            const char* listKey = k8[0] == 'F' ? "CurAppFlag" : "CurAppState";
            // Padded to the same 80 characters as the field XSGTV1 fills, so that the equality
            // test covers equal lengths, in upper case on both sides.
            std::string wanted = Upper(support::PadBlank(name, 80));
            std::int32_t count = 0;
            BFGNVL(listKey, count);
            for (int i = 1; i <= count; ++i) {
                std::array<char, 80> text{};
                int status = 0;
                XSGTV1(listKey, i, text, status);
                if (status != kAiOk) continue;
                if (Upper(std::string(text.data(), text.size())) == wanted) return true;
            }
            return false;
        }
        std::string key = PaddedToText(name);
        // A key without a type becomes three blanks, which the tests below treat as not present.
        std::string type = support::PadBlank(KxAiTypeText(key).value_or(""), 3);
        std::string k(support::TrimBlankRight(k8));
        if (k == "IDENT") return type != "   ";
        if (k == "TEXT" || k == "TXT" || k == "ALT") return type == "TXT";
        // LOG equals INT because XSPLOG stores logicals as integers.
        if (k == "LOG" || k == "INT") return type == "INT";
        // Other kinds must be the type code itself: "DBL" matches, while "DBLE" fails on its
        // length. The last test keeps a blank kind from matching a missing key.
        return type == support::PadBlank(k, 3) && k.size() <= 3 && type != "   ";
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool XSMTCH(std::string_view text, int ntext, std::string_view pattern, int npattern) {
    std::size_t nt = static_cast<std::size_t>(std::max(ntext, 0));
    std::size_t np = static_cast<std::size_t>(std::max(npattern, 0));
    int result = 0;
    support::CuWildMatchF(text.substr(0, std::min(nt, text.size())), pattern.substr(0, std::min(np, pattern.size())), 1,
                          result);
    return result == 1;
}

void XSVERS(std::int32_t onlyModule, support::BannerRoutine banner) {
    std::array<char, 20> module{};
    std::array<char, 255> subtitle{};
    std::array<char, 20> version{};
    std::array<char, 20> update{};
    std::array<char, 100> remarks{};
    std::array<char, 20> date{};
    // Blank fill comes first, so that with a null banner, or a field the banner leaves alone, the
    // text is blank and not zero bytes.
    for (auto* a : {&module, &version, &update, &date}) a->fill(' ');
    subtitle.fill(' ');
    remarks.fill(' ');
    if (banner != nullptr) banner(module, subtitle, version, update, remarks, date);
    auto view = [](const auto& a) { return std::string_view(a.data(), a.size()); };
    auto blank = [](std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; };
    int status = 0;
    XSPTXT("Module", view(module), status);
    std::string_view sub = view(subtitle).substr(0, 80);
    // A blank subtitle is marked undefined, because storing it would leave an empty text under the
    // key. The update is treated likewise, while module, version and date are stored even when
    // blank.
    if (blank(sub))
        AIUNDF("Subtitle", status);
    else
        XSPTXT("Subtitle", sub, status);
    XSPTXT("Version ID", view(version), status);
    XSPTXT("Version Date", view(date), status);
    if (blank(view(update)))
        AIUNDF("Impl Update", status);
    else
        XSPTXT("Impl Update", view(update), status);
    // A nonzero onlyModule ends here, before the host, time and user entries are written.
    if (onlyModule != 0) return;

    std::array<char, 25> installation{};
    std::array<char, 25> processor{};
    std::array<char, 25> osText{};
    std::array<char, 25> computer{};
    std::array<char, 11> today{};
    std::array<char, 8> now{};
    std::array<char, 20> user{};
    int hostNumber = 0;
    int letterCase = 0;
    support::UTHOST(installation, processor, osText, hostNumber, letterCase);
    support::UTCOMP(computer);
    support::UTDATE(today);
    support::UTTIME(now);
    support::UTUSER(user);
    std::string access = std::string(view(today)) + " " + std::string(view(now));
    XSPTXT("Access Time", access, status);
    XSPTXT("Computer", view(computer), status);
    XSPTXT("Oper System", view(osText), status);
    XSPTXT("Installation", view(installation), status);
    XSPINT("CPU Id", hostNumber, status);
    XSPTXT("User Name", view(user), status);
}

void KOVAXIB(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
             std::span<char> remarks, std::span<char> date) {
    // The fields come in the order in which XSVERS calls a banner. __DATE__ is the day this file
    // was compiled, so the reported date changes when it is compiled again.
    support::BannerFill("KOVAXIB", "QUELM User Interface Environment", "1.0-00", __DATE__, name, subtitle, version,
                        update, remarks, date);
}

}  // namespace kalbro::ui
