// Shared set-up of the tests of the environment commands: a model made as model initiation
// makes it (the built-in wave statistics and SN-curve library included) with superelement
// directory 2, the environment's run state started afresh, and small writers and readers of the
// records and exchange-buffer values the commands work on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/environment_test_support.h"

namespace kalbro::environment::testing {

class DefinitionsModel : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The options of the model made for the test.
    virtual ModelOptions Options() const { return {}; }
    testing::TempDir dir_;
};

// Starts the bracket, the frame's handles, the deletion flags and the stochastic switch afresh.
void ResetEnvironmentState();
// The current directory.
std::int32_t CurrentDirectory();
// Makes the directory current (the model database's unit).
void MakeCurrent(std::int32_t directory);

// Records of the current directory: a function of FUN, a wave statistics of WST (cells sea
// states of equal probability), an SN curve of SNC, a wave direction of FWD or DWD.
void AddFunction(const std::string& name, const std::string& type);
void AddWaveStatistics(const std::string& name, const std::string& type, std::int32_t cells = 1);
void AddSnCurve(const std::string& name, const std::string& type, const std::string& table = "SNC");
void AddDirection(const std::string& table, std::int32_t key, float radians);
// Names of a table in key order ("WST"), trimmed.
std::vector<std::string> TableNames(const std::string& table, std::int32_t length);

// An action text as the environment passes it: blank-padded to 80 characters.
std::string Action(const std::string& text);
// Values the commands put into the exchange buffer, trimmed.
std::vector<std::string> PutTexts(const std::string& key, std::int32_t length);
std::vector<float> PutReals(const std::string& key);
// Puts a text vector of names of the length.
void PutNames(const std::string& key, const std::vector<std::string>& names, std::int32_t length);

}  // namespace kalbro::environment::testing
