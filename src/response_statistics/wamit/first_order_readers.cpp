// First-order WAMIT readers: forces, motions and body matrices.
#include "response_statistics/wamit/first_order_readers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics::wamit {

namespace {

// One line of a force or motion file: period, heading (degrees), mode, real and imaginary
// part (modulus and phase are read and not used).
struct BodyLine {
    float period = 0.0F;
    float headingDeg = 0.0F;
    int mode = 0;
    float re = 0.0F;
    float im = 0.0F;
    float omega = 0.0F;
    float heading = 0.0F;  // radians
};

enum class Got { kLine, kEnd, kBad };

// Derives the frequency and the heading in radians from the numbers read, since companion lines
// are compared in degrees while result references are matched in radians. A short or unreadable
// line, or a mode that ModeNumber turns down, gives kBad; the line is then filled in part at most
// and its values must not be used.
Got ReadBodyLine(int unit, BodyLine& line) {
    std::array<double, 7> v{};
    const LineRead r = ReadNumbers(unit, v);
    if (r == LineRead::kEnd) return Got::kEnd;
    if (r != LineRead::kRead) return Got::kBad;
    line.period = static_cast<float>(v[0]);
    line.headingDeg = static_cast<float>(v[1]);
    if (!ModeNumber(v[2], line.mode)) return Got::kBad;
    line.re = static_cast<float>(v[5]);
    line.im = static_cast<float>(v[6]);
    line.omega = RWOMEG(line.period);
    line.heading = RWANGL("D2R", line.headingDeg);
    return Got::kLine;
}

// Reads forward in a companion file to the line of the same mode whose heading (degrees) and
// frequency lie within the tolerances of the main line's. False at its end.
bool FindCompanion(int unit, const BodyLine& main, const ReaderSettings& s, BodyLine& found) {
    // The unit is not rewound between searches, so lines passed over are gone for later ones: a
    // companion file must hold its lines in the same order as the main file. A bad line ends the
    // search just as the end of the file does.
    for (;;) {
        const Got g = ReadBodyLine(unit, found);
        if (g != Got::kLine) return false;
        if (found.mode == main.mode && std::fabs(found.headingDeg - main.headingDeg) <= s.headingTolerance &&
            std::fabs(found.omega - main.omega) <= s.frequencyTolerance)
            return true;
    }
}

enum class BodyKind { kForce, kMotion };

// The common scheme of the force and motion readers: values of one result reference for every
// body, written when the reference changes and at the end of the file.
int ReadBodyFile(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& s, BodyKind kind,
                 bool withCurrent, bool deleteFirst) {
    std::array<float, 3> factor{};
    RWDIMF("WAMIT-TO-DIM", kind == BodyKind::kForce ? "FORCE" : "MOTION", 0.0F, factor);
    // Two words per mode, real then imaginary, which makes twelve per body: mode 9 goes to words
    // 16 and 17, the fifth and sixth of body 2.
    std::vector<float> area(2 * kHighestMode, 0.0F);
    int bodies = 1;
    // Reference whose values are being gathered; 0 until a line has matched, which the write step
    // takes as nothing to store.
    int current = 0;
    auto failure = [&]() {
        TransferAborted(
            {kind == BodyKind::kForce ? "excitation forces from WAMIT files." : "motions from WAMIT files."});
        return -1;
    };
    auto write = [&]() -> bool {
        if (current <= 0) return true;
        for (int k = 1; k <= bodies; ++k) {
            std::array<float, 16> rec{};
            rec[0] = 16.0F;
            rec[1] = static_cast<float>(k);
            rec[2] = static_cast<float>(current);
            rec[3] = 1.0F;
            for (int w = 0; w < 12; ++w)
                rec[static_cast<std::size_t>(4 + w)] = area[static_cast<std::size_t>(12 * (k - 1) + w)];
            // Records are keyed by body and reference, so one already stored under the same pair
            // is deleted before the new one goes in.
            if (deleteFirst) {
                const std::array<int, 2> keys{k, current};
                DeleteRecord(recordName, keys);
            }
            if (StoreRecord(recordName, rec) < 0) return false;
        }
        return true;
    };
    BodyLine line;
    bool first = true;
    for (;;) {
        const Got g = ReadBodyLine(unit, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad) {
            // The values gathered for the current reference are still stored before the failure is
            // reported. The result of this write is not needed, as -1 is returned either way.
            write();
            return failure();
        }
        // The mode is used below as an index into the area, which has room for kHighestMode modes,
        // so the range must be checked first.
        if (line.mode < 1 || line.mode > kHighestMode) {
            write();
            return failure();
        }
        float re = line.re, im = line.im;
        if (withCurrent) {
            BodyLine u, v;
            // Both searches move forward along with the main file. When either finds no partner,
            // the loop ends as it does at the end of the file and the block gathered so far is
            // stored below.
            if (!FindCompanion(unitU, line, s, u) || !FindCompanion(unitV, line, s, v)) break;
            // The companions are weighted by current times frequency over gravity. With currentX
            // 2, frequency 0.5 and gravity 10 the weight is 0.1, so a U value of 3 adds 0.3 to the
            // main value.
            const float a = s.currentX * line.omega / s.gravity;
            const float b = s.currentY * line.omega / s.gravity;
            re = u.re * a + line.re + v.re * b;
            im = u.im * a + line.im + v.im * b;
        }
        int reference = 0, st = 0;
        RWMTCH(0, line.heading, line.omega, reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st > 0) continue;  // zero or infinite frequency: nothing to store
        if (st < 0) {
            write();
            return failure();
        }
        if (!first) bodies = std::max(bodies, (line.mode + 5) / 6);
        first = false;
        // A change of reference closes the block, so the lines of one reference must stand
        // together in the file. The area is cleared after the write; without that, a mode absent
        // from the next block would be stored with the value of the previous one.
        if (reference != current) {
            if (!write()) return failure();
            std::fill(area.begin(), area.end(), 0.0F);
            current = reference;
        }
        const float f = Translational(line.mode) ? factor[0] : factor[1];
        area[static_cast<std::size_t>(2 * line.mode - 2)] = re * f;
        area[static_cast<std::size_t>(2 * line.mode - 1)] = im * f;
    }
    // The last block has no change of reference after it and is written here. A file in which no
    // line matched a reference stores nothing and still returns 0.
    if (!write()) return failure();
    return 0;
}

}  // namespace

int RW1EXF(int unit, std::string_view recordName, const ReaderSettings& settings) {
    // The companion units are given as 0 and are not read, because withCurrent is false.
    return ReadBodyFile(unit, 0, 0, recordName, settings, BodyKind::kForce, false, true);
}

int RW1EXF_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings) {
    return ReadBodyFile(unit, unitU, unitV, recordName, settings, BodyKind::kForce, true, true);
}

int RW1MOT(int unit, std::string_view recordName, const ReaderSettings& settings) {
    return ReadBodyFile(unit, 0, 0, recordName, settings, BodyKind::kMotion, false, true);
}

int RW1MOT_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings) {
    return ReadBodyFile(unit, unitU, unitV, recordName, settings, BodyKind::kMotion, true, true);
}

int RW1MAT(int unit, std::string_view recordName, const ReaderSettings& s) {
    constexpr std::size_t n = kHighestMode;
    std::vector<float> mass(n * n, 0.0F), damping(n * n, 0.0F);
    // Modes count from 1 and the matrices are held row by row, so modes (2, 1) are element n.
    auto at = [&](int i, int j) { return static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1); };
    int bodies = 1;
    int current = 0;
    // Record number, carried on from one reference to the next. Two bodies give 2 x 2 x 2 = 8
    // records per reference, so those of the second reference start at 9.
    int running = 0;
    auto failure = []() {
        TransferAborted({"matrix data from WAMIT files."});
        return -1;
    };
    auto write = [&]() -> bool {
        if (current <= 0) return true;
        for (int k = 1; k <= bodies; ++k) {
            for (int i = 1; i <= bodies; ++i) {
                for (int kind = 0; kind < 2; ++kind) {
                    const std::vector<float>& m = kind == 0 ? mass : damping;
                    std::array<float, 42> rec{};
                    rec[0] = 42.0F;
                    rec[1] = static_cast<float>(++running);
                    rec[2] = static_cast<float>(i);
                    rec[3] = static_cast<float>(k);
                    rec[4] = static_cast<float>(current);
                    rec[5] = kind == 0 ? 12.0F : 21.0F;
                    std::size_t w = 6;
                    // The 6 x 6 block is written column by column, although the matrix is held by
                    // rows. For k = 2 and i = 1, the element r = 3, c = 1 is taken from modes (9,
                    // 1) and becomes rec[8].
                    for (int c = 1; c <= 6; ++c)
                        for (int r = 1; r <= 6; ++r) rec[w++] = m[at(6 * (k - 1) + r, 6 * (i - 1) + c)];
                    if (StoreRecord(recordName, rec) < 0) return false;
                }
            }
        }
        return true;
    };
    for (;;) {
        std::array<double, 5> v{};
        int found = 0;
        const LineRead r = ReadNumbers(unit, v, &found);
        if (r == LineRead::kEnd) break;
        const float period = static_cast<float>(v[0]);
        // The zero- and infinite-frequency lines (negative and zero period) hold four numbers;
        // no result reference exists for them, so they are read and passed over.
        if ((r == LineRead::kRead || (r == LineRead::kShort && found == 4)) && period < s.frequencyTolerance) continue;
        int mi = 0, mj = 0;
        if (r != LineRead::kRead || !ModeNumber(v[1], mi) || !ModeNumber(v[2], mj) || mi < 1 || mj < 1 ||
            mi > kHighestMode || mj > kHighestMode) {
            write();
            return failure();
        }
        const float omega = RWOMEG(period);
        // Number of modes in the pair that are not translational. The values 0, 1 and 2 select the
        // factor for a pure translation, a mixed and a pure rotation term.
        const int t = (Translational(mi) ? 0 : 1) + (Translational(mj) ? 0 : 1);
        std::array<float, 3> fm{}, fd{};
        RWDIMF("WAMIT-TO-DIM", "ADDED-MASS", 0.0F, fm);
        // The damping factor is asked for with the frequency of the line, so it cannot be fetched
        // once before the loop.
        RWDIMF("WAMIT-TO-DIM", "ADDED-DAMP", omega, fd);
        int reference = 0, st = 0;
        RWMTCH(2, 0.0F, omega, reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st > 0) continue;
        if (st < 0) {
            write();
            return failure();
        }
        if (reference != current) {
            if (!write()) return failure();
            std::fill(mass.begin(), mass.end(), 0.0F);
            std::fill(damping.begin(), damping.end(), 0.0F);
            current = reference;
        }
        mass[at(mi, mj)] = fm[static_cast<std::size_t>(t)] * static_cast<float>(v[3]);
        damping[at(mi, mj)] = fd[static_cast<std::size_t>(t)] * static_cast<float>(v[4]);
        bodies = std::max(bodies, (mi + 5) / 6);
    }
    if (!write()) return failure();
    return 0;
}

}  // namespace kalbro::response_statistics::wamit
