/*
 * Prints one block for an executed run into the table PRIRUN: name, text, kind of check, whether
 * part results were saved, and the points checked and failed. KBPRUN moves to directory 2, defines
 * and opens the table, then walks the run records by index. The kind of check comes from the USE
 * record that refers to the run, the counts from the run's own arrays. Output can be stopped from
 * the table printer between lines, so the loop tests for that and leaves through finish(), which
 * puts the caller's directory back.
 */
#include <string>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

constexpr std::string_view kTable = "PRIRUN";
// The word of RUN.IRS that holds the points a fatigue run checked.
constexpr std::int32_t kCheckedCountWord = 10;

// A labelled count: the 53-character label, a blank and the number left-justified in 8 columns.
std::string Count(std::string_view label, std::int32_t n) {
    std::string digits(8, ' ');
    int used = 0;
    support::TXFMTI(n, "Left", digits, 8, used);
    return support::PadBlank(label, 53) + " " + digits;
}

}  // namespace

// status is 0 after a normal print, a stopped print and a database without runs. It is 1 when no
// superelement directory is open or directory 2 cannot be set, and otherwise the nonzero code from
// EFCKSE.
void KBPRUN(int& status) {
    status = 0;
    if (!SuperelementDirectoryOpen()) {
        support::KBCBMS(2, "", "");
        status = 1;
        return;
    }
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    std::int32_t se = 0;
    environment::EFCKSE(se);
    // The restoring SETDIR overwrites st, so status is taken from se or set to 1 and does not
    // depend on st.
    if (se != 0 || st != 0) {
        if (saved > 0) db::SETDIR(saved, st);
        status = se != 0 ? se : 1;
        return;
    }
    std::int32_t table = 0, exists = 0;
    support::PTBEGN();
    support::PTDEFT(kTable, 3, table, exists, st);
    // While PTDEFT answers -1, the table of this name is deleted and defined again; ten tries
    // bound the loop.
    for (int guard = 0; exists == -1 && guard < 10; ++guard) {
        support::PTDELT(kTable, st);
        support::PTDEFT(kTable, 3, table, exists, st);
    }
    support::PTTITL(table, "Print of runs", st);
    support::PTBREC(table, st);
    support::PTDEFF(table, 1, 1, "Name", "Run name", "A", st);
    support::PTFWID(table, 1, 1, 8, 0, st);
    support::PTDEFF(table, 1, 2, "Text", "Run text", "A", st);
    support::PTFWID(table, 1, 2, 20, 0, st);
    support::PTEREC(table, st);
    support::PTENDT(table, st);
    std::int32_t opened = 0;
    support::PTOPEN(kTable, opened, st);
    // Returns false once the printer reports a stop, and the callers then end the print.
    auto text = [&](std::string_view line) {
        support::PTTEXT(table, support::PadBlank(line, 72), st);
        return !support::PTSTOP();
    };
    auto finish = [&]() {
        if (saved > 0) db::SETDIR(saved, st);
    };
    if (!text(" ") || !text(" ")) return finish();
    const FieldRef runNam = Field("RUN.NAM"), runTxt = Field("RUN.TXT"), runNfl = Field("RUN.NFL"),
                   runLrs = Field("RUN.LRS"), runRws = Field("RUN.RWS"), runIrs = Field("RUN.IRS"),
                   useRun = Field("USE.RUN"), useFcp = Field("USE.FCP"), useInt = Field("USE.INT");
    const std::int32_t runs = RecordCount(runNam);
    if (runs == 0) {
        text("* No runs are executed or all runs are deleted.");
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("No Runs exist. To perform a fatigue check,");
        support::MSGADD(1, "use command: RUN FATIGUE-CHECK and then select");
        support::MSGADD(1, "the type of check to be executed.");
        support::MSGUSE(1);
        return finish();
    }
    if (!text("Current selection of executed Runs") || !text(std::string(34, '*')) || !text(" ")) return finish();
    const std::vector<std::int32_t> uses = HighestKeyFirst(useInt);
    for (std::int32_t k = 1; k <= runs; ++k) {
        support::PTLINE(table, 7, 0, st);
        if (support::PTSTOP()) return finish();
        std::int32_t record = db::JNOADR;
        db::DSADIX(runNam.table, runNam.field, db::JNONE, k, record);
        if (record <= 0) continue;
        // This setting is the fallback for a run that no USE record refers to. Otherwise the first
        // match in the order of uses decides.
        std::string kind = TextSetting("FATIGUE CHECK POINTS", 15);
        for (const std::int32_t use : uses)
            if (GetInt(useRun, use) == record) {
                kind = GetText(useFcp, use, 15);
                break;
            }
        const bool hotspots = support::SameText(support::TrimBlank(kind), "HOTSPOTS");
        const std::vector<std::int32_t> logicals = GetInts(runLrs, record, 100);
        const bool notSaved = logicals.size() >= 10 && logicals[9] == 1;
        // The points a fatigue run checked are saved with its run state (integer word 10, 0 for a
        // run stored before the count was kept); a code-check run's are the length of its RWS array.
        const std::vector<std::int32_t> integers = GetInts(runIrs, record, kCheckedCountWord);
        // This saved is a count and hides the directory number of the same name; finish() still
        // refers to the outer one. A stored word 10 of 0 gives the length of RUN.RWS, while 25 is
        // printed as 25.
        const std::int32_t saved =
            std::ssize(integers) >= kCheckedCountWord ? integers[static_cast<std::size_t>(kCheckedCountWord - 1)] : 0;
        const std::int32_t checked = saved > 0 ? saved : StoredLength(runRws, record);
        const std::int32_t failedCount = GetInt(runNfl, record);
        const std::string lines[] = {
            "Run Name : " + LeftJustified(GetText(runNam, record, 8), 8),
            "Run Text : " + GetText(runTxt, record, 72),
            std::string("Run Type : ") + (hotspots ? "HOTSPOT FATIGUE CHECK" : "ELEMENT FATIGUE CHECK"),
            std::string("Part results saved : ") + (notSaved ? "NO" : "YES"),
            " ",
            Count(hotspots ? "Number of hotspots and interpolation points checked :"
                           : "Number of elements checked ........................ :",
                  checked),
            Count(hotspots ? "Number of hotspots and interpolation points failed  :"
                           : "Number of elements failed ......................... :",
                  failedCount),
            std::string(53, '-'),
            " ",
        };
        // The cut at 72 includes the label: "Run Text : " takes 11 characters, which leaves 61 for
        // the text.
        for (const std::string& line : lines)
            if (!text(line.substr(0, 72))) return finish();
    }
    support::PTDELT(kTable, st);
    finish();
}

}  // namespace kalbro::application
