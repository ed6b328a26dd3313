// The closed-form moments of a response in a General Gamma sea state against an independent
// quadrature of the spectrum times the piecewise-linear transfer curve (a line from the origin,
// the w^-n tail beyond the last frequency), the constant-transfer case m0 = c Hs^2 / 16, and
// the array limit that ends the program.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "response_statistics/computation/gamma_spectrum_moments.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

using environment::testing::Messages;

// The transfer curve of the closed form at w.
double Transfer(const std::vector<float>& w, const std::vector<float>& t, double nexp, double x) {
    if (x <= w[0]) return t[0] * x / w[0];
    for (std::size_t i = 1; i < w.size(); ++i)
        if (x <= w[i]) return t[i - 1] + (t[i] - t[i - 1]) * (x - w[i - 1]) / (w[i] - w[i - 1]);
    return t.back() * std::pow(x / w.back(), -nexp);
}

// The moment of order k by Simpson's rule on each piece and on the tail up to 200 times the last
// frequency.
double Quadrature(const std::vector<float>& w, const std::vector<float>& t, double hs, double tz, double l, double nexp,
                  int k) {
    double f = 0.0, d = 0.0;
    fatigue::WVGAMC(tz, l, nexp, f, d);
    auto g = [&](double x) {
        if (x <= 0.0) return 0.0;
        return std::pow(x, k) * hs * hs * f * std::pow(x, -l) * std::exp(-d * std::pow(x, -nexp)) *
               Transfer(w, t, nexp, x);
    };
    std::vector<double> edges = {0.0};
    edges.insert(edges.end(), w.begin(), w.end());
    for (int j = 1; j <= 40; ++j) edges.push_back(w.back() * std::pow(200.0, j / 40.0));
    double sum = 0.0;
    for (std::size_t e = 1; e < edges.size(); ++e) {
        const int n = 2000;
        const double a = edges[e - 1], h = (edges[e] - a) / n;
        double s = g(a) + g(edges[e]);
        for (int i = 1; i < n; ++i) s += g(a + i * h) * (i % 2 == 1 ? 4 : 2);
        sum += s * h / 3;
    }
    return sum;
}

TEST(GammaSpectrumMoments, TheClosedFormEqualsTheQuadrature) {
    const std::vector<float> w = {0.3f, 0.5f, 0.8f, 1.1f, 1.6f, 2.4f};
    const std::vector<float> t = {0.2f, 1.0f, 2.5f, 1.8f, 0.7f, 0.3f};
    struct Case {
        double l, n;
    };
    for (const Case& c : {Case{5, 4}, Case{4, 3}}) {
        SCOPED_TRACE(c.l);
        float m[3] = {};
        std::int32_t st = 9;
        GAMMOM(6, w, t, 2.5f, 7.0f, float(c.l), float(c.n), m[0], m[1], m[2], st);
        EXPECT_EQ(st, 0);
        for (int k = 0; k < 3; ++k) {
            const double q = Quadrature(w, t, 2.5, 7.0, c.l, c.n, k);
            EXPECT_NEAR(m[k], q, 1e-5 * q) << k;
        }
    }
}

TEST(GammaSpectrumMoments, AConstantTransferGivesTheSpectrumsOwnZerothMoment) {
    // Frequencies from far below to far above the spectrum's energy: m0 = c Hs^2 / 16.
    const std::vector<float> w = {0.01f, 0.5f, 1.0f, 50.0f}, t(4, 3.0f);
    float m0 = 0, m1 = 0, m2 = 0;
    std::int32_t st = 0;
    GAMMOM(4, w, t, 2.0f, 8.0f, 5.0f, 4.0f, m0, m1, m2, st);
    EXPECT_NEAR(m0, 3.0f * 4.0f / 16.0f, 1e-4f * 0.75f);
    GAMMOM(4, w, t, 0.0f, 8.0f, 5.0f, 4.0f, m0, m1, m2, st);
    EXPECT_EQ(m0, 0.0f);
    EXPECT_EQ(m1, 0.0f);
    EXPECT_EQ(m2, 0.0f);
}

// Sixty-one frequencies, one more than the gamma tables hold.
void SixtyOneFrequencies() {
    Messages::ToStderr();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    const std::vector<float> w(61, 1.0f), t(61, 1.0f);
    float m[3] = {};
    std::int32_t st = 0;
    GAMMOM(61, w, t, 1.0f, 8.0f, 5.0f, 4.0f, m[0], m[1], m[2], st);
}

TEST(GammaSpectrumMomentsDeathTest, MoreFrequenciesThanTheTablesHoldEndTheProgram) {
    EXPECT_EXIT(SixtyOneFrequencies(), ::testing::ExitedWithCode(1),
                "TO MANY FREQUENCIES  61\n.* WHILE ARRAY LIMITATION IS  60\n.* REMEDY : CHANGE MXOMG IN GAMMAF");
}

}  // namespace
}  // namespace kalbro::response_statistics
