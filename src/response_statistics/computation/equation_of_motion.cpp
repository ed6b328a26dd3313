/*
 * Solves the coupled rigid-body equation of motion and stores the results as motion transfer
 * functions, one wave direction at a time. RSEQMO gathers the bodies, then for each direction has
 * Computation assemble the constant matrices and ReadTransfers load the forces. At each frequency
 * Dependent fills the frequency-dependent matrices before Solve turns the force vector into the
 * motion vector. Unknown 6 * b + k is motion k of body b throughout, in matrices, forces and
 * results alike. Matrix and transfer-function reads act on the current data set, so Select has to
 * come before them when there are several bodies.
 */
#include "response_statistics/computation/equation_of_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/complex_solver.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Three bodies with six motions each. The value stays 18 for fewer bodies too, so a single body's
// 6 x 6 system sits in the top-left corner and offsets do not depend on the body count.
constexpr std::int32_t kLeading = 18;  // unknowns of at most three bodies
constexpr std::size_t kMostFrequencies = 201;
constexpr std::array<std::string_view, 6> kMotions = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};

// A body of the computation: its name (16, blank for the current data set) and, per degree of
// freedom, its existing motion and its excitation force at the direction.
struct Body {
    std::string name;
    // Of motion only the frequency list is used, to mark the points that get replaced; the values
    // are read again before the merge. force[k] follows the order of the stored force names and
    // becomes the right-hand side of unknown 6 * b + k.
    std::array<TransferValues, 6> motion, force;
};

// The global matrices of one frequency or the frequency-independent ones (n x n, column-major
// with leading dimension 18).
using Global = std::vector<float>;
// The zeros matter: Assemble adds into the matrix, so each sum has to start from a fresh one.
Global NewGlobal() { return Global(static_cast<std::size_t>(kLeading) * kLeading, 0.0f); }
// Row i and column j count from 0. Row 2 of column 7 is at 7 * 18 + 2 = 128.
float& Element(Global& g, std::int32_t i, std::int32_t j) {
    return g[static_cast<std::size_t>(j) * kLeading + static_cast<std::size_t>(i)];
}

// Holds the matrices shared by the frequencies of a direction. Independent has to run before the
// first Solve, and Dependent before each Solve at a new frequency. The body list is held by
// reference, so it must outlive this object.
class Computation {
public:
    Computation(std::vector<Body>& bodies, float tolerance) : bodies_(bodies), tolerance_(tolerance) {}

    // Makes the body's data set current (several bodies) or keeps the current one.
    bool Select(std::size_t b, bool report) {
        // With a single body no switch is made, and the data set that is current on entry serves
        // for reads and writes.
        if (bodies_.size() == 1) return true;
        std::int32_t st = 0;
        RSBODY(bodies_[b].name, st);
        if (st != 0 && report) {
            support::MSGPUT("Cannot find a body named:");
            support::MSGADD(1, support::TrimBlank(bodies_[b].name));
            support::MSGUSE(1);
        }
        return st == 0;
    }

    // The 6 x 6 matrix of a block at the frequency; zero when the accessor has none.
    std::array<float, 36> Block(std::size_t b, std::size_t c, std::string_view kind, float frequency, bool report) {
        std::array<float, 36> values{};
        std::string owner = " ";
        // A diagonal block belongs to the body itself and is read from its own data set under a
        // blank owner. If the body cannot be selected the block stays zero.
        if (b == c) {
            if (!Select(b, report)) return values;
        } else {
            // A coupling block is named by its 1-based pair of bodies, so b = 0 and c = 1 give "
            // 1. 2". That is five characters and the terminator, which fit in the eight.
            std::array<char, 8> text{};
            std::snprintf(text.data(), text.size(), "%2d.%2d", static_cast<int>(b + 1), static_cast<int>(c + 1));
            owner = text.data();
        }
        std::int32_t rows = 6, columns = 6, st = 0;
        RSMATG(owner, kind, frequency, rows, columns, values, st);
        // A matrix that cannot be read counts as zero rather than ending the computation, so
        // optional terms simply drop out of the sums.
        if (st != 0) values.fill(0.0f);
        return values;
    }

    // Adds factor x the matrix of every block into the global matrix.
    void Assemble(Global& g, std::string_view kind, float frequency, float factor, bool report) {
        for (std::size_t b = 0; b < bodies_.size(); ++b)
            for (std::size_t c = 0; c < bodies_.size(); ++c) {
                const std::array<float, 36> m = Block(b, c, kind, frequency, report);
                // Both the block and the global matrix are column-major. For b = 1, c = 0, i = 2,
                // j = 4 the value m[26] is added at row 8, column 4. Adding instead of assigning
                // lets several kinds, or two weighted frequencies, share one matrix.
                for (std::int32_t j = 0; j < 6; ++j)
                    for (std::int32_t i = 0; i < 6; ++i)
                        Element(g, static_cast<std::int32_t>(6 * b) + i, static_cast<std::int32_t>(6 * c) + j) +=
                            factor * m[static_cast<std::size_t>(6 * j + i)];
            }
    }

    std::int32_t Unknowns() const { return static_cast<std::int32_t>(6 * bodies_.size()); }

    // The frequency-independent mass and complex stiffness.
    void Independent() {
        mass_ = NewGlobal();
        stiffness_ = NewGlobal();
        damping_ = NewGlobal();
        // Only this first pass reports a missing body. The later passes would meet the same
        // failure and repeat the message for every matrix kind.
        Assemble(mass_, "BODYMASS", 0.0f, 1.0f, true);
        Assemble(stiffness_, "RESTORIN", 0.0f, 1.0f, false);
        // Added on top of the restoring matrix, so stiffness_ holds the sum of both.
        Assemble(stiffness_, "ANCHORIN", 0.0f, 1.0f, false);
        Assemble(damping_, "VISCOUS ", 0.0f, 1.0f, false);
    }

    // Added mass and potential damping at w; between two excitation frequencies (u > 0) the two
    // matrices are interpolated.
    void Dependent(float w0, float w1, float u, Global& added, Global& potential) {
        added = NewGlobal();
        potential = NewGlobal();
        // With u = 0 this is the plain matrix at w0. With w0 = 0.5, w1 = 0.6 and u = 0.25 the
        // result is 0.75 times the matrix at 0.5 plus 0.25 times the one at 0.6.
        Assemble(added, "ADDMASS ", w0, 1.0f - u, false);
        Assemble(potential, "POTENTIA", w0, 1.0f - u, false);
        if (u > 0.0f) {
            Assemble(added, "ADDMASS ", w1, u, false);
            Assemble(potential, "POTENTIA", w1, u, false);
        }
    }

    // Solves the system at w for the right-hand side; false after the singular-system message.
    bool Solve(float w, const Global& added, const Global& potential, std::vector<Complex>& x) {
        const std::int32_t n = Unknowns();
        // Keeps the leading dimension of 18 although only n rows and columns are filled, so one
        // index addresses s and the global matrices.
        std::vector<Complex> s(static_cast<std::size_t>(kLeading) * kLeading);
        const float w2 = w * w;
        for (std::int32_t j = 0; j < n; ++j)
            for (std::int32_t i = 0; i < n; ++i) {
                const std::size_t at = static_cast<std::size_t>(j) * kLeading + static_cast<std::size_t>(i);
                // Stiffness less inertia forms the real part and damping times w the imaginary
                // part, which is the bracket of the equation in the header split into its two
                // components.
                s[at] = Complex(stiffness_[at] - w2 * (mass_[at] + added[at]), w * (damping_[at] + potential[at]));
            }
        std::vector<std::int32_t> pivot(static_cast<std::size_t>(n));
        std::vector<Complex> z(static_cast<std::size_t>(n));
        float rcond = 0.0f;
        CLUCON(s, kLeading, n, pivot, rcond, z);
        // True when rcond is so small that adding it to 1 is lost in float rounding, roughly below
        // 6e-8. The test runs before CLUSOL because a solution from such factors would have no
        // correct digits.
        if (rcond + 1.0f == 1.0f) {
            support::MSGPUT("Singular system of equations");
            support::MSGADD(1, "for frequency $$$$G$$$");
            support::MSGIRE(w);
            support::MSGUSE(1);
            return false;
        }
        // Works on the s and pivot left by CLUCON, so nothing may change them in between. x enters
        // as the force vector and leaves as the motions.
        CLUSOL(s, kLeading, n, pivot, x, 0);
        return true;
    }

private:
    std::vector<Body>& bodies_;
    float tolerance_;
    Global mass_, stiffness_, damping_;
};

// The bodies of the computation: every data set of the common directory but "COMMON" when
// "MULTIPLE BODY" is set, else the current one.
std::vector<Body> Bodies() {
    std::int32_t multiple = 0;
    database::DAGEIC("MULTIPLE BODY", multiple);
    std::vector<Body> bodies;
    if (multiple == 0) {
        // One body with a blank name stands for the data set that is current on entry.
        bodies.push_back({});
        return bodies;
    }
    std::vector<std::string> names;
    std::int32_t count = 0;
    {
        // The inner scope ends the stay in the common directory as soon as the names are read, so
        // the rest runs in the caller's directory again.
        DirectoryGuard guard;
        DirectoryGuard::Common();
        environment::EFFLNA("SUP.NAM", " ", count, names, 16);
    }
    bool common = false;
    for (const std::string& n : names) {
        // Only the first "COMMON" is dropped. The flag keeps a later entry of that name as an
        // ordinary body.
        if (!common && support::TrimBlank(n) == "COMMON") {
            common = true;
            continue;
        }
        // Merely bounds the list. RSEQMO refuses more than three bodies, so the names beyond this
        // point would not change the outcome.
        if (bodies.size() == 50) break;
        bodies.push_back({n, {}, {}});
    }
    return bodies;
}

void Stop(std::string_view first, std::string_view second) {
    support::MSGPUT(first);
    support::MSGPUT(second);
    support::MSGUSE(2);
}

// The message of a direction the forces do not allow to solve, and the end of the computation.
void StopAtDirection(std::string_view text, std::string_view force, float direction) {
    support::MSGPUT(text);
    // The values fill the placeholders in the order they stand in the text, so the force name has
    // to be given before the direction.
    support::MSGITX(force);
    support::MSGIRE(direction);
    support::MSGPUT("The equation solver is terminated");
    support::MSGUSE(2);
}

// Reads the existing motions and the six excitation forces of every body at the direction;
// false after the message when a body has another number of forces, a force is missing at the
// direction, or the forces do not share one frequency list.
bool ReadTransfers(Computation& c, std::vector<Body>& bodies, float direction, std::vector<float>& fe) {
    for (std::size_t b = 0; b < bodies.size(); ++b) {
        c.Select(b, false);
        for (std::size_t k = 0; k < 6; ++k) {
            std::int32_t st = 0;
            bodies[b].motion[k] = {};
            // The status is not looked at, since a motion need not exist before it is computed.
            // The entry was cleared just above, so nothing from the previous direction is carried
            // over.
            RSTRDG(kMotions[k], direction, 0.0f, bodies[b].motion[k], st);
        }
        std::vector<std::string> forces;
        std::int32_t count = 0;
        environment::EFFLNA("TRC.NAM", "EXCITATION-FORCE", count, forces, 8);
        // The equation has one force per motion and the k-th listed name is paired with the k-th
        // motion, so five or seven names cannot be matched.
        if (forces.size() != 6) {
            Stop("Number of excitation forces is not 6", "The equation solver is terminated");
            return false;
        }
        for (std::size_t k = 0; k < 6; ++k) {
            std::int32_t st = 0;
            bodies[b].force[k] = {};
            RSTRDG(forces[k], direction, 0.0f, bodies[b].force[k], st);
            // A force missing at the direction would be solved as a zero force, and forces of
            // other frequencies would be paired by their index: the direction cannot be solved.
            const TransferValues& f = bodies[b].force[k];
            if (st != 0 || f.frequency.empty()) {
                StopAtDirection("No excitation force $$$$$$$$ for wave direction $$$$G$$$",
                                support::TrimBlankRight(forces[k]), direction);
                return false;
            }
            // The first force of the first body sets the list and the others must equal it
            // exactly, value for value. RSEQMO can then use one index j for every force of every
            // body.
            if ((b > 0 || k > 0) && f.frequency != fe) {
                StopAtDirection("Excitation force $$$$$$$$ has other frequencies, wave direction $$$$G$$$",
                                support::TrimBlankRight(forces[k]), direction);
                return false;
            }
            fe = f.frequency;
        }
    }
    // Checked once at the end, because by now all forces are known to share the list fe.
    if (fe.size() > kMostFrequencies) {
        Stop("The excitation forces have more than 201 frequencies", "The equation solver is terminated");
        return false;
    }
    return true;
}

Complex ForceAt(const TransferValues& v, std::size_t j) {
    // An index past the stored values yields a zero force, so a value list shorter than its
    // frequency list is not read beyond its end.
    if (j >= v.real.size() || j >= v.imaginary.size()) return {0.0f, 0.0f};
    return {v.real[j], v.imaginary[j]};
}

// The three lists are taken by value: the caller passes the same frequencies for all six motions,
// and whatever the store call does to its copy does not reach the next one.
void WriteMotion(Computation& c, std::size_t b, std::size_t k, float direction, std::vector<float> f,
                 std::vector<float> re, std::vector<float> im) {
    c.Select(b, false);
    std::int32_t n = static_cast<std::int32_t>(f.size()), st = 0;
    RSTRDP(kMotions[k], direction, 0.0f, n, f, re, im, st);
}

}  // namespace

void RSEQMO(std::int32_t option, std::span<float> frequencies, std::int32_t count, std::span<const float> directions,
            std::int32_t directionCount, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    float tolerance = 0.0f;
    database::DAGERC("TOLERANCE FR", tolerance);
    std::vector<Body> bodies = Bodies();
    // Refused before any matrix is built, since three bodies fill the leading dimension of 18
    // completely. An empty list can only come from the multiple-body case.
    if (bodies.empty() || bodies.size() > static_cast<std::size_t>(kMostCoupledBodies)) {
        Stop(bodies.empty() ? "No body is stored" : "More than three coupled bodies",
             "The equation solver is terminated");
        status = 1;
        return;
    }
    // Keeps the count within the span: 5 with a span of 3 becomes 3, and a negative count becomes
    // 0.
    const std::size_t nfreq =
        static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(frequencies.size())));
    if (option == 1 && nfreq > kMostFrequencies) {
        Stop("More than 201 frequencies specified", "The equation solver is terminated");
        status = 1;
        return;
    }
    const std::size_t ndir = static_cast<std::size_t>(
        std::clamp<std::int32_t>(directionCount, 0, static_cast<std::int32_t>(directions.size())));
    Computation c(bodies, tolerance);
    const std::int32_t n = c.Unknowns();
    for (std::size_t d = 0; d < ndir; ++d) {
        const float direction = directions[d];
        c.Independent();
        std::vector<float> fe;
        // A failure ends the whole run here, so later directions are not tried, while those
        // already finished keep their stored motions.
        if (!ReadTransfers(c, bodies, direction, fe)) {
            status = 1;
            return;
        }
        const std::size_t nfe = fe.size();
        // results[m][unknown]
        std::vector<std::vector<Complex>> results;
        Global added, potential;
        if (option == 2) {
            // All frequencies of the direction are solved before the first write, so a singular
            // system at one of them leaves this direction's stored motions as they were.
            for (std::size_t j = 0; j < nfe; ++j) {
                std::vector<Complex> x(static_cast<std::size_t>(n));
                for (std::size_t b = 0; b < bodies.size(); ++b)
                    for (std::size_t k = 0; k < 6; ++k) x[6 * b + k] = ForceAt(bodies[b].force[k], j);
                // The forces are known exactly at fe[j], so no interpolation is needed and u = 0
                // leaves the second frequency without effect.
                c.Dependent(fe[j], fe[j], 0.0f, added, potential);
                if (!c.Solve(fe[j], added, potential, x)) {
                    status = 1;
                    return;
                }
                results.push_back(std::move(x));
            }
            for (std::size_t b = 0; b < bodies.size(); ++b)
                for (std::size_t k = 0; k < 6; ++k) {
                    // The results are grouped by frequency but stored by motion, so each motion's
                    // curve is collected across them.
                    std::vector<float> re(nfe), im(nfe);
                    for (std::size_t j = 0; j < nfe; ++j) {
                        re[j] = results[j][6 * b + k].real();
                        im[j] = results[j][6 * b + k].imag();
                    }
                    WriteMotion(c, b, k, direction, fe, re, im);
                }
            continue;
        }
        // Specified frequencies: existing motion frequencies within the tolerance of one are
        // replaced (the lower neighbour before the upper one).
        std::vector<std::vector<std::vector<bool>>> removed(bodies.size());
        // One flag per existing point of each motion. The flags are positions in the list read by
        // ReadTransfers, so they fit the list read again for the merge only because that motion is
        // not written in between.
        for (std::size_t b = 0; b < bodies.size(); ++b)
            for (std::size_t k = 0; k < 6; ++k)
                removed[b].push_back(std::vector<bool>(bodies[b].motion[k].frequency.size(), false));
        for (std::size_t m = 0; m < nfreq; ++m) {
            float w = frequencies[m];
            // Forces are not extrapolated. The comparison uses the frequency as given, before any
            // snapping to a neighbour.
            if (nfe == 0 || w < fe.front() || w > fe.back()) {
                support::MSGPUT("Frequency $$$$G$$$ is outside the");
                support::MSGIRE(w);
                support::MSGADD(1, "frequency range of the excitation forces");
                support::MSGUSE(2);
                status = 1;
                return;
            }
            std::int32_t i = nfe > 1 ? RSISRC("[+", w, static_cast<std::int32_t>(nfe - 1), fe) : 1;
            // The interval number counts from 1 and is held to 1 ... nfe - 1, so that both ends
            // exist. With a single frequency it is 1.
            i = std::clamp<std::int32_t>(i, 1, std::max<std::int32_t>(1, static_cast<std::int32_t>(nfe) - 1));
            for (std::size_t b = 0; b < bodies.size(); ++b)
                for (std::size_t k = 0; k < 6; ++k) {
                    const std::vector<float>& fm = bodies[b].motion[k].frequency;
                    std::int32_t lower = -1, upper = -1;
                    // This scan uses w as it was given, before it is snapped below. It keeps the
                    // first point found on either side within the tolerance.
                    for (std::size_t j = 0; j < fm.size(); ++j) {
                        if (std::fabs(fm[j] - w) > tolerance) continue;
                        if (fm[j] <= w && lower < 0) lower = static_cast<std::int32_t>(j);
                        if (fm[j] > w && upper < 0) upper = static_cast<std::int32_t>(j);
                    }
                    // At most one point per motion is replaced by each specified frequency. With a
                    // tolerance of 0.01, w = 0.50 and points at 0.495 and 0.505, the first is
                    // marked and the second stays.
                    const std::int32_t mark = lower >= 0 ? lower : upper;
                    if (mark >= 0) removed[b][k][static_cast<std::size_t>(mark)] = true;
                }
            std::vector<Complex> x(static_cast<std::size_t>(n));
            const std::size_t lo = static_cast<std::size_t>(i - 1), hi = std::min(lo + 1, nfe - 1);
            float u = 0.0f;
            std::size_t at = lo;
            // With forces at 0.4 and 0.5 and a tolerance of 0.01, w = 0.495 becomes 0.5 and uses
            // that force directly, while w = 0.425 stays and gets u = 0.25. With a single force
            // frequency the range test leaves only w equal to it, so this branch is taken and the
            // division by a zero interval is not reached.
            if (std::fabs(w - fe[lo]) <= tolerance) {
                w = fe[lo];
            } else if (std::fabs(w - fe[hi]) <= tolerance) {
                w = fe[hi];
                at = hi;
            } else {
                u = (w - fe[lo]) / (fe[hi] - fe[lo]);
            }
            // The merge takes its frequencies from this list, so it must hold the value actually
            // solved. Later directions start from the snapped value as well.
            frequencies[m] = w;
            for (std::size_t b = 0; b < bodies.size(); ++b)
                for (std::size_t k = 0; k < 6; ++k) {
                    const Complex f0 = ForceAt(bodies[b].force[k], at);
                    // Real and imaginary parts are interpolated linearly, with the same weight u
                    // as the matrices, so both sides of the equation belong to the same point
                    // between lo and hi.
                    x[6 * b + k] = u > 0.0f ? f0 + u * (ForceAt(bodies[b].force[k], hi) - f0) : f0;
                }
            if (u > 0.0f)
                c.Dependent(fe[lo], fe[hi], u, added, potential);
            else
                c.Dependent(w, w, 0.0f, added, potential);
            if (!c.Solve(w, added, potential, x)) {
                status = 1;
                return;
            }
            // Every pass either adds one entry or returns, so results[m] stays the solution at
            // frequencies[m].
            results.push_back(std::move(x));
        }
        // The specified results merged with the existing values that were not replaced, in
        // ascending frequency.
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            c.Select(b, false);
            for (std::size_t k = 0; k < 6; ++k) {
                TransferValues existing;
                std::int32_t st = 0;
                // Read again because only now are the values needed. It has to come before
                // WriteMotion, which stores the new curve for this motion.
                RSTRDG(kMotions[k], direction, 0.0f, existing, st);
                std::vector<float> f, re, im;
                for (std::size_t m = 0; m < nfreq; ++m) {
                    f.push_back(frequencies[m]);
                    re.push_back(results[m][6 * b + k].real());
                    im.push_back(results[m][6 * b + k].imag());
                }
                const std::vector<bool>& gone = removed[b][k];
                for (std::size_t j = 0; j < existing.frequency.size(); ++j) {
                    // Marked points are left out since a new result takes their place. A point
                    // beyond the flags is kept.
                    if (j < gone.size() && gone[j]) continue;
                    f.push_back(existing.frequency[j]);
                    re.push_back(j < existing.real.size() ? existing.real[j] : 0.0f);
                    im.push_back(j < existing.imaginary.size() ? existing.imaginary[j] : 0.0f);
                }
                std::vector<std::int32_t> index(f.size());
                // The new points were put in front of the old ones, so the list is out of order
                // here. The real and imaginary parts go through the sort with f so that each value
                // stays with its frequency.
                environment::EFSRT3(1, static_cast<std::int32_t>(f.size()), f, environment::FourByteArray(re),
                                    environment::FourByteArray(im), index);
                WriteMotion(c, b, k, direction, f, re, im);
            }
        }
    }
}

}  // namespace kalbro::response_statistics
