// The conversion driver and the first-order result references of a WAMIT run.
#include "response_statistics/wamit/conversion_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "interface_file/record_delete.h"
#include "interface_file/record_read.h"
#include "response_statistics/wamit/drift_readers.h"
#include "response_statistics/wamit/field_and_fluid_readers.h"
#include "response_statistics/wamit/first_order_readers.h"
#include "response_statistics/wamit/panel_and_tank_readers.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "response_statistics/wamit/second_order_readers.h"
#include "response_statistics/wamit/wamit_files.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics::wamit {

namespace {

// Closes each failure of RW1WDR, after the message that names the cause where there is one.
void ReferencesAborted() {
    support::MSGPUT("Error detected when establishing");
    support::MSGPUT("WDRESREF records based on WAMIT files.");
    support::MSGPUT("The operation has been aborted.");
    support::MSGUSE(2);
}

struct FirstLine {
    float heading = 0.0F;
    float omega = 0.0F;
    int mode = 0;
};

// Takes the first three numbers of a line: the first becomes omega through RWOMEG, the second is a
// heading in degrees turned into radians, the third must be a valid mode number. heading and omega
// are set only when the whole line is accepted.
LineRead ReadReferenceLine(int unit, FirstLine& line) {
    std::array<double, 7> v{};
    const LineRead r = ReadNumbers(unit, v);
    if (r != LineRead::kRead) return r;
    if (!ModeNumber(v[2], line.mode)) return LineRead::kBad;
    line.heading = RWANGL("D2R", static_cast<float>(v[1]));
    line.omega = RWOMEG(static_cast<float>(v[0]));
    return LineRead::kRead;
}

// Position of the first value within the tolerance, or 0.
int FirstWithin(const std::vector<float>& list, float value, float tolerance) {
    // The result counts from 1 so that 0 can mean "not found". A difference equal to the tolerance
    // counts as a match.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::fabs(list[i] - value) <= tolerance) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

int RW1WDR(int unit, float headingTolerance, float frequencyTolerance, int capacity, int& count,
           std::vector<ReferenceItem>& list) {
    // This object is shared state: RWCONV takes its headings and frequencies from here for the
    // second-order files, so RW1WDR has to run before it. Clearing it first keeps references of an
    // earlier run out.
    FirstOrderReferences& refs = CurrentReferences();
    refs.Clear();
    list.clear();
    count = 0;
    FirstLine line;
    LineRead r = ReadReferenceLine(unit, line);
    // The first line is read apart from the loop because an end of file here means an empty result
    // file, which is an error, while in the loop it is the normal end.
    if (r != LineRead::kRead || line.mode < 1) {
        if (r == LineRead::kEnd) {
            support::MSGPUT("The WAMIT result file holds no results.");
            support::MSGUSE(2);
        }
        ReferencesAborted();
        return -1;
    }
    refs.headings.push_back(line.heading);
    refs.frequencies.push_back(line.omega);
    // The caller's capacity can lower the limit on result references but not raise it above
    // kMostReferences.
    const int most = std::min(capacity, kMostReferences);
    for (;;) {
        r = ReadReferenceLine(unit, line);
        if (r == LineRead::kEnd) break;
        if (r != LineRead::kRead || line.mode < 1) {
            ReferencesAborted();
            refs.Clear();
            return -1;
        }
        // Lines with a mode above 6 are skipped before their heading and frequency are looked at,
        // so a pair found only on such lines creates no reference.
        if (line.mode > 6) {
            support::MSGPUT("Multi body results from WAMIT cannot be");
            support::MSGPUT("converted. Mode number $$$ is skipped");
            support::MSGIIN(line.mode);
            support::MSGUSE(2);
            continue;
        }
        // New values are compared with the stored ones only, and the first of a group stands for
        // it. With a tolerance of 0.01 and 0.500 stored, 0.508 is dropped but 0.516 is added. File
        // order is kept; nothing is sorted.
        if (FirstWithin(refs.frequencies, line.omega, frequencyTolerance) == 0) refs.frequencies.push_back(line.omega);
        if (FirstWithin(refs.headings, line.heading, headingTolerance) == 0) refs.headings.push_back(line.heading);
        // The full grid of headings times frequencies is counted, not just the pairs seen in the
        // file, as a reference is made for each combination. The product is formed in long long to
        // avoid int overflow.
        const long long pairs =
            static_cast<long long>(refs.headings.size()) * static_cast<long long>(refs.frequencies.size());
        // Checking at every line stops a file that is too large as soon as a limit is passed. When
        // both limits are broken, the heading message is the one given.
        if (refs.HeadingCount() > kMostHeadings || pairs > most) {
            support::MSGPUT(refs.HeadingCount() > kMostHeadings
                                ? "The WAMIT result file holds more than 360 wave headings."
                                : "The WAMIT result file holds more wave headings and");
            if (refs.HeadingCount() <= kMostHeadings) {
                support::MSGPUT("frequencies than $$$$ result references.");
                support::MSGIIN(most);
            }
            support::MSGUSE(2);
            ReferencesAborted();
            refs.Clear();
            return -1;
        }
    }
    const int nh = refs.HeadingCount(), nf = refs.FrequencyCount();
    refs.table.assign(static_cast<std::size_t>(nh) * static_cast<std::size_t>(nf), 0);
    int n = 0;
    // Numbering runs through all frequencies of one heading before the next, so n = (j - 1) * nf +
    // k: with 3 frequencies, heading 2 and frequency 1 get number 4. list and refs.table follow
    // the same order.
    for (int j = 1; j <= nh; ++j) {
        for (int k = 1; k <= nf; ++k) {
            ++n;
            refs.table[static_cast<std::size_t>(n - 1)] = n;
            const float heading = refs.headings[static_cast<std::size_t>(j - 1)];
            const float omega = refs.frequencies[static_cast<std::size_t>(k - 1)];
            list.push_back({heading, omega});
            // The record carries the reference number n, then the heading number with its value in
            // radians, then the frequency number with omega. All are stored as floats, the
            // integers included.
            std::array<float, 10> rec{10.0F, static_cast<float>(n), 1.0F, 2.0F, 1.0F, static_cast<float>(j), heading,
                                      2.0F,  static_cast<float>(k), omega};
            if (StoreRecord("WDRESREF", rec) < 0) {
                ReferencesAborted();
                return -1;
            }
        }
    }
    count = nh * nf;
    return 0;
}

int RWCONV(ConversionRequest& q) {
    // The options are read up to number 16 below without further checks, so a shorter array must
    // be turned away here.
    if (q.options.size() < 16) {
        support::MSGPUT("Array IOP does not have the required length");
        support::MSGUSE(2);
        return -1;
    }
    // Options are addressed by their number counted from 1: iop(3) reads q.options[2].
    auto iop = [&](int i) { return q.options[static_cast<std::size_t>(i - 1)]; };
    const bool report = !q.report.empty() && q.report[0] == 'R';
    RWDIMI(q.density, q.charLength, 1.0F, q.gravity, q.volume);
    const float speed = std::sqrt(q.currentX * q.currentX + q.currentY * q.currentY);
    // Steps 3 to 8 read the files with current only when there is a real speed and the option is
    // set: components 0.6 and 0.8 give speed 1.0, which counts only with currentOption equal to 1.
    const bool withCurrent = speed > 1.0E-05F && q.currentOption == 1;
    const int u1 = q.units[0], u2 = q.units[1], u3 = q.units[2];
    ReaderSettings s;
    s.headingTolerance = q.headingTolerance;
    s.frequencyTolerance = q.frequencyTolerance;
    s.gravity = q.gravity;
    s.currentX = q.currentX;
    s.currentY = q.currentY;
    auto open = [&](int unit, std::string_view ext) { return OpenRunFile(unit, q.prefix, q.name, ext); };
    auto announce = [&](std::string_view ext, int level = 1) {
        if (!report) return;
        support::MSGPUT("Now reading results from WAMIT file:");
        support::MSGPUT(RunFileName(q.prefix, q.name, ext).substr(0, 50));
        support::MSGUSE(level);
    };
    // Every step uses the same three units, so they are closed after each one before the next file
    // is opened on them.
    auto closeAll = [&]() {
        CloseRunFile(u1);
        CloseRunFile(u2);
        CloseRunFile(u3);
    };

    // 1: excitation forces.
    if (iop(3) == 1 || iop(2) == 1) {
        // When both options are set, the .3 file is taken and .2 is not read.
        const char* ext = iop(3) == 1 ? ".3" : ".2";
        if (open(u1, ext)) {
            announce(ext);
            const int st = RW1EXF(u1, "W1EXFORC", s);
            closeAll();
            if (st < 0) return kReaderFailed;
        }
    } else if (speed > 1.0E-05F) {
        std::error_code ec;
        // The error_code form of exists does not throw on a file system error; it then gives false
        // and .2 is chosen.
        const bool three = std::filesystem::exists(RunFileName(q.prefix, q.name, ".3"), ec);
        const std::string ext = three ? ".3" : ".2";
        // The opens run from left to right and stop at the first failure, so one or two units may
        // be open when the step is given up; the closeAll after the block takes care of them.
        if (open(u1, ext) && open(u2, ext + "U") && open(u3, ext + "V")) {
            announce(ext);
            const int st = RW1EXF_CUR(u1, u2, u3, "W1EXFORC", s);
            closeAll();
            if (st < 0) return kReaderFailed;
        }
        closeAll();
    }
    // 2: added mass and damping.
    if (iop(1) == 1) {
        if (open(u1, ".1")) {
            announce(".1");
            const int st = RW1MAT(u1, "W1MATRIX", s);
            closeAll();
            if (st < 0) return kReaderFailed;
            // The tank reader gets the run name and unit u1 rather than an open file, so u1 is
            // closed before this call. It runs only after the .1 file has been read without error.
            RW1MAT_TNK(q.prefix, q.name, u1, s);
        }
    }
    // 3: motions.
    if (iop(4) > 0) {
        // From this step on, a file that does not open just skips its part; only steps 1 and 2 can
        // end the conversion with kReaderFailed.
        if (!withCurrent) {
            if (open(u1, ".4")) {
                announce(".4");
                RW1MOT(u1, "W1MOTION", s);
            }
        } else if (open(u1, ".4") && open(u2, ".4U") && open(u3, ".4V")) {
            announce(".4");
            RW1MOT_CUR(u1, u2, u3, "W1MOTION", s);
        }
        closeAll();
    }
    // 4: panel pressures.
    const int p5 = iop(5);
    if (p5 == 1 || p5 == 3 || p5 == 11 || p5 == 13) {
        bool present = false;
        if (withCurrent) {
            if (open(u1, ".5p") && open(u2, ".5pU") && open(u3, ".5pV")) {
                present = true;
                announce(".5p");
                RW1PPR_CUR(u1, u2, u3, "W1PANPRE", s, q.panelCount);
            }
        } else if (open(u1, ".5p")) {
            present = true;
            announce(".5p");
            RW1PPR(u1, "W1PANPRE", s, q.panelCount);
        }
        closeAll();
        // Tank pressures go to the same W1PANPRE records as the panel pressures, so they are read
        // after those and only if the .5p files were opened.
        if ((p5 == 1 || p5 == 3) && present) RW1PAP_TNK(u1, q.prefix, q.name, "W1PANPRE", s, q.panelCount);
        // Values 11 and 13 read the .5pd and .5pr files on top of .5p, each on its own: if one
        // does not open, the other is still tried.
        if (p5 == 11 || p5 == 13) {
            if (open(u1, ".5pd")) {
                announce(".5pd");
                RW1PPR(u1, "W1DPANPR", s, q.panelCount);
            }
            closeAll();
            if (open(u1, ".5pr")) {
                announce(".5pr");
                RW1RPR(u1, "W1RPANPR", q.radiationCount, s, q.panelCount);
            }
            closeAll();
        }
    }
    // 5-7: field points, fluid pressures and velocities.
    const int surfaceOnEntry = q.freeSurfacePoints;
    if (iop(6) > 0) {
        if (open(u2, ".fpt")) {
            if (report) {
                support::MSGPUT("and WAMIT file containing coordinates:");
                support::MSGPUT(RunFileName(q.prefix, q.name, ".fpt").substr(0, 50));
                support::MSGUSE(0);
            }
            // The coordinates are read before the pressures, and the point count that q holds
            // after this call is the one passed on to the .6 reader.
            RWFKPT(u2, q.freeSurfacePoints);
        }
        closeAll();
        int points = q.freeSurfacePoints;
        if (withCurrent) {
            if (open(u1, ".6") && open(u2, ".6U") && open(u3, ".6V")) {
                announce(".6");
                RWFLPR_CUR(u1, u2, u3, "WFLUIDKN", s, points);
                q.freeSurfacePoints = points;
            }
        } else if (open(u1, ".6")) {
            announce(".6");
            int nrec = 0, nref = 0, st = 0;
            std::array<int, 3> highest{};
            // Looks up how many WFLUIDKN records exist and deletes the table only if there are
            // some, so that the pressures read next do not mix with older records.
            interface_file::GNRC73("WFLUIDKN", nrec, highest, nref, st);
            if (st == 0 && nrec > 0) interface_file::DTAB73("WFLUIDKN", st);
            RWFLPR(u1, "WFLUIDKN", s, points);
            q.freeSurfacePoints = points;
        }
        closeAll();
    }
    if (iop(7) > 0) {
        if (open(u1, ".7x") && open(u2, ".7y") && open(u3, ".7z")) {
            if (report) {
                support::MSGPUT("Now reading results from WAMIT files:");
                for (const char* ext : {".7x", ".7y", ".7z"})
                    support::MSGPUT(RunFileName(q.prefix, q.name, ext).substr(0, 50));
                support::MSGUSE(1);
            }
            // Uses the number saved on entry instead of the one left by step 6; the number that
            // stands after the call goes back to the caller.
            int points = surfaceOnEntry;
            RWFLVL(u1, u2, u3, "WFLUIDKN", s, points);
            q.freeSurfacePoints = points;
        }
        closeAll();
    }
    // 8: horizontal drift, and the drift damping.
    if (iop(8) > 0) {
        bool present = false;
        if (withCurrent) {
            if (open(u1, ".8")) {
                present = true;
                if (open(u2, ".8BD")) {
                    announce(".8");
                    RW2HDR_CUR(u1, u2, "W2HDRIFT", s);
                } else {
                    present = false;  // without .8BD the rest of the step is skipped
                }
            }
        } else if (open(u1, ".8")) {
            present = true;
            announce(".8");
            RW2HDR(u1, "W2HDRIFT", s);
        }
        closeAll();
        // Wave drift damping needs only currentOption, not a speed: with option 1 and zero
        // current, RW2HDR reads .8 above and .8BD is still read here. With current, .8BD is opened
        // a second time after closeAll.
        if (present && q.currentOption == 1 && open(u1, ".8BD")) {
            announce(".8BD");
            RW2DDM(u1, "W2WDDMAT", s);
        }
        closeAll();
    }
    // 9: six-degree-of-freedom drift.
    if (iop(9) > 0) {
        if (open(u1, ".9")) {
            announce(".9");
            RW2MDR(u1, "W2MDRIFT", s);
        }
        closeAll();
    }
    // 10-16: second-order results.
    const bool sum = q.sumFrequency != 0, difference = q.differenceFrequency != 0;
    if (sum || difference) {
        // The second-order readers refer to the headings and frequencies collected by RW1WDR, so
        // these are passed on by RW2WDR before any second-order file is opened.
        const FirstOrderReferences& refs = CurrentReferences();
        RW2WDR(refs.HeadingCount(), refs.FrequencyCount(), refs.headings, refs.frequencies);
        // Chooses one of the two excitation sources for both sum and difference files. Option 11
        // at 0 gives 12; with option 11 set, 12 is still taken when option 12 is above 0 and
        // option 16 equals 2. Otherwise the .11 files are read.
        const int qf = (iop(11) == 0 || (iop(12) > 0 && iop(16) == 2)) ? 12 : 11;
        const std::string qs = qf == 12 ? ".12" : ".11";
        if (iop(qf) > 0 && sum) {
            if (open(u1, qs + "s")) {
                announce(qs + "s");
                RW2QTY(u1, "W2EXFSUM");
            }
            closeAll();
        }
        if (iop(qf) > 0 && difference) {
            if (open(u1, qs + "d")) {
                announce(qs + "d");
                RW2EXD(u1, "W2EXFDIF");
            }
            closeAll();
            // The .9 drift file is read for the same W2EXFDIF records as the difference file, so
            // it comes after that one. It is opened only when option 9 asked for it.
            if (iop(9) > 0 && open(u1, ".9")) {
                announce(".9");
                RW2DGF(u1, "W2EXFDIF", s.headingTolerance);
            }
            closeAll();
        }
        if (iop(13) == 1) {
            if (open(u1, ".13s")) {
                // ni is declared outside both reads so that the .13d call gets the value as it
                // stands after the .13s call; .13d is therefore tried only when .13s was opened.
                int ni = 0;
                RW2PAN(u1, "W2PANSUM", ni);
                closeAll();
                if (open(u1, ".13d")) RW2PAN(u1, "W2PANDIF", ni);
            }
            closeAll();
        }
        if (iop(15) == 1) {
            if (open(u1, ".15s")) {
                int points = 0;
                RW2FLU(u1, "W2FLUSUM", points);
                closeAll();
                if (open(u1, ".15d")) RW2FLU(u1, "W2FLUDIF", points);
                // A count of 0 leaves the caller's number of points as the earlier steps set it.
                if (points != 0) q.freeSurfacePoints = points;
            }
            closeAll();
        }
        if (iop(16) > 0 && sum) {
            if (open(u1, ".16s")) {
                announce(".16s");
                RW2QTY(u1, "W2MOTSUM");
            }
            closeAll();
        }
        if (iop(16) > 0 && difference) {
            if (open(u1, ".16d")) {
                announce(".16d");
                RW2QTY(u1, "W2MOTDIF");
            }
            closeAll();
            // Same order as for the excitation: the difference motions first, then the .9 drift
            // file for the same W2MOTDIF records.
            if (iop(9) > 0 && open(u1, ".9")) {
                announce(".9");
                RW2DGM(u1, "W2MOTDIF", s.headingTolerance);
            }
            closeAll();
        }
    }
    closeAll();
    return 0;
}

}  // namespace kalbro::response_statistics::wamit
