#include "fatigue/check/long_term_distribution_commands.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/definition_helpers.h"
#include "fatigue/spectral/long_term_distributions.h"
#include "support/callback_messages.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Text(std::string_view key, std::size_t length, int& status) {
    std::string t(length, ' ');
    ui::XSGTXT(key, t, status);
    return t;
}

// Stores the dialog by its distribution type. Status 0, or that of the failing step.
void StoreDistribution(int& status) {
    status = 0;
    const std::string name = Text("DstName", 15, status);
    if (status != 0) return;
    const std::string text = Text("DstDescr", 72, status);
    if (status != 0) return;
    const std::string type = Text("DstType", 15, status);
    if (status != 0) return;
    const std::string_view kind = support::TrimBlank(type);
    std::int32_t address = db::JNOADR, st = 0;
    if (kind == "Weibull") {
        float shape = 0.0f;
        ui::XSGREA("WeibH", shape, status);
        if (status != 0) return;
        KBLTDK(name, address, st);
        if (st > 0 || address == db::JNOADR) {
            status = st != 0 ? st : 1;
            return;
        }
        KBLTDP(address, name, text, shape);
    } else if (kind == "Histogram") {
        std::vector<float> x(static_cast<std::size_t>(kMaxHistogramPoints), 0.0f), y(x.size(), 0.0f);
        int nx = 0, ny = 0;
        ui::XSGRVC("Xhist", x, kMaxHistogramPoints, nx, status);
        if (status != 0) return;
        ui::XSGRVC("Yhist", y, kMaxHistogramPoints, ny, status);
        if (status != 0) return;
        if (nx != ny) {
            support::MSGPUT("Xhist and Yhist must have the same number of values");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        KBLTDK(name, address, st);
        if (st > 0 || address == db::JNOADR) {
            status = st != 0 ? st : 1;
            return;
        }
        x.resize(static_cast<std::size_t>(nx));
        y.resize(static_cast<std::size_t>(ny));
        KBLTDQ(address, name, text, x, y);
    }
    ui::XSPINT("LngTrmDst", 1, status);
}

void FillList(int& status) {
    std::int32_t count = 0;
    KBLTDN(count);
    if (count > 0) {
        std::vector<std::string> names;
        KBLTDL(count, names);
        std::string texts;
        for (const std::string& n : names) texts += support::PadBlank(n, 15);
        int stored = 0;
        ui::XSPTVC("LngTrmDst", texts, 15, static_cast<int>(names.size()), stored, status);
    } else {
        ui::AIUNDF("LngTrmDst", status);
    }
    if (status != 0) status = -1;
}

}  // namespace

void KBDIRE(std::int32_t& saved, bool& switched, std::int32_t& status) {
    switched = false;
    saved = 0;
    environment::EFCKSE(status);
    if (status != 0) return;
    db::GETDIR(saved);
    if (saved == 2) return;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    if (st != 0) {
        status = 1;
        return;
    }
    switched = true;
}

void KBDIRX(std::int32_t saved, bool switched, std::int32_t& status) {
    if (!switched) {
        status = 0;
        return;
    }
    std::int32_t st = 0;
    db::SETDIR(saved, st);
    if (st != 0) status = 1;
}

void KBLTDCreate(std::span<char> actionText, int& status) {
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    const bool update = action == "Cre+Lng+Upd";
    const bool accept = StartsWith(action, "Cre+Lng+") && EndsWith(action, "+Acc");
    const bool fill = action == "LngTrmDst+Fil";
    if (!update && !accept && !fill) return;
    if (db::ModelDatabaseUnit() <= 0) {
        support::KBCBMS(2, action, "KBLTDCreate");
        status = 1;
        return;
    }
    std::int32_t saved = 0, st = 0;
    bool switched = false;
    KBDIRE(saved, switched, st);
    if (st != 0) {
        status = st;
        return;
    }
    int result = 0;
    if (update) {
        float shape = 1.0f;
        db::DAGERC("WEIBULL SHAPE PA", shape);
        ui::XSPREA("WeibH", shape, result);
    } else if (accept) {
        StoreDistribution(result);
    } else {
        FillList(result);
    }
    if (result != 0) {
        std::int32_t ignored = 0;
        KBDIRX(saved, switched, ignored);
        status = accept || update ? (result > 0 ? 1 : result) : -1;
        return;
    }
    std::int32_t restored = 0;
    KBDIRX(saved, switched, restored);
    status = restored;
}

}  // namespace kalbro::fatigue
