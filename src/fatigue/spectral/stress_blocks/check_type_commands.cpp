/*
 * Turns the menu action strings of the check-type and default-parameter dialogs into model
 * settings. Each action is trimmed of blanks and compared with fixed texts, and a recognised one
 * goes on only when a model database is open. The settings database is the one shared store: the
 * dialogs write the type and method there, and the getters at the end read the stress-block
 * defaults back from it. The outcome is handed back in the status argument, 0 for success.
 */
#include "fatigue/spectral/stress_blocks/check_type_commands.h"

#include <string>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/text_handling.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::fatigue {

namespace {

// Forces the text to exactly 80 characters: a longer one is cut and a shorter one padded, so
// "STOCHASTIC" gets 70 trailing blanks.
std::string Field80(std::string_view text) {
    std::string out(text.substr(0, 80));
    out.resize(80, ' ');
    return out;
}

// A unit number above 0 counts as open. Otherwise the message is issued here, so callers only set
// their status and return.
bool ModelOpen(std::string_view action) {
    if (database::ModelDatabaseUnit() > 0) return true;
    support::KBCBMS(2, action, "");
    return false;
}

void SetCheckType(std::string_view type, std::string_view method) {
    database::DACHTC("FATIGUE CHECK", Field80(type));
    database::DACHTC("FATIGUE CHK METH", Field80(method));
    support::MSGPUT(std::string("Fatigue check type is set to ........ : ") + std::string(type));
    support::MSGPUT(std::string("Fatigue check method is set to ...... : ") + std::string(method));
    support::MSGUSE(0);
}

}  // namespace

void KBCLCOM(std::span<char> action, int& status) {
    const std::string_view a = support::TrimBlank(std::string_view(action.data(), action.size()));
    static constexpr std::array<std::string_view, 5> kItems = {"Sel+Fat+Det+Wei+Acc", "Sel+Fat+Det+Dam+Acc",
                                                               "Sel+Fat+Det+Str+Acc", "Sel+Fat+Det+Max+Acc",
                                                               "Sel+Fat+Det+Equ+Acc"};
    // The position in kItems selects the method text, so both lists must keep the same order:
    // "Sel+Fat+Det+Str+Acc" is index 2 and stores "Stress Block Load Combination".
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (a != kItems[i]) continue;
        status = 1;
        if (!ModelOpen(a)) return;
        status = 0;
        SetCheckType("SBM_DETERMINISTIC", kStressBlockMethods[i]);
        return;
    }
    if (a == "Sel+Fat+Sto+Acc") {
        status = 1;
        if (!ModelOpen(a)) return;
        status = 0;
        SetCheckType("STOCHASTIC", "NONE");
        return;
    }
    status = 1;
    support::KBCBMS(3, a, "SetDetMethod_Int");
}

void KBSBMDefPar(std::span<char> action, int& status) {
    status = 0;
    const std::string_view a = support::TrimBlank(std::string_view(action.data(), action.size()));
    // An action outside these four returns with status 0 and no message, unlike in KBCLCOM.
    const bool known = a == "Def+SDP+Upd" || a == "Def+SDP+Acc" || a == "Def+NSB+Upd" || a == "Def+NSB+Acc";
    if (!known) return;
    if (!ModelOpen(a)) {
        status = 1;
        return;
    }
    if (a == "Def+SDP+Upd") {
        float value = 0.0f;
        database::DAGERC("WEIBULL SHAPE PA", value);
        ui::XSPREA("DefWbShaPar", value, status);
        if (status != 0) return;
        database::DAGERC("WEIBULL NUM CYCLE", value);
        ui::XSPREA("DefWbNCyc", value, status);
    } else if (a == "Def+SDP+Acc") {
        float value = 0.0f;
        std::int32_t st = 0;
        database::DAGFRC("DefWbShaPar", "WEIBULL SHAPE PA", value, st);
        // The cycle number is handled only after the shape parameter succeeded, so one test of st
        // below covers both fields.
        if (st == 0) database::DAGFRC("DefWbNCyc", "WEIBULL NUM CYCLE", value, st);
        if (st != 0) {
            ui::AINTRY(1);
            status = 1;
        }
    } else if (a == "Def+NSB+Upd") {
        std::int32_t value = 0;
        database::DAGEIC("NUM STRESS BLCKS", value);
        ui::XSPINT("DefineNSB", value, status);
    } else {
        std::int32_t value = 0, st = 0;
        database::DAGFIC("DefineNSB", "NUM STRESS BLCKS", value, st);
        if (st != 0) {
            ui::AINTRY(1);
            status = 1;
        }
    }
}

void KBDTRF(std::span<char> /*action*/, int& status) { status = 0; }

void KBNSBK(std::int32_t& value) { database::DAGEIC("NUM STRESS BLCKS", value); }

void KBDWSH(float& value) { database::DAGERC("WEIBULL SHAPE PA", value); }

void KBDWNC(float& value) { database::DAGERC("WEIBULL NUM CYCLE", value); }

}  // namespace kalbro::fatigue
