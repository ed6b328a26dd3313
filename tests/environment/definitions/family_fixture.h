// Set-up of the tests of the frame fatigue-check family's commands: the model of the environment
// tests with a superelement directory 3 that holds the tables these commands work on (SEC, RUN
// and the check-result tables CHK, PCH and CTB, laid out by the test), the family's upper
// routines replaced by fakes (the run lookup reads this RUN table; the default check positions
// and the drawing module's pick are counted), and small writers of the records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "definitions_fixture.h"

namespace kalbro::environment::testing {

struct FamilyFakes {
    int positionsCalls = 0;      // KBPOSD
    std::int32_t pickCount = 0;  // DWPKAT answer: count and identity
    std::int32_t pickIdentity = 0;
    std::string memberName = "";           // GNMNAM answer for the picked identity (8 characters)
    std::vector<std::int32_t> alignments;  // DWLALG values
};
FamilyFakes& Fakes();

class FamilyModel : public DefinitionsModel {
protected:
    void SetUp() override;
    void TearDown() override;
    // Calls the command with the action text blank-padded as the environment passes it.
    int Call(void (*command)(std::span<char>, int&), const std::string& text);
};

// Records of directory 3 (current in the tests). A run: right-justified name, type, fatigue
// check case (RUN.CHK), members, load cases and result addresses. A check record of CHK or PCH
// and a CTB record by name.
std::int32_t AddRun(const std::string& name, const std::string& type, const std::string& check, std::int32_t members,
                    std::int32_t loadCases, const std::vector<std::int32_t>& results);
std::int32_t AddCheckRecord(const std::string& table, const std::string& name);
void AddSection(const std::string& name, std::int32_t vis);
// Live records of a table of the current directory.
std::int32_t RecordCount(const std::string& table);
bool Live(const std::string& table, std::int32_t record);

// Settings of the tests.
std::string TextSetting(const std::string& key);
float RealSetting(const std::string& key);
std::int32_t IntegerSetting(const std::string& key);
std::vector<float> ArraySetting(const std::string& key);

}  // namespace kalbro::environment::testing
