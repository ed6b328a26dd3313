// Shared set-up of the frame tests: a message sink, a temporary folder, a model with the
// settings tables in the common directory and a superelement directory 2 with POS and a member
// table, and a results file kept in memory for the element records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalbro::frame::testing {

inline constexpr std::int32_t kUnit = 25;

std::vector<std::string>& MessageLines();

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_, previous_;
};

struct ModelShape {
    bool withPos = true;   // POS in the superelement directory
    bool withFsf = true;   // POS has its field FSF
    bool withSta = false;  // MEM has a status pair MEM.STA
    bool withRes = false;  // directory 1 has the load-case table RES
    // MEM has the fields of the frame results (NAM, CON, LEN, COS, CHK) in place of the above;
    // members are then added with AddFrameMember.
    bool frameMembers = false;
    bool withSets = false;  // the superelement directory has the set tables
};

// Creates the model (directory 1 current afterwards) with "DEFAULT SN CURVE" "HWQC-I" and
// "DEFAULT FATIGUE SF" 1.0 defined.
void CreateModel(const std::string& file, const ModelShape& shape = {});
// Opens superelement directory `directory` with POS and MEM as the shape says; it is current
// afterwards.
void CreateSuperelementDirectory(std::int32_t directory, const ModelShape& shape = {});
void CloseModel();
// Opens the model again in a fresh kernel; directory 1 current. Directory `directory` is
// opened and described again with the shape.
void ReopenModel(const std::string& file, std::int32_t directory, const ModelShape& shape = {});

// A member record of MEM in the current directory; returns its address.
std::int32_t AddMember(const std::string& name, std::int32_t key, const std::vector<float>& lengths,
                       std::pair<std::int32_t, std::int32_t> status = {0, 0});

// A member record of the frame-results MEM: element numbers (signed), segment lengths, the 12
// direction cosines and the check-position record (-1 none).
std::int32_t AddFrameMember(const std::string& name, const std::vector<std::int32_t>& elements,
                            const std::vector<float>& lengths, const std::vector<float>& cosines, std::int32_t check);
// Opens directory `directory` with the tables of database-held results: DIS (KEY: result case
// and node, VEC) and FRC (KEY: result case and element, POS, VEC). It is current afterwards.
void CreateHeldResultsDirectory(std::int32_t directory);
// A record of DIS or FRC (positions only for FRC) in the current directory.
std::int32_t AddHeldResult(const std::string& table, std::int32_t resultCase, std::int32_t number,
                           const std::vector<float>& positions, const std::vector<float>& values);
// A record of RES in directory 1 (current), its name right-adjusted: a basic case when `basics` is empty, else a
// combination of the RES addresses with their factors and phase angles.
std::int32_t AddLoadCase(const std::string& name, std::int32_t fileIndex, std::int32_t resultCase, std::int32_t type,
                         std::int32_t complexFlag, const std::vector<std::int32_t>& basics = {},
                         const std::vector<float>& factors = {}, const std::vector<float>& phases = {});

// Records of the in-memory results file by data group and first key; words from 1 (word 1 the
// record length, filled in by Install).
using RecordMap = std::map<std::pair<std::string, int>, std::vector<float>>;
RecordMap& Records();
// Puts the in-memory records in place of the results toolkit's record read.
void InstallRecords();
void ResetRecords();

}  // namespace kalbro::frame::testing
