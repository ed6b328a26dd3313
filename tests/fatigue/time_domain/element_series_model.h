// The time-domain check of one element on a model database made as in the element-geometry
// tests: a four-node shell of eight check positions with a weld normal line, one wave direction
// of `steps` time steps whose real stress records (Sxx a sinusoid of twenty steps a period, Sxy
// half of it) the tests' results-file builder writes, the time series of the transfer in the
// application state and the call of KBTIME ready. The element time-domain tests and the
// benchmark share it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/geometry/geometry_model_setup.h"
#include "fatigue/geometry/model_records.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/time_domain/time_domain.h"

namespace kalbro::fatigue::test {

struct ElementSeriesModel {
    static constexpr int kPositions = 8;
    static constexpr float kTimeStep = 0.05f;
    kalbro::environment::testing::TempDir temp;
    std::vector<std::int32_t> steps;  // the RES record of every step
    std::int32_t member = -1;
    std::vector<float> sn;
    std::vector<float> factors = std::vector<float>(kPositions, 1.0f);
    std::vector<float> damages = std::vector<float>(kPositions), cycles = std::vector<float>(kPositions);
    ElementTimeCall call;
};

// Cases 7 on of plate 1: the step's stresses at every stress point.
inline void ElementSeriesRecords(int steps, kalbro::interface_file::test::VqnBuilder& b,
                                 kalbro::interface_file::test::Group& rvstress) {
    namespace it = kalbro::interface_file::test;
    for (int k = 7; k < 7 + steps; ++k) {
        const float sxx = 80.0f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * (k - 7) / 20.0));
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {sxx, 0, 0, 0.5f * sxx, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

// The stress records of the steps: cases 7 on of plate 1, written into the RVSTRESS group.
using ElementSeriesRecordWriter = std::function<void(int steps, kalbro::interface_file::test::VqnBuilder& b,
                                                     kalbro::interface_file::test::Group& rvstress)>;

// Makes the model of `steps` steps; "" or the step that failed. The time series covers them all.
inline std::string OpenElementSeriesModel(int steps, ElementSeriesModel& m,
                                          const ElementSeriesRecordWriter& records = ElementSeriesRecords) {
    namespace kd = kalbro::database;
    GeometryModel geometry;
    geometry.extra_cases = steps;
    geometry.more_records = [steps, records](kalbro::interface_file::test::VqnBuilder& b,
                                             kalbro::interface_file::test::Group& rvstress) {
        records(steps, b, rvstress);
    };
    int32_t superelement = 0;
    const std::string failed = OpenGeometryModelDatabase(
        m.temp.File("model.mdb"), geometry,
        [steps] {
            int32_t st = 0;
            kd::DADEIC(kalbro::environment::kTimeHistoryStepsKey, steps, " ", st);
            kd::DADEIC("DUMP TIME STRESS ALL", 1, " ", st);
            kd::DADEIC("STRESS RANGE SORTED", 1, " ", st);
            kd::DADERC("DURATION TIME FATIGUE DAMAGE", 0.0f, " ", st);
            kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
            kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
        },
        [&] {
            const int32_t line = NewRecord("WNL.NME", {});
            PutText(line, "WNL.NME", "W-ON", 15);
            PutText(line, "WNL.STA", "ACTIVE", 15);
            PutReals(line, "WNL.COS", {1, 0, 0});
            PutReal(line, "WNL.ANG", 30.0f);
            PutText(line, "WNL.REF", "1.LevSup", 72);
            m.member = NewRecord("MEM.NAM", {{"MEM.CON", 1}, {"MEM.SEC", 2}, {"MEM.MAT", 2}, {"MEM.LEN", 2}});
            PutText(m.member, "MEM.NAM", "      P1", 8);
            PutInts(m.member, "MEM.CON", {1});
            PutInt(m.member, "MEM.TYP", 24);
            PutInt(m.member, "MEM.NSP", 2);
            PutInt(m.member, "MEM.WNL", line);
            int32_t st = 0;
            kd::SETDIR(1, st);
            for (int k = 1; k <= kResultCases + steps; ++k) {
                const int32_t r = NewRecord("RES.NAM", {}, true);
                PutText(r, "RES.NAM", "IRS" + std::to_string(100000 + k).substr(1), 8);
                PutInt(r, "RES.IRS", k);
                PutInt(r, "RES.CAL", 0);
                PutInt(r, "RES.CPX", 0);
                if (k > kResultCases) m.steps.push_back(r);
            }
            kd::SETDIR(2, st);
            return st == 0;
        },
        superelement);
    if (!failed.empty()) return failed;
    RunStateReset();
    ApplicationState& app = TheApplicationState();
    std::array<float, 15> row{};
    row[1] = ElementSeriesModel::kTimeStep * static_cast<float>(steps - 1);
    row[2] = ElementSeriesModel::kTimeStep;
    row[3] = static_cast<float>(steps);
    row[5] = 1.0f;
    app.timeSeriesTable = {row};
    app.timeSeriesCount = 1;
    app.timeSteps = steps;
    app.directionSteps = m.steps;
    // Curve D in air: m 3 above, 5 below 10^7 cycles.
    for (int j = 0; j < ElementSeriesModel::kPositions; ++j)
        m.sn.insert(m.sn.end(), {3, 52.63f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0});
    m.call.memberRecord = m.member;
    m.call.memberName = "      P1";
    m.call.kind = "STRS-PNT";
    m.call.positions = ElementSeriesModel::kPositions;
    m.call.directions = 1;
    m.call.timeOption = 1;
    m.call.snParameters = m.sn;
    m.call.stressFactors = m.factors;
    return "";
}

inline void CloseElementSeriesModel() {
    ApplicationStateReset();
    RunStateReset();
    CloseGeometryModelDatabase();
}

}  // namespace kalbro::fatigue::test
