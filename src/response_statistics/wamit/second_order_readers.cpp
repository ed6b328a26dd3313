// Second-order references and readers of a WAMIT run.
#include "response_statistics/wamit/second_order_readers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "interface_file/pointer_tables.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

namespace {

// Used for headings in radians and for frequencies in rad/s alike, whatever tolerances the reader
// settings hold. For headings it is about 0.057 degrees.
constexpr float kPairTolerance = 0.001F;

// A line of .11s/.12s/.11d/.12d/.16s/.16d: PER1, PER2, BETA1, BETA2, I, Mod, Pha, Re, Im;
// of .9: PER, BETA1, BETA2, I, Mod, Pha, Re, Im (then PER2 = PER1).
struct PairLine {
    float period1 = 0.0F;
    float period2 = 0.0F;
    float heading1 = 0.0F;  // degrees
    float heading2 = 0.0F;
    int mode = 0;
    float re = 0.0F;
    float im = 0.0F;
    // Circular frequencies worked out from the periods by RWOMEG, the form in which RW2REF looks
    // them up.
    float omega1 = 0.0F;
    float omega2 = 0.0F;
};

enum class Got { kLine, kEnd, kBad };

// Reads one line into the common form. The modulus and phase columns are read but not kept, since
// Re and Im carry the same value.
Got ReadPairLine(int unit, bool diagonal, PairLine& line) {
    std::array<double, 9> v{};
    const LineRead r = ReadNumbers(unit, std::span<double>(v.data(), diagonal ? 8 : 9));
    if (r == LineRead::kEnd) return Got::kEnd;
    if (r != LineRead::kRead) return Got::kBad;
    // A diagonal line has no second period, so every column after the first moves one place to the
    // left: the mode is v[4] on a line of nine numbers and v[3] on a line of eight.
    const int o = diagonal ? 1 : 0;
    line.period1 = static_cast<float>(v[0]);
    line.period2 = diagonal ? line.period1 : static_cast<float>(v[1]);
    line.heading1 = static_cast<float>(v[2 - o]);
    line.heading2 = static_cast<float>(v[3 - o]);
    if (!ModeNumber(v[4 - o], line.mode)) return Got::kBad;
    line.re = static_cast<float>(v[7 - o]);
    line.im = static_cast<float>(v[8 - o]);
    line.omega1 = RWOMEG(line.period1);
    line.omega2 = RWOMEG(line.period2);
    return Got::kLine;
}

// The value areas of one reference: 600 values, and the records of the t bodies.
struct PairArea {
    // 0 means that no reference has been started; Store then writes nothing and reports success,
    // so the readers can call it without checking first.
    int reference = 0;
    std::vector<float> values = std::vector<float>(2 * kHighestMode, 0.0F);
    bool Store(std::string_view name, int bodies) {
        if (reference == 0) return true;
        // Each body gets a record of 16 words: length, body, reference, a 1, then (Re, Im) of its
        // six modes. Body 2 takes values 12 to 23, which are modes 7 to 12.
        for (int k = 1; k <= bodies; ++k) {
            std::array<float, 16> rec{};
            rec[0] = 16.0F;
            rec[1] = static_cast<float>(k);
            rec[2] = static_cast<float>(reference);
            rec[3] = 1.0F;
            for (int w = 0; w < 12; ++w)
                rec[static_cast<std::size_t>(4 + w)] = values[static_cast<std::size_t>(12 * (k - 1) + w)];
            if (RW2STR(name, rec) < 0) return false;
        }
        return true;
    }
    void Start(int r) {
        reference = r;
        // Clearing the area makes a mode absent from the file come out as zero and not as the
        // value of the previous reference.
        std::fill(values.begin(), values.end(), 0.0F);
    }
};

// The common scheme of the force and motion readers of second order.
int PairReader(int unit, std::string_view name, bool skipEqual, bool diagonal, bool swapAll, bool conjugate,
               bool diagonalSwap, float headingTolerance, std::string_view factorKey,
               std::initializer_list<std::string_view> failureLines) {
    // Reports the abort with the caller's own text and gives the value to return. It stores
    // nothing, so the error paths below write out the gathered areas before calling it.
    auto failure = [&]() {
        TransferAborted(failureLines);
        return -1;
    };
    // Sum or difference is read from the sixth letter of the record name, as in W2EXFSUM and
    // W2EXFDIF; kind then selects which half of the used marks RW2REF sets.
    const bool difference = name.size() >= 6 && name[5] == 'D';
    const int kind = difference ? 2 : 1;
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", factorKey, 0.0F, f);
    int bodies = 1;
    PairArea current, swapped;
    float currentH1 = 0.0F, currentH2 = 0.0F;
    const float sign = conjugate ? -1.0F : 1.0F;
    // The tolerance comes in radians but the headings of a line are in degrees. A tolerance of
    // 0.001 becomes about 0.057 degrees.
    const float tolDeg = headingTolerance * 180.0F / 3.14159265F;
    PairLine line;
    // The last line's frequencies, for the swapped record of the diagonal readers.
    float lastOmega = 0.0F;
    // Writes the current reference and, for the diagonal readers, a second set of records for the
    // same two headings exchanged. Equal headings need no second set, as the exchange would give
    // the same reference again.
    auto storeWithSwap = [&]() -> bool {
        if (!current.Store(name, bodies)) return false;
        if (diagonalSwap && current.reference != 0 && std::fabs(currentH1 - currentH2) > tolDeg) {
            int r = 0, st = 0;
            RW2REF(kind, currentH2, currentH1, lastOmega, lastOmega, r, st);
            // A positive status only means that the pair has no reference: the copy is left out
            // and the reading goes on. A negative one is a failure.
            if (st != 0) return st > 0;
            PairArea copy;
            copy.reference = r;
            // Odd positions hold the imaginary parts, which change sign when the caller asks for
            // the complex conjugate.
            for (std::size_t i = 0; i < copy.values.size(); ++i)
                copy.values[i] = (i % 2 == 1) ? sign * current.values[i] : current.values[i];
            if (!copy.Store(name, bodies)) return false;
        }
        return true;
    };
    // Lines of one reference have to stand together in the file. When a reference comes back after
    // another one, its area starts from zero again and a further set of records is stored for it.
    for (;;) {
        const Got g = ReadPairLine(unit, diagonal, line);
        if (g == Got::kEnd) break;
        if (g == Got::kBad || line.mode > kHighestMode || (!diagonal && line.mode < 1)) {
            // What was gathered up to the faulty line is still written; the results of these
            // stores are ignored because the reader fails in any case.
            storeWithSwap();
            swapped.Store(name, bodies);
            return failure();
        }
        // Negative mode numbers are passed over in the diagonal files, while in the others the
        // test above has already ended the reading with a failure.
        if (diagonal && line.mode < 0) continue;
        if (line.mode == 0) {
            storeWithSwap();
            swapped.Store(name, bodies);
            return failure();
        }
        // Has to come before the reference lookup, because RW2REF marks a pair as used as soon as
        // it finds it.
        if (skipEqual && line.omega1 == line.omega2) continue;
        int reference = 0, st = 0;
        RW2REF(kind, line.heading1, line.heading2, line.omega1, line.omega2, reference, st);
        if (st < 0) {
            storeWithSwap();
            swapped.Store(name, bodies);
            return failure();
        }
        // A pair at zero or infinite frequency ends the reading without an error; the areas
        // gathered so far are stored after the loop.
        if (st > 0) break;
        // Six modes to a body: mode 6 gives 11 / 6 = 1 and mode 7 gives 12 / 6 = 2. The count only
        // grows, so later references get records for as many bodies as the highest mode met.
        bodies = std::max(bodies, (line.mode + 5) / 6);
        // f[0] scales forces and translations, f[1] moments and rotations; mode 8 counts as mode 2
        // of its body and takes f[0], mode 10 takes f[1].
        const float fac = Translational(line.mode) ? f[0] : f[1];
        if (reference != current.reference) {
            // The finished reference must be written before Start clears the area and before the
            // headings and lastOmega are replaced, since the exchanged record is built from all of
            // them.
            if (!storeWithSwap()) return failure();
            current.Start(reference);
            currentH1 = line.heading1;
            currentH2 = line.heading2;
        }
        lastOmega = line.omega1;
        // Mode m fills positions 2m - 2 and 2m - 1, so mode 7 starts at 12, the first value of
        // body 2 in Store.
        current.values[static_cast<std::size_t>(2 * line.mode - 2)] = line.re * fac;
        current.values[static_cast<std::size_t>(2 * line.mode - 1)] = line.im * fac;
        // The exchanged pair is gathered in an area of its own while the lines are read, with
        // headings and frequencies both exchanged. Pairs of equal frequency get no such area.
        if (swapAll && line.omega1 != line.omega2) {
            int sr = 0, sst = 0;
            RW2REF(kind, line.heading2, line.heading1, line.omega2, line.omega1, sr, sst);
            if (sst < 0) {
                storeWithSwap();
                swapped.Store(name, bodies);
                return failure();
            }
            if (sr != swapped.reference) {
                if (!swapped.Store(name, bodies)) return failure();
                swapped.Start(sr);
            }
            swapped.values[static_cast<std::size_t>(2 * line.mode - 2)] = line.re * fac;
            swapped.values[static_cast<std::size_t>(2 * line.mode - 1)] = sign * line.im * fac;
        }
    }
    // The last reference of each area is still in memory when the loop ends, as the loop stores an
    // area only when the next reference begins.
    if (!storeWithSwap() || !swapped.Store(name, bodies)) return failure();
    return 0;
}

}  // namespace

SecondOrderReferences& CurrentSecondOrderReferences() {
    static SecondOrderReferences references;
    return references;
}

// Numbers all pairs of headings and frequencies and writes one WDRESREF record for each. It must
// run before RW2REF or RW2RFG can find a reference. If a store fails, the table stays filled only
// up to that pair.
int RW2WDR(int nh, int nf, std::span<const float> headings, std::span<const float> frequencies) {
    SecondOrderReferences& s = CurrentSecondOrderReferences();
    // Starts from an empty state, so marks and references of an earlier conversion do not carry
    // over, and neither does the note that the pointer tables exist.
    s = SecondOrderReferences{};
    const long long pairs = static_cast<long long>(nh) * nh * nf * nf;
    if (nh < 1 || nf < 1 || pairs > kMostSecondOrderPairs || headings.size() < static_cast<std::size_t>(nh) ||
        frequencies.size() < static_cast<std::size_t>(nf)) {
        support::MSGPUT("Too many second-order result references: $$$$$$$$$$ pairs of headings");
        support::MSGPUT("and frequencies.");
        support::MSGIIN(static_cast<int>(std::min<long long>(pairs, 2147483647LL)));
        support::MSGUSE(2);
        return -1;
    }
    s.nh = nh;
    s.nf = nf;
    s.table.assign(static_cast<std::size_t>(pairs), 0);
    // Twice the table's size: the first half marks pairs used by sum results, the second half
    // those used by difference results.
    s.used.assign(static_cast<std::size_t>(2 * pairs), 0);
    // Numbering starts after nh * nf, the number of single heading and frequency pairs. Two
    // headings and three frequencies give 36 pairs numbered 7 to 42, with the first heading
    // running fastest.
    int n = nh * nf + 1;
    for (int j2 = 1; j2 <= nf; ++j2)
        for (int j1 = 1; j1 <= nf; ++j1)
            for (int i2 = 1; i2 <= nh; ++i2)
                for (int i1 = 1; i1 <= nh; ++i1) {
                    s.table[static_cast<std::size_t>(s.Index(i1, i2, j1, j2))] = n;
                    std::array<float, 14> rec{14.0F,
                                              static_cast<float>(n),
                                              2.0F,
                                              2.0F,
                                              1.0F,
                                              static_cast<float>(i1),
                                              headings[static_cast<std::size_t>(i1 - 1)],
                                              static_cast<float>(i2),
                                              headings[static_cast<std::size_t>(i2 - 1)],
                                              2.0F,
                                              static_cast<float>(j1),
                                              frequencies[static_cast<std::size_t>(j1 - 1)],
                                              static_cast<float>(j2),
                                              frequencies[static_cast<std::size_t>(j2 - 1)]};
                    if (StoreRecord("WDRESREF", rec) < 0) return -1;
                    ++n;
                }
    return 0;
}

// Finds the reference of a pair given in degrees and rad/s, and marks it as used for its kind. The
// positions come from the first-order lists but index the second-order table, so RW2WDR must have
// been given the same lists in the same order.
void RW2REF(int kind, float heading1, float heading2, float omega1, float omega2, int& reference, int& status) {
    const SecondOrderReferences& s = CurrentSecondOrderReferences();
    const FirstOrderReferences& refs = CurrentReferences();
    reference = 0;
    status = -1;
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0, st = 0;
    // Headings are looked up in mode 0, since a heading of 0 is an ordinary value; frequencies use
    // mode 1, where values near 0 go to slots past the end of the list.
    RWLOOK(RWANGL("D2R", heading1), refs.headings, refs.HeadingCount(), kPairTolerance, 0, i1, st);
    if (st != 0) return;
    RWLOOK(RWANGL("D2R", heading2), refs.headings, refs.HeadingCount(), kPairTolerance, 0, i2, st);
    if (st != 0) return;
    RWLOOK(omega1, refs.frequencies, refs.FrequencyCount(), kPairTolerance, 1, j1, st);
    if (st != 0) return;
    RWLOOK(omega2, refs.frequencies, refs.FrequencyCount(), kPairTolerance, 1, j2, st);
    if (st != 0) return;
    // This test also guards the table access below against a second-order table that is smaller
    // than the first-order lists or not built.
    if (j1 > s.nf || j2 > s.nf || i1 > s.nh || i2 > s.nh) {
        // Zero or infinite frequency: no reference exists for the pair.
        status = 1;
        return;
    }
    const long long at = s.Index(i1, i2, j1, j2);
    reference = s.table[static_cast<std::size_t>(at)];
    // Difference results are marked one table length further on: with 36 pairs, position 5 is
    // marked at 5 for a sum and at 41 for a difference.
    CurrentSecondOrderReferences().used[static_cast<std::size_t>((kind == 2 ? 1 : 0) * s.table.size() + at)] = 1;
    status = 0;
}

// Takes positions in the lists where RW2REF takes values, and marks nothing as used. A position
// out of range gives reference 0 with status 0, so the reference itself has to be tested.
void RW2RFG(int i1, int i2, int j1, int j2, int& reference, int& status) {
    const SecondOrderReferences& s = CurrentSecondOrderReferences();
    reference = 0;
    status = 0;
    if (i1 < 1 || i2 < 1 || j1 < 1 || j2 < 1 || i1 > s.nh || i2 > s.nh || j1 > s.nf || j2 > s.nf) return;
    reference = s.table[static_cast<std::size_t>(s.Index(i1, i2, j1, j2))];
}

int RW2STR(std::string_view recordName, std::span<float> record) {
    SecondOrderReferences& s = CurrentSecondOrderReferences();
    // The four tables are made at the first call, even when that call's record is then dropped.
    // The flag is set only after all four succeed, so after a failure the next call begins again
    // with the first.
    if (!s.pointerTablesMade) {
        const std::array<int, 2> dims{1, 100};
        for (const char* name : {"W2EXFSUM", "W2EXFDIF", "W2MOTSUM", "W2MOTDIF"}) {
            int st = 0;
            interface_file::PTAB73(name, dims, 2, st);
            if (st < 0) return -1;
        }
        s.pointerTablesMade = true;
    }
    // Word 3 is the reference. A record without one is dropped and counts as success.
    if (record.size() < 3 || record[2] == 0.0F) return 0;
    // Word 1 holds the record's own length; clamping it to the span prevents reading past the end
    // when the stated length is larger.
    const std::size_t words =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(record[0], 0.0F)), 0, record.size());
    return StoreRecord(recordName, record.first(words)) < 0 ? -1 : 0;
}

// The record name decides everything: an M as third letter selects the motion factors, and the
// ending DIF makes the exchanged pair a complex conjugate. For sums the exchanged pair keeps its
// sign.
int RW2QTY(int unit, std::string_view recordName) {
    const bool motion = recordName.size() >= 3 && recordName[2] == 'M';
    const bool difference = recordName.size() >= 3 && recordName.substr(recordName.size() - 3) == "DIF";
    return PairReader(unit, recordName, false, false, true, difference, false, 0.0F, motion ? "MOTION2" : "FORCE2",
                      {"2nd order quantities from WAMIT files."});
}

// Like RW2QTY for difference forces, but lines with equal frequencies are left out and the
// conjugate is taken whatever the record name.
int RW2EXD(int unit, std::string_view recordName) {
    return PairReader(unit, recordName, true, false, true, true, false, 0.0F, "FORCE2",
                      {"2nd order quantities from WAMIT files."});
}

// Reads lines with a single period. Both frequencies of a pair are then the same, so only the
// headings are exchanged, and only when they differ by more than the tolerance.
int RW2DGF(int unit, std::string_view recordName, float headingTolerance) {
    return PairReader(unit, recordName, false, true, false, true, true, headingTolerance, "FORCE2",
                      {"diagonal terms of difference-frequency", "mean drift forces from WAMIT files."});
}

int RW2DGM(int unit, std::string_view recordName, float headingTolerance) {
    return PairReader(unit, recordName, false, true, false, false, true, headingTolerance, "MOTION",
                      {"diagonal terms of difference-frequency", "motions from WAMIT files."});
}

// Works through blocks of nine lines: the first names period and headings and gives the first
// value, the next eight give the rest. Each complete block becomes one record of 12 words for body
// 1.
int RW2DDM(int unit, std::string_view recordName, const ReaderSettings& s) {
    auto failure = []() {
        TransferAborted({"wave drift damping from WAMIT files."});
        return -1;
    };
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "DRIFT", 0.0F, f);
    for (;;) {
        std::array<double, 8> v{};
        const LineRead r = ReadNumbers(unit, v);
        if (r == LineRead::kEnd) return 0;
        if (r != LineRead::kRead) return failure();
        const float h1 = RWANGL("D2R", static_cast<float>(v[1])), h2 = RWANGL("D2R", static_cast<float>(v[2]));
        // Only equal headings are kept. Just this one line is passed over, so the other lines of
        // such a block come through here and are passed over one by one.
        if (std::fabs(h1 - h2) > s.headingTolerance) continue;
        int reference = 0, st = 0;
        RWMTCH(0, h1, RWOMEG(static_cast<float>(v[0])), reference, s.headingTolerance, s.frequencyTolerance, st);
        if (st < 0) return failure();
        std::array<float, 12> rec{};
        rec[0] = 12.0F;
        rec[1] = 1.0F;
        rec[2] = static_cast<float>(reference);
        rec[3] = static_cast<float>(v[7]) * f[0];
        for (int l = 0; l < 8; ++l) {
            std::array<double, 8> w{};
            const LineRead rl = ReadNumbers(unit, w);
            // A file that ends inside a block is no error, but the incomplete record is not
            // stored.
            if (rl == LineRead::kEnd) return 0;
            if (rl != LineRead::kRead) return failure();
            // With the value of the first line, six values take the force factor f[0] and the last
            // three the moment factor f[1].
            rec[static_cast<std::size_t>(4 + l)] = static_cast<float>(w[7]) * (l < 5 ? f[0] : f[1]);
        }
        // A block without a result reference is dropped only now, after its eight lines have been
        // read; leaving earlier would take the second line of the block for the first line of a
        // new one.
        if (st > 0) continue;
        if (StoreRecord(recordName, rec) < 0) return failure();
    }
}

// Reads the file twice: first to count the wave elevation points, which the pointer table needs as
// a dimension, then to store the records.
int RW2FLU(int unit, std::string_view recordName, int& points) {
    auto failure = []() {
        TransferAborted({"2nd order wave elevation from WAMIT files."});
        return -1;
    };
    const int kind = recordName == "W2FLUSUM" ? 1 : 2;
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "ELEV2", 0.0F, f);
    std::array<double, 9> v{};
    points = 0;
    int previous = 0;
    for (;;) {
        const LineRead r = ReadNumbers(unit, v);
        if (r != LineRead::kRead) break;
        int point = 0;
        // The count stops when the point number no longer rises, which is where the next pair
        // begins: 1, 2, 3, 1 gives three points. An unreadable line merely stops the count here
        // and is reported by the second pass.
        if (!ModeNumber(v[4], point) || point <= previous) break;
        previous = point;
        ++points;
    }
    support::UnitRewind(unit);
    const SecondOrderReferences& s = CurrentSecondOrderReferences();
    const long long hint = static_cast<long long>(s.nh) * s.nh * s.nf * s.nf;
    // The pair count is capped to fit an int, and an empty file still gets a dimension of at least
    // 1.
    const std::array<int, 2> dims{static_cast<int>(std::min<long long>(hint, 2147483647LL)), std::max(points, 1)};
    int st = 0;
    interface_file::PTAB73(recordName, dims, 2, st);
    if (st < 0) return failure();
    int reference = 0;
    int status = 0;
    for (;;) {
        const LineRead r = ReadNumbers(unit, v);
        if (r == LineRead::kEnd) break;
        int point = 0;
        if (r != LineRead::kRead || !ModeNumber(v[4], point) || point < 1) {
            status = failure();
            // Failures from here on leave the loop and do not return, so that the table is closed
            // by PTCL73 below.
            break;
        }
        const float p1 = static_cast<float>(v[0]), p2 = static_cast<float>(v[1]);
        const float w1 = RWOMEG(p1), w2 = RWOMEG(p2);
        int rs = 0, found = 0;
        RW2REF(kind, static_cast<float>(v[2]), static_cast<float>(v[3]), w1, w2, found, rs);
        if (rs == 0) reference = found;
        std::array<float, 11> rec{
            11.0F, static_cast<float>(reference),   static_cast<float>(point),       1.0F, 0.0F, 0.0F, 0.0F,
            1.0F,  static_cast<float>(v[7]) * f[0], static_cast<float>(v[8]) * f[0], 0.0F};
        if (StoreRecord(recordName, rec) < 0) {
            status = failure();
            break;
        }
        // The same record is stored again for the exchanged pair, with a new reference in word 2.
        // Equal periods need no second record.
        if (p1 != p2) {
            RW2REF(kind, static_cast<float>(v[3]), static_cast<float>(v[2]), w2, w1, found, rs);
            if (rs == 0) rec[1] = static_cast<float>(found);
            // For difference frequencies the exchanged pair is the complex conjugate, so only the
            // imaginary part in word 10 changes sign.
            if (kind == 2) rec[9] = -rec[9];
            if (StoreRecord(recordName, rec) < 0) {
                status = failure();
                break;
            }
        }
    }
    int cst = 0;
    interface_file::PTCL73(recordName, cst);
    return status;
}

// Finds the panel counts in a first pass and stores the pressures in a second. The count nj must
// be known before the first record, because every panel key depends on it.
int RW2PAN(int unit, std::string_view recordName, int& ni) {
    auto failure = []() {
        TransferAborted({"2nd order panel pressures from WAMIT files."});
        return -1;
    };
    std::array<float, 3> f{};
    RWDIMF("WAMIT-TO-DIM", "PRESS2", 0.0F, f);
    std::array<double, 10> v{};
    ni = 0;
    int nj = 0;
    for (;;) {
        const LineRead r = ReadNumbers(unit, v);
        if (r == LineRead::kEnd) break;
        int i = 0, j = 0;
        if (r != LineRead::kRead || !ModeNumber(v[4], i) || !ModeNumber(v[5], j) || i < 1 || j < 1) return failure();
        ni = std::max(ni, i);
        nj = std::max(nj, j);
    }
    support::UnitRewind(unit);
    const std::array<int, 2> dims{-1, -1};
    int st = 0;
    interface_file::PTAB73(recordName, dims, 2, st);
    if (st < 0) return failure();
    const SecondOrderReferences& s = CurrentSecondOrderReferences();
    const bool difference = recordName == "W2PANDIF";
    int status = 0;
    bool done = false;
    // The references follow from the loop positions and not from the periods and headings on the
    // line. The file therefore has to list its pairs in just this order, with the second frequency
    // starting at the first, and every panel in each pair.
    for (int j1 = 1; j1 <= s.nf && !done; ++j1)
        for (int j2 = j1; j2 <= s.nf && !done; ++j2)
            for (int i1 = 1; i1 <= s.nh && !done; ++i1)
                for (int i2 = 1; i2 <= s.nh && !done; ++i2)
                    for (int pi = 1; pi <= ni && !done; ++pi)
                        for (int pj = 1; pj <= nj && !done; ++pj) {
                            const LineRead r = ReadNumbers(unit, v);
                            if (r == LineRead::kEnd) {
                                // A break leaves only the innermost loop; done ends the five
                                // around it. The end of the file is a normal finish and keeps
                                // status 0.
                                done = true;
                                break;
                            }
                            int i = 0, j = 0;
                            if (r != LineRead::kRead || !ModeNumber(v[4], i) || !ModeNumber(v[5], j)) {
                                status = failure();
                                done = true;
                                break;
                            }
                            int reference = 0, rs = 0;
                            RW2RFG(i1, i2, j1, j2, reference, rs);
                            std::array<float, 10> rec{10.0F,
                                                      static_cast<float>(reference),
                                                      static_cast<float>((i - 1) * nj + j),
                                                      1.0F,
                                                      1.0F,
                                                      static_cast<float>(v[8]) * f[0],
                                                      static_cast<float>(v[9]) * f[0],
                                                      static_cast<float>(i),
                                                      static_cast<float>(j),
                                                      0.0F};
                            if (StoreRecord(recordName, rec) < 0) {
                                status = failure();
                                done = true;
                                break;
                            }
                            // The loops visit only pairs whose second frequency is not before the
                            // first, so the other half of the table is served from here.
                            if (v[0] != v[1]) {
                                RW2RFG(i1, i2, j2, j1, reference, rs);
                                rec[1] = static_cast<float>(reference);
                                // Word 7 is the imaginary part; the record is changed in place,
                                // which is harmless because it is built anew for every line.
                                if (difference) rec[6] = -rec[6];
                                if (StoreRecord(recordName, rec) < 0) {
                                    status = failure();
                                    done = true;
                                    break;
                                }
                            }
                        }
    int cst = 0;
    interface_file::PTCL73(recordName, cst);
    return status;
}

}  // namespace kalbro::response_statistics::wamit
