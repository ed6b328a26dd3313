// Shared set-up of the response-statistics tests: a message sink, a temporary working folder
// and a model whose common directory holds the settings tables, SUP, the results-file tables,
// the library tables and the environment tables, as model initiation defines them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics::testing {

inline constexpr std::int32_t kUnit = 23;

// Captured message lines (the leading carriage-control character removed, trailing blanks cut).
std::vector<std::string>& MessageLines();
void InstallMessageSink();
// Lines written to the print window (trailing blanks cut), and the scripted answers of the page
// ends (0 stops the print; when the script runs out the print goes on).
std::vector<std::string>& PrintedLines();
std::vector<int>& PageAnswers();
// Sets the print module up with a screen device of 79 columns as the active device.
void UseScreen(std::int32_t lineLength = 79, std::int32_t pageLength = 0);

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

// Drops the kernel, unit and message state of an earlier model.
void FreshRun();
// Creates a model file with directory 1 current, its tables defined and the settings directory
// installed; nothing installed in the settings.
void CreateCommonDirectory(const std::string& file, bool withSup = true);
// Saves and closes the model.
void CloseModel();
// Opens the model again as a new run does.
void ReopenCommonDirectory(const std::string& file);
// Opens data-set directory `directory` with the library tables; it is current afterwards.
void CreateDataSetDirectory(std::int32_t directory);
// Appends a record to the named control table (8-character key NAM) with a type, as a data-set
// read would: TRC/2TC/SPP/MAC by name. Returns the record address.
std::int32_t AddNamed(const std::string& table, const std::string& name, const std::string& type = "");
// Writes a dynamic real array of the record.
void PutDynamicReals(const std::string& field, std::int32_t record, const std::vector<float>& values);
// A second-order transfer function of the current directory with one entry for the directions
// 0 and 0: the frequency pairs and the values.
void StoreSecondOrder(const std::string& name, const std::vector<float>& f1, const std::vector<float>& f2,
                      const std::vector<float>& re, const std::vector<float>& im);
// A long-term response of the current directory (type "RESPONSE" or "SLAMMING") with one entry
// per direction (degrees, Froude number 0): its levels, values and parameters.
struct LongTermEntry {
    std::vector<float> levels, values, parameters;
};
void StoreLongTerm(const std::string& name, const std::string& type, const std::vector<float>& directions,
                   const std::vector<LongTermEntry>& entries);
// Table names of the current directory in definition order.
std::vector<std::string> TableNames();

}  // namespace kalbro::response_statistics::testing
