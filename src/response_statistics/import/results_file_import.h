// Connection of a results interface file of hydrodynamic results, and the transfer of one body
// from it into the current data-set directory: body data BOD, wave directions FWD (common
// directory) and the first-order response variables of the body.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Longest full file name (prefix, name and extension joined).
inline constexpr std::size_t kMostFileName = 90;

// Connects PREFIX + NAME + "." + EXT ("VQN" read in place; "VQF" and "VQU" copied up to their
// IEND record into a scratch file) as record-library file 1, input and output. mdfile out: 1.
// Status 0, or -1 after the messages.
void RSRIFO(std::string_view prefix, std::string_view name, std::string_view ext, int& mdfile, int& status);

// One body of the file: its name (16) and text (72), its number in the file, its body records
// (one per forward speed: the speed and the record number that keys the body's results), and
// gravity and water density as the caller found them.
struct BodyImportInput {
    std::string_view body, text;
    int number = 0;
    std::vector<float> speeds;
    std::vector<int> speedReferences;
    float gravity = 9.81F, density = 1025.0F;
    // The fluid-kinematics records WFLUIDKN are transferred too.
    bool fluidKinematics = false;
};

// The options of FILE READ: transfer the fluid-kinematics records (1) or not (0), and the storage
// size of new data-set directories (in units of 2^24 words; 0 the database's default). Both stay
// 0 until the options' accept sets them.
struct FileReadOptions {
    std::int32_t fluidKinematics = 0, storageSize = 0;
};
FileReadOptions& TheFileReadOptions();

// Transfers the body into the current data-set directory. Status 0; -1 after a level-2 message
// when a count or key read from the file is out of range or a read or store fails.
void RSBIMP(const BodyImportInput& input, int& status);

}  // namespace kalbro::response_statistics
