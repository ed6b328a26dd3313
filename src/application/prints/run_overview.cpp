#include <string>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/print_destination.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

constexpr std::string_view kTable = "FATIGUE ";

struct Printer {
    std::int32_t table = 0;
    bool csv = false;
    bool narrow = true;
    std::int32_t st = 0;
    void Line(std::string_view text) { support::PTTEXT(table, text.empty() ? std::string_view(" ") : text, st); }
};

void Runs(Printer& p) {
    p.Line(" ");
    p.Line("Current selection of executed Runs");
    p.Line(std::string(34, '*'));
    const FieldRef runNam = Field("RUN.NAM"), runTxt = Field("RUN.TXT"), runLrs = Field("RUN.LRS"),
                   useRun = Field("USE.RUN"), useFcp = Field("USE.FCP");
    const std::vector<std::int32_t> runs = CreationOrder(runNam.table);
    if (runs.empty()) {
        p.Line("* No runs are executed or all runs are deleted.");
        return;
    }
    if (p.csv) {
        p.Line("        ;         ; Part   ; ");
        p.Line("        ;         ; results; ");
        p.Line("Run name; Check of; saved  ;Run text");
    } else {
        p.Line("                    Part");
        p.Line("                    results");
        p.Line("Run name  Check of  saved   Run text");
    }
    p.Line(std::string(36, '-'));
    const std::vector<std::int32_t> uses = CreationOrder(useRun.table);
    bool none = false;
    for (const std::int32_t run : runs) {
        std::string kind = "NONE";
        for (const std::int32_t use : uses)
            if (GetInt(useRun, use) == run) {
                kind = support::SameText(support::TrimBlank(GetText(useFcp, use, 15)), "HOTSPOTS") ? "HOTSPOTS"
                                                                                                   : "ELEMENTS";
                break;
            }
        none = none || kind == "NONE";
        const std::vector<std::int32_t> logicals = GetInts(runLrs, run, 150);
        const std::string saved = logicals.size() >= 10 && logicals[9] == 1 ? "No" : "Yes";
        const std::string text = GetText(runTxt, run, 72).substr(0, p.narrow ? 50 : 72);
        const std::string separator = p.csv ? "; " : "  ";
        p.Line(std::string(support::TrimBlankRight(LeftJustified(GetText(runNam, run, 8), 8) + separator +
                                                   support::PadBlank(kind, 8) + separator +
                                                   support::PadBlank(saved, 8) + (p.csv ? ";" : "") + text)));
    }
    if (none) {
        p.Line(" ");
        p.Line("** Check of = NONE --> No fatigue analysis performed since no elements or ");
        p.Line("                       hotspots are available!!!");
    }
}

}  // namespace

void KBPROW(std::string_view action, std::string_view priority, OverviewSections& sections) {
    (void)priority;
    const bool show = action.find("Sho") != std::string_view::npos;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    std::int32_t destination = IntegerSetting("PRINT DESTIN");
    const std::int32_t orientation = show ? 2 : IntegerSetting("PRINT ORIENT");
    if (show) destination = 1;
    database::ActivatePrintDestination(destination, show, st);
    if (st != 0) {
        std::string text(60, ' ');
        support::PTPFTX(st, text);
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Error return from subroutine PTGOUN called in ");
        support::MSGADD(1, "KBPROW.");
        support::MSGPUT("Failed to get print device unit number. Input");
        support::MSGADD(1, "device name =");
        support::MSGADD(1, destination == 1 ? "SCREEN" : (destination == 2 ? "FILE" : "CSVFILE"));
        support::MSGPUT("Error message:");
        support::MSGADD(1, support::TrimBlank(text));
        support::MSGADD(0, ".");
        support::MSGPUT(" ");
        support::MSGUSE(1);
        sections = OverviewSections{};
        return;
    }
    Printer p;
    p.csv = destination == 3;
    p.narrow = orientation == 2;
    std::int32_t exists = 0;
    support::PTBEGN();
    support::PTDEFT(kTable, 3, p.table, exists, st);
    for (int guard = 0; exists == -1 && guard < 10; ++guard) {
        support::PTDELT(kTable, st);
        support::PTDEFT(kTable, 3, p.table, exists, st);
    }
    std::vector<std::string> titles;
    if (sections.all) {
        titles = {"Overview of current selections of:",     "-  Executed Runs",
                  "-  Hotspots, Elements and Element Sets", "-  Weld Normal Lines and K-factors of Elements",
                  "-  Long Term Probability Data",          std::string(46, '-')};
    } else if (sections.loadCases) {
        titles = {"Overview of VQN file load cases:", std::string(34, '-')};
    } else {
        std::string section;
        if (sections.runs)
            section = "-  Executed Runs";
        else if (sections.hotspots)
            section = "-  Hotspots";
        else if (sections.elements)
            section = "-  Elements";
        else if (sections.sets)
            section = "-  Named Element Sets";
        else if (sections.weldLines)
            section = "-  Weld Normal Lines";
        else if (sections.kFactors)
            section = "-  K-factors of Elements";
        else if (sections.directions)
            section = "-  Wave direction data";
        else if (sections.probabilities)
            section = "-  Long term probability data";
        else if (sections.materials)
            section = "-  Element material data";
        titles = {"Overview of current selection of:", section, std::string(34, '-')};
    }
    for (const std::string& t : titles) support::PTTITL(p.table, support::PadBlank(t, 44), st);
    support::PTBREC(p.table, st);
    support::PTDEFF(p.table, 1, 1, " ", " ", "A", st);
    support::PTFWID(p.table, 1, 1, 79, 0, st);
    support::PTEREC(p.table, st);
    support::PTENDT(p.table, st);
    std::int32_t opened = 0;
    support::PTOPEN(kTable, opened, st);
    db::SETDIR(2, st);
    if (sections.runs || sections.all) Runs(p);
    support::PTDELT(kTable, st);
    if (saved > 0) db::SETDIR(saved, st);
    if (!show) {
        const char* finished = sections.all         ? "All finished"
                               : sections.runs      ? "Runs finished"
                               : sections.hotspots  ? "Hotspots finished"
                               : sections.elements  ? "Elements finished"
                               : sections.sets      ? "Named Element Sets finished"
                               : sections.weldLines ? "Weld Normal Lines finished"
                               : sections.kFactors  ? "Assigned K-factors finished"
                               : sections.materials ? "Element Material Data finished"
                                                    : nullptr;
        if (finished != nullptr) {
            support::MSGPUT("Print Run Overview");
            support::MSGADD(1, finished);
            support::MSGUSE(0);
        }
    }
    sections = OverviewSections{};
    if (show) database::ActivatePrintDestination(IntegerSetting("PRINT DESTIN"), false, st);
}

}  // namespace kalbro::application
