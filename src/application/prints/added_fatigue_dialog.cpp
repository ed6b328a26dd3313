// The dialog "Add Run Fatigues" (KBPRAD): the executed runs of one check type with a factor each
// and a design fatigue life for their added fatigue, and either the options of a table print or,
// for element runs, the VTF file and the result it is to hold. The routine fills the dialog's
// defaults, checks the runs and keeps what was accepted; it prints nothing. A VTF choice goes to
// the VTF file settings and to the VTF output selection of the application state.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/callback_messages.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

// Capacity of the run name and factor lists read from the dialog; both reads must use the same
// limit because the lists are paired by position.
constexpr int kMostRuns = 100;
// In degrees. The angles compared with it are rounded to hundredths, so it only absorbs float
// noise and cannot reach a neighbouring value 0.01 away.
constexpr float kDirectionTolerance = 1.0e-4f;

// The one copy of the accepted choice, created at first use. It outlives a call of the dialog, so
// an option that an acceptance does not set keeps its value from the one before until
// AddedFatigueReset.
AddedFatigueChoice& Kept() {
    static AddedFatigueChoice kept;
    return kept;
}

bool Has(std::string_view a, std::string_view part) { return a.find(part) != std::string_view::npos; }

// Returns the chosen text without its surrounding blanks, ready for comparison. The length must
// hold the longest text a caller compares with, or no match is possible. The status is passed on
// as it comes; callers that check it treat only negative values as failures.
std::string Alternative(std::string_view key, std::size_t length, int& status) {
    std::string t(length, ' ');
    ui::XSGALT(key, t, status);
    return std::string(support::TrimBlank(t));
}

// A failing read of the exchange buffer: the message, and status 1 for the call.
void ExchangeError(int readStatus, int& status) {
    support::MSGPUT("KBPRAD Error from Kovaxi  STATUS:");
    support::MSGAIN(1, readStatus);
    support::MSGUSE(2);
    status = 1;
}

void PutStates(std::string_view key, std::initializer_list<std::string_view> states) {
    std::string texts;
    // The texts go over as one string of fields 18 characters wide, so the second state starts at
    // offset 18 and the third at 36. The width here and in the call below must agree.
    for (std::string_view s : states) texts += support::PadBlank(s, 18);
    int stored = 0, st = 0;
    ui::XSPTVC(key, texts, 18, static_cast<int>(states.size()), stored, st);
}

// The run names of the list of the type (at most 100 of 15 characters).
std::vector<std::string> RunNames(bool element) {
    std::string texts(static_cast<std::size_t>(kMostRuns) * 15, ' ');
    int n = 0, st = 0;
    ui::XSGTVC(element ? "PriAddEleRunNam" : "PriAddHotRunNam", texts, 15, kMostRuns, n, st);
    std::vector<std::string> names;
    // Status -3 is accepted like 0 and the entries are used. After any other status the list is
    // empty, which the callers handle as no runs entered.
    if (st != 0 && st != -3) return names;
    // The second limit keeps substr inside the buffer should the count returned exceed its 100
    // places.
    for (int i = 0; i < n && i < kMostRuns; ++i) names.push_back(texts.substr(static_cast<std::size_t>(i) * 15, 15));
    return names;
}

// The run record of a list entry: its first 8 characters, right-adjusted (-1 none).
std::int32_t RunRecord(std::string_view entry) {
    const std::string name(entry.substr(0, std::min<std::size_t>(8, entry.size())));
    // The key must have the same form as the stored name: an entry starting with "RUN1" and blanks
    // is looked up as four blanks and "RUN1".
    return FindKey(Field("RUN.NAM"), support::RightJustified(name, 8));
}

// The same 8-character form as the database key; it is what AcceptRuns keeps as the accepted name.
std::string ShortName(std::string_view entry) {
    return support::RightJustified(support::TrimBlank(entry.substr(0, std::min<std::size_t>(8, entry.size()))), 8);
}

std::string_view TypeWord(bool element) {
    return element ? "Add run fatigues of elements:" : "Add run fatigues of hotspots:";
}

// "Apply" beside a run list: the mean design fatigue life and equal factors of the runs chosen.
void RunSelection(int& status) {
    const std::string type = Alternative("PriAddFatTyp", 35, status);
    const bool element = type == "Element";
    // Without a known check type there is nothing to fill in, and the caller gets the status of
    // the read above.
    if (!element && type != "Hotspot") return;
    const std::vector<std::string> names = RunNames(element);
    if (names.empty()) {
        PutStates("ClrAppState", {"PrintAddRes", "PrintAddEle", "PrintAddHot"});
        return;
    }
    const FieldRef runDfl = Field("RUN.DFL");
    float sum = 0.0f;
    std::int32_t found = 0;
    for (const std::string& entry : names) {
        const std::int32_t record = RunRecord(entry);
        if (record <= 0) continue;  // the lists offer executed runs only: a stale name adds nothing
        sum += GetReal(runDfl, record);
        ++found;
    }
    const std::size_t n = names.size();
    // The factors are shared among all entries, including those without a record, while the mean
    // life counts only the runs found. Four entries with one stale name get 0.25 each, and the
    // life is the mean of the other three. The list is not empty here, so n cannot be 0.
    const std::vector<float> factors(n, 1.0f / static_cast<float>(n));
    int st = 0;
    // Skipped when no entry has a record, which would otherwise divide by 0; the life field then
    // keeps its contents.
    if (found > 0) ui::XSPREA(element ? "PriAddEleFatLif" : "PriAddHotFatLif", sum / static_cast<float>(found), st);
    int stored = 0;
    ui::XSPRVC(element ? "PriAddEleFac" : "PriAddHotFac", factors, static_cast<int>(n), stored, st);
    // If no factor was stored, the file name and the states are left as they are.
    if (stored == 0) return;
    if (element) {
        std::string vtf(72, ' ');
        // Offers the name that VtfOptions saved at the last acceptance under this key.
        db::DAGETC("VTF FIL NAME USAGE FACTOR", vtf);
        ui::XSPTXT("PriAddVtfNam", support::TrimBlankRight(vtf), st);
    }
    // The state of the other check type is cleared before the own one is set, so that the two are
    // not active together.
    PutStates("ClrAppState", {element ? "PrintAddHot" : "PrintAddEle"});
    PutStates("SetAppState", {"PrintAddRes", element ? "PrintAddEle" : "PrintAddHot"});
}

// Checks the runs entered and keeps those of the chosen check type. False when nothing is to be
// examined further.
bool AcceptRuns(bool element) {
    AddedFatigueChoice& k = Kept();
    const std::vector<std::string> names = RunNames(element);
    std::vector<float> factors(kMostRuns, 0.0f);
    int m = 0, st = 0;
    ui::XSGRVC(element ? "PriAddEleFac" : "PriAddHotFac", factors, kMostRuns, m, st);
    // A failed read counts as no factors. Since at least one run is needed to get past the next
    // check, it ends in the message about differing numbers.
    if (st != 0 && st != -3) m = 0;
    const int n = static_cast<int>(names.size());
    if (n < 1) {
        support::MSGPUT(TypeWord(element));
        support::MSGPUT("No runs have been entered.");
        support::MSGADD(1, "Print is ignored.");
        support::MSGUSE(1);
        return false;
    }
    // Factors belong to runs by position alone, so lists of different length cannot be paired and
    // the whole input is refused.
    if (n != m) {
        support::MSGPUT(TypeWord(element));
        support::MSGPUT("The number run factors");
        support::MSGAIN(1, m);
        support::MSGADD(1, "does not coincide with the number");
        support::MSGADD(1, "of runs to be added.");
        support::MSGADD(1, "Input ignored.");
        support::MSGUSE(1);
        return false;
    }
    // Both arrays are sized for all runs entered, but only the first acceptedCount places are
    // valid afterwards; the rest may hold old values.
    if (static_cast<int>(k.acceptedNames.size()) != n) {
        k.acceptedNames.clear();
        k.acceptedFactors.clear();
        try {
            k.acceptedNames.resize(static_cast<std::size_t>(n));
            k.acceptedFactors.resize(static_cast<std::size_t>(n));
        } catch (const std::bad_alloc&) {
            // Clearing both keeps them at equal length if only one resize succeeded, and makes the
            // size test allocate again next time.
            k.acceptedNames.clear();
            k.acceptedFactors.clear();
            support::MSGPUT("/KBPRAD/ ERROR IN MEMORY ALLOCATION");
            support::MSGPUT(" ");
            support::MSGUSE(2);
            return false;
        }
    }
    const FieldRef runChk = Field("RUN.CHK"), runFcp = Field("RUN.FCP");
    // The results of an earlier acceptance are dropped before the loop, because the first accepted
    // run is recognised by a count of 0.
    k.acceptedCount = 0;
    k.pointKind.clear();
    k.firstPosition = 0;
    std::string firstName;
    for (int i = 0; i < n; ++i) {
        const std::string& entry = names[static_cast<std::size_t>(i)];
        const std::int32_t record = RunRecord(entry);
        const std::string name = ShortName(entry);
        if (record <= 0) {
            support::MSGPUT("The Run name");
            support::MSGADD(1, support::TrimBlank(entry));
            support::MSGADD(1, "you have given does not exist.");
            support::MSGADD(1, "Run name is ignored.");
            support::MSGUSE(1);
            continue;
        }
        const std::string check(support::TrimBlank(GetText(runChk, record, 8)));
        const std::string kind = GetText(runFcp, record, 15);
        if (element) {
            if (check != "ELEMENT") {
                support::MSGPUT(TypeWord(true));
                support::MSGPUT("Run");
                support::MSGADD(1, support::TrimBlank(name));
                support::MSGADD(1, "is not an element fatigue");
                support::MSGADD(1, "check. Run ignored.");
                support::MSGUSE(1);
                continue;
            }
            // The first accepted element run sets the fatigue check position for the rest, and
            // later runs with another position are dropped. The order of the list therefore
            // decides which runs survive.
            if (k.acceptedCount == 0) {
                k.pointKind = kind;
                // Counts from 1 in the list as entered, not among the accepted runs: if the first
                // entry is refused and the second accepted, this is 2. For hotspots it stays 0.
                k.firstPosition = i + 1;
                firstName = name;
            } else if (kind != k.pointKind) {
                support::MSGPUT("Add run fatigues of");
                support::MSGADD(1, "elements:");
                support::MSGPUT("Fatigue check position");
                support::MSGADD(1, support::TrimBlank(kind));
                support::MSGADD(1, "of run");
                support::MSGADD(1, support::TrimBlank(name));
                support::MSGADD(1, "differs from position");
                support::MSGADD(1, support::TrimBlank(k.pointKind));
                support::MSGADD(1, "of run");
                support::MSGADD(1, support::TrimBlank(firstName));
                support::MSGADD(0, ". Run ignored.");
                support::MSGUSE(1);
                continue;
            }
        } else if (check != "HOTSPOT") {
            support::MSGPUT(TypeWord(false));
            support::MSGPUT("Run");
            support::MSGADD(1, support::TrimBlank(name));
            support::MSGADD(1, "is not a hotspot fatigue");
            support::MSGADD(1, "check. Run ignored.");
            support::MSGUSE(1);
            continue;
        }
        // Accepted runs are packed to the front, while the factor is still taken from the entry's
        // own position i. If the first of three runs with factors 0.2, 0.3 and 0.5 is refused,
        // places 0 and 1 hold 0.3 and 0.5 and the count is 2. The factors are not rescaled.
        k.acceptedNames[static_cast<std::size_t>(k.acceptedCount)] = name;
        k.acceptedFactors[static_cast<std::size_t>(k.acceptedCount)] = factors[static_cast<std::size_t>(i)];
        ++k.acceptedCount;
    }
    if (k.acceptedCount == 0) {
        support::MSGPUT(TypeWord(element));
        support::MSGPUT(element ? "No runs are element fatigue check" : "No runs are hotpost fatigue check");
        support::MSGADD(1, "runs. Print is ignored.");
        support::MSGUSE(1);
        return false;
    }
    return true;
}

// The table options of the type. Status 1 after the priority message.
void TableOptions(bool element, int& status) {
    AddedFatigueChoice& k = Kept();
    int st = 0;
    const std::string format = Alternative(element ? "PriAddEleFormat" : "PriAddHotFormat", 24, st);
    if (st < 0) return ExchangeError(st, status);
    // Options are stored as they are read, so a failure further down leaves the ones before it
    // already changed.
    k.checkWord = support::PadBlank(element ? "ELEMENT" : "HOTSPOT", 16);
    k.checkShort = element ? "ELM" : "HOT";
    // Any other text leaves the format of the previous acceptance in place.
    if (format == "Full")
        k.format = support::PadBlank("FULL", 24);
    else if (format == "Summary")
        k.format = support::PadBlank("SUMMARY", 24);
    const std::string priority = Alternative(element ? "PriAddElePrior" : "PriAddHotPrior", 32, st);
    if (st < 0) return ExchangeError(st, status);
    if (priority == "Worst usage factor" || priority == "Worst Usage Factor") {
        k.priority = support::PadBlank("MWL", 32);
    } else if (priority == "Selected elements" || priority == "Selected hotspots") {
        k.priority = support::PadBlank("FEL", 32);
    } else {
        support::MSGPUT(" ");
        support::MSGPUT("You have requested a print of fatigue");
        support::MSGADD(1, "check results. Use option");
        support::MSGPUT("WORST-USAGE-FACTOR or");
        support::MSGADD(1, "SELECTED-ELEMENTS-OR-HOTSPOTS");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    // This mixed-case word remains when none of the three ranges is chosen, with both limits set
    // to 0. It differs from the "ABOVE  " of a real choice only in case, so comparisons must
    // respect case.
    k.range = "Above  ";
    const std::string range = Alternative(element ? "PriAddEleRange" : "PriAddHotRange", 7, st);
    if (st < 0) return ExchangeError(st, status);
    if (range == "Above") {
        k.range = "ABOVE  ";
        ui::XSGREA(element ? "PriAddEleAbove" : "PriAddHotAbove", k.lower, st);
    } else if (range == "Below") {
        k.range = "BELOW  ";
        // A single limit is kept in lower for "Below" as well as for "Above"; upper is read only
        // for "Between".
        ui::XSGREA(element ? "PriAddEleBelow" : "PriAddHotBelow", k.lower, st);
    } else if (range == "Between") {
        k.range = "BETWEEN";
        ui::XSGREA(element ? "PriAddEleMinimum" : "PriAddHotMinimum", k.lower, st);
        ui::XSGREA(element ? "PriAddEleMaximum" : "PriAddHotMaximum", k.upper, st);
    } else {
        k.lower = 0.0f;
        k.upper = 0.0f;
    }
    if (!element) {
        const std::string sort = Alternative("PriAddHotSortUF", 40, st);
        if (st < 0) return ExchangeError(st, status);
        // Everything except the interpolation choice, a blank answer included, gives 1.
        k.sortTarget = sort == "Hotspots and interpolation points" ? 2 : 1;
    }
    // Positive statuses of the reads above are not passed on; reaching this point counts as
    // success.
    status = 0;
}

// The angle of a run direction in degrees to two decimals.
float DegreesOf(float radians) {
    // The factor is 100 times 180/pi, so the product is in hundredths of a degree and rounding it
    // leaves two decimals. One radian gives 5729.58, rounded to 5730 and returned as 57.3.
    float a = static_cast<float>(std::round(static_cast<double>(radians) * 5729.5776)) / 100.0f;
    // Also turns the negative zero that rounding a tiny negative angle produces into a plain 0.
    if (std::fabs(a) < 0.001f) a = 0.0f;
    return a;
}

void PartDamageOfOneDirection(int& status) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    app.vtfSelection[5] = -1;
    std::int32_t gst = 0;
    // Must come before the environment is used below, as the directions are matched against its
    // angles.
    fatigue::KBGENV("GET", false, gst);
    float requested = 0.0f;
    int rst = 0;
    ui::XSGREA("PriAddVtfWavDir", requested, rst);
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    // The probabilities serve as the mark of an analysed direction: a direction with probability 0
    // gives -2. The matched angle goes straight into the application state.
    const std::int32_t index = MatchWaveDirection(env.angles, env.probabilities, requested, app.vtfDirectionAngle);
    app.vtfDirectionIndex = index;
    if (rst != 0) ExchangeError(rst, status);
    if (index == -1 || index == -2) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Print added part damages to VTF");
        support::MSGADD(1, "file. Wave direction");
        support::MSGARE(1, app.vtfDirectionAngle, "Pretty", 7);
        support::MSGADD(0, ":");
        if (index == -1) {
            support::MSGPUT("Direction is not valid.");
        } else {
            support::MSGPUT("Wave direction has not been");
            support::MSGADD(1, "analysed in the run.");
        }
        support::MSGADD(1, "Print is cancelled.");
        support::MSGPUT(" ");
        support::MSGUSE(1);
        // Cancels the whole VTF selection, including the flags that VtfOptions set before calling
        // here. The file name and the file settings stay.
        app.vtfSelection.fill(0);
        app.vtfParameter = 0;
        app.vtfDirectionIndex = 0;
        // A refused direction is not a failure of the call, so the status becomes 0 after the
        // message; the 1 from a failed read is kept.
        if (rst == 0) status = 0;
        return;
    }
    int st = 0;
    // The part damage results use 11 to 13, apart from the 1 to 3 that VtfOptions sets, so the
    // parameter number alone tells the two groups apart.
    const std::string parameter = Alternative("PriAddVtfPartWav", 35, st);
    if (parameter == "Usage Factor")
        app.vtfParameter = 11;
    else if (parameter == "Damage Fraction")
        app.vtfParameter = 12;
    else if (parameter == "Stress Cycles")
        app.vtfParameter = 13;
}

void VtfOptions(int& status) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // Each -1 marks one step of the choice: 0 VTF output, 1 element results, 2 fatigue point
    // results, 3 accumulated damage, 4 part damage, 5 one wave direction. Part damage of a valid
    // direction gives -1, 0, -1, 0, -1, -1 in places 0 to 5. Clearing first removes the path of an
    // earlier choice.
    app.vtfSelection.fill(0);
    app.vtfSelection[0] = -1;
    std::string name(72, ' ');
    int st = 0;
    ui::XSGTXT("PriAddVtfNam", name, st);
    if (st != 0) ExchangeError(st, status);
    std::string ext(11, ' ');
    db::DAGETC("VTF FIL EXT", ext);
    const std::string extension(support::TrimBlank(ext));
    // The 11 characters include the dot, so at most 10 of the extension remain.
    const std::string dotted = ("." + extension).substr(0, 11);
    db::DACHTC("VTF FIL PRFX", " ");
    db::DACHTC("VTF FIL NAME", support::TrimBlankRight(name));
    db::DACHTC("VTF FIL EXT", ext);
    // Saved a second time under its own key, from which RunSelection fills the name field of the
    // dialog.
    db::DACHTC("VTF FIL NAME USAGE FACTOR", support::TrimBlankRight(name));
    std::string file(72, ' ');
    support::UTFNAM(" ", support::TrimBlank(name), dotted, file);
    app.vtfFileName = file;
    const std::string result = Alternative("PriAddVtfRes", 35, st);
    if (result == "Element Results") {
        app.vtfSelection[1] = -1;
        const std::string parameter = Alternative("PriAddVtfResEle", 35, st);
        if (parameter == "Max Usage Factor")
            app.vtfParameter = 1;
        else if (parameter == "Fatigue Life")
            app.vtfParameter = 2;
        else if (parameter == "Stress Cycles")
            app.vtfParameter = 3;
    } else if (result == "Element Fatigue Point Results") {
        app.vtfSelection[2] = -1;
        const std::string point = Alternative("PriAddVtfResPnt", 35, st);
        if (point == "Accumulated Damage") {
            app.vtfSelection[3] = -1;
            const std::string parameter = Alternative("PriAddVtfAccDam", 35, st);
            if (parameter == "Usage Factor")
                app.vtfParameter = 1;
            else if (parameter == "Fatigue Life")
                app.vtfParameter = 2;
            else if (parameter == "Stress Cycles")
                app.vtfParameter = 3;
        } else if (point == "Part Damage") {
            app.vtfSelection[4] = -1;
            if (Alternative("PriAddVtfPartDam", 35, st) == "Wave Direction") PartDamageOfOneDirection(status);
        }
    }
}

void Acceptance(int& status) {
    AddedFatigueChoice& k = Kept();
    int tst = 0;
    const std::string type = Alternative("PriAddFatTyp", 35, tst);
    status = tst;
    // With any other type the runs are not checked again, and the check type and runs kept from
    // before stay in force.
    if (type == "Element" || type == "Hotspot") {
        k.checkType = type;
        // When nothing was accepted the options are not read. The user has had the message, and
        // the status is still that of the type read.
        if (!AcceptRuns(type == "Element")) return;
    }
    const bool element = k.checkType == "Element";
    if (!k.checkType.empty()) {
        if (!element) {
            // Hotspot runs have no VTF choice, so the table print is set without asking the
            // dialog.
            k.printType = "Tab";
        } else {
            int st = 0;
            const std::string select = Alternative("PriAddEleSel", 24, st);
            if (st < 0) return ExchangeError(st, status);
            if (select == "Table Print")
                k.printType = "Tab";
            else if (select == "Print to VTF File")
                k.printType = "Vtf";
        }
    }
    // The print type may come from an earlier acceptance, as an unknown selection does not change
    // it. It is still empty if none was ever made, and then only the status is cleared.
    if (k.printType == "Tab") {
        TableOptions(element, status);
    } else if (k.printType == "Vtf") {
        VtfOptions(status);
    } else {
        status = 0;
    }
}

}  // namespace

const AddedFatigueChoice& KeptAddedFatigue() { return Kept(); }
// Replaces the whole choice by a default one, so accepted runs, options and limits go together.
void AddedFatigueReset() { Kept() = AddedFatigueChoice{}; }

// Returns the place of the requested direction counted from 1, -2 if it is listed but not
// analysed, or -1 if it is not listed. With directions of 0, 45 and 90 degrees a request for 45
// gives 2, or -2 when the second analysed value is 0. A request for 30 gives -1.
std::int32_t MatchWaveDirection(std::span<const float> radians, std::span<const float> analysed, float requested,
                                float& angle) {
    // The search ends at the first angle that matches, even if that direction was not analysed. A
    // direction beyond the end of the analysed list counts as not analysed.
    for (std::size_t d = 0; d < radians.size(); ++d) {
        const float a = DegreesOf(radians[d]);
        angle = a;
        if (std::fabs(requested - a) < kDirectionTolerance)
            return d < analysed.size() && analysed[d] != 0.0f ? static_cast<std::int32_t>(d) + 1 : -2;
    }
    return -1;
}

void KBPRAD(std::span<char> action, int& status) {
    status = 0;
    const std::string_view a = support::TrimBlank(std::string_view(action.data(), action.size()));
    if (!SuperelementDirectoryOpen()) {
        support::MSGPUT("WARNING - The database containing the VQN file");
        support::MSGPUT("data has not been opened. Use commands");
        support::MSGPUT("FILE OPEN and FILE TRANSFER to read .VQN file.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The work is done in directory 2, and each exit from here on has to put the caller's
    // directory back. A saved value of 0 or less is not restored.
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    std::int32_t se = 0;
    environment::EFCKSE(se);
    // The status of the superelement check goes to the caller unchanged, and neither the dialog
    // nor the kept choice is touched.
    if (se != 0) {
        if (saved > 0) db::SETDIR(saved, st);
        status = se;
        return;
    }
    // Update actions only prepare the dialog: the first enables all three states, the second fills
    // in defaults for the runs listed. Only an action with "+Acc" changes the kept choice. Any
    // other action leaves status 0 and does nothing.
    if (Has(a, "+Upd")) {
        if (a == "Pri+Add+Upd")
            PutStates("SetAppState", {"PrintAddRes", "PrintAddEle", "PrintAddHot"});
        else if (a == "Pri+Add+Run+Upd")
            RunSelection(status);
    } else if (Has(a, "+Acc")) {
        Acceptance(status);
    }
    if (saved > 0) db::SETDIR(saved, st);
}

}  // namespace kalbro::application
