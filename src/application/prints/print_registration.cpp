#include <algorithm>
#include <string>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/shell/registration.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

namespace kalbro::application {

namespace {

// The run list "ExeRuns" (every run, key order) for the run boxes of the print dialogs, while
// the application's list builder does not provide it.
void FillExecutedRuns(std::span<char> action, int& status) {
    namespace db = kalbro::database;
    status = 0;
    const std::string_view a = support::TrimBlank(std::string_view(action.data(), action.size()));
    if (a != "ExeRuns+Fil" && a != "Pri+Fcf+Upd" && a != "Del+Run+Upd" && a != "Dis+Fcr+Upd") return;
    if (db::ModelDatabaseUnit() <= 0) return;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    if (st == 0) {
        const prints::FieldRef runNam = prints::Field("RUN.NAM");
        const std::int32_t n = prints::RecordCount(runNam);
        std::string names;
        std::int32_t count = 0;
        for (std::int32_t k = 1; k <= n; ++k) {
            std::int32_t record = db::JNOADR;
            db::DSADIX(runNam.table, runNam.field, db::JNONE, k, record);
            if (record <= 0) continue;
            names += prints::LeftJustified(prints::GetText(runNam, record, 8), 8);
            ++count;
        }
        int stored = 0;
        if (count > 0) ui::XSPTVC("ExeRuns", names, 8, count, stored, status);
        status = status != 0 ? 1 : 0;
    }
    if (saved > 0) db::SETDIR(saved, st);
}

}  // namespace

void RegisterResultPrints() {
    SetCommandRoutine("KBPRIU", &KBPRIU);
    const std::vector<std::string> open = PlaceholderCommands();
    if (std::find(open.begin(), open.end(), "KBCLST") != open.end()) SetCommandRoutine("KBCLST", &FillExecutedRuns);
}

}  // namespace kalbro::application
