// Panel pressures and the tank steps of a WAMIT run.
#include "response_statistics/wamit/panel_and_tank_readers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <new>

#include "interface_file/pointer_tables.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

namespace {

// PER, BETA (or mode K), I, J, modulus, phase, Re, Im.
struct PanelLine {
    float period = 0.0F;
    // Heading in degrees for the panel pressures, mode number for the radiation pressures; the
    // caller decides how to take it.
    float second = 0.0F;
    int i = 0;
    int j = 0;
    float re = 0.0F;
    float im = 0.0F;
    float omega = 0.0F;
};

enum class Got { kLine, kEnd, kBad };

// Needs all eight numbers on the line. The modulus and phase are read and dropped. The second
// number is not checked here, since its meaning depends on the reader.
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
    // An empty file gives 0 for both and counts as good.
    ni = nj = 0;
    PanelLine line;
    for (;;) {
        const Got g = ReadPanelLine(unit, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad || line.i < 1 || line.j < 1) return false;
        ni = std::max(ni, line.i);
        nj = std::max(nj, line.j);
    }
    // The second pass reads the same unit from its start. After a false return the unit is left
    // where the bad line stood.
    support::UnitRewind(unit);
    return true;
}

void PanelAborted() { TransferAborted({"panel pressures from WAMIT files."}); }

// Makes a table of NJ x nref x NI entries; -2 with its message when it cannot be made.
int MakeTable(PanelPressureTable& t, int ni, int nj) {
    // The size follows the current list of references, so that list must be in place before the
    // pressures are read.
    const int nref = static_cast<int>(CurrentReferences().table.size());
    // The first factor is widened so that the whole product is formed in 64 bits: 50000 x 4 x
    // 20000 is 4000000000, which a 32-bit int cannot hold.
    const long long entries = static_cast<long long>(ni) * nj * nref;
    // The old table is dropped before the new one is made, so its memory can be used again and no
    // old values are left behind when -2 is returned.
    t = PanelPressureTable{};
    if (entries > kMostPanelEntries) {
        support::MSGPUT("Error detected when transferring");
        support::MSGPUT("panel pressures from WAMIT files.");
        support::MSGPUT("Not able to allocate memory");
        support::MSGUSE(2);
        return -2;
    }
    try {
        // Two floats per entry, real and imaginary. An entry for which the file has no line keeps
        // the zero.
        t.values.assign(static_cast<std::size_t>(2 * entries), 0.0F);
    } catch (const std::bad_alloc&) {
        support::MSGPUT("Error detected when transferring");
        support::MSGPUT("panel pressures from WAMIT files.");
        support::MSGPUT("Not able to allocate memory");
        support::MSGUSE(2);
        return -2;
    }
    // The dimensions are set after the memory has been obtained, so they do not describe values
    // that are not there.
    t.ni = ni;
    t.nj = nj;
    t.references = nref;
    return 0;
}

// Reads on from where the last search stopped, so the companion must be ordered like the main
// file. The headings are compared in degrees, as they stand in the files.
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
    // Two passes are made: the first finds the dimensions that the table needs, the second fills
    // it. Failures give -1, or -10 with a current, while MakeTable answers -2.
    if (!PanelCounts(unit, ni, nj)) {
        PanelAborted();
        return withCurrent ? -10 : -1;
    }
    PanelPressureTables& tables = CurrentPanelPressures();
    // The record name selects the table that is filled. Under any other name the lines are still
    // read and checked, but no table is made and nothing is stored.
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
            // A line without a partner in either companion ends the reading with success; entries
            // not reached by then stay zero.
            if (!FindCompanion(unitU, line, s, u) || !FindCompanion(unitV, line, s, v)) return 0;
            // With currentX 1.5, frequency 0.4 and gravity 10 the weight is 0.06, so a U value of
            // 50 adds 3 to the main value.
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
        // The table has room for the references counted when it was made; a number outside that
        // range has no entry and would index past the values.
        if (reference < 1 || reference > table.references) continue;
        // Positions count from 1 and take two floats each: position 5 fills elements 8 and 9.
        table.values[static_cast<std::size_t>(2 * (at - 1))] = re * f[0];
        table.values[static_cast<std::size_t>(2 * (at - 1) + 1)] = im * f[0];
    }
}

}  // namespace

PanelPressureTables& CurrentPanelPressures() {
    // One set of tables for the whole program, made at the first call. The readers fill it through
    // the returned reference, and it stays until a later read replaces it.
    static PanelPressureTables tables;
    return tables;
}

int RW1PPR(int unit, std::string_view recordName, const ReaderSettings& settings, int& ni) {
    return PanelReader(unit, 0, 0, false, recordName, settings, ni);
}

int RW1PPR_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings, int& ni) {
    return PanelReader(unit, unitU, unitV, true, recordName, settings, ni);
}

// Unlike the other panel readers, this one stores a record per line instead of filling a table in
// memory. The second column is taken as the mode, and lines are matched by frequency alone, with a
// heading of 0.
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
    // Opens the table that PTCL73 closes at the end. From here on, failures leave the loop with a
    // break instead of a return, so that the closing call is still reached.
    interface_file::PTAB73(recordName, std::span<const int>(dims.data(), 1), 1, st);
    if (st < 0) return failure();
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "PRESSURE", 0.0F, f);
    // At least 1, since with 0 the mode would drop out of the key and different modes would share
    // the same keys.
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
        // Numbers the entries from 1 with j running fastest, then i, reference and mode. With nc =
        // 3, ni = 10 and nj = 4, mode 2, reference 1, i = 2 and j = 3 give ((3 + 0) x 10 + 1) x 4
        // + 3 = 127. A reference above nc would run into the keys of the next mode.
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

TankList& CurrentTankList() {
    // Shared list that the two tank readers take their tanks from; it must be filled before they
    // are called. An empty list makes both return 0 without touching a file.
    static TankList tanks;
    return tanks;
}

TankTables& CurrentTankTables() {
    // Results of both tank readers. Each one resets its own members on entry and leaves those of
    // the other alone.
    static TankTables tables;
    return tables;
}

namespace {

constexpr const char* kTankStem = "WAMIT_5S";
constexpr std::size_t kMostTankHeadings = 73;
constexpr std::size_t kMostTankPeriods = 1000;

// Renames a file; never replaces a file that exists under the new name.
bool RenameFile(const std::string& from, const std::string& to) {
    // The error code versions are used, so a file system error comes back as false and not as an
    // exception.
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || !std::filesystem::exists(from, ec)) return false;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

void NotRenamed(const std::string& from, const std::string& to) {
    support::MSGPUT("The file $$$$$$$$$$$$$$$$$ was not renamed properly to $$$$$$$$$$$$$$$$$ .");
    support::MSGITX(from);
    support::MSGITX(to);
    support::MSGUSE(2);
}

// Position of a value within 1e-06 in a list, appended when new and there is room; -1 when full.
int DistinctIndex(std::vector<float>& list, float value, std::size_t most) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::fabs(list[i] - value) <= 1.0e-06F) return static_cast<int>(i);
    // Tested after the search, so a value already in the list is still found when the list is
    // full. With 1.0 in the list, 1.0000005 gives the same position and is not added.
    if (list.size() >= most) return -1;
    list.push_back(value);
    return static_cast<int>(list.size()) - 1;
}

}  // namespace

// The tank files are read under the run's own file name: the run file is put aside, each tank file
// takes its name in turn and gets its own back after reading, and the run file is restored at the
// end.
int RW1PAP_TNK(int unit, std::string_view prefix, std::string_view name, std::string_view, const ReaderSettings&,
               int&) {
    const TankList& tanks = CurrentTankList();
    TankTables& tables = CurrentTankTables();
    tables.headings.assign(0, 0.0F);
    tables.periods.assign(0, 0.0F);
    // One entry per tank, also for those that are skipped, so that the index of a tank is the same
    // here as in the list.
    tables.pressures.assign(tanks.flags.size(), {});
    if (tanks.flags.empty()) return 0;
    const std::string run = std::string(kTankStem) + ".5p";
    const std::string kept = run + "0_0";
    // The name must be free before the loop, because RenameFile refuses a target that exists.
    if (!RenameFile(run, kept)) {
        NotRenamed(run, kept);
        return -1;
    }
    int status = 0;
    for (std::size_t t = 0; t < tanks.flags.size() && status == 0; ++t) {
        // A tank whose flag is set is not read, and its entry stays empty.
        if (tanks.flags[t]) continue;
        // Tanks count from 1 in the file names: the first one is WAMIT_5S.5p1_1.
        const std::string tankFile = run + "1_" + std::to_string(t + 1);
        if (!RenameFile(tankFile, run)) {
            NotRenamed(tankFile, run);
            TransferAborted({"tank panel pressures from WAMIT files."});
            status = -1;
            // Leaves the loop and not the function, so that the run file still gets its name back
            // below.
            break;
        }
        if (!OpenRunFile(unit, prefix, name, ".5p")) {
            TransferAborted({"tank panel pressures from WAMIT files."});
            status = -1;
        } else {
            PanelLine line;
            for (;;) {
                const Got g = ReadPanelLine(unit, line);
                if (g == Got::kEnd) break;
                const int h = DistinctIndex(tables.headings, line.second, kMostTankHeadings);
                const int p = DistinctIndex(tables.periods, line.period, kMostTankPeriods);
                if (g == Got::kBad || h < 0 || p < 0) {
                    TransferAborted({"tank panel pressures from WAMIT files."});
                    status = -1;
                    break;
                }
                std::vector<float>& v = tables.pressures[t];
                // Six numbers per line, with heading and period given as positions from 1 in the
                // shared lists. For i = 3, j = 1, the first heading and the second period they
                // begin 3, 1, 1, 2. The pressures are stored as read, without a scale factor.
                v.insert(v.end(), {static_cast<float>(line.i), static_cast<float>(line.j), static_cast<float>(h + 1),
                                   static_cast<float>(p + 1), line.re, line.im});
            }
            // Closed before the renaming, which on some platforms fails for an open file.
            CloseRunFile(unit);
        }
        // The tank's file goes back under its own name.
        if (!RenameFile(run, tankFile)) {
            NotRenamed(run, tankFile);
            status = -1;
        }
    }
    if (!RenameFile(kept, run)) NotRenamed(kept, run);
    return status;
}

int RW1MAT_TNK(std::string_view prefix, std::string_view name, int unit, const ReaderSettings&) {
    const TankList& tanks = CurrentTankList();
    TankTables& tables = CurrentTankTables();
    tables.matrices.assign(tanks.flags.size(), {});
    if (tanks.flags.empty()) return 0;
    const std::string run = std::string(kTankStem) + ".1";
    const std::string kept = run + "0_0";
    // Failure to move is not an error here. When there is no run file, the name is free anyway;
    // when it is still in place, the first tank renaming fails and ends the loop.
    const bool moved = RenameFile(run, kept);
    int status = 0;
    for (std::size_t t = 0; t < tanks.flags.size() && status == 0; ++t) {
        if (tanks.flags[t]) continue;
        const std::string tankFile = run + "1_" + std::to_string(t + 1);
        if (!RenameFile(tankFile, run)) {
            support::MSGPUT("   File not renamed.");
            support::MSGUSE(2);
            TransferAborted({"matrix data from WAMIT files."});
            status = -1;
            break;
        }
        if (!OpenRunFile(unit, prefix, name, ".1")) {
            TransferAborted({"matrix data from WAMIT files."});
            status = -1;
        } else {
            // NaN equals nothing, so the first line starts period 1 whatever its value.
            float last = std::numeric_limits<float>::quiet_NaN();
            int period = 0;
            for (;;) {
                std::array<double, 5> v{};
                const LineRead r = ReadNumbers(unit, v);
                if (r == LineRead::kEnd) break;
                int mi = 0, mj = 0;
                if (r != LineRead::kRead || !ModeNumber(v[1], mi) || !ModeNumber(v[2], mj)) {
                    TransferAborted({"matrix data from WAMIT files."});
                    status = -1;
                    break;
                }
                // The number goes up at each change of value, not per distinct value: periods 5,
                // 5, 8, 5 are numbered 1, 1, 2, 3. The lines of one period must therefore stand
                // together.
                if (!(static_cast<float>(v[0]) == last)) {
                    ++period;
                    last = static_cast<float>(v[0]);
                }
                const float omega = RWOMEG(last);
                std::array<float, 3> fm{}, fd{};
                RWDIMF("WAMIT-TO-HYDREL", "ADDED-MASS", 0.0F, fm);
                RWDIMF("WAMIT-TO-HYDREL", "ADDED-DAMP", omega, fd);
                const int k = (Translational(mi) ? 0 : 1) + (Translational(mj) ? 0 : 1);
                std::vector<float>& m = tables.matrices[t];
                // Five numbers per line: the two modes, the period number, and the scaled added
                // mass and damping.
                m.insert(m.end(), {static_cast<float>(mi), static_cast<float>(mj), static_cast<float>(period),
                                   static_cast<float>(v[3]) * fm[static_cast<std::size_t>(k)],
                                   static_cast<float>(v[4]) * fd[static_cast<std::size_t>(k)]});
            }
            CloseRunFile(unit);
        }
        if (!RenameFile(run, tankFile)) {
            support::MSGPUT("   File not renamed.");
            support::MSGUSE(2);
            status = -1;
        }
    }
    // Put back when it was moved at the start; otherwise there is nothing under the kept name that
    // this call placed there.
    if (moved && !RenameFile(kept, run)) {
        support::MSGPUT("   File not renamed.");
        support::MSGUSE(2);
    }
    return status;
}

}  // namespace kalbro::response_statistics::wamit
