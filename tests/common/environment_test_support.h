// Shared set-up of the environment tests: a message sink, a temporary working directory, and a
// model database made as model initiation makes it (directory 1 with the settings tables, SUP
// and the environment tables, then the defaults and the built-in library), reopened, and given
// superelement directories.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kalbro::environment::testing {

inline constexpr std::int32_t kModelUnit = 21;

struct Messages {
    static void Install();
    static void Clear();
    static const std::vector<std::string>& Lines();
    static std::string Text();
    static bool Has(const std::string& line);
    // For death tests: every message from now on goes to standard error as it is issued.
    static void ToStderr();
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

struct ModelOptions {
    bool withSlk = true;         // the SNC table has its field SNC.SLK
    bool installLibrary = true;  // run the defaults and the four SN installers and EFWSSD
    bool withSn2 = false;        // a second SN-curve table SN2 with the fields of SNC
    bool withEqd = true;         // the earthquake direction table EQD, as in a model of today
    // More tables of directory 1, defined after the environment tables (e.g. ENV of the runs).
    void (*moreTables)(std::int32_t&) = nullptr;
};

// Resets the kernel, the unit layer and the message module, and installs the model-directory
// services of the tests.
void FreshProgram();
// The model-directory services of the tests: a superelement made current drops nothing (no
// element geometry is kept below the application).
void InstallTestModelDirectoryServices();
// Creates a new model file with directory 1 current. Returns the status word of the
// installers (0 when every one succeeded).
std::int32_t CreateModel(const std::string& file, const ModelOptions& options = {});
// Only the definition part of CreateModel: directory 1 with its tables, definition phase ended,
// dictionary filled, settings directory installed and the settings FIL RIF EXT, LOADSET and
// SUPERELEMENT defined (blank).
void DefineCommonDirectory(const std::string& file, bool withSlk = true, std::int32_t msdir = 16777216,
                           bool withSn2 = false, bool withEqd = true, void (*moreTables)(std::int32_t&) = nullptr);
// Runs EFDFLT, EFSNCC, EFSNCL, EFSNCN, EFSNCR, EFWSSD with one status word.
std::int32_t InstallLibrary();
// Saves and closes every directory and the file.
void CloseModel();
// Opens an existing model file again as a new program run does: the kernel state is dropped,
// directory 1 is opened and its tables are described again.
void ReopenModel(const std::string& file, bool withSlk = true);
// Creates superelement directory `directory` with MAT, JNT and POS; directory 1 is current
// afterwards.
void CreateSuperelementDirectory(std::int32_t directory);

// Definition lines of the current directory for the named tables: "TABLE <name> <text>" then
// one line per field "<name> <kind> <LAFLD> <LSFLD> <IKTAB> <LBLCK> <text>" (dynamic fields with
// their dynamic kind and text only; IKTAB "own" for a key field with a key index of its own). Empty when the table does not exist.
std::vector<std::string> DefinitionLines(const std::vector<std::string>& tables);

}  // namespace kalbro::environment::testing
