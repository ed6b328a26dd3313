// The RUN record of a fatigue run: written when a run starts, read back when a run is selected by
// name; and the plain accessor of the record's head fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

// The caller's fields of a run record, blank-padded to their lengths.
struct RunRecordFields {
    std::string name = std::string(8, ' ');
    std::string description = std::string(72, ' ');
    std::string checkPosition = std::string(15, ' ');
    std::string code = std::string(20, ' ');
    std::string type = std::string(16, ' ');
    std::string loadset = std::string(16, ' ');
    float minimumUsage = 0.0f;
    std::string method = std::string(20, ' ');
    std::array<std::string, 6> spectra{};  // 20 characters each
    float designLife = 0.0f;
    std::string referenceSystem = std::string(72, ' ');
    float failLevel = 0.0f;
};

// "PUT" creates the record of a new run, its member list from the current element selection
// (KBRMEM) and saves the run state into it; "GET" reads the record
// of the named run back into the fields and the run state (RunRecordAddress -1 when the name is
// unknown). The name is right-justified in place. Status 0, or 1 when the WNL sector-angle rule
// refuses the stored run or its member list cannot be written.
void KBRUNR(std::string_view option, RunRecordFields& run, std::int32_t& status);

// The result-table definition that a run stored with "PUT" gets (the frame layer's GCCTBD):
// run name, code of practice, check type, status in and out. Start-up fills it.
struct RunTableServices {
    void (*GCCTBD)(std::string_view runName, std::string_view code, std::string_view checkType, int& status) = nullptr;
};
const RunTableServices& TheRunTableServices();
void InstallRunTableServices(const RunTableServices& services);

// "GET" looks the right-justified name up in the RUN table: the record address (-1 unknown) and,
// for a found record, its name, description, code, type, loadset and minimum usage factor; the
// session index of the model from RUN.KEY. "PUT" appends a RUN record with the name
// (right-justified in place), description, code, type, loadset, minimum usage factor and the
// session index, returns its address (-1 when it cannot be made), and writes the run's
// result-table definition (CTB, defined first in a model that has none).
void GCRUNT(std::string_view option, std::string& name, std::string& description, std::string& code, std::string& type,
            std::string& loadset, float& minimumUsage, std::int32_t& address);

}  // namespace kalbro::fatigue
