// Conversion of the WAMIT output files of one run into records of the scratch results
// interface file: the first-order result references (WDRESREF) and the file groups.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics::wamit {

// Most reference headings, and most first-order result references, of a conversion.
inline constexpr int kMostHeadings = 360;
inline constexpr int kMostReferences = 3600;

// Heading (radians) and circular frequency of a result reference.
struct ReferenceItem {
    float heading = 0.0F;
    float frequency = 0.0F;
};

// Establishes the first-order result references from an open WAMIT result file (.3, .2 or
// .4 at its start): every distinct (heading, frequency) pair becomes a WDRESREF record,
// numbered (j - 1) * nf + k. Rebuilds the references the matcher searches. Status 0 or -1.
int RW1WDR(int unit, float headingTolerance, float frequencyTolerance, int capacity, int& count,
           std::vector<ReferenceItem>& list);

// What the conversion driver is handed.
struct ConversionRequest {
    std::string report = "N";  // first character "R": a message line for each file read
    std::string prefix;
    std::string name;
    std::array<int, 3> units{36, 37, 38};
    std::vector<int> options;  // the 16 file-group options
    int referenceCount = 0;
    std::vector<ReferenceItem> references;
    float headingTolerance = 0.0F;
    float frequencyTolerance = 0.0F;
    float density = 1025.0F;
    float gravity = 9.81F;
    float charLength = 1.0F;
    float volume = 1.0F;
    int panelCount = 0;         // in/out, for the panel-pressure readers
    int freeSurfacePoints = 0;  // in/out
    int sumFrequency = 0;
    int differenceFrequency = 0;
    int radiationCount = 1;
    int currentOption = 1;
    float currentX = 0.0F;
    float currentY = 0.0F;
};

// Status of the conversion: 0 done, -10 a reader of forces or matrices failed, -1 the option
// array is too short.
inline constexpr int kReaderFailed = -10;

// Opens the run's files group by group as the options ask and hands each to its reader.
int RWCONV(ConversionRequest& request);

}  // namespace kalbro::response_statistics::wamit
