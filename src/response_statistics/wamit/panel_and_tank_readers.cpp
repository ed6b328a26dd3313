// Panel pressures and the tank steps of a WAMIT run.
#include "response_statistics/wamit/panel_and_tank_readers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "interface_file/pointer_tables.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

namespace {

// PER, BETA (or mode K), I, J, modulus, phase, Re, Im.
struct PanelLine {
    float period = 0.0F;
    float second = 0.0F;
    int i = 0;
    int j = 0;
    float re = 0.0F;
    float im = 0.0F;
    float omega = 0.0F;
};

enum class Got { kLine, kEnd, kBad };

Got ReadPanelLine(int unit, PanelLine& line) {
    std::array<double, 8> v{};
    const LineRead r = ReadNumbers(unit, v);
    if (r == LineRead::kEnd) return Got::kEnd;
    if (r != LineRead::kRead || !ModeNumber(v[2], line.i) || !ModeNumber(v[3], line.j)) return Got::kBad;
    line.period = static_cast<float>(v[0]);
    line.second = static_cast<float>(v[1]);
    line.re = static_cast<float>(v[6]);
    line.im = static_cast<float>(v[7]);
    line.omega = RWOMEG(line.period);
    return Got::kLine;
}

// First pass: the largest I and J; false on a bad line or an index below 1.
bool PanelCounts(int unit, int& ni, int& nj) {
    ni = nj = 0;
    PanelLine line;
    for (;;) {
        const Got g = ReadPanelLine(unit, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad || line.i < 1 || line.j < 1) return false;
        ni = std::max(ni, line.i);
        nj = std::max(nj, line.j);
    }
    support::UnitRewind(unit);
    return true;
}

void PanelAborted() { TransferAborted({"panel pressures from WAMIT files."}); }

// Makes a table of NJ x nref x NI entries; -2 with its message when it cannot be made.
int MakeTable(PanelPressureTable& t, int ni, int nj) {
    const int nref = static_cast<int>(CurrentReferences().table.size());
    const long long entries = static_cast<long long>(ni) * nj * nref;
    t = PanelPressureTable{};
    if (entries > kMostPanelEntries) {
        support::MSGPUT("Error detected when transferring");
        support::MSGPUT("panel pressures from WAMIT files.");
        support::MSGPUT("Not able to allocate memory");
        support::MSGUSE(2);
        return -2;
    }
    try {
        t.values.assign(static_cast<std::size_t>(2 * entries), 0.0F);
    } catch (const std::bad_alloc&) {
        support::MSGPUT("Error detected when transferring");
        support::MSGPUT("panel pressures from WAMIT files.");
        support::MSGPUT("Not able to allocate memory");
        support::MSGUSE(2);
        return -2;
    }
    t.ni = ni;
    t.nj = nj;
    t.references = nref;
    return 0;
}

bool FindCompanion(int unit, const PanelLine& main, const ReaderSettings& s, PanelLine& found) {
    for (;;) {
        if (ReadPanelLine(unit, found) != Got::kLine) return false;
        if (found.i == main.i && found.j == main.j && std::fabs(found.second - main.second) <= s.headingTolerance &&
            std::fabs(found.omega - main.omega) <= s.frequencyTolerance)
            return true;
    }
}

int PanelReader(int unit, int unitU, int unitV, bool withCurrent, std::string_view recordName, const ReaderSettings& s,
                int& ni) {
    int nj = 0;
    if (!PanelCounts(unit, ni, nj)) {
        PanelAborted();
        return withCurrent ? -10 : -1;
    }
    PanelPressureTables& tables = CurrentPanelPressures();
    const bool diffraction = recordName == "W1DPANPR";
    const bool pressures = recordName == "W1PANPRE";
    PanelPressureTable& table = diffraction ? tables.diffraction : tables.pressures;
    if (diffraction || pressures) {
        const int made = MakeTable(table, ni, nj);
        if (made != 0) return made;
    }
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "PRESSURE", 0.0F, f);
    PanelLine line;
    for (;;) {
        const Got g = ReadPanelLine(unit, line);
        if (g == Got::kEnd) return 0;
        if (g == Got::kBad || line.i < 1 || line.j < 1 || line.i > ni || line.j > nj) {
            PanelAborted();
            return withCurrent ? -10 : -1;
        }
        float re = line.re, im = line.im;
        if (withCurrent) {
            PanelLine u, v;
            if (!FindCompanion(unitU, line, s, u) || !FindCompanion(unitV, line, s, v)) return 0;
            const float tx = s.currentX * line.omega / s.gravity;
            const float ty = s.currentY * line.omega / s.gravity;
            re = line.re + tx * u.re + ty * v.re;
            im = line.im + tx * u.im + ty * v.im;
        }
        int reference = 0, st = 0;
        RWMTCH(0, RWANGL("D2R", line.second), line.omega, reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st < 0) {
            PanelAborted();
            return withCurrent ? -10 : -1;
        }
        if (st > 0 || !(diffraction || pressures)) continue;
        const long long at = PanelPressureTable::Position(reference, line.i, line.j, ni, nj);
        if (reference < 1 || reference > table.references) continue;
        table.values[static_cast<std::size_t>(2 * (at - 1))] = re * f[0];
        table.values[static_cast<std::size_t>(2 * (at - 1) + 1)] = im * f[0];
    }
}

}  // namespace

PanelPressureTables& CurrentPanelPressures() {
    static PanelPressureTables tables;
    return tables;
}

int RW1PPR(int unit, std::string_view recordName, const ReaderSettings& settings, int& ni) {
    return PanelReader(unit, 0, 0, false, recordName, settings, ni);
}

int RW1PPR_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings, int& ni) {
    return PanelReader(unit, unitU, unitV, true, recordName, settings, ni);
}

int RW1RPR(int unit, std::string_view recordName, int count, const ReaderSettings& s, int& ni) {
    auto failure = []() {
        support::MSGPUT("Error detected when transferring panel");
        support::MSGPUT("radiation pressures from WAMIT files.");
        support::MSGPUT("The operation has been aborted.");
        support::MSGUSE(2);
        return -1;
    };
    int nj = 0;
    if (!PanelCounts(unit, ni, nj)) return failure();
    int st = 0;
    const std::array<int, 2> dims{-1, 0};
    interface_file::PTAB73(recordName, std::span<const int>(dims.data(), 1), 1, st);
    if (st < 0) return failure();
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "PRESSURE", 0.0F, f);
    const int nc = std::max(count, 1);
    PanelLine line;
    int status = 0;
    for (;;) {
        const Got g = ReadPanelLine(unit, line);
        if (g == Got::kEnd) break;
        int mode = 0;
        if (g == Got::kBad || !ModeNumber(line.second, mode) || mode < 1 || mode > kHighestMode || line.i > ni ||
            line.j > nj) {
            status = failure();
            break;
        }
        int reference = 0, mst = 0;
        RWMTCH(2, 0.0F, line.omega, reference, s.headingTolerance, s.frequencyTolerance, mst);
        if (mst < 0) {
            status = failure();
            break;
        }
        if (mst > 0) continue;
        const long long key = ((static_cast<long long>(mode - 1) * nc + reference - 1) * ni + line.i - 1) * nj + line.j;
        std::array<float, 10> rec{10.0F,
                                  static_cast<float>(key),
                                  static_cast<float>(reference),
                                  static_cast<float>(mode),
                                  static_cast<float>(line.i),
                                  1.0F,
                                  line.re * f[0],
                                  line.im * f[0],
                                  static_cast<float>(line.j),
                                  static_cast<float>(line.i)};
        if (StoreRecord(recordName, rec) < 0) {
            status = failure();
            break;
        }
    }
    int cst = 0;
    interface_file::PTCL73(recordName, cst);
    return status;
}

int RW1PAP_TNK(int, std::string_view, std::string_view, std::string_view, const ReaderSettings&, int&) {
    // No tank list has a source: there are no tank files to read.
    return 0;
}

}  // namespace kalbro::response_statistics::wamit
