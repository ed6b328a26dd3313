// A small frame model with its results file written by the interface-file toolkit: four beams
// (one with eccentric ends, one running against its member) and a three-node beam, node results
// of real, complex and earthquake cases, member forces at three, four and seven result points,
// element loads of a real and a complex combination of the file (several records under one key
// among them), and records cut short; the model holds the load cases in RES and
// the members in superelement directory 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_model_support.h"

namespace kalbro::frame::testing {

// The results file's number, the results-file index of the load cases.
inline constexpr int kResultsFile = 4;

// The force value of component k (0 Fx ... 5 Mz) at result point j (from 1) of a case.
float ForceValue(int resultCase, int element, int k, int j);

struct LoadCases {
    std::int32_t case1 = -1, case2 = -1, quake = -1, case4 = -1, bad = -1, combined = -1, complexInReal = -1,
                 quakeInCombination = -1, illegal = -1, loads = -1, complexLoads = -1;
};

class FrameResults : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScratchFolder folder_;
    LoadCases cases_;
    std::int32_t member_ = -1;  // M1: element 1, identity cosines
};

}  // namespace kalbro::frame::testing
