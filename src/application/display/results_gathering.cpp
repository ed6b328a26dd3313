/*
 * Holds two separate services for the result display. KBMEXT walks the node records of the results
 * file, keeps the model's box, thicknesses and material keys in one shared ModelExtent, and
 * derives a cubic window from the box. KBPCCR finds a run by name, checks that there is something
 * to show, and passes the run's records of the USE table one after another to KBRDSP, which does
 * the drawing. Neither uses the other's data.
 */
#include "application/display/results_gathering.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/display/results_on_model.h"
#include "application/prints/print_records.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "graphics/drawing/drawing.h"
#include "fatigue/results/record_lookup.h"
#include "interface_file/record_read.h"
#include "interface_file/status_codes.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

namespace vq = interface_file;

constexpr int kRecordWords = 500;

// One extent lives as long as the program. TheModelExtent hands out a reference to it, so a later
// KBMEXT changes the values a caller is still holding.
ModelExtent& Extent() {
    static ModelExtent extent;
    return extent;
}

// An empty record or an absent pointer table means that there is no such data, which the node scan
// passes over; other non-zero statuses are real read failures.
bool Missing(int status) { return status == vq::kRecordEmpty || status == vq::kNoPointerTable; }

// The distinct thicknesses of the GELTH records.
void ScanThicknesses(ModelExtent& e) {
    e.thicknesses.clear();
    int count = 0, references = 0, st = 0;
    std::array<int, 3> highest{};
    vq::GNRC73("GELMNT1", count, highest, references, st);
    std::array<int, 3> thicknessHighest{};
    int thicknessCount = 0;
    vq::GNRC73("GELTH", thicknessCount, thicknessHighest, references, st);
    // A failed query leaves no list to read: the count is that of the list, none.
    if (st != 0) return;
    std::vector<float> buffer(kRecordWords, 0.0f);
    // Keys may have gaps, so the walk goes to the highest key and skips what cannot be read or has
    // fewer than three words.
    for (int key = 1; key <= thicknessHighest[0]; ++key) {
        const std::array<int, 1> keys = {key};
        int words = 0, rs = 0;
        vq::GRES73("GELTH", words, keys, 1, buffer, kRecordWords, rs);
        if (rs != 0 || words < 3) continue;
        const float t = buffer[2];
        // Thicknesses are compared exactly and kept in the order first met: 10, 12, 10 gives the
        // list 10, 12.
        if (std::find(e.thicknesses.begin(), e.thicknesses.end(), t) == e.thicknesses.end()) e.thicknesses.push_back(t);
    }
}

}  // namespace

const ModelExtent& TheModelExtent() { return Extent(); }

void KBMEXT(std::span<float, 6> window, std::int32_t& status) {
    status = 0;
    ModelExtent& e = Extent();
    // The box starts inside out, so the first node sets both the low and the high of each axis. It
    // must be reset here because the extent survives from the scan before.
    e.box = {1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
    e.nodes = 0;
    ScanThicknesses(e);
    int references = 0, st = 0;
    vq::GNRC73("MISOSEL", e.materialRecords, e.materialKeys, references, st);
    e.materialCompanion = 10;
    int count = 0;
    std::array<int, 3> highest{};
    vq::GNRC73("GNODE", count, highest, references, st);
    // A file without a GNODE table is not a read failure: it goes on with no nodes and ends in
    // status 1 below.
    if (st != 0 && st != vq::kNoPointerTable) {
        status = st;
        return;
    }
    if (st == 0) {
        std::vector<float> buffer(kRecordWords, 0.0f);
        for (int node = 1; node <= highest[0]; ++node) {
            const std::array<int, 1> keys = {node};
            int words = 0, rs = 0;
            vq::GRES73("GCOORD", words, keys, 1, buffer, kRecordWords, rs);
            if (Missing(rs)) continue;
            if (rs != 0) {
                status = rs;
                return;
            }
            if (words < 5) continue;
            ++e.nodes;
            for (int i = 0; i < 3; ++i) {
                const float v = buffer[static_cast<std::size_t>(2 + i)];
                e.box[static_cast<std::size_t>(2 * i)] = std::min(e.box[static_cast<std::size_t>(2 * i)], v);
                e.box[static_cast<std::size_t>(2 * i + 1)] = std::max(e.box[static_cast<std::size_t>(2 * i + 1)], v);
            }
        }
    }
    if (e.nodes == 0) {
        support::MSGPUT("Error......................No nodes found");
        status = 1;
    } else {
        support::MSGPUT("Number of Nodes......... : $$$$$$");
        support::MSGIIN(e.nodes);
    }
    support::MSGUSE(0);
    e.dx = std::fabs(e.box[1] - e.box[0]);
    e.dy = std::fabs(e.box[3] - e.box[2]);
    e.dz = std::fabs(e.box[5] - e.box[4]);
    for (int i = 0; i < 3; ++i)
        e.centre[static_cast<std::size_t>(i)] =
            0.5f * (e.box[static_cast<std::size_t>(2 * i)] + e.box[static_cast<std::size_t>(2 * i + 1)]);
    e.diagonal = std::sqrt(e.dx * e.dx + e.dy * e.dy + e.dz * e.dz);
    // The half diagonal is laid off on both sides of the centre, so the model fits whichever way
    // it is turned. A box of 0 to 3, 0 to 4 and 0 to 12 has the diagonal 13 and the centre 1.5, 2,
    // 6, giving the window -5 to 8, -4.5 to 8.5 and -0.5 to 12.5. With status 1 the window comes
    // from the inside-out start box, so the status has to be tested first.
    for (int i = 0; i < 3; ++i) {
        window[static_cast<std::size_t>(2 * i)] = e.centre[static_cast<std::size_t>(i)] - 0.5f * e.diagonal;
        window[static_cast<std::size_t>(2 * i + 1)] = e.centre[static_cast<std::size_t>(i)] + 0.5f * e.diagonal;
    }
}

void KBPCCR(std::string_view runName, std::string_view, std::int32_t, std::int32_t positionCode,
            std::int32_t parameterCode, bool elementLabels, bool nodeLabels, std::int32_t, float lower,
            std::string_view rangeKind, float upper, std::span<const std::int32_t, 2> shape, std::int32_t& status) {
    status = 0;
    // The drawn elements can be picked later, unless they are drawn with the hidden display (the
    // two exclude each other; a pick is refused when it is asked).
    std::int32_t pick = 1;
    if (!graphics::drawing::HiddenDisplayOn()) graphics::drawing::DWSPCK("ON", pick);
    const bool picking = pick == 0;
    // The destructor calls DWBPCK on each way out of this function, the early returns included,
    // but not where picking was never switched on.
    struct PickData {
        bool on;
        ~PickData() {
            if (on) graphics::drawing::DWBPCK();
        }
    } pickData{picking};

    const prints::FieldRef runNam = prints::Field("RUN.NAM"), runMem = prints::Field("RUN.MEM"),
                           useRun = prints::Field("USE.RUN"), useFcp = prints::Field("USE.FCP"),
                           hotNme = prints::Field("HOT.NME");
    const std::int32_t hotspots = prints::RecordCount(hotNme);
    if (positionCode > 0 || parameterCode > 20) {
        support::MSGPUT("KBPCCR: Not implemented, values ignored.");
        support::MSGPUT("IPOS=$$$$$$, IVAL=$$$$$$");
        support::MSGIIN(positionCode);
        support::MSGIIN(parameterCode);
        support::MSGUSE(1);
    }
    // Run names are looked up right-justified in 8 characters, "RUN1" as four blanks and RUN1; the
    // messages use the trimmed form.
    const std::string name = support::RightJustified(support::TrimBlank(runName), 8);
    const std::string shown(support::TrimBlank(runName));
    const std::int32_t run = prints::FindKey(runNam, name);
    if (run <= 0) {
        support::MSGPUT("Run name $$$$$$$$ does not exist ");
        support::MSGITX(shown);
        support::MSGUSE(2);
        return;
    }
    const std::int32_t uses = prints::RecordCount(useRun);
    if (uses <= 0) {
        support::MSGPUT("Display of results for run");
        support::MSGADD(1, shown);
        support::MSGADD(0, ": Use table is empty, results can not be");
        support::MSGADD(1, "displayed");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    // A hotspot run lists its hotspots; an element run its members.
    const bool hotspotRun = support::TrimBlank(prints::GetText(prints::Field("RUN.FCP"), run, 15)) == "HOTSPOTS";
    const prints::FieldRef list = hotspotRun ? prints::Field("RUN.HOT") : runMem;
    std::int32_t elements = 0;
    fatigue::KBDYNL(list.table, run, list.field, elements);
    if (elements < 1) {
        support::MSGPUT("Display of results for run");
        support::MSGADD(1, shown);
        support::MSGADD(0, ": No elements in Run table");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    const prints::FieldRef useInt = prints::Field("USE.INT");
    if (useInt.Known()) database::DSSORT(useInt.table, useInt.field, database::JNONE, database::JSTOFF);
    const std::array<bool, 2> labelOptions = {elementLabels, false};
    std::int32_t counter = 0, steps = 0;
    bool complete = true;
    for (std::int32_t record : prints::CreationOrder(useRun.table)) {
        // The walk is bounded by the record count taken before it began. Records of other runs use
        // up a step but not a `counter`, so the run's first record arrives in KBRDSP as number 1,
        // the sign for it to forget what it kept from the display before.
        if (++steps > uses) break;
        if (prints::GetInt(useRun, record) != run) continue;
        if (support::TrimBlank(prints::GetText(useFcp, record, 15)) == "HOTSPOTS" && hotspots == 0) {
            support::MSGPUT("Display of hotspot results for run");
            support::MSGADD(1, shown);
            support::MSGADD(0, ": Hotspot table is empty, results can not be");
            support::MSGADD(1, "displayed");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        std::int32_t st = 0;
        // KBRDSP takes the upper limit before the lower one, the reverse of this function's own
        // parameters; both are floats, so the compiler would not notice a swap.
        KBRDSP(++counter, record, run, parameterCode, labelOptions, nodeLabels, false, true, rangeKind, upper, lower,
               shape[0], st);
        if (st != 0) {
            status = st;
            complete = false;
            break;
        }
    }
    // GSMEND is reached after a walk without failure, also when no record of the run was found in
    // it.
    if (complete) database::GSMEND();
}

}  // namespace kalbro::application
