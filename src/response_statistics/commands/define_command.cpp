// DEFINE: the library's settings shown in and stored from the dialogs.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "response_statistics/tables/command_frame.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

constexpr std::int32_t kAlternativeLength = 20;

// Alternatives of an option menu, blank-padded to 20 characters one after the other.
template <std::size_t N>
std::string Alternatives(const std::array<std::string_view, N>& texts) {
    std::string flat;
    for (std::string_view t : texts) {
        std::string e(t);
        e.resize(kAlternativeLength, ' ');
        flat += e;
    }
    return flat;
}

constexpr std::array<std::string_view, 2> kBodies = {"Single", "All"};
constexpr std::array<std::string_view, 5> kAbscissa = {"Angular Frequency", "Period", "Wave Length",
                                                       "Encounter Frequency", "Ordinary Frequency"};
constexpr std::array<std::string_view, 3> kOrdinate = {"Amplitude", "Phase Amplitude", "Real Imaginary"};
constexpr std::array<std::string_view, 2> kUnits = {"Radians", "Degrees"};
constexpr std::array<std::string_view, 4> kSecondOrder = {"First Direction", "Second Direction", "Difference", "Sum"};

struct RealSetting {
    std::string_view ident, key;
};
constexpr std::array<RealSetting, 5> kConstants = {{{"Grav", "GRAVITY"},
                                                    {"Dens", "WATER DENSITY"},
                                                    {"HsTol", "TOLERANCE HS"},
                                                    {"TzTol", "TOLERANCE TZ"},
                                                    {"FrTol", "TOLERANCE FR"}}};
constexpr std::array<RealSetting, 3> kContours = {
    {{"ConLow", "RVAR CONTOUR LOW"}, {"ConHigh", "RVAR CONTOUR HIGH"}, {"ConStep", "RVAR CONTOUR STEP"}}};

struct AlternativeSetting {
    std::string_view ident, key;
    std::string alternatives;
    std::int32_t count;
};

// The presentation alternatives after BODY ON PLOT, in the order of the dialog.
std::vector<AlternativeSetting> PresentationAlternatives() {
    return {{"AbsAxi", "ABSCISSA AXIS", Alternatives(kAbscissa), 5},
            {"OrdVal", "ORDINATE VALUES", Alternatives(kOrdinate), 3},
            {"OrdUni", "ORDINATE UNITS", Alternatives(kUnits), 2},
            {"SOFixed", "SECOND ORDER FIXED", Alternatives(kSecondOrder), 4},
            {"SOSumX", "SECOND ORDER SUMX", Alternatives(kSecondOrder), 4},
            {"SODifX", "SECOND ORDER DIFX", Alternatives(kSecondOrder), 4}};
}

bool PutReal(const RealSetting& s) {
    std::int32_t st = 0;
    DAPFRC(s.ident, s.key, st);
    return st == 0;
}

bool GetReal(const RealSetting& s) {
    float value = 0.0f;
    std::int32_t st = 0;
    DAGFRC(s.ident, s.key, value, st);
    return st == 0;
}

bool PutAlternative(std::string_view ident, std::string_view key, const std::string& alternatives, std::int32_t count) {
    std::int32_t st = 0;
    DAPALT(ident, key, 0, count, alternatives, kAlternativeLength, st);
    return st == 0;
}

bool GetAlternative(std::string_view ident, std::string_view key, const std::string& alternatives, std::int32_t count,
                    std::int32_t& position) {
    std::int32_t st = 0;
    position = 0;
    DAGALT(ident, key, 0, count, alternatives, kAlternativeLength, position, st);
    return st == 0;
}

// The per-directory real of LOWER FREQ or UPPER FREQ under the ident; cleared when the array
// holds no value for the current directory.
bool PutRange(std::string_view ident, std::string_view key) {
    std::vector<float> values(50, 0.0f);
    std::int32_t count = 50, st = 0;
    DAGERA(key, 50, 1, count, values, st);
    const std::int32_t d = CurrentDirectory();
    int xs = 0;
    if (d <= count && d <= 50) {
        ui::XSPREA(ident, values[static_cast<std::size_t>(d - 1)], xs);
    } else {
        ui::AIUNDF(ident, xs);
    }
    return xs == 0;
}

bool GetRange(std::string_view ident, std::string_view key) {
    float value = 0.0f;
    int xs = 0;
    ui::XSGREA(ident, value, xs);
    if (xs != 0) return false;
    const std::array<float, 1> one = {value};
    std::int32_t st = 0;
    DACHRA(key, 1, one, CurrentDirectory(), st);
    return st == 0;
}

// The five probability levels or return periods: given values, then zeros.
template <typename T>
bool GetFive(std::string_view ident, std::string_view key, std::string_view line1, std::string_view line2) {
    std::vector<T> values(99999, T{});
    int n = 0, xs = 0;
    if constexpr (std::is_same_v<T, float>) {
        ui::XSGRVC(ident, values, 99999, n, xs);
    } else {
        ui::XSGIVC(ident, values, 99999, n, xs);
    }
    if (xs != 0) return false;
    if (n > 5) {
        support::MSGPUT(line1);
        support::MSGPUT(line2);
        support::MSGUSE(2);
    }
    std::array<T, 5> five{};
    for (int i = 0; i < std::min(n, 5); ++i) five[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
    std::int32_t st = 0;
    if constexpr (std::is_same_v<T, float>) {
        DACHRA(key, 5, five, 1, st);
    } else {
        DACHIA(key, 5, five, 1, st);
    }
    return st == 0;
}

template <typename T>
bool PutLeading(std::string_view ident, std::string_view key) {
    std::vector<T> values(50, T{});
    std::int32_t count = 50, st = 0;
    if constexpr (std::is_same_v<T, float>) {
        DAGERA(key, 50, 1, count, values, st);
    } else {
        DAGEIA(key, 50, 1, count, values, st);
    }
    int leading = 0;
    while (leading < count && leading < 50 && values[static_cast<std::size_t>(leading)] != T{}) ++leading;
    int xs = 0, stored = 0;
    if (leading == 0) {
        ui::AIUNDF(ident, xs);
    } else if constexpr (std::is_same_v<T, float>) {
        ui::XSPRVC(ident, values, leading, stored, xs);
    } else {
        ui::XSPIVC(ident, values, leading, stored, xs);
    }
    return xs == 0;
}

bool Fill(std::string_view group) {
    if (group == "Con") {
        for (const RealSetting& s : kConstants)
            if (!PutReal(s)) return false;
        return true;
    }
    if (group == "Frq") return PutRange("Low", "LOWER FREQ") && PutRange("Upp", "UPPER FREQ");
    if (group == "LTP") return PutLeading<std::int32_t>("Prob", "L_T_PROBABILITY");
    if (group == "ReP") return PutLeading<float>("Period", "RETURN PERIOD");
    if (group == "Pre") {
        if (!PutAlternative("SimBod", "BODY ON PLOT", Alternatives(kBodies), 2)) return false;
        for (const AlternativeSetting& a : PresentationAlternatives())
            if (!PutAlternative(a.ident, a.key, a.alternatives, a.count)) return false;
        for (const RealSetting& s : kContours)
            if (!PutReal(s)) return false;
        return true;
    }
    if (group == "SpR") return true;
    return PutReal({"StrOri", "STRUCT ORIENT"});
}

bool Accept(std::string_view group) {
    if (group == "Con") {
        for (const RealSetting& s : kConstants)
            if (!GetReal(s)) return false;
        return true;
    }
    if (group == "Frq") return GetRange("Low", "LOWER FREQ") && GetRange("Upp", "UPPER FREQ");
    if (group == "LTP")
        return GetFive<std::int32_t>("Prob", "L_T_PROBABILITY", "The user may only define 5 probability levels which",
                                     "will be used in calculation of long term probabilities");
    if (group == "ReP")
        return GetFive<float>("Period", "RETURN PERIOD", "The user may only define 5 return periods which",
                              "will be used in the print of long term probabilities");
    if (group == "Pre") {
        std::int32_t bodies = 0;
        if (!GetAlternative("SimBod", "BODY ON PLOT", Alternatives(kBodies), 2, bodies)) return false;
        ui::KxAiClrAppState(bodies == 1 ? "MBody" : "SBody");
        ui::KxAiSetAppState(bodies == 1 ? "SBody" : "MBody");
        for (const AlternativeSetting& a : PresentationAlternatives()) {
            std::int32_t position = 0;
            if (!GetAlternative(a.ident, a.key, a.alternatives, a.count, position)) return false;
        }
        for (const RealSetting& s : kContours)
            if (!GetReal(s)) return false;
        return true;
    }
    if (group == "SpR") {
        bool on = false;
        int xs = 0;
        ui::XSGLOG("SpRed", on, xs);
        if (xs != 0) return false;
        const std::array<std::int32_t, 1> one = {on ? 1 : 0};
        std::int32_t st = 0;
        DACHIA("SPEED_REDUCT", 1, one, 1, st);
        return st == 0;
    }
    return GetReal({"StrOri", "STRUCT ORIENT"});
}

}  // namespace

void TVDEFF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    static constexpr std::array<std::string_view, 7> kGroups = {"Con", "Frq", "LTP", "Pre", "ReP", "SpR", "SOr"};
    try {
        for (std::string_view group : kGroups) {
            const std::string upd = "Def+" + std::string(group) + "+Upd", acc = "Def+" + std::string(group) + "+Acc";
            if (action == upd) {
                status = Fill(group) ? 0 : 1;
                return;
            }
            if (action == acc) {
                status = Accept(group) ? 0 : 1;
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        status = 1;
        return;
    }
    IllegalAction("TVDEFF", action, status);
}

}  // namespace kalbro::response_statistics
