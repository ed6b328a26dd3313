/*
 * Runs one fatigue check from the stored settings to the saved run state. KBRUND reads the
 * settings, prepares the sea environment or the time instants, and stores the run through KBRUNR,
 * which also groups the selected elements into the kinds that the heading counts. It then prints
 * the heading and hands control to the element or the hotspot driver. The stages share the run
 * state, so their order matters: the run record must exist before anything is counted, and the
 * counters are reset just before the driver starts. A stage that fails before the driver ends the
 * run with kCheckFailed.
 */
#include "fatigue/check/run_driver.h"

#include <algorithm>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/progress_monitor.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/check/spreading_warnings.h"
#include "fatigue/check/time_history_setup.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The code is matched against the first four characters of a spectrum name; the name is the text
// that goes into the run record.
struct SpectrumKind {
    std::string_view code, name;
};
// The order here is the order in which the kinds are recorded. The six entries match the six slots
// that RunSpectrumKinds returns, so a further kind needs a larger result array and more room in
// the record.
constexpr std::array<SpectrumKind, 6> kSpectrumKinds{{{"PDPM", "Pierson Moskowitz"},
                                                      {"PDJO", "Jonswap"},
                                                      {"PDGM", "General Gamma"},
                                                      {"PDIS", "ISSC"},
                                                      {"PDOH", "Ochi Hubble"},
                                                      {"PDTS", "Torsethaugen"}}};

struct TypeLabel {
    std::int32_t type;
    std::string_view label;
};
// These are the same ten types as in the element kind table of the run members. A type added there
// without a label here would get a heading line that holds only its count.
constexpr std::array<TypeLabel, 10> kTypeLabels{{
    {20, "20-nodes solid brick, IHEX20..............:"},
    {21, "8-nodes solid brick, LHEX21...............:"},
    {24, "4-nodes qudarilateral thin shell, FQUS24..:"},
    {25, "3-nodes triangular thin shell, FTRS25.....:"},
    {26, "6-nodes triangular thick shell, SCTS26....:"},
    {28, "8-nodes qudarilateral thick shell, SCQS28.:"},
    {30, "15-nodes solid triangular prism, IPRI30...:"},
    {31, "10-nodes solid tetrahedron, ITET31........:"},
    {32, "6-nodes solid triangular prism, TPRI32....:"},
    {33, "4-nodes solid tetrahedron, ITETR33........:"},
}};

struct LocationText {
    std::string_view kind, text;
};
// Two kinds, MID-PLAN and MEMBRANE, share one text. HOTSPOTS has no entry because a hotspot run
// prints its check position directly.
constexpr std::array<LocationText, 9> kLocations{{
    {"STRS-PNT", "........: Element stress points"},
    {"CORN-PNT", "........: Element corner points"},
    {"SURF-PNT", "........: Element surface points"},
    {"MID-PLAN", "........: Element mid-planes "},
    {"MEMBRANE", "........: Element mid-planes "},
    {"CENT-SURF", "........: Element center points at surface"},
    {"CENT-STRS", "........: Element center stress points"},
    {"CENT-MIDP", "........: Element centeroid point"},
    {"CENT-MEMB", "........: Element centeroid membrane point"},
}};

// Each row is one message line in up to three pieces; an empty piece is skipped when the row is
// printed.
constexpr std::string_view kTimeDomainWarning[][3] = {
    {"WARNING! Time domain fatigue may give", "non-conservative results if Weld Normal Line ",
     "definition is missing."},
    {"If planar stresses are intended,add Weld Normal", " Line concept to your analysis.", ""},
    {"For more information, please check ", "Kalbro User Manual", ""},
};

// The text comes back in a fixed width of the given length, so callers trim it before they compare
// it.
std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    db::DAGETC(key, text);
    return text;
}

// Starting from zero keeps the result defined even if the read leaves the variable untouched.
float RealSetting(std::string_view key) {
    float value = 0.0f;
    db::DAGERC(key, value);
    return value;
}

void Blank(int level) {
    support::MSGPUT(" ");
    support::MSGUSE(level);
}

// Only prints: the caller still has to set its status and return.
void Refusal(std::string_view first, std::string_view second) {
    Blank(0);
    support::MSGPUT(first);
    support::MSGADD(1, second);
    support::MSGUSE(1);
}

// Clears the saved choices and the live request together, so that neither is left to start an
// export on its own.
void ClearVtfExport() {
    VtfSavedChoices& vtf = TheApplicationState().vtfSaved;
    vtf.defined = false;
    std::fill_n(vtf.switches.begin(), 9, false);
    // The result kind, the wave direction and the sea state of the export.
    vtf.numbers[0] = vtf.numbers[1] = vtf.numbers[2] = 0;
    TheElementCheckSwitches().vtfRequested = false;
}

// Two cases are exclusive. With one direction, either sort of spreading gives the short warning;
// with several, only cosine spreading with a positive warningDirections reaches KBSPRW. So 8
// directions with only other spreading print nothing. The status is written in the second case
// alone, and KBRUND does not read it: a spreading warning does not fail a run.
void SpreadingWarnings(std::int32_t& status) {
    const RunEnvironment& env = TheRunEnvironment();
    const std::int32_t directions = env.dimensions[kEnvDirections];
    if (directions == 1 && (env.cosineUsed || env.otherSpreadingUsed)) {
        support::MSGPUT(" ");
        support::MSGPUT("WARNING! Wave spreading is used but only");
        support::MSGADD(1, "ONE wave direction is available.");
        support::MSGPUT("Apply results with care!");
        support::MSGUSE(0);
    } else if (directions > 1 && env.cosineUsed && env.warningDirections > 0) {
        KBSPRW(directions, env.dimensions[kEnvRunDirections], env.assignedDirections, env.cosineDirections,
               env.warningDirections, env.equalSpacing, status);
    }
}

// The name of the element selection of the run: its set, or ALL.
std::string SelectionName() {
    // A selection of zero or less has no set record to read, so it is reported as ALL, and so is a
    // set whose name reads as blank.
    const std::int32_t set = db::MEMSEL().selection;
    if (set <= 0) return "ALL";
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("SET.NAM", table);
    std::string name(8, ' ');
    std::int32_t len = 8;
    if (table > 0 && nam > 0) db::DSCHR1(db::JGET, table, set, nam, name, len);
    const std::string_view shown = support::TrimBlank(name);
    return shown.empty() ? "ALL" : std::string(shown);
}

// The elements of the model's superelement (records of MEM).
std::int32_t ModelElements() {
    // Returns 0 when the MEM table or its name field cannot be found, so the coverage then shows
    // no model elements.
    std::int32_t table = 0, records = 0;
    if (db::LookUpFieldId("MEM.NAM", table) <= 0 || table <= 0) return 0;
    db::DSNREC(table, records);
    return records;
}

}  // namespace

// The caller tells three cases apart: -1 or zero records means that no hotspots are present, while
// 0 with records means that hotspots exist but none is active.
std::int32_t ActiveHotspots(std::int32_t& records) {
    records = 0;
    std::int32_t table = 0;
    const std::int32_t sta = db::LookUpFieldId("HOT.STA", table);
    if (table <= 0 || sta <= 0) return -1;
    db::DSNREC(table, records);
    std::int32_t active = 0;
    // JNOADR serves as both the start and the end mark: the first step from it gives the first
    // record, and getting it back ends the walk.
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        // A fresh blank buffer for each record keeps text of the previous record out of the
        // comparison.
        std::string status(15, ' ');
        std::int32_t len = 15;
        db::DSCHR1(db::JGET, table, record, sta, status, len);
        if (support::TrimBlank(status) == "ACTIVE") ++active;
    }
    return active;
}

// Duplicates collapse because the loop runs over the kinds, not the names. For example PDJO1,
// PDPM2 and PDJO3 give Pierson Moskowitz, then Jonswap, then four blank entries.
std::array<std::string, 6> RunSpectrumKinds(std::span<const std::string> names) {
    std::array<std::string, 6> kinds;
    kinds.fill(std::string(20, ' '));
    std::size_t at = 0;
    for (const SpectrumKind& kind : kSpectrumKinds) {
        // A name shorter than four characters yields a shorter piece, which cannot equal a code.
        const bool used = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return std::string_view(name).substr(0, 4) == kind.code;
        });
        if (used) kinds[at++] = support::PadBlank(kind.name, 20);
    }
    return kinds;
}

std::string_view CheckPointLocationText(std::string_view checkPoints) {
    const std::string_view kind = support::TrimBlank(checkPoints);
    for (const LocationText& l : kLocations)
        if (l.kind == kind) return l.text;
    return {};
}

std::string_view ElementTypeLabel(std::int32_t type) {
    for (const TypeLabel& t : kTypeLabels)
        if (t.type == type) return t.label;
    return {};
}

// Failures of the preparing stages become kCheckFailed, whereas the status of the check driver is
// passed on unchanged, which is how a stop midway stays distinct from a failure.
void KBRUND(std::int32_t& status) {
    status = 0;
    RunState& rs = TheRunState();
    RunRecordFields run;
    // The widths used for these texts equal the field widths with which KBRUNR writes them, so
    // nothing is cut on the way to the record.
    run.name = Setting("RUN NAME", 8);
    run.description = Setting("RUN TEXT", 72);
    run.minimumUsage = RealSetting("THRESHOLD");
    run.type = Setting("CHECK TYPE", 16);
    run.code = Setting("FATIGUE CHECK", 20);
    run.checkPosition = Setting("FATIGUE CHECK POINTS", 15);
    run.referenceSystem = Setting("COORD REF SYSTEM", 72);
    run.designLife = RealSetting("FATIGUE LIFE");
    const float criterion = RealSetting("DAMAGE FAILURE CRITERION");
    // A negative criterion stands for the default: -1 gives 1.0, while 0.5 and also 0 are kept as
    // they are.
    run.failLevel = criterion < 0.0f ? 1.0f : criterion;
    rs.RunFailLevel = run.failLevel;
    const std::string_view method = support::TrimBlank(run.code);
    const bool stochastic = method == "STOCHASTIC", timeHistory = method == "TIME HISTORY";
    const bool hotspots = support::TrimBlank(run.checkPosition) == "HOTSPOTS";
    StartRunCoverage();

    // Only the spectral and the time-domain methods are run here.
    if (!stochastic && !timeHistory) {
        support::MSGPUT("Cannot perform fatigue analysis by Kalbro");
        support::MSGADD(1, "since fatigue check type has been set to");
        support::MSGADD(1, run.code);
        support::MSGUSE(2);
        status = kCheckFailed;
        return;
    }

    // The element selection of the run.
    run.loadset = std::string(16, ' ');
    Blank(0);
    std::int32_t st = 0;
    // Hotspot runs skip the element selection here and the test for selected elements further
    // down; their own counts are tested in the heading part.
    if (!hotspots) {
        db::GSMEND();
        TheCheckServices().KBSELR(" ", st);
        TheRunCoverage().selection = SelectionName();
    }

    // The sea environment, or the time instants of a time-history run.
    run.method = std::string(20, ' ');
    run.spectra.fill(std::string(20, ' '));
    if (stochastic) {
        std::int32_t rainflow = 0;
        db::DAGEIC("RAINFLOW OPTION", rainflow);
        run.method = support::PadBlank(rainflow != 0 ? "Rainflow counting" : "Spectral moments", 20);
        st = 0;
        // Must succeed before the spectrum names are read from the run environment a few lines
        // below.
        KBGENV("PUT", false, st);
        if (st != 0) {
            status = kCheckFailed;
            return;
        }
        run.spectra = RunSpectrumKinds(TheRunEnvironment().spectrumNames);
    } else {
        // Only the status matters here; the two counts are dropped. The method and the spectra of
        // a time-history run stay blank.
        std::int32_t directions = 0, steps = 0;
        st = 0;
        FTGTIM(directions, steps, st);
        if (st != 0) {
            status = kCheckFailed;
            return;
        }
    }

    // The run record with its members.
    st = 0;
    // Comes after the environment because the method and the spectra are written into the record.
    // It sets RunRecordAddress and, for elements, the kind counts that the heading sums. It also
    // fails when the weld normal line sector rule refuses the run.
    KBRUNR("PUT", run, st);
    if (st != 0) {
        status = kCheckFailed;
        return;
    }

    // Elements to check.
    std::int32_t selected = 0;
    // Read after KBRUNR, because grouping the members rewrites this setting with the number of
    // elements it found.
    db::DAGEIC("ELEMENTS SO FAR", selected);
    if (!hotspots && selected == 0) {
        Refusal("Cannot Execute Element Fatigue Check. No", "Elements have been selected !!!");
        status = kCheckFailed;
        return;
    }

    // Room for the part results. Without a forecast the room is watched from the first object.
    rs.RunObjectCapacity = 1;
    if (!timeHistory && rs.SaveResultsFlag) {
        st = 0;
        KBCAPA("pre", st);
        if (st != 0) {
            status = kCheckFailed;
            return;
        }
    }

    // The heading of the run.
    if (stochastic) {
        st = 0;
        SpreadingWarnings(st);
    }
    support::MSGPUT("The type of fatigue check you selected is.......:");
    support::MSGADD(1, run.code);
    support::MSGUSE(0);
    if (timeHistory) {
        support::MSGPUT(" ");
        for (const auto& line : kTimeDomainWarning) {
            support::MSGPUT(line[0]);
            for (std::size_t k = 1; k < 3; ++k)
                if (!line[k].empty()) support::MSGADD(1, line[k]);
        }
        support::MSGPUT(" ");
        support::MSGUSE(0);
    }

    // Gathered now and printed right before the check, so a refused hotspot run prints no count.
    std::vector<std::string> lines;
    if (hotspots) {
        // Hotspots. A hotspot run writes no VTF file: the export request and its
        // selections are used up, so that a later element run does not write the file of a
        // definition given before this run.
        ClearVtfExport();
        support::MSGPUT("The fatigue check is performed for selected");
        support::MSGADD(0, ".....:");
        support::MSGADD(1, run.checkPosition);
        support::MSGUSE(0);
        std::int32_t records = 0;
        const std::int32_t active = ActiveHotspots(records);
        if (active < 0 || records == 0) {
            Refusal("Cannot Execute Hotspot Fatigue Check.", "No Hotpots are present!!!");
            status = kCheckFailed;
            return;
        }
        // Kept eight characters wide, like the record field; other code recognises a hotspot run
        // by the prefix HOTSPOT.
        rs.CheckKind = "HOTSPOT ";
        if (active == 0) {
            Refusal("Cannot Execute Hotspot Fatigue Check.", "No Hotpots are active!!!");
            status = kCheckFailed;
            return;
        }
        lines.push_back("The number of hotspots to be checked is.........: " + std::to_string(active));
    } else {
        // Elements.
        support::MSGPUT("The fatigue check is carried out for selected");
        support::MSGADD(0, "...:");
        support::MSGADD(1, "ELEMENTS");
        support::MSGPUT("The Fatigue check points are located at");
        const std::string_view location = CheckPointLocationText(run.checkPosition);
        if (!location.empty()) support::MSGADD(1, location);
        support::MSGUSE(0);
        rs.CheckKind = "ELEMENT ";
        // Elements of a type without a kind are not in these counts, so the sum can be lower than
        // the number selected. With counts 120 and 30 the sum is 150, and the setting is rewritten
        // only if it held another number.
        std::int32_t sum = 0;
        for (std::int32_t k = 0; k < rs.ElementKindCount; ++k) sum += rs.KindCounts[static_cast<std::size_t>(k)];
        if (sum != selected) db::DACHIC("ELEMENTS SO FAR", sum);
        lines.push_back("The number of elements to be checked is.........: " + std::to_string(sum));
        RunCoverage& coverage = TheRunCoverage();
        coverage.checkedElements = sum;
        coverage.modelElements = ModelElements();
        if (db::DAEXIS("TC", "SUPERELEMENT"))
            coverage.superelement = support::TrimBlank(Setting("SUPERELEMENT", db::kSettingTextLength));
        // Types and counts are parallel arrays packed from index 0, so only the first
        // ElementKindCount entries are meaningful.
        for (std::int32_t k = 0; k < rs.ElementKindCount; ++k) {
            const std::size_t at = static_cast<std::size_t>(k);
            lines.push_back(std::string(ElementTypeLabel(rs.KindTypes[at])) + " " + std::to_string(rs.KindCounts[at]));
        }
    }

    // The check.
    for (const std::string& line : lines) support::MSGPUT(line);
    support::MSGUSE(0);
    support::MSGPUT(" ");
    support::MSGPUT("Performing fatigue check........................:");
    support::MSGADD(1, "Please Wait");
    support::MSGUSE(0);
    rs.ProgressKind = "ANA";
    // Counter, capacity watch and progress start afresh here, ahead of the driver that works with
    // them.
    rs.ElementCounter = 0;
    CapacityRunStart();
    ProgressLoopStart();
    std::int32_t driver = 0;
    if (hotspots)
        TheCheckServices().SHLFRAH(driver);
    else
        TheCheckServices().KBFATC(driver);

    // The run state with the run; a write of the model file that failed in it fails the run.
    st = 0;
    // The failure count is compared before and after the save, so a failed write counts even when
    // KBRESV reports none.
    const std::int32_t writeFailures = db::WriteFailureCount();
    KBRESV("PUT", rs.RunRecordAddress, st);
    if (db::WriteFailureCount() != writeFailures) st = kCheckFailed;
    // The driver's status has priority: driver 2 with a failed save still gives 2, while driver 0
    // with a failed save gives kCheckFailed.
    status = driver != 0 ? driver : (st != 0 ? kCheckFailed : 0);
}

}  // namespace kalbro::fatigue
