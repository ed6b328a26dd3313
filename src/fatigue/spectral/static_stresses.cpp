/*
 * Finds the run's static load case among the RDRESREF cards, builds its stress record for one
 * element and turns that into six static stresses per check point. A basic case is read directly,
 * while a combination is summed with its factors into the same buffer. ReadCheckPointStresses then
 * scales and transforms the buffer, and CheckPointVector takes out each point. The run state
 * supplies the load case, factor and flags, and clearing its static-stress flag makes later calls
 * return at once. Model database directory 2 is current only while the routine runs.
 */
#include "fatigue/spectral/static_stresses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/long_term/long_term_distribution.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// The caller's model database directory is current again when the routine returns.
class DirectoryKept {
public:
    DirectoryKept() { database::GETDIR(saved_); }
    // Runs on every return path of KBSTAR, the early ones included. The status is local because a
    // destructor has no way to hand it on.
    ~DirectoryKept() {
        std::int32_t st = 0;
        database::SETDIR(saved_, st);
    }
    // A copy would set the saved directory a second time, at the end of its own life.
    DirectoryKept(const DirectoryKept&) = delete;
    DirectoryKept& operator=(const DirectoryKept&) = delete;

private:
    std::int32_t saved_ = 0;
};

// Gives an empty kind when no model database is open or the setting is absent. Otherwise the first
// 15 characters count, without trailing blanks or nulls.
std::string CheckPointKind() {
    static constexpr std::string_view kKey = "FATIGUE CHECK POINTS";
    if (database::ModelDatabaseUnit() <= 0 || !database::DAEXIS("TC", kKey)) return {};
    std::array<char, database::kSettingTextLength> text{};
    // Blanks rather than nulls, so that characters not filled by the read are trimmed as padding
    // below.
    text.fill(' ');
    database::DAGETC(kKey, text);
    std::string kind(text.data(), 15);
    while (!kind.empty() && (kind.back() == ' ' || kind.back() == '\0')) kind.pop_back();
    return kind;
}

// Record words are floats even where they hold integers, so 2.9999998 must give 3 and not 2.
// lround has no defined result for a NaN or an infinity, which give 0 here.
int Rounded(float word) { return std::isfinite(word) ? static_cast<int>(std::lround(word)) : 0; }

// Reads one record into `buffer`; the words read, 0 on failure (`status` the store's status).
int ReadRecord(std::string_view name, std::span<const int> keys, std::vector<float>& buffer, int& status) {
    int nw = 0;
    // The buffers are reused from read to read. Clearing first keeps words of a longer earlier
    // record from showing behind a shorter one.
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    interface_file::GRES73(name, nw, keys, static_cast<int>(keys.size()), buffer, static_cast<int>(buffer.size()),
                           status);
    return status == 0 ? std::clamp(nw, 0, static_cast<int>(buffer.size())) : 0;
}

// A stress record whose own length lies inside the words read: that length, else 0.
int StressRecordLength(const std::vector<float>& record, int words) {
    // Word 0 is the record's own length. With 65 words read, a length of 65 is accepted, while 70
    // or 4 gives 0 and the caller skips the record.
    const int length = words >= 5 ? Rounded(record[0]) : 0;
    return length >= 5 && length <= words ? length : 0;
}

// The flag is cleared on every call but the message is issued once per run state. Later calls of
// KBSTAR then stop at the flag test with status 0.
void NotStaticCase(std::int32_t reference) {
    RunState& run = TheRunState();
    run.StaticStressFlag = false;
    if (run.StaticCaseWarned) return;
    run.StaticCaseWarned = true;
    support::MSGPUT("Static load case");
    support::MSGAIN(1, reference);
    support::MSGADD(1, "is not a static result case of the results file. Static stresses are not included in");
    support::MSGADD(1, "the fatigue evaluation.");
    support::MSGUSE(1);
}

}  // namespace

void KBSTAR(std::int32_t element, std::int32_t& element_type, std::int32_t element_points, std::int32_t family,
            std::int32_t hotspot_record, std::int32_t& check_face, std::span<const float, 3> scf,
            std::span<const std::int32_t> point_list, std::span<float> static_stresses,
            std::span<float> long_term_static, std::int32_t& status) {
    status = 0;
    RunState& run = TheRunState();
    // The kind is read while the caller's directory is still current. The guard must also be built
    // before SETDIR, or it would save directory 2 instead of the caller's.
    const std::string kind = CheckPointKind();
    const DirectoryKept kept;
    std::int32_t st = 0;
    database::SETDIR(2, st);
    if (!run.StaticStressFlag) return;

    // The static load case among the result cases.
    int count = 0, nref = 0, rst = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("RDRESREF", count, highest, nref, rst);
    if (rst != 0 || count <= 0) {
        support::MSGPUT("No RDRESREF cards found on the interface file");
        support::MSGADD(0, ".");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    std::vector<float> reference(static_cast<std::size_t>(kRecordBufferWords));
    int found = 0;
    // Stops at the first card that carries the load case number. A negative status ends the
    // routine, whereas a positive one gives nw = 0 and the card is passed over.
    for (int i = 1; i <= count && found == 0; ++i) {
        const int keys[1] = {i};
        const int nw = ReadRecord("RDRESREF", keys, reference, rst);
        if (rst < 0) {
            support::MSGPUT("Error reading result case information from");
            support::MSGADD(1, "RDRESREF cards in subroutine Kbstar.");
            support::MSGPUT(" ");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        if (nw >= 2 && Rounded(reference[1]) == run.StaticLoadCase) {
            // A non-zero word 4 marks a case that is not static. Leaving the loop with found still
            // 0 leads to NotStaticCase, as does a card too short to tell.
            if (nw < 5 || Rounded(reference[4]) != 0) break;
            found = i;
        }
    }
    if (found == 0) {
        NotStaticCase(run.StaticLoadCase);
        status = 1;
        return;
    }

    // The static stress record: the case's own record or the sum over the basic cases.
    CheckPointRead read;
    auto& stat = read.record;
    std::fill(stat.begin(), stat.end(), 0.0f);
    std::vector<float> buffer(static_cast<std::size_t>(kRecordBufferWords));
    const int case_keys[1] = {found};
    // Status 0 means that the case has a combination record. Any other status sends it down the
    // path of a basic case.
    int words = ReadRecord("RDRESCMB", case_keys, buffer, rst);
    if (rst == 0) {
        // A copy is needed because the loop reads the stress records into the same buffer.
        const std::vector<float> combination(buffer.begin(), buffer.begin() + words);
        // Four leading words are followed by three words per basic case. The stored count is
        // limited to what was read: 10 words allow at most (10 - 4) / 3 = 2 cases.
        const int basics = std::clamp(words >= 4 ? Rounded(combination[3]) : 0, 0, std::max((words - 4) / 3, 0));
        int length = 0;
        for (int j = 1; j <= basics; ++j) {
            // For j = 1 the case number is word 4 and its factor word 5; for j = 2 they are words
            // 7 and 8.
            const int b = Rounded(combination[static_cast<std::size_t>(3 * j + 1)]);
            const float factor = combination[static_cast<std::size_t>(3 * j + 2)];
            const int basic_keys[1] = {b};
            const int nw = ReadRecord("RDRESREF", basic_keys, reference, rst);
            // A basic case that cannot be read or is not static is left out and the sum goes on
            // with the others.
            if (rst != 0 || nw < 5 || Rounded(reference[4]) != 0) continue;
            const int stress_keys[2] = {b, element};
            const int own = StressRecordLength(buffer, ReadRecord("RVSTRESS", stress_keys, buffer, rst));
            if (rst != 0 || own == 0) continue;
            // The first usable case supplies the five header words, unscaled, and the length of
            // the sum. Stresses of 10 and 20 with factors 1 and 1.5 add up to 40.
            if (length == 0) {
                std::copy_n(buffer.begin(), 5, stat.begin());
                length = own;
            }
            // The shorter length rules: with a first record of 65 words, a later one of 59 adds
            // words 5 to 58 only.
            for (int k = 5; k < std::min(own, length); ++k)
                stat[static_cast<std::size_t>(k)] += factor * buffer[static_cast<std::size_t>(k)];
        }
        if (length == 0) {
            support::MSGPUT("No static basic case of load combination");
            support::MSGAIN(1, run.StaticLoadCase);
            support::MSGADD(1, "could be read. Static stresses are not included.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        words = length;
    } else {
        const int stress_keys[2] = {found, element};
        const int nw = ReadRecord("RVSTRESS", stress_keys, stat, rst);
        if (rst != 0) {
            support::MSGPUT("Error when reading RVSTRESS record for");
            support::MSGADD(1, "load case");
            support::MSGAIN(1, found);
            support::MSGADD(1, "(external load case");
            support::MSGAIN(1, run.StaticLoadCase);
            support::MSGADD(0, "). Static stresses is not included in");
            support::MSGADD(1, "fatigue evaluation");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        words = nw;
    }
    read.words = words;

    CheckPointReadCall call;
    call.element = element;
    call.internal_case = 0;  // the static record is in the buffer
    call.parts_minus_1 = 0;
    call.kind = kind;
    call.hotspot_record = hotspot_record;
    call.selector = run.HotspotSelector;
    call.scf = {scf[0], scf[1], scf[2]};
    // ReadCheckPointStresses applies this to the stress words, on top of the combination factors
    // already in the sum.
    call.factor = run.StaticLoadFactor;
    call.long_term = {run.LongTermStressesOn, run.LongTermWithScf, run.LongTermGlobal};
    // One flag controls both the long-term transformation in the reader and the second take below,
    // so long-term stresses are copied only when they were computed.
    call.long_term_pass = run.LongTermStressesOn && (run.SaveResultsFlag || run.VtfOnlyFlag);
    // A working copy, so that a failed read leaves the caller's face as it was.
    std::int32_t face = check_face;
    if (ReadCheckPointStresses(read, call, face) != 0) {
        status = 1;
        return;
    }
    check_face = face;
    element_type = read.element_type;

    auto take = [&](bool long_term, std::span<float> out) {
        for (std::int32_t n = 1; n <= run.CheckPointCount; ++n) {
            const std::size_t first = static_cast<std::size_t>(6 * (n - 1));
            if (first + 6 > out.size()) break;
            // A point list shorter than the check point count falls back to the check point's own
            // number. p is a local copy because CheckPointVector may change it.
            std::int32_t p =
                static_cast<std::size_t>(n - 1) < point_list.size() ? point_list[static_cast<std::size_t>(n - 1)] : n;
            // The vector has room for complex pairs, but with one part only its first six words
            // are filled.
            std::array<float, 12> vector{};
            CheckPointVector(read, long_term, kind, family, element_points, n, p, 0, vector);
            std::copy_n(vector.begin(), 6, out.begin() + static_cast<long>(first));
        }
    };
    take(false, static_stresses);
    if (call.long_term_pass) {
        take(true, long_term_static);
        std::int32_t positions = 0;
        // KBPPOS works on the stresses just taken, so it must follow the copy. The position count
        // is not used here.
        KBPPOS(long_term_static, positions);
    }
}

}  // namespace kalbro::fatigue
