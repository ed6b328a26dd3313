/*
 * Turns the run state and the current sea environment into lists for callers: stress component
 * names, stress-point numbers, wave directions, frequencies and sea states. KBFTXT picks a
 * component group from the element last displayed and writes the chosen kind back to the run
 * state, where a later call without an element type finds it again. KBFENV only reads the
 * environment and clips its lists to the capacity and to the span behind it. For "Sea" with
 * separate statistics per direction it depends on CurrentWaveDirection, which has to be set
 * beforehand. Lists cut short are reported through the shared message buffer.
 */
#include "application/shell/selection/result_value_lists.h"

#include <algorithm>
#include <array>

#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

// The extent must equal the number of names: a larger one would compile and leave empty names at
// the end, which KBFTXT would count as available.
constexpr std::array<std::string_view, 24> kSolid = {
    "Sp1",   "Sp2",   "Sp3",   "Seq",   "SxxRe",  "SxxIm",  "SyyRe",  "SyyIm",  "SzzRe",  "SzzIm",  "SxyRe",  "SxyIm",
    "SzxRe", "SzxIm", "SyzRe", "SyzIm", "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSzz", "PhaSxy", "PhaSzx", "PhaSyz"};
// The solid list without SzzRe, SzzIm and PhaSzz, in the same relative order: 24 - 3 = 21.
constexpr std::array<std::string_view, 21> kCurvedShell = {
    "Sp1",   "Sp2",   "Sp3",   "Seq",    "SxxRe",  "SxxIm",  "SyyRe",  "SyyIm",  "SxyRe",  "SxyIm", "SzxRe",
    "SzxIm", "SyzRe", "SyzIm", "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSxy", "PhaSzx", "PhaSyz"};
// Drops SzxRe, SzxIm, SyzRe, SyzIm, PhaSzx and PhaSyz as well: 21 - 6 = 15.
constexpr std::array<std::string_view, 15> kFlatShell = {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",
                                                         "SxxIm",  "SyyRe",  "SyyIm",  "SxyRe",  "SxyIm",
                                                         "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSxy"};

constexpr std::int32_t kMaxStressPoints = 11;
// Degrees per radian; the environment keeps its angles in radians, so 1.5708 is delivered as about
// 90.
constexpr float kDegrees = 57.295776f;

// The second line of the missing-data messages of the directions and frequencies.
void MissingWaveLoads() {
    support::MSGPUT("Make sure that the S1.FEM file (contains result");
    support::MSGADD(1, "case numbers of the wave loads) is read by");
    support::MSGADD(1, "Dolvar when the R1.VQN file is generated.");
}

// Builds one sentence from pieces, so `first` has to end in "too" to join up with "small to take".
// An empty noun is left out, and the number of ignored values follows directly.
void TooSmall(std::string_view routine, std::string_view first, std::string_view noun, std::int32_t ignored) {
    support::MSGPUT(std::string("Message from subroutine ") + std::string(routine) + ". " + std::string(first));
    support::MSGADD(1, "small to take all fill-in values of");
    if (!noun.empty()) support::MSGADD(1, noun);
    support::MSGAIN(1, ignored);
    support::MSGADD(1, "values ignored.");
    support::MSGUSE(1);
}

}  // namespace

// The spans refer to constants with static storage, so they stay valid for the whole program run.
std::span<const std::string_view> StressComponentNames(StressGroup group) {
    switch (group) {
        case StressGroup::CurvedShell:
            return kCurvedShell;
        case StressGroup::FlatShell:
            return kFlatShell;
        default:
            return kSolid;
    }
}

StressGroup StressGroupOfKind(std::int32_t kind) {
    if (kind == 1) return StressGroup::FlatShell;
    if (kind == 2) return StressGroup::CurvedShell;
    return StressGroup::Solid;
}

void KBFTXT(std::string_view kind, std::int32_t elementLength, std::int32_t capacity, std::int32_t& count,
            std::vector<std::string>& texts, std::int32_t& ignored) {
    count = 0;
    ignored = 0;
    if (kind != "Str") return;
    fatigue::RunState& run = fatigue::TheRunState();
    std::int32_t table = 3;
    // The order of these tests decides the result. Origin 2 wins over everything, and the global
    // frame wins over the shell types: element type 24 gives the 15 flat shell names, but with
    // StfFrame 1 it gives all 24.
    if (run.StfOrigin == 2) {
        table = 3;
    } else if (run.StfElementType == 0) {
        table = run.StfComponentKind;
    } else if (run.StfFrame == 1) {
        table = 3;
    } else if (run.StfElementType == 24 || run.StfElementType == 25) {
        table = 1;
    } else if (run.StfElementType == 26 || run.StfElementType == 28) {
        table = 2;
    }
    const StressGroup group = StressGroupOfKind(table);
    // Stores the normalised kind, not the raw one: a leftover value of 7 with element type 0
    // selects the solid group and is saved as 3.
    run.StfComponentKind = group == StressGroup::FlatShell ? 1 : group == StressGroup::CurvedShell ? 2 : 3;
    const std::span<const std::string_view> names = StressComponentNames(group);
    const std::int32_t available = static_cast<std::int32_t>(names.size());
    const std::int32_t room = std::max(capacity, 0);
    const std::size_t length = static_cast<std::size_t>(std::max(elementLength, 1));
    count = std::min(room, available);
    // All entries up to the capacity are blanked, not just those filled: a capacity of 20 for a
    // flat shell gives 15 names followed by 5 blank texts.
    texts.assign(static_cast<std::size_t>(room), std::string(length, ' '));
    for (std::int32_t k = 0; k < count; ++k)
        texts[static_cast<std::size_t>(k)] = support::PadBlank(names[static_cast<std::size_t>(k)], length);
    if (room < available) {
        ignored = available - room;
        TooSmall("KBFTXT", "Text vector too", "stress component names.", ignored);
    }
    // The shortfall is measured against the 8-character field, not against the names themselves: a
    // length of 5 reports 3 characters. A negative length counts as 0 here and so reports 8.
    if (elementLength < 8) {
        support::MSGPUT("Message from subroutine KBFTXT. Character");
        support::MSGADD(1, "length of text vector too small to take");
        support::MSGADD(1, "whole length of");
        support::MSGADD(1, "stress component names.");
        support::MSGAIN(1, 8 - std::max(elementLength, 0));
        support::MSGADD(1, "characters ignored.");
        support::MSGUSE(1);
    }
}

void KBFESP(std::int32_t& status) {
    status = 0;
    // The clamp keeps the loop below inside the fixed array, whatever count the run state holds. A
    // negative count is treated like 0 and removes the key.
    const std::int32_t n = std::clamp(fatigue::TheRunState().StfStressPoints, 0, kMaxStressPoints);
    int st = 0;
    if (n == 0) {
        ui::AIUNDF("ElStrPnt", st);
        return;
    }
    std::array<std::int32_t, kMaxStressPoints> points{};
    for (std::int32_t k = 0; k < n; ++k) points[static_cast<std::size_t>(k)] = k + 1;
    int stored = 0;
    ui::XSPIVC("ElStrPnt", points, n, stored, st);
}

// One value shared by the whole program and kept between calls. Code that changes it for a walk
// over the directions also changes what the next "Sea" request delivers.
std::int32_t& CurrentWaveDirection() {
    static std::int32_t direction = 1;
    return direction;
}

void KBFENV(std::string_view kind, std::int32_t capacity, std::int32_t& count, std::span<float> reals,
            std::span<std::int32_t> integers, std::int32_t& ignored) {
    count = 0;
    ignored = 0;
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    const bool realKind = kind == "Wav" || kind == "WaU" || kind == "WaR" || kind == "Frq";
    const bool seaKind = kind == "Sea" || kind == "SeW";
    // The usable room is the smaller of capacity and the span that this kind fills, so a capacity
    // larger than the span cannot cause a write past its end. A negative capacity becomes 0.
    const std::int32_t room =
        std::clamp(capacity, 0, static_cast<std::int32_t>(realKind ? reals.size() : integers.size()));
    if (realKind) std::fill_n(reals.begin(), std::min<std::size_t>(std::max(capacity, 0), reals.size()), 0.0f);
    if (seaKind) std::fill_n(integers.begin(), std::min<std::size_t>(std::max(capacity, 0), integers.size()), 0);
    // Limited by the shorter of the two arrays, because the code below indexes both angles and
    // probabilities with the same direction number.
    const std::int32_t directions =
        std::clamp(env.dimensions[fatigue::kEnvDirections], 0,
                   static_cast<std::int32_t>(std::min(env.angles.size(), env.probabilities.size())));
    auto probable = [&](std::int32_t d) { return env.probabilities[static_cast<std::size_t>(d)] > 0.0f; };
    if (kind == "Wav") {
        if (directions == 0) {
            support::MSGPUT("No wave directions found.");
            MissingWaveLoads();
            support::MSGUSE(2);
            return;
        }
        count = std::min(room, directions);
        for (std::int32_t d = 0; d < count; ++d)
            reals[static_cast<std::size_t>(d)] = env.angles[static_cast<std::size_t>(d)] * kDegrees;
        ignored = directions - count;
        if (ignored > 0) TooSmall("KBFENV", "Vector too", "wave directions.", ignored);
    } else if (kind == "WaU" || kind == "WaR") {
        std::int32_t d = 0;
        for (; d < directions && count < room; ++d)
            if (probable(d))
                reals[static_cast<std::size_t>(count++)] = env.angles[static_cast<std::size_t>(d)] * kDegrees;
        // The directions not examined once the vector is full.
        for (std::int32_t rest = d; rest < directions; ++rest)
            if (probable(rest)) {
                // This runs only if a direction with positive probability is left over; trailing
                // ones with zero probability raise no message. The number then covers all
                // unexamined directions. With 8 directions, room for 2 and positive probabilities
                // at 1, 3 and 6, the scan stops after direction 3 and ignored becomes 8 - 3 = 5.
                ignored = directions - d;
                break;
            }
        if (ignored > 0) TooSmall("KBFENV", "Vector too", "", ignored);
    } else if (kind == "Frq") {
        const std::int32_t frequencies =
            std::clamp(env.dimensions[fatigue::kEnvFrequencies], 0, static_cast<std::int32_t>(env.frequencies.size()));
        if (frequencies == 0) {
            support::MSGPUT("No frequencies found.");
            MissingWaveLoads();
            support::MSGUSE(2);
            return;
        }
        count = std::min(room, frequencies);
        std::copy_n(env.frequencies.begin(), count, reals.begin());
        ignored = frequencies - count;
        if (ignored > 0) TooSmall("KBFENV", "Vector too", "angular frequencies.", ignored);
    } else if (seaKind) {
        const std::int32_t seaStates = std::max(env.dimensions[fatigue::kEnvSeaStates], 0);
        if (kind == "Sea" && seaStates == 0) {
            support::MSGPUT("No sea state data found.");
            support::MSGPUT("Make sure that the S1.FEM file (contains");
            support::MSGADD(1, "result case numbers of the wave loads) is");
            support::MSGADD(1, "read by Dolvar when the R1.VQN file is");
            support::MSGADD(1, "generated.");
            support::MSGUSE(2);
            return;
        }
        // With shared statistics the sea states are split evenly over the directions and numbered
        // from 1. "Sea" divides by the directions with positive probability, "SeW" by all of them:
        // 24 sea states with 8 directions, 6 of them probable, give 4 for "Sea" and 3 for "SeW".
        if (kind == "SeW" || env.sameStatistics) {
            std::int32_t divisor = directions;
            if (kind == "Sea") {
                divisor = 0;
                for (std::int32_t d = 0; d < directions; ++d)
                    if (probable(d)) ++divisor;
            }
            if (divisor == 0) {
                // "SeW" with no direction has nothing to deliver.
                if (kind == "Sea") {
                    support::MSGPUT("No sea state probability data found.");
                    support::MSGUSE(2);
                }
                // Leaving here also avoids the division by zero that would follow.
                return;
            }
            const std::int32_t perDirection = seaStates / divisor;
            count = std::min(room, perDirection);
            for (std::int32_t k = 0; k < count; ++k) integers[static_cast<std::size_t>(k)] = k + 1;
            ignored = perDirection - count;
            if (ignored > 0) TooSmall("KBFENV", "Vector too", kind == "Sea" ? "sea states." : "", ignored);
        } else {
            const std::int32_t wanted = CurrentWaveDirection();
            const std::int32_t known = std::min(seaStates, static_cast<std::int32_t>(env.seaDirections.size()));
            // Relies on seaDirections being in ascending order, since the walk stops at the first
            // larger direction. For directions 1, 1, 2, 2, 3 and a wanted direction of 2 it
            // delivers 3 and 4, the positions in the whole table, not numbers restarted per
            // direction.
            for (std::int32_t s = 0; s < known; ++s) {
                const std::int32_t d = env.seaDirections[static_cast<std::size_t>(s)];
                if (d > wanted) break;
                if (d != wanted) continue;
                if (count < room)
                    integers[static_cast<std::size_t>(count++)] = s + 1;
                else
                    ++ignored;
            }
            // A direction without sea states yields a single entry of 0, so a count of 1 does not
            // prove that a sea state exists; valid numbers start at 1.
            if (count == 0 && ignored == 0 && room > 0) {
                count = 1;
                integers[0] = 0;
            }
            if (ignored > 0) TooSmall("KBFENV", "Vector too", "sea states.", ignored);
        }
    }
}

}  // namespace kalbro::application
