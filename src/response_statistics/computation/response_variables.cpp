/*
 * Reads the dialog values for a new or changed response variable, refuses what cannot be used, and
 * hands the rest to the routine that computes or stores it. CRERVA settles name, description and
 * type first, then passes control to one helper per kind, which ends in RSPMOT, RSRVD1, RSRVD2,
 * RSRVGC or RSUSRV. RSRVMR and RSRVCH work on variables that exist already, through the transfer
 * function tables. The helpers share no state: each fetches its dialog values by key, and a failed
 * fetch ends the creation with status 1.
 */
#include "response_statistics/computation/response_variables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/derived_variables.h"
#include "response_statistics/computation/point_motions.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::response_statistics {

namespace {

// Ceilings handed to Names: a longer selection is cut to this length without a message.
constexpr std::int32_t kMostMotions = 6;
constexpr std::int32_t kMostTerms = 99999;

// The result keeps its trailing blanks and is exactly length characters long, so callers trim it
// before testing for an empty entry. On failure out is left as it was.
bool Text(std::string_view key, std::size_t length, std::string& out) {
    std::vector<char> text(length, ' ');
    int st = 0;
    ui::XSGTXT(key, text, st);
    if (st != 0) return false;
    out.assign(text.data(), text.size());
    return true;
}

// The alternative chosen under key among the texts (abbreviations allowed), 0 when none.
bool Choice(std::string_view key, std::initializer_list<std::string_view> texts, std::int32_t& position) {
    std::array<char, 20> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGALT(key, text, st);
    if (st != 0) return false;
    // A negative result is raised to 0, so a text that matches nothing is still a successful read,
    // and callers test for 0 themselves. Otherwise the position counts from 1 in the order of the
    // texts: reordering a list changes the codes handed on.
    position = std::max(
        0, support::TXABBR(support::TrimBlank({text.data(), text.size()}), texts, static_cast<int>(texts.size())));
    return true;
}

// The names of a list item, at most capacity, each cut or padded to 8 characters; an empty list
// is no failure.
bool Names(std::string_view key, std::int32_t capacity, std::vector<std::string>& names) {
    names.clear();
    std::int32_t count = 0, length = 0, st = 0;
    RSBFNL(key, count, length, st);
    // True exactly when the count is below 1, whatever the status: status 1 with count 0 is an
    // empty list, status 1 with count 4 a failure.
    if (st != 0 || count < 1) return st == 0 || count < 1;
    const int element = length > 0 ? length : 8;
    const int wanted = std::min(count, capacity);
    std::string flat(static_cast<std::size_t>(wanted) * static_cast<std::size_t>(element), ' ');
    int n = 0, xs = 0;
    ui::XSGTVC(key, flat, element, wanted, n, xs);
    if (xs != 0) return false;
    // The names lie end to end, element characters apart: with element 8 the third one starts at
    // offset 16. The number delivered bounds the loop, not the number wanted.
    for (int i = 0; i < n; ++i) {
        std::string name(support::TrimBlank(flat.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(element),
                                                        static_cast<std::size_t>(element))));
        // The cast is needed because toupper is undefined for negative character values other than
        // EOF.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(FixedText(name, 8));
    }
    return true;
}

// A blank name is answered with false before the database is asked.
bool VariableExists(std::string_view name) {
    const std::string_view trimmed = support::TrimBlank(name);
    return !trimmed.empty() && database::DSEXIS("TRC.NAM", " ", trimmed);
}

// The name fills the field of eight dollar signs in the first text, hence the cut to 8 characters.
// With an empty name no item is put, so the texts must then have no such field.
void Refuse(std::string_view first, std::string_view second, std::string_view name) {
    support::MSGPUT(first);
    support::MSGPUT(second);
    if (!name.empty()) support::MSGITX(FixedText(name, 8));
    support::MSGUSE(2);
}

std::int32_t CombinedMotion(const std::string& name, const std::string& text) {
    std::string point;
    if (!Text("PoiNam", 8, point)) return 1;
    bool exists = false;
    {
        // The braces end the guard's life right after the lookup; a wider block would run the
        // message and RSPMOT under it too.
        DirectoryGuard guard;
        DirectoryGuard::Common();
        const std::string_view trimmed = support::TrimBlank(point);
        exists = !trimmed.empty() && database::DSEXIS("SPP.NAM", " ", trimmed);
    }
    if (!exists) {
        Refuse("Specific point $$$$$$$$ does not exist", "Please use the CREATE SPECIFIC-POINT command", point);
        return 1;
    }
    std::vector<std::string> motions;
    if (!Names("ResNam", kMostMotions, motions)) return 1;
    if (motions.empty()) {
        Refuse("No rigid body response variables selected", "Combination terminated", "");
        return 1;
    }
    // The axis stays 3, the position of Z, for a relative motion, because "AMode" is read for an
    // absolute one only.
    std::int32_t kind = 0, relabs = 0, comp = 3;
    if (!Choice("MType", {"Acceleration", "Displacement", "Velocity"}, kind)) return 1;
    if (!Choice("RelAbs", {"Absolute", "Relative"}, relabs)) return 1;
    if (kind == 0 || relabs == 0) return 1;
    if (relabs == kAbsoluteMotion) {
        if (!Choice("AMode", {"X", "Y", "Z"}, comp)) return 1;
        if (comp == 0) return 1;
    }
    float z = 0.0f;
    std::int32_t status = 0;
    RSPMOT(name, text, point, motions, kind, relabs, comp, false, z, status);
    return status == 0 ? 0 : 1;
}

// Order 1 reads "FirNam" and runs RSRVD1; every other value reads "SecNam" and runs RSRVD2.
std::int32_t DerivedVariable(std::int32_t order, const std::string& name, const std::string& text) {
    std::string source;
    if (!Text(order == 1 ? "FirNam" : "SecNam", 8, source)) return 1;
    if (!VariableExists(source)) {
        Refuse("Response variable $$$$$$$$ does not exist", "Derivation terminated", source);
        return 1;
    }
    std::int32_t status = 0;
    if (order == 1)
        RSRVD1(name, text, source, status);
    else
        RSRVD2(name, text, source, status);
    return status == 0 ? 0 : 1;
}

std::int32_t GeneralCombination(const std::string& name, const std::string& text) {
    std::vector<std::string> variables;
    if (!Names("GResp", kMostTerms, variables)) return 1;
    // All names are checked before anything is computed; the first missing one ends the work.
    for (const std::string& v : variables) {
        if (!VariableExists(v)) {
            Refuse("Response variable $$$$$$$$ does not exist", "Combination terminated", v);
            return 1;
        }
    }
    std::vector<float> factors(static_cast<std::size_t>(std::max<std::size_t>(variables.size(), 1)), 0.0f);
    int n = 0, st = 0;
    std::int32_t count = 0, length = 0, bs = 0;
    // The count n stays 0 unless "Fact" can be sized and holds something, so a missing factor list
    // ends in the refusal below.
    RSBFNL("Fact", count, length, bs);
    if (bs == 0 && count > 0) {
        factors.assign(static_cast<std::size_t>(std::min(count, kMostTerms)), 0.0f);
        ui::XSGRVC("Fact", factors, static_cast<int>(factors.size()), n, st);
        if (st != 0) return 1;
    }
    if (n <= 0) {
        Refuse("No response variables selected", "Combination terminated", "");
        return 1;
    }
    factors.resize(static_cast<std::size_t>(n));
    // A term needs a variable and a factor: the terms are those given both.
    if (variables.size() > factors.size()) variables.resize(factors.size());
    std::int32_t status = 0;
    // With 3 variables and 2 factors the third variable has been dropped; with 2 variables and 3
    // factors the span passes on the first 2 factors.
    RSRVGC(name, text, variables, std::span<const float>(factors.data(), variables.size()), status);
    return status == 0 ? 0 : 1;
}

std::int32_t UserSpecified(const std::string& name, const std::string& text) {
    std::array<char, 20> option{};
    option.fill(' ');
    int st = 0;
    ui::XSGALT("Spedopt", option, st);
    if (st != 0) return 1;
    const std::string_view chosen = support::TrimBlank({option.data(), option.size()});
    float depth = 0.0f;
    // An option beginning with S takes its depth from "SDepth", any other, a blank one included,
    // from "Depth". The emptiness test must come first, as front() on an empty view is undefined.
    ui::XSGREA(!chosen.empty() && chosen.front() == 'S' ? "SDepth" : "Depth", depth, st);
    if (st != 0) return 1;
    std::int32_t status = 0;
    RSUSRV(name, text, depth, chosen, status);
    return status == 0 ? 0 : 1;
}

}  // namespace

void CRERVA(std::int32_t& status) {
    // Set first so that every early return reports failure; only a helper's result can turn it to
    // 0.
    status = 1;
    std::string name, text;
    if (!Text("Name", 8, name)) return;
    if (VariableExists(name)) {
        Refuse("Response variable $$$$$$$$ already exist", "Combination terminated", name);
        return;
    }
    // A blank name gets past the test above, because VariableExists answers false for it, and is
    // stopped here without a message.
    if (support::TrimBlank(name).empty()) return;
    if (!Text("Descr", 72, text)) return;
    std::int32_t kind = 0;
    if (!Choice("RType",
                {"Combined Motion", "First Derivated", "General Combination", "Second Derivated", "User Specified"},
                kind))
        return;
    const std::string trimmedText(support::TrimBlankRight(text));
    // The case numbers are positions in the list above, so the two must change together. Positions
    // 2 and 4 are the derivatives and become order 1 and 2.
    switch (kind) {
        case 1:
            status = CombinedMotion(name, trimmedText);
            return;
        case 2:
        case 4:
            status = DerivedVariable(kind == 2 ? 1 : 2, name, trimmedText);
            return;
        case 3:
            status = GeneralCombination(name, trimmedText);
            return;
        case 5:
            status = UserSpecified(name, trimmedText);
            return;
        // Reached with kind 0, when the type matches none of the texts.
        default:
            support::MSGPUT("Error in calling S/R CRERVA. Type of response");
            support::MSGPUT("varialble requested $$. No variable created");
            support::MSGIIN(kind);
            support::MSGUSE(5);
            status = 1;
    }
}

// Names are compared exactly, in upper case. Surge, heave and pitch stay within the centre plane
// and keep their sign, as do the odd-numbered forces; sway, roll, yaw and the even-numbered forces
// change it.
MirrorSymmetry MirrorClass(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kKept = {"HEAVE", "PITCH", "SURGE", "FORCE3", "FORCE5", "FORCE1"};
    static constexpr std::array<std::string_view, 6> kChanged = {"SWAY", "ROLL", "YAW", "FORCE2", "FORCE4", "FORCE6"};
    const std::string_view trimmed = support::TrimBlank(name);
    if (std::find(kKept.begin(), kKept.end(), trimmed) != kKept.end()) return MirrorSymmetry::kKept;
    if (std::find(kChanged.begin(), kChanged.end(), trimmed) != kChanged.end()) return MirrorSymmetry::kSignChanged;
    // Only the last character decides here: "SECL3" is kept, "SECL4" changes sign, and so does any
    // ending other than 1, 3 or 5.
    if (trimmed.substr(0, 4) == "SECL") {
        const char last = trimmed.back();
        return last == '1' || last == '3' || last == '5' ? MirrorSymmetry::kKept : MirrorSymmetry::kSignChanged;
    }
    return MirrorSymmetry::kNone;
}

void RSRVMR(std::vector<std::string>& names, std::int32_t& status) {
    status = 0;
    float tolerance = 0.0f;
    database::DAGERC("TOLER DIR DEG", tolerance);
    std::int32_t st = 0;
    for (const std::string& given : names) {
        const MirrorSymmetry symmetry = MirrorClass(given);
        if (symmetry == MirrorSymmetry::kNone) continue;
        const std::string name = FixedText(support::TrimBlank(given), 8);
        std::vector<float> directions, froude;
        RSTRDF(name, directions, froude, st);
        if (st != 0) continue;
        for (const float fn : froude) {
            // The list was read before the loop, so directions added by it are not visited in the
            // same run. Values are read afresh at each step: with both 90 and 270 listed, the one
            // nearer the end is written onto the other first, and then copied back from it.
            for (auto d = directions.rbegin(); d != directions.rend(); ++d) {
                const float direction = *d;
                // Head and following sea are their own mirror images, so a sign change would be
                // stored over the original values.
                if (std::fabs(direction) < tolerance || std::fabs(direction - 180.0f) < tolerance) continue;
                TransferValues v;
                RSTRDG(name, direction, fn, v, st);
                if (st != 0) continue;
                const float mirrored = 360.0f - direction;
                std::string text = " ", statistics = "NONE";
                float probability = 0.0f;
                std::int32_t ws = 0;
                {
                    // A direction already known keeps its probability and statistics.
                    std::string oldText, oldStatistics;
                    float oldProbability = 0.0f;
                    RSFWDA("GET", mirrored, oldText, oldProbability, oldStatistics, ws);
                    // An unknown direction is entered with blank text, probability 0 and "NONE".
                    // The separate ws keeps the outcome of these calls out of the returned status.
                    if (ws != 0) RSFWDA("PUT", mirrored, text, probability, statistics, ws);
                }
                if (symmetry == MirrorSymmetry::kSignChanged) {
                    // Negating both parts keeps the amplitude and turns the phase by 180 degrees:
                    // 3 + 4i becomes -3 - 4i, amplitude 5 both times.
                    for (float& x : v.real) x = -x;
                    for (float& x : v.imaginary) x = -x;
                }
                // The shortest column sets the count, so no column is read past its end.
                std::int32_t count =
                    static_cast<std::int32_t>(std::min({v.frequency.size(), v.real.size(), v.imaginary.size()}));
                RSTRDP(name, mirrored, fn, count, v.frequency, v.real, v.imaginary, st);
                if (st != 0) continue;
                support::MSGPUT("Response variable");
                support::MSGADD(1, support::TrimBlank(name));
                support::MSGADD(1, "for Froude number: $.$$$");
                support::MSGADD(1, "and direction: $$$.$$");
                support::MSGADD(1, "is mirrored onto direction $$$.$$");
                // The three numbers must follow the order of the dollar fields in the text.
                support::MSGIRE(fn);
                support::MSGIRE(direction);
                support::MSGIRE(mirrored);
                support::MSGUSE(0);
            }
        }
    }
    for (std::string& n : names) n.assign(n.size(), ' ');
    if (st != 0) status = -1;
}

void RSRVCH(std::string_view name, std::string_view text, std::int32_t& status) {
    status = 1;
    TransferControl control;
    std::int32_t st = 0;
    RSTRCC("GET", name, control, st);
    if (st != 0) return;
    // Only the copy in memory changes here. It is stored after the typed table has been accepted,
    // so a refused table leaves the old description in place.
    control.text[0] = std::string(text);
    std::vector<float> directions, froude;
    RSTRDF(name, directions, froude, st);
    if (st != 0) return;
    float fn = froude.empty() ? 0.0f : froude.front(), direction = 0.0f;
    int xs = 0;
    // The dialog is asked only when there is a choice; a single stored Froude number is used as it
    // is, and none at all gives 0.
    if (froude.size() >= 2) ui::XSGREA("Froud", fn, xs);
    if (xs == 0) ui::XSGREA("WavDir", direction, xs);
    constexpr int kMostValues = 201;
    std::vector<float> frequency(kMostValues, 0.0f), real(kMostValues, 0.0f), imaginary(kMostValues, 0.0f);
    int n = 0;
    // An emptied table is no read failure: it is refused below.
    std::int32_t given = 0;
    if (xs == 0) ui::BFGNVL("Freq", given);
    const bool emptied = xs == 0 && ui::KxAiStatus() == 0 && given <= 0;
    // Each read overwrites n, so the length of "IPart" is the one that remains: the three columns
    // have to be equally long.
    if (xs == 0 && !emptied) ui::XSGRVC("Freq", frequency, kMostValues, n, xs);
    if (xs == 0 && !emptied) ui::XSGRVC("RPart", real, kMostValues, n, xs);
    if (xs == 0 && !emptied) ui::XSGRVC("IPart", imaginary, kMostValues, n, xs);
    if (xs != 0) return;
    if (n <= 0) {
        support::MSGPUT("All values of the response variable removed");
        support::MSGPUT("The reponse variable is not changed");
        support::MSGUSE(2);
        return;
    }
    std::vector<std::int32_t> index(static_cast<std::size_t>(n), 0);
    // Only the first n entries are sorted; with 3 values typed, the other 198 are zero padding
    // that would otherwise mix with them.
    environment::EFSRT3(1, n, std::span<float>(frequency).first(static_cast<std::size_t>(n)),
                        std::span<float>(real).first(static_cast<std::size_t>(n)),
                        std::span<float>(imaginary).first(static_cast<std::size_t>(n)), index);
    RSTRCC("PUT", name, control, st);
    if (st != 0) return;
    std::int32_t count = n;
    RSTRDP(name, direction, fn, count, frequency, real, imaginary, st);
    status = st == 0 ? 0 : 1;
}

}  // namespace kalbro::response_statistics
