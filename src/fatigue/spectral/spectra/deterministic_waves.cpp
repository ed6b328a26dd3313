/*
 * Turns the deterministic wave records into the per-direction arrays of a fatigue run and adds up
 * their occurrences. Records are taken in order: a list that is too long stops the set-up with
 * status -1, while a direction without waves is kept with occurrence 0 and a message of lower
 * severity. The sum is tested after the last record, because one direction with waves is enough to
 * go on. Callers must look at status first, as an early stop leaves the directions loaded so far
 * in the arrays.
 */
#include "fatigue/spectral/spectra/deterministic_waves.h"

#include <new>

#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {
namespace {

constexpr float kDegrees = 57.295776f;

void cannot(std::string_view first) {
    support::MSGPUT(first);
    support::MSGPUT("Cannot perform a fatigue analysis");
    support::MSGUSE(2);
}

}  // namespace

void DeterministicWaveSetup(const std::vector<DeterministicWaveRecord>& records, DeterministicWaves& waves,
                            int32_t& ndir, int32_t& status) {
    status = 0;
    waves = DeterministicWaves{};
    ndir = static_cast<int32_t>(records.size());
    if (records.empty()) {
        cannot("No deterministic wave directions found");
        status = -1;
        return;
    }
    try {
        waves.directions.reserve(records.size());
        for (const auto& r : records) {
            // Each list is tested on its own, since nothing makes their lengths agree; exactly 100
            // entries still pass.
            const std::size_t lists[4] = {r.heights.size(), r.occurrences.size(), r.result_case_counts.size(),
                                          r.amplification.size()};
            for (std::size_t n : lists) {
                if (n > kMaxIndividualWaves) {
                    support::MSGPUT("More than 100 individual waves for wave direction $$$$$F$$");
                    support::MSGIRE(r.angle * kDegrees);
                    support::MSGPUT("Cannot perform a fatigue analysis");
                    support::MSGUSE(2);
                    status = -1;
                    return;
                }
            }
            if (r.result_cases.size() > kMaxDeterministicResultCases) {
                support::MSGPUT("More than 3600 result cases for wave direction $$$$$F$$");
                support::MSGIRE(r.angle * kDegrees);
                support::MSGPUT("Cannot perform a fatigue analysis");
                support::MSGUSE(2);
                status = -1;
                return;
            }
            DeterministicDirection d;
            d.angle = r.angle;
            // The list length is the count of the last list read.
            d.wave_count = static_cast<int32_t>(r.amplification.size());
            d.occurrences = r.occurrences;
            d.result_case_counts = r.result_case_counts;
            d.amplification = r.amplification;
            d.heights = r.heights;
            d.result_cases = r.result_cases;
            // The first occurrence stands for the whole direction. A missing list or a value below
            // 0.1 counts as no waves: 0.05 becomes 0 in the copy and in the sum, and the direction
            // is still added, so the array keeps one entry per record.
            float first = d.occurrences.empty() ? 0.0f : d.occurrences[0];
            if (first < 0.1f) {
                support::MSGPUT("Number of individual waves have not been defined");
                support::MSGPUT("Fatigue analysis not performed for wave direction $$$$$F$$");
                support::MSGIRE(r.angle * kDegrees);
                support::MSGUSE(1);
                first = 0.0f;
                if (!d.occurrences.empty()) d.occurrences[0] = 0.0f;
            }
            d.occurrence = first;
            waves.occurrence_sum += first;
            waves.directions.push_back(std::move(d));
        }
    } catch (const std::bad_alloc&) {
        cannot("Out of memory for the deterministic waves");
        status = -1;
        return;
    }
    // A direction adds either 0 or at least 0.1, so a sum under 0.001 means that none of them has
    // waves.
    if (waves.occurrence_sum < 0.001f) {
        cannot("Sum of wave occurrences over all wave directions is zero");
        status = -1;
    }
}

}  // namespace kalbro::fatigue
