/*
 * Turns second-order force and motion records into transfer functions of the data set, group by
 * group from a fixed table. For each group, one walk of the interface file collects the direction
 * pairs with their records; then the six component functions are defined, and after that their
 * values are stored pair by pair. Frequencies met on the way widen the caller's range. A group
 * that is absent is passed over, a group too large for the limits is imported in part with a
 * message, and a failure ends the whole import.
 */
#include "response_statistics/import/second_order_import.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {

namespace {

// The position in texts is also the component index into the real and imaginary parts of a record:
// 0 to 2 along x, y and z, 3 to 5 about them.
struct SecondOrderGroup {
    std::string_view group, prefix, type;
    std::array<std::string_view, 6> texts;
};

// The prefixes matter beyond this table: RSRV2P looks for "SUM" in a variable's name to decide
// whether to print the sum or the difference of the two frequencies.
constexpr std::array<SecondOrderGroup, 4> kGroups{{
    {"W2EXFDIF",
     "FRCDIF",
     "EXCIT-FOR-DIF",
     {"2nd order excit. force at diff. freq. in x-direc.", "2nd order excit. force at diff. freq. in y-direc.",
      "2nd order excit. force at diff. freq. in z-direc.", "2nd order excit. moment at diff.freq. about x-axis",
      "2nd order excit. moment at diff.freq. about y-axis", "2nd order excit. moment at diff.freq. about z-axis"}},
    {"W2EXFSUM",
     "FRCSUM",
     "EXCIT-FOR-SUM",
     {"2nd order excit. force at sum freq. in x-direc.", "2nd order excit. force at sum freq. in y-direc.",
      "2nd order excit. force at sum freq. in z-direc.", "2nd order excit. moment at sum freq. about x-axis",
      "2nd order excit. moment at sum freq. about y-axis", "2nd order excit. moment at sum freq. about z-axis"}},
    {"W2MOTDIF",
     "MOTDIF",
     "MOTION-DIF",
     {"2nd order motion at diff. freq. in x-direc.", "2nd order motion at diff. freq. in y-direc.",
      "2nd order motion at diff. freq. in z-direc.", "2nd order ang. motion at diff.freq. about x-axis",
      "2nd order ang. motion at diff.freq. about y-axis", "2nd order ang. motion at diff.freq. about z-axis"}},
    {"W2MOTSUM",
     "MOTSUM",
     "MOTION-SUM",
     {"2nd order motion at sum freq. in x-direc.", "2nd order motion at sum freq. in y-direc.",
      "2nd order motion at sum freq. in z-direc.", "2nd order ang. motion at sum freq. about x-axis",
      "2nd order ang. motion at sum freq. about y-axis", "2nd order ang. motion at sum freq. about z-axis"}},
}};

void PairsSkipped(std::string_view group) {
    support::MSGPUT("Internal buffer to small to contain all");
    support::MSGPUT("direction combinations for second order");
    support::MSGPUT("response variable");
    support::MSGADD(1, group);
    support::MSGADD(0, ". Some directions have been skipped.");
    support::MSGUSE(2);
}

// The two directions fill the placeholders in order, so first has to be handed over before second.
void DataSkipped(std::string_view group, const DirectionPair& pair) {
    support::MSGPUT("Internal buffer to small to contain all");
    support::MSGPUT("data for second order response variable");
    support::MSGADD(1, group);
    support::MSGPUT("for wave directions $$$$G$$$ $$$$G$$$");
    support::MSGPUT(". Some data has been skipped.");
    support::MSGIRE(pair.first);
    support::MSGIRE(pair.second);
    support::MSGUSE(2);
}

// One group: status 0 (also for a group not on the file) or -1.
std::int32_t ImportGroup(const SecondOrderGroup& g, float froude, std::int32_t speedReference, float& low,
                         float& high) {
    // One walk of the group gives the pairs and the records of each.
    std::vector<DirectionPairRecords> pairs;
    std::int32_t st = 0;
    RSW2GR(g.group, speedReference, kMostSecondOrderDirectionPairs, kMostSecondOrderFrequencyPairs, pairs, st);
    // The order of these tests counts: -2 means the group is not on the file and is no error, so
    // it is taken out before the other negative values. A positive value means pairs were left
    // out, and those that were read are still imported.
    if (st == -2) return 0;
    if (st < 0) return -1;
    if (st > 0) PairsSkipped(g.group);
    // Leaving here avoids defining six functions that would have no values.
    if (pairs.empty()) return 0;
    std::array<std::string, 6> names;
    // All six functions are defined before any values are stored. The name is the prefix and the
    // component number from 1, so component 0 of the first group is "FRCDIF1", padded to 8.
    for (std::size_t c = 0; c < 6; ++c) {
        names[c] = FixedText(std::string(g.prefix) + std::to_string(c + 1), 8);
        TransferControl control;
        control.type = std::string(g.type);
        control.text = {std::string(g.texts[c]), "Angular Frequency (rad/s)", "Amplitude"};
        control.complex = 1;
        RS2TCC("PUT", names[c], control, st);
        if (st != 0) return -1;
    }
    std::vector<float> f1, f2, re, im;
    for (const DirectionPairRecords& p : pairs) {
        const DirectionPair& pair = p.pair;
        const std::vector<SecondOrderRecord>& records = p.records;
        // The overflow is reported, and the records that did fit are still stored.
        if (p.overflow) DataSkipped(g.group, pair);
        f1.clear();
        f2.clear();
        for (const SecondOrderRecord& r : records) {
            f1.push_back(r.frequency1);
            f2.push_back(r.frequency2);
            // Both frequencies of a record count. With low 0.5 and high 1.2, a record at 0.3 and
            // 0.9 gives 0.3 and 1.2. The range is never reset here, so the caller has to set it
            // beforehand.
            low = std::min({low, r.frequency1, r.frequency2});
            high = std::max({high, r.frequency1, r.frequency2});
        }
        // The frequency lists are built once per pair and serve all six components; the real and
        // imaginary lists are refilled in the same record order, which keeps the four lists
        // parallel.
        for (std::size_t c = 0; c < 6; ++c) {
            re.clear();
            im.clear();
            for (const SecondOrderRecord& r : records) {
                re.push_back(r.real[c]);
                im.push_back(r.imaginary[c]);
            }
            RS2TDP(names[c], pair.first, pair.second, froude, f1, f2, re, im, st);
            if (st != 0) return -1;
        }
    }
    return 0;
}

}  // namespace

void RS2IMP(float froude, std::int32_t speedReference, float& low, float& high, std::int32_t& status) {
    status = 0;
    try {
        for (const SecondOrderGroup& g : kGroups) {
            // Groups stored before the failing one stay in the data set; nothing is rolled back.
            if (ImportGroup(g, froude, speedReference, low, high) != 0) {
                status = -1;
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
