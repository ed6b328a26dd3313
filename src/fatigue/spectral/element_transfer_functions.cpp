#include "fatigue/spectral/element_transfer_functions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/stress_record_gather.h"
#include "interface_file/status_codes.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

void ReadFailure(std::string_view routine, int32_t status) {
    std::array<char, 72> text{};
    text.fill(' ');
    interface_file::reported_status_text(status, text);
    support::MSGPUT(std::string("Error in ") + std::string(routine));
    support::MSGPUT(std::string_view(text.data(), text.size()));
    support::MSGUSE(2);
}

// The kinds whose element points are the stress points of the record as they are.
bool CopiedKind(std::string_view kind) {
    return support::SameText(kind, "STRS-PNT") || support::SameText(kind, "MID-PLAN") ||
           support::SameText(kind, "MEMBRANE");
}

// The element point check point n (from 1) of the call reads: its entry of the point list, or n.
int32_t PointOf(const ElementTransferCall& call, int32_t n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    return i < call.point_list.size() ? call.point_list[i] : n;
}

// The highest element point the check points of the call read.
int32_t HighestPointNeeded(const ElementTransferCall& call) {
    int32_t highest = 0;
    const bool mid_plane = call.family == 2 && !support::SameText(call.kind, "STRS-PNT");
    for (int32_t n = 1; n <= call.check_points; ++n) {
        const int32_t p = PointOf(call, n);
        highest = std::max(highest, mid_plane ? p + call.element_points / 2 : p);
    }
    return highest;
}

// A stress record that holds fewer points than the element's check points use would give the
// missing points no stress at all: the element is refused.
bool EnoughStressPoints(const ElementTransferCall& call, const CheckPointRead& read, int32_t parts, bool copied) {
    if (!copied) return true;
    const int32_t held = std::max(read.total_words - 5, 0) / (6 * parts);
    const int32_t needed = HighestPointNeeded(call);
    if (held >= needed) return true;
    support::MSGPUT("Stress record of element");
    support::MSGADD(1, support::TrimBlank(call.member_name));
    support::MSGADD(1, "holds");
    support::MSGAIN(1, held);
    support::MSGADD(1, "stress points; its check points need");
    support::MSGAIN(1, needed);
    support::MSGUSE(2);
    return false;
}

}  // namespace

bool LongTermComponentValue(std::int32_t code, std::int32_t slot, std::int32_t frequency, std::int32_t parts_minus_1,
                            const PhaseGrid& grid, bool static_flag, std::span<const float> vector,
                            std::span<const float, 6> static_stresses, std::span<const float, 3> principal,
                            float& value) {
    if (code < 1 || code > static_cast<std::int32_t>(kLongTermComponentCodes.size())) return false;
    const LongTermComponentCode& c = kLongTermComponentCodes[static_cast<std::size_t>(code - 1)];
    if (c.principal > 0) {
        value = principal[static_cast<std::size_t>(c.principal - 1)];
        return true;
    }
    float phase = 0.0f, static_value = 0.0f;
    int32_t status = 0;
    KBCMMX(slot, frequency, c.code, parts_minus_1, grid, static_flag, vector, static_stresses, value, phase,
           static_value, status);
    return true;
}

void ReadResultCases(std::span<const std::int32_t> records, ResultCaseTable& table) {
    if (table.cases.size() == records.size() &&
        std::ranges::equal(table.cases, records, {}, &ResultCaseWords::record, {}))
        return;
    table.cases.assign(records.size(), ResultCaseWords{});
    for (std::size_t k = 0; k < records.size(); ++k) {
        ResultCaseWords& c = table.cases[k];
        c.record = records[k];
        std::array<char, 8> name{};
        KBRCAS(c.record, c.kind, c.complex_flag, c.internal, name, c.status);
    }
}

namespace {

// The inputs of the last phase search that found a magnitude: the principal directions of the
// call are those of its phase, solved once when the loops end.
struct LastSearch {
    bool held = false;
    int32_t wnl_flag = 0;
    int32_t parts_minus_1 = 0;
    float sector = 0.0f;
    std::array<float, 3> direction{};
    std::array<float, 12> vector{};
};

// The phase search of a check point without the principal directions (and without the
// principal stresses unless asked for); keeps its inputs when it found a magnitude.
void SearchPhase(int32_t wnl_flag, int32_t parts_minus_1, const PhaseGrid& grid, float sector,
                 const std::array<float, 3>& direction, const std::array<float, 12>& vector, float& magnitude,
                 std::array<float, 3>* principal, float& phase, int32_t& index, int32_t& status, LastSearch& last) {
    if (principal != nullptr)
        KBPRMX(wnl_flag, parts_minus_1, grid, sector, direction, vector, magnitude, *principal, phase, index, status);
    else
        LargestPrincipalMagnitude(wnl_flag, parts_minus_1, grid, sector, direction, vector, magnitude, phase, index,
                                  status);
    if (!(magnitude >= 0.0f)) return;
    last.held = true;
    last.wnl_flag = wnl_flag;
    last.parts_minus_1 = parts_minus_1;
    last.sector = sector;
    last.direction = direction;
    last.vector = vector;
}

void TransferLoops(const TransferContext& context, ElementTransferCall& call, const TransferTable& transfer,
                   const TransferTable& components, const ResultCaseTable* cases, LastSearch& last);

// The complex stresses of the check points of the element's load cases, searched together: the
// vectors of every check point of the records read so far whose searches are plain (no weld
// normal line, no long-term pass), with the place of each in the transfer table.
struct PointBatch {
    std::vector<std::array<float, 12>> vectors;
    std::vector<float> magnitudes, phases;
    struct Place {
        int32_t f = 0, s = 0, n = 0;
    };
    std::vector<Place> places;
    std::size_t count = 0;
    // Room for one more vector (kept between the elements: it grows only).
    std::array<float, 12>& Next(int32_t f, int32_t s, int32_t n) {
        if (count == vectors.size()) {
            vectors.emplace_back();
            places.emplace_back();
        }
        places[count] = {f, s, n};
        return vectors[count++];
    }
};

// The phase searches of the batch's vectors, their magnitudes put in the table in the order of
// the vectors: the same numbers, in the same order, as a search a point after each read.
void SearchBatch(ElementTransferCall& call, PointBatch& batch, const TransferTable& transfer, float sector,
                 LastSearch& last) {
    if (batch.count == 0) return;
    if (batch.magnitudes.size() < batch.count) {
        batch.magnitudes.resize(batch.count);
        batch.phases.resize(batch.count);
    }
    LargestPrincipalMagnitudes(call.grid, std::span<const std::array<float, 12>>(batch.vectors.data(), batch.count),
                               std::span<float>(batch.magnitudes.data(), batch.count),
                               std::span<float>(batch.phases.data(), batch.count));
    for (std::size_t i = 0; i < batch.count; ++i) {
        const PointBatch::Place& at = batch.places[i];
        const float magnitude = batch.magnitudes[i];
        transfer.Put(at.f, at.s, at.n, 1, std::max(magnitude, 0.0f));
        if (!(magnitude >= 0.0f)) continue;
        call.principal_index = 1;
        last.held = true;
        last.wnl_flag = 0;
        last.parts_minus_1 = 1;
        last.sector = sector;
        last.direction = {};
        last.vector = batch.vectors[i];
    }
    batch.count = 0;
}

}  // namespace

void KBSTOM(const TransferContext& context, ElementTransferCall& call, const TransferTable& transfer,
            const TransferTable& components, const ResultCaseTable* cases) {
    LastSearch last;
    TransferLoops(context, call, transfer, components, cases, last);
    context.loop.SectorMissedPoints = call.sectors.Missed();
    if (!last.held) return;
    float magnitude = 0.0f, phase = 0.0f;
    std::array<float, 3> principal{};
    int32_t st = 0;
    KBPRMX(last.wnl_flag, last.parts_minus_1, call.grid, last.sector, last.direction, last.vector, magnitude, principal,
           call.principal_directions, phase, call.principal_index, st);
}

namespace {

// The gather of the element's records prepared from its first record (read whole into `read` by
// `rc`), and the record words of each check point's vector through it. False when the element's
// records are not such a selection or a check point lies outside it: the records are then read
// one by one as the first.
bool PrepareGathering(const CheckPointRead& read, const CheckPointReadCall& rc, const ElementTransferCall& call,
                      const CheckPointSource& traits, StepStressGather& gather, std::vector<GatheredPick>& picks,
                      std::vector<int32_t>& pick_points) {
    PrepareStepStressGather(read, rc, gather);
    if (!gather.ready) return false;
    const std::size_t count = static_cast<std::size_t>(std::max(call.check_points, 0));
    picks.resize(count);
    pick_points.resize(count);
    for (int32_t n = 1; n <= call.check_points; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const CheckPointPlace place =
            CheckPointPlaceOf(traits, call.element_points, n, PointOf(call, n), 1, read.points.size());
        if (!GatheredPickOf(gather, place, picks[i], 12)) return false;
        pick_points[i] = place.point;
    }
    return true;
}

void TransferLoops(const TransferContext& context, ElementTransferCall& call, const TransferTable& transfer,
                   const TransferTable& components, const ResultCaseTable* cases, LastSearch& last) {
    const bool tabled = cases != nullptr && cases->cases.size() == context.case_records.size() &&
                        std::ranges::equal(cases->cases, context.case_records, {}, &ResultCaseWords::record, {});
    RunState& run = TheRunState();
    const float epsilon = numerics::RMCONS(4);
    call.status = 0;
    call.sectors = {};
    std::fill(transfer.values.begin(), transfer.values.end(), 0.0f);
    std::fill(components.values.begin(), components.values.end(), 0.0f);

    const int32_t component_count = std::max(call.last_component - call.first_component + 1, 0);
    const bool long_term_pass =
        run.LongTermStressesOn && (run.VtfOnlyFlag || run.SaveResultsFlag) && component_count > 0;
    CheckPointRead read;
    int32_t wnl_flag = 0;
    float sector = 0.0f;
    std::vector<float> wnl_directions(static_cast<std::size_t>(3 * std::max(call.element_points, 1)), 0.0f);
    // The kind's text is compared once, not at every point and case.
    const CheckPointSource traits = CheckPointSourceOf(call.kind, call.family);
    static const std::array<float, 6> kNoStatic{};
    const bool copied_kind = CopiedKind(call.kind);
    // The searches' room, kept between the elements.
    thread_local PointBatch batch;
    batch.count = 0;
    // With the table of the result cases, the pointer-table entries of the element's stress
    // records at every case of the loops are looked up in one pass, and each record is read at
    // its entry.
    thread_local std::vector<int32_t> entry_cases;
    thread_local std::vector<std::int64_t> entries;
    entries.clear();
    if (tabled) {
        entry_cases.resize(cases->cases.size());
        for (std::size_t k = 0; k < cases->cases.size(); ++k) {
            const ResultCaseWords& c = cases->cases[k];
            entry_cases[k] = c.status == 0 ? c.internal : 0;
        }
        entries.resize(entry_cases.size());
        StressRecordEntries(read, call.element, entry_cases, entries);
    }
    // The records the loops read, in their order (their cases and entries), for the records after
    // the first to be read in passes where the record store holds them whole and their check
    // points' stresses taken from their words through the gather of the element's first record.
    thread_local std::vector<int32_t> order_cases;
    thread_local std::vector<std::int64_t> order_entries;
    thread_local std::vector<float> held_words;
    thread_local std::vector<int32_t> held_counts;
    thread_local StepStressGather gather;
    thread_local std::vector<GatheredPick> picks;
    thread_local std::vector<int32_t> pick_points;
    gather.ready = false;
    order_cases.clear();
    order_entries.clear();
    if (tabled) {
        for (int32_t d = 1; d <= context.directions; ++d) {
            const float probability = static_cast<std::size_t>(d - 1) < context.probabilities.size()
                                          ? context.probabilities[static_cast<std::size_t>(d - 1)]
                                          : 0.0f;
            if (!call.short_crested && probability < epsilon) continue;
            for (int32_t f = 1; f <= context.frequencies; ++f) {
                const std::size_t at = static_cast<std::size_t>((f - 1) + context.frequencies * (d - 1));
                const bool sound = at < cases->cases.size() && cases->cases[at].status == 0 &&
                                   cases->cases[at].complex_flag == 1 && at < entries.size();
                order_cases.push_back(sound ? cases->cases[at].internal : 0);
                order_entries.push_back(sound ? entries[at] : 0);
            }
        }
    }
    bool gathering = false;  // the gather and the picks of every check point are ready
    bool held_loaded = false;
    std::size_t read_index = 0, held_base = 0;

    int32_t s = 0;
    for (int32_t d = 1; d <= context.directions; ++d) {
        const float probability = static_cast<std::size_t>(d - 1) < context.probabilities.size()
                                      ? context.probabilities[static_cast<std::size_t>(d - 1)]
                                      : 0.0f;
        if (!call.short_crested && probability < epsilon) continue;
        ++s;
        for (int32_t f = 1; f <= context.frequencies; ++f, ++read_index) {
            const std::size_t at = static_cast<std::size_t>((f - 1) + context.frequencies * (d - 1));
            const int32_t record = at < context.case_records.size() ? context.case_records[at] : -1;
            int32_t kind = 0, complex_flag = 0, internal = 0, st = 0;
            if (tabled && at < cases->cases.size()) {
                const ResultCaseWords& c = cases->cases[at];
                kind = c.kind;
                complex_flag = c.complex_flag;
                internal = c.internal;
                st = c.status;
            } else {
                std::array<char, 8> name{};
                KBRCAS(record, kind, complex_flag, internal, name, st);
            }
            if (st != 0 || internal < 1) {
                SearchBatch(call, batch, transfer, sector, last);
                ReadFailure("KBSTOM", interface_file::kRecordEmpty);
                call.status = 1;
                return;
            }
            context.loop.CaseKind = kind;
            context.loop.CaseComplex = complex_flag;
            const int32_t parts_minus_1 = complex_flag == 1 ? 1 : 0;
            if (call.scaling == 0.0f) call.scaling = 1.0f;
            run.HotspotSelector = 1;

            CheckPointReadCall rc;
            rc.element = call.element;
            rc.internal_case = internal;
            rc.entry = at < entries.size() ? entries[at] : 0;
            rc.parts_minus_1 = parts_minus_1;
            rc.first_case = s;
            rc.first_frequency = f;
            rc.kind = call.kind;
            rc.hotspot_record = call.hotspot_record;
            rc.selector = 1;
            rc.scf = call.scf;
            rc.factor = call.scaling;
            rc.long_term = {run.LongTermStressesOn, run.LongTermWithScf, run.LongTermGlobal};
            rc.long_term_pass = long_term_pass;
            const bool plain_search = !long_term_pass && wnl_flag == 0 && parts_minus_1 == 1;

            if (gathering && plain_search && read_index < order_cases.size()) {
                if (!held_loaded) {
                    // The rest of the element's records, from this one on, in one pass.
                    const std::size_t count = order_cases.size() - read_index;
                    const std::size_t stride = static_cast<std::size_t>(gather.length);
                    if (held_words.size() < count * stride) held_words.resize(count * stride);
                    if (held_counts.size() < order_cases.size()) held_counts.resize(order_cases.size());
                    ReadHeldStepRecords(read, call.element,
                                        std::span<const int32_t>(order_cases.data() + read_index, count),
                                        std::span<const std::int64_t>(order_entries.data() + read_index, count),
                                        std::span<float>(held_words.data(), count * stride), gather.length,
                                        std::span<int32_t>(held_counts.data() + read_index, count));
                    held_base = read_index;
                    held_loaded = true;
                }
                const int32_t held = held_counts[read_index];
                if (held > 0) {
                    const float* words =
                        held_words.data() + (read_index - held_base) * static_cast<std::size_t>(gather.length);
                    if (GatheredRecordSound(
                            gather, std::span<const float>(words, static_cast<std::size_t>(gather.length)), held)) {
                        // A sound record of the element's layout: its check points' vectors
                        // straight from its words.
                        for (int32_t n = 1; n <= call.check_points; ++n) {
                            const std::size_t i = static_cast<std::size_t>(n - 1);
                            GatheredComplexVector(picks[i], words, rc.factor, batch.Next(f, s, n));
                            context.loop.Position = pick_points[i];
                        }
                        continue;
                    }
                    // Formed in full from the buffer, with its reports.
                    PlaceStressRecord(read, std::span<const float>(words, static_cast<std::size_t>(held)), held);
                    rc.internal_case = 0;
                } else {
                    // Read by itself; the records after it are read together again.
                    held_loaded = false;
                }
            }
            const int32_t status = ReadCheckPointStresses(read, rc, call.check_face);
            if (status != 0) {
                SearchBatch(call, batch, transfer, sector, last);
                if (read.record_status != 0) ReadFailure("KBSTOM", read.record_status);
                call.status = 1;
                return;
            }
            call.element_type = read.element_type;
            if (!EnoughStressPoints(call, read, parts_minus_1 + 1, copied_kind)) {
                SearchBatch(call, batch, transfer, sector, last);
                call.status = 1;
                return;
            }

            if (s == 1 && f == 1) {
                if (context.weld_normal_line) {
                    const auto cosines = PointCosines(read.definition, call.element_points);
                    KBWNLR(call.element_points, call.kind, call.member_name, cosines, wnl_flag, sector, wnl_directions);
                } else {
                    wnl_flag = 0;
                }
                if (tabled && !long_term_pass && wnl_flag == 0 && parts_minus_1 == 1 && rc.internal_case > 0)
                    gathering = PrepareGathering(read, rc, call, traits, gather, picks, pick_points);
            }

            if (!long_term_pass && wnl_flag == 0 && parts_minus_1 == 1) {
                for (int32_t n = 1; n <= call.check_points; ++n) {
                    int32_t p = PointOf(call, n);
                    CheckPointVector(read, false, traits, call.element_points, n, p, 1, batch.Next(f, s, n));
                    context.loop.Position = p;
                }
                continue;
            }
            SearchBatch(call, batch, transfer, sector, last);
            for (int32_t n = 1; n <= call.check_points; ++n) {
                int32_t p = PointOf(call, n);
                std::array<float, 12> vector{};
                CheckPointVector(read, false, traits, call.element_points, n, p, parts_minus_1, vector);
                context.loop.Position = p;
                std::array<float, 3> direction{};
                if (wnl_flag == 1 && p >= 1 && p <= call.element_points)
                    std::copy_n(wnl_directions.begin() + 3 * (p - 1), 3, direction.begin());
                float magnitude = 0.0f, phase = 0.0f;
                std::array<float, 3> principal{};
                // Without the long-term pass the principal stresses of the phase are not used.
                SearchPhase(wnl_flag, parts_minus_1, call.grid, sector, direction, vector, magnitude,
                            long_term_pass ? &principal : nullptr, phase, call.principal_index, st, last);
                transfer.Put(f, s, n, 1, std::max(magnitude, 0.0f));
                if (wnl_flag == 1)
                    call.sectors.Note(n, std::span(vector).first(parts_minus_1 == 1 ? 12 : 6), magnitude);

                if (!long_term_pass) continue;
                CheckPointVector(read, true, traits, call.element_points, n, p, parts_minus_1, vector);
                SearchPhase(wnl_flag, parts_minus_1, call.grid, sector, direction, vector, magnitude, &principal, phase,
                            call.principal_index, st, last);
                std::array<float, 6> statics = kNoStatic;
                const std::size_t first = static_cast<std::size_t>(6 * (n - 1));
                if (first + 6 <= call.long_term_static.size())
                    std::copy_n(call.long_term_static.begin() + static_cast<long>(first), 6, statics.begin());
                for (int32_t k = call.first_component; k <= call.last_component; ++k) {
                    const std::size_t c = static_cast<std::size_t>(k - 1);
                    const int32_t code = c < context.component_codes.size() ? context.component_codes[c] : 0;
                    float value = 0.0f;
                    if (LongTermComponentValue(code, s, f, parts_minus_1, call.grid, run.StaticStressFlag, vector,
                                               statics, principal, value))
                        components.Put(f, s, n, k, value);
                }
            }
        }
    }
    SearchBatch(call, batch, transfer, sector, last);
}

}  // namespace

}  // namespace kalbro::fatigue
