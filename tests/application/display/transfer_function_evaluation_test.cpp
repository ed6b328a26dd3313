// One stress transfer function evaluated from the stress records of the geometry results file:
// the stored words, the check positions, the hotspot extrapolation and the cases that give no
// function.
#include "application/display/transfer_function_evaluation.h"

#include <gtest/gtest.h>

#include "transfer_function_fixture.h"

using namespace kalbro::application::test;

TEST_F(TransferFunctionModel, DirectPartsAreTheStoredWords) {
    // Direction 45 degrees: the cases 4, 5 and 6.
    for (const int p : {1, 4, 8}) {
        for (const auto& [code, c, q] : std::vector<std::tuple<std::string, int, int>>{
                 {"SxxRe", 0, 0}, {"sigcxx", 0, 1}, {"SyzIm", 5, 1}, {"SIGRXY", 3, 0}}) {
            SCOPED_TRACE(code + " point " + std::to_string(p));
            std::string name = code;
            std::vector<float> v;
            ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, p), name, v), 0) << et::Messages::Text();
            for (int f = 1; f <= kFrequencies; ++f) EXPECT_EQ(v[f - 1], Stored(p, c, q, f + 3));
        }
    }
    // The code is handed back in its mixed-case form; the setting holds the call's kind.
    std::string name = "sigp1";
    std::vector<float> v;
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 2, 0.05f), name, v), 0);
    EXPECT_EQ(name, "Sp1");
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "STRS-PNT");
    name = "sigrxz";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 2), name, v), 0);
    EXPECT_EQ(name, "SzxRe");
    // Sp1 of the plane stress point: the factor's modulus times the largest principal magnitude.
    name = "Sp1";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 3, 0.0f), name, v), 0);
    for (int f = 1; f <= kFrequencies; ++f) {
        std::array<float, 6> r{}, i{};
        for (int c = 0; c < 6; ++c) {
            r[c] = Stored(3, c, 0, f);
            i[c] = Stored(3, c, 1, f);
        }
        EXPECT_EQ(v[f - 1], ka::StressPhaseSearch(kf::StandardPhaseGrid(), r, i, 1));
    }
    // A code of no row gives 0 and stays as given.
    name = "Foo";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 3), name, v), 0);
    EXPECT_EQ(name, "Foo");
    EXPECT_EQ(v, std::vector<float>(kFrequencies, 0.0f));
}

TEST_F(TransferFunctionModel, CheckPositionsOfTheElement) {
    std::vector<float> v, a, b;
    // Middle plane: the mean of point p and p + 5 of the ten.
    std::string name = "SxxIm";
    ASSERT_EQ(Evaluate(Call(1, 3, kPlate, 1, 2), name, v), 0) << et::Messages::Text();
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "MID-PLAN");
    for (int f = 1; f <= kFrequencies; ++f)
        EXPECT_FLOAT_EQ(v[f - 1], (Stored(2, 0, 1, f + 3) + Stored(7, 0, 1, f + 3)) / 2.0f);
    // Centre surface: the first point of the loop reads check point 1 whatever its number.
    name = "SxxRe";
    ASSERT_EQ(Evaluate(Call(1, 6, kPlate, 1, 2), name, a), 0) << et::Messages::Text();
    ASSERT_EQ(Evaluate(Call(1, 6, kPlate, 2, 1), name, b), 0);
    EXPECT_EQ(a, b);
    ASSERT_EQ(Evaluate(Call(1, 6, kPlate, 2, 2), name, b), 0);
    EXPECT_NE(a, b);
    // A linear field: the surface centre holds the field at (50, 50, -5) or (50, 50, 5).
    const double f4 = ft::CaseFactor(4)[0];
    EXPECT_NEAR(std::min(std::fabs(a[0] - f4 * ft::StressField(50, 50, -5, 0)),
                         std::fabs(a[0] - f4 * ft::StressField(50, 50, 5, 0))),
                0.0, 1e-3);
    // Middle plane of the hexahedron: refused, no value.
    name = "SxxRe";
    const int hexahedron = 100 + geometry.hexahedron();
    et::Messages::Clear();
    EXPECT_EQ(Evaluate(Call(1, 3, hexahedron, 1, 1), name, v), 1);
    EXPECT_EQ(v, std::vector<float>(kFrequencies, -99.0f));
    EXPECT_NE(et::Messages::Text().find("shell"), std::string::npos) << et::Messages::Text();
    // A point below 1.
    EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 0), name, v), 1);
    EXPECT_EQ(v, std::vector<float>(kFrequencies, -99.0f));
}

TEST_F(TransferFunctionModel, HotspotFromItsReadOutPoints) {
    std::int32_t record = kd::JNOADR, st = 0;
    kd::DSRECV(ft::Table("HOT.NME"), 0, {}, {}, record, st);
    ASSERT_EQ(st, 0);
    ft::PutText(record, "HOT.NME", "HS1", 15);
    ft::PutDoubles(record, "HOT.COH", {0, 0, 0});
    ft::PutDoubles(record, "HOT.COI", {5, 0, 0});
    ft::PutDoubles(record, "HOT.COJ", {15, 0, 0});
    readoutT2.assign(12 * kFrequencies, 0.0f);
    readout3T2.assign(12 * kFrequencies, 0.0f);
    for (int k = 0; k < 12 * kFrequencies; ++k) {
        readoutT2[k] = 10.0f + k;
        readout3T2[k] = 4.0f - 0.5f * k;
    }
    ka::TransferFunctionCall call = Call(2, 0, kPlate, 3, 1);
    call.hotspot = record;
    call.frame = 1;
    std::vector<float> v(kFrequencies, -99.0f);
    std::string name = "SyyIm";
    std::int32_t status = -7;
    ka::KBDSTF(call, name, v, readoutT2, readout3T2, status);
    ASSERT_EQ(status, 0) << et::Messages::Text();
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "HOTSPOTS");
    for (int f = 0; f < kFrequencies; ++f) {
        const int w = 12 * f + 3;
        EXPECT_FLOAT_EQ(v[f], 1.5f * readoutT2[w] - 0.5f * readout3T2[w]);
    }
}

TEST_F(TransferFunctionModel, CasesThatGiveNoFunction) {
    kf::ApplicationState& app = kf::TheApplicationState();
    std::vector<float> v;
    std::string name = "SxxRe";
    // A real result case: the real parts are the words, the imaginary parts 0.
    app.resultCases[3] = cases[6];
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0) << et::Messages::Text();
    EXPECT_EQ(v[0], 3.0f);
    name = "SyyRe";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0);
    EXPECT_EQ(v[0], -4.0f);
    name = "SyyIm";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0);
    EXPECT_EQ(v[0], 0.0f);
    name = "SxyRe";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0);
    EXPECT_EQ(v[0], 1.0f);
    name = "Seq";
    ASSERT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0);
    EXPECT_NEAR(v[0], std::sqrt(40.0), 1e-5);  // 0.5 (49 + 16 + 9) + 3 * 1

    // Reference 0 at the third frequency: two values, the message, status 1.
    struct Bad {
        const char* what;
        std::int32_t record;
        const char* message;
    };
    for (const Bad& bad : {Bad{"reference 0", zeroCase, "reference number 0"},
                           Bad{"no result case", -1, "No result case for frequency 3"}}) {
        SCOPED_TRACE(bad.what);
        app.resultCases[5] = bad.record;
        name = "SxxRe";
        et::Messages::Clear();
        EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 1);
        EXPECT_EQ(v[1], Stored(1, 0, 0, 5));
        EXPECT_EQ(v[2], -99.0f);
        EXPECT_NE(et::Messages::Text().find(bad.message), std::string::npos) << et::Messages::Text();
    }
    // A header of more components than are read: refused, not cut.
    app.resultCases[3] = cases[7];
    name = "SxxRe";
    et::Messages::Clear();
    EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 1);
    EXPECT_EQ(v[0], -99.0f);
    EXPECT_NE(et::Messages::Text().find("names more than 20 components"), std::string::npos) << et::Messages::Text();
    app.resultCases[3] = cases[3];
    // Directions: 0.05 degree off matches, 0.2 degree does not; an unknown element.
    app.resultCases[5] = cases[5];
    EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1, 45.05f), name, v), 0);
    et::Messages::Clear();
    EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1, 45.2f), name, v), 1);
    EXPECT_NE(et::Messages::Text().find("Wave direction 45.2"), std::string::npos) << et::Messages::Text();
    EXPECT_EQ(v, std::vector<float>(kFrequencies, -99.0f));
    et::Messages::Clear();
    EXPECT_EQ(Evaluate(Call(0, 0, 9999, 1, 1), name, v), 1);
    EXPECT_NE(et::Messages::Text().find("is not found in current"), std::string::npos) << et::Messages::Text();
    // No frequency: nothing read, status 0.
    app.waveFrequencies = 0;
    EXPECT_EQ(Evaluate(Call(0, 0, kPlate, 1, 1), name, v), 0);
    EXPECT_EQ(v, std::vector<float>(kFrequencies, -99.0f));
}
