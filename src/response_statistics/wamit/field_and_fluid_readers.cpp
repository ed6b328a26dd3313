// Field points, fluid pressures and fluid velocities of a WAMIT run.
#include "response_statistics/wamit/field_and_fluid_readers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "interface_file/partial_record_writer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/record_read.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

namespace {

// One line of a .6 or .7 file: period, heading (degrees), point, modulus, phase, Re, Im.
struct PointLine {
    float period = 0.0F;
    float headingDeg = 0.0F;
    int point = 0;
    float re = 0.0F;
    float im = 0.0F;
    float omega = 0.0F;
};

enum class Got { kLine, kEnd, kBad };

Got ReadPointLine(int unit, PointLine& line) {
    std::array<double, 7> v{};
    const LineRead r = ReadNumbers(unit, v);
    if (r == LineRead::kEnd) return Got::kEnd;
    if (r != LineRead::kRead || !ModeNumber(v[2], line.point)) return Got::kBad;
    line.period = static_cast<float>(v[0]);
    line.headingDeg = static_cast<float>(v[1]);
    line.re = static_cast<float>(v[5]);
    line.im = static_cast<float>(v[6]);
    line.omega = RWOMEG(line.period);
    return Got::kLine;
}

// Searches forward only and leaves the file just after the line found, so the companion file has
// to follow the order of the main file; a line passed over cannot be found again. The end of the
// file and a bad line both give false.
bool FindCompanion(int unit, const PointLine& main, const ReaderSettings& s, PointLine& found) {
    for (;;) {
        if (ReadPointLine(unit, found) != Got::kLine) return false;
        if (found.point == main.point && std::fabs(found.headingDeg - main.headingDeg) <= s.headingTolerance &&
            std::fabs(found.omega - main.omega) <= s.frequencyTolerance)
            return true;
    }
}

// Counting pass: the last (or highest) point number of the file; false for a bad line.
bool CountPoints(int unit, bool highest, int& points) {
    points = 0;
    PointLine line;
    for (;;) {
        const Got g = ReadPointLine(unit, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad) return false;
        points = highest ? std::max(points, line.point) : line.point;
    }
    support::UnitRewind(unit);
    return true;
}

// Deletes a data group that already has records on the output file.
void DeleteGroupWithRecords(std::string_view name) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73(name, nrec, highest, nref, st);
    if (st == 0 && nrec > 0) interface_file::DTAB73(name, st);
}

// Reads the file twice, first for the point count and then for the values. On entry points is the
// number of free-surface points, which are the highest-numbered ones. With last = 100 and 20 of
// them, points 1 to 80 go to recordName and 81 to 100 to WSURFACE as 1 to 20. On return it holds
// the total, so a caller going on to RWFLVL, which also expects the free-surface count there, has
// to set it again.
int PressureReader(int unit, int unitU, int unitV, bool withCurrent, std::string_view recordName,
                   const ReaderSettings& s, int& points) {
    auto failure = [&]() {
        if (withCurrent)
            TransferAborted({"fluid pressures with current from", "WAMIT files."});
        else
            TransferAborted({"fluid pressures from WAMIT files."});
        return -1;
    };
    std::array<float, 3> fp{}, fm{};
    RWDIMF("WAMIT-TO-DIM", "PRESSURE", 0.0F, fp);
    RWDIMF("WAMIT-TO-DIM", "MOTION", 0.0F, fm);
    const int freeSurface = std::max(points, 0);
    int last = 0;
    // Without a current the number on the file's final line is taken as the total, and a higher
    // one earlier in the file fails the range check below; with a current the highest number
    // counts.
    if (!CountPoints(unit, withCurrent, last)) return failure();
    const int fluid = last - freeSurface;
    if (last < 1) return 0;
    int st = 0;
    const std::array<int, 2> dims{-1, 0};
    interface_file::PTAB73(recordName, dims, 2, st);
    if (st < 0) return failure();
    const std::array<int, 2> surfaceDims{-1, 0};
    interface_file::PTAB73("WSURFACE", surfaceDims, 2, st);
    if (st < 0) return failure();
    points = last;

    std::vector<float> surface;
    surface.reserve(3 * kSurfacePointsPerRecord);
    int part = 0;
    int surfaceReference = 0;
    // Stores the buffered points as one part and empties the buffer, even when storing fails. Two
    // points give 3 * 2 + 8 = 14 values, eight of them ahead of the triples of point, real and
    // imaginary part. Only part 1 carries the number of free-surface points; later parts have 0
    // there.
    auto flushSurface = [&](int reference) -> bool {
        if (surface.empty()) return true;
        const int m = static_cast<int>(surface.size() / 3);
        ++part;
        std::vector<float> rec(static_cast<std::size_t>(3 * m + 8));
        rec[0] = static_cast<float>(3 * m + 8);
        rec[1] = static_cast<float>(reference);
        rec[2] = static_cast<float>(part);
        rec[3] = part == 1 ? static_cast<float>(freeSurface) : 0.0F;
        rec[4] = 1.0F;
        rec[5] = 0.0F;
        rec[6] = 0.0F;
        rec[7] = 1.0F;
        std::copy(surface.begin(), surface.end(), rec.begin() + 8);
        surface.clear();
        return StoreRecord("WSURFACE", rec) >= 0;
    };
    PointLine line;
    int status = 0;
    // Failures leave this loop by break and not by return, so that both pointer tables are closed
    // after it.
    for (;;) {
        const Got g = ReadPointLine(unit, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad || line.point < 1 || line.point > last) {
            status = failure();
            break;
        }
        float re = line.re, im = line.im;
        if (withCurrent) {
            PointLine u, v;
            if (!FindCompanion(unitU, line, s, u) || !FindCompanion(unitV, line, s, v)) break;
            // With a current of 2.0, a frequency of 0.4905 and gravity 9.81, a is 0.1, so a real
            // part of 1.0 with u.re = 0.5 and v.re = 0 becomes 1.05.
            const float a = s.currentX * line.omega / s.gravity;
            const float b = s.currentY * line.omega / s.gravity;
            re = u.re * a + line.re + v.re * b;
            im = u.im * a + line.im + v.im * b;
        }
        int reference = 0, mst = 0;
        RWMTCH(0, RWANGL("D2R", line.headingDeg), line.omega, reference, s.headingTolerance, s.frequencyTolerance, mst);
        if (mst > 0) continue;
        if (mst < 0) {
            status = failure();
            break;
        }
        if (line.point <= fluid) {
            // Slots 6 to 11 stay zero here; RWFLVL reads this record back and fills them with the
            // velocities.
            std::array<float, 12> rec{};
            rec[0] = 12.0F;
            rec[1] = static_cast<float>(reference);
            rec[2] = static_cast<float>(line.point);
            rec[3] = 1.0F;
            rec[4] = re * fp[0];
            rec[5] = im * fp[0];
            if (StoreRecord(recordName, rec) < 0) {
                status = failure();
                break;
            }
        } else {
            if (!surface.empty() && reference != surfaceReference) {
                // A new reference before the last free-surface point: the parts start again.
                if (!flushSurface(surfaceReference)) {
                    status = failure();
                    break;
                }
                part = 0;
            }
            surfaceReference = reference;
            surface.push_back(static_cast<float>(line.point - fluid));
            surface.push_back(re * fm[0]);
            surface.push_back(im * fm[0]);
            // Written when the buffer is full or the last point is reached. Were the limit 100,
            // 250 points would become parts 1, 2 and 3 with 100, 100 and 50 points, and the next
            // reference would start at part 1 again.
            if (static_cast<int>(surface.size() / 3) == kSurfacePointsPerRecord || line.point == last) {
                if (!flushSurface(reference)) {
                    status = failure();
                    break;
                }
                if (line.point == last) part = 0;
            }
        }
    }
    int cst = 0;
    interface_file::PTCL73(recordName, cst);
    interface_file::PTCL73("WSURFACE", cst);
    return status;
}

}  // namespace

int RWFKPT(int unit, int freeSurface) {
    auto failure = []() {
        TransferAborted({"fluid pressures from WAMIT files."});
        return -1;
    };
    int lines = 0;
    for (;;) {
        std::array<double, 4> v{};
        const LineRead r = ReadNumbers(unit, v);
        if (r == LineRead::kEnd) break;
        if (r != LineRead::kRead) return failure();
        ++lines;
    }
    support::UnitRewind(unit);
    // The free-surface points are taken to be the last lines of the file and get no WFKPOINT
    // record: 100 lines with 20 of them give 80. If n is 0 or less, the old group is still deleted
    // and nothing is written.
    const int n = lines - std::max(freeSurface, 0);
    // Deleted only after the counting pass, so an unreadable line found there leaves the earlier
    // records in place.
    DeleteGroupWithRecords("WFKPOINT");
    for (int i = 0; i < n; ++i) {
        std::array<double, 4> v{};
        int point = 0;
        if (ReadNumbers(unit, v) != LineRead::kRead || !ModeNumber(v[0], point) || point < 1) return failure();
        std::array<float, 5> rec{5.0F, static_cast<float>(point), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                 static_cast<float>(v[3])};
        if (StoreRecord("WFKPOINT", rec) < 0) return failure();
    }
    return 0;
}

int RWFLPR(int unit, std::string_view recordName, const ReaderSettings& settings, int& points) {
    return PressureReader(unit, 0, 0, false, recordName, settings, points);
}

int RWFLPR_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings,
               int& points) {
    return PressureReader(unit, unitU, unitV, true, recordName, settings, points);
}

// Adds velocities to the records that RWFLPR or RWFLPR_CUR stores, so the pressures have to be
// converted first, under the same recordName.
int RWFLVL(int unitX, int unitY, int unitZ, std::string_view recordName, const ReaderSettings& s, int& points) {
    auto failure = []() {
        TransferAborted({"fluid velocities from WAMIT files."});
        return -1;
    };
    const int freeSurface = std::max(points, 0);
    int last = 0;
    if (!CountPoints(unitX, true, last)) return failure();
    const int fluid = last - freeSurface;
    points = 0;
    PointLine x, y, z;
    for (;;) {
        const Got gx = ReadPointLine(unitX, x);
        if (gx == Got::kEnd) break;
        if (gx == Got::kBad || x.point < 1) return failure();
        points = std::max(points, x.point);
        std::array<float, 3> fv{};
        RWDIMF("WAMIT-TO-DIM", "VELOCITY", x.omega, fv);
        int reference = 0, mst = 0;
        RWMTCH(0, RWANGL("D2R", x.headingDeg), x.omega, reference, s.headingTolerance, s.frequencyTolerance, mst);
        if (mst < 0) return failure();
        // The three files are read in step, one line each, without comparing point, heading or
        // frequency, so they need the same line order. Both reads come before the skip below, as
        // leaving them out would pair later x lines with the wrong y and z lines.
        const Got gy = ReadPointLine(unitY, y);
        const Got gz = ReadPointLine(unitZ, z);
        if (gy == Got::kEnd || gz == Got::kEnd) break;
        if (gy == Got::kBad || gz == Got::kBad) return failure();
        if (mst > 0 || x.point > fluid) continue;  // free-surface points carry no velocity record
        std::array<float, 12> rec{};
        int nw = 0, st = 0;
        const std::array<int, 2> keys{reference, x.point};
        interface_file::GRES73(recordName, nw, keys, 2, rec, 12, st);
        // The first six values hold the keys and the pressure. The whole record is written back
        // below, so they have to be in rec before the velocities are added.
        if (st != 0 || nw < 6) return failure();
        rec[6] = x.im * fv[0];
        rec[7] = x.re * fv[0];
        rec[8] = y.im * fv[0];
        rec[9] = y.re * fv[0];
        rec[10] = z.im * fv[0];
        rec[11] = z.re * fv[0];
        int written = 12;
        interface_file::PREM73(recordName, 12, keys, 2, 1, rec, written, st);
        if (st < 0) return failure();
    }
    return 0;
}

}  // namespace kalbro::response_statistics::wamit
