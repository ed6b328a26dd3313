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

// Records of the in-memory results file by data group and first key; words from 1 (word 1 the
// record length, filled in by Install).
using RecordMap = std::map<std::pair<std::string, int>, std::vector<float>>;
RecordMap& Records();
// Puts the in-memory records in place of the results toolkit's record read.
void InstallRecords();
void ResetRecords();

}  // namespace kalbro::frame::testing
