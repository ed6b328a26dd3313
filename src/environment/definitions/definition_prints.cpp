// The print actions of the Print menu's environment dialogs: the defaults and list fills of the
// dialogs and the accept actions that hand each selected definition to its print.
#include "environment/definitions/definition_prints.h"

#include <string>
#include <string_view>

#include "database/database_records.h"
#include "environment/definitions/definition_helpers.h"
#include "environment/definitions/wave_statistics.h"
#include "environment/definitions/workers.h"
#include "support/callback_messages.h"
#include "support/fixed_text.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "ui/exchange_binding.h"

namespace kalbro::environment {

namespace {

constexpr std::int32_t kMostNames = 1000;
constexpr std::int32_t kNameLength = 8;
constexpr std::string_view kName = "Name";

void Undefine(int& status) {
    int st = 0;
    ui::AIUNDF(kName, st);
    status = st != 0 ? 1 : 0;
}

// Every wave statistics of the directory as the list of the dialog.
void FillWaveStatistics(int& status) {
    std::string names(std::size_t(kMostNames * kNameLength), ' ');
    std::int32_t count = 0;
    EFFLNA("WST.NAM", " ", kMostNames, count, names, kNameLength);
    int stored = 0, st = 0;
    ui::XSPTVC(kName, names, kNameLength, count, stored, st);
    status = st != 0 ? 1 : 0;
}

// The names chosen in the vector Name; false (status 1) when the read failed or, with the
// message of an empty choice and the input asked again, when nothing was chosen.
bool ChosenNames(std::string_view none, std::string& names, int& count, int& status) {
    names.assign(std::size_t(kMostNames * kNameLength), ' ');
    count = 0;
    int st = 0;
    ui::XSGTVC(kName, names, kNameLength, kMostNames, count, st);
    if (st < 0) {
        status = 1;
        return false;
    }
    if (st > 0 || count <= 0) {
        support::MSGPUT(none);
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return false;
    }
    return true;
}

// Each chosen wave statistics by the print of its kind; a kind without one is passed over.
void PrintWaveStatistics(const PrintSettings& settings, int& status) {
    std::string names;
    int count = 0;
    if (!ChosenNames("No wave statistics selected", names, count, status)) return;
    status = 0;
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) return;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.substr(std::size_t(i * kNameLength), kNameLength);
        const std::int32_t record = WaveStatisticsRecord(w, name);
        if (record == database::JNOADR) continue;
        const std::string type = RecordText(w.table, record, w.typ, 16);
        std::int32_t worker = 0;
        if (type == "SCATTER") {
            EFPSCA(name, settings.destination, worker);
        } else if (type == "ISSC-SCATTER") {
            EFPSIS(name, settings.destination, worker);
        } else if (type == "HSTP-SCATTER") {
            EFPSTP(name, settings.destination, worker);
        }
        if (worker != 0) break;
    }
}

}  // namespace

void PrintDefinitionAction(std::span<char> action, const PrintSettings& settings, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 0;
    if (text == "Pri+WST+Upd") {
        Undefine(status);
    } else if (text == "Pri+WST+Nam+Fil") {
        FillWaveStatistics(status);
    } else if (text == "Pri+WST+Acc") {
        PrintWaveStatistics(settings, status);
    } else {
        // The prints of the other definitions are not in this build.
        support::KBCBMS(1, text, "");
        status = 1;
    }
}

}  // namespace kalbro::environment
