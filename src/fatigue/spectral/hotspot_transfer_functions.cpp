/*
 * Fills the stress transfer tables of one check point by walking the processed directions and,
 * inside each, the frequencies. A pass finds the load case, reads the stresses, searches them for
 * the principal stress and stores its magnitude at (frequency, slot). The stresses of a selector 2
 * call stay in a static table, and a later selector 3 call combines them with its own to get the
 * values at the hotspot, so the two calls must come in that order. A failed read ends the walk
 * with status 1, and the entries stored before it stay in the tables.
 */
#include "fatigue/spectral/hotspot_transfer_functions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/element_transfer_functions.h"
#include "interface_file/status_codes.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// The stresses of the t/2 point per (frequency, slot), twelve values each, kept for the call of
// the 3t/2 point; the second table from the long-term stresses.
struct ReadOutVectors {
    std::int32_t frequencies = 0;
    std::vector<std::array<float, 12>> main;
    std::vector<std::array<float, 12>> long_term;
};

// One table for the whole program, so it outlives the call that fills it. A selector 2 call for
// another hotspot replaces its content, so the call pairs of two hotspots must not be interleaved.
ReadOutVectors& KeptReadOut() {
    static ReadOutVectors kept;
    return kept;
}

void ReadFailure(std::int32_t status) {
    std::array<char, 72> text{};
    text.fill(' ');
    interface_file::reported_status_text(status, text);
    support::MSGPUT("Error in KBSTOC");
    support::MSGPUT(std::string_view(text.data(), text.size()));
    support::MSGUSE(2);
}

// Copies the six values of record n, counted from 1: n = 3 starts at index 12 and needs at least
// 18 floats. A number below 1, or a record that does not fit whole, gives six zeros.
std::array<float, 6> Record(std::span<const float> records, std::int32_t n) {
    std::array<float, 6> out{};
    const std::size_t first = static_cast<std::size_t>(6 * std::max(n - 1, 0));
    if (n >= 1 && first + 6 <= records.size()) std::copy_n(records.begin() + static_cast<long>(first), 6, out.begin());
    return out;
}

struct Search {
    float magnitude = 0.0f;
    std::array<float, 3> principal{};
};

}  // namespace

void KBSTOC(const TransferContext& context, HotspotTransferCall& call, const HotspotTables& tables) {
    RunState& run = TheRunState();
    const float epsilon = numerics::RMCONS(4);
    call.status = 0;
    call.sectors = {};
    // What the weld normal line's searches found reaches the loop state at every return.
    struct SectorsOut {
        const TransferContext& context;
        const HotspotTransferCall& call;
        // Both members are references, so the value is taken at scope exit, after the last Note.
        ~SectorsOut() { context.loop.SectorMissedPoints = call.sectors.Missed(); }
    } sectors_out{context, call};
    const std::int32_t selector = run.HotspotSelector;
    const std::int32_t P = run.CheckPointCount;
    const bool long_term_pass = run.SaveResultsFlag && run.LongTermStressesOn;
    ReadOutVectors& kept = KeptReadOut();
    const std::size_t cells =
        static_cast<std::size_t>(std::max(context.frequencies, 0) * std::max(context.directions, 0));
    // Sized for all directions although skipped ones take no slot, so a slot number cannot pass
    // the end. Other selectors leave the table alone, which lets the 3t/2 call find what the t/2
    // call stored.
    if (selector == 2) {
        kept.frequencies = context.frequencies;
        kept.main.assign(cells, {});
        kept.long_term.assign(cells, {});
    }
    const std::array<float, 6> statics = Record(call.static_stresses, P);
    CheckPointRead read;
    std::int32_t wnl_flag = 0;
    float sector = 0.0f;
    std::vector<float> wnl_directions(static_cast<std::size_t>(3 * std::max(P, 1)), 0.0f);

    // Searches one stress vector with the weld normal line words as they stand at that moment. The
    // principal directions and index go straight into the call, so a later search can replace what
    // an earlier one left there.
    auto search = [&](std::span<const float> vector, std::int32_t parts_minus_1, std::span<const float, 3> direction) {
        Search out;
        float phase = 0.0f;
        std::int32_t st = 0;
        KBPRMX(wnl_flag, parts_minus_1, call.grid, sector, direction, vector, out.magnitude, out.principal,
               call.principal_directions, phase, call.principal_index, st);
        out.magnitude = std::max(out.magnitude, 0.0f);
        return out;
    };
    // Writes the long-term components of one stress vector; a component without a value leaves its
    // entry as it was. At a check point the component is the fourth index, while in the hotspot
    // table it takes the place of the point.
    auto store_components = [&](const TransferTable& table, std::int32_t f, std::int32_t s, std::int32_t n,
                                bool per_point, std::span<const float> vector, std::int32_t parts_minus_1,
                                const Search& found) {
        // The range is inclusive, so the default range 1 to 0 stores nothing.
        for (std::int32_t k = call.first_component; k <= call.last_component; ++k) {
            const std::size_t c = static_cast<std::size_t>(k - 1);
            const std::int32_t code = c < context.component_codes.size() ? context.component_codes[c] : 0;
            float value = 0.0f;
            if (!LongTermComponentValue(code, s, f, parts_minus_1, call.grid, run.StaticStressFlag, vector, statics,
                                        found.principal, value))
                continue;
            if (per_point)
                table.Put(f, s, n, k, value);
            else
                table.Put(f, s, k, 1, value);
        }
    };

    std::int32_t s = 0;
    for (std::int32_t d = 1; d <= context.directions; ++d) {
        const float probability = static_cast<std::size_t>(d - 1) < context.probabilities.size()
                                      ? context.probabilities[static_cast<std::size_t>(d - 1)]
                                      : 0.0f;
        if (!call.short_crested && probability < epsilon) continue;
        // Slots count only the directions kept: if direction 1 is skipped, direction 2 goes to
        // slot 1. With short-crested waves no direction is dropped and s equals d.
        ++s;
        for (std::int32_t f = 1; f <= context.frequencies; ++f) {
            // The case records are laid out over all directions, so this index uses d and not the
            // slot. With 20 frequencies, f = 5 and d = 3 give 4 + 40 = 44.
            const std::size_t at = static_cast<std::size_t>((f - 1) + context.frequencies * (d - 1));
            const std::int32_t record = at < context.case_records.size() ? context.case_records[at] : -1;
            std::int32_t case_kind = 0, complex_flag = 0, internal = 0, st = 0;
            std::array<char, 8> name{};
            KBRCAS(record, case_kind, complex_flag, internal, name, st);
            if (st != 0 || internal < 1) {
                ReadFailure(interface_file::kRecordEmpty);
                call.status = 1;
                return;
            }
            context.loop.CaseKind = case_kind;
            context.loop.CaseComplex = complex_flag;
            const std::int32_t parts_minus_1 = complex_flag == 1 ? 1 : 0;
            // The 1 is written back, so the caller sees the factor that was used.
            if (call.scaling == 0.0f) call.scaling = 1.0f;

            CheckPointReadCall rc;
            rc.element = call.element;
            rc.internal_case = internal;
            rc.parts_minus_1 = parts_minus_1;
            rc.first_case = s;
            rc.first_frequency = f;
            rc.kind = call.kind;
            rc.hotspot_record = call.hotspot_record;
            rc.selector = selector;
            rc.scf = call.scf;
            rc.factor = call.scaling;
            rc.long_term = {run.LongTermStressesOn, run.LongTermWithScf, run.LongTermGlobal};
            rc.long_term_pass = long_term_pass;
            if (ReadCheckPointStresses(read, rc, call.check_face) != 0) {
                // Only a record error has a text to print; other failures just return status 1.
                if (read.record_status != 0) ReadFailure(read.record_status);
                call.status = 1;
                return;
            }
            call.element_type = read.element_type;

            // Done once, after the first read has succeeded, because the cosines come from the
            // definition held in read. The flag, sector and directions then serve all later
            // passes.
            if (s == 1 && f == 1) {
                wnl_flag = 0;
                if (context.weld_normal_line) {
                    // Nine cosines per point, preset to the unit matrix, which a point without an
                    // entry of its own keeps.
                    std::vector<float> cosines(static_cast<std::size_t>(9 * std::max(P, 1)), 0.0f);
                    for (std::size_t q = 0; q < cosines.size(); q += 9)
                        cosines[q] = cosines[q + 4] = cosines[q + 8] = 1.0f;
                    for (std::size_t p = 0; p < read.definition.cosines.size() && 9 * p + 9 <= cosines.size(); ++p)
                        std::copy(read.definition.cosines[p].begin(), read.definition.cosines[p].end(),
                                  cosines.begin() + static_cast<long>(9 * p));
                    KBWNLR(P, call.kind, run.HotspotName, cosines, wnl_flag, sector, wnl_directions);
                }
            }

            context.loop.Position = P;
            std::int32_t point = P;
            std::array<float, 12> v{};
            CheckPointVector(read, false, call.kind, 0, 0, P, point, parts_minus_1, v);
            // Indexed by slot, unlike the case record: the 3t/2 call meets the same cell only if
            // it has the same frequency count and skips the same directions.
            const std::size_t cell = static_cast<std::size_t>((f - 1) + context.frequencies * (s - 1));
            if (selector == 2 && cell < kept.main.size()) kept.main[cell] = v;
            std::array<float, 3> direction{};
            if (wnl_flag == 1 && P >= 1 && 3 * static_cast<std::size_t>(P) <= wnl_directions.size())
                std::copy_n(wnl_directions.begin() + 3 * (P - 1), 3, direction.begin());
            const Search own = search(v, parts_minus_1, direction);
            tables.transfer.Put(f, s, P, 1, own.magnitude);
            // A case with two parts fills twelve words, six stresses for each part; a case with
            // one part uses the first six, and the watch is given no more than those.
            const std::size_t words = parts_minus_1 == 1 ? 12 : 6;
            if (wnl_flag == 1) call.sectors.Note(1, std::span(v).first(words), own.magnitude);

            std::array<float, 12> lv{};
            if (long_term_pass) {
                CheckPointVector(read, true, call.kind, 0, 0, P, point, parts_minus_1, lv);
                if (selector == 2 && cell < kept.long_term.size()) kept.long_term[cell] = lv;
                const Search found = search(lv, parts_minus_1, direction);
                store_components(tables.components, f, s, P, true, lv, parts_minus_1, found);
            }

            if (selector != 3) continue;
            const std::array<float, 12> vi = cell < kept.main.size() ? kept.main[cell] : std::array<float, 12>{};
            std::array<float, 12> h{};
            // The stress components are extrapolated first and the principal stress is searched
            // afterwards, so its direction need not be that of either read-out point.
            KBHCOO(call.hotspot_record, vi, v, h, st);
            const float extrapolated = search(h, parts_minus_1, direction).magnitude;
            tables.hotspot.Put(f, s, 1, 1, extrapolated);
            if (wnl_flag == 1) call.sectors.Note(2, std::span(h).first(words), extrapolated);
            if (long_term_pass) {
                const std::array<float, 12> li =
                    cell < kept.long_term.size() ? kept.long_term[cell] : std::array<float, 12>{};
                std::array<float, 12> lh{};
                KBHCOO(call.hotspot_record, li, lv, lh, st);
                const Search found = search(lh, parts_minus_1, direction);
                store_components(tables.hotspot_components, f, s, 1, false, lh, parts_minus_1, found);
            }
        }
    }
}

}  // namespace kalbro::fatigue
