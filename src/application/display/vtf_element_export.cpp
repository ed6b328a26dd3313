/*
 * Writes element fatigue results as value lines of a visualisation file, along two paths. KBVTFF
 * with a mode other than 1 or 3 writes the model, then the values from a run's saved records, then
 * closes the file. During a run, VtfRunFile opens the file with mode 1, VtfRunPosition and
 * VtfRunElement add each element as it is checked, and mode 3 closes it. Both paths take their
 * choices from the shared export state and pass the current element through the run state, so
 * those fields must be set before the reading and writing calls.
 */
#include "application/display/vtf_element_export.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "application/display/vtf_export_choices.h"
#include "application/display/vtf_file.h"
#include "application/display/vtf_model.h"
#include "application/display/vtf_results.h"
#include "application/display/vtf_views.h"
#include "application/prints/long_term_print.h"
#include "application/prints/print_records.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/check_point_position_read.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/long_term/long_term_parameters.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/messages/element_types.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

// The buffer starts as blanks of the given length, and the callers trim the text where they
// compare or print it.
std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

// Only informs: KBVTFF returns with status 0 after it, so the caller carries on as if nothing had
// been asked for.
void HotspotRefusal() {
    support::MSGPUT(" ");
    support::MSGPUT("MESSAGE: Print of fatigue results in ViewTech");
    support::MSGADD(1, "File (VTF) format is requested. However,");
    support::MSGADD(1, "hotspot fatigue check results are NOT");
    support::MSGADD(1, "printed to the VTF file since they can not be");
    support::MSGADD(1, "displayed in Vyrent");
    support::MSGUSE(0);
}

// The run's saved shell-fatigue option, word 79 of the saved logicals of its record: stresses in
// the global system unless the word is 1 (off); off for a record that holds fewer words.
bool RunShellFatigue(std::int32_t address) {
    const prints::FieldRef irz = prints::Field("RUN.IRZ"), lrs = prints::Field("RUN.LRS");
    const std::vector<std::int32_t> sizes = prints::GetInts(irz, address, 4);
    // The third size is the number of saved logical words. It is tested first because word 79 is
    // read as index 78; the read itself is capped at 150 words.
    if (sizes.size() < 3 || sizes[2] < 79) return false;
    const std::vector<std::int32_t> words = prints::GetInts(lrs, address, std::min(sizes[2], 150));
    return words.size() >= 79 && words[78] != 1;
}

// Closes the result: the view(s) and the geometry block, then the units.
void CloseResult(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    // Two views are needed only for values per node on both sides. View 2 is then written with the
    // flag false and view 3 with true, so that the flag is set on the final call alone. In the
    // other cases one call with the flag true does it.
    const bool two = st.twoSides && st.perNode;
    std::int32_t ws = 0;
    if (st.resultBlock > 0) {
        KBVTFG(!two && st.perNode && st.checkSide == "TOP" ? 3 : 2, !two, ws);
        if (two && ws == 0) KBVTFG(3, true, ws);
    } else {
        // Without a result block there is no view to write, and the geometry block is written by
        // itself.
        VtfWriteGeometry(ws);
    }
    VtfCloseUnits(ws);
    // An error status from the caller is replaced only by another error, never reset to 0.
    if (ws != 0) status = ws;
}

// The value lines of the elements of the last element block from the run's usage-factor records:
// the first record of the run for each element (usage factor, cycles, thickness correction and
// K-factors of its governing position).
void SavedElementValues(std::int32_t& status) {
    namespace pr = prints;
    VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    const pr::FieldRef run = pr::Field("USE.RUN"), mem = pr::Field("USE.MEM"), rea = pr::Field("USE.REA"),
                       cyc = pr::Field("USE.CYC"), pos = pr::Field("USE.POS"), thc = pr::Field("USE.THC"),
                       scf = pr::Field("USE.SCF"), nam = pr::Field("MEM.NAM");
    std::map<std::string, std::int32_t> uses;
    // emplace ignores a name already in the map, which is what keeps the first created record when
    // an element has several in the same run.
    if (run.Known())
        for (const std::int32_t record : pr::CreationOrder(run.table))
            if (pr::GetInt(run, record) == rs.RunRecordAddress) uses.emplace(pr::GetText(mem, record, 8), record);
    // A print in progress brings its own fatigue life; otherwise the current setting replaces it.
    float life = st.printLife;
    if (!st.printInProgress) database::DAGERC("FATIGUE LIFE", life);
    // Goes through the members in the order in which they were written and writes a line for each,
    // with 0 for an element without a record. Skipping one would shift the later values onto the
    // wrong elements.
    for (const std::int32_t member : st.writtenMembers) {
        const auto found = uses.find(pr::GetText(nam, member, 8));
        float value = 0.0f;
        if (found != uses.end()) {
            const std::int32_t u = found->second;
            switch (st.parameterCode) {
                case 1:
                case 2:
                    value = pr::GetReal(rea, u);
                    break;
                case 3:
                    value = pr::GetReal(cyc, u);
                    break;
                case 7: {
                    const std::vector<float> t = pr::GetReals(thc, u, 10);
                    // The governing position counts from 1, so position 3 reads t[2]. The clamp
                    // keeps a number outside 1 to 10 within the record's ten factors, and a factor
                    // that is not there counts as 1, which means no correction.
                    const std::size_t p = static_cast<std::size_t>(std::clamp(pr::GetInt(pos, u), 1, 10) - 1);
                    value = p < t.size() ? t[p] : 1.0f;
                    break;
                }
                case 8:
                case 9:
                case 10: {
                    const std::vector<float> k = pr::GetReals(scf, u, 3);
                    // Codes 8, 9 and 10 select the first, second and third K-factor.
                    const std::size_t i = static_cast<std::size_t>(st.parameterCode - 8);
                    value = i < k.size() ? k[i] : 0.0f;
                    break;
                }
                default:
                    break;
            }
        }
        // The record already belongs to the governing position, so a single value is passed and
        // position 1 is named as the worst.
        const std::array<float, 1> values{value};
        KBVTFS(values, 1, life, st.upperLife, {}, {}, {}, status);
        if (status != 0) return;
    }
}

// The node-order row (1..10) of an element type among the run's element kinds; 0 when none.
std::int32_t SlotOfType(std::int32_t type) {
    const fatigue::RunState& rs = fatigue::TheRunState();
    // Kinds with a count of zero are passed over, so a type that the run has listed but not used
    // gives no row.
    for (std::size_t b = 0; b < rs.KindTypes.size(); ++b)
        if (rs.KindTypes[b] == type && rs.KindCounts[b] > 0) return rs.KindSlots[b];
    return 0;
}

// The per-node lines of one element (member record, node-order row) from the values v(1..q) of
// its check points: the points placed at their element nodes, spread to the element's nodes and
// written in the kind's node order. A member whose check points cannot be placed ends the
// export with a message and status -1.
void WriteNodeValues(std::int32_t member, std::int32_t slot, std::span<const float> v, float life,
                     std::int32_t& status) {
    const VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    // KBMCON gives the member's type and check positions, KBCPLY the face for the check kind and
    // side, KBCPOS the nodes of the points and ELNNOD the node count. VtfNodeValues then spreads
    // the point values over the nodes.
    std::int32_t positions = 0, type = 0;
    std::array<std::int32_t, 10> con{};
    fatigue::KBMCON(member, positions, type, con);
    const std::string kind = support::PadBlank(st.checkKind, 15);
    std::int32_t face = 0, elementPoints = 0, checkPoints = 0;
    std::array<std::int32_t, 8> list{};
    fatigue::KBCPLY(kind, type, face, st.checkSide, elementPoints, checkPoints, list);
    std::array<float, 3 * 64> coordinates{};
    std::array<std::int32_t, 64> nodes{};
    std::array<std::int32_t, 10> table{};
    // cs starts as an error, so a member without check positions, for which KBCPOS is not called,
    // ends in the message below.
    std::int32_t count = 0, cs = -1;
    // The key is blank-padded to 72 characters; the replacement text is exactly 21 long, so the
    // length does not change.
    if (positions > 0)
        fatigue::KBCPOS(con[0], kind, face, std::string(72, ' ').replace(0, 21, "CURRENT-SUPERELEMENT "), coordinates,
                        nodes, table, count, cs);
    std::int32_t n = 0, ns = 0;
    support::ELNNOD(type, n, ns);
    std::array<float, 20> first{}, second{};
    // The order of the tests matters: the row and the node count are proved usable before
    // VtfNodeValues runs. The limit of 20 nodes is the size of the two value arrays and of a
    // node-order row.
    if (cs != 0 || slot < 1 || slot > 10 || ns != 0 || n < 1 || n > 20 ||
        VtfNodeValues(type, kind, st.checkSide,
                      std::span<const std::int32_t>(table.data(), static_cast<std::size_t>(std::clamp(count, 0, 10))),
                      v, first, second) != 0) {
        support::MSGPUT("The check points of element " +
                        std::string(support::TrimBlank(prints::GetText(prints::Field("MEM.NAM"), member, 8))) +
                        " could not be placed at its nodes; the VTF file is not completed.");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    // Rows count from 1 and the array from 0. Of the 20 entries only the first n, the nodes of
    // this element type, are passed on.
    const std::array<std::int32_t, 20>& order = rs.KindNodeOrders[static_cast<std::size_t>(slot - 1)];
    KBVTFS({}, 1, life, st.upperLife, first, second,
           std::span<const std::int32_t>(order.data(), static_cast<std::size_t>(n)), status);
}

// Column p (from 0) of an array of one column per position; empty outside it.
std::span<const float> Column(fatigue::WorkArray array, std::int64_t p) {
    // The columns lie one after another, so with 12 rows column 2 covers elements 24 to 35. An
    // array not allocated or a column beyond its end gives an empty span, which the callers read
    // as no contributions.
    if (!fatigue::WorkArrayAllocated(array)) return {};
    const std::vector<float>& data = fatigue::RealWork(array);
    const std::int64_t rows = fatigue::WorkExtents(array)[0];
    const std::int64_t from = rows * p;
    if (rows <= 0 || from + rows > static_cast<std::int64_t>(data.size())) return {};
    return std::span<const float>(data).subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(rows));
}

// The value of check position p (from 0) of a point result from the element's saved part
// results: the accumulated damage or cycles the sum over the sea states, a part damage that of
// the selected wave direction or sea state.
float SavedPointValue(std::int64_t p) {
    const VtfExportState& st = TheVtfExportState();
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    const std::int32_t seas = std::max(env.dimensions[fatigue::kEnvSeaStates], 0);
    const std::int32_t directions = std::max(env.dimensions[fatigue::kEnvRunDirections], 0);
    // A column may be longer or shorter than the number of sea states. Taking the smaller length
    // drops unused rows and keeps first() within the span.
    const std::span<const float> damage =
        Column(fatigue::WorkArray::PartDamages, p)
            .first(std::min<std::size_t>(static_cast<std::size_t>(seas),
                                         Column(fatigue::WorkArray::PartDamages, p).size()));
    const std::span<const float> cycles =
        Column(fatigue::WorkArray::PartCycles, p)
            .first(std::min<std::size_t>(static_cast<std::size_t>(seas),
                                         Column(fatigue::WorkArray::PartCycles, p).size()));
    if (!st.partDamage) {
        // Summed in double because many small sea-state parts would lose digits in a float sum.
        double sum = 0.0;
        for (const float x : st.parameterCode == 3 ? cycles : damage) sum += x;
        return static_cast<float>(sum);
    }
    // The damage and cycles of each wave direction: the sums over its sea states.
    std::vector<float> directionDamage(static_cast<std::size_t>(directions), 0.0f);
    std::vector<float> directionCycles(directionDamage.size(), 0.0f);
    for (std::size_t s = 0; s < damage.size() && s < env.seaStateDirections.size(); ++s) {
        // Directions count from 1. A number of 0 or less becomes a huge index when made unsigned,
        // so the single test on the next line skips it as well as one that is too high.
        const std::size_t d = static_cast<std::size_t>(env.seaStateDirections[s] - 1);
        if (d >= directionDamage.size()) continue;
        directionDamage[d] += damage[s];
        if (s < cycles.size()) directionCycles[d] += cycles[s];
    }
    // The principal stress of each wave direction at the selected frequency.
    const std::vector<float> stress =
        st.parameterCode == 17 ? VtfDirectionStress(static_cast<std::int32_t>(p) + 1, st.selectedFrequency, directions)
                               : std::vector<float>{};
    // Both the sums per direction and the values per sea state are handed over; VtfPartValue picks
    // from them by the code and the selection flags. The stress list is filled for code 17 only.
    VtfPartSelection selection;
    selection.code = st.parameterCode;
    selection.perDirection = st.perDirection;
    selection.perSeaState = st.perSeaState;
    selection.oneStatisticsForAll = st.oneStatisticsForAll;
    selection.direction = st.selectedDirection;
    selection.seaState = st.selectedSeaState;
    return VtfPartValue(selection, directionDamage, directionCycles, damage, cycles, stress, 0.0f);
}

// The per-node value lines of the elements of the last element block from the run's saved part
// results (the run must have saved them).
void SavedPointValues(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    fatigue::RunState& rs = fatigue::TheRunState();
    float life = st.printLife;
    if (!st.printInProgress) database::DAGERC("FATIGUE LIFE", life);
    const prints::FieldRef nam = prints::Field("MEM.NAM");
    const std::string kind = support::PadBlank(st.checkKind, 15);
    for (std::size_t i = 0; i < st.writtenMembers.size() && status == 0; ++i) {
        const std::int32_t member = st.writtenMembers[i];
        std::int32_t positions = 0, type = 0;
        std::array<std::int32_t, 10> con{};
        fatigue::KBMCON(member, positions, type, con);
        std::int32_t face = 0, elementPoints = 0, checkPoints = 0;
        std::array<std::int32_t, 8> list{};
        fatigue::KBCPLY(kind, type, face, st.checkSide, elementPoints, checkPoints, list);
        const std::string name(support::TrimBlank(prints::GetText(nam, member, 8)));
        int ns = 0;
        // The allocation and read calls below are given no element, so the run state must name the
        // element and its point count first.
        rs.ObjectRecord = member;
        rs.ObjectNumber = support::TXREAI(name, ns);
        // At least one and at most eight, the size of the value array below.
        rs.CheckPointCount = std::clamp(checkPoints, 1, 8);
        std::int32_t as = 0;
        // Each step runs only if the one before succeeded, so the saved part results are not read
        // into arrays that could not be allocated.
        fatigue::KBALL2(as);
        if (as == 0) fatigue::KBALL4(as);
        if (as == 0) fatigue::KBDSPG("GET", as);
        if (as != 0) {
            support::MSGPUT("Print of results to vtf file for run " + std::string(support::TrimBlank(st.runName)) +
                            ": the part results of element " + name + " were not saved.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        std::array<float, 8> v{};
        for (std::int32_t p = 0; p < rs.CheckPointCount; ++p) v[static_cast<std::size_t>(p)] = SavedPointValue(p);
        // The row noted when the element was written is preferred; the search by type serves only
        // when the list of rows is shorter than the list of members.
        WriteNodeValues(member, st.writtenSlots.size() > i ? st.writtenSlots[i] : SlotOfType(type),
                        std::span<const float>(v.data(), static_cast<std::size_t>(rs.CheckPointCount)), life, status);
    }
}

// The long-term words of the current result: the state's choices and the run's options.
fatigue::VtfLongTermWords LongTermWords(const std::string& code, float life) {
    const VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    fatigue::VtfLongTermWords words;
    words.kind = st.parameterCode;
    // The two ways of giving the level exclude each other, so this flag is simply the opposite of
    // the probability input.
    words.returnPeriodLevel = !st.probabilityInput;
    words.exponent = st.probabilityExponent;
    words.returnPeriod = st.returnPeriod;
    words.direction = st.longTermDirection;
    words.probabilityWeibull = rs.ProbabilityFitWeibull;
    words.returnPeriodWeibull = rs.ReturnPeriodFitWeibull;
    words.staticYes = rs.LongTermStressStatic;
    words.component = code;
    words.levels = rs.LongTermExceedanceLevels;
    words.life = life;
    return words;
}

// The long-term lines of one element (member record, `checkPoints` positions at `face`) from
// the moments of the work arrays: the check's for slot 0 (Sp1), else stress component `slot` of
// the long-term records. Per element the value of the worst position, per node the positions'
// values spread.
void LongTermElementLines(std::int32_t member, std::int32_t checkPoints, std::int32_t face,
                          std::span<const std::int32_t> points, std::int32_t slot, float life, std::int32_t& status) {
    const VtfExportState& st = TheVtfExportState();
    fatigue::RunState& rs = fatigue::TheRunState();
    (void)member;
    LongTermElementTables t;
    // Slot 0 has no long-term record of its own. The index is raised to 1 only to stay in range,
    // and the flag, false for slot 0, selects the moments of the check instead.
    LongTermElementTablesFromWork(std::max(slot, 1), slot > 0, t);
    const std::string code = support::PadBlank(support::TrimBlank(st.stressComponent), 3);
    const fatigue::VtfLongTermWords words = LongTermWords(code, life);
    const fatigue::LongTermMoments moments{t.m0, t.m2, t.seaStates, t.reference, t.rows, t.statics};
    std::array<float, fatigue::kVtfBufferValues> usage{};
    // The usage factor of a position is the sum of its part damages over the column. checkPoints
    // must not exceed the length of usage; both callers limit it to 1 to 8.
    for (std::int32_t p = 0; p < checkPoints; ++p) {
        double sum = 0.0;
        for (const float x : Column(fatigue::WorkArray::PartDamages, p)) sum += x;
        usage[static_cast<std::size_t>(p)] = static_cast<float>(sum);
    }
    std::array<std::array<float, fatigue::kVtfBufferValues>, fatigue::kVtfLongTermArrays> arrays{};
    fatigue::VtfElementTables tables;
    // This is a view of the local usage array, not a copy, so the array has to stay alive until
    // KBLTVP has returned.
    tables.usageFactors = std::span<const float>(usage.data(), static_cast<std::size_t>(checkPoints));
    for (std::size_t a = 0; a < arrays.size(); ++a) tables.longTerm[a] = arrays[a];
    tables.rows = fatigue::kVtfBufferValues;
    const fatigue::VtfLongTermContext context{fatigue::TheRunEnvironment(), moments, words, tables};
    const std::array<float, 3> noFactors{};
    fatigue::KBLTVP(rs.ObjectNumber, checkPoints, face, 1, 1, points, life, {}, {}, noFactors, context, status);
}

// The long-term parameter of the current code for the elements of the last element block,
// from the run's saved moments.
void SavedLongTermValues(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    fatigue::RunState& rs = fatigue::TheRunState();
    const std::string component(support::TrimBlank(st.stressComponent));
    // Settled once before the loop, since component and run are the same for all elements. A
    // negative slot has already been reported.
    const std::int32_t slot = VtfLongTermSlot(component, support::TrimBlank(st.runName));
    if (slot < 0) {
        status = 1;
        return;
    }
    float life = st.printLife;
    if (!st.printInProgress) database::DAGERC("FATIGUE LIFE", life);
    const prints::FieldRef nam = prints::Field("MEM.NAM");
    const std::string kind = support::PadBlank(st.checkKind, 15);
    for (std::size_t i = 0; i < st.writtenMembers.size() && status == 0; ++i) {
        const std::int32_t member = st.writtenMembers[i];
        std::int32_t positions = 0, type = 0;
        std::array<std::int32_t, 10> con{};
        fatigue::KBMCON(member, positions, type, con);
        std::int32_t face = 0, elementPoints = 0, checkPoints = 0;
        std::array<std::int32_t, 8> list{};
        fatigue::KBCPLY(kind, type, face, st.checkSide, elementPoints, checkPoints, list);
        // Limited before use, because the count becomes both the length of the span over the
        // eight-entry point list and the number of positions in the run state.
        checkPoints = std::clamp(checkPoints, 1, 8);
        const std::string name(support::TrimBlank(prints::GetText(nam, member, 8)));
        int ns = 0;
        rs.ObjectRecord = member;
        rs.ObjectNumber = support::TXREAI(name, ns);
        rs.CheckPointCount = checkPoints;
        std::int32_t as = 0;
        fatigue::KBALL2(as);
        if (as == 0) fatigue::KBALL4(as);
        if (as == 0) fatigue::KBALL5(10, as);
        if (as == 0) fatigue::KBALL7(checkPoints, as);
        LongTermElementTables t;
        // The test of the allocation status comes first, so nothing is read after a failed
        // allocation. LongTermElementLines is not given this t; it forms its own tables from the
        // work arrays.
        if (as != 0 ||
            !ReadLongTermElementResults(st.runName, member, rs.ObjectNumber, std::max(slot, 1), slot > 0, t)) {
            status = 1;
            return;
        }
        LongTermElementLines(member, checkPoints, face,
                             std::span<const std::int32_t>(list.data(), static_cast<std::size_t>(checkPoints)), slot,
                             life, status);
    }
}

}  // namespace

// Returns -1 after reporting a refusal, 0 for "Sp1" taken from the moments of the check, or the
// number from 1 to 10 of the component among the run's long-term components. With components "Sxx"
// and "Sp1", "Sp1" gives 2, "Sxx" gives 1 and "Sxy" gives -1.
std::int32_t VtfLongTermSlot(std::string_view component, std::string_view runName) {
    const fatigue::RunState& rs = fatigue::TheRunState();
    if (!rs.LongTermProbabilityOption && !rs.LongTermReturnOption) {
        support::MSGPUT("Print long term response: Long term");
        support::MSGADD(1, "fatigue option is turned off for run");
        support::MSGADD(1, runName);
        support::MSGADD(1, ". Results can not be printed.");
        support::MSGUSE(2);
        return -1;
    }
    std::int32_t slot = 0;
    // The names count only when the response option is on. The loop does not stop at a match, so
    // of two equal names the later one wins.
    if (rs.LongTermSettings[fatigue::kLongTermResponseOption] == 1)
        for (std::int32_t k = 0; k < std::clamp(rs.LongTermComponentCount, 0, 10); ++k)
            if (support::TrimBlank(rs.ComponentNames[static_cast<std::size_t>(k)]) == component) slot = k + 1;
    // "Sp1" is exempt because slot 0 is a valid answer for it; any other component needs its own
    // long-term record.
    if (slot == 0 && component != "Sp1") {
        support::MSGPUT("Print long term response: Long term");
        support::MSGADD(1, "fatigue has not been calculated");
        support::MSGADD(1, "for stress component");
        support::MSGADD(1, component);
        support::MSGADD(1, "in run");
        support::MSGADD(1, runName);
        support::MSGADD(1, ". Results can not be printed.");
        support::MSGUSE(2);
        return -1;
    }
    return slot;
}

// Writes one element from a filled value buffer: per element the values with the worst position,
// raised to at least 1, otherwise the values spread to the nodes. The element comes from the run
// state's ObjectRecord, not from the argument, so that must still be the element the buffer was
// filled for.
void VtfLongTermBlock(std::int32_t element, std::int32_t positions, std::int32_t face, float life,
                      const fatigue::VtfValueBuffer& buffer, std::int32_t& status) {
    (void)element;
    (void)face;
    status = 0;
    const VtfExportState& st = TheVtfExportState();
    const std::size_t n = static_cast<std::size_t>(std::clamp(positions, 0, fatigue::kVtfBufferValues));
    const std::span<const float> values(buffer.values.data(), n);
    if (st.perElement) {
        KBVTFS(values, std::max(buffer.worst, 1), life, st.upperLife, {}, {}, {}, status);
        return;
    }
    std::int32_t count = 0, type = 0;
    std::array<std::int32_t, 10> con{};
    const std::int32_t member = fatigue::TheRunState().ObjectRecord;
    fatigue::KBMCON(member, count, type, con);
    WriteNodeValues(member, SlotOfType(type), values, life, status);
}

// Mode 1 writes the model and leaves the file open for a run, mode 3 only closes, and other modes
// write model and values and close in one call.
void KBVTFF(std::int32_t counter, std::int32_t mode, std::int32_t resultIndex, std::int32_t parameterPosition,
            bool lastCall, std::int32_t& status) {
    (void)counter;
    (void)resultIndex;
    (void)parameterPosition;
    status = 0;
    VtfExportState& st = TheVtfExportState();
    // The closing call must not clear these numbers: CloseResult decides by the result block
    // whether there are views to write.
    if (st.exportOn && st.newFile && mode != 3) st.elementBlock = st.resultBlock = st.geometryCount = 0;
    const std::string runName(support::TrimBlank(st.printInProgress ? st.printRun : Setting("RUN NAME", 8)));
    st.runName = support::PadBlank(runName, 16);
    const std::string kind = st.printInProgress ? st.printKind : Setting("FATIGUE CHECK POINTS", 15);
    if (support::TrimBlank(kind) == "HOTSPOTS") {
        HotspotRefusal();
        return;
    }
    if (mode != 3 && st.exportOn) {
        // The long-term lines of the comment block come from the run's long-term options.
        const fatigue::RunState& rs = fatigue::TheRunState();
        st.longTermAvailable = st.longTerm && (rs.LongTermProbabilityOption || rs.LongTermReturnOption);
        st.globalSystem = RunShellFatigue(rs.RunRecordAddress);
        if (st.longTerm) {
            // The fit named in the file has to be that of the level in use, by probability or by
            // return period.
            st.weibullFit = st.probabilityInput ? rs.ProbabilityFitWeibull : rs.ReturnPeriodFitWeibull;
            st.scfApplied = rs.LongTermWithScf;
            st.staticIncluded = rs.LongTermStressStatic;
        }
        KBVTFM(kind, status);
        st.headerPending = true;
        if (status != 0) {
            // The close gets its own status so that the error which led here reaches the caller.
            std::int32_t cs = 0;
            VtfCloseUnits(cs);
            return;
        }
        // The units stay open on purpose: the values follow element by element through
        // VtfRunElement, and the call with mode 3 closes them.
        if (mode == 1) return;
        // Values per element are in the usage-factor records. Values per node need the saved part
        // results of every check point, and long-term values need the saved moments.
        if (!st.longTerm && (st.perElement || !st.perNode)) {
            SavedElementValues(status);
        } else {
            // The part results are read in the run's sea environment.
            std::int32_t es = 0;
            if (st.printInProgress) fatigue::KBGENV("GET", false, es);
            if (st.longTerm)
                SavedLongTermValues(status);
            else
                SavedPointValues(status);
        }
        if (status != 0) {
            std::int32_t cs = 0;
            VtfCloseUnits(cs);
            return;
        }
    }
    // The close of a result whose file could not be opened has nothing to close.
    if (st.exportOn && support::UnitIsConnected(st.vtfUnit)) CloseResult(status);
    if (status != 0) return;
    // Reached only with status 0, so the completion message never follows a failed close.
    if (lastCall) {
        support::MSGPUT("Print of fatigue results to VTF file for run " + runName + " completed");
        support::MSGUSE(0);
    }
}

namespace {
// The run's VTF file was refused at its first call: the closing call writes nothing either.
bool& RunFileRefused() {
    // Set by an opening call of VtfRunFile and read by the closing one; the next call that gets
    // past the test clears it.
    static bool refused = false;
    return refused;
}
// The run state's chosen stress component before a run that computes the long-term component
// of its VTF file element by element.
std::string& ComponentBeforeRun() {
    static std::string component;
    return component;
}
}  // namespace

void VtfRunFile(std::int32_t mode, std::int32_t& status) {
    status = 0;
    // The choices of the Define, also when it was made before the model was opened again.
    VtfChoicesRestore();
    const VtfExportState& st = TheVtfExportState();
    // Returning here also skips restoring the chosen component, which is right because the refused
    // opening call returned before changing it.
    if (mode == 3 && RunFileRefused()) return;
    RunFileRefused() = false;
    if (mode != 3) fatigue::TheRunState().VtfOnlyFlag = false;
    // Before anything is written: the run computes every long-term component chosen.
    if (st.exportOn && st.longTerm) {
        const std::string runName(support::TrimBlank(Setting("RUN NAME", 8)));
        // An empty list means that just the single chosen component is wanted.
        const std::vector<std::string> components =
            st.longTermComponents.empty() ? std::vector<std::string>{st.stressComponent} : st.longTermComponents;
        for (const std::string& component : components) {
            // All components are tested before KBVTFF opens anything, so one that is not available
            // refuses the run without leaving a started file.
            if (VtfLongTermSlot(component, runName) < 0) {
                RunFileRefused() = true;
                status = 1;
                return;
            }
        }
    }
    // A run that saves no part results computes the chosen component alone, for the file.
    fatigue::RunState& rs = fatigue::TheRunState();
    if (mode == 1 && st.exportOn && st.longTerm) {
        // Saved before it is overwritten on the next line. The closing call puts it back, so a
        // long-term export needs mode 1 before mode 3.
        ComponentBeforeRun() = rs.ChosenComponent;
        rs.ChosenComponent = support::PadBlank(support::TrimBlank(st.stressComponent), 3);
        rs.VtfOnlyFlag = true;
    }
    // The last argument asks for the completion message, which the opening call must not give
    // since the values are still to come.
    KBVTFF(1, mode, 1, 1, mode != 1, status);
    // Done whatever status KBVTFF gave, so a failed close does not leave the run state with the
    // component of the export.
    if (mode == 3 && st.exportOn && st.longTerm) {
        rs.ChosenComponent = ComponentBeforeRun();
        rs.VtfOnlyFlag = false;
    }
}

namespace {
// The part-damage values of the positions of the element being checked, set position by
// position through VtfRunPosition.
std::array<float, 12>& RunPartValues() {
    static std::array<float, 12> values{};
    return values;
}
}  // namespace

// Has KBVTFR put the part value of one position into the shared array. It must be called for the
// positions of an element before VtfRunElement, which uses the values and then clears them.
void VtfRunPosition(std::int32_t position, std::int32_t vtfStatus) {
    (void)vtfStatus;
    KBVTFR(position, RunPartValues());
}

void VtfRunElement(std::int32_t positions, std::int32_t layout, std::span<const std::int32_t> points, float life,
                   std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& status) {
    status = 0;
    const VtfExportState& st = TheVtfExportState();
    // With the export off or the file not open this is a silent no-op with status 0, so the check
    // can call it for each element regardless.
    if (!st.exportOn || !support::UnitIsConnected(st.vtfUnit)) return;
    const std::size_t n = static_cast<std::size_t>(std::max(positions, 0));
    // Long-term parameters from the moments the check has just formed for the element.
    if (st.longTerm) {
        const std::int32_t slot =
            VtfLongTermSlot(support::TrimBlank(st.stressComponent), support::TrimBlank(st.runName));
        if (slot < 0) {
            status = 1;
            return;
        }
        // The span of points may be shorter than the position count, so the smaller length is
        // taken to keep first() within it.
        const std::int32_t q = std::clamp(positions, 1, 8);
        LongTermElementLines(fatigue::TheRunState().ObjectRecord, q, layout,
                             points.first(std::min(points.size(), static_cast<std::size_t>(q))), slot, life, status);
        return;
    }
    if (st.perNode && !st.perElement) {
        std::array<float, 12> values{};
        const std::size_t q = std::min(n, values.size());
        const std::span<const float> damage = fatigue::RealWork(fatigue::WorkArray::PointDamage);
        const std::span<const float> cycles = fatigue::RealWork(fatigue::WorkArray::PointCycles);
        for (std::size_t i = 0; i < q; ++i) {
            // Part damages were collected position by position beforehand; cycles and total
            // damages are still in the work arrays of the check. A position beyond the end of
            // those arrays gets 0.
            if (st.partDamage)
                values[i] = RunPartValues()[i];
            else if (st.parameterCode == 3)
                values[i] = i < cycles.size() ? cycles[i] : 0.0f;
            else
                values[i] = i < damage.size() ? damage[i] : 0.0f;
        }
        // Cleared for the next element, so that a position not set for it reads 0 and not the
        // value of this element.
        RunPartValues().fill(0.0f);
        std::int32_t count = 0, type = 0;
        std::array<std::int32_t, 10> con{};
        const std::int32_t member = fatigue::TheRunState().ObjectRecord;
        fatigue::KBMCON(member, count, type, con);
        WriteNodeValues(member, SlotOfType(type), std::span<const float>(values.data(), q), life, status);
        return;
    }
    if (!st.perElement) return;
    // The list is made long enough to hold the worst position even if that lies beyond the
    // position count: with 4 positions and worst 6 it has 6 values, and the last two stay 0.
    const std::int32_t worst = std::max(fatigue::TheElementCheckSwitches().worstPosition, 1);
    std::vector<float> values(std::max<std::size_t>(n, static_cast<std::size_t>(worst)), 0.0f);
    auto copy = [&](std::span<const float> from) {
        for (std::size_t i = 0; i < n && i < from.size(); ++i) values[i] = from[i];
    };
    switch (st.parameterCode) {
        case 1:
        case 2:
            copy(fatigue::RealWork(fatigue::WorkArray::PointDamage));
            break;
        case 3:
            copy(fatigue::RealWork(fatigue::WorkArray::PointCycles));
            break;
        case 7:
            copy(thicknessFactors);
            break;
        case 8:
        case 9:
        case 10:
            // The K-factor does not vary with position, so each position gets it and the choice of
            // the worst one makes no difference.
            std::fill(values.begin(), values.end(), kFactors[static_cast<std::size_t>(st.parameterCode - 8)]);
            break;
        default:
            break;
    }
    KBVTFS(values, worst, life, st.upperLife, {}, {}, {}, status);
}

}  // namespace kalbro::application
