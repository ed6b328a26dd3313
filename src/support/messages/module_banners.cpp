// Module banners, calls of registered routines by name, the command entry, the wildcard entry
// and the program option getters.
#include "support/messages/module_banners.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "support/messages/support_services.h"

namespace kalbro::support {

namespace {

// The three CuCallRoutine entries report here whether a call took place: 0 called, 1 no routine of
// a fitting shape, -99 out of memory. This is separate from the status that the called routine
// itself sets.
void SetLastStatus(int status) { DPSTAT(2, status); }

// The build date of this module, as the compiler gives it ("Mmm dd yyyy").
constexpr std::string_view kBuildDate = __DATE__;
constexpr std::string_view kVersion = "4.1-02";

}  // namespace

// Rearranges the parts by fixed position: "Mmm  7 yyyy" becomes "07-MMM-yyyy", with the month in
// capitals.
void BannerDate(std::string_view buildDate, std::span<char> date) {
    std::string text(buildDate.substr(0, std::min<std::size_t>(buildDate.size(), 11)));
    // Padding to 11 characters keeps the cuts below within the text; substr throws when its start
    // lies beyond the end.
    text.resize(11, ' ');
    std::string month = text.substr(0, 3);
    UTUPCS(month);
    std::string day = text.substr(4, 2);
    if (day[0] == ' ') day[0] = '0';
    const std::string year = text.substr(7, 4);
    PadBlankInto(date, day + "-" + month + "-" + year);
}

// The update and remarks texts are blanked for each module, so nothing the caller had in them
// remains.
void BannerFill(std::string_view moduleName, std::string_view subtitle, std::string_view version,
                std::string_view buildDate, std::span<char> name, std::span<char> subtitleOut,
                std::span<char> versionOut, std::span<char> update, std::span<char> remarks, std::span<char> date) {
    PadBlankInto(name, moduleName);
    PadBlankInto(subtitleOut, subtitle.empty() ? std::string_view(" ") : subtitle);
    PadBlankInto(versionOut, version);
    PadBlankInto(update, " ");
    PadBlankInto(remarks, " ");
    BannerDate(buildDate, date);
}

void VELTOR(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("VELTOR", "Utilities: files, start-up, dates and host information", kVersion, kBuildDate, name, subtitle,
               version, update, remarks, date);
}

void MESSAG(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("MESSAG", "Message buffer and message issuing", kVersion, kBuildDate, name, subtitle, version, update,
               remarks, date);
}

void GOLMIR(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("GOLMIR", "Text handling routines", kVersion, kBuildDate, name, subtitle, version, update, remarks,
               date);
}

void MEMORY(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("MEMORY", " ", kVersion, kBuildDate, name, subtitle, version, update, remarks, date);
}

void DISPAT(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("DISPAT", " ", kVersion, kBuildDate, name, subtitle, version, update, remarks, date);
}

// The caller owns the copy. "AB" with two trailing blanks gives "AB", while three blanks give one
// blank.
CuText KxStrFromPadded(std::string_view text) {
    std::size_t n = TrimBlankRight(text).size();
    if (n == 0 && !text.empty()) n = 1;
    // A failed allocation gives null instead of an exception; the entries below turn that into
    // status -99 or pass the null on.
    CuText copy(new (std::nothrow) char[n + 1]);
    if (!copy) return nullptr;
    std::memcpy(copy.get(), text.data(), n);
    copy[n] = '\0';
    return copy;
}

int KxStrToPadded(const char* text, std::span<char> destination) {
    return PadBlankInto(destination, text != nullptr ? text : "");
}

void KxCallStr(CallbackText routine, std::span<char> text) {
    if (routine) routine(text);
}

void KxCallStr3(CallbackText3 routine, std::span<char> text1, std::span<char> text2, std::span<char> text3) {
    if (routine) routine(text1, text2, text3);
}

void KxCallStrStat(CallbackTextStatus routine, std::span<char> text, int& status) {
    if (routine) routine(text, status);
}

// The routine is set on each path, so a failed search leaves no earlier reference in the caller's
// variable.
void CuFindRoutine(std::string_view name, CallbackRoutine& routine, int& status) {
    CuText copy = KxStrFromPadded(name);
    if (!copy) {
        routine = std::monostate{};
        status = -99;
        return;
    }
    routine = KxCbkFindRoutine(copy.get());
    status = std::holds_alternative<std::monostate>(routine) ? 1 : 0;
}

// The registry kind and the stored shape must both fit before a call is made. When nothing is
// called, the caller's status keeps its value and only the DPSTAT status tells of it.
void CuCallRoutineText(const CallbackRoutine& routine, std::span<char> text, int& status) {
    const int kind = KxCbkRoutineKind(routine);
    int outcome = 1;
    if (kind == kCallbackKindApplication) {
        if (const auto* r = std::get_if<CallbackTextStatus>(&routine); r && *r) {
            KxCallStrStat(*r, text, status);
            outcome = 0;
        }
    } else if (kind == kCallbackKindEnvironment) {
        if (const auto* r = std::get_if<CallbackCText>(&routine); r && *r) {
            // The routine may change the text within the caller's length.
            const std::size_t n =
                std::max<std::size_t>(TrimBlankRight({text.data(), text.size()}).size(), text.empty() ? 0 : 1);
            // The copy has room for the caller's whole text, not just the trimmed part, so the
            // routine can return a longer text than it was given.
            std::unique_ptr<char[]> copy(new (std::nothrow) char[text.size() + 1]);
            if (!copy) {
                outcome = -99;
            } else {
                std::memcpy(copy.get(), text.data(), n);
                // Zeros after the trimmed text end the string wherever the routine stops writing.
                std::memset(copy.get() + n, 0, text.size() + 1 - n);
                (*r)(copy.get(), status);
                // The routine may have overwritten the last character, so the end is set again
                // before the copy is read back as a string.
                copy[text.size()] = '\0';
                KxStrToPadded(copy.get(), text);
                outcome = 0;
            }
        }
    }
    SetLastStatus(outcome);
}

void CuCallRoutineRec(const CallbackRoutine& routine, std::span<char> text) {
    const int kind = KxCbkRoutineKind(routine);
    int outcome = 1;
    if (kind == kCallbackKindApplication) {
        // A kind-1 routine that also takes a status has another shape, so it is not called here
        // and the outcome stays 1.
        if (const auto* r = std::get_if<CallbackText>(&routine); r && *r) {
            KxCallStr(*r, text);
            outcome = 0;
        }
    }
    // No kind-2 routine takes a text alone: such a call is of unknown kind.
    SetLastStatus(outcome);
}

void CuCallRoutine12(const CallbackRoutine& routine, std::span<char> name, std::span<char> subtitle,
                     std::span<char> version, std::span<char> update, std::span<char> remarks, std::span<char> date) {
    // The shape alone decides here; the registry kind is not consulted.
    const auto* r = std::get_if<BannerRoutine>(&routine);
    if (!r || !*r) {
        SetLastStatus(1);
        return;
    }
    (*r)(name, subtitle, version, update, remarks, date);
    SetLastStatus(0);
}

CuText CuQueryRoutine(const char* name, const char* key) {
    if (!name || !key) return nullptr;
    // Unknown names are turned away before GETVRS is asked for a banner text.
    if (!CuNameTableFind(name)) return nullptr;
    // As wide as the longest banner text, the subtitle. The full length is passed on below and the
    // trailing blanks are cut there.
    char answer[255];
    GETVRS(name, key, answer);
    return KxStrFromPadded(std::string_view(answer, sizeof answer));
}

void CuSystemCommand(std::string_view command) {
    const std::string_view text = TrimBlankRight(command);
    std::string copy;
    // The command needs a terminated copy. If memory runs out, the command is not run and nothing
    // is reported.
    try {
        copy.assign(text);
    } catch (const std::bad_alloc&) {
        return;
    }
    KxOsCommand(copy.c_str(), 0);
}

// The trailing blanks of the pattern are cut as well, so "A*" followed by blanks still matches any
// text that starts with A.
void CuWildMatchF(std::string_view text, std::string_view pattern, int exactCase, int& result) {
    CuText t = KxStrFromPadded(text);
    CuText p = KxStrFromPadded(pattern);
    if (!t || !p) {
        result = -99;
        return;
    }
    // CuWildMatch takes the pattern first, the reverse of this entry's order.
    result = CuWildMatch(p.get(), t.get(), exactCase != 0) ? 1 : 0;
}

// The value is left untouched when memory runs out; otherwise it is set from the option store even
// if the status is not 0, so the status has to be looked at first.
void CuGetOptInt(std::string_view name, int& value, int& status) {
    CuText n = KxStrFromPadded(name);
    if (!n) {
        status = -99;
        return;
    }
    value = GetKnownArgInt(n.get(), status);
}

void CuGetOptReal(std::string_view name, float& value, int& status) {
    CuText n = KxStrFromPadded(name);
    if (!n) {
        status = -99;
        return;
    }
    value = GetKnownArgNum(n.get(), status);
}

void CuGetOptText(std::string_view name, std::span<char> value, int& status) {
    CuText n = KxStrFromPadded(name);
    if (!n) {
        status = -99;
        return;
    }
    CuText text = GetKnownArg(n.get(), status);
    // A missing option gives a null text, which blanks the value and leaves the getter's status as
    // it is. A value that had to be cut is still delivered, with -4 in place of the getter's
    // status.
    if (KxStrToPadded(text.get(), value) == 1) status = -4;
}

}  // namespace kalbro::support
