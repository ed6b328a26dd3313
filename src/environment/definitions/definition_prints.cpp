// The print actions of the Print menu's environment dialogs: the defaults and list fills of the
// dialogs and the accept actions that hand each selected definition to its print.
#include "environment/definitions/definition_prints.h"

#include <array>
#include <string>
#include <string_view>

#include "database/database_records.h"
#include "environment/definitions/definition_helpers.h"
#include "environment/definitions/record_lookups.h"
#include "environment/definitions/wave_statistics.h"
#include "environment/definitions/workers.h"
#include "support/callback_messages.h"
#include "support/text_handling.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/table_printer.h"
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
        } else if (type == "ALL-PARAM-SCATTE") {
            EFPSAP(name, settings.destination, worker);
        } else if (type == "HSTP-SCATTER") {
            EFPSTP(name, settings.destination, worker);
        }
        if (worker != 0) break;
    }
}

constexpr std::int32_t kCurveLength = 16;

// The names of every SN curve in the order of the name key, at most 1000.
void FillSnCurves(int& status) {
    std::int32_t table = 0, nam = 0, n = 0;
    std::string names;
    std::int32_t count = 0;
    if (database::LookUpField("SNC.NAM", table, nam)) {
        database::DSNREC(table, n);
        for (std::int32_t position = 1; position <= n; ++position) {
            if (count == kMostNames) {
                support::MSGPUT("Maximum number of SN-curve names which");
                support::MSGPUT("may be transferred are ........: $$$$$");
                support::MSGITX(std::to_string(kMostNames));
                support::MSGPUT("Number of SN-curves stored are.: $$$$$");
                support::MSGITX(std::to_string(n));
                support::MSGUSE(2);
                break;
            }
            std::int32_t record = database::JNOADR;
            database::DSADIX(table, nam, database::JNONE, position, record);
            if (record <= 0) continue;
            std::string name(kCurveLength, ' ');
            std::int32_t length = kCurveLength;
            database::DSCHR1(database::JGET, table, record, nam, name, length);
            names += support::PadBlank(support::TrimBlank(name), kCurveLength);
            ++count;
        }
    }
    int stored = 0, st = 0;
    ui::XSPTVC(kName, names, kCurveLength, count, stored, st);
    status = st != 0 ? 1 : 0;
}

// The chosen SN curves as one table; a name that is no curve is passed over.
void PrintSnCurves(int& status) {
    std::string names(std::size_t(kMostNames * kCurveLength), ' ');
    int count = 0, st = 0;
    ui::XSGTVC(kName, names, kCurveLength, kMostNames, count, st);
    if (st < 0) {
        status = 1;
        return;
    }
    if (st > 0 || count <= 0) {
        support::MSGPUT("No SN-curves selected");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    status = 0;
    std::int32_t worker = 0;
    EFPSNC(1, names.substr(0, kCurveLength), worker);
    if (worker != 0) return;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.substr(std::size_t(i * kCurveLength), kCurveLength);
        std::int32_t directory = 0, record = -1, found = 0;
        EFCADR("SNC", name, directory, record, found);
        if (record <= 0) continue;
        EFPSNC(2, name, worker);
        if (worker != 0) return;
    }
    EFPSNC(3, names.substr(0, kCurveLength), worker);
}

}  // namespace

void ReportPrinterStatus(std::int32_t status) {
    std::array<char, 72> text{};
    support::PTPFTX(status, text);
    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    support::MSGUSE(2);
}

void PrintDefinitionAction(std::span<char> action, const PrintSettings& settings, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 0;
    if (text == "Pri+WST+Upd") {
        Undefine(status);
    } else if (text == "Pri+WST+Nam+Fil") {
        FillWaveStatistics(status);
    } else if (text == "Pri+WST+Acc") {
        PrintWaveStatistics(settings, status);
    } else if (text == "Pri+SNC+Upd") {
        Undefine(status);
    } else if (text == "Pri+SNC+Nam+Fil") {
        FillSnCurves(status);
    } else if (text == "Pri+SNC+Acc") {
        PrintSnCurves(status);
    } else {
        // The prints of the other definitions are not in this build.
        support::KBCBMS(1, text, "");
        status = 1;
    }
}

}  // namespace kalbro::environment
