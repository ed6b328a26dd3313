// Mean drift forces of a WAMIT run.
#include "response_statistics/wamit/drift_readers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "response_statistics/wamit/scaling_and_matching.h"

namespace kalbro::response_statistics::wamit {

namespace {

// A line of .8 or .9: period, heading 1, heading 2 (degrees), mode, modulus, phase, value.
// A line of .8BD carries a second index before the modulus, and its value is the eighth.
struct DriftLine {
    float period = 0.0F;
    float heading1 = 0.0F;  // degrees
    float heading2 = 0.0F;
    int mode = 0;
    float value = 0.0F;
    float omega = 0.0F;
};

enum class Got { kLine, kEnd, kBad };

// The extra index of a damping line pushes the value from v[6] to v[7], so eight numbers are
// needed there instead of seven.
Got ReadDriftLine(int unit, bool damping, DriftLine& line) {
    std::array<double, 8> v{};
    const LineRead r = ReadNumbers(unit, std::span<double>(v.data(), damping ? 8 : 7));
    if (r == LineRead::kEnd) return Got::kEnd;
    if (r != LineRead::kRead || !ModeNumber(v[3], line.mode)) return Got::kBad;
    line.period = static_cast<float>(v[0]);
    line.heading1 = static_cast<float>(v[1]);
    line.heading2 = static_cast<float>(v[2]);
    line.value = static_cast<float>(damping ? v[7] : v[6]);
    line.omega = RWOMEG(line.period);
    return Got::kLine;
}

// The headings are compared in radians. With a tolerance of 0.01, 30 and 30.5 degrees differ by
// 0.0087 and count as one direction, while 30 and 31 differ by 0.0175 and do not.
bool Unidirectional(const DriftLine& line, float tolerance) {
    return std::fabs(RWANGL("D2R", line.heading1) - RWANGL("D2R", line.heading2)) <= tolerance;
}

// Turns each unidirectional group of three lines into one six-value record. A value's slot follows
// from its line's position in the group, not from its mode number, so the file has to hold surge,
// sway and yaw in that order. A group cut short by the end of the file is not stored, and the
// status is still 0.
int HorizontalDrift(int unit, int unitBD, bool withCurrent, std::string_view recordName, const ReaderSettings& s) {
    auto failure = []() {
        TransferAborted({"horisontal drift from WAMIT files."});
        return -1;
    };
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "DRIFT", 0.0F, f);
    for (;;) {
        DriftLine first;
        const Got g = ReadDriftLine(unit, false, first);
        if (g == Got::kEnd) return 0;
        if (g == Got::kBad) return failure();
        if (!Unidirectional(first, s.headingTolerance)) continue;
        int reference = 0, st = 0;
        RWMTCH(0, RWANGL("D2R", first.heading1), first.omega, reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st < 0) return failure();
        // Factors of the current correction: a speed of 1.0 at frequency 0.981 and gravity 9.81
        // gives 0.1. A .8 value of 100 with a first .8BD value of 50 and no y current then becomes
        // 100 - 50 * 0.1 = 95.
        const float a = s.currentX * first.omega / s.gravity;
        const float b = s.currentY * first.omega / s.gravity;
        std::array<float, 6> rec{6.0F, 1.0F, static_cast<float>(reference), 0.0F, 0.0F, 0.0F};
        // Set once the .8BD file stands at this group, so that only the first component searches
        // and the other two read straight on.
        bool matched = false;
        for (int c = 0; c < 3; ++c) {
            DriftLine line = first;
            if (c > 0) {
                const Got gl = ReadDriftLine(unit, false, line);
                if (gl == Got::kEnd) return 0;
                if (gl == Got::kBad) return failure();
            }
            float value = line.value;
            if (withCurrent) {
                std::array<DriftLine, 3> triple;
                if (!matched) {
                    // Forward in .8BD to the group of the .8 line's heading and frequency.
                    for (;;) {
                        const Got gb = ReadDriftLine(unitBD, true, triple[0]);
                        if (gb == Got::kEnd) return 0;
                        if (gb == Got::kBad) return failure();
                        if (std::fabs(RWANGL("D2R", triple[0].heading2) - RWANGL("D2R", first.heading1)) <=
                                s.headingTolerance &&
                            std::fabs(triple[0].heading1 - first.heading1) <= s.headingTolerance &&
                            std::fabs(triple[0].omega - first.omega) <= s.frequencyTolerance)
                            break;
                    }
                    matched = true;
                } else {
                    const Got gb = ReadDriftLine(unitBD, true, triple[0]);
                    if (gb == Got::kEnd) return 0;
                    if (gb == Got::kBad) return failure();
                }
                // Three .8BD lines belong to each component, nine to a group. The third does not
                // enter the correction but has to be read to bring the file to the next component.
                for (int t = 1; t < 3; ++t) {
                    const Got gb = ReadDriftLine(unitBD, true, triple[static_cast<std::size_t>(t)]);
                    if (gb == Got::kEnd) return 0;
                    if (gb == Got::kBad) return failure();
                }
                value = line.value - triple[0].value * a - triple[1].value * b;
            }
            rec[static_cast<std::size_t>(3 + c)] = value * (c < 2 ? f[0] : f[1]);
        }
        // The test waits until here because the group's other lines must be consumed first;
        // leaving earlier would make the next pass start on a sway line.
        if (st > 0) continue;  // zero or infinite frequency: no reference
        if (StoreRecord(recordName, rec) < 0) return failure();
    }
}

}  // namespace

int RW2HDR(int unit, std::string_view recordName, const ReaderSettings& settings) {
    return HorizontalDrift(unit, 0, false, recordName, settings);
}

int RW2HDR_CUR(int unit, int unitBD, std::string_view recordName, const ReaderSettings& settings) {
    return HorizontalDrift(unit, unitBD, true, recordName, settings);
}

// Collects the lines of one reference in area, six slots per body, and writes them when the
// reference changes. Lines of one reference therefore have to stand together: one that comes back
// after another starts again from zeros and is written a second time.
int RW2MDR(int unit, std::string_view recordName, const ReaderSettings& s) {
    auto failure = []() {
        TransferAborted({"6 d.o.f drift from WAMIT files."});
        return -1;
    };
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "DRIFT", 0.0F, f);
    std::vector<float> area(kHighestMode, 0.0F);
    int bodies = 1;
    int current = 0;
    auto write = [&]() -> bool {
        if (current <= 0) return true;
        for (int k = 1; k <= bodies; ++k) {
            std::array<float, 9> rec{};
            rec[0] = 9.0F;
            rec[1] = static_cast<float>(k);
            rec[2] = static_cast<float>(current);
            for (int m = 0; m < 6; ++m)
                rec[static_cast<std::size_t>(3 + m)] = area[static_cast<std::size_t>(6 * (k - 1) + m)];
            if (StoreRecord(recordName, rec) < 0) return false;
        }
        return true;
    };
    for (;;) {
        DriftLine line;
        const Got g = ReadDriftLine(unit, false, line);
        if (g == Got::kEnd) break;
        // A mode above kHighestMode would index past area. The reference collected so far is
        // written before the failure is reported.
        if (g == Got::kBad || line.mode > kHighestMode) {
            write();
            return failure();
        }
        if (!Unidirectional(line, s.headingTolerance) || line.mode < 0) continue;
        if (line.mode == 0) {
            write();
            return failure();
        }
        int reference = 0, st = 0;
        RWMTCH(0, RWANGL("D2R", line.heading1), line.omega, reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st > 0) continue;
        if (st < 0) {
            write();
            return failure();
        }
        // Mode 8 belongs to body (8 + 5) / 6 = 2 and goes to area[7], which write puts in rec[4].
        // The count never shrinks, so a later reference without lines for a body still gets a
        // record of zeros for it.
        bodies = std::max(bodies, (line.mode + 5) / 6);
        if (reference != current) {
            if (!write()) return failure();
            std::fill(area.begin(), area.end(), 0.0F);
            current = reference;
        }
        area[static_cast<std::size_t>(line.mode - 1)] = line.value * (Translational(line.mode) ? f[0] : f[1]);
    }
    // No later line triggers the write of the last reference, so it is done here.
    if (!write()) return failure();
    return 0;
}

}  // namespace kalbro::response_statistics::wamit
