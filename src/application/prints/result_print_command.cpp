/*
 * Carries out the Print menu's fatigue result actions. KBPRIU takes an action text, switches the
 * database directory and passes the text to the dialog update, the result print, the run overview
 * or the run list, then puts the directory back. PrintResults finds the run named in the dialog,
 * restores it into the shared run and application state, reads the dialog choices and hands them
 * as one request to KBPRTB. State() carries range, limits and priority between calls, so
 * DialogUpdate can show the limits of an earlier Between print and Overview can pass on the last
 * priority.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/print_destination.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

// Values kept from one print to the next.
struct PrintCommandState {
    // ABOVE, BELOW or BETWEEN, blank-padded to seven, or the dialog's own text when it is none of
    // these; blank until a print has read a range.
    std::string range = std::string(7, ' ');
    // Entry 0 is the single limit of ABOVE and BELOW or the lower one of BETWEEN; entry 1 is read
    // from the dialog for BETWEEN alone.
    std::array<float, 2> limits{0.0f, 0.0f};
    std::string priority = std::string(32, ' ');
    // The values the limit boxes show: "Above" 0.8 and "Below" 0.5 always, so that a print
    // typed without limits prints the elements above 0.8 whatever was printed before;
    // "Minimum" and "Maximum" 0.5 and 0.8 until a "Between" print, then its limits.
    float above = 0.8f, below = 0.5f, minimum = 0.5f, maximum = 0.8f;
};
PrintCommandState& State() {
    static PrintCommandState s;
    return s;
}

// Membership needs the whole text, case included: KBPRIU sends a listed action to Overview, and a
// listed one is not dropped when the run table is empty.
constexpr std::string_view kOverviewTexts[] = {"Pri+OvR+Acc",
                                               "Pri+OvL+Acc",
                                               "Pri+OvH+Acc",
                                               "Pri+OvE+Acc",
                                               "Pri+OvM+Acc",
                                               "Pri+OvS+Acc",
                                               "Pri+OvW+Acc",
                                               "Pri+OvK+Acc",
                                               "Pri+OvD+Acc",
                                               "Pri+OvP+Acc",
                                               "Pri+OvA+Acc",
                                               "Cre+Hot+Sho+Upd",
                                               "Del+Hot+Sho+Upd",
                                               "Ass+Wld+Nrml+Sho+Upd",
                                               "Cre+Wld+Nrml+Sho+Upd",
                                               "Pri+Dmp+Sho+Upd",
                                               "Del+Wld+Sho+Upd",
                                               "Ass+Fat+Mem+Sho+Upd",
                                               "Ass+Fat+Mem+STy+Sho+Upd"};

bool OverviewText(std::string_view a) {
    return std::find(std::begin(kOverviewTexts), std::end(kOverviewTexts), a) != std::end(kOverviewTexts);
}

std::string Alternative(std::string_view key, std::size_t length, int& status) {
    std::string t(length, ' ');
    ui::XSGALT(key, t, status);
    return std::string(support::TrimBlank(t));
}

void ExchangeError(int status) {
    support::MSGPUT("KBPRIU Error from Kovaxi  STATUS:");
    support::MSGAIN(1, status);
    support::MSGUSE(2);
}

// The check-point kind of the run: USE.FCP of its record with the highest key, else the setting.
std::string RunPointKind(std::int32_t run) {
    const FieldRef useRun = Field("USE.RUN"), useFcp = Field("USE.FCP"), useInt = Field("USE.INT");
    for (const std::int32_t record : HighestKeyFirst(useInt))
        if (GetInt(useRun, record) == run) return GetText(useFcp, record, 15);
    return TextSetting("FATIGUE CHECK POINTS", 15);
}

// Both lists get one 12-character entry. Callers name the opposite flag to clear, so that changing
// to a run of the other kind does not leave both flags set.
void PutFlags(std::string_view set, std::string_view clear) {
    int stored = 0, st = 0;
    ui::XSPTVC("SetAppFlag", support::PadBlank(set, 12), 12, 1, stored, st);
    ui::XSPTVC("ClrAppFlag", support::PadBlank(clear, 12), 12, 1, stored, st);
}

// Brings the dialog in line with the chosen run: limits first, then the Hotspot or Element
// alternative, then for Display actions the flags for what the run saved. Errors give a message
// but no status, so KBPRIU still reports 0.
void DialogUpdate(std::string_view a, bool withLimits) {
    PrintCommandState& s = State();
    if (withLimits) {
        int st = 0;
        const std::string range(support::TrimBlank(s.range));
        // With no range in force, as before the first print, the limits are zeroed; the boxes
        // below get their values from the four separate fields, not from limits.
        if (range != "ABOVE" && range != "BELOW" && range != "BETWEEN") s.limits = {0.0f, 0.0f};
        ui::XSPREA("Above", s.above, st);
        ui::XSPREA("Below", s.below, st);
        ui::XSPREA("Minimum", s.minimum, st);
        ui::XSPREA("Maximum", s.maximum, st);
    }
    std::int32_t runs = 0, cst = 0;
    KBNRUN("Exe", runs, cst);
    if (runs <= 0) return;
    std::string name(8, ' ');
    int xst = 0;
    environment::EFGTRJ("RunNam", name, xst);  // no name yet: the newest run
    const FieldRef runNam = Field("RUN.NAM");
    std::int32_t record = -1;
    if (support::TrimBlank(name).empty()) {
        std::int32_t r = db::JNOADR;
        db::DSADAD(runNam.table, db::JALLPV, r);
        if (r <= 0) {
            support::MSGPUT("No Fatigue Check Results exist.");
            support::MSGUSE(1);
            return;
        }
        record = r;
    } else {
        record = FindKey(runNam, name);
    }
    fatigue::TheRunState().RunRecordAddress = record;
    const std::string kind = RunPointKind(record);
    if (support::SameText(support::TrimBlank(kind), "HOTSPOTS")) {
        int st = 0;
        ui::XSPALT("Print", "Hotspot", st);
        PutFlags("HotRun", "EleRun");
    } else {
        int st = 0;
        ui::XSPALT("Print", "Element", st);
        PutFlags("EleRun", "HotRun");
    }
    if (a.substr(0, 3) != "Dis") return;
    // The Display dialog: which result parameters the run holds.
    std::vector<std::int32_t> sizes = GetInts(Field("RUN.IRZ"), record, 4);
    // Padding to four makes sizes[0] and sizes[2] readable when the record holds fewer values; a
    // missing size counts as 0.
    sizes.resize(4, 0);
    // The saved sizes come from the model file: a count outside what a run saves is not used.
    constexpr std::int32_t kMostSaved = 1000000;
    if (sizes[0] < 0 || sizes[0] > kMostSaved || sizes[2] < 0 || sizes[2] > kMostSaved) {
        support::MSGPUT("/KBSLT/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        return;
    }
    // One value more than the size is asked for, so that entry 0, the Weibull switch, is requested
    // even when the size is 0.
    const std::vector<std::int32_t> integers = GetInts(Field("RUN.IRS"), record, sizes[0] + 1);
    const bool weibull = !integers.empty() && integers[0] != 0;
    const std::vector<std::int32_t> logicals = GetInts(Field("RUN.LRS"), record, std::max(sizes[2], 10));
    // Results count as saved unless entry 9 is 1, so a record with fewer than ten values counts as
    // saved too.
    const bool saved = !(logicals.size() >= 10 && logicals[9] == 1);
    const bool hotspots = support::SameText(support::TrimBlank(kind), "HOTSPOTS");
    std::string set(36, ' '), clear(36, ' ');
    // Entries lie 12 characters apart, so entry 2 starts at offset 24; replacing as many
    // characters as the flag has keeps the string at 36.
    auto place = [](std::string& v, std::size_t entry, std::string_view flag) {
        v.replace(entry * 12, flag.size(), flag);
    };
    // Each flag lands in one list and leaves a blank entry in the other. A hotspot run with saved
    // results and no Weibull parameters sets DispFat and clears DispWeib at 12 and DispElmt at 24.
    place(saved ? set : clear, 0, "DispFat");
    place(saved && weibull ? set : clear, 1, "DispWeib");
    place(!hotspots ? set : clear, 2, "DispElmt");
    int stored = 0, st = 0;
    ui::XSPTVC("SetAppFlag", set, 12, 3, stored, st);
    ui::XSPTVC("ClrAppFlag", clear, 12, 3, stored, st);
}

// Each check must pass before a later step relies on it: run list, run name, record, hotspot
// table, restored run, dialog choices. Status stays 0 for a finished print, a user stop, a
// time-history run and a run whose type is not FATIGUE; the other early exits give 1 after a
// message.
void PrintResults(std::string_view a, int& status) {
    PrintCommandState& s = State();
    std::int32_t runs = 0, cst = 0;
    KBNRUN("Exe", runs, cst);
    if (runs <= 0) {
        support::MSGPUT("Print of fatigue check results:");
        support::MSGADD(1, "Run name list is empty");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    std::string name(8, ' ');
    int xst = 0;
    environment::EFGTRJ("RunNam", name, xst);
    if (xst < 0) {
        ExchangeError(xst);
        status = 1;
        return;
    }
    const std::int32_t record = FindKey(Field("RUN.NAM"), name);
    fatigue::TheRunState().RunRecordAddress = record;
    if (record <= 0) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("The Run name");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGADD(1, "you have given does not exist. Please");
        support::MSGADD(1, "try again. If in doubt use command:");
        support::MSGADD(1, "PRINT RUN or PRINT RUN-OVERVIEW to");
        support::MSGADD(1, "see all existing runs.");
        support::MSGPUT(" ");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    const std::string kind = GetText(Field("RUN.FCP"), record, 15);
    const bool hotspotRun = support::SameText(support::TrimBlank(kind), "HOTSPOTS");
    if (hotspotRun && RecordCount(Field("HOT.NME")) == 0) {
        support::MSGPUT("Display of hotspot results for run");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGADD(0, ": Hotspot table is empty, results can not be");
        support::MSGADD(1, "printed");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    fatigue::RunRecordFields run;
    run.name = name;
    std::int32_t rst = 0;
    fatigue::KBRUNR("GET", run, rst);
    if (rst != 0 || fatigue::TheRunState().RunRecordAddress <= 0) {
        support::MSGPUT("The run");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGADD(1, "could not be restored from the model file; its results are not printed.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    if (support::SameText(support::TrimBlank(run.code), "TIME HISTORY")) {
        prints::TimeHistoryRefused();
        return;
    }
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // KBPRTB prints the current run, so name and address are set in the shared state first; the
    // environment is fetched after that.
    app.currentRunName = run.name;
    app.currentRunAddress = record;
    fatigue::TheRunState().RunName = run.name;
    std::int32_t gst = 0;
    fatigue::KBGENV("GET", false, gst);
    const std::string format = Alternative("Format", 7, xst);
    if (xst < 0) {
        ExchangeError(xst);
        status = 1;
        return;
    }
    ResultPrintRequest request;
    request.format = support::SameText(format, "Summary") ? "SUMMARY" : "FULL   ";
    if (!support::SameText(support::TrimBlank(run.type), "FATIGUE")) return;
    if (a == "Pri+Ucf+Acc") {
        support::MSGPUT(" ");
        support::MSGPUT("You have requested a print of");
        support::MSGADD(1, support::TrimBlank(run.type));
        support::MSGADD(1, "check results. Please use command:");
        support::MSGADD(1, "PRINT FATIGUE-CHECK-RESULTS.");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    request.kind = hotspotRun ? "HOT" : "ELM";
    int pst = 0;
    // Hotspot and element runs have separate dialog items for the priority. The comparison is
    // exact, which is why two spellings are listed for some choices, and an unknown text ends in
    // the refusal below.
    const std::string priority = Alternative(hotspotRun ? "HotPriority" : "ElmPriority", 32, pst);
    if (priority == "Worst usage factor" || priority == "Worst Usage Factor")
        s.priority = support::PadBlank("MWL", 32);
    else if (priority == "Selected elements" || priority == "Selected hotspots")
        s.priority = support::PadBlank("FEL", 32);
    else if (priority == "Worst Sea State" || priority == "Worst sea state")
        s.priority = support::PadBlank("WSS", 32);
    else {
        support::MSGPUT(" ");
        support::MSGPUT("You have requested a print of $$$$$$$ check results");
        support::MSGITX(support::TrimBlank(run.type));
        support::MSGPUT("use option WORST-USAGE-FACTOR or SELECTED-ELEMENTS-OR-HOTSPOTS");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    s.range = "ABOVE  ";
    int st = 0;
    const std::string range = Alternative("Range", 7, st);
    if (range == "Above") {
        s.range = "ABOVE  ";
        ui::XSGREA("Above", s.limits[0], st);
    } else if (range == "Below") {
        s.range = "BELOW  ";
        ui::XSGREA("Below", s.limits[0], st);
    } else if (range == "Between") {
        s.range = "BETWEEN";
        ui::XSGREA("Minimum", s.limits[0], st);
        ui::XSGREA("Maximum", s.limits[1], st);
        // Between 0.3 and 0.6 leaves limits at {0.3, 0.6}, and the next dialog update shows 0.3
        // and 0.6 in Minimum and Maximum while Above still shows 0.8.
        s.minimum = s.limits[0];
        s.maximum = s.limits[1];
    } else {
        // A text outside the three words goes on as it stands and means no range, so the zero
        // limits do not filter anything.
        s.range = support::PadBlank(range, 7);
        s.limits = {0.0f, 0.0f};
    }
    int sst = 0;
    const std::string sort = Alternative("SortUF", 40, sst);
    if (sst < 0) {
        ExchangeError(sst);
        status = 1;
        return;
    }
    request.sortTarget = sort == "Hotspots and interpolation points" ? 2 : 1;
    request.priority = s.priority;
    request.range = s.range;
    request.limits = s.limits;
    request.runName = run.name;
    request.code = run.code;
    request.method = run.method;
    request.spectra = run.spectra;
    request.designLife = run.designLife;
    request.referenceSystem = run.referenceSystem;
    request.failLevel = run.failLevel;
    std::int32_t dst = 0;
    // The destination set in PRINT DESTIN is made active before the table is printed; the Pri+Run
    // action does the same before KBPRUN.
    database::ActivatePrintDestination(IntegerSetting("PRINT DESTIN"), false, dst);
    std::int32_t tst = 0;
    KBPRTB(request, tst);
    // -1 is a stop by the user and no error, so it leaves status at 0.
    if (tst != 0 && tst != -1) {
        support::MSGPUT("Error return from KBPRTB.  ISTAT: $$$$$$$$");
        support::MSGIIN(tst);
        support::MSGUSE(2);
        status = 1;
    }
}

// Turns the action into one section flag for KBPROW. Show buttons are told apart by words found in
// the text, menu prints by the three letters after Pri+.
void Overview(std::string_view a) {
    OverviewSections sections;
    // Pri+OvR+Acc gives OvR from offset 4; the length test keeps substr from throwing on a text
    // shorter than four characters.
    const std::string_view code = a.size() >= 7 ? a.substr(4, 3) : std::string_view();
    if (a.find("Sho") != std::string_view::npos) {
        if (a.find("Hot") != std::string_view::npos)
            sections.hotspots = true;
        else if (a.find("Wld") != std::string_view::npos)
            sections.weldLines = true;
        else if (a.find("Dmp") != std::string_view::npos)
            sections.elements = true;
        else if (a.find("Fat+Mem") != std::string_view::npos)
            sections.kFactors = true;
    } else if (code == "OvR") {
        sections.runs = true;
    } else if (code == "OvH") {
        sections.hotspots = true;
    } else if (code == "OvE") {
        sections.elements = true;
    } else if (code == "OvS") {
        sections.sets = true;
    } else if (code == "OvW") {
        sections.weldLines = true;
    } else if (code == "OvK") {
        sections.kFactors = true;
    } else if (code == "OvD") {
        sections.directions = true;
    } else if (code == "OvP") {
        sections.probabilities = true;
    } else if (code == "OvA") {
        sections.all = true;
    } else if (code == "OvM") {
        sections.materials = true;
    } else if (code == "OvL") {
        sections.loadCases = true;
    }
    KBPROW(a, State().priority, sections);
}

}  // namespace

// The order of the tests matters: an open model, then the directory switch, then the superelement
// check, then the run table. Once the switch has succeeded, every way out goes through done(); an
// unknown action gives a message and status 1.
void KBPRIU(std::span<char> action, int& status) {
    status = 0;
    const std::string_view a = support::TrimBlank(std::string_view(action.data(), action.size()));
    // The superelement directory of the open model: before FILE TRANSFER there is none.
    if (!SuperelementDirectoryOpen()) {
        support::KBCBMS(2, a, "");
        status = 1;
        return;
    }
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    if (st != 0) {
        support::KBCBMS(2, a, "");
        status = 1;
        return;
    }
    // Restores the directory but ignores the result, so a failed restore does not change status; a
    // saved value of 0 or less is not restored.
    auto done = [&]() {
        std::int32_t rst = 0;
        if (saved > 0) db::SETDIR(saved, rst);
    };
    std::int32_t se = 0;
    environment::EFCKSE(se);
    if (se != 0) {
        status = se;
        return done();
    }
    const FieldRef runNam = Field("RUN.NAM");
    // A model that does not know RUN.NAM has no run table to work on, and the action ends with
    // status 0.
    if (!runNam.Known()) return done();
    const bool show = a.find("Sho") != std::string_view::npos;
    // With no runs, a plain update ends quietly: Pri+Fcf+Upd stops here, while Pri+Dmp+Sho+Upd
    // goes on because of its Sho and Pri+Fcf+Acc goes on to PrintResults.
    if (!show && !OverviewText(a) && RecordCount(runNam) == 0 && a.find("+Upd") != std::string_view::npos)
        return done();
    if (a == "Pri+Fcf+Upd" || a == "Dis+Fcr+Upd") {
        DialogUpdate(a, true);
    } else if (a == "Pri+Fcf+Lst+Upd" || a == "Dis+Fcr+Lst+Upd") {
        // The variants with Lst take the same route but leave the limit boxes as they are.
        DialogUpdate(a, false);
    } else if (a == "Pri+Ucf+Acc" || a == "Pri+Fcf+Acc") {
        PrintResults(a, status);
    } else if (OverviewText(a)) {
        Overview(a);
        status = 0;
    } else if (a.substr(0, 7) == "Pri+Run") {
        std::int32_t dst = 0;
        database::ActivatePrintDestination(IntegerSetting("PRINT DESTIN"), false, dst);
        KBPRUN(status);
        support::MSGPUT("Print Run finished");
        support::MSGUSE(0);
    } else {
        support::MSGPUT("Callback to S/R KBPRIU is illegal. Action code:");
        support::MSGADD(1, a);
        support::MSGUSE(3);
        status = 1;
    }
    done();
}

}  // namespace kalbro::application
