/*
 * Carries out the dialog commands that set fatigue K-factors on elements. KBMSCF picks the step
 * from the action text: opening fills the dialog, the name steps refresh the element field, and
 * accepting multiplies the five components into factors and writes them to the selected elements.
 * Two forms share this path, a plain one with one set of components and a stress-type one with
 * separate axial, bending and shear sets. Both work on the one state from TheKFactorState, which
 * carries the element name and last known components from one command to the next.
 */
#include "application/shell/settings/k_factor_assignment.h"

#include <string>
#include <string_view>
#include <variant>

#include "application/shell/settings/command_start.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/k_factors.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JPUT;

// The order is tied to the SHELL SCF layout: entry c is read from position c + 1 of its group of
// six.
constexpr std::array<std::string_view, 5> kPlainKeys = {"Kgf", "Kwf", "Kef", "Kmf", "Klf"};
// Three runs of five, indexed 5 * g + c with g = 0 axial, 1 bending, 2 shear. The state's
// stressType array uses the same index, so reordering one without the other would mix up
// components.
constexpr std::array<std::string_view, 15> kStressTypeKeys = {"AxiKgf", "AxiKwf", "AxiKef", "AxiKmf", "AxiKlf",
                                                              "BndKgf", "BndKwf", "BndKef", "BndKmf", "BndKlf",
                                                              "ShrKgf", "ShrKwf", "ShrKef", "ShrKmf", "ShrKlf"};

void KovaxiError(int st) {
    support::MSGPUT("KBMSCF Error from Kovaxi  ISTAT: $$$$$$");
    support::MSGIIN(st);
    support::MSGUSE(2);
}

// The exchange-buffer status of a key that holds no value.
constexpr int kNoValue = 1;

// The element name right-justified; a field left unanswered keeps the name shown.
void ReadName(KFactorState& s) {
    std::array<char, 8> text{};
    text.fill(' ');
    int st = 0;
    environment::EFGTRJ("MemNam", text, st);
    if (st == 0) s.name = text;
}

// Used when the element name cannot be put into the dialog; the caller sets the status itself.
void DsError() {
    support::MSGPUT("KBMSCF Error from DS");
    support::MSGUSE(2);
}

// The element name field: blank or " Current" at the first opening.
void Open(bool stressType, int& status) {
    KFactorState& s = TheKFactorState();
    const std::string held(s.name.data(), s.name.size());
    // The name falls back to " Current" until both forms have been opened once, not just the one
    // being opened now. The literal has exactly eight characters, the width of the name field.
    if (s.notOpened[0] || s.notOpened[1] || held == std::string(8, ' ')) {
        const std::string current = " Current";
        std::copy(current.begin(), current.end(), s.name.begin());
    }
    int st = 0;
    ui::XSPTXT("MemNam", std::string_view(s.name.data(), s.name.size()), st);
    if (st != 0) {
        DsError();
        status = 1;
        return;
    }
    const std::size_t which = stressType ? 1 : 0;
    // Later openings leave the component fields alone, so the defaults do not overwrite what the
    // user entered.
    if (!s.notOpened[which]) return;
    // The first opening shows the defaults of the SHELL SCF setting: each group of six holds
    // the resulting factor and the five components.
    std::array<float, 24> scf{};
    std::int32_t count = 24, ds = 0;
    database::DAGERA("SHELL SCF", 24, 1, count, scf, ds);
    bool ok = ds == 0 && count == 24;
    if (ok) {
        const std::size_t groups = stressType ? 3 : 1;
        for (std::size_t g = 0; g < groups && ok; ++g) {
            for (std::size_t c = 0; c < 5 && ok; ++c) {
                // The plain form reads positions 1 to 5 of the first group; the stress-type form
                // skips that group. Bending Kef, for example, has g = 1 and c = 2, giving position
                // 6 * 2 + 1 + 2 = 15 and key index 7. The largest position is 23, the last of the
                // 24 values.
                const std::size_t position = 6 * (stressType ? g + 1 : 0) + 1 + c;
                const std::string_view key = stressType ? kStressTypeKeys[5 * g + c] : kPlainKeys[c];
                ui::XSPREA(key, scf[position], st);
                if (st != 0) ds = st;
                ok = st == 0;
                if (ok) (stressType ? s.stressType[5 * g + c] : s.plain[c]) = scf[position];
            }
        }
    }
    // A short read can arrive with ds still 0, so -1 is reported in its place. The flag stays set
    // on this path, and the next opening tries the defaults again.
    if (!ok) {
        KovaxiError(ds != 0 ? ds : -1);
        status = 1;
        return;
    }
    s.notOpened[which] = false;
}

// The three applied factors, read from the dialog; false (message issued) when a read failed.
bool ReadFactors(bool stressType, std::array<float, 3>& k) {
    KFactorState& s = TheKFactorState();
    const std::size_t groups = stressType ? 3 : 1;
    for (std::size_t g = 0; g < groups; ++g) {
        float product = 1.0f;
        for (std::size_t c = 0; c < 5; ++c) {
            // A field left unanswered holds the value the dialog showed, kept here.
            float& kept = stressType ? s.stressType[5 * g + c] : s.plain[c];
            float v = kept;
            int st = 0;
            ui::XSGREA(stressType ? kStressTypeKeys[5 * g + c] : kPlainKeys[c], v, st);
            if (st == kNoValue)
                v = kept;
            else if (st != 0) {
                KovaxiError(st);
                return false;
            }
            // Stored field by field, so components read before a failure stay in the state even
            // though nothing is assigned.
            kept = v;
            product *= v;
        }
        k[g] = product;
    }
    // With components 1.2, 1.0, 1.5, 1.0 and 1.0 the product is 1.8, and the plain form applies
    // 1.8 to all three stress types.
    if (!stressType) k[1] = k[2] = k[0];
    return true;
}

// Factors are read before the selection is started, so a failed read returns with no element
// changed and no selection to end.
void Assign(bool stressType, int& status) {
    std::array<float, 3> k{};
    if (!ReadFactors(stressType, k)) {
        status = 1;
        return;
    }
    KFactorState& s = TheKFactorState();
    ReadName(s);
    const std::string name(s.name.data(), s.name.size());
    std::int32_t table = 0, nam = 0, typ = 0, kfc = 0, t = 0;
    database::LookUpField("MEM.NAM", table, nam);
    database::LookUpField("MEM.TYP", t, typ);
    database::LookUpField("MEM.KFC", t, kfc);
    std::int32_t selection = 0;
    environment::EFMSEL(name, selection);
    std::int32_t member = -1;
    // A negative selection leaves member at -1, so a failed selection and an empty one both end in
    // the message below.
    if (selection >= 0) database::GSMNXT(member);
    if (member == -1) {
        database::GSMEND();
        const bool blank = name == std::string(8, ' ');
        support::MSGPUT(std::string("Element ") + (blank ? std::string("selected does not exist")
                                                         : std::string(support::TrimBlank(name)) + " does not exist."));
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::int32_t count = 0;
    std::string lastName(8, ' ');
    for (; member != -1; database::GSMNXT(member)) {
        std::int32_t type = 0, family = 0, ts = 0;
        database::DSINT1(JGET, table, member, typ, type);
        support::ELTKND(type, family, ts);
        // Only family 2 with ts 0 takes separate factors. With 1.5, 1.2 and 1.1 entered, any other
        // element gets the axial 1.5 three times.
        std::array<float, 3> applied = family == 2 && ts == 0 ? k : std::array<float, 3>{k[0], k[0], k[0]};
        for (float& f : applied) f = fatigue::KFactorToStore(f);
        std::int32_t n = 3;
        database::DSRAR1(JPUT, table, member, kfc, applied, 3, n);
        std::int32_t len = 8;
        // The name comes from the element record, so the message for a single element shows its
        // real name even when the field held " Current".
        database::DSCHR1(JGET, table, member, nam, lastName, len);
        ++count;
    }
    database::GSMEND();
    if (count == 1) {
        support::MSGPUT("K-factors assigned to element " + std::string(support::TrimBlank(lastName)));
    } else {
        support::MSGPUT("K-factors assigned to " + std::to_string(count) + " elements.");
    }
    support::MSGUSE(0);
}

}  // namespace

// The state is created on first use and lives as long as the program; callers get a reference, so
// their changes persist between commands.
KFactorState& TheKFactorState() {
    static KFactorState state;
    return state;
}

void KBMSCF(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // Handled before the superelement command starts; the print routine is looked up by name and
    // gets the untrimmed action text. If none is registered with this signature, nothing happens
    // and the status stays 0.
    if (action.find("+Sho") != std::string::npos) {
        const support::CallbackRoutine print = ui::KxCbkFindRoutine("KBPRIU");
        if (const auto* routine = std::get_if<support::CallbackTextStatus>(&print); routine != nullptr && *routine)
            (*routine)(actionText, status);
        return;
    }
    // A named local, so it lives until the routine returns and spans whichever action runs below.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    KFactorState& s = TheKFactorState();
    int st = 0;
    if (action == "Ass+Fat+Mem+Upd" || action == "Ass+Fat+Mem+STy+Upd") {
        Open(action.find("+STy") != std::string::npos, status);
    } else if (action == "Ass+Fat+Mem+Nam+Upd" || action == "Ass+Fat+Mem+STy+Nam+Upd") {
        ReadName(s);
    } else if (action == "Ass+Fat+Mem+Sel+Upd" || action == "Ass+Fat+Mem+STy+Sel+Upd") {
        // Only the dialog field changes here; the state takes the name when ReadName next runs, at
        // the latest on accept.
        ui::XSPTXT("MemNam", " DEFAULT", st);
        if (st != 0) {
            DsError();
            status = 1;
        }
    } else if (action == "Ass+Fat+Mem+Acc" || action == "Ass+Fat+Mem+STy+Acc") {
        Assign(action.find("+STy") != std::string::npos, status);
    } else {
        support::MSGPUT("KBMSCF Action not implemented: " + action);
        support::MSGUSE(1);
    }
}

}  // namespace kalbro::application
