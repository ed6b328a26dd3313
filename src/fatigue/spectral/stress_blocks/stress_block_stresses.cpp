/*
 * Produces the block stresses on which the damage sums run. KBSBLT first collects which of the six
 * slots of an external load are present and how their stresses are distributed, and
 * StressBlockFactor turns that into one factor per block. KBSBSH applies the factors at one
 * hotspot point over directions and frequencies, KBSBSE at the check points of an element for one
 * load. Both read a slot's stresses ahead of the block loop, scale them block by block and reduce
 * them with Magnitude, either per slot (method 1) or after adding the slots (method 2).
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/check_type_commands.h"
#include "fatigue/spectral/stress_blocks/stress_block.h"
#include "interface_file/status_codes.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

namespace {

void ReadFailure(std::string_view routine, std::int32_t status) {
    std::array<char, 72> text{};
    // All 72 characters go into the message, so those the status text does not fill must be
    // blanks.
    text.fill(' ');
    interface_file::reported_status_text(status, text);
    support::MSGPUT("Error in " + std::string(routine));
    support::MSGPUT(std::string_view(text.data(), text.size()));
    support::MSGUSE(2);
}

void Put(std::span<float> values, std::size_t at, float value) {
    if (at < values.size()) values[at] = value;
}

// Returns a pointer to the first matching node of the list, or null; it must not be kept beyond a
// change of the list.
const ExternalLoadNode* FindLoad(std::int32_t load) {
    for (const ExternalLoadNode& n : ExternalLoadList())
        if (n.load == load) return &n;
    return nullptr;
}

// The superelement's directory current while the tables are read.
class SuperelementDirectory {
public:
    // Switches to directory 2 unless it is current already; the destructor goes back under the
    // same test. The object must exist before the first table read, and each later return from
    // KBSBLT then restores the directory. Copying is barred because a copy would restore it a
    // second time.
    SuperelementDirectory() {
        db::GETDIR(saved_);
        if (saved_ != 2) db::SETDIR(2, status_);
    }
    ~SuperelementDirectory() {
        std::int32_t st = 0;
        if (saved_ > 0 && saved_ != 2) db::SETDIR(saved_, st);
    }
    SuperelementDirectory(const SuperelementDirectory&) = delete;
    SuperelementDirectory& operator=(const SuperelementDirectory&) = delete;

private:
    std::int32_t saved_ = 0;
    std::int32_t status_ = 0;
};

// Takes six tensor values, or twelve when parts_minus_1 is 1. The other results of KBPRMX are
// dropped, and a negative magnitude becomes 0, which the damage sums count as no damage.
float Magnitude(std::span<const float> tensor, std::int32_t parts_minus_1, const PhaseGrid& grid) {
    float magnitude = 0.0f, phase = 0.0f;
    std::array<float, 3> principal{}, direction{};
    std::array<double, 9> cosines{};
    std::int32_t index = 0, st = 0;
    KBPRMX(0, parts_minus_1, grid, 0.0f, direction, tensor, magnitude, principal, cosines, phase, index, st);
    return std::max(magnitude, 0.0f);
}

}  // namespace

bool KBSBLG(std::int32_t address, LongTermDistributionRecord& record) {
    return ReadLongTermDistribution(address, record);
}

bool KBSBLT(std::int32_t load, StressBlockSlots& slots) {
    slots = StressBlockSlots{};
    const ExternalLoadNode* node = FindLoad(load);
    if (node == nullptr) return false;
    SuperelementDirectory directory;
    float shape = 1.0f, cycles = 0.0f;
    KBDWSH(shape);
    KBDWNC(cycles);
    // The default goes in first; KBLCSG is handed the same field when the load has an entry of its
    // own.
    slots.logCycles = cycles;
    std::int32_t lcs = db::JNOADR, id = 0;
    bool found = false;
    std::array<std::int32_t, 6> loads{};
    KBLCSK(load, lcs, found);
    if (found) KBLCSG(lcs, id, loads, slots.logCycles);
    for (std::size_t i = 0; i < 6; ++i) {
        if (node->slots[i] == 0) continue;
        slots.present[i] = static_cast<std::int32_t>(i + 1);
        slots.types[i] = support::PadBlank("Weibull", 15);
        slots.shapes[i] = shape;
        slots.factors[i] = node->values[i];
        if (!found || loads[i] <= 0) continue;
        std::string name;
        std::int32_t distribution = db::JNOADR;
        KBFLOG(loads[i], name, slots.factors[i], distribution);
        LongTermDistributionRecord record;
        if (!KBSBLG(distribution, record)) {
            // A blank type matches neither distribution, so StressBlockFactor warns and gives 0:
            // the slot stays present but adds no stress.
            slots.types[i] = std::string(15, ' ');
            continue;
        }
        slots.types[i] = support::PadBlank(record.type, 15);
        slots.shapes[i] = record.shape;
        // Must be taken before the moves below strip the record of its vectors. The shorter one
        // limits the points: 5 abscissae with 4 ordinates count as 4.
        slots.counts[i] = static_cast<std::int32_t>(std::min(record.abscissae.size(), record.values.size()));
        slots.abscissae[i] = std::move(record.abscissae);
        slots.ordinates[i] = std::move(record.values);
    }
    return true;
}

float StressBlockFactor(const StressBlockSlots& slots, std::int32_t slot, std::int32_t block, std::int32_t blocks,
                        bool& warned) {
    if (slot < 1 || slot > 6) return 0.0f;
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // The types are stored padded to 15 characters and match the names only once trimmed.
    const std::string_view type = support::TrimBlank(slots.types[i]);
    float factor = 0.0f;
    if (type == "Weibull") {
        KBSBRW(block, blocks, slots.logCycles, slots.shapes[i], factor);
    } else if (type == "Histogram") {
        KBSBRH(block, blocks, slots.logCycles, slots.counts[i], slots.abscissae[i], slots.ordinates[i], factor);
    } else if (!warned) {
        // The caller holds the flag across its loops, so one call gives one message; a second
        // unknown type in the same call is not named.
        support::MSGPUT("Unknown distribution type " + std::string(type) + " for fatigue load " +
                        std::string(support::TrimBlank(kFatigueLoadSlots[i])));
        support::MSGUSE(1);
        warned = true;
    }
    return factor;
}

// Works through direction, slot, frequency and block, from the outside in. The direction number d
// also serves as the external load number for KBSBLT. A failed read returns at once, and cells
// written before it keep their values.
void KBSBSH(const TransferContext& context, StressBlockHotspotCall& call) {
    RunState& run = TheRunState();
    call.status = 0;
    std::fill(call.perSlot.begin(), call.perSlot.end(), 0.0f);
    std::fill(call.summed.begin(), call.summed.end(), 0.0f);
    std::fill(call.last.values.begin(), call.last.values.end(), 0.0f);
    if (call.scaling == 0.0f) call.scaling = 1.0f;
    const float epsilon = numerics::RMCONS(4);
    const std::int32_t selector = run.HotspotSelector;
    // P is both the point that is written and the size of the point dimension in the output
    // layouts; a count of 0 still gives one point.
    const std::int32_t P = std::max(run.CheckPointCount, 1);
    const std::int32_t points = P;
    const std::size_t nb = static_cast<std::size_t>(std::max(call.blocks, 0));
    const std::size_t nf = static_cast<std::size_t>(std::max(context.frequencies, 0));
    const std::size_t nd = static_cast<std::size_t>(std::max(context.directions, 0));
    const std::size_t np = static_cast<std::size_t>(points);
    // Method 2: the block tensors summed over the slots, twelve values per (block, frequency).
    std::vector<std::array<float, 12>> sums;
    CheckPointRead read;
    bool warned = false;
    std::int32_t s = 0;
    for (std::int32_t d = 1; d <= context.directions; ++d) {
        const std::size_t du = static_cast<std::size_t>(d - 1);
        const float probability = du < context.probabilities.size() ? context.probabilities[du] : 0.0f;
        if (!call.all_directions && probability < epsilon) continue;
        // Uses the probability test of CountedDirections, so for the same probabilities s - 1
        // agrees with its k. With all_directions set, s equals d instead.
        ++s;
        StressBlockSlots slots;
        // s has already moved on, so a direction without an external load keeps its place in the
        // outputs, filled with zeros.
        if (!KBSBLT(d, slots)) continue;
        // Without this reset a direction would carry the tensors of the one before it.
        if (call.method == 2) sums.assign(nb * nf, {});
        for (std::int32_t slot = 1; slot <= 6; ++slot) {
            const std::size_t si = static_cast<std::size_t>(slot - 1);
            if (slots.present[si] == 0) continue;
            for (std::int32_t f = 1; f <= context.frequencies; ++f) {
                // The case records are ordered by the true direction d, not by the counter s: with
                // 3 frequencies, f = 2 of direction 4 is at 1 + 3 * 3 = 10.
                const std::size_t at = static_cast<std::size_t>(f - 1) + nf * du;
                const std::int32_t record = at < context.case_records.size() ? context.case_records[at] : -1;
                std::int32_t case_kind = 0, complex_flag = 0, internal = 0, st = 0;
                std::array<char, 8> name{};
                KBRCAS(record, case_kind, complex_flag, internal, name, st);
                if (st != 0 || internal < 1) {
                    ReadFailure("KBSTOC", interface_file::kRecordEmpty);
                    call.status = 1;
                    return;
                }
                const std::int32_t parts_minus_1 = complex_flag == 1 ? 1 : 0;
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
                if (ReadCheckPointStresses(read, rc, call.check_face) != 0) {
                    // A failure that carries no record status still ends the call with status 1,
                    // but gives no message here.
                    if (read.record_status != 0) ReadFailure("KBSTOC", read.record_status);
                    call.status = 1;
                    return;
                }
                context.loop.Position = P;
                std::int32_t point = P;
                std::array<float, 12> v{};
                CheckPointVector(read, false, call.kind, 0, 0, P, point, parts_minus_1, v);
                for (float& x : v) x *= slots.factors[si];
                const std::span<const float> tensor(v.data(), parts_minus_1 == 1 ? 12 : 6);
                float value = 0.0f;
                // The blocks differ only in their factor, so one read per slot and frequency
                // serves them all.
                for (std::int32_t b = 1; b <= call.blocks; ++b) {
                    const float factor = StressBlockFactor(slots, slot, b, call.blocks, warned);
                    // Cleared for each block, so a real case leaves the last six values at 0 and
                    // can be added to the same sum as a complex one.
                    std::array<float, 12> block{};
                    for (std::size_t k = 0; k < tensor.size(); ++k) block[k] = tensor[k] * factor;
                    const std::size_t bu = static_cast<std::size_t>(b - 1);
                    if (call.method == 1) {
                        value =
                            Magnitude(std::span<const float>(block.data(), tensor.size()), parts_minus_1, call.grid);
                        // With 8 directions, one frequency and one point, s = 2, slot 3 and block
                        // 2 are at 1 + 8 * (2 + 6 * 1) = 65. The stride nd covers the passed-over
                        // directions too.
                        const std::size_t cell =
                            static_cast<std::size_t>(s - 1) +
                            nd * (static_cast<std::size_t>(f - 1) + nf * ((np - 1) + np * (si + 6 * bu)));
                        Put(call.perSlot, cell, value);
                    } else if (call.method == 2) {
                        auto& sum = sums[bu + nb * static_cast<std::size_t>(f - 1)];
                        // Tensors are added rather than magnitudes because slots of opposite sign
                        // can cancel: 10 and -10 give 0, which separate magnitudes could not show.
                        for (std::size_t k = 0; k < 12; ++k) sum[k] += block[k];
                        value =
                            Magnitude(std::span<const float>(block.data(), tensor.size()), parts_minus_1, call.grid);
                    }
                }
                // This is what the block loop left: the magnitude of the last block for this slot
                // alone, under method 2 as well, or 0 without blocks.
                call.last.Put(f, s, P, 1, value);
            }
        }
        if (call.method != 2) continue;
        for (std::size_t b = 0; b < nb; ++b)
            for (std::size_t f = 0; f < nf; ++f) {
                const std::size_t cell = b + nb * (f + nf * ((np - 1) + np * static_cast<std::size_t>(s - 1)));
                const auto& sum = sums[b + nb * f];
                // Real and complex slots share one sum, so its kind is read from the values: with
                // the last six all 0 the real evaluation is enough.
                const bool complex = std::any_of(sum.begin() + 6, sum.end(), [](float x) { return x != 0.0f; });
                Put(call.summed, cell,
                    Magnitude(std::span<const float>(sum.data(), complex ? 12 : 6), complex ? 1 : 0, call.grid));
            }
    }
}

// Makes one read per slot and takes all points from it. A load that is not in the list leaves
// status 0, a failed read sets 1, and produced is false in both cases, so a caller needs both
// fields to tell them apart.
void KBSBSE(StressBlockElementCall& call) {
    call.status = 0;
    call.produced = false;
    std::fill(call.blockStresses.begin(), call.blockStresses.end(), 0.0f);
    if (call.scaling == 0.0f) call.scaling = 1.0f;
    StressBlockSlots slots;
    if (!KBSBLT(call.load, slots)) return;
    // The node is fetched again for the case numbers, which StressBlockSlots does not hold.
    const ExternalLoadNode* node = FindLoad(call.load);
    const std::size_t nb = static_cast<std::size_t>(std::max(call.blocks, 0));
    const std::size_t np = static_cast<std::size_t>(std::max(call.check_points, 0));
    const PhaseGrid grid = StandardPhaseGrid();
    std::vector<std::array<float, 6>> sums(call.method == 2 ? nb * np : 0);
    CheckPointRead read;
    bool warned = false, first = true;
    for (std::size_t si = 0; si < 6; ++si) {
        // KBSBLT marks any nonzero entry as present, but the read needs a case number of at least
        // 1, so a negative one is passed over.
        if (slots.present[si] == 0 || node == nullptr || node->slots[si] < 1) continue;
        CheckPointReadCall rc;
        rc.element = call.element;
        rc.internal_case = node->slots[si];
        rc.parts_minus_1 = 0;
        // 1 for the first read of the call and 0 for later ones; a slot passed over above does not
        // use it up.
        rc.first_case = first ? 1 : 0;
        rc.first_frequency = 1;
        rc.kind = call.kind;
        rc.factor = call.scaling;
        first = false;
        if (ReadCheckPointStresses(read, rc, call.check_face) != 0) {
            if (read.record_status != 0) ReadFailure("KBSTOM", read.record_status);
            call.status = 1;
            return;
        }
        for (std::int32_t n = 1; n <= call.check_points; ++n) {
            const std::size_t nu = static_cast<std::size_t>(n - 1);
            // Points beyond the list take their own order number, so an empty list means points 1,
            // 2, 3 and so on.
            std::int32_t p = nu < call.point_list.size() ? call.point_list[nu] : n;
            std::array<float, 12> v{};
            CheckPointVector(read, false, call.kind, call.family, call.element_points, n, p, 0, v);
            for (std::size_t b = 0; b < nb; ++b) {
                // A slot factor of 2 and a block factor of 0.875 scale the tensor by 1.75.
                const float factor =
                    slots.factors[si] * StressBlockFactor(slots, static_cast<std::int32_t>(si + 1),
                                                          static_cast<std::int32_t>(b + 1), call.blocks, warned);
                std::array<float, 6> block{};
                for (std::size_t k = 0; k < 6; ++k) block[k] = v[k] * factor;
                // An absent slot leaves its column at 0, which keeps the six-column layout and
                // adds no damage. Slot 3 of block 2 at the first point is at 2 + 6 * 1 = 8.
                if (call.method == 1)
                    Put(call.blockStresses, si + 6 * (b + nb * nu), Magnitude(block, 0, grid));
                else if (call.method == 2)
                    for (std::size_t k = 0; k < 6; ++k) sums[b + nb * nu][k] += block[k];
            }
        }
    }
    // The magnitudes can be formed only after the last slot has been added. The sums have the
    // block and point order of the output, so one index serves both.
    if (call.method == 2)
        for (std::size_t i = 0; i < sums.size(); ++i) Put(call.blockStresses, i, Magnitude(sums[i], 0, grid));
    // Reached as well when no slot had a usable case number: the load is in the list, so it counts
    // as produced.
    call.produced = true;
}

}  // namespace kalbro::fatigue
