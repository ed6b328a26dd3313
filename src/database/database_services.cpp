// Fallback entries of the services of the settings store and the set module.
#include "database/database_services.h"

#include <algorithm>

#include "support/messages/module_banners.h"
#include "support/tables/table_printer.h"

namespace kalbro::database {
namespace {

// Keeps one process-wide table of function pointers and the fallback functions that fill it until
// real routines are installed. Callers reach the table through Services(); InstallDatabaseServices
// overwrites it entry by entry, putting a fallback wherever the given pointer is null, so an entry
// can be called without a null test. The fallbacks report failure through their status or result
// and, for reads, leave the caller's value as it was.
bool NoTest(std::string_view, std::string_view) { return false; }
void NoGetInt(std::string_view, std::int32_t&, int& s) { s = 1; }
void NoGetRea(std::string_view, float&, int& s) { s = 1; }
void NoGetDbl(std::string_view, double&, int& s) { s = 1; }
void NoGetLog(std::string_view, bool&, int& s) { s = 1; }
void NoGetTxt(std::string_view, std::span<char>, int& s) { s = 1; }
void NoPutInt(std::string_view, std::int32_t, int& s) { s = 166; }
void NoPutRea(std::string_view, float, int& s) { s = 166; }
void NoPutDbl(std::string_view, double, int& s) { s = 166; }
void NoPutLog(std::string_view, bool, int& s) { s = 166; }
void NoPutTxt(std::string_view, std::string_view, int& s) { s = 166; }
// The stored count is cleared as well as the status set, so a caller that looks at n alone also
// sees that no text was stored.
void NoPutTvc(std::string_view, std::span<const char>, int, int, int& n, int& s) {
    n = 0;
    s = 166;
}
// Both lengths are clamped to 0 up to the size of their view, because substr keeps what the length
// allows: "ABC  " with ntext 3 compares "ABC", a negative length compares an empty text, and one
// that is too large compares the whole view.
bool ExactMatch(std::string_view text, int ntext, std::string_view pattern, int npattern) {
    const auto t = text.substr(0, static_cast<std::size_t>(std::clamp<int>(ntext, 0, static_cast<int>(text.size()))));
    const auto p =
        pattern.substr(0, static_cast<std::size_t>(std::clamp<int>(npattern, 0, static_cast<int>(pattern.size()))));
    int result = 0;
    support::CuWildMatchF(t, p, 1, result);
    return result == 1;
}
void NoRegister(int, support::CallbackTextStatus, std::string_view) {}
void NoValidate(std::string_view, std::int32_t, int& s) { s = 0; }
// The numbers array is left alone, so a caller gets back the number it passed in. The name is
// written only if one whole field fits: length 20 gives "UNKNOWN" and 13 blanks, length 4 gives
// "UNKN".
void NoDevices(std::string_view, std::span<char> names, int nameLength, std::span<std::int32_t>, std::int32_t,
               std::int32_t& count, std::int32_t& status) {
    count = 0;
    status = -99;
    if (nameLength > 0 && names.size() >= static_cast<std::size_t>(nameLength)) {
        std::span<char> first = names.first(static_cast<std::size_t>(nameLength));
        std::fill(first.begin(), first.end(), ' ');
        constexpr std::string_view kUnknown = "UNKNOWN";
        std::copy_n(kUnknown.begin(), std::min(kUnknown.size(), first.size()), first.begin());
    }
}

DatabaseServices& Current() {
    // Built on first use, so the fallbacks are in place even when no install has run.
    static DatabaseServices services = DatabaseServicesDefaults();
    return services;
}

template <typename T>
void Take(T& target, T given, T fallback) {
    target = given != nullptr ? given : fallback;
}

}  // namespace

DatabaseServices DatabaseServicesDefaults() {
    DatabaseServices s;
    s.XSTEST = &NoTest;
    s.XSGINT = &NoGetInt;
    s.XSGREA = &NoGetRea;
    s.XSGDBL = &NoGetDbl;
    s.XSGLOG = &NoGetLog;
    s.XSGTXT = &NoGetTxt;
    s.XSGALT = &NoGetTxt;
    s.XSPINT = &NoPutInt;
    s.XSPREA = &NoPutRea;
    s.XSPDBL = &NoPutDbl;
    s.XSPLOG = &NoPutLog;
    s.XSPTXT = &NoPutTxt;
    s.XSPALT = &NoPutTxt;
    s.XSPTVC = &NoPutTvc;
    s.XSMTCH = &ExactMatch;
    s.AIRGCB = &NoRegister;
    s.AIVALD = &NoValidate;
    s.DWDEVL = &NoDevices;
    s.PTDDEV = &support::PTDDEV;
    s.PTADEV = &support::PTADEV;
    s.PTSDEV = &support::PTSDEV;
    s.PTFDEV = &support::PTFDEV;
    s.PTCDEV = &support::PTCDEV;
    return s;
}

const DatabaseServices& Services() { return Current(); }

// A null entry goes back to its fallback, not to the routine installed before. The table is
// changed in place, so references from Services() see the new entries.
void InstallDatabaseServices(const DatabaseServices& given) {
    const DatabaseServices d = DatabaseServicesDefaults();
    DatabaseServices& s = Current();
    Take(s.XSTEST, given.XSTEST, d.XSTEST);
    Take(s.XSGINT, given.XSGINT, d.XSGINT);
    Take(s.XSGREA, given.XSGREA, d.XSGREA);
    Take(s.XSGDBL, given.XSGDBL, d.XSGDBL);
    Take(s.XSGLOG, given.XSGLOG, d.XSGLOG);
    Take(s.XSGTXT, given.XSGTXT, d.XSGTXT);
    Take(s.XSGALT, given.XSGALT, d.XSGALT);
    Take(s.XSPINT, given.XSPINT, d.XSPINT);
    Take(s.XSPREA, given.XSPREA, d.XSPREA);
    Take(s.XSPDBL, given.XSPDBL, d.XSPDBL);
    Take(s.XSPLOG, given.XSPLOG, d.XSPLOG);
    Take(s.XSPTXT, given.XSPTXT, d.XSPTXT);
    Take(s.XSPALT, given.XSPALT, d.XSPALT);
    Take(s.XSPTVC, given.XSPTVC, d.XSPTVC);
    Take(s.XSMTCH, given.XSMTCH, d.XSMTCH);
    Take(s.AIRGCB, given.AIRGCB, d.AIRGCB);
    Take(s.AIVALD, given.AIVALD, d.AIVALD);
    Take(s.DWDEVL, given.DWDEVL, d.DWDEVL);
    Take(s.PTDDEV, given.PTDDEV, d.PTDDEV);
    Take(s.PTADEV, given.PTADEV, d.PTADEV);
    Take(s.PTSDEV, given.PTSDEV, d.PTSDEV);
    Take(s.PTFDEV, given.PTFDEV, d.PTFDEV);
    Take(s.PTCDEV, given.PTCDEV, d.PTCDEV);
}

}  // namespace kalbro::database
