// DISPLAY and PLOT of the library's graphs, and the Froude-number list of the data-set
// selection: the dialogs are filled and their lists offered here, the accept and the replay
// draw through display_accept.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/commands/display_accept.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::response_statistics {

namespace {

bool Present(std::string_view ident) { return ui::XSTEST("IDENT", ident); }

// st carries the first failure through a chain of calls: once it is not 0, the remaining calls do
// nothing and Fill needs only one test at the end.
void ClearIfPresent(std::string_view ident, int& st) {
    if (st == 0 && Present(ident)) ui::AIUNDF(ident, st);
}

// Enabled and cleared, or disabled. A list that has held no value yet has no entry in the
// exchange buffer: its validity is set all the same (a dialog without the ident never reads it).
void EnableIfPresent(std::string_view ident, bool enabled, int& st) {
    if (st != 0) return;
    // The validity is -1 for enabled and 0 for disabled. A disabled list is not cleared.
    ui::AIVALD(ident, enabled ? -1 : 0, st);
    if (st == 0 && enabled && Present(ident)) ui::AIUNDF(ident, st);
}

// The dialogs offer their body and Froude-number lists under these application states.
void Offer(std::string_view state, bool offered) {
    if (offered)
        ui::KxAiSetAppState(state);
    else
        ui::KxAiClrAppState(state);
}

// Prepares a dialog before its lists are filled. Bodies and Froude numbers are offered under the
// conditions that DisplayAccept uses when it demands them.
std::int32_t Fill(std::string_view action) {
    const bool several = DisplaySeveralBodies(action);
    const bool froude = DataSetHasForwardSpeeds() && !(ActionHolds(action, "Dis+LTR") && SpeedReduction());
    Offer("DisBodies", several);
    Offer("DisFroude", froude);
    int st = 0;
    // Only the response variable dialogs that are not long-term have this choice; it is open when
    // a "2TC.NAM" data set exists.
    if (ActionHolds(action, "+RVa") && !ActionHolds(action, "+LTR") && Present("Second")) {
        ui::AIVALD("Second", database::DSEXIS("2TC.NAM", " ", " ") ? -1 : 0, st);
    }
    EnableIfPresent("MBody", several, st);
    for (std::string_view ident : {"RVar", "RVaG", "SPC", "MWavDir", "MWavDi5", "MWavDi6", "Spec"})
        ClearIfPresent(ident, st);
    EnableIfPresent("Body", several, st);
    for (std::string_view ident : {"RCSp", "RSpec", "STR"}) ClearIfPresent(ident, st);
    EnableIfPresent("Froude", froude, st);
    for (std::string_view ident : {"WavDir", "Freq", "Elem"}) ClearIfPresent(ident, st);
    return st == 0 ? 0 : 1;
}

// Returns 1 so that a caller can refuse and leave in one statement.
std::int32_t Empty(std::string_view object) {
    RefuseAndAsk("No " + std::string(object) + " exist");
    return 1;
}

std::int32_t PutNames(std::string_view key, const std::vector<std::string>& names, std::string_view object) {
    if (names.empty()) return Empty(object);
    return PutNameList(key, names) ? 0 : 1;
}

// Draw reads these idents as integers, so the names found are turned into their numbers before
// they are offered.
std::int32_t PutNumbers(std::string_view key, std::string_view type, std::string_view object) {
    const std::vector<std::string> names = NameList("FUN.NAM", type);
    if (names.empty()) return Empty(object);
    std::vector<std::int32_t> numbers;
    for (const std::string& n : names) {
        std::int32_t number = 0, flag = 0;
        environment::EFNPFX(n, number, flag);
        numbers.push_back(number);
    }
    int stored = 0, st = 0;
    ui::XSPIVC(key, numbers, static_cast<int>(numbers.size()), stored, st);
    return st == 0 ? 0 : 1;
}

// The key of a direction list: "WavDir" for a sectional force diagram per frequency, else by
// the character after "+Di".
std::string DirectionKey(std::string_view action) {
    // The fragment is looked for at a fixed place: in "Dis+SFD+Dir+Fil" the seven characters from
    // position 4 are "SFD+Dir". The length test comes first because substr throws when its start
    // lies beyond the end.
    if (action.size() >= 11 && action.substr(4, 7) == "SFD+Dir") return "WavDir";
    const std::size_t at = action.find("+Di");
    // "+Di5+Fil" gives '5' and so "MWavDi5", "+Di3+Fil" gives "WavDi3". "+Dir" gives 'r', which is
    // also the value used when there is no "+Di", and both end at "MWavDir".
    const char c = at != std::string_view::npos && at + 3 < action.size() ? action[at + 3] : 'r';
    if (c == '5') return "MWavDi5";
    if (c == '6') return "MWavDi6";
    if (c >= '1' && c <= '4') return std::string("WavDi") + c;
    return "MWavDir";
}

// Fills the one list the action names. taken false means that no list belongs to the action, which
// TVDISF reports; a status of 0 alone does not show that something was listed.
std::int32_t Lists(std::string_view action, bool& taken) {
    taken = true;
    DirectoryGuard guard;
    if (ActionHolds(action, "+Bdy+Fil")) {
        // Success with nothing put: Fill has disabled the body lists in this case, and the accept
        // does not ask for a body.
        if (!DisplaySeveralBodies(action)) return 0;
        DirectoryGuard::Common();
        std::vector<std::string> bodies = NameList("SUP.NAM", " ");
        if (ActionHolds(action, "+Mat")) {
            std::string flat;
            for (const std::string& b : bodies) flat += FixedText(b, 72);
            std::int32_t count = static_cast<std::int32_t>(bodies.size()), overflow = 0;
            // For matrices RSBDPR works in place and may lengthen the list. The room is n * n + n
            // entries, so 3 bodies get 12 entries or 864 characters; the max keeps one entry when
            // there are no bodies.
            const std::int32_t room = std::max<std::int32_t>(count * count + count, 1);
            flat.resize(static_cast<std::size_t>(room) * 72, ' ');
            RSBDPR(room, flat, count, overflow, 72);
            bodies.clear();
            // count now holds the number of entries after the call, and the list is rebuilt from
            // slices of 72 characters.
            for (std::int32_t i = 0; i < count; ++i)
                bodies.emplace_back(
                    support::TrimBlankRight(std::string_view(flat).substr(static_cast<std::size_t>(i) * 72, 72)));
        }
        // "MBody" is preferred, in the same order as in DisplayAccept, so the list lands where the
        // accept reads it.
        return PutNames(Present("MBody") ? "MBody" : "Body", bodies, "Body");
    }
    if (ActionHolds(action, "+RVa+Fil")) {
        const std::vector<std::string> names = NameList("TRC.NAM", " ");
        // Refused only when there is neither a first-order nor a second-order variable. With
        // second-order ones alone a message at level 1 is enough and the status stays 0, as the
        // dialog can still be used.
        if (names.empty() && !database::DSEXIS("2TC.NAM", " ", " ")) return Empty("Response variable");
        if (names.empty()) {
            support::MSGPUT("No first order response variable exist");
            support::MSGUSE(1);
            return 0;
        }
        return PutNameList("RVar", names) ? 0 : 1;
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSecond = {
        {{"+RVS+Fil", "RVaS"}, {"+RVC+Fil", "RVaC"}, {"+RVG+Fil", "RVaG"}}};
    for (const auto& [fragment, key] : kSecond)
        if (ActionHolds(action, fragment))
            return PutNames(key, NameList("2TC.NAM", " "), "Second order response variable");
    if (ActionHolds(action, "+RVL+Fil")) return PutNames("RVar", NameList("LTC.NAM", "RESPONSE"), "Response variable");
    // The slamming stations go to the list the dialog has: its accept reads them from "Spec".
    if (ActionHolds(action, "+SPL+Fil"))
        return PutNames(Present("Spec") ? "Spec" : "RVar", NameList("LTC.NAM", "SLAMMING"), "Slamming stations");
    if (ActionHolds(action, "+SPP+Fil")) {
        DirectoryGuard::Common();
        return PutNames("Spec", NameList("SPP.NAM", " "), "Specific point");
    }
    // The fragment only shows that directions are wanted. Which key gets them is worked out by
    // DirectionKey from the whole action, and the values are the same for all keys.
    for (std::string_view fragment :
         {"+Dir+Fil", "+Di1+Fil", "+Di2+Fil", "+Di3+Fil", "+Di4+Fil", "+Di5+Fil", "+Di6+Fil"}) {
        if (!ActionHolds(action, fragment)) continue;
        const std::vector<float> directions = ModelWaveDirections();
        if (directions.empty()) return Empty("Wave direction");
        int stored = 0, st = 0;
        ui::XSPRVC(DirectionKey(action), directions, static_cast<int>(directions.size()), stored, st);
        return st == 0 ? 0 : 1;
    }
    if (ActionHolds(action, "+RCS+Fil")) return PutNumbers("RCSp", "RES-SPC-CROSS", "Response Co spectrum");
    if (ActionHolds(action, "+RSp+Fil")) return PutNumbers("RSpec", "RES-SPC-AUTO", "Response spectrum");
    if (ActionHolds(action, "+STR+Fil")) return PutNumbers("STR", "SHO-TRM-RESP", "Short term response");
    if (ActionHolds(action, "+SPC+Fil")) {
        DirectoryGuard::Common();
        return PutNames("SPC", NameList("SPD.NAM", " "), "Speed-reduction curve");
    }
    if (ActionHolds(action, "+Ele+Fil")) {
        // The numbers offered here are the ones Draw later reads back from "Elem" and hands to
        // DISMAT.
        const std::span<const std::int32_t> codes = MatrixElementNumbers();
        int stored = 0, st = 0;
        ui::XSPIVC("Elem", codes, static_cast<int>(codes.size()), stored, st);
        return st == 0 ? 0 : 1;
    }
    taken = false;
    return 0;
}

}  // namespace

// Fill, Lists and DisplayAccept all ask this one function, so bodies are demanded exactly where
// they are offered. "MULTIPLE BODY" counts for matrix actions only, "BODY ON PLOT" for every
// action.
bool DisplaySeveralBodies(std::string_view action) {
    std::int32_t multiple = 0, onPlot = 0;
    database::DAGEIC("MULTIPLE BODY", multiple);
    database::DAGEIC("BODY ON PLOT", onPlot);
    return (ActionHolds(action, "+Mat") && multiple == 1) || onPlot == 2;
}

// The end of the action picks the step: "Upd" prepares the dialog, "Fil" fills a list, "Acc"
// draws. Anything else, and a "Fil" that Lists does not know, falls through to IllegalAction.
void TVDISF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    try {
        if (ActionEnds(action, "Upd")) {
            status = Fill(action);
            return;
        }
        if (ActionEnds(action, "Fil")) {
            bool taken = false;
            status = Lists(action, taken);
            if (taken) return;
        } else if (ActionEnds(action, "Acc")) {
            status = DisplayAccept(action);
            return;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary status 1, so this exception does not reach the
        // caller.
        status = 1;
        return;
    }
    IllegalAction("TVDISF", action, status);
}

void TVPLOT(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    // Whole actions are compared here, not fragments, so just these three get through to the
    // replay.
    if (action != "Plo+Acc" && action != "Fil+Plo+Acc" && action != "Dis+Ref+Acc") {
        IllegalAction("TVPLOT", action, status);
        return;
    }
    try {
        status = DisplayReplay(action);
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

// Gathers the differing Froude numbers of the transfer functions named in "TRC.NAM" and offers
// them as one list of at most 10.
void TVLSTF(std::string_view action, std::int32_t& status) {
    status = 0;
    if (action != "Froude+Fil") {
        IllegalAction("TVLSTF", action, status);
        return;
    }
    try {
        const std::vector<std::string> names = NameList("TRC.NAM", " ");
        float tolerance = 0.0f;
        database::DAGERC("TOLER FROUDE", tolerance);
        std::vector<float> list;
        bool cut = false;
        for (const std::string& name : names) {
            std::vector<float> directions, froude;
            std::int32_t st = 0;
            RSTRDF(name, directions, froude, st);
            // A function that cannot be read is passed over and the others still count.
            if (st != 0) continue;
            // A function whose only Froude number is about zero adds nothing. With tolerance 0.01,
            // {0.0} is skipped, while {0.0, 0.2} goes on to the loop with both values.
            if (froude.size() == 1 && std::fabs(froude[0]) < tolerance) continue;
            for (const float f : froude) {
                // Looked up among the values found so far.
                if (environment::EFFTOL(f, list, static_cast<std::int32_t>(list.size()), tolerance) > 0) continue;
                // Tested after the lookup, so only a value that is really new sets cut: with ten
                // listed, a repeat of one of them causes no message.
                if (list.size() >= 10) {
                    cut = true;
                    continue;
                }
                list.push_back(f);
            }
        }
        if (cut) {
            support::MSGPUT("Only the first 10 Froude numbers are listed");
            support::MSGUSE(1);
        }
        std::vector<std::int32_t> index(list.size(), 0);
        // Runs after the cut, so the ten kept are the first ten found. It is skipped for an empty
        // list, which is still put below without being refused.
        if (!list.empty()) environment::EFISRT(1, static_cast<std::int32_t>(list.size()), list, index);
        int stored = 0, st = 0;
        ui::XSPRVC("FroudeList", list, static_cast<int>(list.size()), stored, st);
        status = st == 0 ? 0 : 1;
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

}  // namespace kalbro::response_statistics
