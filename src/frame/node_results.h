// Node results of the load cases of table RES: displacements, velocities, accelerations and
// support reactions of one node for a basic case, a load combination or an earthquake case, from
// the results file or from tables of the model database. The load-case reading and the
// combination rules are shared with the member forces.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::frame {

// Node result of a load case record of RES (-1 none) at an internal node. Kind 1 displacements,
// 2 velocities, 3 accelerations, 4 support reactions. The real result holds components 1 to 6,
// the complex result the 6 real parts and then the 6 imaginary parts. Status 0 done; 1 the node
// has no result of this kind; -1 no load case; -2 illegal load combination; -3 earthquake case
// without results; -4 missing velocities or accelerations, or an unreadable result; other
// negative values the status of a failed read of a basic case.
void FWNRLC(std::int32_t node, std::int32_t loadCase, std::int32_t kind, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status);

// Node result of one result case: results-file index (negative: held in the database directory
// of that number) and result case number. Fills only the vector that matches the case's complex
// flag. Status (the caller passes 0): 0 done; 1 no result at the node; -1 a bad kind; -2 the
// case is not in RES; other negative values a failed read.
void FWGNLC(std::int32_t node, std::int32_t kind, std::int32_t fileIndex, std::int32_t resultCase,
            std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status);

// Forgets the saved load case, result case, definitions and field handles (a new model).
void ResetNodeResults();

// ---- Shared with the member forces ---------------------------------------------------------

// The attributes of a RES record that the readers use.
struct LoadCaseRecord {
    std::string name = std::string(8, ' ');
    std::int32_t complexFlag = 0, type = 0, basicCount = 0, fileIndex = 0, resultCase = 0;
};

// Reads the attributes of a RES record in directory 1 (the current directory is restored).
// False, after "Error reading Loadcase information.", when RES or the record is not there.
bool ReadLoadCase(std::int32_t address, LoadCaseRecord& record);
// Basic case e (from 1) of a combination: its record address, factor and phase angle and its
// attributes. False when the entry or the record cannot be read.
bool ReadCombinationEntry(std::int32_t combination, std::int32_t e, std::int32_t& basic, float& factor, float& phase,
                          LoadCaseRecord& record);

// Adds the 6 values of a basic case into the combination by the combination rules: real basic
// values (6) or complex ones (6 real parts, 6 imaginary parts) into the combination's real (6) or
// complex (12) values. Returns 0, or -2 for an illegal basic complex flag (nothing added).
std::int32_t AddBasicCase(const LoadCaseRecord& combination, const LoadCaseRecord& basic, float factor, float phase,
                          std::span<const float> basicReal, std::span<const float> basicComplex, std::span<float> real,
                          std::span<float> complex);
// Makes the results file of that index the current input and output file of the record library
// unless the last selection of the frame readers was that file. Returns the library status.
int SelectResultsFile(std::int32_t fileIndex);
// Forgets the frame readers' last selection (another reader selected a file).
void ForgetResultsFileSelection();

// Issues the illegal-combination message at level 2.
void ReportIllegalCombination(const LoadCaseRecord& combination, const LoadCaseRecord& basic);

// Load case type of an earthquake case.
inline constexpr std::int32_t kEarthquakeCase = 10;

}  // namespace kalbro::frame
