// The complex solver, the interval search and the table interpolation, and the rigid-body
// equation of motion of one body against the closed form of a diagonal system.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/computation/complex_solver.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/computation/equation_of_motion.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/tables/rs_model_support.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// The first captured message line that begins with the text, empty when none does (the
// accessors' own lines on missing matrices and motions come before the solver's).
std::string LineStarting(std::string_view text) {
    // rfind with position 0 tests the beginning of the line alone, so text that occurs further
    // along a message does not count as a match.
    for (const std::string& l : testing::MessageLines())
        if (l.rfind(text, 0) == 0) return l;
    return {};
}

// A x for a column-major n x n matrix.
std::vector<Complex> Times(const std::vector<Complex>& a, std::int32_t n, const std::vector<Complex>& x, bool adjoint) {
    // The elements start at zero because the loops below accumulate into them.
    std::vector<Complex> y(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            // Element (i, j) sits at j * n + i. The adjoint takes the conjugate of element (j, i),
            // which sits at i * n + j: with n = 4, i = 1, j = 2 the plain product reads index 9
            // and the adjoint one index 6.
            const Complex e =
                adjoint ? std::conj(a[static_cast<std::size_t>(i * n + j)]) : a[static_cast<std::size_t>(j * n + i)];
            y[static_cast<std::size_t>(i)] += e * x[static_cast<std::size_t>(j)];
        }
    return y;
}

// CLUCON replaces the matrix by its factors, fills the pivots and estimates the reciprocal
// condition number; CLUFAC factors without the estimate and reports through info. CLUSOL then
// needs both the factors and the pivots. The small blocks fix the conventions at the edges, and
// the 4 x 4 system checks a full solve.
TEST(ComplexSolver, FactorsEstimatesAndSolves) {
    // 1 x 1: the pivot, a zero element, the estimate.
    {
        // Pivot indices count from one, so the single row is pivot 1. A 1 x 1 matrix has condition
        // number |a| * |1/a| = 1 whatever its nonzero value, hence the estimate of exactly 1.
        std::vector<Complex> a{{2.0f, 0.0f}}, z(1);
        std::vector<std::int32_t> pivot(1, 0);
        float rcond = 0.0f;
        CLUCON(a, 1, 1, pivot, rcond, z);
        EXPECT_EQ(pivot[0], 1);
        EXPECT_FLOAT_EQ(rcond, 1.0f);
        std::vector<Complex> zero{{0.0f, 0.0f}};
        std::int32_t info = 0;
        // A zero pivot is reported through info and not by a failure of the call; a usable
        // factorization leaves 0, as the next block expects.
        CLUFAC(zero, 1, 1, pivot, info);
        EXPECT_EQ(info, 1);
        CLUCON(zero, 1, 1, pivot, rcond, z);
        EXPECT_EQ(rcond, 0.0f);
    }
    // Equal |Re| + |Im| in the pivot column: the upper one is taken.
    {
        // Storage is by columns, so the pivot column is (1 + i, 2i). Both elements have |Re| +
        // |Im| = 2, while their true moduli are 1.41 and 2: a search by modulus, or one that lets
        // a later equal value win, would give pivot 2.
        std::vector<Complex> a{{1.0f, 1.0f}, {0.0f, 2.0f}, {3.0f, 0.0f}, {1.0f, 0.0f}};
        std::vector<std::int32_t> pivot(2, 0);
        // The preset 9 shows that a successful factorization really writes the 0.
        std::int32_t info = 9;
        CLUFAC(a, 2, 2, pivot, info);
        EXPECT_EQ(info, 0);
        EXPECT_EQ(pivot[0], 1);
    }
    // Two equal rows: singular in single precision.
    {
        // The first two elements are column one, so both rows read (1 + 2i, 3 - i). Subtracting
        // one row from the other leaves nothing for the second pivot.
        std::vector<Complex> a{{1.0f, 2.0f}, {1.0f, 2.0f}, {3.0f, -1.0f}, {3.0f, -1.0f}}, z(2);
        std::vector<std::int32_t> pivot(2, 0);
        float rcond = 1.0f;
        CLUCON(a, 2, 2, pivot, rcond, z);
        // The estimate counts as zero when adding it to 1 does not change a float, which also
        // accepts a tiny nonzero value left by rounding. The preset of 1 would fail here if CLUCON
        // left rcond alone.
        EXPECT_EQ(rcond + 1.0f, 1.0f);
    }
    // A general 4 x 4 system, both jobs on the same factors.
    const std::int32_t n = 4;
    std::vector<Complex> a(16);
    // The remainders give a reproducible, unsymmetric complex matrix, so a mix-up of rows and
    // columns or a lost conjugate changes the solution. The added 4 strengthens the diagonal:
    // element (0, 0) is -1.5 + 4 = 2.5, while element (1, 2) is -1.5 + 0.5i.
    for (std::int32_t j = 0; j < n; ++j)
        for (std::int32_t i = 0; i < n; ++i)
            a[static_cast<std::size_t>(j * n + i)] =
                Complex(static_cast<float>((i + 2 * j) % 5) - 1.5f, static_cast<float>((3 * i + j) % 4) * 0.5f) +
                (i == j ? Complex(4.0f, 0.0f) : Complex(0.0f, 0.0f));
    const std::vector<Complex> x{{1.0f, -1.0f}, {0.5f, 2.0f}, {-3.0f, 0.25f}, {2.0f, 0.0f}};
    // The factorization works on a copy, since the original matrix is still needed to build the
    // right-hand sides.
    std::vector<Complex> factors = a, z(n);
    std::vector<std::int32_t> pivot(n, 0);
    float rcond = 0.0f;
    CLUCON(factors, n, n, pivot, rcond, z);
    EXPECT_GT(rcond, 0.01f);
    EXPECT_LE(rcond, 1.0f);
    // One factorization serves both systems: job 0 solves A x = b and job 1 the system with the
    // conjugate transpose. Each right-hand side is made from the known x, and CLUSOL overwrites b
    // with the solution, so b is compared directly with x.
    for (const bool adjoint : {false, true}) {
        std::vector<Complex> b = Times(a, n, x, adjoint);
        CLUSOL(factors, n, n, pivot, b, adjoint ? 1 : 0);
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(b[i].real(), x[i].real(), 1e-4f) << adjoint << " " << i;
            EXPECT_NEAR(b[i].imag(), x[i].imag(), 1e-4f) << adjoint << " " << i;
        }
    }
}

// Random well-conditioned systems of the sizes the equation of motion solves (one body, three
// coupled bodies): the relative residual of the solution stays within single precision.
TEST(ComplexSolver, RandomSystemsOfSixAndEighteenUnknowns) {
    // The fixed seed makes runs repeatable with one standard library. The distribution's algorithm
    // is not laid down by the standard, so another library may draw other matrices, and the bounds
    // below have to hold for those as well.
    std::mt19937 random(20270101);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (const std::int32_t n : {6, 18}) {
        for (int trial = 0; trial < 5; ++trial) {
            SCOPED_TRACE(std::to_string(n) + " unknowns, trial " + std::to_string(trial));
            std::vector<Complex> a(static_cast<std::size_t>(n * n)), b(static_cast<std::size_t>(n));
            for (Complex& e : a) e = Complex(value(random), value(random));
            // Diagonal dominance keeps the system well conditioned.
            for (std::int32_t i = 0; i < n; ++i)
                a[static_cast<std::size_t>(i * n + i)] += Complex(2.0f * static_cast<float>(n), 0.0f);
            for (Complex& e : b) e = Complex(value(random), value(random));
            // Both the matrix and the right-hand side are copied because the solver overwrites its
            // arguments, and the residual needs the originals.
            std::vector<Complex> factors = a, x = b, z(static_cast<std::size_t>(n));
            std::vector<std::int32_t> pivot(static_cast<std::size_t>(n), 0);
            float rcond = 0.0f;
            CLUCON(factors, n, n, pivot, rcond, z);
            // A system that is singular to working precision would make the residual meaningless,
            // so the trial stops before solving.
            ASSERT_GT(rcond + 1.0f, 1.0f);
            CLUSOL(factors, n, n, pivot, x, 0);
            const std::vector<Complex> ax = Times(a, n, x, false);
            // std::norm is the squared modulus, so the root of the quotient is |Ax - b| / |b| in
            // the Euclidean norm. The sums run in double to add no rounding of their own; the
            // limit 1e-5 is some 84 times the float epsilon.
            double residual = 0.0, norm = 0.0;
            for (std::size_t i = 0; i < b.size(); ++i) {
                residual += std::norm(std::complex<double>(ax[i] - b[i]));
                norm += std::norm(std::complex<double>(b[i]));
            }
            EXPECT_LT(std::sqrt(residual / norm), 1e-5);
        }
    }
}

// RSISRC takes the number of intervals, so three bounds go with a count of 2, whereas RSLINT takes
// the number of points. Both report a position outside the table through their result: RSISRC by 0
// or count + 1, RSLINT by status 1 below and 2 above.
TEST(ComplexSolver, IntervalsAndInterpolation) {
    const std::vector<float> xs{1.0f, 2.0f, 4.0f};
    struct Search {
        std::string mode;
        float x;
        std::int32_t expected;
    };
    // With "[" an interval owns its lower bound, so 2 falls in interval 2 and the last bound 4 is
    // already beyond, giving 3. With "]" it owns its upper bound, so 2 falls in interval 1 and the
    // first bound 1 is below, giving 0. A plus brings the otherwise excluded outer bound into its
    // neighbouring interval. An unknown mode gives -2.
    for (const Search& s : std::vector<Search>{{"[", 0.5f, 0},
                                               {"[", 1.0f, 1},
                                               {"[", 2.0f, 2},
                                               {"[", 4.0f, 3},
                                               {"[+  ", 4.0f, 2},
                                               {"]", 1.0f, 0},
                                               {"+]", 1.0f, 1},
                                               {"]", 2.0f, 1},
                                               {"]", 4.5f, 3},
                                               {"<", 2.0f, -2}})
        EXPECT_EQ(RSISRC(s.mode, s.x, 2, xs), s.expected) << s.mode << " " << s.x;
    // Without an interval there is nothing to search, which has its own code, -1.
    EXPECT_EQ(RSISRC("[", 1.0f, 0, xs), -1);

    const std::vector<float> xt{1.0f, 2.0f, 4.0f}, yt{10.0f, 20.0f, 0.0f};
    struct Interpolation {
        std::string low, high;
        float x, y;
        std::int32_t status;
    };
    // CONST holds the end value and LIN continues the end slope. Below the table the slope is 10,
    // so x = 0 gives 10 - 10 = 0; above it the slope is (0 - 20) / 2 = -10, so x = 5 gives -10.
    // The status tells the side even when the value was extrapolated.
    for (const Interpolation& c : std::vector<Interpolation>{{"CONST", "CONST", 0.0f, 10.0f, 1},
                                                             {"LIN", "CONST", 0.0f, 0.0f, 1},
                                                             {"CONST", "CONST", 3.0f, 10.0f, 0},
                                                             {"CONST", "CONST", 5.0f, 0.0f, 2},
                                                             {"CONST", "LIN", 5.0f, -10.0f, 2}}) {
        float y = -99.0f;
        std::int32_t st = 9;
        RSLINT(c.low, c.high, 3, xt, yt, c.x, y, st);
        EXPECT_EQ(st, c.status) << c.low << c.x;
        EXPECT_FLOAT_EQ(y, c.y) << c.low << c.x;
    }
    // A repeated abscissa is refused with -2 although 3 lies in the sound interval from 1 to 4,
    // and y keeps its preset value.
    const std::vector<float> repeated{1.0f, 1.0f, 4.0f};
    float y = -99.0f;
    std::int32_t st = 0;
    RSLINT("C", "C", 3, repeated, yt, 3.0f, y, st);
    EXPECT_EQ(st, -2);
    EXPECT_EQ(y, -99.0f);
    // One point spans no interval, so the call ends with -1.
    RSLINT("C", "C", 1, xt, yt, 3.0f, y, st);
    EXPECT_EQ(st, -1);
}

// One body with diagonal matrices: mass m, restoring k, viscous damping bv, and per frequency
// added mass a and potential damping bp; six forces F = c (1 + w) at each excitation frequency.
class EquationOfMotion : public ::testing::Test {
protected:
    // The frequencies are exact in binary, which allows the tests to compare the stored lists with
    // ==. The range 0.5 to 1.5 also decides which specified frequencies are accepted.
    static constexpr std::array<float, 3> kFrequencies{0.5f, 1.0f, 1.5f};
    // Mass and restoring differ for each degree of freedom, so results stored under the wrong
    // motion would not match.
    static constexpr std::array<float, 6> kMass{100, 110, 120, 130, 140, 150};
    static constexpr std::array<float, 6> kRestoring{50, 60, 70, 80, 90, 100};
    static constexpr float kViscous = 3.0f, kPotential = 2.0f;
    // Added mass is linear in w, as is the force, so linear interpolation between the stored
    // frequencies introduces no error of its own.
    static float Added(float w) { return 10.0f * w; }
    static Complex Force(std::size_t dof, float w) {
        return Complex(static_cast<float>(dof + 1), -0.5f * static_cast<float>(dof)) * (1.0f + w);
    }
    // Solves (k - w^2 (m + a) + i w (bv + bp)) x = F for one uncoupled degree of freedom, in
    // double so that the reference is more accurate than the tested floats. For dof 0 at w = 1
    // with a = 10 the bracket is 50 - 110 + 5i = -60 + 5i and F = 2, so x is about -0.0331 -
    // 0.0028i.
    static Complex Motion(std::size_t dof, float w, float added) {
        const std::complex<double> s(kRestoring[dof] - double(w) * w * (kMass[dof] + added),
                                     double(w) * (kViscous + kPotential));
        const std::complex<double> x = std::complex<double>(Force(dof, w)) / s;
        return Complex(static_cast<float>(x.real()), static_cast<float>(x.imag()));
    }

    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("EOM.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        // The frequency tolerance is set explicitly because the snapping and merging tests depend
        // on its size.
        DADERC("TOLERANCE FR", 0.001f, "RESET", st);
        testing::CreateDataSetDirectory(2);
        Matrix("BODYMASS", 0.0f, [](std::size_t i) { return kMass[i]; });
        Matrix("RESTORIN", 0.0f, [](std::size_t i) { return kRestoring[i]; });
        Matrix("VISCOUS ", 0.0f, [](std::size_t) { return kViscous; });
        for (float w : kFrequencies) {
            Matrix("ADDMASS ", w, [w](std::size_t) { return Added(w); });
            Matrix("POTENTIA", w, [](std::size_t) { return kPotential; });
        }
        for (std::size_t k = 0; k < 6; ++k) {
            // The control record with the type goes in before any values. The motions get a record
            // too but no values, so what a test reads from them comes from the computation or from
            // its own Store.
            Transfer("FORCE" + std::to_string(k + 1), "EXCITATION-FORCE");
            std::vector<float> f(kFrequencies.begin(), kFrequencies.end()), re, im;
            for (float w : kFrequencies) {
                re.push_back(Force(k, w).real());
                im.push_back(Force(k, w).imag());
            }
            Store("FORCE" + std::to_string(k + 1), f, re, im);
            Transfer(std::string(kMotions[k]), "RIGID-MOTION");
        }
        // Messages from the set-up are dropped, so the tests see just those of their own calls.
        testing::MessageLines().clear();
    }
    // The model is closed here because TearDown runs before the fixture's members are destroyed,
    // and folder_ holds the model's file.
    void TearDown() override { testing::CloseModel(); }

    template <typename F>
    static void Matrix(const std::string& kind, float w, F diagonal) {
        MatrixControl control;
        std::int32_t st = 0;
        RSMACC("PUT", " ", kind, control, st);
        // An ASSERT in a helper leaves the helper alone; the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(st, 0) << kind;
        std::array<float, 36> values{};
        // Diagonal element i of a 6 x 6 matrix is at 6 * i + i, the same place by rows and by
        // columns.
        for (std::size_t i = 0; i < 6; ++i) values[7 * i] = diagonal(i);
        RSMATP(" ", kind, w, 6, 6, values, st);
        ASSERT_EQ(st, 0) << kind << w;
    }
    static void Transfer(const std::string& name, const std::string& type) {
        TransferControl c;
        c.type = type;
        std::int32_t st = 0;
        RSTRCC("PUT", name, c, st);
        ASSERT_EQ(st, 0);
    }
    static void Store(const std::string& name, std::vector<float> f, std::vector<float> re, std::vector<float> im) {
        std::int32_t n = static_cast<std::int32_t>(f.size()), st = 0;
        RSTRDP(name, 0.0f, 0.0f, n, f, re, im, st);
        ASSERT_EQ(st, 0) << name;
    }
    // Checks with EXPECT because ASSERT needs a function returning void; after a failure the
    // caller still gets whatever v holds.
    static TransferValues Read(std::string_view name) {
        TransferValues v;
        std::int32_t st = 0;
        RSTRDG(name, 0.0f, 0.0f, v, st);
        EXPECT_EQ(st, 0) << name;
        return v;
    }
    // The order ties each motion to its force: kMotions[k] answers to FORCE k + 1, kMass[k] and
    // kRestoring[k].
    static constexpr std::array<std::string_view, 6> kMotions = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    testing::ScratchFolder folder_;
};

TEST_F(EquationOfMotion, AtTheExcitationFrequenciesTheMotionsAreTheClosedForm) {
    const std::vector<float> directions{0.0f};
    std::vector<float> none;
    std::int32_t st = 9;
    // Mode 2 takes the excitation frequencies themselves, so the list of specified ones is empty
    // and its count 0.
    RSEQMO(2, none, 0, directions, 1, st);
    ASSERT_EQ(st, 0) << testing::MessageLines().size();
    for (std::size_t k = 0; k < 6; ++k) {
        const TransferValues v = Read(kMotions[k]);
        // Asserted first, since the loop below indexes the values by excitation frequency.
        ASSERT_EQ(v.frequency, std::vector<float>(kFrequencies.begin(), kFrequencies.end())) << k;
        for (std::size_t j = 0; j < kFrequencies.size(); ++j) {
            const Complex x = Motion(k, kFrequencies[j], Added(kFrequencies[j]));
            // The relative part of the tolerance allows for single-precision solving; the small
            // absolute part matters where one component is close to zero.
            EXPECT_NEAR(v.real[j], x.real(), 1e-5f * std::abs(x) + 1e-7f) << k << " " << j;
            EXPECT_NEAR(v.imaginary[j], x.imag(), 1e-5f * std::abs(x) + 1e-7f) << k << " " << j;
        }
    }
    // The computation leaves the data set directory of the body as the current one.
    std::int32_t current = 0;
    GETDIR(current);
    EXPECT_EQ(current, 2);
}

// Two equal bodies whose heaves are coupled through an added-mass block C(w) = 4 w in both off
// diagonal blocks: the heaves solve the 2 x 2 system [s c; c s] x = [F; G] (Cramer's rule), the
// other motions stay those of one body alone.
TEST_F(EquationOfMotion, TwoBodiesCoupledThroughAnAddedMassBlock) {
    static constexpr float kSecondForce = 0.5f;
    auto coupling = [](float w) { return 4.0f * w; };
    std::int32_t st = 0;
    // The two bodies and the coupling blocks are entered with directory 1 current. The numbers 2
    // and 3 given to SUPADD are the data set directories that hold each body's own matrices and
    // forces.
    SETDIR(1, st);
    environment::SUPADD("B1", 0, 0, "body", 0, 2, " ", 0, st);
    ASSERT_EQ(st, 0);
    environment::SUPADD("B2", 0, 0, "body", 0, 3, " ", 0, st);
    ASSERT_EQ(st, 0);
    DACHIC("MULTIPLE BODY", 1);
    // The coupling blocks of the pairs (1, 2) and (2, 1), heave on heave.
    for (const std::string_view pair : {" 1. 2", " 2. 1"}) {
        MatrixControl control;
        RSMACC("PUT", pair, "ADDMASS ", control, st);
        ASSERT_EQ(st, 0);
        for (float w : kFrequencies) {
            std::array<float, 36> values{};
            // Index 14 is heave on heave; the remaining zeros keep the other motions uncoupled.
            values[7 * 2] = coupling(w);
            RSMATP(pair, "ADDMASS ", w, 6, 6, values, st);
            ASSERT_EQ(st, 0) << pair << " " << w;
        }
    }
    // The second body: the same matrices, forces scaled by kSecondForce.
    testing::CreateDataSetDirectory(3);
    Matrix("BODYMASS", 0.0f, [](std::size_t i) { return kMass[i]; });
    Matrix("RESTORIN", 0.0f, [](std::size_t i) { return kRestoring[i]; });
    Matrix("VISCOUS ", 0.0f, [](std::size_t) { return kViscous; });
    for (float w : kFrequencies) {
        Matrix("ADDMASS ", w, [w](std::size_t) { return Added(w); });
        Matrix("POTENTIA", w, [](std::size_t) { return kPotential; });
    }
    for (std::size_t k = 0; k < 6; ++k) {
        Transfer("FORCE" + std::to_string(k + 1), "EXCITATION-FORCE");
        std::vector<float> f(kFrequencies.begin(), kFrequencies.end()), re, im;
        for (float w : kFrequencies) {
            re.push_back(kSecondForce * Force(k, w).real());
            im.push_back(kSecondForce * Force(k, w).imag());
        }
        Store("FORCE" + std::to_string(k + 1), f, re, im);
        Transfer(std::string(kMotions[k]), "RIGID-MOTION");
    }
    // The computation is started from the first body's directory, and this single call has to fill
    // the motions of both bodies.
    SETDIR(2, st);
    testing::MessageLines().clear();
    const std::vector<float> directions{0.0f};
    std::vector<float> none;
    RSEQMO(2, none, 0, directions, 1, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(testing::MessageLines());
    for (const std::int32_t body : {2, 3}) {
        SCOPED_TRACE(body);
        SETDIR(body, st);
        // The equations are linear, so an uncoupled motion of the second body is the first body's
        // motion times the force factor.
        const float scale = body == 2 ? 1.0f : kSecondForce;
        for (std::size_t j = 0; j < kFrequencies.size(); ++j) {
            const double w = kFrequencies[j];
            // At w = 1 this gives s = 70 - 130 + 5i = -60 + 5i and c = -4, with f = 6 - 2i and g =
            // 3 - i. The determinant is 3559 - 600i and the first body's numerator f s - c g is
            // -338 + 146i. The coupling has no damping part, so c is real.
            const std::complex<double> s(kRestoring[2] - w * w * (kMass[2] + Added(kFrequencies[j])),
                                         w * (kViscous + kPotential));
            const std::complex<double> c = -w * w * coupling(kFrequencies[j]);
            const std::complex<double> f(Force(2, kFrequencies[j])), g = double(kSecondForce) * f;
            const std::complex<double> determinant = s * s - c * c;
            const std::complex<double> heave =
                body == 2 ? (f * s - c * g) / determinant : (s * g - c * f) / determinant;
            const TransferValues v = Read("HEAVE");
            ASSERT_EQ(v.frequency.size(), kFrequencies.size());
            EXPECT_NEAR(v.real[j], heave.real(), 1e-5 * std::abs(heave) + 1e-7) << j;
            EXPECT_NEAR(v.imaginary[j], heave.imag(), 1e-5 * std::abs(heave) + 1e-7) << j;
            // Surge is not coupled.
            const Complex surge = scale * Motion(0, kFrequencies[j], Added(kFrequencies[j]));
            const TransferValues u = Read("SURGE");
            EXPECT_NEAR(u.real[j], surge.real(), 1e-5f * std::abs(surge) + 1e-7f) << j;
            EXPECT_NEAR(u.imaginary[j], surge.imag(), 1e-5f * std::abs(surge) + 1e-7f) << j;
        }
    }
}

TEST_F(EquationOfMotion, SpecifiedFrequenciesAreSnappedInterpolatedAndMerged) {
    // Existing heave values: 1.0002 lies within the tolerance of the new 1.0004 and goes.
    Store("HEAVE", {0.25f, 1.0002f, 2.0f}, {7.0f, 8.0f, 9.0f}, {0.0f, 0.0f, 0.0f});
    // 1.0004 is within 0.001 of the excitation frequency 1 and is snapped to it; 0.75 is far from
    // any and stays, which calls for interpolation.
    std::vector<float> specified{0.75f, 1.0004f, 1.5f};
    const std::vector<float> directions{0.0f};
    std::int32_t st = 9;
    RSEQMO(1, specified, 3, directions, 1, st);
    ASSERT_EQ(st, 0);
    // The caller's list shows the snapped frequency.
    EXPECT_EQ(specified, (std::vector<float>{0.75f, 1.0f, 1.5f}));
    // New results replace stored values at frequencies within the tolerance, here the one at
    // 1.0002, and join the rest in ascending order. The old values at 0.25 and 2 stay although
    // they lie outside the excitation range, because nothing is computed there.
    const TransferValues heave = Read("HEAVE");
    EXPECT_EQ(heave.frequency, (std::vector<float>{0.25f, 0.75f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(heave.real[0], 7.0f);
    EXPECT_EQ(heave.real[4], 9.0f);
    // Between two excitation frequencies the forces and the added mass are interpolated: both
    // are linear in w here, so the result is the closed form at 0.75.
    const Complex x = Motion(2, 0.75f, Added(0.75f));
    // Halfway between 0.5 and 1 the interpolated added mass is (5 + 10) / 2 = 7.5 and the force
    // factor (1.5 + 2) / 2 = 1.75, just what the formulas give at 0.75.
    EXPECT_NEAR(heave.real[1], x.real(), 1e-5f * std::abs(x));
    EXPECT_NEAR(heave.imaginary[1], x.imag(), 1e-5f * std::abs(x));
    const Complex last = Motion(2, 1.5f, Added(1.5f));
    EXPECT_NEAR(heave.real[3], last.real(), 1e-5f * std::abs(last));
}

TEST_F(EquationOfMotion, RefusalsEndTheComputationWithTheirMessages) {
    const std::vector<float> directions{0.0f};
    // The highest excitation frequency is 1.5, so 2.5 cannot be interpolated.
    std::vector<float> outside{2.5f};
    std::int32_t st = 0;
    RSEQMO(1, outside, 1, directions, 1, st);
    EXPECT_EQ(st, 1);
    // The comparison is exact, including the blanks that pad the number.
    EXPECT_EQ(LineStarting("Frequency"), "Frequency 2.50     is outside the frequency range of the excitation forces");

    // A seventh excitation force.
    Transfer("FORCE7", "EXCITATION-FORCE");
    // Cleared again so that the messages of the first refusal cannot satisfy the checks on the
    // second.
    testing::MessageLines().clear();
    std::vector<float> none;
    RSEQMO(2, none, 0, directions, 1, st);
    EXPECT_EQ(st, 1);
    const std::vector<std::string>& lines = testing::MessageLines();
    // Guards the end() - 2 below, which needs at least two lines.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Number of excitation forces is not 6", "The equation solver is terminated"}));
}

TEST_F(EquationOfMotion, ADegreeOfFreedomWithoutMassStiffnessOrDampingIsSingular) {
    // Heave with nothing at all: every frequency singular; the first ends the computation.
    for (const char* kind : {"BODYMASS", "RESTORIN", "VISCOUS "}) {
        std::array<float, 36> values{};
        std::int32_t rows = 6, columns = 6, st = 0;
        RSMATG(" ", kind, 0.0f, rows, columns, values, st);
        // Index 14 is the heave diagonal. Reading the matrix, changing one element and writing it
        // back leaves the other five motions regular.
        values[14] = 0.0f;
        RSMATP(" ", kind, 0.0f, 6, 6, values, st);
    }
    // The frequency-dependent matrices have to go as well: at w = 0.5 they alone would leave -0.25
    // * 5 + 0.5 * 2i = -1.25 + i on the heave diagonal, which is solvable.
    for (float w : kFrequencies)
        for (const char* kind : {"ADDMASS ", "POTENTIA"}) {
            std::array<float, 36> values{};
            std::int32_t rows = 6, columns = 6, st = 0;
            RSMATG(" ", kind, w, rows, columns, values, st);
            values[14] = 0.0f;
            RSMATP(" ", kind, w, 6, 6, values, st);
        }
    const std::vector<float> directions{0.0f};
    std::vector<float> none;
    std::int32_t st = 0;
    RSEQMO(2, none, 0, directions, 1, st);
    EXPECT_EQ(st, 1);
    // The lowest frequency is named because the computation stops there; the number is printed
    // without a leading zero.
    EXPECT_EQ(LineStarting("Singular"), "Singular system of equations for frequency .500");
    // Nothing is written for the direction.
    TransferValues heave;
    // HEAVE has had its record since the set-up, so the empty list shows that no values were
    // stored. The status of this read is left unchecked.
    RSTRDG("HEAVE", 0.0f, 0.0f, heave, st);
    EXPECT_TRUE(heave.frequency.empty());
}

}  // namespace
}  // namespace kalbro::response_statistics
