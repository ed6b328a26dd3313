// The geometry results file as the stress transfer function display reads it: plate 1 (a flat
// shell with ten result points) and the hexahedron carry a linear stress field times a complex
// factor per result case, for 3 frequencies and 2 wave directions (0 and 45 degrees); case 7 is a
// real record of plate 1 and a further load case has the reference 0.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "application/display/transfer_function_evaluation.h"
#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application::test {

namespace ka = kalbro::application;
namespace kd = kalbro::database;
namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

constexpr int kDirections = 2, kFrequencies = 3;
constexpr int kPlate = 101;
constexpr std::array<double, 3> kH{20, 50, 5}, kI{25, 50, 5}, kJ{35, 50, 5};

// Stress points of plate 1 in record order: corners and centre of the 3 x 3 grid, bottom then
// top surface.
inline std::vector<std::array<double, 3>> PlatePoints() {
    const double g[3] = {-ft::kGaussPoint, 0, ft::kGaussPoint};
    std::vector<std::array<double, 3>> at;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if ((i != 1 && j != 1) || (i == 1 && j == 1))
                    at.push_back({50.0 * (1 + g[i]), 50.0 * (1 + g[j]), k ? 5.0 : -5.0});
    return at;
}

// The stored word of component c (0..5), part q (0 real, 1 imaginary) of plate point p (1..10)
// in result case k.
inline float Stored(int p, int c, int q, int k) {
    const auto x = PlatePoints()[static_cast<std::size_t>(p - 1)];
    return static_cast<float>(ft::CaseFactor(k)[static_cast<std::size_t>(q)] * ft::StressField(x[0], x[1], x[2], c));
}

// Case 7: a real record of plate 1 with Sxx = 3, Syy = -4 and Sxy = 1 at every point; case 8 a
// complex record whose header 22 names 21 components.
inline void ExtraRecords(it::VqnBuilder& b, it::Group& rvstress) {
    std::vector<float> rv = {0, 7, 1, 1, 24};
    for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {3, -4, 0, 1, 0, 0});
    b.add(rvstress, {7, 1, 0}, it::words(rv));
    std::vector<float> wide = {0, 8, 1, 1, 22};
    wide.resize(5 + 10 * 21 * 2, 1.0f);
    b.add(rvstress, {8, 1, 0}, it::words(wide));
}
inline void WideHeader(it::VqnBuilder& b, it::Group& rdstress) {
    std::vector<float> h = {0, 22, 21};
    for (int k = 1; k <= 21; ++k) h.push_back(static_cast<float>(k <= 6 ? k : 7));
    b.add(rdstress, {22, 0, 0}, it::words(h));
}

class TransferFunctionModel : public ft::GeometryModelDatabase {
protected:
    void Settings() override {
        std::int32_t st = 0;
        kd::DADETC("FATIGUE CHECK POINTS", "SURF-PNT", " ", st);
        kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
        kd::DADETC("VTF FIL PRFX", " ", " ", st);
        kd::DADETC("VTF FIL NAME", "Kalbro", " ", st);
        kd::DADETC("VTF FIL EXT", "vtf", " ", st);
        kd::DADETC("VTF FIL NAME STRESS TRANSFER", "KalbroStf", " ", st);
    }
    void Tables() override {
        // Hotspot HS1 on the top surface of plate 1, its read-out points 5 and 15 from it; HS2
        // with a hotspot element text that is no number.
        for (const char* name : {"HS1", "HS2"}) {
            const std::int32_t r = ft::NewRecord("HOT.NME", {});
            ft::PutText(r, "HOT.NME", name, 15);
            ft::PutText(r, "HOT.REF", "1.LevelSuperElementSystem", 72);
            ft::PutDoubles(r, "HOT.COH", {kH[0], kH[1], kH[2]});
            ft::PutDoubles(r, "HOT.COI", {kI[0], kI[1], kI[2]});
            ft::PutDoubles(r, "HOT.COJ", {kJ[0], kJ[1], kJ[2]});
            // Natural coordinates in plate 1: x = 50 (1 + xi), y = 50 (1 + eta), top surface.
            ft::PutDoubles(r, "HOT.XIH", {kH[0] / 50 - 1, kH[1] / 50 - 1, 1, 0});
            ft::PutDoubles(r, "HOT.XII", {kI[0] / 50 - 1, kI[1] / 50 - 1, 1, 0});
            ft::PutDoubles(r, "HOT.XIJ", {kJ[0] / 50 - 1, kJ[1] / 50 - 1, 1, 0});
            ft::PutInt(r, "HOT.SUH", 0);
            ft::PutInt(r, "HOT.WNL", -1);
            ft::PutText(r, "HOT.ELH", std::string(name) == "HS1" ? "101" : "x101", 15);
            ft::PutText(r, "HOT.ELI", "101", 15);
            ft::PutText(r, "HOT.ELJ", "101", 15);
            hotspots.push_back(r);
        }
        geometry.extra_cases = 2;
        geometry.more_records = &ExtraRecords;
        geometry.more_headers = &WideHeader;
        std::int32_t st = 0;
        kd::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases + 2; ++k) {
            const std::int32_t r = ft::NewRecord("RES.NAM", {}, true);
            ft::PutText(r, "RES.NAM", "IRS000" + std::to_string(10 + k), 8);
            ft::PutInt(r, "RES.IRS", k);
            ft::PutInt(r, "RES.CAL", 3);
            ft::PutInt(r, "RES.CPX", k == 7 ? 0 : 1);
            cases.push_back(r);
        }
        // A case whose reference is 0.
        zeroCase = ft::NewRecord("RES.NAM", {}, true);
        ft::PutText(zeroCase, "RES.NAM", "IRS00000", 8);
        ft::PutInt(zeroCase, "RES.IRS", 0);
        ft::PutInt(zeroCase, "RES.CAL", 3);
        ft::PutInt(zeroCase, "RES.CPX", 1);
        kd::SETDIR(2, st);
    }
    void SetUp() override {
        ft::GeometryModelDatabase::SetUp();
        if (HasFatalFailure()) return;
        kalbro::support::MSGINI(6, 0, 0);
        kalbro::support::MSGICK(0);
        kf::RunStateReset();
        kf::ApplicationState& app = kf::TheApplicationState();
        app.waveDirections = kDirections;
        app.waveFrequencies = kFrequencies;
        app.directionAngles = {0.0f, 0.7853982f};
        app.frequencies = {0.5f, 1.0f, 1.5f};
        // Result case of (frequency f, direction d): f + 3 (d - 1).
        app.resultCases.clear();
        for (int d = 1; d <= kDirections; ++d)
            for (int f = 1; f <= kFrequencies; ++f)
                app.resultCases.push_back(cases[static_cast<std::size_t>(f - 1 + 3 * (d - 1))]);
    }
    void TearDown() override {
        kf::TheApplicationState().resultCases.clear();
        kf::TheApplicationState().waveDirections = kf::TheApplicationState().waveFrequencies = 0;
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    // One function; its status.
    std::int32_t Evaluate(ka::TransferFunctionCall call, std::string& code, std::vector<float>& values) {
        values.assign(kFrequencies, -99.0f);
        readoutT2.resize(12 * kFrequencies);
        readout3T2.resize(12 * kFrequencies);
        std::int32_t status = -7;
        ka::KBDSTF(call, code, values, readoutT2, readout3T2, status);
        return status;
    }
    static ka::TransferFunctionCall Call(int origin, int position, int element, int sequence, int point,
                                         float direction = 45.0f) {
        ka::TransferFunctionCall c;
        c.origin = origin;
        c.position = position;
        c.element = element;
        c.sequence = sequence;
        c.point = point;
        c.direction = direction;
        return c;
    }
    static std::string Setting(const char* key) {
        std::string text(15, ' ');
        kd::DAGETC(key, text);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::vector<std::int32_t> cases;
    std::int32_t zeroCase = -1;
    std::vector<std::int32_t> hotspots;
    std::vector<float> readoutT2, readout3T2;
};

}  // namespace kalbro::application::test
