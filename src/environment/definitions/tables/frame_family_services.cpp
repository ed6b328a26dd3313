#include "environment/definitions/tables/frame_family_services.h"

#include <algorithm>

#include "support/messages/callback_messages.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {

void StandInGCRUNT(std::string_view, std::string&, std::string&, std::string&, std::string&, std::string&, float&,
                   std::int32_t& address) {
    // Only the address is written; the strings and the usage keep what the caller put in them.
    address = -1;
}

void StandInKBPOSD(std::int32_t& status) { status = 0; }

void StandInGNMNAM(std::int32_t, char, std::span<char> name) { std::fill(name.begin(), name.end(), ' '); }

void StandInGCDFST(std::span<char> action, int& status) {
    support::KBCBMS(1, support::TrimBlankRight(std::string_view(action.data(), action.size())), "GCDFST");
    status = 1;
}

void StandInDWPKAT(std::int32_t, std::int32_t, std::int32_t, std::int32_t& count, std::int32_t& identity) {
    count = 0;
    identity = 0;
}

// Without a drawing module the switch is only kept.
std::int32_t& LabelAlignment() {
    static std::int32_t value = 0;
    return value;
}

void StandInDWLALG(std::int32_t value) {
    if (value == 0 || value == 1) LabelAlignment() = value;
}

FrameFamilyServices& Table() {
    static FrameFamilyServices table = FrameFamilyStandIns();
    return table;
}

// F is deduced from both arguments, so a routine with another signature does not compile.
template <typename F>
void Take(F& entry, F given) {
    if (given != nullptr) entry = given;
}

}  // namespace

// A new entry of the struct needs a line here and one in the install; without this one it could
// stay null.
FrameFamilyServices FrameFamilyStandIns() {
    FrameFamilyServices s;
    s.GCRUNT = &StandInGCRUNT;
    s.KBPOSD = &StandInKBPOSD;
    s.GNMNAM = &StandInGNMNAM;
    s.GCDFST = &StandInGCDFST;
    s.DWPKAT = &StandInDWPKAT;
    s.DWLALG = &StandInDWLALG;
    return s;
}

const FrameFamilyServices& FrameFamilyServicesTable() { return Table(); }

void InstallFrameFamilyServices(const FrameFamilyServices& services) {
    FrameFamilyServices t = FrameFamilyStandIns();
    Take(t.GCRUNT, services.GCRUNT);
    Take(t.KBPOSD, services.KBPOSD);
    Take(t.GNMNAM, services.GNMNAM);
    Take(t.GCDFST, services.GCDFST);
    Take(t.DWPKAT, services.DWPKAT);
    Take(t.DWLALG, services.DWLALG);
    Table() = t;
}

}  // namespace kalbro::environment
