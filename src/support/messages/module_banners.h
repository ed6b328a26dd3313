// Module banners, calls of routines of the callback registry by name, the operating-system
// command entry, the wildcard entry for blank-padded texts and the program option getters.
//
// A routine reference is the typed routine of a registry entry (CallbackRoutine): no routine
// (std::monostate) or one of the shapes kind-1 callback (text, status), kind-1 text-only (text),
// kind-2 callback (NUL-terminated text, status) and banner (six texts). A call whose shape does
// not match the referenced routine counts as a call of unknown kind: nothing is called and the
// last call-by-name status (DPSTAT) becomes 1. No routine is ever called through another
// signature.
//
// Banner routines fill six blank-padded texts (name 20, subtitle 255, version identifier 20,
// implementation update 20, remarks 100, version date 20 characters as the environment passes
// them; any length works, values are cut or blank-padded). The version date is DD-MMM-YYYY.
#pragma once

#include <span>
#include <string_view>

#include "support/callback_registry_list.h"
#include "support/string_utilities.h"

namespace kalbro::support {

// Banner widths as the environment passes them, and the key letters that select each text.
inline constexpr int kBannerWidths[6] = {20, 255, 20, 20, 100, 20};
inline constexpr char kBannerKeys[6] = {'P', 'S', 'V', 'I', 'R', 'D'};

// Banners of the support library modules built so far: utility ("VELTOR"), message
// ("MESSAG"), text ("GOLMIR"), memory ("MEMORY", blank subtitle) and call dispatch ("DISPAT",
// blank subtitle).
void VELTOR(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);
void MESSAG(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);
void GOLMIR(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);
void MEMORY(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);
void DISPAT(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);

// Fills the six banner texts from a module's name, subtitle, version and build date (the
// compiler's "Mmm dd yyyy" form, as __DATE__ gives it). For banner routines of other modules.
void BannerFill(std::string_view moduleName, std::string_view subtitle, std::string_view version,
                std::string_view buildDate, std::span<char> name, std::span<char> subtitleOut,
                std::span<char> versionOut, std::span<char> update, std::span<char> remarks, std::span<char> date);
// DD-MMM-YYYY from a "Mmm dd yyyy" build date (a blank day digit becomes "0").
void BannerDate(std::string_view buildDate, std::span<char> date);

// Finds the routine registered under the name (trailing blanks cut): status 0 found,
// 1 not registered (no routine), -99 out of memory.
void CuFindRoutine(std::string_view name, CallbackRoutine& routine, int& status);
// Calls a kind-1 callback (text, status) or a kind-2 callback (NUL-terminated copy of the
// text without trailing blanks, written back blank-padded afterwards).
void CuCallRoutineText(const CallbackRoutine& routine, std::span<char> text, int& status);
// Calls a kind-1 text-only routine (text), or a kind-2 shape given only a text (none exists:
// counts as unknown kind).
void CuCallRoutineRec(const CallbackRoutine& routine, std::span<char> text);
// Typed banner call: the six banner texts. No routine or another shape: status 1.
void CuCallRoutine12(const CallbackRoutine& routine, std::span<char> name, std::span<char> subtitle,
                     std::span<char> version, std::span<char> update, std::span<char> remarks, std::span<char> date);
// The banner text that the key selects from the routine registered under the name, without
// trailing blanks (at least one character); null for a null argument or an unknown name.
CuText CuQueryRoutine(const char* name, const char* key);
// Runs the command (trailing blanks cut) through the command service and waits.
void CuSystemCommand(std::string_view command);
// result 1 when the text matches the pattern ("*" any run, "&" one character), else 0;
// exactCase 1 compares letters exactly.
void CuWildMatchF(std::string_view text, std::string_view pattern, int exactCase, int& result);
// Program option getters over the option store (status 0 found, 1 none, 2 ambiguous,
// -1 not a whole number, -99 out of memory; -4 when a text value was cut).
void CuGetOptInt(std::string_view name, int& value, int& status);
void CuGetOptReal(std::string_view name, float& value, int& status);
void CuGetOptText(std::string_view name, std::span<char> value, int& status);

// Call-through helpers between blank-padded and NUL-terminated texts.
using CallbackText3 = void (*)(std::span<char> text1, std::span<char> text2, std::span<char> text3);
// routine(text, length)
void KxCallStr(CallbackText routine, std::span<char> text);
// routine(text 1, text 2, text 3, lengths)
void KxCallStr3(CallbackText3 routine, std::span<char> text1, std::span<char> text2, std::span<char> text3);
// routine(text, status, length): the kind-1 callback call
void KxCallStrStat(CallbackTextStatus routine, std::span<char> text, int& status);
// New NUL-terminated text without trailing blanks, the first character always kept (a blank
// text gives " ", length 0 gives ""); null when memory runs out.
CuText KxStrFromPadded(std::string_view text);
// Blank-fills the destination and copies the text into it; 1 when it was cut, else 0. A null
// text leaves the destination blank and gives 0.
int KxStrToPadded(const char* text, std::span<char> destination);

}  // namespace kalbro::support
